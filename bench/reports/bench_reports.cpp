// bench_reports [lines] [repetitions] [folder]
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
//
// The sales detail exported to PDF, as the user waits for it:
//   program:  its figures computed, the report prepared and exported to a PDF file
//             (run afresh, every page drawn through the report engine's painter onto a
//             QPdfWriter, the file made durable)
//   baseline: a bare program making the same PDF: the transactions in order and the
//             figures read with QSqlQuery, each value formatted by hand and every page's
//             texts and lines drawn at the report's places, in its fonts, with QPainter on
//             a QPdfWriter over a QSaveFile that is flushed to disk before it is committed
// With a folder as third argument, both PDFs of the last run are kept there.

#include "AppGlobals.h"
#include "BenchTiming.h"
#include "DatabaseHelpers.h"
#include "InvoiceFigureSql.h"
#include "OptionsRecord.h"
#include "PerformanceReport.h"
#include "ReportExporter.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "SalesReport.h"
#include "SalesReportSummary.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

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

// The sales detail's columns as a bare program places them (twips from the left margin);
// the transactions statement gives them in this order.
struct DetailColumn
{
    const char* label;
    int left;
    int width;
    bool right;
};

constexpr DetailColumn detailColumns[] = {
    {"Invoice ID", 0, 1300, false},  {"Order Date", 1400, 1150, false},
    {"Customer", 2650, 2100, false}, {"Salesperson", 4850, 1900, false},
    {"Sub Total", 6850, 1150, true}, {"Tax", 8100, 950, true},
    {"Freight", 9150, 950, true},    {"Balance Due", 10200, 1200, true},
    {"Qty", 11500, 700, true},       {"Cost", 12300, 1150, true},
    {"Profit", 13550, 1250, true}};

// "yyyy/mm/dd" as "Mmm dd, yyyy".
QString dateText(const QString& stored)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = QStringView(stored).mid(5, 2).toInt();
    if (stored.size() != 10 || month < 1 || month > 12)
        return stored;
    QString text = QLatin1String(months[month - 1]);
    text += QLatin1Char(' ');
    text += QStringView(stored).mid(8, 2);
    text += QLatin1String(", ");
    text += QStringView(stored).left(4);
    return text;
}

// The sales detail of a period as a PDF file, made by a bare program: the figures and the
// transactions in date order read with QSqlQuery, drawn page by page as they are read, in
// the report's places and fonts, onto a QPdfWriter over a QSaveFile made durable. The
// number of pages.
int bareDetailPdf(const QString& path, const QString& transactions, const QString& figures,
                  const QString& start, const QString& end, const QString& company,
                  const QString& title)
{
    QSqlQuery q(MainConnection());
    q.setForwardOnly(true);
    q.prepare(figures);
    q.addBindValue(start);
    q.addBindValue(end);
    if (!q.exec() || !q.next()) {
        std::fprintf(stderr, "bare figures failed: %s\n", qPrintable(q.lastError().text()));
        return 0;
    }
    const double revenue = q.value(0).toDouble(), tax = q.value(1).toDouble(),
                 freight = q.value(2).toDouble(), sold = q.value(3).toDouble(),
                 cost = q.value(4).toDouble(), profit = q.value(5).toDouble();
    const qint64 count = q.value(6).toLongLong();
    q.finish();

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const auto money = [&english](double v) { return english.toString(v, 'f', 2); };
    const QString figureTexts[][4] = {
        {QStringLiteral("Revenue"), money(revenue), QStringLiteral("Products Sold per Transaction"),
         money(count ? sold / double(count) : 0.0)},
        {QStringLiteral("Product Cost"), money(cost), QStringLiteral("Revenue per Transaction"),
         money(count ? revenue / double(count) : 0.0)},
        {QStringLiteral("Profit"), money(profit), QStringLiteral("Profit per Transaction"),
         money(count ? profit / double(count) : 0.0)},
        {QStringLiteral("Tax"), money(tax), QStringLiteral("Profit (% of Revenue)"),
         money(revenue != 0.0 ? profit * 100.0 / revenue : 0.0)},
        {QStringLiteral("Shipping and Handling"), money(freight), QString(), QString()},
        {QStringLiteral("Number of Products Sold"), english.toString(qint64(sold)), QString(),
         QString()},
        {QStringLiteral("Number of Transactions"), english.toString(count), QString(), QString()}};

    // A4 landscape, half-inch margins: the report header (3,660 twips) and the page header
    // (420) above the rows of 250 on the first page, the page header alone on the others,
    // the page footer (660) at the bottom, the report footer (400) after the last row.
    constexpr int margin = 720, pageHeight = 11906, rowHeight = 250, width = 15398;
    constexpr int footerTop = pageHeight - margin - 660;
    constexpr int firstRows = (footerTop - margin - 3660 - 420) / rowHeight;
    constexpr int rowsPerPage = (footerTop - margin - 420) / rowHeight;
    const qint64 later = std::max<qint64>(0, count - firstRows);
    int pages = 1 + int((later + rowsPerPage - 1) / rowsPerPage);
    const qint64 lastRows = count <= firstRows ? count : later - qint64(pages - 2) * rowsPerPage;
    const int lastTop = pages == 1 ? margin + 3660 + 420 : margin + 420;
    if (lastTop + lastRows * rowHeight + 400 > footerTop)
        ++pages;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    int page = 1;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1440);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        writer.setTitle(QStringLiteral("crpSalesReportDetailTimeSpan"));
        QPainter p(&writer);
        const auto font = [](int points, bool bold) {
            QFont f(QStringLiteral("Arial"));
            f.setPixelSize(points * 20);
            f.setBold(bold);
            return f;
        };
        const QFont plain = font(8, false), bold = font(8, true);
        const auto text = [&p](int x, int y, int w, int h, bool right, const QString& s) {
            p.drawText(QRect(margin + x, y, w, h),
                       Qt::AlignTop | (right ? Qt::AlignRight : Qt::AlignLeft), s);
        };
        const auto line = [&p](int y, int lineWidth) {
            QPen pen(Qt::black, lineWidth);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(margin, y, margin + width, y);
            p.setPen(Qt::black);
        };
        const QString printed =
            english.toString(QDate::currentDate(), QStringLiteral("'Printed on' MMM dd, yyyy"));
        const auto pageHeader = [&](int y) {
            p.setFont(bold);
            for (const DetailColumn& c : detailColumns)
                text(c.left, y + 60, c.width, 260, c.right, QLatin1String(c.label));
            line(y + 380, 15);
            p.setFont(plain);
            return y + 420;
        };
        const auto pageFooter = [&](int number) {
            line(footerTop + 60, 10);
            text(0, footerTop + 120, 7600, 240, false, company);
            text(7798, footerTop + 120, 7600, 240, true, title);
            text(0, footerTop + 380, 4000, 240, false, printed);
            text(12398, footerTop + 380, 3000, 240, true,
                 QStringLiteral("Page %1 of %2").arg(number).arg(pages));
        };

        int y = margin;
        p.setFont(font(14, true));
        text(0, y, width, 400, false, company);
        p.setFont(font(12, true));
        text(0, y + 440, width, 340, false, title);
        line(y + 860, 15);
        p.setFont(font(10, true));
        text(0, y + 960, 6000, 280, false, QStringLiteral("Totals"));
        text(8000, y + 960, 6000, 280, false, QStringLiteral("Ratios"));
        p.setFont(plain);
        for (int r = 0; r < 7; ++r) {
            const int top = y + 1320 + r * 300;
            text(0, top, 3600, 260, false, figureTexts[r][0]);
            text(3700, top, 2300, 260, true, figureTexts[r][1]);
            text(8000, top, 3600, 260, false, figureTexts[r][2]);
            text(11700, top, 2300, 260, true, figureTexts[r][3]);
        }
        y = pageHeader(y + 3660);

        double sums[11] = {};
        q.prepare(transactions);
        q.addBindValue(start);
        q.addBindValue(end);
        if (!q.exec())
            std::fprintf(stderr, "bare transactions failed: %s\n",
                         qPrintable(q.lastError().text()));
        while (q.next()) {
            if (y + rowHeight > footerTop) {
                pageFooter(page++);
                writer.newPage();
                y = pageHeader(margin);
            }
            for (int c = 0; c < 11; ++c) {
                const QVariant v = q.value(c);
                const DetailColumn& column = detailColumns[c];
                if (c >= 4)
                    sums[c] += v.toDouble();
                text(column.left, y, column.width, 240, column.right,
                     c == 1            ? dateText(v.toString())
                     : c < 4 || c == 8 ? v.toString()
                                       : money(v.toDouble()));
            }
            y += rowHeight;
        }
        if (y + 400 > footerTop) {
            pageFooter(page++);
            writer.newPage();
            y = pageHeader(margin);
        }
        line(y + 40, 10);
        p.setFont(bold);
        text(0, y + 100, 1300, 240, false, QStringLiteral("Transactions:"));
        text(1400, y + 100, 1150, 240, false, english.toString(count));
        for (int c = 4; c < 11; ++c) {
            const DetailColumn& column = detailColumns[c];
            text(column.left, y + 100, column.width, 240, true,
                 c == 8 ? QString::number(sums[c]) : money(sums[c]));
        }
        p.setFont(plain);
        pageFooter(page);
    }
    if (!file.flush() || ::fsync(file.handle()) != 0 || !file.commit())
        return 0;
    return page;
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
    OptionsRecord.CompanyName = QStringLiteral("Bench Trading Company");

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

    // The detail exported to PDF, as the user waits for it, beside a bare program making the
    // same PDF; the same data as the detail's first case.
    {
        const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : dir.path();
        const QString programPdf = folder + QStringLiteral("/detail.pdf");
        const QString barePdf = folder + QStringLiteral("/bare.pdf");
        const QString title =
            ReportTitleWithRange(QStringLiteral("Sales Report"), year.start, year.end);
        const auto prepared = [&] {
            const auto s = SalesReportSummary::compute(MainConnection(), year.start, year.end);
            auto report = ReportInstance::create(QStringLiteral("crpSalesReportDetailTimeSpan"));
            PrepareSalesReport(*report, *s, "Sales Report", year.start, year.end, "OrderDate",
                               false);
            return report;
        };
        int barePages = 0;
        bench::Times t;
        for (int r = 0; r < repetitions; ++r) {
            t.program.push_back(bench::timed([&] {
                if (const ReportError e = ReportExporter::exportToFile(*prepared(), programPdf))
                    std::fprintf(stderr, "export failed: %s\n", qPrintable(e.message()));
            }));
            t.baseline.push_back(bench::timed([&] {
                barePages = bareDetailPdf(barePdf, inOrder(transactions), yearFigures, year.start,
                                          year.end, OptionsRecord.CompanyName, title);
            }));
        }
        const auto run = prepared()->run();
        const int pages = run.document ? run.document->pageCount() : 0;
        print(QStringLiteral("sales report detail, one year, PDF export"), t,
              QStringLiteral("%1 pages, %2 kB (bare program: %3 pages, %4 kB)")
                  .arg(pages)
                  .arg(QFileInfo(programPdf).size() / 1024)
                  .arg(barePages)
                  .arg(QFileInfo(barePdf).size() / 1024));
    }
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
