#pragma once

// What the tests of the database file's trouble after start-up share: the program's
// windows over a business database of many rows, and the ways of damaging its file.

#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DamagedPages.h"
#include "DatabaseHelpers.h"
#include "DatabaseTrouble.h"
#include "LayoutStore.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "OptionsRecord.h"
#include "ProgramWindows.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>

constexpr int kCustomers = 52;
constexpr int kInvoices = 3000;

// The program's windows over a business database with customers and invoices, every box
// scripted, trouble of the database file told as it is met after start-up.
struct TroubleFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    QTemporaryDir files;

    TroubleFixture()
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        OptionsRecord.InvoiceLoadingMode.clear();
        RegisterProgramWindows();
        WatchDatabaseTrouble();
        AppGlobals::ListWindowLeft = 1500;
        AppGlobals::ListWindowTop = 1200;
        AppGlobals::ImportErrorLogPath = db.programFolder() + QStringLiteral("/errorlog.txt");
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO tblCustomer (CustomerID, FirstName, "
                               "LastName) SELECT printf('C%03d', i), 'Ann', 'Lee' FROM n")
                    .arg(kCustomers));
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO tblInvoice (InvoiceID, OrderDate, "
                               "PaymentDate, CustomerFirstName) SELECT printf('I%04d', i), "
                               "'2024/03/05', '2024/03/12', 'Ann' FROM n")
                    .arg(kInvoices));
    }
    ~TroubleFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    QString path() const { return MainConnection().databaseName(); }

    // The business database closed, changed as a file, and opened again as the program's.
    bool whileClosed(const std::function<bool(const QString&)>& change,
                     const QString& connectOptions = QString())
    {
        const bool changed = reopenedAfter(AppGlobals::MainConnectionName,
                                           QStringLiteral("trouble"), change, connectOptions);
        RegisterODBCDataSource(path());
        return changed;
    }

    // The pages of a table of the settings database damaged, none of its layouts read yet.
    bool damageSettingsTable(const QString& table)
    {
        for (const LayoutKind kind : {LayoutKind::Invoice, LayoutKind::Quotation,
                                      LayoutKind::PurchaseOrder, LayoutKind::DeliveryNote})
            LayoutCache(kind).colPrintLayout.clear();
        return reopenedAfter(AppGlobals::OptionsConnectionName, QStringLiteral("trouble settings"),
                             [&table](const QString& file) {
                                 return damagePages(file, QStringLiteral("SELECT pageno FROM "
                                                                         "dbstat WHERE name = '%1'")
                                                              .arg(table));
                             });
    }

    // A full disk, for real as SQLite sees it: the database may not grow, and each new row
    // of these tables brings more than one page with it.
    bool fillDisk()
    {
        bool done = db.exec(QStringLiteral("CREATE TABLE zapBallast (b BLOB)"));
        for (const char* table : {"tblInvoice", "tblCustomer", "tblProduct"}) {
            done = done && db.exec(QStringLiteral("CREATE TEMP TRIGGER zapFull%1 AFTER INSERT ON "
                                                  "main.%1 BEGIN INSERT INTO zapBallast VALUES "
                                                  "(zeroblob(65536)); END")
                                       .arg(QLatin1String(table)));
        }
        const int pages = db.scalar(QStringLiteral("PRAGMA page_count")).toInt();
        return done && db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    }

    // What the program has told once the present events have been handled.
    QStringList told() const
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return messages.messageTexts();
    }

    int count(const QString& table) const
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    // Rows that fill many pages of table: IDs prefix0001 ... with a long text in padding.
    bool addRows(const QString& table, const QString& idField, const QString& prefix,
                 const QString& padding, int rows = 400)
    {
        return db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                      "FROM n WHERE i < ?) INSERT INTO %1 (%2, %3) SELECT "
                                      "printf(?, i), printf(?, i) FROM n")
                           .arg(table, idField, padding),
                       {rows, prefix + QStringLiteral("%04d"), QStringLiteral("%0300d")});
    }

    // Quotations Q0001 ... beside the invoices, and three items on each of the first
    // documents of both kinds, whose long descriptions fill many pages.
    bool addDocumentItems()
    {
        bool done = db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO tblQuotation (QuotationID, QuotationDate, QuotationValidDate, "
            "PaymentTerms) SELECT printf('Q%04d', i), '2024/03/05', '2024/04/05', '7' FROM n"));
        for (const char* kind : {"Invoice", "Quotation"}) {
            const QString lines = QStringLiteral("tbl") + QLatin1String(kind) +
                                  QStringLiteral("Product (") + QLatin1String(kind) +
                                  QStringLiteral("InternalUniqueID, ");
            done = done && db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                                                  "SELECT i + 1 FROM n WHERE i < 899) "
                                                  "INSERT INTO ") +
                                   lines +
                                   QStringLiteral("ProductInternalUniqueID, ProductID, "
                                                  "BriefDescription, DetailedDescription, "
                                                  "UnitPrice, PurchasedQuantity) SELECT i / 3 + 1, "
                                                  "i % 3 + 1, printf('P%d', i % 3 + 1), 'Widget', "
                                                  "printf('%0200d', i), 4.5, 2 FROM n"));
        }
        return done;
    }

    // Leaf pages in the middle of a tree of the business file (a table or an index) damaged.
    bool damageMiddleLeaves(const QString& tree, int pages = 1)
    {
        return whileClosed([&](const QString& file) {
            return damagePages(file, QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' "
                                                    "AND pagetype = 'leaf' ORDER BY path LIMIT %2 "
                                                    "OFFSET (SELECT count(*) / 2 FROM dbstat "
                                                    "WHERE name = '%1' AND pagetype = 'leaf')")
                                         .arg(tree)
                                         .arg(pages));
        });
    }

    // The customers' rows unreadable: the root page of their table damaged, their indexes whole.
    bool damageCustomers()
    {
        return whileClosed([](const QString& file) {
            return damagePages(
                file,
                QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tblCustomer'"));
        });
    }

    // The value of column of a row on a leaf page in the middle of table, and that page
    // damaged: the file reads well but for the rows of that page.
    std::optional<QString> damageRowOf(const QString& table, const QString& column)
    {
        QSqlQuery leaf(db.main());
        leaf.prepare(QStringLiteral(
            "WITH leaves AS (SELECT pageno, ncell, path FROM dbstat WHERE name = ? AND "
            "pagetype = 'leaf'), placed AS (SELECT pageno, sum(ncell) OVER (ORDER BY path) - "
            "ncell AS before FROM leaves) SELECT pageno, before FROM placed LIMIT 1 OFFSET "
            "(SELECT count(*) / 2 FROM leaves)"));
        leaf.addBindValue(table);
        if (!leaf.exec() || !leaf.next())
            return std::nullopt;
        const qint64 page = leaf.value(0).toLongLong();
        const QVariant value = db.scalar(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET ?").arg(column, table),
            {leaf.value(1).toLongLong() + 1});
        leaf.finish();
        if (!value.isValid() || !whileClosed([page](const QString& file) {
                return damagePages(file, QStringLiteral("SELECT %1").arg(page));
            }))
            return std::nullopt;
        return value.toString();
    }

    // The start of the one message a damaged business file gives after lead.
    QString damageToldAfter(const QString& lead) const
    {
        return lead + QStringLiteral("\n\nThe database file ") + QDir::toNativeSeparators(path()) +
               QStringLiteral(" cannot be used: it is damaged.\n\nPut back the file");
    }
};

// The start list of that kind shown and exposed; null when it did not come up.
inline ListWindow* showList(const QString& kind)
{
    ShowStartList(kind);
    auto* list =
        qobject_cast<ListWindow*>(WindowRegistry::windowsNamed(listWindowName(kind)).value(0));
    if (list && !QTest::qWaitForWindowExposed(list))
        return nullptr;
    return list;
}

// How many windows of that name are loaded, once those deleted are gone.
inline int loaded(const char* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(WindowRegistry::windowsNamed(QLatin1String(window)).size());
}
