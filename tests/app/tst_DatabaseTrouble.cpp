#include "AppGlobals.h"
#include "ArchiveSwitch.h"
#include "CurrencyList.h"
#include "DamagedPages.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DatabaseTrouble.h"
#include "DocumentEditor.h"
#include "DocumentKind.h"
#include "DocumentOpening.h"
#include "LayoutStore.h"
#include "ListCommandDispatcher.h"
#include "ListRecordSources.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "ListingReports.h"
#include "OptionsRecord.h"
#include "PickerWindow.h"
#include "ProgramWindows.h"
#include "ReadOnlyFile.h"
#include "RealFileDialog.h"
#include "RecordPickers.h"
#include "RecordWindow.h"
#include "ReportOutput.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"
#include "ShownRows.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmImportWizard1.h"
#include "frmOptions.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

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

ListWindow* showList(const QString& kind)
{
    ShowStartList(kind);
    auto* list =
        qobject_cast<ListWindow*>(WindowRegistry::windowsNamed(listWindowName(kind)).value(0));
    if (list && !QTest::qWaitForWindowExposed(list))
        return nullptr;
    return list;
}

int loaded(const char* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(WindowRegistry::windowsNamed(QLatin1String(window)).size());
}

void type(QWidget* window, const char* box, const QString& text)
{
    window->findChild<QLineEdit*>(QLatin1String(box))->setText(text);
}

} // namespace

class tst_DatabaseTrouble : public QObject
{
    Q_OBJECT

private slots:
    // Each fault of the business file against a window that meets it after start-up: the
    // window shows no blank, short or empty rows as if they were all, opens nothing on a
    // row it could not read or write, and the file's trouble is told once, in the words
    // start-up gives a file it refuses.
    void faultsAreToldOnceAndGoNoFurther_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("problem");
        const QString damaged = QStringLiteral(
            "cannot be used: it is damaged.\n\nPut back the file from your latest backup");
        const QString full = QStringLiteral(
            "cannot be written: its disk is full.\n\nMake room on the disk, then try again.");
        const QString readOnly = QStringLiteral(
            "cannot be used: it is read-only.\n\nAllow writing to the file and to its folder");
        QTest::newRow("damaged record table, its list") << "damaged customers"
                                                        << "customer list"
                                                        << "" << damaged;
        QTest::newRow("damaged record table, its window")
            << "damaged customers"
            << "customer window"
            << "The record cannot be read from the database." << damaged;
        QTest::newRow("damaged record table, a quick search of it")
            << "damaged customers"
            << "customer quick search"
            << "The search could not be completed." << damaged;
        QTest::newRow("damaged record table, its export")
            << "damaged customers"
            << "customer export"
            << "\"Listing of All Customers\" could not be exported to %1." << damaged;
        QTest::newRow("damaged record table, its listing")
            << "damaged customers"
            << "customer listing"
            << "The report cannot be shown." << damaged;
        QTest::newRow("damaged list middle, scrolled to") << "damaged invoices"
                                                          << "invoice list"
                                                          << "" << damaged;
        // The rows of a page are read by counting past those before: the end of the list
        // meets the damage in its middle.
        QTest::newRow("damaged index middle, the list's end") << "damaged invoice index"
                                                              << "invoice list end"
                                                              << "" << damaged;
        // The search's first rows hold one on a damaged page: it shows the others.
        QTest::newRow("damaged invoice, a quick search meeting it")
            << "damaged invoice row"
            << "invoice quick search"
            << "Some invoices could not be read; the search shows those that could." << damaged;
        QTest::newRow("damaged invoice, an advanced search meeting it")
            << "damaged invoice row"
            << "invoice advanced search"
            << "Some invoices could not be read; the search shows those that could." << damaged;
        QTest::newRow("full disk, new invoice")
            << "full disk"
            << "new invoice"
            << "The new invoice cannot be saved to the database." << full;
        QTest::newRow("full disk, new customer")
            << "full disk"
            << "customer save"
            << "The record cannot be saved to the database." << full;
        QTest::newRow("full disk, import") << "full disk"
                                           << "import"
                                           << "Nothing was imported." << full;
        QTest::newRow("read-only file, new invoice")
            << "read-only"
            << "new invoice"
            << "The new invoice cannot be saved to the database." << readOnly;
        QTest::newRow("read-only file, new customer")
            << "read-only"
            << "customer save"
            << "The record cannot be saved to the database." << readOnly;
        QTest::newRow("read-only file, import") << "read-only"
                                                << "import"
                                                << "Nothing was imported." << readOnly;
        // Opening the settings writes nothing: the trouble is first told by their saving.
        QTest::newRow("read-only file, settings")
            << "read-only"
            << "settings"
            << "The settings could not be saved; nothing was changed." << readOnly;
        QTest::newRow("read-only folder, archive")
            << "read-only archive folder"
            << "archive"
            << ""
            << "cannot be used: its folder is read-only.\n\nAllow writing to the file and to its "
               "folder";
    }
    void faultsAreToldOnceAndGoNoFurther()
    {
        QFETCH(QString, fault);
        QFETCH(QString, window);
        QFETCH(QString, lead);
        QFETCH(QString, problem);
        TroubleFixture f;
        QString archive;
        std::optional<ReadOnlyFile> readOnly;
        std::optional<QString> damagedId;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        if (fault == QLatin1String("damaged customers")) {
            // The rows' pages, not the indexes: the customers are counted, not read.
            QVERIFY(f.damageCustomers());
        } else if (fault == QLatin1String("damaged invoice row")) {
            damagedId = f.damageRowOf(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceID"));
            QVERIFY(damagedId);
        } else if (fault.startsWith(QLatin1String("damaged invoice"))) {
            QVERIFY(f.damageMiddleLeaves(fault.endsWith(QLatin1String("index"))
                                             ? QStringLiteral("idxInvoice_InvoiceID")
                                             : QStringLiteral("tblInvoice")));
        } else if (fault == QLatin1String("full disk")) {
            QVERIFY(f.fillDisk());
        } else if (fault == QLatin1String("read-only archive folder")) {
            QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("archives")));
            archive = f.files.filePath(QStringLiteral("archives/old.dat"));
            QVERIFY(
                ShippedDatabases::createFromScript(archive, ShippedDatabases::businessScript()));
            readOnly.emplace(QFileInfo(archive).path());
            if (!readOnly->isReadOnly())
                QSKIP("the file system lets this user write into a read-only folder");
        } else {
            QVERIFY(f.whileClosed([](const QString&) { return true; },
                                  QStringLiteral("QSQLITE_OPEN_READONLY")));
        }
        const int invoices = f.count(QStringLiteral("tblInvoice"));
        const int products = f.count(QStringLiteral("tblProduct"));

        if (window == QLatin1String("customer list")) {
            ListWindow* list = showList(QStringLiteral("customer"));
            QTRY_COMPARE(f.told().size(), 1);
            QCOMPARE(shownIds(list), QStringList(kCustomers, QStringLiteral("Cannot be read")));
            QVERIFY2(!list->countText().contains(QString::number(kCustomers)),
                     qPrintable(list->countText()));
        } else if (window == QLatin1String("customer quick search")) {
            ListWindow* list = showList(QStringLiteral("customer"));
            QTRY_COMPARE(f.told().size(), 1);
            f.messages.clear();
            list->searchBox()->setText(QStringLiteral("Ann"));
            QTest::keyClick(list->searchBox(), Qt::Key_Return);
        } else if (window.startsWith(QLatin1String("invoice")) &&
                   window.endsWith(QLatin1String("search"))) {
            // The invoices whose IDs end as the damaged one's: one on each thousand.
            ListWindow* list = showList(QStringLiteral("invoice"));
            QCOMPARE(f.told(), QStringList());
            const QString ending = damagedId->right(3);
            if (window.contains(QLatin1String("quick"))) {
                list->searchBox()->setText(ending);
                QTest::keyClick(list->searchBox(), Qt::Key_Return);
            } else {
                WindowRegistry::registerFactory(QStringLiteral("frmInvoiceSearch"), [&] {
                    auto* search = new QDialog;
                    QTimer::singleShot(0, search, [&, search] {
                        SetInvoiceQuotationListSource(
                            *list->dataControl(), AppGlobals::DatabaseFileName,
                            QStringLiteral("tblInvoice"), QString(), QStringLiteral("InvoiceID"),
                            ending, QStringLiteral("InvoiceID"));
                        search->accept();
                    });
                    return search;
                });
                list->processAdvancedSearchCommand();
            }
            QStringList found;
            for (const char* thousand : {"I0", "I1", "I2"})
                found << (QLatin1String(thousand) + ending == *damagedId
                              ? QStringLiteral("Cannot be read")
                              : QLatin1String(thousand) + ending);
            QCOMPARE(shownIds(list), found);
            QCOMPARE(list->countText(), QStringLiteral("3 invoices found matching the search "
                                                       "criteria; some of them cannot be read: "
                                                       "the file is damaged"));
        } else if (window == QLatin1String("customer export")) {
            ListWindow* list = showList(QStringLiteral("customer"));
            QTRY_COMPARE(f.told().size(), 1);
            f.messages.clear();
            f.messages.fileAnswers << f.files.filePath(QStringLiteral("customers.pdf"));
            QTest::keyClick(list->grid(), Qt::Key_Shift);
            list->commands()->menuItemChosen(QStringLiteral("Export Current List"));
            QVERIFY(!QFile::exists(f.files.filePath(QStringLiteral("customers.pdf"))));
        } else if (window.startsWith(QLatin1String("invoice list"))) {
            ListWindow* list = showList(QStringLiteral("invoice"));
            const bool index = window.endsWith(QLatin1String("end"));
            if (index) {
                NavigateRecordByKey(*list->dataControl(), 35);
            } else {
                // Scrolling down the list meets the damaged rows.
                QCOMPARE(f.told(), QStringList());
                for (int row = 0; row < kInvoices && f.told().isEmpty(); row += 64)
                    list->dataControl()->setCurrentRow(row);
            }
            QTRY_COMPARE(f.told().size(), 1);
            const QStringList ids = shownIds(list);
            // The rows on a damaged page of the table cannot be read, and say so; the rows
            // after them can. Past a damaged page of the index that orders them, the rows are
            // read from the table, which holds them all.
            QCOMPARE(ids.size(), kInvoices);
            int unreadable = 0;
            for (int row = 0; row < ids.size(); ++row) {
                if (ids.at(row) == QLatin1String("Cannot be read"))
                    ++unreadable;
                else
                    QCOMPARE(ids.at(row),
                             QStringLiteral("I%1").arg(row + 1, 4, 10, QLatin1Char('0')));
            }
            QVERIFY(index ? unreadable == 0 : unreadable > 0 && unreadable < 64);
            QCOMPARE(list->countText(),
                     index ? QStringLiteral("3000 invoices found")
                           : QStringLiteral("3000 invoices found; some of them cannot be read: "
                                            "the file is damaged"));
            // The user stays where the list went, the last row after going to the end.
            if (index)
                QCOMPARE(list->dataControl()->currentRow(), ids.size() - 1);
            QVERIFY(list->dataControl()->currentRow() < ids.size());
            // Going on in the list meets nothing more that is not said.
            NavigateRecordByKey(*list->dataControl(), 35);
            list->grid()->viewport()->repaint();
            QCOMPARE(f.told().size(), 1);
        } else if (window == QLatin1String("customer window")) {
            RecordWindow::open(qobject_cast<RecordWindow*>(WindowRegistry::create(
                                   QStringLiteral("frmCustomerEntryModifier"))),
                               QStringLiteral("1"), QStringLiteral("CustomerEdit"), 0, false);
            QCOMPARE(loaded("frmCustomerEntryModifier"), 0);
        } else if (window == QLatin1String("customer listing")) {
            QVERIFY(!PrintListingReport(QStringLiteral("listing of all customers")));
        } else if (window == QLatin1String("new invoice")) {
            const DocumentKind& kind = DocumentKind::invoice();
            OpenDocumentEditor(kind, QString(), kind.addNewAction(), 0);
            QCOMPARE(loaded("frmInvoiceEntryModifier"), 0);
            QCOMPARE(f.count(QStringLiteral("tblInvoice")), invoices);
        } else if (window == QLatin1String("customer save")) {
            auto* record = qobject_cast<RecordWindow*>(
                WindowRegistry::create(QStringLiteral("frmCustomerEntryModifier")));
            RecordWindow::open(record, QString(), QStringLiteral("CustomerAddNew"), 0, false);
            type(record, "txtFirstName", QStringLiteral("Bea"));
            type(record, "txtCustomerID", QStringLiteral("C999"));
            type(record, "txtRecipientFirstName", QStringLiteral("Bea"));
            QVERIFY(!record->SaveRecord());
            // What was typed stays, to be saved once the file can be written.
            QCOMPARE(loaded("frmCustomerEntryModifier"), 1);
            QCOMPARE(record->findChild<QLineEdit*>(QStringLiteral("txtCustomerID"))->text(),
                     QStringLiteral("C999"));
            QCOMPARE(f.count(QStringLiteral("tblCustomer")), kCustomers);
        } else if (window == QLatin1String("import")) {
            const QString file = f.files.filePath(QStringLiteral("products.csv"));
            QFile csv(file);
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write(
                "P100,Widget,A small widget,,2.50,4.00,5,7,M,Red,10,0,3,Parts,Small,Acme,\r\n");
            csv.close();
            frmImportWizard1 wizard;
            wizard.show();
            wizard.cboImportWizardDataTable->setCurrentText(QStringLiteral("Product List"));
            f.messages.fileAnswers << file;
            wizard.cmdBrowseArchivePathAndName->click();
            wizard.cmdOK->click();
            QVERIFY(wizard.isVisible());
            QCOMPARE(f.count(QStringLiteral("tblProduct")), products);
        } else if (window == QLatin1String("settings")) {
            frmOptions options;
            options.show();
            QCOMPARE(f.told(), QStringList());
            options.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            QVERIFY(options.isVisible());
        } else if (window == QLatin1String("archive")) {
            const QString current = f.path();
            QCOMPARE(switchToArchive(archive), ArchiveOpenResult::Refused);
            QCOMPARE(f.path(), current);
        }

        const QStringList texts = f.told();
        QCOMPARE(texts.size(), 1);
        const QString told = texts.first();
        if (lead.contains(QLatin1String("%1")))
            lead = lead.arg(
                QDir::toNativeSeparators(f.files.filePath(QStringLiteral("customers.pdf"))));
        const QString start = (lead.isEmpty() ? QString() : lead + QStringLiteral("\n\n")) +
                              QStringLiteral("The database file ") +
                              QDir::toNativeSeparators(archive.isEmpty() ? f.path() : archive) +
                              QLatin1Char(' ') + problem;
        QVERIFY2(told.startsWith(start), qPrintable(told));
        // SQLite's own words come last, without the driver's step that met them ("Unable to
        // fetch row").
        QVERIFY2(told.endsWith(QLatin1Char(')')) && told.count(QStringLiteral("\n\n(")) == 1,
                 qPrintable(told));
        QVERIFY2(!told.contains(QLatin1String("Unable to ")), qPrintable(told));
    }

    // An invoice or quotation whose items (or header) sit on a damaged page is opened,
    // copied, sent out and converted only whole: the command says once what it cannot do
    // and why, in the user's words, and writes nothing.
    void documentsAreUsedOnlyWhole_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("part");
        // A list's menu command, or "editor" for an editor opened on the document.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byId");
        QTest::addColumn<QString>("lead");
        const QString items = QStringLiteral(": its items cannot be read from the database.");
        const QString invoice = QStringLiteral("The invoice cannot be ");
        const QString quotation = QStringLiteral("The quotation cannot be ");
        QTest::newRow("invoice items, opened")
            << "invoice"
            << "items"
            << "Open Selected Item" << false << invoice + "opened" + items;
        QTest::newRow("invoice items, opened by ID")
            << "invoice"
            << "items"
            << "Open Item by ID" << true << invoice + "opened" + items;
        QTest::newRow("invoice items, copied")
            << "invoice"
            << "items"
            << "Copy Selected Item" << false << invoice + "copied" + items;
        QTest::newRow("invoice items, copied by ID")
            << "invoice"
            << "items"
            << "Copy Item by ID" << true << invoice + "copied" + items;
        QTest::newRow("invoice items, previewed")
            << "invoice"
            << "items"
            << "Print Preview Selected Item" << false << invoice + "previewed" + items;
        QTest::newRow("invoice items, printed by ID")
            << "invoice"
            << "items"
            << "Print Item by ID" << true << invoice + "printed" + items;
        QTest::newRow("invoice items, exported")
            << "invoice"
            << "items"
            << "Export Selected Item" << false << invoice + "exported" + items;
        QTest::newRow("invoice items, deleted by ID")
            << "invoice"
            << "items"
            << "Delete Item by ID" << true << invoice + "deleted" + items;
        QTest::newRow("invoice header, opened")
            << "invoice"
            << "header"
            << "editor" << false << invoice + "opened: it cannot be read from the database.";
        QTest::newRow("quotation items, opened")
            << "quotation"
            << "items"
            << "Open Selected Item" << false << quotation + "opened" + items;
        QTest::newRow("quotation items, deleted")
            << "quotation"
            << "items"
            << "Delete Selected Item" << false << quotation + "deleted" + items;
        QTest::newRow("quotation items, copied by ID")
            << "quotation"
            << "items"
            << "Copy Item by ID" << true << quotation + "copied" + items;
        QTest::newRow("quotation items, exported by ID")
            << "quotation"
            << "items"
            << "Export Item by ID" << true << quotation + "exported" + items;
        QTest::newRow("quotation items, converted")
            << "quotation"
            << "items"
            << "Convert Selected Item to Invoice" << false
            << quotation + "converted into an invoice" + items;
        QTest::newRow("quotation items, converted by ID")
            << "quotation"
            << "items"
            << "Convert Quotation by ID" << true << quotation + "converted into an invoice" + items;
    }
    void documentsAreUsedOnlyWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QString, part);
        QFETCH(QString, command);
        QFETCH(bool, byId);
        QFETCH(QString, lead);
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(f.addDocumentItems());
        const DocumentKind& document =
            kind == QLatin1String("invoice") ? DocumentKind::invoice() : DocumentKind::quotation();
        const auto key = f.damageRowOf(part == QLatin1String("items") ? document.linesTable
                                                                      : document.headerTable,
                                       document.keyField);
        QVERIFY(key);
        const QString id =
            f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(document.idField, document.headerTable, document.keyField),
                        {key->toLongLong()})
                .toString();
        QVERIFY(part == QLatin1String("header") || !id.isEmpty());
        const QString written = QStringLiteral(
            "SELECT (SELECT count(*) FROM tblInvoice) || ' ' || (SELECT count(*) FROM "
            "tblQuotation) || ' ' || (SELECT count(*) FROM tblInvoiceProduct) || ' ' || (SELECT "
            "count(*) FROM tblQuotationProduct) || ' ' || (SELECT group_concat(seq) FROM "
            "sqlite_sequence)");
        const QString before = f.db.scalar(written).toString();

        if (command == QLatin1String("editor")) {
            OpenDocumentEditor(document, *key, document.editAction(), 0);
        } else {
            ListWindow* list = showList(kind);
            QVERIFY(list);
            QCOMPARE(f.told(), QStringList());
            if (byId)
                f.messages.inputAnswers << id;
            else
                QVERIFY(list->dataControl()->moveToKey(key->toLongLong()));
            list->commands()->menuItemChosen(command);
        }

        const QStringList told = f.told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(f.damageToldAfter(lead)), qPrintable(told.first()));
        // Nothing is asked of a document that cannot be used.
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).size(), 0);
        QCOMPARE(loaded("frmInvoiceEntryModifier") + loaded("frmQuotationEntryModifier"), 0);
        QCOMPARE(loaded("frmReportPreview"), 0);
        QCOMPARE(f.db.scalar(written).toString(), before);
    }

    // A document whose print layout cannot be read goes out in no other layout: preview,
    // print and export, of either kind and of an invoice's purchase order and delivery note,
    // from the editor and from the list, say the same and stop; nothing is printed, asked
    // for or written, and the document keeps its layout.
    void documentsGoOutOnlyInTheirLayout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("layouts");
        // A list's menu command, an editor's menu command ("editor: Print"), or a button of the
        // invoice editor ("editor: cmdPreviewPO").
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("lead");
        const QString layout =
            QStringLiteral(": its print layout cannot be read from the database.");
        const QString invoice = QStringLiteral("tblInvoiceLayout");
        QTest::newRow("invoice, previewed in the editor")
            << "invoice" << invoice << "editor: Print Preview"
            << "The invoice cannot be previewed" + layout;
        QTest::newRow("invoice, printed in the editor") << "invoice" << invoice << "editor: Print"
                                                        << "The invoice cannot be printed" + layout;
        QTest::newRow("invoice, exported in the editor")
            << "invoice" << invoice << "editor: Export"
            << "The invoice cannot be exported" + layout;
        QTest::newRow("invoice, previewed from the list")
            << "invoice" << invoice << "Print Preview Selected Item"
            << "The invoice cannot be previewed" + layout;
        QTest::newRow("invoice, printed by ID") << "invoice" << invoice << "Print Item by ID"
                                                << "The invoice cannot be printed" + layout;
        QTest::newRow("invoice, exported from the list")
            << "invoice" << invoice << "Export Selected Item"
            << "The invoice cannot be exported" + layout;
        QTest::newRow("quotation, previewed in the editor")
            << "quotation"
            << "tblQuotationLayout"
            << "editor: Print Preview"
            << "The quotation cannot be previewed" + layout;
        QTest::newRow("quotation, exported by ID") << "quotation"
                                                   << "tblQuotationLayout"
                                                   << "Export Item by ID"
                                                   << "The quotation cannot be exported" + layout;
        QTest::newRow("purchase order, previewed")
            << "invoice"
            << "tblPOLayout"
            << "editor: cmdPreviewPO"
            << "The purchase order cannot be previewed" + layout;
        QTest::newRow("delivery note, printed") << "invoice"
                                                << "tblDeliveryNoteLayout"
                                                << "editor: cmdPrintDeliveryNote"
                                                << "The delivery note cannot be printed" + layout;
    }
    void documentsGoOutOnlyInTheirLayout()
    {
        QFETCH(QString, kind);
        QFETCH(QString, layouts);
        QFETCH(QString, command);
        QFETCH(QString, lead);
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(f.addDocumentItems());
        // Documents the editors save as they are before sending them out.
        for (const char* table : {"tblInvoice", "tblQuotation"})
            QVERIFY(f.db.exec(
                QStringLiteral("UPDATE %1 SET PaymentTerms = '7', BaseCurrency = ?, "
                               "ReportingCurrency = ?, SpotRate = 1")
                    .arg(QLatin1String(table)),
                {OptionsRecord.DefaultBaseCurrency, OptionsRecord.DefaultReportingCurrency}));
        QVERIFY(f.db.exec(QStringLiteral(
            "UPDATE tblInvoice SET LayoutName = 'Default Invoice Layout', POLayoutName = 'Default "
            "Purchase Order Layout', DeliveryNoteLayoutName = 'Default Delivery Note Layout'")));
        QVERIFY(f.db.exec(
            QStringLiteral("UPDATE tblQuotation SET LayoutName = 'Default Quotation Layout'")));
        OptionsRecord.DefaultActionBeforePrintingPreviewingExporting =
            QStringLiteral("save immediately");
        QVERIFY(f.damageSettingsTable(layouts));
        bool printerAsked = false;
        setPrinterSetup([&printerAsked](QPrinter&, bool, QWidget*) {
            printerAsked = true;
            return false;
        });
        const auto restorePrinter = qScopeGuard([] { setPrinterSetup({}); });
        const QString stored =
            QStringLiteral("SELECT LayoutName || '/' || %1 FROM tbl%2 WHERE rowid = 5")
                .arg(kind == QLatin1String("invoice")
                         ? QStringLiteral("POLayoutName || '/' || DeliveryNoteLayoutName")
                         : QStringLiteral("''"),
                     kind == QLatin1String("invoice") ? QStringLiteral("Invoice")
                                                      : QStringLiteral("Quotation"));
        const QString layoutNames = f.db.scalar(stored).toString();
        const DocumentKind& document =
            kind == QLatin1String("invoice") ? DocumentKind::invoice() : DocumentKind::quotation();

        if (command.startsWith(QLatin1String("editor: "))) {
            OpenDocumentEditor(document, QStringLiteral("5"), document.editAction(), 0);
            auto* editor = qobject_cast<DocumentEditor*>(
                WindowRegistry::windowsNamed(document.editorWindow).value(0));
            QVERIFY(editor);
            // Opening met the trouble; the command, started anew, tells it in its words.
            QTRY_COMPARE(f.told().size(), 1);
            f.messages.clear();
            QTest::keyClick(editor, Qt::Key_Shift);
            const QString what = command.mid(8);
            if (what.startsWith(QLatin1String("cmd"))) {
                editor->findChild<QTabBar*>(QStringLiteral("tbsAssociatedDocument"))
                    ->setCurrentIndex(what.endsWith(QLatin1String("PO")) ? 1 : 2);
                editor->findChild<QPushButton*>(what)->click();
            } else
                editor->processMenuCommand(what);
        } else {
            ListWindow* list = showList(kind);
            QVERIFY(list);
            QVERIFY(list->dataControl()->moveToKey(5));
            f.messages.inputAnswers
                << f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = 5")
                                   .arg(document.idField, document.headerTable))
                       .toString();
            list->commands()->menuItemChosen(command);
        }

        const QStringList told = f.told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(
            told.first().startsWith(lead + QStringLiteral("\n\nThe database file ") +
                                    QDir::toNativeSeparators(OptionsConnection().databaseName()) +
                                    QStringLiteral(" cannot be used: it is damaged.")),
            qPrintable(told.first()));
        QCOMPARE(loaded("frmReportPreview"), 0);
        QVERIFY(!printerAsked);
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::File).size(), 0);
        QCOMPARE(f.db.scalar(stored).toString(), layoutNames);
    }

    // A by-ID command of any list on a row in a damaged page blames the file, once, and
    // never what the user typed.
    void byIdCommandsBlameTheFileNotTheID_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("padding");
        const QStringList documentCommands = {"Open Item by ID",          "Copy Item by ID",
                                              "Delete Item by ID",        "Export Item by ID",
                                              "Print Preview Item by ID", "Print Item by ID"};
        for (const QString& command : documentCommands)
            QTest::newRow(qPrintable("invoice, " + command)) << "invoice" << command << "";
        for (const QString& command : documentCommands + QStringList{"Convert Quotation by ID"})
            QTest::newRow(qPrintable("quotation, " + command))
                << "quotation" << command << "QuotationFooter";
        const QList<QPair<QString, QString>> records = {{"customer", "Fax"},
                                                        {"salesperson", "Fax"},
                                                        {"supplier", "Fax"},
                                                        {"product", "DetailedDescription"}};
        for (const auto& [list, padding] : records) {
            for (const char* command : {"Open Item by ID", "Copy Item by ID", "Delete Item by ID"})
                QTest::newRow(qPrintable(list + ", " + command)) << list << command << padding;
        }
    }
    void byIdCommandsBlameTheFileNotTheID()
    {
        QFETCH(QString, list);
        QFETCH(QString, command);
        QFETCH(QString, padding);
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        const QString name = list == QLatin1String("salesperson")
                                 ? QStringLiteral("SalesPerson")
                                 : list.at(0).toUpper() + list.mid(1);
        const QString table = QStringLiteral("tbl") + name;
        const QString idField = name + QStringLiteral("ID");
        if (!padding.isEmpty())
            QVERIFY(f.addRows(table, idField, QStringLiteral("X"), padding));
        const int rows = f.count(table);
        const auto id = f.damageRowOf(table, idField);
        QVERIFY(id);

        ListWindow* window = showList(list);
        QVERIFY(window);
        QCOMPARE(f.told(), QStringList());
        f.messages.inputAnswers << *id;
        f.messages.yesNoAnswers << true;
        window->commands()->menuItemChosen(command);

        const QStringList told = f.told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(f.damageToldAfter(
                     QStringLiteral("The %1s cannot be read from the database.").arg(list))),
                 qPrintable(told.first()));
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).size(), 0);
        QCOMPARE(WindowRegistry::loadedWindows().size(), 1);
        QCOMPARE(f.count(table), rows);
    }

    // Damaged pages of a table in the middle of its list cost their own rows, and nothing
    // more: the list keeps every row it counted, the rows after the damage read as before,
    // those on it say that they cannot be read, and the count, the end of the list and
    // every order agree throughout.
    void aListDamagedInItsMiddleKeepsEveryRowItCanRead()
    {
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(f.damageMiddleLeaves(QStringLiteral("tblInvoice"), 3));
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        // Its first activation, which reads the rows again, is over before the user scrolls.
        QApplication::setActiveWindow(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
        const QString found = QStringLiteral("3000 invoices found");
        QTRY_COMPARE(list->countText(), found);
        QTest::keyClick(list->grid(), Qt::Key_End);
        QCOMPARE(list->dataControl()->currentText(1), QStringLiteral("I3000"));
        QCOMPARE(f.told(), QStringList());

        // Scrolling up through the middle meets the damage, once.
        for (int row = kInvoices - 1; row >= 0 && f.told().isEmpty(); row -= 20)
            list->dataControl()->setCurrentRow(row);
        QTRY_COMPARE(f.told().size(), 1);
        QVERIFY2(f.told().first().startsWith(f.damageToldAfter(QString()).mid(2)),
                 qPrintable(f.told().first()));
        const QString partly = found + QStringLiteral("; some of them cannot be read: the file "
                                                      "is damaged");
        QTRY_COMPARE(list->countText(), partly);
        const auto unreadableRows = [list] {
            QList<int> rows;
            const QStringList ids = shownIds(list);
            for (int row = 0; row < ids.size(); ++row) {
                if (ids.at(row) == QLatin1String("Cannot be read"))
                    rows << row;
            }
            return std::pair{ids, rows};
        };
        const auto [ids, unreadable] = unreadableRows();
        QCOMPARE(ids.size(), kInvoices);
        QVERIFY(unreadable.size() > 3 && unreadable.size() < 300);
        QCOMPARE(unreadable.last() - unreadable.first() + 1, unreadable.size());
        QCOMPARE(ids.at(unreadable.last() + 1),
                 QStringLiteral("I%1").arg(unreadable.last() + 2, 4, 10, QLatin1Char('0')));
        QCOMPARE(list->countText(), partly);

        // The other way round, the same rows, and the same of them cannot be read once read
        // again; the end is the first invoice.
        list->toggleSortDirection();
        QCOMPARE(list->countText(), found);
        QCOMPARE(unreadableRows().second.size(), unreadable.size());
        QTRY_COMPARE(list->countText(), partly);
        QTest::keyClick(list->grid(), Qt::Key_End);
        QCOMPARE(list->dataControl()->currentRow(), kInvoices - 1);
        QCOMPARE(list->dataControl()->currentText(1), QStringLiteral("I0001"));
        QCOMPARE(f.told().size(), 1);

        // A command on a row that cannot be read blames the file, and opens nothing.
        QTest::keyClick(list->grid(), Qt::Key_Home);
        list->dataControl()->setCurrentRow(kInvoices - 1 - unreadable.first());
        list->commands()->menuItemChosen(QStringLiteral("Open Selected Item"));
        QCOMPARE(f.told().size(), 2);
        QVERIFY2(f.told().last().startsWith(f.damageToldAfter(
                     QStringLiteral("The selected invoice cannot be read from the database."))),
                 qPrintable(f.told().last()));
        QCOMPARE(loaded("frmInvoiceEntryModifier"), 0);
    }

    // A list whose rows could not all be read says so where its count stands, from the first
    // count on, and a command on a row that could not be read blames the file, not the row.
    void listsCutShortSaySo_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("commandLead");
        QTest::newRow("customer list, nothing read")
            << "customer list"
            << "No customers could be read; the file is damaged"
            << "The selected customer cannot be read from the database.";
        QTest::newRow("invoice list, a view over a table damaged in its middle")
            << "invoice list"
            << "%1 unsettled invoices could be read; some rows cannot be read: the file is damaged"
            << "";
        QTest::newRow("customer picker, nothing read")
            << "customer picker"
            << ""
            << "The selected customer cannot be read from the database.";
    }
    void listsCutShortSaySo()
    {
        QFETCH(QString, window);
        QFETCH(QString, status);
        QFETCH(QString, commandLead);
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        const bool customers = window.startsWith(QLatin1String("customer"));
        // Whether an invoice is unsettled cannot be told of those on the damaged pages.
        OptionsRecord.InvoiceLoadingMode = QStringLiteral("Unsettled");
        QVERIFY(customers ? f.damageCustomers()
                          : f.damageMiddleLeaves(QStringLiteral("tblInvoice")));

        QWidget* grid = nullptr;
        std::function<void()> open;
        std::unique_ptr<PickerWindow> picker;
        if (window == QLatin1String("customer picker")) {
            picker.reset(qobject_cast<PickerWindow*>(
                WindowRegistry::create(RecordPickers::customer().windowName)));
            QVERIFY(picker);
            picker->loadPicker();
            picker->activatePicker();
            picker->show();
            grid = picker->grid();
            open = [&picker] { picker->processOpenRecordCommand(); };
        } else {
            ListWindow* list =
                showList(customers ? QStringLiteral("customer") : QStringLiteral("invoice"));
            QVERIFY(list);
            grid = list->grid();
            open = [list] {
                list->commands()->menuItemChosen(QStringLiteral("Open Selected Item"));
            };
            // A long list is counted once its first rows are painted: the count that meets the
            // damaged table gives the first count the list shows, of the rows that could be
            // read.
            QTRY_VERIFY(!list->countText().isEmpty());
            QTRY_COMPARE(f.told().size(), 1);
            const int rows = list->dataControl()->recordCount();
            QVERIFY(customers ? rows == kCustomers : rows > kInvoices - 200 && rows < kInvoices);
            QCOMPARE(list->countText(), status.arg(rows));
            const QStringList ids = shownIds(list);
            QCOMPARE(ids.size(), rows);
            if (!customers) {
                QStringList inOrder = ids;
                inOrder.sort();
                QCOMPARE(ids, inOrder);
                QCOMPARE(inOrder.removeDuplicates(), 0);
                QVERIFY(!ids.contains(QStringLiteral("Cannot be read")));
            }
            // The end of the rows that could be reached is where End goes.
            QTest::keyClick(list->grid(), Qt::Key_End);
            QCOMPARE(list->dataControl()->currentRow(), rows - 1);
            QCOMPARE(list->countText(), status.arg(rows));
        }
        QTRY_COMPARE(f.told().size(), 1);
        if (commandLead.isEmpty())
            return;

        // The user's next command tells the trouble in its own words.
        QTest::keyClick(grid, Qt::Key_Down);
        open();
        const QStringList told = f.told();
        QCOMPARE(told.size(), 2);
        QVERIFY2(told.last().startsWith(f.damageToldAfter(commandLead)), qPrintable(told.last()));
    }

    // The list window under the database message closes, as the list left by a switch is
    // closed while a message is up: the message stays until the user has read it and
    // pressed OK, and the program goes on with the next list.
    void messageOutlivesTheListItStandsOver()
    {
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        MessageService::install(nullptr);
        QVERIFY(f.whileClosed([](const QString& file) {
            return damagePages(
                file, QStringLiteral("SELECT pageno FROM dbstat WHERE name = "
                                     "'idxInvoice_InvoiceID' AND pagetype = 'leaf' ORDER BY path "
                                     "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE name "
                                     "= 'idxInvoice_InvoiceID' AND pagetype = 'leaf')"));
        }));
        QPointer<ListWindow> invoices = showList(QStringLiteral("invoice"));
        QVERIFY(invoices);
        QApplication::setActiveWindow(invoices);
        QVERIFY(QTest::qWaitForWindowActive(invoices));

        QString told;
        bool stoodOver = false;
        bool stayed = false;
        RealFileDialog::whenShown<QMessageBox>([&](QMessageBox& box) {
            told = box.text();
            stoodOver = box.windowHandle()->transientParent() == invoices->windowHandle();
            SwitchListByNavigationBar(invoices, 1, 6);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!invoices);
            stayed = box.isVisible();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // The end of the list meets the damaged index in its middle.
        QTest::keyClick(invoices->grid(), Qt::Key_End);
        QTRY_VERIFY(!told.isEmpty());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(told.contains(QStringLiteral("cannot be used: it is damaged")), qPrintable(told));
        QVERIFY(stoodOver);
        QVERIFY(stayed);
        QCOMPARE(loaded("frmInvoiceList"), 0);
        QCOMPARE(loaded("frmCustomerList"), 1);
    }

    // The trouble is told once for each command of the user: what the list's command met
    // is not told again by reads that follow it, but the next command, started by a key,
    // tells it again in its own words.
    void aLaterCommandTellsTheTroubleAgain()
    {
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(f.damageCustomers());
        ListWindow* list = showList(QStringLiteral("customer"));
        QTRY_COMPARE(f.told().size(), 1);
        const auto openFirstCustomer = [] {
            RecordWindow::open(qobject_cast<RecordWindow*>(WindowRegistry::create(
                                   QStringLiteral("frmCustomerEntryModifier"))),
                               QStringLiteral("1"), QStringLiteral("CustomerEdit"), 0, false);
        };
        openFirstCustomer();
        QCOMPARE(f.told().size(), 1);

        QTest::keyClick(list->grid(), Qt::Key_Down);
        openFirstCustomer();
        const QStringList texts = f.told();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.last().startsWith(QStringLiteral("The record cannot be read from the "
                                                        "database.\n\nThe database file ")),
                 qPrintable(texts.last()));
        QCOMPARE(loaded("frmCustomerEntryModifier"), 0);
    }
};

QTEST_MAIN(tst_DatabaseTrouble)
#include "tst_DatabaseTrouble.moc"
