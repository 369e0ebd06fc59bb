// bench_lists [rows] [repetitions]
//
// Generates a business database from the shipped schema with `rows` invoices
// and `rows` products (default 100,000 each), then times, in the same run:
//   list:     the invoice list and the product list shown with their first rows
//             painted (window, bars, binding, count, sort, format), and a quick
//             search answered and painted
//   baseline: a bare QTableView on a QSqlQueryModel running the same queries,
//             shown and painted the same way; for the quick search it also counts the
//             matches with count(*) (the list shows the count, which it makes along its
//             order), while the first rows are shown without a count
// and prints both times (median of the repetitions) and their ratio.

#include "AppGlobals.h"
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "KeptPictures.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "MessageService.h"
#include "ScriptedMessageService.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using bench::timed;
using bench::Times;

bool generate(const QString& folder, int rows)
{
    return bench::fillBusinessDatabase(
        folder,
        {bench::numbers(rows) +
             QStringLiteral("INSERT INTO tblInvoice (InvoiceID, OrderDate, CustomerName, "
                            "SalesPersonName, InvoiceTotal, ShippingMethod, PaymentSettled) "
                            "SELECT printf('INV%06d', (i * 7919) % %1), "
                            "printf('20%02d/%02d/%02d', i % 20, 1 + i % 12, 1 + i % 28), "
                            "'Customer ' || (i % 4999), 'Salesperson ' || (i % 37), "
                            "(i % 9973) * 1.25, 'Courier', i % 3 = 0 FROM n")
                 .arg(rows),
         bench::numbers(rows) +
             QStringLiteral("INSERT INTO tblProduct (ProductID, BriefDescription, UnitCost, "
                            "UnitPrice, Quantity, ReorderQuantity, Category) "
                            "SELECT printf('P%06d', i), "
                            "printf('Item %05d model %d', (i * 104729) % %1, i % 97), "
                            "i % 500, i % 700, (i % 60) - 5, 10, 'Category ' || (i % 25) FROM n")
                 .arg(rows)});
}

// A bare grid on a QSqlQueryModel, on a connection of its own.
class Baseline
{
public:
    explicit Baseline(const QString& path) : m_connection(QStringLiteral("baseline"), path) {}

    // A new grid showing the query's first rows.
    void firstRows(const QString& sql)
    {
        m_view.reset();
        m_model = std::make_unique<QSqlQueryModel>();
        m_view = std::make_unique<QTableView>();
        m_view->resize(555, 368);
        run(sql, {});
        m_view->setModel(m_model.get());
        m_view->show();
        m_view->grab();
    }

    // The same grid showing another query, and the number of its rows counted as well.
    int requery(const QString& sql, const QString& countSql, const QVariantList& values)
    {
        QSqlQuery count(m_connection.database());
        count.prepare(countSql);
        for (const QVariant& v : values)
            count.addBindValue(v);
        const int rows = count.exec() && count.next() ? count.value(0).toInt() : -1;
        run(sql, values);
        m_view->grab();
        return rows;
    }

private:
    void run(const QString& sql, const QVariantList& values)
    {
        QSqlQuery q(m_connection.database());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        q.exec();
        m_model->setQuery(std::move(q));
    }

    // Declared first, so that it closes after the grid and its model.
    bench::PlainConnection m_connection;
    std::unique_ptr<QSqlQueryModel> m_model;
    std::unique_ptr<QTableView> m_view;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The style the program sets up when it starts.
    keepStandardPictures();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir dir;
    AppGlobals::setApplicationFolder(dir.path());
    AppGlobals::DatabaseFileName = AppGlobals::defaultDatabaseFileName();
    std::printf("generating %d invoices and %d products...\n", rows, rows);
    std::fflush(stdout);
    if (!generate(AppGlobals::DatabaseFolder, rows))
        return 1;
    AppGlobals::MainConnectionName = OpenADOConnection(AppGlobals::DatabaseFileName, QString())
                                         .value_or(QSqlDatabase())
                                         .connectionName();
    ScriptedMessageService::install();
    RegisterListWindows();
    const QString path = AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName;

    Baseline baseline(path);
    ListWindow* list = nullptr;
    auto openList = [&list](const char* kind) {
        ShowStartList(QString::fromLatin1(kind));
        list = qobject_cast<ListWindow*>(WindowRegistry::loadedWindows().value(0));
        list->grid()->grab();
    };
    auto closeList = [&list] {
        WindowRegistry::unload(list);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list = nullptr;
    };
    auto search = [&list](const char* text) {
        list->searchBox()->setText(QString::fromLatin1(text));
        list->quickSearch();
        list->grid()->grab();
        return list->dataControl()->recordCount();
    };

    struct Kind
    {
        const char* list;
        QString table;
        QString order;
        QString searchField;
        const char* searchText;
    };
    const Kind kinds[] = {
        {"invoice", QStringLiteral("\"tblInvoice\""),
         QStringLiteral(" ORDER BY \"InvoiceID\" ASC, \"InvoiceInternalUniqueID\" ASC"),
         QStringLiteral("\"InvoiceID\""), "777"},
        {"product", QStringLiteral("\"tblProduct\""),
         QStringLiteral(" ORDER BY \"BriefDescription\" ASC, \"ProductInternalUniqueID\" ASC"),
         QStringLiteral("\"BriefDescription\""), "model 42"},
    };

    bench::printHeader("list ms");
    for (const Kind& k : kinds) {
        Times first;
        Times searched;
        const QString rows = QStringLiteral("SELECT * FROM ") + k.table;
        const QString where = QStringLiteral(" WHERE (%1 LIKE ?)").arg(k.searchField);
        const QVariantList pattern = {QLatin1Char('%') + QString::fromLatin1(k.searchText) +
                                      QLatin1Char('%')};
        int programCount = 0;
        int baselineCount = 0;
        for (int r = 0; r < repetitions; ++r) {
            first.program.push_back(timed([&] { openList(k.list); }));
            first.baseline.push_back(timed([&] { baseline.firstRows(rows + k.order); }));
            searched.program.push_back(timed([&] { programCount = search(k.searchText); }));
            searched.baseline.push_back(timed([&] {
                baselineCount = baseline.requery(
                    rows + where + k.order,
                    QStringLiteral("SELECT count(*) FROM ") + k.table + where, pattern);
            }));
            closeList();
        }
        bench::printRow(qPrintable(QStringLiteral("%1 list, first rows").arg(k.list)), first);
        bench::printRow(
            qPrintable(QStringLiteral("%1 list, quick search \"%2\"").arg(k.list, k.searchText)),
            searched);
        std::printf("    %d matches (baseline: %d)\n", programCount, baselineCount);
    }
    MessageService::install(nullptr);
    CloseADOConnection(AppGlobals::MainConnectionName);
    return 0;
}
