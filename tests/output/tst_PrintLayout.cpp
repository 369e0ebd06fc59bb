/*
 * Qt Test cases for print layouts. They check how position, size, font and band-height texts
 * become numbers, how object names choose the object kind, the paper widths, the name-keyed layout
 * collection and display names. They also check loading, caching, saving and listing layouts in
 * the options database. Each data-driven slot pairs a _data function that fills a table of rows
 * with a body that QFETCHes one row per run. Database slots build a TestDatabases fixture; those
 * that go through GetPrintLayout call LoadOptions and clearCaches first, because the per-kind
 * layout caches are shared and would otherwise serve objects from an earlier slot.
 */
#include "AppGlobals.h"
#include "LayoutControl.h"
#include "LayoutStore.h"
#include "LineLayoutControl.h"
#include "OptionsRecord.h"
#include "PictureLayoutControl.h"
#include "PrintLayout.h"
#include "PrintLayoutCollection.h"
#include "ShapeLayoutControl.h"
#include "TestDatabases.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// The table that LoadPrintLayoutFromTable, layoutRows and the combo filler read here; addRow
// writes the same table by its literal name.
const QString kInvoiceTable = QStringLiteral("tblInvoiceLayout");

// Binds the values positionally in list order, so the count and order must match the ? marks. On
// failure it logs the SQL and returns false, which fails the QVERIFY around the call.
bool execOptions(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(OptionsConnection());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning("%s", qPrintable(sql));
        return false;
    }
    return true;
}

// Returns -1 when the query fails, a value no expected count equals. The table name is spliced
// into the text, while the layout name is bound.
int layoutRows(const QString& table, const QString& name)
{
    QSqlQuery q(OptionsConnection());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LayoutName = ?").arg(table));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// Adds a row of a layout of its own to the invoice layout table.
bool addRow(const QString& layout, const QString& object, const QString& position,
            const QString& font = QStringLiteral("Arial,9,False,False,False,False,0,1"))
{
    // Every column except the layout name, object, position and font is fixed. The print-out name
    // is the object name plus " text", so when two rows name one object in different case, the
    // result shows which row was kept (for example "TXTTOTAL text").
    return execOptions(
        "INSERT INTO tblInvoiceLayout (LayoutName, LayoutType, PaperSize, ReportHeightProperty, "
        "DataFieldInternalName, DataFieldLocation, DataFieldPrintOutName, DataFieldPosition, "
        "DataFieldHeightWidth, DataFieldFontProperty, DataFieldVisibility) "
        "VALUES (?, 'Invoice', 'Letter', '100,200,300,400', ?, 'picReportHeader', ?, ?, "
        "'240,1000', ?, 1)",
        {layout, object, object + " text", position, font});
}

// Every value the layout tables hold, object by object, for comparing two layouts.
QStringList describe(const PrintLayout& layout)
{
    // The first three entries are name, paper and packed heights, followed by one line per object
    // in collection order. Two layouts therefore compare equal only when their objects are in the
    // same order.
    QStringList out{layout.LayoutName, layout.PaperSize, layout.packedHeights()};
    for (const auto& o : layout.colLayoutControls) {
        // The base line reads name|container|x,y|height,width|border|visible|z-order; the first
        // arg call with two strings fills %1 and %2 at once.
        QString line = QStringLiteral("%1|%2|%3,%4|%5,%6|%7|%8|%9")
                           .arg(o->LayoutControlName, o->LayoutContainerName)
                           .arg(o->XCo)
                           .arg(o->YCo)
                           .arg(o->lHeight)
                           .arg(o->lWidth)
                           .arg(o->Border)
                           .arg(int(o->Visible))
                           .arg(o->ZOrder);
        // Label and data-field objects add their print-out name, currency flag, packed font and
        // picture path to the line.
        if (auto c = std::dynamic_pointer_cast<LayoutControl>(o))
            line += QStringLiteral("|%1|%2|%3|%4")
                        .arg(c->PrintOutName)
                        .arg(int(c->ShowCurrencySymbol))
                        .arg(c->packedFont(), c->PictureFullPathAndFileName);
        if (auto p = std::dynamic_pointer_cast<PictureLayoutControl>(o))
            line += u'|' + p->PictureFullPathAndFileName;
        out << line;
    }
    return out;
}

// Empties the cached layouts of all four kinds, so the next GetPrintLayout reads the tables of the
// current fixture.
void clearCaches()
{
    for (LayoutKind kind : {LayoutKind::Invoice, LayoutKind::Quotation, LayoutKind::PurchaseOrder,
                            LayoutKind::DeliveryNote})
        LayoutCache(kind).colPrintLayout.clear();
}

} // namespace

// QTest runs the private slots in declaration order, once per data row for those with a _data
// function.
class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void positionAndSizeTexts_data();
    void positionAndSizeTexts();
    void fontText_data();
    void fontText();
    void bandHeightText_data();
    void bandHeightText();
    void addLayoutControl();
    void paperWidth_data();
    void paperWidth();
    void collectionOfLayouts();
    void displayNames_data();
    void displayNames();

    // The slots from here on each build their own TestDatabases fixture.
    void loadsTheShippedLayouts_data();
    void loadsTheShippedLayouts();
    void rowsByPrefixAndLastRowWins();
    void cachePerKindWithFallback();
    void unreadableLayoutIsReportedNotCached();
    void saveAndSaveAsRoundTrip();
    void failedSaveLeavesTheRows();
    void layoutNameCombo();
};

void TestPrintLayout::positionAndSizeTexts_data()
{
    QTest::addColumn<bool>("size"); // HeightWidth, else Co
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("first");  // XCo / lHeight, starting from 11
    QTest::addColumn<int>("second"); // YCo / lWidth, starting from 22
    QTest::newRow("position") << false << "1200,360" << true << 1200 << 360;
    QTest::newRow("position, empty keeps") << false << "" << true << 11 << 22;
    QTest::newRow("position, n/a keeps") << false << "n/a" << true << 11 << 22;
    QTest::newRow("position, third part ignored") << false << "5,6,7" << true << 5 << 6;
    // With no comma, the first number is still stored, the second keeps 22 and the call returns
    // false: parts before the failing one are applied.
    QTest::newRow("position, no comma") << false << "1200" << false << 1200 << 22;
    QTest::newRow("position, not a number") << false << "x,360" << false << 11 << 22;
    // 4294967296 does not fit a qint32, so the second part fails after the first, 1, has been
    // stored.
    QTest::newRow("position, beyond 32 bits") << false << "1,4294967296" << false << 1 << 22;
    QTest::newRow("size") << true << "240,1500" << true << 240 << 1500;
    QTest::newRow("size, n/a keeps") << true << "n/a" << true << 11 << 22;
    // An empty second part counts as no number: 240 is set, the width keeps 22.
    QTest::newRow("size, second missing") << true << "240," << false << 240 << 22;
}

// The references a and b point at either the size pair or the position pair, so one body checks
// both setters. The start values 11 and 22 show which fields a failed or "n/a" text left alone.
void TestPrintLayout::positionAndSizeTexts()
{
    QFETCH(bool, size);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, first);
    QFETCH(int, second);
    LineLayoutControl line;
    line.LayoutControlName = "lne1";
    qint32& a = size ? line.lHeight : line.XCo;
    qint32& b = size ? line.lWidth : line.YCo;
    a = 11;
    b = 22;
    QString error;
    // The returned flag must match ok, and the error text must be empty exactly when the call
    // succeeded.
    QCOMPARE(size ? line.setHeightWidth(text, &error) : line.setCo(text, &error), ok);
    QCOMPARE(error.isEmpty(), ok);
    QCOMPARE(a, first);
    QCOMPARE(b, second);
    // The text reads as written, whatever it set.
    QCOMPARE(size ? line.HeightWidth() : line.Co(), text);
    // Writing the numbers leaves the text as it was.
    a = 500;
    QCOMPARE(size ? line.HeightWidth() : line.Co(), text);
}

void TestPrintLayout::fontText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("unpacked"); // what packedFont() gives afterwards
    // The font set before each row's text; rows that keep or fail are compared against it.
    const QString before = "Courier,12,False,True,False,False,0,1";
    QTest::newRow("all parts") << "Arial,8.25,True,False,False,False,255,3" << true
                               << "Arial,8.25,True,False,False,False,255,3";
    // Truth values are read in any case and written back as True or False; the ninth part is
    // dropped.
    QTest::newRow("any case, later parts ignored")
        << "Times New Roman,10,true,FALSE,True,false,16711680,4,extra" << true
        << "Times New Roman,10,True,False,True,False,16711680,4";
    QTest::newRow("n/a keeps") << "n/a" << true << before;
    QTest::newRow("empty keeps") << "" << true << before;
    // Only three parts: name, size and bold come from the text, the other five keep Courier's
    // values, and the call reports failure.
    QTest::newRow("three parts") << "Arial,9,True" << false << "Arial,9,True,True,False,False,0,1";
    // "big" is no size, so the name becomes Arial but size 12 and the later parts stay, including
    // bold, which the text sets to True.
    QTest::newRow("size no number")
        << "Arial,big,True,False,False,False,0,1" << false << "Arial,12,False,True,False,False,0,1";
    QTest::newRow("style no truth value")
        << "Arial,9,True,maybe,False,False,0,1" << false << "Arial,9,True,True,False,False,0,1";
}

void TestPrintLayout::fontText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, unpacked);
    LayoutControl label;
    // Sets the known starting font that the kept and partial rows compare against.
    QVERIFY(label.setFontProperty("Courier,12,False,True,False,False,0,1"));
    QCOMPARE(label.setFontProperty(text), ok);
    // FontProperty() returns the text as given even when parsing failed; packedFont() is rebuilt
    // from the fields.
    QCOMPARE(label.FontProperty(), text);
    QCOMPARE(label.packedFont(), unpacked);
}

void TestPrintLayout::bandHeightText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("heights");
    QTest::newRow("four") << "5820,420,2102,836" << true << "5820,420,2102,836";
    QTest::newRow("five, last ignored") << "1,2,3,4,5" << true << "1,2,3,4";
    QTest::newRow("n/a keeps") << "n/a" << true << "9,9,9,9";
    // Three heights fill the first three and the fourth keeps 9, yet the call still fails.
    QTest::newRow("three") << "5820,420,2102" << false << "5820,420,2102,9";
    // 40000 is refused, so only the first height, 100, is set and the rest stay 9.
    QTest::newRow("beyond 16 bits") << "100,40000,1,1" << false << "100,9,9,9";
}

void TestPrintLayout::bandHeightText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, heights);
    PrintLayout layout;
    // Starts from 9,9,9,9 so that heights a failed or "n/a" text left alone can be seen.
    QVERIFY(layout.setReportHeightProperty("9,9,9,9"));
    QCOMPARE(layout.setReportHeightProperty(text), ok);
    QCOMPARE(layout.packedHeights(), heights);
    QCOMPARE(layout.ReportHeightProperty(), text);
}

// Seven calls yield five objects. The second txtInvoiceID differs only in case and adds nothing,
// and the prefix "box" matches no kind. Prefixes are matched in any case: txt and LBL make
// controls, pic a picture, lne a line, Shp a shape.
void TestPrintLayout::addLayoutControl()
{
    PrintLayout layout;
    layout.AddLayoutControl("txtInvoiceID", "txt");
    layout.AddLayoutControl("TXTINVOICEID", "txt");
    layout.AddLayoutControl("lblBillTo", "LBL");
    layout.AddLayoutControl("picCompanyLogo", "pic");
    layout.AddLayoutControl("lne1", "lne");
    layout.AddLayoutControl("shpBoxGrid1", "Shp");
    layout.AddLayoutControl("boxGrid", "box");
    QCOMPARE(layout.colLayoutControls.count(), 5);
    // Lookup ignores case and returns the spelling of the first add.
    QCOMPARE(layout.colLayoutControls.item("txtinvoiceid")->LayoutControlName,
             QStringLiteral("txtInvoiceID"));
    QVERIFY(layout.colLayoutControls.control("lblBillTo"));
    QVERIFY(layout.colLayoutControls.picture("picCompanyLogo"));
    QVERIFY(layout.colLayoutControls.line("lne1"));
    QVERIFY(layout.colLayoutControls.shape("shpBoxGrid1"));
    // Typed lookups check the kind: shape() gives null for the line lne1.
    QVERIFY(!layout.colLayoutControls.shape("lne1"));
    QVERIFY(!layout.colLayoutControls.item("boxGrid"));

    // New objects: a label's picture path reads "n/a", a picture's is empty, nothing shows.
    const auto label = layout.colLayoutControls.control("lblBillTo");
    QCOMPARE(label->PictureFullPathAndFileName, QStringLiteral("n/a"));
    QVERIFY(!label->Visible);
    QCOMPARE(layout.colLayoutControls.picture("picCompanyLogo")->PictureFullPathAndFileName,
             QString());

    // Objects are shared: a change through one holder is seen through the layout.
    label->PrintOutName = "Bill to:";
    // The holder and the collection share one object, so the edit is seen through a case-differing
    // lookup.
    QCOMPARE(layout.colLayoutControls.control("LBLBILLTO")->PrintOutName,
             QStringLiteral("Bill to:"));
}

// A4 in any case and Letter have widths; any other name, including empty, gives 0.
void TestPrintLayout::paperWidth_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("width");
    QTest::newRow("a4") << "a4" << 11905;
    QTest::newRow("A4") << "A4" << 11905;
    QTest::newRow("Letter") << "Letter" << 12240;
    QTest::newRow("Legal") << "Legal" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestPrintLayout::paperWidth()
{
    QFETCH(QString, paper);
    QFETCH(int, width);
    QCOMPARE(PrintLayout::getReportWidthFromPaperSize(paper), width);
}

// Names are compared without case. Adding "MY LAYOUT" replaces the first entry (size stays 1,
// lookups return second), and removing an unknown name changes nothing.
void TestPrintLayout::collectionOfLayouts()
{
    PrintLayoutCollection cache;
    auto first = std::make_shared<PrintLayout>();
    auto second = std::make_shared<PrintLayout>();
    cache.AddPrintLayoutToCollection("My Layout", first);
    cache.AddPrintLayoutToCollection("MY LAYOUT", second);
    QCOMPARE(cache.colPrintLayout.size(), size_t(1));
    QCOMPARE(cache.getPrintLayoutFromCollection("my layout"), second);
    cache.RemovePrintLayoutFromCollection("Other");
    QCOMPARE(cache.colPrintLayout.size(), size_t(1));
    cache.RemovePrintLayoutFromCollection("My layout");
    QVERIFY(!cache.getPrintLayoutFromCollection("My Layout"));
}

// The prefix becomes a kind word (txt Data Field, lbl Label, lne Line, shp Shape, pic Picture),
// and a space is put before each capital and digit of the rest. An unknown prefix gives an empty
// display name, which maps back to empty.
void TestPrintLayout::displayNames_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("back");
    QTest::newRow("data field") << "txtInvoiceID"
                                << "Data Field - Invoice I D"
                                << "txtInvoiceID";
    QTest::newRow("label") << "lblCustomerName"
                           << "Label - Customer Name"
                           << "lblCustomerName";
    // A leading small letter gets no space: "txtrDeposit" reads "r Deposit".
    QTest::newRow("small letter first") << "txtrDeposit"
                                        << "Data Field - r Deposit"
                                        << "txtrDeposit";
    // The space put before the capital A follows "Label - ", giving two spaces; the reverse
    // mapping still finds "lblA".
    QTest::newRow("one capital") << "lblA"
                                 << "Label -  A"
                                 << "lblA";
    QTest::newRow("line, digit") << "lne1"
                                 << "Line -  1"
                                 << "lne1";
    QTest::newRow("box") << "shpBoxGrid12"
                         << "Shape - Box Grid 1 2"
                         << "shpBoxGrid12";
    QTest::newRow("picture") << "picCompanyLogo"
                             << "Picture - Company Logo"
                             << "picCompanyLogo";
    QTest::newRow("other kind") << "imgLogo"
                                << ""
                                << "";
}

void TestPrintLayout::displayNames()
{
    QFETCH(QString, object);
    QFETCH(QString, display);
    QFETCH(QString, back);
    QCOMPARE(GetLayoutObjectDisplayName(object), display);
    QCOMPARE(GetLayoutObjectNameFromDisplayName(display), back);
    // A text with no kind word maps back with its spaces removed.
    QCOMPARE(GetLayoutObjectNameFromDisplayName("Some Field Name"),
             QStringLiteral("SomeFieldName"));
}

void TestPrintLayout::loadsTheShippedLayouts_data()
{
    QTest::addColumn<LayoutKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("objects");
    QTest::addColumn<QString>("heights");
    QTest::addColumn<QString>("title");
    QTest::newRow("invoice") << LayoutKind::Invoice << "Default Invoice Layout" << 155
                             << "4920,240,2760,960"
                             << "INVOICE";
    QTest::newRow("quotation") << LayoutKind::Quotation << "Default Quotation Layout" << 138
                               << "4920,240,3840,960"
                               << "QUOTATION";
    QTest::newRow("purchase order") << LayoutKind::PurchaseOrder << "Default Purchase Order Layout"
                                    << 155 << "4920,240,2760,960"
                                    << "PURCHASE ORDER";
    QTest::newRow("delivery note")
        << LayoutKind::DeliveryNote << "Default Delivery Note Layout" << 155 << "4920,240,1080,960"
        << "DELIVERY NOTE";
}

// LoadOptions and clearCaches come before any layout is read, so the default names and the cache
// match this fixture.
void TestPrintLayout::loadsTheShippedLayouts()
{
    QFETCH(LayoutKind, kind);
    QFETCH(QString, name);
    QFETCH(int, objects);
    QFETCH(QString, heights);
    QFETCH(QString, title);
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QVERIFY(LoadOptions());
    clearCaches();

    QCOMPARE(DefaultLayoutName(kind), name);
    std::optional<DbFailure> failure;
    const std::shared_ptr<PrintLayout> layout = GetPrintLayout(kind, name, &failure);
    QVERIFY2(!failure, qPrintable(failure->reason()));
    QCOMPARE(layout->LayoutName, name);
    QCOMPARE(layout->PaperSize, QStringLiteral("A4"));
    // After loading, the stored height text and the heights rebuilt from numbers agree.
    QCOMPARE(layout->ReportHeightProperty(), heights);
    QCOMPARE(layout->packedHeights(), heights);
    QCOMPARE(layout->colLayoutControls.count(), objects);

    const auto reportName = layout->colLayoutControls.control("txtReportName");
    QCOMPARE(reportName->PrintOutName, title);
    // The font text parses into fields: size 18, bold set, alignment 3.
    QCOMPARE(reportName->FontProperty(), QStringLiteral("Arial,18,True,False,False,False,0,3"));
    QCOMPARE(reportName->FontSize, 18.0);
    QVERIFY(reportName->FontBold);
    QCOMPARE(reportName->FontAlignment, qint16(3));
    QCOMPARE(reportName->LayoutContainerName, QStringLiteral("picReportHeader"));
    QCOMPARE(reportName->Co(), QStringLiteral("7500,480"));
    QCOMPARE(reportName->lWidth, 3800);

    const auto logo = layout->colLayoutControls.picture("picCompanyLogo");
    QVERIFY(logo && logo->Visible);
    QCOMPARE(logo->PictureFullPathAndFileName, QString());
    const auto line = layout->colLayoutControls.line("lne1");
    QCOMPARE(QPoint(line->XCo, line->YCo), QPoint(600, 2160));
    QCOMPARE(line->lWidth, 6700);
    const auto box = layout->colLayoutControls.shape("shpBoxGrid1");
    QCOMPARE(box->Border, qint16(1));
    QCOMPARE(box->ZOrder, qint16(1));
    const auto subtotal = layout->colLayoutControls.control("txtrSubtotalOfBeforeTaxAmount");
    QVERIFY(subtotal->ShowCurrencySymbol);
    // The subtotal is hidden only in the delivery note layout.
    QCOMPARE(subtotal->Visible, kind != LayoutKind::DeliveryNote);
}

// Four rows for "Mine": imgPhoto has no known prefix and is skipped, and TXTTOTAL names the same
// object as txtTotal, so the later row's position, font and print-out name replace the earlier
// ones, leaving two objects.
void TestPrintLayout::rowsByPrefixAndLastRowWins()
{
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QVERIFY(addRow("Mine", "LBLTitle", "10,20"));
    QVERIFY(addRow("Mine", "imgPhoto", "30,40"));
    QVERIFY(addRow("Mine", "txtTotal", "50,60"));
    QVERIFY(addRow("Mine", "TXTTOTAL", "70,80", "Verdana,11,True,False,False,False,0,3"));

    PrintLayout layout;
    // The name "MINE" finds the rows written as "Mine", and the layout takes the spelling stored
    // in the rows.
    QCOMPARE(LoadPrintLayoutFromTable(OptionsConnection(), kInvoiceTable, "MINE", layout),
             LayoutLoad::Loaded);
    QCOMPARE(layout.LayoutName, QStringLiteral("Mine"));
    QCOMPARE(layout.PaperSize, QStringLiteral("Letter"));
    QCOMPARE(layout.packedHeights(), QStringLiteral("100,200,300,400"));
    QCOMPARE(layout.colLayoutControls.count(), 2);
    QVERIFY(layout.colLayoutControls.control("lblTitle"));
    const auto total = layout.colLayoutControls.control("txtTotal");
    QCOMPARE(QPoint(total->XCo, total->YCo), QPoint(70, 80));
    QCOMPARE(total->FontName, QStringLiteral("Verdana"));
    QCOMPARE(total->PrintOutName, QStringLiteral("TXTTOTAL text"));

    // The empty name is no layout (it never reads every row as one), nor is an unknown one.
    PrintLayout none;
    QCOMPARE(LoadPrintLayoutFromTable(OptionsConnection(), kInvoiceTable, "", none),
             LayoutLoad::NotFound);
    QCOMPARE(LoadPrintLayoutFromTable(OptionsConnection(), kInvoiceTable, "Nobody's", none),
             LayoutLoad::NotFound);
    // Neither failed load left objects in the layout passed in.
    QCOMPARE(none.colLayoutControls.count(), 0);
}

void TestPrintLayout::cachePerKindWithFallback()
{
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QVERIFY(LoadOptions());
    clearCaches();

    // A hit is served from the cache without reading the table again.
    const auto invoice = GetPrintLayout(LayoutKind::Invoice, "Default Invoice Layout");
    // The line's row is deleted after the first read, yet the upper-case name returns the same
    // object, line included, so the table was not read again.
    QVERIFY(execOptions("DELETE FROM tblInvoiceLayout WHERE DataFieldInternalName = 'lne1'"));
    QCOMPARE(GetPrintLayout(LayoutKind::Invoice, "DEFAULT INVOICE LAYOUT"), invoice);
    QVERIFY(invoice->colLayoutControls.line("lne1"));

    // Missing names fall back to the default, each cached separately under its own name.
    const auto missingA = GetPrintLayout(LayoutKind::Invoice, "Gone A");
    const auto missingB = GetPrintLayout(LayoutKind::Invoice, "Gone B");
    QCOMPARE(missingA->LayoutName, QStringLiteral("Default Invoice Layout"));
    QCOMPARE(missingB->LayoutName, QStringLiteral("Default Invoice Layout"));
    // Each missing name gets its own copy of the default, distinct from the one cached under the
    // default's name.
    QVERIFY(missingA != missingB && missingA != invoice);
    QCOMPARE(GetPrintLayout(LayoutKind::Invoice, "gone a"), missingA);
    // A document without a layout name gets the default too.
    QCOMPARE(GetPrintLayout(LayoutKind::Invoice, "")->LayoutName,
             QStringLiteral("Default Invoice Layout"));

    // Each kind has its own cache and table.
    const auto quotation = GetPrintLayout(LayoutKind::Quotation, "Gone A");
    QCOMPARE(quotation->LayoutName, QStringLiteral("Default Quotation Layout"));
    // Reading a quotation under "Gone A" left the invoice entry of that name as it was.
    QCOMPARE(GetPrintLayout(LayoutKind::Invoice, "Gone A"), missingA);

    // Neither the name nor the default: an empty layout, read again on the next request.
    OptionsRecord.DefaultPOLayoutName = "Not there";
    const auto empty = GetPrintLayout(LayoutKind::PurchaseOrder, "Later");
    QVERIFY(empty->LayoutName.isEmpty());
    QCOMPARE(empty->colLayoutControls.count(), 0);
    QCOMPARE(empty->packedHeights(), QStringLiteral("0,0,0,0"));
    // Copies one invoice row into the purchase order table and renames it "Later". The next
    // request finds it with one object, so the empty result was not cached.
    QVERIFY(execOptions("INSERT INTO tblPOLayout SELECT * FROM tblInvoiceLayout "
                        "WHERE DataFieldInternalName = 'txtReportName'"));
    QVERIFY(execOptions("UPDATE tblPOLayout SET LayoutName = 'Later' "
                        "WHERE LayoutName = 'Default Invoice Layout'"));
    const auto later = GetPrintLayout(LayoutKind::PurchaseOrder, "Later");
    QCOMPARE(later->LayoutName, QStringLiteral("Later"));
    QCOMPARE(later->colLayoutControls.count(), 1);

    // A layout removed from the cache (the settings dialog deleted it) falls back next time.
    QVERIFY(execOptions("DELETE FROM tblPOLayout WHERE LayoutName = 'Later'"));
    // "Later" was cached by the last read; only after removing that entry, and with the real
    // default restored, does the request fall back.
    POPrintLayoutCollection().RemovePrintLayoutFromCollection("Later");
    OptionsRecord.DefaultPOLayoutName = "Default Purchase Order Layout";
    QCOMPARE(GetPrintLayout(LayoutKind::PurchaseOrder, "Later")->LayoutName,
             QStringLiteral("Default Purchase Order Layout"));
}

void TestPrintLayout::unreadableLayoutIsReportedNotCached()
{
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QVERIFY(LoadOptions());
    clearCaches();
    // "fifty" is no number, so this row's position cannot be read.
    QVERIFY(addRow("Broken", "txtTotal", "fifty,60"));

    // No other layout stands in for it: the default would print the document in a
    // layout it does not have.
    std::optional<DbFailure> failure;
    const auto layout = GetPrintLayout(LayoutKind::Invoice, "Broken", &failure);
    QVERIFY(failure);
    QVERIFY2(failure->reason().contains("txtTotal"), qPrintable(failure->reason()));
    // The failure names the object, and an empty layout is returned, neither cached nor readable
    // through ReadPrintLayout.
    QVERIFY(layout->LayoutName.isEmpty());
    QCOMPARE(layout->colLayoutControls.count(), 0);
    QVERIFY(!InvoicePrintLayoutCollection().getPrintLayoutFromCollection("Broken"));
    QVERIFY(!ReadPrintLayout(LayoutKind::Invoice, "Broken"));

    // Once the row is readable, the same name loads: the earlier failure was not remembered.
    QVERIFY(execOptions("UPDATE tblInvoiceLayout SET DataFieldPosition = '50,60' "
                        "WHERE LayoutName = 'Broken'"));
    const auto read = ReadPrintLayout(LayoutKind::Invoice, "Broken");
    QVERIFY(read);
    QCOMPARE((*read)->LayoutName, QStringLiteral("Broken"));
}

void TestPrintLayout::saveAndSaveAsRoundTrip()
{
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QVERIFY(LoadOptions());
    clearCaches();

    const auto layout = GetPrintLayout(LayoutKind::Invoice, "Default Invoice Layout");
    // Snapshot of the shipped values, taken before the edits below. The edits put quotes,
    // apostrophes and an ampersand into stored texts to check that they are written and read back
    // as they are.
    const QStringList shipped = describe(*layout);
    layout->ReportSummaryHeight = 3000;
    auto name = layout->colLayoutControls.control("txtCompanyName");
    name->XCo = 2000;
    name->PrintOutName = "Quince & Co. \"Fine\" Furniture";
    name->FontName = "Liberation Serif";
    name->FontSize = 16.5;
    name->FontItalic = true;
    layout->colLayoutControls.picture("picCompanyLogo")->PictureFullPathAndFileName =
        "/images/it's ours.png";
    layout->colLayoutControls.shape("shpBoxGrid37")->Visible = true;
    const QStringList edited = describe(*layout);
    QVERIFY(edited != shipped);

    const DbResult<void> saved = SavePrintLayout(LayoutKind::Invoice, layout);
    QVERIFY2(saved, qPrintable(saved ? QString() : saved.error()));
    // Still 155 rows after the save: the layout's rows are replaced, not added to.
    QCOMPARE(layoutRows(kInvoiceTable, "Default Invoice Layout"), 155);
    // XCo was changed without touching the text, yet Co() now reads "2000,480" (480 being the
    // shipped Y). Saving wrote the position text anew from the numbers.
    QCOMPARE(name->Co(), QStringLiteral("2000,480"));
    // ReportSummaryHeight is the third height: 3000 replaces the shipped 2760 in
    // "4920,240,2760,960".
    QCOMPARE(layout->ReportHeightProperty(), QStringLiteral("4920,240,3000,960"));
    PrintLayout reread;
    QCOMPARE(LoadPrintLayoutFromTable(OptionsConnection(), kInvoiceTable, "Default Invoice Layout",
                                      reread),
             LayoutLoad::Loaded);
    QCOMPARE(describe(reread), edited);

    // A copy saved under a new name, as the layout editor saves it; the layout itself keeps
    // its own.
    const QString newName = "O'Brien's \"Special\" Layout";
    // clone() copies the objects too: the copy's txtCompanyName is another object.
    const auto copy = layout->clone();
    copy->LayoutName = newName;
    const DbResult<void> savedAs = SavePrintLayout(LayoutKind::Invoice, copy);
    QVERIFY2(savedAs, qPrintable(savedAs ? QString() : savedAs.error()));
    QCOMPARE(layout->LayoutName, QStringLiteral("Default Invoice Layout"));
    QCOMPARE(copy->LayoutName, newName);
    QVERIFY(copy->colLayoutControls.item("txtCompanyName") != name);
    // The save put the copy into the invoice cache under its new name.
    QCOMPARE(InvoicePrintLayoutCollection().getPrintLayoutFromCollection(newName), copy);
    QCOMPARE(layoutRows(kInvoiceTable, newName), 155);
    QCOMPARE(layoutRows(kInvoiceTable, "Default Invoice Layout"), 155);
    // Clears the caches so the next read comes from the table rather than from the cached copy.
    clearCaches();
    const auto fromTable = GetPrintLayout(LayoutKind::Invoice, newName);
    QCOMPARE(fromTable->LayoutName, newName);
    QStringList expected = edited;
    // The copy read back differs from the edited layout only in its name.
    expected[0] = newName;
    QCOMPARE(describe(*fromTable), expected);

    // Saving again under a name that differs only in case replaces the rows.
    const auto upper = fromTable->clone();
    upper->LayoutName = "O'BRIEN'S \"SPECIAL\" LAYOUT";
    QVERIFY(SavePrintLayout(LayoutKind::Invoice, upper));
    QCOMPARE(layoutRows(kInvoiceTable, newName), 155);

    const auto unnamed = layout->clone();
    // A name of spaces alone is refused with an error text.
    unnamed->LayoutName = "  ";
    const DbResult<void> refused = SavePrintLayout(LayoutKind::Invoice, unnamed);
    QVERIFY(!refused);
    QVERIFY(!refused.error().isEmpty());
}

void TestPrintLayout::failedSaveLeavesTheRows()
{
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    QVERIFY(LoadOptions());
    clearCaches();
    const auto layout = GetPrintLayout(LayoutKind::Quotation, "Default Quotation Layout");
    // The trigger aborts the insert of lne1's row partway through the save.
    QVERIFY(execOptions("CREATE TRIGGER refuseLine BEFORE INSERT ON tblQuotationLayout "
                        "WHEN NEW.DataFieldInternalName = 'lne1' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    layout->colLayoutControls.control("txtReportName")->PrintOutName = "OFFER";

    const DbResult<void> saved = SavePrintLayout(LayoutKind::Quotation, layout);
    QVERIFY(!saved);
    QVERIFY2(saved.error().contains("refused"), qPrintable(saved.error()));
    // Still 138 rows, with the old print-out name: neither the removal of the old rows nor the
    // inserts before the refused one stayed.
    QCOMPARE(layoutRows("tblQuotationLayout", "Default Quotation Layout"), 138);
    QSqlQuery q(OptionsConnection());
    QVERIFY(q.exec("SELECT DataFieldPrintOutName FROM tblQuotationLayout "
                   "WHERE DataFieldInternalName = 'txtReportName'") &&
            q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("QUOTATION"));
}

void TestPrintLayout::layoutNameCombo()
{
    TestDatabases db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    // The same layout name in two cases lists once, shown as "Mine".
    QVERIFY(addRow("Mine", "lblOne", "1,1"));
    QVERIFY(addRow("MINE", "lblTwo", "2,2"));
    QComboBox combo;
    combo.addItem("stale");
    QVERIFY(FillPrintLayoutNameCombo(OptionsConnection(), kInvoiceTable, "LayoutName", "Invoice",
                                     &combo));
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(0), QStringLiteral("Default Invoice Layout"));
    QCOMPARE(combo.itemText(1), QStringLiteral("Mine"));
    // The stale item is gone, and the first listed name, the default layout, is selected.
    QCOMPARE(combo.currentIndex(), 0);

    // No rows of type "PO" are in the invoice table: the combo is left empty and the call still
    // succeeds.
    QVERIFY(
        FillPrintLayoutNameCombo(OptionsConnection(), kInvoiceTable, "LayoutName", "PO", &combo));
    QCOMPARE(combo.count(), 0);
    // A column that does not exist makes the fill report failure.
    QVERIFY(!FillPrintLayoutNameCombo(OptionsConnection(), kInvoiceTable, "No\"Column", "Invoice",
                                      &combo));
}

QTEST_MAIN(TestPrintLayout)
#include "tst_PrintLayout.moc"
