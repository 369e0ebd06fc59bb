// Each export format written and read back.

#include "ExportReader.h"
#include "FileSizeLimit.h"
#include "ReportFixture.h"
#include "XlsReader.h"

#include "CompoundFileWriter.h"
#include "DocxExporter.h"
#include "ReportExporter.h"
#include "ReportInstance.h"
#include "ReportPainter.h"
#include "ReportProgress.h"
#include "RtfExporter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

namespace {

// Holds characters beyond plain ASCII, including "€" and "Ω", which lie outside Latin-1. Sale 5
// carries it into every format, so each exporter's way of writing such characters is checked
// against the same text.
const QString Unicode = QStringLiteral("Crème brûlée € Ωmega");
// Holds the characters that XML (<, &, >, ") and RTF ({, }, \) treat as markup. Sale 6 carries it
// so that every format must escape them and still read back as this exact text.
const QString Markup = QStringLiteral("<&> \"q\" {b} a\\z");

// 100 sales on 3 pages, a report header with a picture and a line, a grand total, a page
// number at each page's foot. Sale 7 has a date before spreadsheet dates begin, sale 8 a
// date column holding no date. sheetPageFooters: the definition's key, when given.
std::unique_ptr<ReportInstance> exportReport(ReportFixture& fx, int rows = 100,
                                             const QString& sheetPageFooters = QString())
{
    // Returns null if the fixture cannot build the sales table; each caller QVERIFYs the pointer
    // before using it.
    if (!fx.createSales(rows))
        return nullptr;
    // The results of these updates are not checked here; the later assertions on rows 5 to 8 show
    // whether they took effect.
    fx.exec("UPDATE tblSale SET Product = ? WHERE SaleID = 5", {Unicode});
    fx.exec("UPDATE tblSale SET Product = ? WHERE SaleID = 6", {Markup});
    fx.exec("UPDATE tblSale SET SaleDate = '1899/12/31' WHERE SaleID = 7");
    fx.exec("UPDATE tblSale SET SaleDate = 'unknown' WHERE SaleID = 8");
    // A 16 by 8 image filled with one colour, so that a reader can check any pixel. The docx test
    // checks pixel (0, 0) against dark green to confirm that the embedded picture is this logo.
    QImage logo(16, 8, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    // Saved inside the fixture's folder and named in the definition by that full path, so the
    // picture is found wherever the test runs.
    const QString logoPath = QDir(fx.path()).filePath("logo.png");
    logo.save(logoPath);
    // Positions and sizes are in twips. The amount field starts at 5000 with width 2000 and is
    // right-aligned, so its text ends at 7000, which the Word row checks expect as "@R7000". The
    // line at top 800 under a 720-twip margin lands at 1520 in the RTF shape check.
    QJsonArray sections{
        Def::section("secReportHeader", "reportHeader", 900,
                     {QJsonObject{{"type", "picture"},
                                  {"name", "picCompanyLogo"},
                                  {"path", logoPath},
                                  {"left", 0},
                                  {"top", 0},
                                  {"width", 1200},
                                  {"height", 600}},
                      Def::text("txtCompanyName", "ACME Trading", 2000, 0, 5000),
                      QJsonObject{{"type", "line"},
                                  {"name", "lne1"},
                                  {"left", 0},
                                  {"top", 800},
                                  {"width", 9000},
                                  {"height", 0},
                                  {"lineWidth", 20}}}),
        Def::section("PageHeaderSection1", "pageHeader", 600,
                     {Def::text("txtTitle", "Sales Listing", 0, 0, 6000),
                      Def::text("lblSaleID", "No.", 0, 300, 1400),
                      Def::text("lblProduct", "Product", 1500, 300, 3000),
                      Def::text("lblAmount", "Amount", 5000, 300, 2000)}),
        Def::section("DetailSection1", "details", 300,
                     {Def::field("fldSaleID", "SaleID", 0, 0, 1400),
                      Def::field("fldProduct", "Product", 1500, 0, 3000),
                      Def::field("fldAmount", "Amount", 5000, 0, 2000, "##,##0.00", "right"),
                      Def::field("fldSaleDate", "SaleDate", 7200, 0, 1600, "MMM dd, yyyy")}),
        Def::section("ReportFooterSection1", "reportFooter", 300,
                     {Def::text("lblTotal", "Total", 1500, 0, 3000),
                      Def::summary("fldTotal", "sum", "Amount", 5000, 0, 2000, "##,##0.00")}),
        Def::section("PageFooterSection1", "pageFooter", 400,
                     {Def::special("txtPageNofM", "pageNofM", 0, 100, 3000)})};
    // ORDER BY SaleID keeps rows in sale order. The exported row of sale n (n + 3 in xlsx, n + 2
    // zero-based in xls) depends on this order.
    QJsonObject json =
        Def::report("crpTestExport", "SELECT * FROM tblSale ORDER BY SaleID", sections);
    // The key is set only when a value is given, so the empty test value exercises a definition
    // without the key at all.
    if (!sheetPageFooters.isEmpty())
        json["sheetPageFooters"] = sheetPageFooters;
    // A parse error is only logged and an instance is still returned; a broken definition then
    // shows up as failed checks further on, not here.
    ReportError error;
    ReportDefinition def = ReportDefinition::fromJson(Def::bytes(json), fx.path(), &error);
    if (error)
        qWarning() << error.message();
    return std::make_unique<ReportInstance>(def);
}

// The spreadsheet serial of a date, counted independently of the exporters.
double serial(const QDate& date)
{
    // Counts days from 1899-12-30, so 2024-01-01 gives 45292. Earlier dates give zero or negative
    // values, which the exporters are expected to leave as text.
    return double(QDate(1899, 12, 30).daysTo(date));
}

// Sale n's date as the fixture stores it.
QDate saleDate(int n)
{
    // Sale 1 is 2024-01-01, so sale 5 is Jan 05, 2024, as the row checks for the Unicode product
    // expect.
    return QDate(2024, 1, 1).addDays(n - 1);
}

// The attributes of the first element of that name.
QXmlStreamAttributes firstElement(const QByteArray& xml, const QString& qualifiedName)
{
    // Scans in document order and stops at the first match. The name is compared with the
    // qualified name, so a prefixed element ("x:pageSetup") would not match "pageSetup".
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.qualifiedName() == qualifiedName)
            return reader.attributes();
    // Empty attributes when no element matches, so value() then yields an empty string and a
    // compare fails instead of crashing.
    return {};
}

// One cell of a worksheet as the tests need it: its type attribute, style index and the text of
// its value element.
struct XlsxCell
{
    QString type; // t: "s" for a shared string, "" for a number
    // Stays 0 when a cell has no "s" attribute, because toInt of an empty value yields 0, which is
    // also the default style's index.
    int style = 0;
    QString value;
};

// A worksheet's cells by reference ("E103").
QMap<QString, XlsxCell> xlsxCells(const QByteArray& sheet)
{
    // Keyed by reference, and QMap keeps the keys sorted as strings ("D103" before "D4"). Lookups
    // by reference are all the tests use.
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader reader(sheet);
    // Holds the reference of the last <c> seen, so that the following <v> is stored in that cell.
    QString ref;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.qualifiedName() == u"c") {
            ref = reader.attributes().value("r").toString();
            // A missing "t" gives an empty type, which the tests read as a number. The value stays
            // empty until a <v> follows.
            cells[ref] = {reader.attributes().value("t").toString(),
                          reader.attributes().value("s").toInt(), QString()};
        } else if (reader.qualifiedName() == u"v") {
            // readElementText consumes up to the end of <v>, so the loop resumes after the value.
            // A <v> before any <c> would be stored under the empty reference.
            cells[ref].value = reader.readElementText();
        }
    }
    return cells;
}

// The number-format code of a cell style in styles.xml ("General" for format 0).
QString xlsxStyleFormat(const QByteArray& styles, int style)
{
    // Built-in format ids are not listed in styles.xml, so 0 and 4 are seeded with their standard
    // codes. Custom <numFmt> entries add or replace codes by id.
    QMap<int, QString> codes{{0, "General"}, {4, "#,##0.00"}};
    QList<int> xfFormats;
    // <xf> elements also appear under cellStyleXfs, so only those inside cellXfs are counted. A
    // cell's "s" value is an index into that list alone.
    bool inCellXfs = false;
    QXmlStreamReader reader(styles);
    while (!reader.atEnd()) {
        reader.readNext();
        // Checked before the start-element filter because end elements are skipped by it. Without
        // this line, <xf> elements after cellXfs would be counted too.
        if (reader.isEndElement() && reader.qualifiedName() == u"cellXfs")
            inCellXfs = false;
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.qualifiedName() == u"numFmt")
            codes.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
        else if (reader.qualifiedName() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && reader.qualifiedName() == u"xf")
            xfFormats << a.value("numFmtId").toInt();
    }
    // For example, style 2 reads the third xf's numFmtId, say 164, and returns the code stored for
    // 164. An index past the list, or an id without a code, yields an empty string.
    return style < xfFormats.size() ? codes.value(xfFormats[style]) : QString();
}

// A text of a page, in a font of the document.
ReportPrimitive textAt(const QString& text, int left, int top, int width, int font,
                       Qt::Alignment align = Qt::AlignLeft)
{
    ReportPrimitive p;
    p.type = ReportPrimitive::Type::Text;
    // Every text gets a fixed 240-twip box height; only left, top and width vary between the
    // invoice's texts.
    p.rect = QRect(left, top, width, 240);
    p.font = font;
    // Word wrap is added to the alignment, so each text may wrap within its box's width.
    p.flags = int(align) | Qt::TextWordWrap;
    p.text = text;
    return p;
}

// An invoice's page in small type, margins 0: a title, a line of labels each with its
// value right of it, and a total.
ReportDocument invoiceLikePage()
{
    ReportDocument doc;
    doc.name = "crpInvoiceLike";
    // The page size is taken from the default page setup, so the document matches what a report's
    // run would give it.
    doc.pageSize = doc.pageSetup.pageSizeTwips();
    auto font = [](double size, bool bold) {
        ReportFont f;
        f.family = "Arial";
        f.pointSize = size;
        f.bold = bold;
        return f;
    };
    // The primitives refer to these by index: 0 is 8.25-point regular, 1 is 8.25-point bold, 2 is
    // 18-point bold and 3 is 8.5-point bold. Reordering them changes the sizes the test expects.
    doc.fonts = {font(8.25, false), font(8.25, true), font(18, true), font(8.5, true)};
    ReportPage page;
    page.primitives = {
        textAt("INVOICE", 7500, 480, 3800, 2, Qt::AlignRight),
        textAt("Phone:", 600, 3720, 600, 0),
        textAt("+44 20 7946 0958", 1200, 3720, 2600, 0),
        textAt("Shipping Zone:", 4000, 3720, 1500, 0),
        textAt("Zone B", 5500, 3720, 1700, 0),
        textAt("Tracking No.:", 7500, 3720, 1700, 1),
        textAt("TRK-99812", 9240, 3720, 2060, 0),
        textAt("Balance Due", 7760, 5000, 2280, 3),
        textAt("14,645.40", 10140, 5000, 1120, 3, Qt::AlignRight),
    };
    doc.pages.push_back(page);
    return doc;
}

// Sales listed with a footer whose count starts inside the date column, as a listing's
// record count does: the column of the dates has 300 twips between the places.
std::unique_ptr<ReportInstance> narrowColumnsReport(ReportFixture& fx)
{
    if (!fx.createSales(10) || !fx.exec("UPDATE tblSale SET Amount = 14645.4 WHERE SaleID = 3") ||
        !fx.exec("UPDATE tblSale SET Amount = 123456789.12 WHERE SaleID = 4") ||
        !fx.exec("UPDATE tblSale SET SaleDate = 'unknown' WHERE SaleID = 8"))
        return nullptr;
    QJsonObject title = Def::text("txtTitle", "Sales Listing", 0, 0, 9000, 400);
    title["font"] = QJsonObject{{"family", "DejaVu Sans"}, {"size", 14}, {"bold", true}};
    QJsonObject total = Def::summary("fldTotal", "sum", "Amount", 3000, 0, 1240, "##,##0.00");
    total["font"] = QJsonObject{{"family", "DejaVu Sans"}, {"size", 9}, {"bold", true}};
    QJsonArray sections{
        Def::section("secReportHeader", "reportHeader", 500, {title}),
        Def::section("PageHeaderSection1", "pageHeader", 300,
                     {Def::text("lblSaleID", "No.", 0, 0, 1380),
                      Def::text("lblSaleDate", "Date", 1500, 0, 1380),
                      Def::text("lblAmount", "Amount", 3000, 0, 1240),
                      Def::text("lblProduct", "Product", 4400, 0, 3000)}),
        Def::section("DetailSection1", "details", 300,
                     {Def::field("fldSaleID", "SaleID", 0, 0, 1380),
                      Def::field("fldSaleDate", "SaleDate", 1500, 0, 1380, "MMM dd, yyyy"),
                      Def::field("fldAmount", "Amount", 3000, 0, 1240, "##,##0.00", "right"),
                      Def::field("fldProduct", "Product", 4400, 0, 3000)}),
        Def::section("ReportFooterSection1", "reportFooter", 300,
                     {Def::text("lblListed", "Sales listed:", 0, 0, 1800),
                      Def::summary("fldCount", "count", "SaleID", 1800, 0, 1200, "#,##0"), total})};
    ReportError error;
    ReportDefinition def = ReportDefinition::fromJson(
        Def::bytes(Def::report("crpNarrow", "SELECT * FROM tblSale ORDER BY SaleID", sections)),
        fx.path(), &error);
    if (error)
        qWarning() << error.message();
    return std::make_unique<ReportInstance>(def);
}

// How many pages have been painted, as the painter reports it while it is watched.
class PagesPainted : public ReportProgress
{
public:
    // Installs itself as the watcher and keeps the previous one, so a PagesPainted only counts
    // while it lives.
    PagesPainted() : m_before(ReportProgress::setWatcher(this)) {}
    // Puts back the watcher that was there before, so nested or consecutive instances hand the
    // role back in order.
    ~PagesPainted() override { ReportProgress::setWatcher(m_before); }

    qint64 pages = 0;

    void statementStarted(const QSqlDatabase&) override {}
    void statementFinished(const QSqlDatabase&) override {}
    // Stores the count done so far, not a running sum, so pages always holds the latest reported
    // number.
    void advanced(qint64 done, qint64) override { pages = done; }

private:
    ReportProgress* m_before;
};

// A device that refuses every write past its first `room` bytes, as a full disk refuses
// them, and notes how many pages had been painted then.
class FullDevice : public QIODevice
{
public:
    FullDevice(qint64 room, const PagesPainted& painted) : m_room(room), m_painted(painted)
    {
        // Opened at construction, so the painter can write to it as soon as it is handed over.
        open(QIODevice::WriteOnly);
    }

    // m_pagesAtRefusal starts at -1, so a refusal that happens before any page is reported still
    // counts, because 0 is recorded.
    bool refused() const { return m_pagesAtRefusal >= 0; }
    qint64 pagesAtRefusal() const { return m_pagesAtRefusal; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        // Once one write has been refused, every later write is refused too, even a smaller one
        // that would still fit in the room left.
        if (refused() || m_written + length > m_room) {
            // Only the first refusal records the page count, so later refused writes cannot move
            // it.
            if (!refused())
                m_pagesAtRefusal = m_painted.pages;
            return -1;
        }
        m_written += length;
        return length;
    }

private:
    qint64 m_room;
    qint64 m_written = 0;
    const PagesPainted& m_painted;
    qint64 m_pagesAtRefusal = -1;
};

// A landscape Letter set-up with four different margins, set on the instance.
void setLandscapeLetter(ReportInstance& report)
{
    // The xlsx and xls checks read these four values back as 1.0, 0.5, 0.25 and 1.5 inches for
    // left, top, right and bottom. 1440 twips are one inch, so 2160 twips give the 1.5-inch
    // bottom.
    report.setPaperSize(ReportPageSetup::Letter);
    report.setOrientation(ReportPageSetup::Landscape);
    report.setMargins(1440, 720, 360, 2160);
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void formatByFileName_data();
    void formatByFileName();
    void pdf();
    void rtfAndDoc_data();
    void rtfAndDoc();
    void docx();
    void xlsx();
    void xls();
    void compoundFileWithDifat();
    void unwritableTargetLeavesNoFile_data();
    void unwritableTargetLeavesNoFile();
    void failedRunLeavesOldFileAlone();
    void fullDiskLeavesOldFileAlone_data();
    void fullDiskLeavesOldFileAlone();
    void fullDiskStopsThePaintingAtOnce();
    void otherExtensionKeepsFormat();
    void emptyDocumentInEveryFormat();
    void wordRowsKeepEachTextAtItsPlace_data();
    void wordRowsKeepEachTextAtItsPlace();
    void spreadsheetsShowEveryValueWhole_data();
    void spreadsheetsShowEveryValueWhole();
    void sheetPageFooters_data();
    void sheetPageFooters();
};

// Each row gives a path, the format currently selected, and the format formatForFileName must
// pick.
void TestReportExport::formatByFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("expected");
    // Formats travel through the data table as ints and are cast back in the test.
    const int pdf = int(ExportFormat::Pdf), xls = int(ExportFormat::ExcelXls);
    QTest::newRow("pdf") << "a.pdf" << xls << pdf;
    QTest::newRow("upper-case PDF") << "C:/out/REPORT.PDF" << xls << pdf;
    QTest::newRow("doc") << "a.doc" << pdf << int(ExportFormat::WordDoc);
    QTest::newRow("xls") << "a.Xls" << pdf << xls;
    QTest::newRow("rtf") << "a.rtf" << pdf << int(ExportFormat::RichText);
    QTest::newRow("docx") << "a.docx" << pdf << int(ExportFormat::WordDocx);
    QTest::newRow("xlsx") << "a.XLSX" << pdf << int(ExportFormat::ExcelXlsx);
    // Without an extension, the current format is kept.
    QTest::newRow("no extension") << "report" << xls << xls;
    // An extension that names no format also keeps the current one.
    QTest::newRow("other") << "a.txt" << int(ExportFormat::RichText) << int(ExportFormat::RichText);
    // "mypdf" has no dot but still yields PDF, so the choice rests on the name's last three
    // characters, not on a dot-separated extension.
    QTest::newRow("three characters only") << "mypdf" << xls << pdf;
}

void TestReportExport::formatByFileName()
{
    QFETCH(QString, path);
    QFETCH(int, current);
    QFETCH(int, expected);
    QCOMPARE(int(ReportExporter::formatForFileName(path, ExportFormat(current))), expected);
}

void TestReportExport::pdf()
{
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    // The upper-case extension checks that exportToFile also picks PDF regardless of case.
    const QString path = QDir(fx.path()).filePath("out.PDF");
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QVERIFY2(!error, qPrintable(error.message() + error.detail()));
    // exportToFile records the path, destination 1 and the chosen format in the instance's export
    // options.
    QCOMPARE(report->exportOptions().diskFileName, path);
    QCOMPARE(report->exportOptions().destination, 1);
    QCOMPARE(report->exportOptions().format, ExportFormat::Pdf);
    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));

    // Everything below needs pdftotext and pdfinfo. Without pdftotext the rest of this test, the
    // landscape check included, is skipped.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext ends each page with a form feed. Skipping empty parts drops the piece after the
    // last one, so three pages give three entries.
    const QStringList pages = out.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains("ACME Trading"));
    QVERIFY(pages[0].contains("Sales Listing"));
    // The trailing space keeps "Product 10" to "Product 19" from matching in place of Product 1.
    QVERIFY(pages[0].contains("Product 1 "));
    QVERIFY(pages[0].contains(Unicode));
    QVERIFY(pages[0].contains(Markup));
    QVERIFY(pages[0].contains("Page 1 of 3"));
    QVERIFY(pages[1].contains("Sales Listing"));
    QVERIFY(pages[1].contains("Page 2 of 3"));
    QVERIFY(pages[2].contains("Product 100"));
    QVERIFY(pages[2].contains("125.00"));
    QVERIFY(pages[2].contains("6,312.50")); // 1.25 * 5050
    QVERIFY(pages[2].contains("Page 3 of 3"));

    QProcess info;
    info.start("pdfinfo", {path});
    QVERIFY(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // 595 x 842 points is A4, the definition's default paper.
    QVERIFY2(infoText.contains("595 x 842 pts (A4)"), qPrintable(infoText)); // A4 portrait
    QVERIFY(infoText.contains(QRegularExpression("Pages:\\s+3")));

    // Landscape Letter set on the instance reaches the file.
    report->setPaperSize(ReportPageSetup::Letter);
    // The paper and orientation are changed on the instance after one export, and the second
    // export to the same path must use them.
    report->setOrientation(ReportPageSetup::Landscape);
    QVERIFY(!ReportExporter::exportToFile(*report, path));
    info.start("pdfinfo", {path});
    QVERIFY(info.waitForFinished(30000));
    const QString landscape = QString::fromUtf8(info.readAllStandardOutput());
    // Letter in landscape is 11 by 8.5 inches, 792 x 612 points.
    QVERIFY2(landscape.contains("792 x 612"), qPrintable(landscape));
}

void TestReportExport::rtfAndDoc_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("rtf") << "out.rtf";
    QTest::newRow("doc") << "out.doc";
}

void TestReportExport::rtfAndDoc()
{
    QFETCH(QString, name);
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    const QString path = QDir(fx.path()).filePath(name);
    const ReportError error = ReportExporter::exportToFile(*report, path);
    // The doc row writes RTF as well: both names are expected to give the same RTF content,
    // checked by the same assertions.
    QVERIFY2(!error, qPrintable(error.message()));
    const QByteArray rtf = readFile(path);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.trimmed().endsWith("}"));
    // Rearranged, this says the opening braces not written as "\{" are as many as the closing
    // braces not written as "\}", so the groups balance.
    QCOMPARE(rtf.count('{'), rtf.count('}') - rtf.count("\\}") + rtf.count("\\{"));
    // A4 in twips: 210 mm and 297 mm are 11906 and 16838.
    QVERIFY(rtf.contains("\\paperw11906\\paperh16838"));
    QVERIFY(rtf.contains("Sales Listing"));
    QVERIFY(rtf.contains("Product 100"));
    QVERIFY(rtf.contains("125.00"));
    QVERIFY(rtf.contains("Page 3 of 3"));
    QVERIFY(rtf.contains(RtfExporter::escape(Unicode)));
    // "è" is character 232, written as a Unicode escape followed by "?" as its fallback character.
    QVERIFY(rtf.contains("Cr\\u232?me"));
    // Braces and the backslash from the Markup product appear escaped.
    QVERIFY(rtf.contains("\\{b\\} a\\\\z"));
    QVERIFY(rtf.contains("\\pngblip"));
    QVERIFY(rtf.contains("{\\sp{\\sn shapeType}{\\sv 20}}")); // the line, a shape at its place
    // The line is placed at the 720-twip left margin plus its own left 0, and 720 + 800 = 1520
    // down. Its 9000 width ends at 9720, and its zero height makes top and bottom equal.
    QVERIFY(rtf.contains("\\shpleft720\\shptop1520\\shpright9720\\shpbottom1520"));
    // Three pages need two page breaks.
    QCOMPARE(rtf.count("\\pagebb"), 2);
    // A line's texts are one table row, each text in a cell at its place.
    const WordRow sale7 = rowWith(rtfRows(rtf), "Product 7");
    // Sale 7's date stays the printed text "Dec 31, 1899", while the amount is right-aligned at
    // 7000, the end of its 5000 + 2000 box.
    QCOMPARE(places(sale7),
             (QStringList{"7 @L0", "Product 7 @L1500", "8.75 @R7000", "Dec 31, 1899 @L7200"}));
    // 18 half-points is 9 points for each of the four texts.
    QCOMPARE(sizes(sale7), (QList<int>{18, 18, 18, 18}));
    QCOMPARE(places(rowWith(rtfRows(rtf), Unicode)),
             (QStringList{"5 @L0", Unicode + " @L1500", "6.25 @R7000", "Jan 05, 2024 @L7200"}));
}

void TestReportExport::docx()
{
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    const QString path = QDir(fx.path()).filePath("out.docx");
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QVERIFY2(!error, qPrintable(error.message() + " " + error.detail()));
    QCOMPARE(report->exportOptions().format, ExportFormat::WordDocx);
    const auto files = unzip(path);
    QVERIFY(files.contains("[Content_Types].xml"));
    QVERIFY(files.contains("_rels/.rels"));
    QVERIFY(files.contains("word/_rels/document.xml.rels"));
    QVERIFY(files.contains("word/styles.xml"));
    QVERIFY(files.contains("word/media/image1.png"));
    // The first pixel's colour ties the embedded image to the logo file the definition names.
    QVERIFY(QImage::fromData(files["word/media/image1.png"]).pixelColor(0, 0) ==
            QColor(Qt::darkGreen));
    const QByteArray xml = files.value("word/document.xml");
    bool ok = false;
    const QStringList texts = elementTexts(xml, "w:t", &ok);
    QVERIFY(ok);
    for (const char* part : {"ACME Trading", "Sales Listing", "Product 1", "Product 100", "125.00",
                             "6,312.50", "Page 1 of 3", "Page 3 of 3"})
        QVERIFY2(texts.contains(part), qPrintable(part));
    QVERIFY(texts.contains(Unicode));
    QVERIFY(texts.contains(Markup));
    // Three pages give two breaks, one before page 2 and one before page 3.
    QCOMPARE(xml.count("<w:pageBreakBefore/>"), 2);
    QVERIFY(xml.contains("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"));
    const WordRow sale7 = rowWith(docxRows(xml), "Product 7");
    QCOMPARE(places(sale7),
             (QStringList{"7 @L0", "Product 7 @L1500", "8.75 @R7000", "Dec 31, 1899 @L7200"}));
    QCOMPARE(sizes(sale7), (QList<int>{18, 18, 18, 18}));
    // The picture's relationship id ties document.xml to word/media/image1.png through
    // document.xml.rels.
    QVERIFY(xml.contains("r:embed=\"rIdImage1\""));
    // The picture and the line are anchored to the page at their places (EMU = twips * 635).
    QVERIFY(
        xml.contains("<wp:positionH relativeFrom=\"page\"><wp:posOffset>457200</wp:posOffset>"));
    // The line keeps a line shape of its own rather than being drawn as a border.
    QVERIFY(xml.contains("<a:prstGeom prst=\"line\">"));
    bool relsOk = false;
    // The texts returned are not used; only the ok flag of each call is checked.
    elementTexts(files["word/_rels/document.xml.rels"], "Relationship", &relsOk);
    QVERIFY(relsOk);
    elementTexts(files["[Content_Types].xml"], "Default", &relsOk);
    QVERIFY(relsOk);
}

void TestReportExport::xlsx()
{
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    const QString path = QDir(fx.path()).filePath("out.xlsx");
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QVERIFY2(!error, qPrintable(error.message() + " " + error.detail()));
    const auto files = unzip(path);
    QVERIFY(files.contains("xl/workbook.xml"));
    QVERIFY(files.contains("xl/worksheets/sheet1.xml"));
    bool ok = false;
    const QStringList strings = elementTexts(files.value("xl/sharedStrings.xml"), "t", &ok);
    QVERIFY(ok);
    QVERIFY(strings.contains("Product 100"));
    QVERIFY(strings.contains(Unicode));
    QVERIFY(strings.contains(Markup));
    // Page 1's header is kept and the headers of pages 2 and 3 are left out, so the title string
    // occurs once.
    QCOMPARE(strings.count("Sales Listing"), 1); // the page header once
    QVERIFY(!strings.contains("Page 1 of 3"));   // the page footer once, at the end
    QVERIFY(strings.contains("Page 3 of 3"));
    const QByteArray sheet = files.value("xl/worksheets/sheet1.xml");
    // Amounts and the total must be stored as values; a formula would leave <v> absent or
    // recalculated.
    QVERIFY(!sheet.contains("<f>"));          // values, not formulas
    QVERIFY(sheet.contains("<v>125</v>"));    // amount of row 100, a number
    QVERIFY(sheet.contains("<v>6312.5</v>")); // the total
    // Row of "Product 100": its amount cell is numeric (no t="s") in the same row.
    const int productIndex = int(strings.indexOf("Product 100"));
    // Matches one <row> element that contains the index as a value, without crossing into the next
    // row. The row's number is captured but unused.
    const QRegularExpression row(
        QString("<row r=\"(\\d+)\"[^>]*>(?:(?!</row>).)*<v>%1</v>(?:(?!</row>).)*</row>")
            .arg(productIndex));
    const auto m = row.match(QString::fromUtf8(sheet));
    // On failure, prints about 400 bytes of the sheet around the amount's value to show the actual
    // XML.
    QVERIFY2(m.hasMatch(), sheet.mid(sheet.indexOf("<v>125</v>") - 300, 400).constData());
    // The amount is column D with a style and a bare <v>125</v>, which means no t="s" and so a
    // number.
    QVERIFY(m.captured(0).contains(QRegularExpression("<c r=\"D\\d+\" s=\"\\d+\"><v>125</v></c>")));

    // Sale n is on row n + 3: amounts are numbers, dates are date serials shown in the
    // field's format; dates a spreadsheet cannot hold and non-dates stay texts.
    const auto cells = xlsxCells(sheet);
    const QByteArray styles = files.value("xl/styles.xml");
    // Row 103 holds sale 100, because sale 1 is on row 4.
    QCOMPARE(cells["D103"].type, QString());
    QCOMPARE(cells["D103"].value.toDouble(), 125.0);
    QCOMPARE(xlsxStyleFormat(styles, cells["D103"].style), QStringLiteral("#,##0.00"));
    // E4 and E103 are the dates of sales 1 and 100; both are numbers in the field's date format,
    // with the US locale prefix.
    for (const char* ref : {"E4", "E103"}) {
        QCOMPARE(cells[ref].type, QString());
        QCOMPARE(xlsxStyleFormat(styles, cells[ref].style), QStringLiteral("[$-409]mmm dd, yyyy"));
    }
    QCOMPARE(cells["E4"].value.toDouble(), serial(saleDate(1)));
    QCOMPARE(cells["E103"].value.toDouble(), serial(saleDate(100)));
    // E10 and E11 are sales 7 and 8. Their type "s" makes the value an index into the shared
    // strings, which are looked up next.
    QCOMPARE(cells["E10"].type, QStringLiteral("s"));
    QCOMPARE(strings.value(cells["E10"].value.toInt()), QStringLiteral("Dec 31, 1899"));
    QCOMPARE(cells["E11"].type, QStringLiteral("s"));
    QCOMPARE(strings.value(cells["E11"].value.toInt()), QStringLiteral("unknown"));

    // The report's paper, orientation and margins; one page wide, any number tall
    // (absent fit attributes mean 1).
    auto fitTo = [](const QXmlStreamAttributes& a, const char* name) {
        // A missing fitToWidth or fitToHeight attribute counts as 1.
        return a.hasAttribute(name) ? a.value(name).toInt() : 1;
    };
    QCOMPARE(firstElement(sheet, "pageSetUpPr").value("fitToPage"), u"1");
    QXmlStreamAttributes setup = firstElement(sheet, "pageSetup");
    // Paper size 9 is A4; 1, expected further on, is Letter.
    QCOMPARE(setup.value("paperSize"), u"9");
    QCOMPARE(setup.value("orientation"), u"portrait");
    QCOMPARE(fitTo(setup, "fitToWidth"), 1);
    // A fitToHeight of 0 means no limit on the number of pages tall.
    QCOMPARE(fitTo(setup, "fitToHeight"), 0);
    QXmlStreamAttributes margins = firstElement(sheet, "pageMargins");
    // The default half-inch margins are 720 twips on each side.
    for (const char* side : {"left", "right", "top", "bottom"})
        QCOMPARE(margins.value(side).toDouble(), 0.5);

    // The same report exported again after the change, to the same path, must carry the new paper,
    // orientation and margins.
    setLandscapeLetter(*report);
    QVERIFY(!ReportExporter::exportToFile(*report, path));
    const QByteArray landscape = unzip(path).value("xl/worksheets/sheet1.xml");
    setup = firstElement(landscape, "pageSetup");
    QCOMPARE(setup.value("paperSize"), u"1");
    QCOMPARE(setup.value("orientation"), u"landscape");
    QCOMPARE(fitTo(setup, "fitToWidth"), 1);
    QCOMPARE(fitTo(setup, "fitToHeight"), 0);
    QCOMPARE(firstElement(landscape, "pageSetUpPr").value("fitToPage"), u"1");
    margins = firstElement(landscape, "pageMargins");
    QCOMPARE(margins.value("left").toDouble(), 1.0);
    QCOMPARE(margins.value("top").toDouble(), 0.5);
    QCOMPARE(margins.value("right").toDouble(), 0.25);
    QCOMPARE(margins.value("bottom").toDouble(), 1.5);
}

void TestReportExport::xls()
{
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    const QString path = QDir(fx.path()).filePath("out.xls");
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QVERIFY2(!error, qPrintable(error.message()));
    XlsWorkbook book;
    QString problem;
    QVERIFY2(XlsReader::read(readFile(path), &book, &problem), qPrintable(problem));
    // The sheet takes the report's name.
    QCOMPARE(book.sheetName, QStringLiteral("crpTestExport"));
    QVERIFY(book.hasExtSst);
    QCOMPARE(book.strings.count("Sales Listing"), 1);
    // Rows: company line, title, labels, 100 sales, total, the last page's number.
    QCOMPARE(book.rowCount(), 105);
    QCOMPARE(book.dimensionRows, 105);
    // Five columns fit the five left edges in use, 0, 1500, 2000, 5000 and 7200, with the amount
    // fourth (index 3) and the date fifth (index 4).
    QCOMPARE(book.dimensionColumns, 5);
    // The date column's cells hold serial numbers, so the expected text is the serial as a number,
    // 45292 for sale 1.
    auto day = [](int sale) { return QString::number(serial(saleDate(sale))); };
    QCOMPARE(book.rowTexts(0), QStringList{"ACME Trading"});
    QCOMPARE(book.rowTexts(1), QStringList{"Sales Listing"});
    QCOMPARE(book.rowTexts(2), (QStringList{"No.", "Product", "Amount"}));
    // Sale n is on zero-based row n + 2, so sale 1 is row 3 and sale 100 is row 102.
    QCOMPARE(book.rowTexts(3), (QStringList{"1", "Product 1", "1.25", day(1)}));
    QCOMPARE(book.rowTexts(7), (QStringList{"5", Unicode, "6.25", day(5)}));
    QCOMPARE(book.rowTexts(8), (QStringList{"6", Markup, "7.5", day(6)}));
    QCOMPARE(book.rowTexts(9), (QStringList{"7", "Product 7", "8.75", "Dec 31, 1899"}));
    QCOMPARE(book.rowTexts(10), (QStringList{"8", "Product 8", "10", "unknown"}));
    QCOMPARE(book.rowTexts(102), (QStringList{"100", "Product 100", "125", day(100)}));
    // 6312.5 is the sum of 1.25 * n over 1 to 100.
    QCOMPARE(book.rowTexts(103), (QStringList{"Total", "6312.5"}));
    QCOMPARE(book.rowTexts(104), QStringList{"Page 3 of 3"});
    const XlsCell amount = book.cells.value({102, 3});
    QVERIFY(amount.isNumber);
    QCOMPARE(amount.number, 125.0);
    QCOMPARE(book.cellFormat(102, 3), QStringLiteral("#,##0.00"));
    // Column 0 holds sale numbers, so a number cell is expected there, while column 1 holds
    // product text.
    QVERIFY(book.cells.value({102, 0}).isNumber); // SaleID is an integer column
    QVERIFY(!book.cells.value({102, 1}).isNumber);
    // Dates are numbers shown in the field's format, as printed; the rest stay texts.
    QVERIFY(book.cells.value({102, 4}).isNumber);
    QCOMPARE(book.cellFormat(102, 4), QStringLiteral("[$-409]mmm dd, yyyy"));
    // Rows 9 and 10 are sales 7 and 8, whose dates stay texts.
    QVERIFY(!book.cells.value({9, 4}).isNumber);
    QVERIFY(!book.cells.value({10, 4}).isNumber);
    QCOMPARE(book.numberFormats, QStringList{"[$-409]mmm dd, yyyy"}); // "#,##0.00" is built in

    // The report's A4 portrait and margins; fitted one page wide, any number tall.
    const XlsPageSetup& portrait = book.pageSetup;
    QVERIFY(portrait.hasSetup);
    QVERIFY(portrait.orientationValid);
    QCOMPARE(portrait.paperSize, 9);
    QVERIFY(portrait.portrait);
    QVERIFY(portrait.fitToPage);
    QCOMPARE(portrait.fitWidth, 1);
    QCOMPARE(portrait.fitHeight, 0);
    for (double margin : {portrait.left, portrait.right, portrait.top, portrait.bottom})
        QCOMPARE(margin, 0.5);
    setLandscapeLetter(*report);
    QVERIFY(!ReportExporter::exportToFile(*report, path));
    XlsWorkbook landscape;
    QVERIFY2(XlsReader::read(readFile(path), &landscape, &problem), qPrintable(problem));
    const XlsPageSetup& page = landscape.pageSetup;
    QCOMPARE(page.paperSize, 1);
    QVERIFY(!page.portrait);
    QVERIFY(page.orientationValid);
    QVERIFY(page.fitToPage);
    QCOMPARE(page.fitWidth, 1);
    QCOMPARE(page.fitHeight, 0);
    QCOMPARE(page.left, 1.0);
    QCOMPARE(page.top, 0.5);
    QCOMPARE(page.right, 0.25);
    QCOMPARE(page.bottom, 1.5);

    // Many distinct strings: the SST continues over CONTINUE records.
    ReportFixture big;
    // 3000 distinct product names push the shared string table past one record, so its
    // continuation records must be read back correctly.
    auto report2 = exportReport(big, 3000);
    QVERIFY(report2);
    QVERIFY(!ReportExporter::exportToFile(*report2, path));
    XlsWorkbook book2;
    QVERIFY2(XlsReader::read(readFile(path), &book2, &problem), qPrintable(problem));
    QVERIFY(book2.strings.size() > 3000);
    // Sale 3000 is on row 3002, and its amount 3750 is 1.25 * 3000.
    QCOMPARE(book2.rowTexts(3002), (QStringList{"3000", "Product 3000", "3750",
                                                QString::number(serial(saleDate(3000)))}));
}

void TestReportExport::compoundFileWithDifat()
{
    // More than 109 FAT sectors (over 7 MB) need DIFAT sectors.
    QByteArray stream(8 * 1024 * 1024 + 123, '\0');
    // The bytes cycle through a pattern, so a sector written out of order or twice would show up
    // in the compare.
    for (qsizetype i = 0; i < stream.size(); ++i)
        stream[i] = char((i * 7) & 0xFF);
    CompoundFileWriter writer;
    writer.addStream("Workbook", stream);
    const QByteArray file = writer.build();
    QString problem;
    const QByteArray back = XlsReader::workbookStream(file, &problem);
    QVERIFY2(back == stream, qPrintable(problem));
    // The header field at byte offset 72 is read as a little-endian 32-bit count; the check is
    // that it is greater than zero.
    QVERIFY(qFromLittleEndian<quint32>(file.constData() + 72) > 0); // DIFAT sectors used
    // A short stream is padded to 4096 bytes (no mini stream).
    CompoundFileWriter small;
    small.addStream("Workbook", QByteArray("abc"));
    const QByteArray padded = XlsReader::workbookStream(small.build(), &problem);
    // Under the compound file format, streams below 4096 bytes belong in the mini stream. The
    // writer instead pads them up to 4096, and the reader returns the padding too.
    QCOMPARE(padded.size(), 4096);
    QVERIFY(padded.startsWith("abc"));
}

void TestReportExport::unwritableTargetLeavesNoFile_data()
{
    QTest::addColumn<QString>("name");
    for (const char* ext : {"pdf", "rtf", "doc", "docx", "xls", "xlsx"}) {
        // Each format is tried both with a missing folder in the path and with a path whose folder
        // is a plain file.
        QTest::addRow("missing folder, %s", ext) << QString("no/such/folder/out.%1").arg(ext);
        QTest::addRow("folder is a file, %s", ext) << QString("afile.txt/out.%1").arg(ext);
    }
}

void TestReportExport::unwritableTargetLeavesNoFile()
{
    QFETCH(QString, name);
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    // Creates "afile.txt" as a plain file, so a path through it names a file where a folder is
    // needed.
    QFile plain(QDir(fx.path()).filePath("afile.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();
    const QString path = QDir(fx.path()).filePath(name);
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QVERIFY(error);
    QCOMPARE(error.kind(), ReportError::FileNotWritable);
    // Not a file in use: the folder on the way is named with what is wrong with it.
    QVERIFY(!error.isFileInUse());
    // The folder part of the target, expected in the message when that folder does not exist.
    const QString missing = QFileInfo(path).absolutePath();
    QCOMPARE(error.message(),
             name.startsWith("afile")
                 ? QStringLiteral("%1 is a file, not a folder.").arg(plain.fileName())
                 : QStringLiteral("The folder %1 does not exist.").arg(missing));
    // A failed export must not create the target file.
    QVERIFY(!QFile::exists(path));
    // A folder as the target is no file either.
    const ReportError folder = ReportExporter::exportToFile(*report, fx.path());
    QCOMPARE(folder.kind(), ReportError::FileNotWritable);
}

void TestReportExport::failedRunLeavesOldFileAlone()
{
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    const QString path = QDir(fx.path()).filePath("kept.pdf");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // The query now names a table that does not exist, so the run fails before anything is
    // written.
    report->setRecordSourceSql("SELECT * FROM tblMissing");
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QCOMPARE(error.kind(), ReportError::Query);
    QVERIFY(!error.isFileInUse());
    QCOMPARE(readFile(path), QByteArray("old content"));
    // The pattern also matches names that begin with kept.pdf, so this checks that no other file
    // starting with that name is left beside it.
    QCOMPARE(QDir(fx.path()).entryList({"kept.pdf*"}, QDir::Files), QStringList{"kept.pdf"});
}

void TestReportExport::fullDiskLeavesOldFileAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replacing");
    for (const char* ext : {"pdf", "rtf", "doc", "docx", "xls", "xlsx"}) {
        QTest::addRow("%s over a file", ext) << QString("kept.%1").arg(ext) << true;
        // Both rows use the same name; only whether an old file is there first differs.
        QTest::addRow("%s, a new file", ext) << QString("kept.%1").arg(ext) << false;
    }
}

void TestReportExport::fullDiskLeavesOldFileAlone()
{
    QFETCH(QString, name);
    QFETCH(bool, replacing);
    ReportFixture fx;
    // Three sales keep the document small, so the run is quick and the byte limit set below is
    // what makes the write fail.
    auto report = exportReport(fx, 3);
    QVERIFY(report);
    auto result = report->run();
    QVERIFY(result.ok());
    const QString path = QDir(fx.path()).filePath(name);
    if (replacing) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old content");
        old.close();
    }
    ReportError error;
    {
        // The limit holds only inside this block, so the checks after it can read files normally.
        FileSizeLimit full(200);
        // Writes the already-run document directly. The extension decides the format, so the
        // default-constructed fallback is never used.
        error = ReportExporter::writeFile(*result.document, path,
                                          ReportExporter::formatForFileName(path, {}));
    }
    QVERIFY(error);
    QVERIFY(!error.isFileInUse());
    // A full disk is named as such; a file that was there is kept, and only then is it
    // said to be. (An .xlsx workbook is made in a temporary folder first, which the limit
    // here fills before the file.)
    if (!name.endsWith(QLatin1String("xlsx"))) {
        QCOMPARE(error.message(),
                 QStringLiteral("There is no room left for %1 on its disk.").arg(path) +
                     (replacing ? QStringLiteral(" The file that was there before is kept.")
                                : QString()));
        QCOMPARE(error.detail(),
                 QStringLiteral("Make room on the disk or choose another disk, then try again."));
    }
    // Without an old file nothing may be left behind, which the directory listing below confirms.
    QCOMPARE(readFile(path), replacing ? QByteArray("old content") : QByteArray());
    // With an old file only that file may be listed, so no temporary or partial file remains
    // beside it.
    QCOMPARE(QDir(fx.path()).entryList({"kept.*"}, QDir::Files),
             replacing ? QStringList{name} : QStringList());
}

// Once the disk has refused a write, the page being painted is the last: the rest of a long
// report is not painted for a file that is lost already. A print to a file then says that the
// disk is full; the file it was to replace keeps its content, and nothing is left beside it.
void TestReportExport::fullDiskStopsThePaintingAtOnce()
{
    ReportFixture fx;
    // 4000 sales make well over 40 pages, enough that painting every page after the refusal would
    // be easy to tell apart from stopping at once.
    auto report = exportReport(fx, 4000);
    QVERIFY(report);
    const auto result = report->run();
    QVERIFY(result.ok());
    const int pages = result.document->pageCount();
    QVERIFY(pages > 40);
    {
        PagesPainted painted;
        // 8 KB of room is used up within the first pages.
        FullDevice device(8 * 1024, painted);
        // The callback tells the painter whether the device has refused a write, which lets it
        // stop.
        const ReportError error = ReportPainter::writePdf(*result.document, &device,
                                                          [&device] { return device.refused(); });
        // A refused write is reported as an export error.
        QCOMPARE(error.kind(), ReportError::Export);
        QVERIFY(device.refused());
        // Equal counts show that no further page was reported after the first refusal.
        QCOMPARE(painted.pages, device.pagesAtRefusal());
    }

    const QString path = QDir(fx.path()).filePath(QStringLiteral("printed.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old content") > 0);
    old.close();
    // The printer writes PDF to the path of the existing file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Watches the pages painted during the print; its count must stay below half the document.
    PagesPainted painted;
    ReportError error;
    {
        // The limit covers only the print, so reading the kept file afterwards is not affected.
        FileSizeLimit full(8 * 1024);
        error = ReportExporter::printToFile(*result.document, printer);
    }
    QCOMPARE(error.message(),
             QStringLiteral("There is no room left for %1 on its disk. The file that was there "
                            "before is kept.")
                 .arg(path));
    QVERIFY2(painted.pages < pages / 2, qPrintable(QString::number(painted.pages)));
    QCOMPARE(readFile(path), QByteArray("old content"));
    // The print leaves no other file named printed.* beside the old one.
    QCOMPARE(QDir(fx.path()).entryList({QStringLiteral("printed.*")}, QDir::Files),
             QStringList{QStringLiteral("printed.pdf")});
}

void TestReportExport::otherExtensionKeepsFormat()
{
    ReportFixture fx;
    auto report = exportReport(fx);
    QVERIFY(report);
    QCOMPARE(report->exportOptions().format, ExportFormat::Pdf);
    // The first export to an .xls name switches the instance's format from PDF to ExcelXls.
    QVERIFY(!ReportExporter::exportToFile(*report, QDir(fx.path()).filePath("first.xls")));
    const QString plain = QDir(fx.path()).filePath("report");
    // "report" has no extension, so the format chosen by the previous export is kept.
    QVERIFY(!ReportExporter::exportToFile(*report, plain));
    QCOMPARE(report->exportOptions().format, ExportFormat::ExcelXls);
    // These leading bytes are those of a compound file, the container an .xls file uses, so the
    // file was written as xls.
    QVERIFY(readFile(plain).startsWith("\xD0\xCF\x11\xE0"));
}

void TestReportExport::emptyDocumentInEveryFormat()
{
    ReportDocument doc;
    doc.name = "crpEmpty";
    doc.pageSize = doc.pageSetup.pageSizeTwips();
    // One default font and two pages with no primitives make a document with nothing to draw.
    doc.fonts.push_back(ReportFont());
    // Two empty pages are made, so each format has page boundaries to handle without any content.
    doc.pages.resize(2);
    for (ExportFormat format :
         {ExportFormat::Pdf, ExportFormat::RichText, ExportFormat::WordDoc, ExportFormat::WordDocx,
          ExportFormat::ExcelXls, ExportFormat::ExcelXlsx}) {
        QByteArray bytes;
        // Each format is written to an in-memory buffer through ReportExporter::write, with no
        // file involved.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const ReportError error = ReportExporter::write(doc, buffer, format);
        // On failure, the message names the format by its int value.
        QVERIFY2(!error, qPrintable(QString::number(int(format)) + ": " + error.message()));
        QVERIFY(!bytes.isEmpty());
        if (format == ExportFormat::ExcelXls) {
            XlsWorkbook book;
            QString problem;
            QVERIFY2(XlsReader::read(bytes, &book, &problem), qPrintable(problem));
            // Two empty pages must give a readable workbook without a single cell.
            QCOMPARE(book.cells.size(), 0);
        }
    }
}

void TestReportExport::wordRowsKeepEachTextAtItsPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("rtf") << "invoice.rtf";
    QTest::newRow("doc") << "invoice.doc";
    QTest::newRow("docx") << "invoice.docx";
}

// Every text of a printed line sits in its own cell of one table row, starting where the
// page prints it (right-aligned ones ending there), in the page's order, so a word
// processor that measures type a little wider cannot push a value under the next label.
// Sizes are in whole half-points, 8.25 points as 8.
void TestReportExport::wordRowsKeepEachTextAtItsPlace()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const ReportError error = ReportExporter::writeFile(
        invoiceLikePage(), path, ReportExporter::formatForFileName(path, ExportFormat::Pdf));
    QVERIFY2(!error, qPrintable(error.message()));
    const QList<WordRow> rows = wordRows(path);
    // One row each for the title, the labelled line and the total, because texts sharing a top are
    // grouped into one row.
    QCOMPARE(rows.size(), 3);
    // "INVOICE" is right-aligned, so its place is the end of its box, 7500 + 3800 = 11300.
    QCOMPARE(places(rows[0]), QStringList{"INVOICE @R11300"});
    QCOMPARE(sizes(rows[0]), QList<int>{36});
    QCOMPARE(places(rows[1]),
             (QStringList{"Phone: @L600", "+44 20 7946 0958 @L1200", "Shipping Zone: @L4000",
                          "Zone B @L5500", "Tracking No.: @L7500", "TRK-99812 @L9240"}));
    // The 8.25-point texts are written as 16 half-points.
    QCOMPARE(sizes(rows[1]), (QList<int>{16, 16, 16, 16, 16, 16}));
    // The value "14,645.40" ends at 10140 + 1120 = 11260, and the 8.5-point font becomes 17
    // half-points.
    QCOMPARE(places(rows[2]), (QStringList{"Balance Due @L7760", "14,645.40 @R11260"}));
    QCOMPARE(sizes(rows[2]), (QList<int>{17, 17}));
    // Each text has at least its box's room: a label cannot run into its value's cell.
    for (const WordRow& row : rows)
        for (int i = 1; i < row.size(); ++i)
            QCOMPARE(row[i].left, row[i - 1].right);
    QCOMPARE(rows[1][3].right - rows[1][3].left, 1500); // "Shipping Zone:" up to its value
}

void TestReportExport::spreadsheetsShowEveryValueWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("xls") << "narrow.xls";
    QTest::newRow("xlsx") << "narrow.xlsx";
}

// Numbers and dates show "###" in a column too narrow for them: each column is at least
// as wide as the widest value it holds, printed in its font. Dates keep the field's format
// as a real date; a date column's text that is no date stays as printed.
void TestReportExport::spreadsheetsShowEveryValueWhole()
{
    QFETCH(QString, name);
    ReportFixture fx;
    // Returns null if the fixture cannot be set up; QVERIFY stops the test then.
    auto report = narrowColumnsReport(fx);
    QVERIFY(report);
    const QString path = QDir(fx.path()).filePath(name);
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QVERIFY2(!error, qPrintable(error.message() + " " + error.detail()));
    ReadSheet sheet;
    // readSheet reads either format into one form, so both data rows run the same checks.
    QVERIFY(readSheet(path, &sheet));

    // Rows: title, labels, sales 1 to 10, footer. Columns start at 0, 1500, 1800 (the
    // count's place), 3000 and 4400.
    const ReadCell date = sheet.cells.value({2, 1});
    QVERIFY(date.isNumber);
    QCOMPARE(date.number, serial(saleDate(1)));
    QCOMPARE(date.format, QStringLiteral("[$-409]mmm dd, yyyy"));
    // 9.0 points is the size read back from the date cell.
    QCOMPARE(date.pointSize, 9.0);
    QCOMPARE(date.align, QStringLiteral("left")); // as printed, not a number's right
    // The date column must be at least as wide as sale 1's date printed in 9-point DejaVu Sans.
    QVERIFY(sheet.columnTwips[1] >= printedWidth("Jan 01, 2024", "DejaVu Sans", 9, false));
    // Row 9 is sale 8, whose stored date "unknown" is kept as text.
    const ReadCell notADate = sheet.cells.value({9, 1});
    QVERIFY(!notADate.isNumber);
    QCOMPARE(notADate.text, QStringLiteral("unknown"));

    // Row 5 is sale 4, whose amount was set to 123456789.12; column 3 starts at 3000.
    const ReadCell amount = sheet.cells.value({5, 3});
    QCOMPARE(amount.number, 123456789.12);
    QCOMPARE(amount.format, QStringLiteral("#,##0.00"));
    QCOMPARE(amount.align, QStringLiteral("right"));
    QVERIFY(sheet.columnTwips[3] >= printedWidth("123,456,789.12", "DejaVu Sans", 9, false));
    // The footer is row 12, after the ten sales on rows 2 to 11.
    const ReadCell total = sheet.cells.value({12, 3});
    // Sales 3 and 4 are left out of the 1.25 * n sum, so 1 to 10 gives 55 - 7 = 48 and 1.25 * 48 =
    // 60. Then 60 + 14645.40 + 123456789.12 = 123471494.52.
    QCOMPARE(total.number, 123471494.52); // 1.25 * (55 - 3 - 4) + 14,645.40 + 123,456,789.12
    QVERIFY(total.bold);
    // The bold total is measured bold, since bold type is wider and the column must hold it too.
    QVERIFY(sheet.columnTwips[3] >= printedWidth("123,471,494.52", "DejaVu Sans", 9, true));
    // Column 2 is the one that starts at 1800, where the count is placed, and the count of ten
    // sales is 10.
    QCOMPARE(sheet.cells.value({12, 2}).number, 10.0);
    QVERIFY(sheet.columnTwips[2] >= printedWidth("10", "DejaVu Sans", 9, false));

    // The title in its 14-point bold, its row tall enough for it.
    const ReadCell title = sheet.cells.value({0, 0});
    QCOMPARE(title.text, QStringLiteral("Sales Listing"));
    QCOMPARE(title.pointSize, 14.0);
    QVERIFY(title.bold);
    QFont titleFont(QStringLiteral("DejaVu Sans"));
    // 14 points times 20 twips per point gives the pixel size, so the metrics' height comes out in
    // twips, as rowTwips does.
    titleFont.setPixelSize(14 * 20);
    QVERIFY(sheet.rowTwips.value(0) >= QFontMetricsF(titleFont).height());
}

void TestReportExport::sheetPageFooters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("where"); // the definition's sheetPageFooters; "" the default
    // Four rows: each spreadsheet format, once with the key absent and once with "eachPage".
    for (const QString ext : {"xls", "xlsx"})
        for (const QString where : {"", "eachPage"})
            QTest::addRow("%s, %s", qPrintable(ext), where.isEmpty() ? "default" : "each page")
                << "sales." + ext << where;
}

// A sheet takes the page header once, at the top: its labels repeated would stand among the
// sales. The page footer follows the last sale of each page where the definition asks for
// it, as the preview's pages show it; by default it follows the last row only, so that the
// sales stay one block of rows.
void TestReportExport::sheetPageFooters()
{
    QFETCH(QString, name);
    QFETCH(QString, where);
    ReportFixture fx;
    // 100 sales on three pages; an empty "where" leaves the key out of the definition.
    auto report = exportReport(fx, 100, where);
    QVERIFY(report);
    // The preview's pages give each page's sale numbers and footer text, against which the sheet
    // rows are compared in order.
    const ReportInstance::RunResult preview = report->run();
    QVERIFY(preview.ok());
    const int pages = preview.document->pageCount();
    QCOMPARE(pages, 3);
    const QString path = QDir(fx.path()).filePath(name);
    const ReportError error = ReportExporter::exportToFile(*report, path);
    QVERIFY2(!error, qPrintable(error.message() + " " + error.detail()));
    ReadSheet sheet;
    QVERIFY(readSheet(path, &sheet));

    // Row 1 holds the title, after the company line on row 0.
    QCOMPARE(sheet.rowWith("Sales Listing"), 1);
    QCOMPARE(sheet.rowTexts(2), (QStringList{"No.", "Product", "Amount"}));
    // The sheet is walked in step with the preview, row advancing once per expected row.
    int row = 3; // the first sale's
    for (int p = 0; p < pages; ++p) {
        const ReportPage page = preview.document->pages[size_t(p)];
        const QStringList sales = page.textsOf("fldSaleID");
        QVERIFY(!sales.isEmpty());
        for (const QString& sale : sales) {
            // Each sale's number must be the first text of the next row, so the sales keep the
            // preview's order without gaps.
            QCOMPARE(sheet.rowTexts(row).value(0), sale);
            ++row;
        }
        // The report footer's total follows the last page's sales, before that page's footer.
        if (p == pages - 1) {
            QCOMPARE(sheet.rowTexts(row), (QStringList{"Total", "6312.5"}));
            ++row;
        }
        const QStringList footer = page.textsOf("txtPageNofM");
        QCOMPARE(footer, QStringList{QString("Page %1 of 3").arg(p + 1)});
        // With "eachPage", each page's footer row follows its sales; otherwise only the last
        // page's does. That makes 3 + 100 + 1 + 1 = 105 rows by default and 107 with "eachPage".
        if (where == "eachPage" || p == pages - 1) {
            QCOMPARE(sheet.rowTexts(row), footer);
            ++row;
        }
    }
    // No row may follow the last one expected.
    QCOMPARE(sheet.rowCount(), row);
}

// Builds the test's main function, which creates the application object and runs every private
// slot above.
QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
