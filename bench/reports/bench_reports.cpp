// bench_reports [lines] [repetitions]
//
// Generates a business database from the shipped schema with `lines` invoice
// lines (default 100,000; three to an invoice, ten years of order dates), then
// times, in the same run:
//   program:  each performance ranking (saved and its brief report run) and the
//             sales report brief (figures and run) for one year and for all ten
//             years, the customer ranking with a new period on every run (its
//             saved query written each time), and the sales report detail for one
//             year
//   baseline: the single SQL statement that returns the same rows, every row
//             read with a bare forward-only QSqlQuery (with a new period, after the
//             same durable write of the saved query; for the detail, which also
//             prints the sales figures, its transactions in order and the figures)
// and prints both times (median of the repetitions) and their ratio. For the
// sales detail it also prints the peak memory one more run added (VmHWM, Linux).

#include "AppGlobals.h"
#include "BenchTiming.h"
#include "DatabaseHelpers.h"
#include "InvoiceFigureSql.h"
#include "OptionsRecord.h"
#include "PerformanceReport.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "SalesReport.h"
#include "SalesReportSummary.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool generate(const QString& folder, int lines)
{
    if (auto made = ShippedDatabases::ensure(folder); !made) {
        std::fprintf(stderr, "cannot create the databases: %s\n", qPrintable(made.error()));
        return false;
    }
    const int invoices = std::max(1, lines / 3);
    QString name;
    bool ok = false;
    {
        QSqlDatabase db =
            OpenADOConnection(QString(), folder + AppGlobals::defaultDatabaseFileName())
                .value_or(QSqlDatabase());
        name = db.connectionName();
        QSqlQuery q(db);
        ok = db.transaction() &&
             q.exec(QStringLiteral(
                        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < "
                        "%1) INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, "
                        "OrderDate, OrderYearMonth, OrderYear, CustomerInternalUniqueID, "
                        "CustomerID, CustomerFirstName, CustomerLastName, CustomerName, "
                        "SalesPersonInternalUniqueID, SalesPersonID, SalesPersonFirstName, "
                        "SalesPersonLastName, SalesPersonName, SubTotal, Tax, FreightCost, "
                        "Deposit, InvoiceTotal, PaymentSettled) "
                        "SELECT k, printf('INV%07d', k), d, substr(d, 1, 7), substr(d, 1, 4), "
                        "k % 2000 + 1, printf('C%04d', k % 2000 + 1), 'First', 'Last', "
                        "printf('Customer %d', k % 2000 + 1), k % 20 + 1, "
                        "printf('SP%02d', k % 20 + 1), 'Sales', 'Person', "
                        "printf('Person %d', k % 20 + 1), (k % 97) * 3.5, (k % 97) * 0.35, "
                        "k % 5, 0, (k % 97) * 3.85 + k % 5, k % 2 FROM (SELECT k, "
                        "strftime('%Y/%m/%d', '2015-01-01', '+' || (k * 3650 / %1) || ' days') "
                        "AS d FROM n)")
                        .arg(invoices)) &&
             q.exec(QStringLiteral(
                        "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < "
                        "%1) INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                        "ProductInternalUniqueID, ProductID, BriefDescription, Category, "
                        "UnitCost, UnitPrice, DiscountRate, PurchasedQuantity) "
                        "SELECT (k - 1) / 3 + 1, (k * 7) % 500 + 1 + ((k - 1) % 3) * 500, "
                        "printf('P%04d', k % 500), 'Thing', printf('Category %d', k % 12), "
                        "k % 13 + 0.25, (k % 13) * 1.5 + 1.1, k % 3 * 5, k % 4 + 1 FROM n")
                        .arg(invoices * 3)) &&
             db.commit();
        if (!ok)
            std::fprintf(stderr, "cannot fill the database: %s\n",
                         qPrintable(q.lastError().text()));
    }
    CloseADOConnection(name);
    return ok;
}

// Reads every row of the statement; the number of rows.
int readAll(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(MainConnection());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        std::fprintf(stderr, "baseline failed: %s\n", qPrintable(q.lastError().text()));
    const int columns = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            q.value(c);
        ++rows;
    }
    return rows;
}

// The sales figures of a period in one aggregate statement, its dates bound.
QString figuresSql()
{
    return QStringLiteral("SELECT SUM(SubTotal), SUM(Tax), SUM(FreightCost), "
                          "SUM(TotalProductQuantity), SUM(TotalProductCost), SUM(Profit), "
                          "COUNT(*) FROM (%1)")
        .arg(InvoiceFigureSql::perInvoice(
            QStringLiteral("i.SubTotal, i.Tax, i.FreightCost"),
            QStringLiteral("(i.OrderDate >= ?) AND (i.OrderDate <= ?)")));
}

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Gives freed memory back first, so that an earlier run's heap does not hide
// what the next one needs.
void resetPeak()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void print(const QString& name, const bench::Times& t, const QString& note = QString())
{
    bench::printRow(qPrintable(name), t);
    if (!note.isEmpty())
        std::printf("    %s\n", qPrintable(note));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;

    QTemporaryDir dir;
    AppGlobals::setApplicationFolder(dir.path());
    AppGlobals::DatabaseFileName = AppGlobals::defaultDatabaseFileName();
    std::printf("generating %d invoice lines...\n", lines);
    std::fflush(stdout);
    if (!generate(AppGlobals::DatabaseFolder, lines))
        return 1;
    AppGlobals::MainConnectionName = OpenADOConnection(AppGlobals::DatabaseFileName, QString())
                                         .value_or(QSqlDatabase())
                                         .connectionName();
    ScriptedMessageService::install();
    RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
    RegisterReportDefinitions();
    OptionsRecord.PaperSize = QStringLiteral("A4");

    struct Period
    {
        const char* name;
        const char* start;
        const char* end;
    };
    const Period periods[] = {{"one year", "2020/01/01", "2020/12/31"},
                              {"ten years", "2015/01/01", "2024/12/31"}};

    bench::printHeader("program ms");
    int kindCount = 0;
    const PerformanceKindInfo* kinds = performanceKinds(&kindCount);
    // One ranking, saved and run, beside its SQL; the program's and the baseline's times.
    // When every run asks for a new period, the program must write the saved query, durably:
    // the baseline then writes it too, as bare statements in one transaction.
    const auto rank = [](const PerformanceKindInfo& k, const QString& start, const QString& end,
                         bench::Times& t, bool newPeriod = false) {
        const QString sql = BuildPerformanceRankingSQL(k.kind, "Top", 10, start, end);
        t.program.push_back(bench::timed([&] {
            SetStoredViewSQL(MainConnection(), QLatin1String(k.savedQuery), sql);
            auto brief = ReportInstance::create(QLatin1String(k.briefReport));
            PreparePerformanceBriefReport(k, "Top", 10, start, end, *brief);
            brief->run();
        }));
        t.baseline.push_back(bench::timed([&] {
            if (newPeriod) {
                const QString view = QLatin1String(k.savedQuery);
                QSqlQuery q(MainConnection());
                if (!q.exec(QStringLiteral("BEGIN")) ||
                    !q.exec(QStringLiteral("DROP VIEW %1").arg(view)) ||
                    !q.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(view, sql)) ||
                    !q.exec(QStringLiteral("COMMIT")))
                    std::fprintf(stderr, "baseline write failed: %s\n",
                                 qPrintable(q.lastError().text()));
            }
            readAll(sql);
        }));
    };
    for (const Period& p : periods) {
        for (int i = 0; i < kindCount; ++i) {
            bench::Times t;
            for (int r = 0; r < repetitions; ++r)
                rank(kinds[i], p.start, p.end, t);
            print(QStringLiteral("%1 ranking, %2").arg(QLatin1String(kinds[i].kindText), p.name),
                  t);
        }

        // The sales figures: one aggregate statement is the baseline.
        const QString figures = figuresSql();
        bench::Times t;
        for (int r = 0; r < repetitions; ++r) {
            t.program.push_back(bench::timed([&] {
                const auto s = SalesReportSummary::compute(MainConnection(), p.start, p.end);
                auto brief = ReportInstance::create(QStringLiteral("crpSalesReportBriefTimeSpan"));
                PrepareSalesReport(*brief, *s, "Sales Report", p.start, p.end, "OrderDate", false);
                brief->run();
            }));
            t.baseline.push_back(bench::timed([&] { readAll(figures, {p.start, p.end}); }));
        }
        print(QStringLiteral("sales report brief, %1").arg(p.name), t);
    }

    // A period of its own each time: the saved query is written on every run, and the
    // report's connection reads the changed schema.
    {
        bench::Times t;
        for (int r = 0; r < repetitions; ++r)
            rank(kinds[0], QLatin1String(periods[0].start),
                 QStringLiteral("2020/12/%1").arg(31 - r % 28), t, true);
        print(
            QStringLiteral("%1 ranking, new period each run").arg(QLatin1String(kinds[0].kindText)),
            t);
    }

    // The detail of one year: the transactions laid out on pages, as the
    // definition reads them and, for comparison, with every column of the
    // figure view.
    const Period& year = periods[0];
    auto definition = ReportInstance::create(QStringLiteral("crpSalesReportDetailTimeSpan"));
    const QString transactions = definition->recordSourceSql();
    const QString allColumns = QString(transactions)
                                   .replace(QRegularExpression(QStringLiteral("^SELECT .* FROM")),
                                            QStringLiteral("SELECT f.* FROM"));
    // The baseline reads what the report prints: the transactions in its order, and the
    // figures of its header (the statement of the sales brief's baseline).
    const auto inOrder = [](const QString& source) {
        return QString(source).replace(QRegularExpression(QStringLiteral(":s(Start|End)Date")),
                                       QStringLiteral("?")) +
               QStringLiteral(" ORDER BY f.OrderDate");
    };
    const QString yearFigures = figuresSql();
    struct Detail
    {
        QString name;
        QString source;
        QString before; // run first: the data changes the cases after it see
    };
    const Detail details[] = {
        {QString(), transactions, QString()},
        {QStringLiteral(", all columns"), allColumns, QString()},
        // Invoices entered late: one in 200 is dated ten days before its neighbours, so
        // the rows no longer come from the SQL in date order.
        {QStringLiteral(", late entries"), transactions,
         QStringLiteral("UPDATE tblInvoice SET OrderDate = strftime('%Y/%m/%d', "
                        "replace(OrderDate, '/', '-'), '-10 days') "
                        "WHERE InvoiceInternalUniqueID % 200 = 0")}};
    for (const Detail& detail : details) {
        if (!detail.before.isEmpty())
            QSqlQuery(MainConnection()).exec(detail.before);
        const QString& source = detail.source;
        int pages = 0;
        const auto runReport = [&] {
            const auto s = SalesReportSummary::compute(MainConnection(), year.start, year.end);
            auto report = ReportInstance::create(QStringLiteral("crpSalesReportDetailTimeSpan"));
            report->setRecordSourceSql(source);
            PrepareSalesReport(*report, *s, "Sales Report", year.start, year.end, "OrderDate",
                               false);
            const auto run = report->run();
            pages = run.document ? int(run.document->pages.size()) : 0;
        };
        bench::Times t;
        for (int r = 0; r < repetitions; ++r) {
            t.program.push_back(bench::timed(runReport));
            t.baseline.push_back(bench::timed([&] {
                readAll(inOrder(source), {year.start, year.end});
                readAll(yearFigures, {year.start, year.end});
            }));
        }
        // The memory in a run of its own: giving the heap back first makes the run fault
        // its pages in again, which the timed runs, like a user's, do not pay.
        resetPeak();
        const long before = peakKb();
        runReport();
        const long added = peakKb() - before;
        print(QStringLiteral("sales report detail, one year%1").arg(detail.name), t,
              QStringLiteral("%1 pages, peak +%2 MB").arg(pages).arg(added / 1024.0, 0, 'f', 1));
    }
    MessageService::install(nullptr);
    CloseADOConnection(AppGlobals::MainConnectionName);
    return 0;
}
