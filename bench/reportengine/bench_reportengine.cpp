// bench_reportengine [rows] [repetitions] [engine.pdf]
//
// Generates a listing of `rows` rows (default 10,000) into a temporary SQLite file, then
// times, in the same run:
//   engine:   ReportInstance::run() (fresh rows, sort, layout, pagination) + PDF writing
//   baseline: QSqlQuery over the same rows, the same texts formatted by hand and drawn
//             with QPainter::drawText at the same places onto a QPdfWriter
// and prints both times (best of the repetitions) and their ratio.

#include "DataSourceRegistry.h"
#include "ReportDefinition.h"
#include "ReportExporter.h"
#include "ReportInstance.h"
#include "ReportPainter.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since start, as a fraction, from the steady clock, so changes to the system clock
// cannot skew a timing.
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One listing column, shared by the report definition and the hand-drawn baseline so both place
// the same text at the same spots. left and width are in the report's units. Only the definition's
// fields use format; in the baseline, an align starting with r aligns right.
struct Column
{
    const char* name;
    int left;
    int width;
    const char* format;
    const char* align;
};

// Listed in the table's column order, so index k here is also q.value(k) and rows[i][k] in
// baseline. The last column ends at 11,900 + 1,500 = 13,400, the width of the header rule.
const Column columns[] = {
    {"InvoiceID", 0, 1200, "", "left"},         {"OrderDate", 1300, 1400, "MMM dd, yyyy", "left"},
    {"CustomerName", 2800, 3000, "", "left"},   {"SalesPerson", 5900, 2000, "", "left"},
    {"Quantity", 8000, 900, "#,###", "right"},  {"SubTotal", 9000, 1500, "##,##0.00", "right"},
    {"Tax", 10600, 1200, "##,##0.00", "right"}, {"InvoiceTotal", 11900, 1500, "##,##0.00", "right"},
};

// Writes rows invoices into a fresh file on the connection bench-writer, with all inserts in one
// transaction. For i = 1 the row is INV000001, 2020/01/02, SubTotal 1 × 13.37 + 0.5 = 13.87, Tax
// 0.9709 and total 14.8409. Padding the ID to six digits keeps text order equal to number order up
// to 999,999.
bool makeData(const QString& path, int rows)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-writer");
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    q.exec("CREATE TABLE tblInvoice (InvoiceID TEXT, OrderDate TEXT, CustomerName TEXT, "
           "SalesPerson TEXT, "
           "Quantity INTEGER, SubTotal REAL, Tax REAL, InvoiceTotal REAL)");
    db.transaction();
    q.prepare("INSERT INTO tblInvoice VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QDate start(2020, 1, 1);
    for (int i = 1; i <= rows; ++i) {
        const double sub = (i % 997) * 13.37 + 0.5;
        q.addBindValue(QString("INV%1").arg(i, 6, 10, QChar('0')));
        q.addBindValue(start.addDays(i % 1500).toString("yyyy/MM/dd"));
        q.addBindValue(QString("Customer %1 Trading Company").arg(i % 311));
        q.addBindValue(QString("Sales Person %1").arg(i % 17));
        q.addBindValue(i % 40 + 1);
        q.addBindValue(sub);
        q.addBindValue(sub * 0.07);
        q.addBindValue(sub * 1.07);
        q.exec();
    }
    db.commit();
    db.close();
    return true;
}

// Builds the listing's definition: a page header with a title, one bold label for each column and
// a rule under them; a detail row of one field for each column; and a Page N of M footer. It reads
// all of tblInvoice, sorted by InvoiceID, from the data source registered as bench.
QByteArray definitionJson()
{
    QJsonArray header{QJsonObject{{"type", "text"},
                                  {"name", "txtTitle"},
                                  {"text", "Invoice Listing"},
                                  {"left", 0},
                                  {"top", 0},
                                  {"width", 8000},
                                  {"height", 360},
                                  {"font", QJsonObject{{"size", 14}, {"bold", true}}}}};
    QJsonArray detail;
    for (const Column& c : columns) {
        header.append(QJsonObject{{"type", "text"},
                                  {"name", QString("lbl") + c.name},
                                  {"text", c.name},
                                  {"left", c.left},
                                  {"top", 420},
                                  {"width", c.width},
                                  {"height", 240},
                                  {"align", c.align},
                                  {"font", QJsonObject{{"bold", true}}}});
        detail.append(QJsonObject{{"type", "field"},
                                  {"name", QString("fld") + c.name},
                                  {"field", c.name},
                                  {"left", c.left},
                                  {"top", 0},
                                  {"width", c.width},
                                  {"height", 240},
                                  {"format", c.format},
                                  {"align", c.align}});
    }
    header.append(QJsonObject{{"type", "line"},
                              {"name", "lne1"},
                              {"left", 0},
                              {"top", 680},
                              {"width", 13400},
                              {"height", 0},
                              {"lineWidth", 15}});
    QJsonObject def{
        {"name", "crpBenchListing"},
        {"page", QJsonObject{{"paperSize", 9},
                             {"orientation", 2},
                             {"margins", QJsonArray{720, 720, 720, 720}}}},
        {"font", QJsonObject{{"family", "Arial"}, {"size", 9}}},
        {"recordSource", QJsonObject{{"dataSource", "bench"}, {"sql", "SELECT * FROM tblInvoice"}}},
        {"sortFields", QJsonArray{QJsonObject{{"field", "InvoiceID"}}}},
        {"sections",
         QJsonArray{QJsonObject{{"name", "PageHeaderSection1"},
                                {"kind", "pageHeader"},
                                {"height", 720},
                                {"objects", header}},
                    QJsonObject{{"name", "DetailSection1"},
                                {"kind", "details"},
                                {"height", 260},
                                {"objects", detail}},
                    QJsonObject{{"name", "PageFooterSection1"},
                                {"kind", "pageFooter"},
                                {"height", 360},
                                {"objects", QJsonArray{QJsonObject{{"type", "special"},
                                                                   {"name", "txtPageNofM"},
                                                                   {"special", "pageNofM"},
                                                                   {"left", 0},
                                                                   {"top", 60},
                                                                   {"width", 3000},
                                                                   {"height", 240}}}}}}}};
    return QJsonDocument(def).toJson();
}

// The same listing drawn by hand.
qint64 baseline(const QString& dbPath, QByteArray* pdf)
{
    // A read-only connection of its own. main removes bench-baseline after this function returns,
    // once db is out of scope.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-baseline");
    db.setDatabaseName(dbPath);
    db.setConnectOptions("QSQLITE_OPEN_READONLY");
    db.open();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec("SELECT * FROM tblInvoice ORDER BY InvoiceID");
    // All rows are formatted and kept before any drawing, so the page count for the footer's "of
    // M" is known from the start.
    std::vector<std::array<QString, 8>> rows;
    const QLocale c = QLocale::c();
    while (q.next()) {
        std::array<QString, 8> r;
        r[0] = q.value(0).toString();
        // Dates are stored as yyyy/MM/dd and shown as MMM dd, yyyy in the C locale, so 2020/01/02
        // becomes Jan 02, 2020.
        r[1] = c.toString(QDate::fromString(q.value(1).toString(), "yyyy/MM/dd"), "MMM dd, yyyy");
        r[2] = q.value(2).toString();
        r[3] = q.value(3).toString();
        r[4] = c.toString(q.value(4).toInt());
        // The three money columns to two decimals, such as 13.87 for SubTotal and 14.84 for
        // InvoiceTotal in the first row.
        for (int k = 5; k < 8; ++k)
            r[size_t(k)] = c.toString(q.value(k).toDouble(), 'f', 2);
        rows.push_back(std::move(r));
    }
    q.finish();
    db.close();

    QBuffer buffer(pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 1,440 dots per inch, one painter unit equals one unit of the definition. The page margins
    // are zero because each coordinate below adds the 720 margin itself.
    writer.setResolution(1440);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPainter p(&writer);
    QFont font("Arial");
    // 9 points at 1,440 dpi is 9 × 1,440 / 72 = 180 pixels, the definition's font size; the
    // title's 14 points comes to 280.
    font.setPixelSize(180);
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPixelSize(280);
    // bodyTop is the 720 top margin plus the 720-high page header; bodyBottom takes off the 720
    // bottom margin and the 360 footer. That leaves (10,826 − 1,440) / 260 = 36 rows a page, and
    // the rounded-up division below gives 10,000 rows ceil(10,000 / 36) = 278 pages.
    const int pageH = 11906, bodyTop = 720 + 720, bodyBottom = pageH - 720 - 360;
    const int perPage = (bodyBottom - bodyTop) / 260;
    const int pages = int((rows.size() + size_t(perPage) - 1) / size_t(perPage));
    size_t i = 0;
    for (int page = 0; page < pages; ++page) {
        // A QPdfWriter starts on a page already, so only the pages after the first call newPage.
        if (page > 0)
            writer.newPage();
        p.setFont(title);
        p.drawText(QRect(720, 720, 8000, 360), Qt::AlignLeft | Qt::AlignTop, "Invoice Listing");
        p.setFont(bold);
        for (const Column& col : columns)
            p.drawText(QRect(720 + col.left, 720 + 420, col.width, 240),
                       Qt::AlignTop | (col.align[0] == 'r' ? Qt::AlignRight : Qt::AlignLeft),
                       col.name);
        // The header rule, at the header's top of 680, offset by the margin like every other
        // shape.
        p.drawLine(720, 720 + 680, 720 + 13400, 720 + 680);
        p.setFont(font);
        // i keeps counting across pages, so each page goes on where the previous one stopped, and
        // the last page stops at the end of rows.
        for (int k = 0; k < perPage && i < rows.size(); ++k, ++i) {
            const int y = bodyTop + k * 260;
            for (size_t col = 0; col < 8; ++col)
                p.drawText(QRect(720 + columns[col].left, y, columns[col].width, 240),
                           Qt::AlignTop |
                               (columns[col].align[0] == 'r' ? Qt::AlignRight : Qt::AlignLeft),
                           rows[i][col]);
        }
        // The footer text sits at bodyBottom, the footer's top, plus the footer object's 60.
        p.drawText(QRect(720, pageH - 720 - 360 + 60, 3000, 240), Qt::AlignLeft | Qt::AlignTop,
                   QString("Page %1 of %2").arg(page + 1).arg(pages));
    }
    p.end();
    // The page count, which main prints beside the engine's.
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is already set, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // std::max keeps rows and repetitions at 1 or more, so an argument of 0 or one that is not a
    // number gives 1.
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int repetitions = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QTemporaryDir dir;
    const QString dbPath = QDir(dir.path()).filePath("bench.db");
    if (!makeData(dbPath, rows)) {
        std::fprintf(stderr, "cannot create the data\n");
        return 1;
    }
    // Removed only after makeData has returned, when its QSqlDatabase handle is gone.
    QSqlDatabase::removeDatabase("bench-writer");
    // The name matches the definition's recordSource dataSource.
    DataSourceRegistry::instance().registerDataSource("bench", dbPath);
    ReportError error;
    const ReportDefinition def = ReportDefinition::fromJson(definitionJson(), QString(), &error);
    if (error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }

    // Each best starts far above any timing, so the first repetition sets it. bestEngine is the
    // best sum of one repetition's run and write, so it can exceed bestRun + bestPdf when those
    // two come from different repetitions.
    double bestRun = 1e300, bestPdf = 1e300, bestEngine = 1e300, bestBase = 1e300;
    int enginePages = 0, basePages = 0;
    qint64 engineBytes = 0, baseBytes = 0;
    for (int r = 0; r < repetitions; ++r) {
        // A fresh instance each repetition, so every run reads, sorts and lays out the rows again.
        ReportInstance instance(def);
        auto t0 = Clock::now();
        auto result = instance.run();
        const double run = msSince(t0);
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.error.message()));
            return 1;
        }
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        auto t1 = Clock::now();
        // Written into memory, so the PDF timing includes no disk writes.
        ReportExporter::write(*result.document, buffer, ExportFormat::Pdf);
        const double write = msSince(t1);
        // Only the first repetition's PDF goes to the optional third argument, and the write
        // happens after the timing.
        if (argc > 3 && r == 0) {
            QFile out(QString::fromLocal8Bit(argv[3]));
            if (out.open(QIODevice::WriteOnly))
                out.write(pdf);
        }
        bestRun = std::min(bestRun, run);
        bestPdf = std::min(bestPdf, write);
        bestEngine = std::min(bestEngine, run + write);
        enginePages = result.document->pageCount();
        engineBytes = pdf.size();

        QByteArray basePdf;
        auto t2 = Clock::now();
        // Timed end to end: the query, formatting, drawing and PDF writing.
        basePages = int(baseline(dbPath, &basePdf));
        bestBase = std::min(bestBase, msSince(t2));
        QSqlDatabase::removeDatabase("bench-baseline");
        baseBytes = basePdf.size();
    }
    std::printf("rows: %d, repetitions: %d (best of)\n", rows, repetitions);
    std::printf("engine:   %8.1f ms  (run %.1f ms + PDF %.1f ms), %d pages, %lld bytes\n",
                bestEngine, bestRun, bestPdf, enginePages, static_cast<long long>(engineBytes));
    std::printf("baseline: %8.1f ms  (raw QPainter to QPdfWriter), %d pages, %lld bytes\n",
                bestBase, basePages, static_cast<long long>(baseBytes));
    // A ratio above 1 means the engine took longer than the hand-drawn baseline.
    std::printf("ratio engine/baseline: %.2f\n", bestEngine / bestBase);
    return 0;
}
