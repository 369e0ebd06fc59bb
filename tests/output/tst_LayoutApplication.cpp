/*
 * Tests how print layouts are applied to the invoice and quotation report definitions, and what
 * the rendered pages and exported files then show. init gives each test function a fresh
 * TestDatabases with options loaded, definitions registered, the layout caches of all four kinds
 * emptied and the fixture documents inserted; cleanup drops it. render creates the definition for
 * a kind, prepares it with a key and a layout, runs it, and keeps the report and its document
 * together. Tests then compare texts of named objects on the pages, or export the document to Word
 * or sheet files and read those back.
 */
#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DocumentReports.h"
#include "ExportReader.h"
#include "LayoutApplication.h"
#include "LayoutControl.h"
#include "LayoutStore.h"
#include "LineLayoutControl.h"
#include "OptionsRecord.h"
#include "PictureLayoutControl.h"
#include "PosixLocks.h"
#include "PrintLayout.h"
#include "ReportExporter.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "TestDatabases.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// An invoice of two lines and a quotation of two lines, in US dollars.
//   line 1: 2 x 1,250.00, 10 % discount, 5 % tax: gross 2,500.00, net 2,250.00, tax 112.50
//   line 2: 3 x 89.90, no discount, 5 % tax: gross 269.70, net 269.70, tax 13.485
// Subtotal 2,519.70, tax 125.985 (prints 125.99); the invoice adds 35.00 shipping and
// takes a 500.00 deposit: balance due 2,180.69. The quotation adds 35.00: 2,680.69.
bool addFixture(const TestDatabases& db)
{
    // %1 is the table, %2 its visible ID column, and %3 and %4 the extra columns and values of
    // that kind. FreightCost 35 is the shipping charge that both totals add.
    const QString header = QStringLiteral(
        "INSERT INTO %1 (%2, ReportingCurrency, CustomerFirstName, CustomerLastName, "
        "CustomerCompanyName, CustomerBAAddress1, CustomerBACity, CustomerBAPostalCode, "
        "CustomerBACountry, RecipientFirstName, RecipientLastName, CustomerSAAddress1, "
        "CustomerSACity, CustomerSACountry, SalesPersonFirstName, SalesPersonLastName, "
        "PaymentMethod, PaymentTerms, ShippingMethod, FreightCost, Others, %3) "
        "VALUES (?, 'USD (United States Dollar)', 'Alice', 'Brown', 'Brown & Daughters Ltd.', "
        "'12 Harbour Road', 'Bristol', 'BS1 4RN', 'United Kingdom', 'Tom', 'Brown', "
        "'Unit 4, Dock Lane', 'Bristol', 'United Kingdom', 'Ann', 'Lee', 'Bank transfer', "
        "'30', 'Courier', 35, 0, %4)");
    // Every line has a 5 % tax rate. %1 is the line table and %2 the column of the parent's
    // internal ID, which the first bound value fills.
    const QString line = QStringLiteral(
        "INSERT INTO %1 (%2, ProductInternalUniqueID, ProductID, BriefDescription, UnitPrice, "
        "PurchasedQuantity, DiscountRate, TaxRate) VALUES (?, ?, ?, ?, ?, ?, ?, 5)");
    const QString invoiceLine = line.arg("tblInvoiceProduct", "InvoiceInternalUniqueID");
    const QString quotationLine = line.arg("tblQuotationProduct", "QuotationInternalUniqueID");
    // The internal unique IDs are left to the database, and the tests read both documents with key
    // "1". The chain stops at the first failed statement.
    return db.exec(header.arg("tblInvoice", "InvoiceID",
                              "OrderDate, PaymentDate, POID, DeliveryNoteID, TrackID, "
                              "ShippingDate, InvoiceFooter, Deposit",
                              "'2024/03/05', '2024/04/04', 'PO-77', 'DN-5', 'TRK-9', "
                              "'2024/03/06', 'Payable within 30 days.', 500"),
                   {"INV-1001"}) &&
           db.exec(invoiceLine, {1, 1, "P-100", "Oak writing desk", 1250, 2, 10}) &&
           db.exec(invoiceLine, {1, 2, "P-200", "Brass desk lamp", 89.9, 3, 0}) &&
           db.exec(header.arg("tblQuotation", "QuotationID",
                              "QuotationDate, QuotationValidDate, ReferenceNumber, "
                              "QuotationFooter",
                              "'2024/02/01', '2024/03/01', 'REF-42', 'Prices include delivery.'"),
                   {"Q-2001"}) &&
           db.exec(quotationLine, {1, 1, "P-100", "Oak writing desk", 1250, 2, 10}) &&
           db.exec(quotationLine, {1, 2, "P-200", "Brass desk lamp", 89.9, 3, 0});
}

// Keeps the report alive beside the document it produced. prepared records whether the Prepare
// call succeeded.
struct Rendered
{
    std::unique_ptr<ReportInstance> report;
    std::shared_ptr<const ReportDocument> document;
    bool prepared = false;
};

Rendered render(LayoutKind kind, const QString& key, const std::shared_ptr<PrintLayout>& layout)
{
    Rendered r;
    const bool quotation = kind == LayoutKind::Quotation;
    // A quotation uses crpQuotationProductDetails. Every other kind, including purchase order and
    // delivery note, uses crpInvoiceBrief with its own layout.
    r.report = ReportInstance::create(quotation ? QStringLiteral("crpQuotationProductDetails")
                                                : QStringLiteral("crpInvoiceBrief"));
    if (!r.report)
        return r;
    r.prepared = bool(quotation ? PrepareQuotationReport(*r.report, key, layout)
                                : PrepareInvoiceReport(*r.report, key, layout));
    // The report runs even when preparing failed, so a test can still inspect that output. Only a
    // failed create leaves document null.
    r.document = r.report->run().document;
    return r;
}

std::shared_ptr<PrintLayout> defaultLayout(LayoutKind kind)
{
    // The default layout of a kind, under the name DefaultLayoutName gives that kind.
    return GetPrintLayout(kind, DefaultLayoutName(kind));
}

std::optional<ReportPage> firstPage(const Rendered& r)
{
    // Returns a copy of the first page, or nullopt when there is no document or it has no pages.
    // Tests QVERIFY it before use.
    if (r.document && r.document->pageCount() > 0)
        return r.document->pages[0];
    return std::nullopt;
}

// Lines 3 to 70 of invoice 1: screws, enough for two pages.
bool addScrews(const TestDatabases& db)
{
    // Adds 68 lines at 0.10 each, keys 3 to 70, to the two fixture lines: 70 lines in all, which
    // the page tests count.
    for (int i = 3; i <= 70; ++i)
        if (!db.exec("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                     "ProductInternalUniqueID, ProductID, BriefDescription, UnitPrice, "
                     "PurchasedQuantity) VALUES (1, ?, ?, 'Screw', 0.1, 1)",
                     {i, QString("P-%1").arg(i)}))
            return false;
    return true;
}

// Writes the document to path in the format its name asks for.
ReportError exportTo(const ReportDocument& document, const QString& path)
{
    // The format follows the file's name, with ExportFormat::Pdf passed as the fallback.
    return ReportExporter::writeFile(document, path,
                                     ReportExporter::formatForFileName(path, ExportFormat::Pdf));
}

const ReportPrimitive* primitive(const ReportPage& page, const QString& name)
{
    // Returns the first primitive with that object name, or null. A name printed more than once
    // yields only its first.
    for (const ReportPrimitive& p : page.primitives)
        if (p.objectName == name)
            return &p;
    return nullptr;
}

} // namespace

class TestLayoutApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultLayoutsPrintTheDocument_data();
    void defaultLayoutsPrintTheDocument();
    void everyLayoutObjectPlacesItsReportObject_data();
    void everyLayoutObjectPlacesItsReportObject();
    void objectsMissingFromTheLayoutKeepTheDefinition();
    void currencySymbolOnlyWhereTheLayoutShowsIt_data();
    void currencySymbolOnlyWhereTheLayoutShowsIt();
    void numbersUseTheSettingsSymbols();
    void headerTexts_data();
    void headerTexts();
    void keysWithoutARow();
    void documentWithoutLinesPrintsItsCharges();
    void longInvoiceRepeatsTheHeaderOnEveryPage();
    void companyLogo_data();
    void companyLogo();
    void wordExportsKeepLabelsBesideValues_data();
    void wordExportsKeepLabelsBesideValues();
    void sheetExportsShowAmountsWhole_data();
    void sheetExportsShowAmountsWhole();
    void sheetExportsKeepTheFooterOfEachPage_data();
    void sheetExportsKeepTheFooterOfEachPage();

private:
    // Recreated by init and dropped by cleanup, so every test function starts from the fixture
    // alone.
    std::unique_ptr<TestDatabases> m_db;
};

void TestLayoutApplication::init()
{
    m_db = std::make_unique<TestDatabases>();
    QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
    QVERIFY(LoadOptions());
    RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
    RegisterReportDefinitions();
    // The caches of all four kinds are emptied so each test reads its layouts from its own
    // database, not from what an earlier test cached.
    for (LayoutKind kind : {LayoutKind::Invoice, LayoutKind::Quotation, LayoutKind::PurchaseOrder,
                            LayoutKind::DeliveryNote})
        LayoutCache(kind).colPrintLayout.clear();
    QVERIFY(addFixture(*m_db));
}

void TestLayoutApplication::cleanup()
{
    m_db.reset();
}

void TestLayoutApplication::defaultLayoutsPrintTheDocument_data()
{
    QTest::addColumn<LayoutKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("documentId");
    QTest::addColumn<bool>("pricesShown");
    // Purchase order and delivery note render the invoice, so they print its ID. Only the delivery
    // note hides prices.
    QTest::newRow("invoice") << LayoutKind::Invoice << "INVOICE"
                             << "INV-1001" << true;
    QTest::newRow("purchase order") << LayoutKind::PurchaseOrder << "PURCHASE ORDER"
                                    << "INV-1001" << true;
    QTest::newRow("delivery note") << LayoutKind::DeliveryNote << "DELIVERY NOTE"
                                   << "INV-1001" << false;
    QTest::newRow("quotation") << LayoutKind::Quotation << "QUOTATION"
                               << "Q-2001" << true;
}

void TestLayoutApplication::defaultLayoutsPrintTheDocument()
{
    QFETCH(LayoutKind, kind);
    QFETCH(QString, title);
    QFETCH(QString, documentId);
    QFETCH(bool, pricesShown);

    const Rendered r = render(kind, "1", defaultLayout(kind));
    QVERIFY(r.prepared);
    const std::optional<ReportPage> page = firstPage(r);
    QVERIFY(page);
    // The two fixture lines fit on one page, so the page count reads "Page 1 of 1".
    QCOMPARE(r.document->pageCount(), 1);
    const bool quotation = kind == LayoutKind::Quotation;
    QCOMPARE(page->textsOf(quotation ? "txtQuotationID" : "txtInvoiceID"), QStringList{documentId});
    QCOMPARE(page->textsOf("txtReportName"), QStringList{title});
    QCOMPARE(page->textsOf("txtCustomerBAName"), QStringList{"Alice Brown"});
    QCOMPARE(page->textsOf("txtCustomerBACityRegionStateCountry"),
             QStringList{"Bristol, BS1 4RN, United Kingdom"});
    QCOMPARE(page->textsOf("txtCustomerBillingAddress"), QStringList{"12 Harbour Road"});
    // The shipping block names the recipient and skips the empty parts of the address.
    QCOMPARE(page->textsOf("txtCustomerSAName"), QStringList{"Tom Brown"});
    QCOMPARE(page->textsOf("txtCustomerShippingAddress"), QStringList{"Unit 4, Dock Lane"});
    QCOMPARE(page->textsOf("txtCustomerSACityRegionStateCountry"),
             QStringList{"Bristol, United Kingdom"});
    // The lines in the editor's order, by brief description.
    QCOMPARE(page->textsOf("txtProductDescription"),
             (QStringList{"Brass desk lamp", "Oak writing desk"}));
    QCOMPARE(page->textsOf("txtItemNo"), (QStringList{"1", "2"}));
    // Quantities follow the description order: lamp 3, desk 2, for a total of 5.
    QCOMPARE(page->textsOf("txtQuantity"), (QStringList{"3", "2"}));
    QCOMPARE(page->textsOf("txtTotalQuantity"), QStringList{"5"});
    QCOMPARE(page->textsOf("txtPageNofM"), QStringList{"Page 1 of 1"});
    QCOMPARE(page->textsOf(quotation ? "txtQuotationFooter" : "txtInvoiceFooter"),
             QStringList{quotation ? "Prices include delivery." : "Payable within 30 days."});

    if (!pricesShown) {
        // A delivery note must print no price values or price labels at all, and the amount checks
        // below do not apply to it.
        for (const char* hidden :
             {"txtrUnitPrice", "txtrBeforeTaxAmount", "txtrTax", "txtrSubtotalOfBeforeTaxAmount",
              "txtrBalanceDue", "lblUnitPrice", "lblBalanceDue"})
            QVERIFY2(page->textsOf(hidden).isEmpty(), hidden);
        return;
    }
    // The lamp comes first: 89.90 and the desk's 1,250.00. The desk's discount of 250.00 is 10 %
    // of its 2,500.00 gross. The lamp's tax of 13.485 prints as 13.49.
    QCOMPARE(page->textsOf("txtrUnitPrice"), (QStringList{"89.90", "1,250.00"}));
    QCOMPARE(page->textsOf("txtrBeforeTaxAmount"), (QStringList{"269.70", "2,250.00"}));
    QCOMPARE(page->textsOf("txtrDiscount"), (QStringList{"0.00", "250.00"}));
    QCOMPARE(page->textsOf("txtrTax"), (QStringList{"13.49", "112.50"}));
    // Gross before discount: 269.70 + 2,500.00 = 2,769.70. Less the 250.00 discount, that gives
    // the 2,519.70 subtotal.
    QCOMPARE(page->textsOf("txtrSubTotalOfBeforeDiscountTaxAmount"), QStringList{"$ 2,769.70"});
    QCOMPARE(page->textsOf("txtrTotalDiscount"), QStringList{"$ 250.00"});
    QCOMPARE(page->textsOf("txtrSubtotalOfBeforeTaxAmount"), QStringList{"$ 2,519.70"});
    QCOMPARE(page->textsOf("txtrTotalTax"), QStringList{"$ 125.99"});
    QCOMPARE(page->textsOf("txtrShippingAndHandling"), QStringList{"$ 35.00"});
    // The total is the sum of the amounts as they print, the half cent of the tax included.
    if (quotation) {
        // 2,519.70 + 125.99 + 35.00 = 2,680.69.
        QCOMPARE(page->textsOf("txtrQuotationTotal"), QStringList{"$ 2,680.69"});
        QCOMPARE(page->textsOf("txtReferenceNumber"), QStringList{"REF-42"});
    } else {
        QCOMPARE(page->textsOf("txtrDeposit"), QStringList{"$ 500.00"});
        // 2,519.70 + 125.99 + 35.00 - 500.00 = 2,180.69.
        QCOMPARE(page->textsOf("txtrBalanceDue"), QStringList{"$ 2,180.69"});
    }
}

void TestLayoutApplication::everyLayoutObjectPlacesItsReportObject_data()
{
    QTest::addColumn<LayoutKind>("kind");
    QTest::addColumn<QString>("definition");
    QTest::newRow("invoice") << LayoutKind::Invoice << "crpInvoiceBrief";
    QTest::newRow("delivery note") << LayoutKind::DeliveryNote << "crpInvoiceBrief";
    QTest::newRow("quotation") << LayoutKind::Quotation << "crpQuotationProductDetails";
}

// A layout whose every object is moved and resized, applied over the default one:
// each report object ends exactly where its layout object says, whatever the first
// layout gave it, and the one definition object no layout governs stays put.
void TestLayoutApplication::everyLayoutObjectPlacesItsReportObject()
{
    QFETCH(LayoutKind, kind);
    QFETCH(QString, definition);
    const bool quotation = kind == LayoutKind::Quotation;
    auto report = ReportInstance::create(definition);
    QVERIFY(report);
    // The reference number's place is taken from the fresh definition before any layout is
    // applied, for the check at the end.
    const QRect reference = quotation ? report->object("txtReferenceNumber")->rect() : QRect();

    const std::shared_ptr<PrintLayout> first = defaultLayout(kind);
    const std::shared_ptr<PrintLayout> moved = first->clone();
    // The default layouts hold 138 objects for the quotation and 155 for the invoice kinds.
    QCOMPARE(moved->colLayoutControls.count(), quotation ? 138 : 155);
    for (const auto& o : moved->colLayoutControls) {
        o->XCo += 7;
        o->YCo += 11;
        o->lWidth += 3;
        // Lines get a height of 999 that must not reach the report, since a report line runs level
        // from XCo to XCo + lWidth at YCo.
        o->lHeight = o->kind() == LayoutObject::Kind::Line ? 999 : o->lHeight + 5;
        // Flipping visibility makes every object's hidden state differ from what the default
        // layout gave it.
        o->Visible = !o->Visible;
        if (auto c = std::dynamic_pointer_cast<LayoutControl>(o))
            c->PrintOutName += " (moved)";
    }
    // Four heights, in the order of the sections checked below: header 5000, details 300, summary
    // 2000, footer 700.
    moved->setReportHeightProperty("5000,300,2000,700");
    const auto apply = quotation ? ApplyQuotationLayoutToReport : ApplyInvoiceLayoutToReport;
    // The default is applied first and the moved layout second. Every value checked must come from
    // the second, so applying a layout overwrites earlier values rather than only filling gaps.
    apply(*first, *report);
    apply(*moved, *report);

    for (const auto& l : moved->colLayoutControls) {
        const QString name = l->LayoutControlName;
        const ReportObject* o = report->object(name);
        QVERIFY2(o, qPrintable(name));
        if (l->kind() == LayoutObject::Kind::Line) {
            QCOMPARE(o->kind(), ReportObject::Kind::Line);
            QCOMPARE(QLine(o->left(), o->top(), o->right(), o->bottom()),
                     QLine(l->XCo, l->YCo, l->XCo + l->lWidth, l->YCo));
        } else {
            QVERIFY2(o->rect() == QRect(l->XCo, l->YCo, l->lWidth, l->lHeight), qPrintable(name));
        }
        QVERIFY2(o->isHidden() == !l->Visible, qPrintable(name));
        const auto c = std::dynamic_pointer_cast<LayoutControl>(l);
        // Only text objects take the print-out name as their text; lines, shapes and pictures are
        // not compared.
        if (c && o->kind() == ReportObject::Kind::Text)
            QVERIFY2(o->text() == c->PrintOutName, qPrintable(name));
    }
    const int heights[] = {5000, 300, 2000, 700};
    const char* sections[] = {"secReportHeader", "secReportDetails", "secReportSummary",
                              "secReportFooter"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(report->section(sections[i])->height(), heights[i]);
    if (quotation)
        QCOMPARE(report->object("txtReferenceNumber")->rect(), reference);
}

void TestLayoutApplication::objectsMissingFromTheLayoutKeepTheDefinition()
{
    auto report = ReportInstance::create("crpInvoiceBrief");
    auto untouched = ReportInstance::create("crpInvoiceBrief");
    QVERIFY(report && untouched);

    PrintLayout empty;
    // An empty layout must leave every object's place and the details height as the definition has
    // them.
    ApplyInvoiceLayoutToReport(empty, *report);
    for (const char* name : {"txtrUnitPrice", "picCompanyLogo", "lblBillTo", "lne1", "shpBoxGrid1"})
        QCOMPARE(report->object(name)->rect(), untouched->object(name)->rect());
    QCOMPARE(report->section("secReportDetails")->height(),
             untouched->section("secReportDetails")->height());

    PrintLayout partial;
    partial.setReportHeightProperty("4000,260,2000,800");
    partial.AddLayoutControl("lblBillTo", "lbl");
    auto label = partial.colLayoutControls.control("lblBillTo");
    // The coordinates are x then y, and the size is height then width, so the label lands at
    // QRect(700, 2300, 2000, 240).
    label->setCo("700,2300");
    label->setHeightWidth("240,2000");
    label->PrintOutName = "Invoice to:";
    label->Visible = true;
    ApplyInvoiceLayoutToReport(partial, *report);
    QCOMPARE(report->object("lblBillTo")->rect(), QRect(700, 2300, 2000, 240));
    QCOMPARE(report->text("lblBillTo"), QStringLiteral("Invoice to:"));
    QCOMPARE(report->object("txtrUnitPrice")->rect(), untouched->object("txtrUnitPrice")->rect());
    // The details height is the second of the four values, 260. Objects missing from the partial
    // layout still keep the definition's places.
    QCOMPARE(report->section("secReportDetails")->height(), 260);
}

void TestLayoutApplication::currencySymbolOnlyWhereTheLayoutShowsIt_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shown") << true << "$ "
                           << "$ ";
    QTest::newRow("not shown") << false << "$ "
                               << "";
    QTest::newRow("shown, none known") << true << ""
                                       << "";
}

void TestLayoutApplication::currencySymbolOnlyWhereTheLayoutShowsIt()
{
    QFETCH(bool, show);
    QFETCH(QString, symbol);
    QFETCH(QString, expected);
    auto report = ReportInstance::create("crpInvoiceBrief");
    QVERIFY(report);
    const std::shared_ptr<PrintLayout> layout = defaultLayout(LayoutKind::Invoice)->clone();
    layout->colLayoutControls.control("txtrBalanceDue")->ShowCurrencySymbol = show;
    layout->CurrencySymbol = symbol;
    // The symbol reaches the amount's format only when that control shows it and the layout
    // carries one; otherwise the format holds an empty string.
    ApplyInvoiceLayoutToReport(*layout, *report);
    QCOMPARE(report->object("txtrBalanceDue")->format().currencySymbol, expected);
}

void TestLayoutApplication::numbersUseTheSettingsSymbols()
{
    OptionsRecord.DecimalSymbol = ",";
    OptionsRecord.ThousandSymbol = ".";
    // A reporting currency with no row in the currency table yields no symbol, so the balance
    // prints bare with the settings' separators.
    QVERIFY(m_db->exec("UPDATE tblInvoice SET ReportingCurrency = 'XYZ (Nowhere)'"));
    const std::shared_ptr<PrintLayout> layout = defaultLayout(LayoutKind::Invoice);
    const Rendered r = render(LayoutKind::Invoice, "1", layout);
    QVERIFY(r.prepared);
    const std::optional<ReportPage> page = firstPage(r);
    QVERIFY(page);
    QCOMPARE(page->textsOf("txtrBalanceDue"), QStringList{"2.180,69"});
    QCOMPARE(page->textsOf("txtrUnitPrice"), (QStringList{"89,90", "1.250,00"}));
    // The layout keeps what the output wrote into it.
    QCOMPARE(layout->DecimalSymbol, QStringLiteral(","));
    QCOMPARE(layout->CurrencySymbol, QString());

    // Settings without symbols (not loaded) leave the definition's own.
    OptionsRecord.DecimalSymbol.clear();
    OptionsRecord.ThousandSymbol.clear();
    // The same layout object is used again while it still holds ",". The amount must follow the
    // definition's separators, not what the earlier output wrote.
    const Rendered plain = render(LayoutKind::Invoice, "1", layout);
    QCOMPARE(firstPage(plain)->textsOf("txtrBalanceDue"), QStringList{"2,180.69"});
}

void TestLayoutApplication::headerTexts_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("expected");
    // Each row changes columns of the fixture invoice and checks one text of the prepared report,
    // without running it.
    QTest::newRow("second address line only")
        << "CustomerBAAddress1 = NULL, CustomerBAAddress2 = 'Suite 9'"
        << "txtCustomerBillingAddress"
        << "Suite 9";
    QTest::newRow("city and country") << "CustomerBAPostalCode = '', CustomerBARegion = NULL"
                                      << "txtCustomerBACityRegionStateCountry"
                                      << "Bristol, United Kingdom";
    // A missing first name keeps the joining blank, giving " Brown". With no salesperson at all,
    // only the blank remains.
    QTest::newRow("no first name") << "CustomerFirstName = NULL"
                                   << "txtCustomerBAName"
                                   << " Brown";
    QTest::newRow("no salesperson") << "SalesPersonFirstName = NULL, SalesPersonLastName = NULL"
                                    << "txtSalesPerson"
                                    << " ";
    // A date stored as yyyy/MM/dd prints as month abbreviation, day and year.
    QTest::newRow("date shown as text") << "PaymentDate = '2024/12/01'"
                                        << "txtPaymentDueDate"
                                        << "Dec 01, 2024";
    QTest::newRow("null date prints nothing, not the layout's placeholder") << "ShippingDate = NULL"
                                                                            << "txtShippingDate"
                                                                            << "";
}

void TestLayoutApplication::headerTexts()
{
    QFETCH(QString, set);
    QFETCH(QString, object);
    QFETCH(QString, expected);
    // The set text is spliced into the statement, and it only ever comes from the data rows above.
    QVERIFY(m_db->exec("UPDATE tblInvoice SET " + set));
    auto report = ReportInstance::create("crpInvoiceBrief");
    QVERIFY(report);
    QVERIFY(PrepareInvoiceReport(*report, "1", defaultLayout(LayoutKind::Invoice)));
    QCOMPARE(report->text(object), expected);
}

// A key without a row keeps the layout's texts; a key that is no number is a failure,
// and the report is still prepared from the layout.
void TestLayoutApplication::keysWithoutARow()
{
    auto report = ReportInstance::create("crpInvoiceBrief");
    QVERIFY(report);
    // Key 99 matches no invoice, so the layout's placeholder texts beginning with "*" stay.
    QVERIFY(PrepareInvoiceReport(*report, "99", defaultLayout(LayoutKind::Invoice)));
    QCOMPARE(report->text("txtInvoiceID"), QStringLiteral("*Invoice ID"));
    QCOMPARE(report->text("txtPrintDate"), QStringLiteral("*Print Date"));
    // The failed prepare leaves the texts as the layout set them, and the report can still run.
    QVERIFY(!PrepareInvoiceReport(*report, "1 OR 1=1", defaultLayout(LayoutKind::Invoice)));
    QCOMPARE(report->text("txtInvoiceID"), QStringLiteral("*Invoice ID"));
    QVERIFY(report->run().ok());

    // With a real row, the print date becomes today's date in the yyyy/MM/dd form as
    // FormatDateText shows it.
    QVERIFY(PrepareInvoiceReport(*report, "1", defaultLayout(LayoutKind::Invoice)));
    QCOMPARE(report->text("txtPrintDate"),
             FormatDateText(QDate::currentDate().toString("yyyy/MM/dd")));
}

void TestLayoutApplication::documentWithoutLinesPrintsItsCharges()
{
    QVERIFY(m_db->exec("DELETE FROM tblInvoiceProduct"));
    const Rendered r = render(LayoutKind::Invoice, "1", defaultLayout(LayoutKind::Invoice));
    const std::optional<ReportPage> page = firstPage(r);
    QVERIFY(page);
    QVERIFY(page->textsOf("txtItemNo").isEmpty());
    QVERIFY(page->textsOf("txtProductDescription").isEmpty());
    QCOMPARE(page->textsOf("txtrSubtotalOfBeforeTaxAmount"), QStringList{"$ 0.00"});
    // With no lines, the subtotal and tax are 0.00. Adding 35.00 shipping and taking the 500.00
    // deposit gives -465.00, with the minus printed before the symbol.
    QCOMPARE(page->textsOf("txtrBalanceDue"), QStringList{"-$ 465.00"});
    QCOMPARE(page->textsOf("txtTotalQuantity"), QStringList{"0"});
}

void TestLayoutApplication::longInvoiceRepeatsTheHeaderOnEveryPage()
{
    QVERIFY(addScrews(*m_db));
    const Rendered r = render(LayoutKind::Invoice, "1", defaultLayout(LayoutKind::Invoice));
    QVERIFY(r.document);
    const int pages = r.document->pageCount();
    // The 70 lines must spill past one page.
    QVERIFY(pages >= 2);
    int lines = 0;
    for (int p = 0; p < pages; ++p) {
        const ReportPage& page = r.document->pages[size_t(p)];
        // Every page repeats the invoice ID, the column label and its own "Page n of m". Only the
        // last page carries the balance due.
        QCOMPARE(page.textsOf("txtInvoiceID"), QStringList{"INV-1001"});
        QCOMPARE(page.textsOf("lblProductDescription"), QStringList{"Description"});
        QCOMPARE(page.textsOf("txtPageNofM"),
                 QStringList{QString("Page %1 of %2").arg(p + 1).arg(pages)});
        QCOMPARE(page.textsOf("txtrBalanceDue").size(), p == pages - 1 ? 1 : 0);
        lines += int(page.textsOf("txtItemNo").size());
    }
    // The item numbers across all pages must add up to every line exactly once.
    QCOMPARE(lines, 70);
}

void TestLayoutApplication::companyLogo_data()
{
    QTest::addColumn<QString>("picture"); // "logo", "missing", "empty", "books", "shared memory"
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("fallbackInstalled");
    QTest::addColumn<QString>("expected"); // "logo", "fallback", "nothing"
    QTest::newRow("logo") << "logo" << true << true << "logo";
    QTest::newRow("missing file") << "missing" << true << true << "fallback";
    QTest::newRow("missing file, no fallback") << "missing" << true << false << "nothing";
    QTest::newRow("hidden") << "logo" << false << true << "nothing";
    QTest::newRow("empty path") << "empty" << true << true << "nothing";
    // Never opened: closing them again would drop SQLite's locks.
    QTest::newRow("the business database") << "books" << true << true << "nothing";
    QTest::newRow("the settings database's shared memory")
        << "shared memory" << true << true << "nothing";
}

void TestLayoutApplication::companyLogo()
{
    QFETCH(QString, picture);
    QFETCH(bool, visible);
    QFETCH(bool, fallbackInstalled);
    QFETCH(QString, expected);

    const QDir program(AppGlobals::ApplicationFolder);
    const QString fallback = program.filePath("image/imgLayoutImageNotFound.gif");
    // The fallback picture is copied from the source tree into the program folder only for rows
    // that expect it there.
    if (fallbackInstalled) {
        QVERIFY(program.mkpath("image"));
        QVERIFY(
            QFile::copy(ZAP_SOURCE_DIR "/resources/image/imgLayoutImageNotFound.gif", fallback));
    }
    // A plain red 200 x 100 image, so its pixels tell it apart from the fallback picture.
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoPath = program.filePath("myCompanyLogo.png");
    QVERIFY(logo.save(logoPath));

    const std::shared_ptr<PrintLayout> layout = defaultLayout(LayoutKind::Invoice)->clone();
    auto pic = layout->colLayoutControls.picture("picCompanyLogo");
    QVERIFY(pic);
    // The "empty" row has no key in this map, so value() gives the empty path that row needs.
    const QMap<QString, QString> paths{{"logo", logoPath},
                                       {"missing", program.filePath("gone/logo.bmp")},
                                       {"books", m_db->main().databaseName()},
                                       {"shared memory", m_db->options().databaseName() + "-shm"}};
    pic->PictureFullPathAndFileName = paths.value(picture);
    pic->Visible = visible;
    // The locks on both databases and their journals are watched across the render, and none may
    // be dropped by the time it ends.
    const QStringList books =
        PosixLocks::withJournals({m_db->main().databaseName(), m_db->options().databaseName()});
    const PosixLocks::Witnesses witnesses(books);
    QCOMPARE(witnesses.watched(), books);
    const Rendered r = render(LayoutKind::Invoice, "1", layout);
    QCOMPARE(witnesses.dropped(), QStringList());
    const std::optional<ReportPage> page = firstPage(r);
    QVERIFY(page);
    QCOMPARE(page->textsOf("txtInvoiceID"), QStringList{"INV-1001"});

    const ReportPrimitive* shown = primitive(*page, "picCompanyLogo");
    // A hidden logo, an empty path, a database file and a missing file with no fallback must all
    // leave no picture primitive at all.
    if (expected == "nothing") {
        QVERIFY(!shown);
        return;
    }
    QVERIFY(shown);
    QCOMPARE(shown->type, ReportPrimitive::Type::Image);
    // Whatever picture is drawn must lie inside the logo's area of the page.
    QVERIFY(QRect(600, 480, 1080, 1080).contains(shown->rect));
    const QImage want = expected == "logo" ? logo : QImage(fallback);
    QVERIFY(!want.isNull());
    QCOMPARE(shown->image.size(), want.size());
    // The same size and the same pixel, halfway across and five rows down, must match the expected
    // image.
    QCOMPARE(shown->image.pixelColor(want.width() / 2, 5), want.pixelColor(want.width() / 2, 5));
}

void TestLayoutApplication::wordExportsKeepLabelsBesideValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("rtf") << "invoice.rtf";
    QTest::newRow("doc") << "invoice.doc";
    QTest::newRow("docx") << "invoice.docx";
}

// The invoice's line of phone, shipping zone and tracking number: in the file each text
// is where the preview prints it, labels and values in the preview's order, in 8-point
// type for the layout's 8.25 points (Word and rich text count half-points).
void TestLayoutApplication::wordExportsKeepLabelsBesideValues()
{
    QFETCH(QString, name);
    // Fills the phone, shipping zone and tracking number so that every text on the zone's line is
    // non-empty.
    QVERIFY(m_db->exec("UPDATE tblInvoice SET CustomerPhone = '+44 20 7946 0958', "
                       "CustomerSAShippingZone = 'Zone B', TrackID = 'TRK-99812'"));
    const Rendered r = render(LayoutKind::Invoice, "1", defaultLayout(LayoutKind::Invoice));
    const std::optional<ReportPage> page = firstPage(r);
    QVERIFY(page);
    const ReportPrimitive* zone = primitive(*page, "txtCustomerSAShippingZone");
    QVERIFY(zone);
    // The preview's texts on the zone's line, left to right, each at its aligned edge.
    std::vector<const ReportPrimitive*> line;
    // Collects the non-empty texts whose top edge equals the zone's, meaning those on the same
    // printed line.
    for (const ReportPrimitive& p : page->primitives)
        if (p.type == ReportPrimitive::Type::Text && !p.text.isEmpty() &&
            p.rect.top() == zone->rect.top())
            line.push_back(&p);
    std::sort(line.begin(), line.end(), [](const ReportPrimitive* a, const ReportPrimitive* b) {
        return a->rect.left() < b->rect.left();
    });
    const int margin = r.document->pageSetup.leftMargin;
    QStringList expected;
    for (const ReportPrimitive* p : line)
        expected << ((p->flags & Qt::AlignRight)
                         ? QStringLiteral("%1 @R%2").arg(p->text).arg(p->rect.right() + 1 - margin)
                         : QStringLiteral("%1 @L%2").arg(p->text).arg(p->rect.left() - margin));
    QCOMPARE(expected.size(), 6); // Phone:, its value, Shipping Zone:, Zone B, Tracking No.:, ...

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const ReportError error = exportTo(*r.document, path);
    QVERIFY2(!error, qPrintable(error.message()));
    // The file's row holding "Zone B" must list the same six places in order, each at size 16
    // half-points.
    const QList<WordRow> rows = wordRows(path);
    const WordRow row = rowWith(rows, "Zone B");
    QCOMPARE(places(row), expected);
    QCOMPARE(sizes(row), QList<int>(6, 16));
}

void TestLayoutApplication::sheetExportsShowAmountsWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("xls") << "invoice.xls";
    QTest::newRow("xlsx") << "invoice.xlsx";
}

// An invoice of five-figure amounts, computed to more decimals than they print: every
// amount shows as printed, the value keeping its precision in a number format of the
// printed decimals, in a column as wide as the amount printed in its font, so no
// spreadsheet shows "###" for it.
void TestLayoutApplication::sheetExportsShowAmountsWhole()
{
    QFETCH(QString, name);
    // 7,322.734 x 2 = 14,645.468, which prints as 14,645.47. The cell must keep the longer value
    // while showing the printed one.
    QVERIFY(m_db->exec("UPDATE tblInvoiceProduct SET UnitPrice = 7322.734 "
                       "WHERE InvoiceInternalUniqueID = 1 AND ProductID = 'P-100'"));
    const Rendered r = render(LayoutKind::Invoice, "1", defaultLayout(LayoutKind::Invoice));
    const std::optional<ReportPage> page = firstPage(r);
    QVERIFY(page);
    // The desk is the second line, by its description.
    QCOMPARE(page->textsOf("txtrBeforeDiscountTaxAmount").value(1), QStringLiteral("14,645.47"));
    // The printed amounts, in their fonts.
    std::vector<const ReportPrimitive*> printed;
    // Only primitives carrying a number take part; labels and other texts are left out.
    for (const ReportPrimitive& p : page->primitives)
        if (p.valueKind == ReportPrimitive::ValueKind::Number)
            printed.push_back(&p);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const ReportError error = exportTo(*r.document, path);
    QVERIFY2(!error, qPrintable(error.message()));
    ReadSheet sheet;
    QVERIFY(readSheet(path, &sheet));
    int amounts = 0;
    // Every numeric cell must match a printed amount both by value and by its text in the cell's
    // format. It must also have that amount's point size and sit in a column at least as wide as
    // the printed text.
    for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
        if (!it->isNumber)
            continue;
        // The amount printed of this value and as the cell shows it.
        const QString shown = shownInFormat(it->number, it->format);
        const auto same = std::find_if(printed.begin(), printed.end(), [&](const auto* p) {
            return qFuzzyCompare(p->number, it->number) && p->text == shown;
        });
        QVERIFY2(same != printed.end(), qPrintable(QString::number(it->number) + " as " + shown));
        const ReportPrimitive* p = *same;
        const ReportFont& font = r.document->font(p->font);
        QCOMPARE(it->pointSize, font.pointSize);
        QVERIFY2(sheet.columnTwips.value(it.key().second) >=
                     printedWidth(p->text, font.family, font.pointSize, font.bold),
                 qPrintable(p->text));
        ++amounts;
    }
    // Requiring at least ten amounts keeps the loop from passing with next to nothing checked.
    QVERIFY(amounts >= 10);
}

void TestLayoutApplication::sheetExportsKeepTheFooterOfEachPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("twoPages");
    QTest::newRow("xls, one page") << "invoice.xls" << false;
    QTest::newRow("xlsx, one page") << "invoice.xlsx" << false;
    QTest::newRow("xls, two pages") << "invoice.xls" << true;
    QTest::newRow("xlsx, two pages") << "invoice.xlsx" << true;
}

// The invoice's footer text and page number follow the last line of each page, as the
// preview shows them; the header with the column labels comes once, at the top.
void TestLayoutApplication::sheetExportsKeepTheFooterOfEachPage()
{
    QFETCH(QString, name);
    QFETCH(bool, twoPages);
    if (twoPages)
        QVERIFY(addScrews(*m_db));
    const Rendered r = render(LayoutKind::Invoice, "1", defaultLayout(LayoutKind::Invoice));
    QVERIFY(r.document);
    const int pages = r.document->pageCount();
    QCOMPARE(pages, twoPages ? 2 : 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const ReportError error = exportTo(*r.document, path);
    QVERIFY2(!error, qPrintable(error.message()));
    ReadSheet sheet;
    QVERIFY(readSheet(path, &sheet));

    // The single row of column labels comes first, and the lines follow on the rows after it in
    // page order.
    const int labels = sheet.rowWith("Description");
    QVERIFY(labels > 0);
    int row = labels + 1;
    for (int p = 0; p < pages; ++p) {
        const ReportPage page = r.document->pages[size_t(p)];
        // The page's lines, each on a row of its own with its product ID.
        for (const QString& productId : page.textsOf("txtProductID")) {
            QVERIFY2(sheet.rowTexts(row).contains(productId), qPrintable(productId));
            ++row;
        }
        if (p == pages - 1) { // the totals, down to the balance due
            const int balance = sheet.rowWith("Balance Due");
            QVERIFY(balance >= row);
            // The totals run down to the balance due. The closing thanks follows, and the footer
            // begins on the row after it.
            row = sheet.rowWith("Thank you for your business!") + 1;
            QVERIFY(row > balance);
        }
        QCOMPARE(page.textsOf("txtInvoiceFooter"), QStringList{"Payable within 30 days."});
        QCOMPARE(page.textsOf("txtPageNofM"),
                 QStringList{QString("Page %1 of %2").arg(p + 1).arg(pages)});
        // Each page's footer text and page number take the two rows right after its last line or,
        // on the last page, after the thanks.
        QCOMPARE(sheet.rowTexts(row), QStringList{"Payable within 30 days."});
        QCOMPARE(sheet.rowTexts(row + 1),
                 QStringList{QString("Page %1 of %2").arg(p + 1).arg(pages)});
        row += 2;
    }
    // Nothing may follow the last footer, and "Description" must appear in exactly one cell, even
    // with two pages.
    QCOMPARE(sheet.rowCount(), row);
    QCOMPARE(std::count_if(sheet.cells.cbegin(), sheet.cells.cend(),
                           [](const ReadCell& c) { return c.text == "Description"; }),
             1);
}

QTEST_MAIN(TestLayoutApplication)
#include "tst_LayoutApplication.moc"
