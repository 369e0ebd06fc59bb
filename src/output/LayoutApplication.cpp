/*
 * Applies a loaded print layout to the report objects of the invoice or quotation definition.
 * applyLayout walks three name tables, keeping the entries that belong to the chosen document. For
 * each name that exists in the report with the expected kind, it copies geometry, appearance, text
 * or number format from the layout object of the same name. It then handles the logo, the line
 * lne1, the numbered grid boxes and the four band heights. SetDocumentPrintLayout installs a
 * header handler that keeps its own reference to the layout and re-places the logo each time the
 * header is formatted, through PlaceCompanyLogo.
 */
#include "LayoutApplication.h"

#include "AppGlobals.h"
#include "LayoutControl.h"
#include "LineLayoutControl.h"
#include "PictureLayoutControl.h"
#include "PrintLayout.h"
#include "ReportInstance.h"
#include "ShapeLayoutControl.h"

#include <QDir>

#include <algorithm>

namespace {

// Selects which flag of each table entry counts and how many grid boxes are visited.
enum class Document
{
    Invoice,
    Quotation
};

// One report object name, with a flag for each document definition; an entry whose flag is false
// for the document is skipped, so that report object keeps its settings.
struct Entry
{
    const char* name;
    bool invoice;
    bool quotation;
};

// Header texts; those that show document values get them after the layout.
constexpr Entry kHeaderTexts[] = {
    {"txtReportName", true, true},
    {"txtCompanyName", true, true},
    {"txtCompanyAddress", true, true},
    {"txtCompanyCityStateAndPostalCode", true, true},
    {"txtCompanyPhoneAndFax", true, true},
    {"txtInvoiceID", true, false},
    {"txtOrderDate", true, false},
    {"txtVATRegistrationNumber", true, true},
    {"txtCustomerBAName", true, true},
    {"txtCustomerBATitle", true, true},
    {"txtCustomerBACompanyName", true, true},
    {"txtCustomerBillingAddress", true, true},
    {"txtCustomerBACityRegionStateCountry", true, true},
    {"txtCustomerPhone", true, true},
    {"txtCustomerFax", true, true},
    {"txtCustomerVATRegistrationNumber", true, true},
    {"txtCompanyEmailAndWebsiteAddress", true, true},
    {"txtCustomerSAName", true, true},
    {"txtCustomerSATitle", true, true},
    {"txtCustomerSACompanyName", true, true},
    {"txtCustomerShippingAddress", true, true},
    {"txtCustomerSACityRegionStateCountry", true, true},
    {"txtCustomerSAShippingZone", true, true},
    {"txtPrintDate", true, true},
    {"txtSalesPerson", true, true},
    {"txtPOID", true, false},
    {"txtQuotationID", true, true},
    {"txtQuotationDate", false, true},
    {"txtDeliveryNoteID", true, false},
    {"txtTrackID", true, false},
    {"txtShippingMethod", true, true},
    {"txtShippingDate", true, false},
    {"txtPaymentMethod", true, true},
    {"txtQuotationValidDate", false, true},
    {"txtPaymentDueDate", true, false},
    {"txtPaymentTerms", true, true},
    {"txtQuotationConfirmation", false, true},
    {"txtSalesPersonSignature", false, true},
    {"txtCustomerSignature", false, true},
    {"txtThankYou", true, true},
};

// Fields of the lines, totals, footer and page number.
constexpr Entry kFields[] = {
    {"txtItemNo", true, true},
    {"txtProductID", true, true},
    {"txtProductDescription", true, true},
    {"txtProductDetails", true, true},
    {"txtrUnitPrice", true, true},
    {"txtQuantity", true, true},
    {"txtrDiscount", true, true},
    {"txtrTax", true, true},
    {"txtTaxRate", true, true},
    {"txtrBeforeDiscountTaxAmount", true, true},
    {"txtrBeforeTaxAmount", true, true},
    {"txtrSubtotalOfBeforeTaxAmount", true, true},
    {"txtrTotalTax", true, true},
    {"txtrShippingAndHandling", true, true},
    {"txtrOthers", true, true},
    {"txtrQuotationTotal", false, true},
    {"txtrDeposit", true, false},
    {"txtrBalanceDue", true, false},
    {"txtrSubTotalOfBeforeDiscountTaxAmount", true, true},
    {"txtrTotalDiscount", true, true},
    {"txtTotalQuantity", true, true},
    {"txtQuotationFooter", false, true},
    {"txtInvoiceFooter", true, false},
    {"txtPageNofM", true, true},
};

// Labels take their printed text from PrintOutName just as header texts do; they are applied after
// the fields.
constexpr Entry kLabels[] = {
    {"lblInvoiceID", true, false},
    {"lblOrderDate", true, false},
    {"lblPrintDate", true, true},
    {"lblVATRegistrationNumber", true, true},
    {"lblBillTo", true, true},
    {"lblShipTo", true, true},
    {"lblPhone", true, true},
    {"lblFax", true, true},
    {"lblCustomerVATRegistrationNumber", true, true},
    {"lblShippingZone", true, true},
    {"lblSalesPerson", true, true},
    {"lblPOID", true, false},
    {"lblQuotationID", true, true},
    {"lblQuotationDate", false, true},
    {"lblDeliveryNoteID", true, false},
    {"lblTrackID", true, false},
    {"lblShippingMethod", true, true},
    {"lblShippingDate", true, false},
    {"lblPaymentMethod", true, true},
    {"lblQuotationValidDate", false, true},
    {"lblPaymentDueDate", true, false},
    {"lblPaymentTerms", true, true},
    {"lblItemNo", true, true},
    {"lblProductID", true, true},
    {"lblProductDescription", true, true},
    {"lblProductDetails", true, true},
    {"lblUnitPrice", true, true},
    {"lblQuantity", true, true},
    {"lblDiscount", true, true},
    {"lblTax", true, true},
    {"lblTaxRate", true, true},
    {"lblBeforeDiscountTaxAmount", true, true},
    {"lblBeforeTaxAmount", true, true},
    {"lblSubtotalOfBeforeTaxAmount", true, true},
    {"lblTotalTax", true, true},
    {"lblShippingAndHandling", true, true},
    {"lblOthers", true, true},
    {"lblQuotationTotal", false, true},
    {"lblDeposit", true, false},
    {"lblBalanceDue", true, false},
    {"lblSubTotalOfBeforeDiscountTaxAmount", true, true},
    {"lblTotalDiscount", true, true},
    {"lblTotalQuantity", true, true},
};

// For example, txtQuotationDate has invoice false, so an invoice run leaves that object alone.
bool belongs(const Entry& e, Document document)
{
    return document == Document::Invoice ? e.invoice : e.quotation;
}

// A function-local static, so the name is built once on first use and shared by applyLayout,
// placeLogoFromLayout and PlaceCompanyLogo.
const QString& logoName()
{
    static const QString name = QStringLiteral("picCompanyLogo");
    return name;
}

// The window system's colour: red in the lowest byte, then green, then blue.
QColor colorOf(qint32 value)
{
    // Converting to unsigned before shifting avoids sign extension for negative values; 65280
    // (0x00FF00) gives red 0, green 255, blue 0, and the top byte is ignored.
    const quint32 v = quint32(value);
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

void applyGeometry(ReportObject& o, const LayoutObject& l)
{
    // A negative width or height from the layout becomes 0, so the rectangle is never inverted;
    // XCo and YCo pass through unchanged, even when negative.
    o.setRect(QRect(l.XCo, l.YCo, std::max(0, l.lWidth), std::max(0, l.lHeight)));
}

// Font, colour, alignment and borders, as texts and fields share them.
void applyAppearance(ReportObject& o, const LayoutControl& l)
{
    // Face, size, styles and colour change only when the layout names a face; with an empty
    // FontName all of them, colour included, keep what the report object had.
    if (!l.FontName.isEmpty()) {
        ReportFont font = o.font();
        font.family = l.FontName;
        // A size of 0 or less keeps the object's point size while face and styles still change.
        if (l.FontSize > 0)
            font.pointSize = l.FontSize;
        font.bold = l.FontBold;
        font.italic = l.FontItalic;
        font.underline = l.FontUnderline;
        font.strikeOut = l.FontStrikeThru;
        o.setFont(font);
        o.setTextColor(colorOf(l.FontColor));
    }
    // Only values inside HAlign's Left..Justify range are cast; anything else, such as the default
    // 0, keeps the current alignment.
    if (l.FontAlignment >= int(HAlign::Left) && l.FontAlignment <= int(HAlign::Justify))
        o.setAlignment(HAlign(l.FontAlignment));
    // Any nonzero Border, whatever its number, gives all four sides a border of width 1; 0 removes
    // them.
    o.setAllBorders(l.Border != 0 ? 1 : 0);
}

void ApplyLayoutToPictureObject(const PrintLayout& layout, ReportObject& o)
{
    // picture() returns null both for an absent name and for an object of another kind; either way
    // the report object is left as it was.
    const auto l = layout.colLayoutControls.picture(o.name());
    if (!l)
        return;
    applyGeometry(o, *l);
    o.setHidden(!l->Visible);
}

void ApplyLayoutToTextObject(const PrintLayout& layout, ReportObject& o)
{
    const auto l = layout.colLayoutControls.control(o.name());
    if (!l)
        return;
    // The layout's text replaces whatever the definition printed, so header texts that show
    // document values must be filled after this call.
    o.setText(l->PrintOutName);
    applyGeometry(o, *l);
    applyAppearance(o, *l);
    o.setHidden(!l->Visible);
}

void ApplyLayoutToFieldObject(const PrintLayout& layout, ReportObject& o)
{
    const auto l = layout.colLayoutControls.control(o.name());
    if (!l)
        return;
    applyGeometry(o, *l);
    applyAppearance(o, *l);
    // With ShowCurrencySymbol off the symbol is cleared rather than left, so the field prints none
    // even if the definition had one.
    o.setCurrencySymbol(l->ShowCurrencySymbol ? layout.CurrencySymbol : QString());
    // An empty symbol would run the digits of the two sides together.
    if (!layout.DecimalSymbol.isEmpty())
        o.setDecimalSymbol(layout.DecimalSymbol);
    // As with the decimal symbol, an empty thousand symbol keeps the report's own.
    if (!layout.ThousandSymbol.isEmpty())
        o.setThousandSymbol(layout.ThousandSymbol);
    o.setHidden(!l->Visible);
}

void ApplyLayoutToBoxObject(const PrintLayout& layout, ReportObject& o)
{
    const auto l = layout.colLayoutControls.shape(o.name());
    if (!l)
        return;
    applyGeometry(o, *l);
    o.setHidden(!l->Visible);
}

// A printed line is always horizontal: lHeight is not used.
void ApplyLayoutToLineObject(const PrintLayout& layout, ReportObject& o)
{
    const auto l = layout.colLayoutControls.line(o.name());
    if (!l)
        return;
    // Left and top are set first because right and bottom are derived from them; XCo 100, YCo 500
    // and lWidth 2000 give a line from (100,500) to (2100,500).
    o.setLeft(l->XCo);
    o.setTop(l->YCo);
    o.setRight(o.left() + l->lWidth);
    o.setBottom(o.top());
    o.setHidden(!l->Visible);
}

void SetReportSectionHeight(int height, ReportSection& section)
{
    // Clamped at zero so a negative stored height never reaches the section.
    section.setHeight(std::max(0, height));
}

void applyLayout(const PrintLayout& layout, ReportInstance& report, Document document)
{
    // An empty collection returns before anything is touched, band heights included.
    if (layout.colLayoutControls.count() == 0)
        return;
    // A generic lambda shared by the three tables. It skips entries not on this document, names
    // the report lacks and objects whose kind the predicate rejects, and applies the layout to the
    // rest.
    const auto each = [&](const auto& entries, auto acceptsKind, auto apply) {
        for (const Entry& e : entries) {
            if (!belongs(e, document))
                continue;
            ReportObject* o = report.object(QLatin1String(e.name));
            if (o && acceptsKind(o->kind()))
                apply(layout, *o);
        }
    };
    const auto isText = [](ReportObject::Kind k) { return k == ReportObject::Kind::Text; };
    // Special objects are accepted next to Field objects, so both take the number symbols and
    // currency setting.
    const auto isField = [](ReportObject::Kind k) {
        return k == ReportObject::Kind::Field || k == ReportObject::Kind::Special;
    };

    // The logo gets the layout's geometry and visibility here; placeLogoFromLayout loads and
    // places it again on each header format.
    if (ReportObject* logo = report.object(logoName());
        logo && logo->kind() == ReportObject::Kind::Picture)
        ApplyLayoutToPictureObject(layout, *logo);
    each(kHeaderTexts, isText, ApplyLayoutToTextObject);
    each(kFields, isField, ApplyLayoutToFieldObject);
    each(kLabels, isText, ApplyLayoutToTextObject);
    if (ReportObject* line = report.object(QStringLiteral("lne1"));
        line && line->kind() == ReportObject::Kind::Line)
        ApplyLayoutToLineObject(layout, *line);
    // The invoice definition is visited as shpBoxGrid1 to shpBoxGrid56, the quotation as
    // shpBoxGrid1 to shpBoxGrid48; a missing or non-box object is skipped.
    const int boxes = document == Document::Invoice ? 56 : 48;
    for (int i = 1; i <= boxes; ++i) {
        ReportObject* box = report.object(QStringLiteral("shpBoxGrid%1").arg(i));
        if (box && box->kind() == ReportObject::Kind::Box)
            ApplyLayoutToBoxObject(layout, *box);
    }

    // The layout stores heights as qint16; they are widened to int before clamping.
    const std::pair<const char*, qint16> bands[] = {
        {"secReportHeader", layout.ReportHeaderHeight},
        {"secReportDetails", layout.ReportDetailsHeight},
        {"secReportSummary", layout.ReportSummaryHeight},
        {"secReportFooter", layout.ReportFooterHeight}};
    // A band the report lacks is skipped without error.
    for (const auto& [name, height] : bands)
        if (ReportSection* section = report.section(QLatin1String(name)))
            SetReportSectionHeight(int(height), *section);
}

// The report-header Format handler of both document definitions.
void placeLogoFromLayout(ReportInstance& report, const PrintLayout& layout)
{
    // Only a picture object named picCompanyLogo drives the logo; without one the logo keeps its
    // picture, place and visibility.
    const auto l = layout.colLayoutControls.picture(logoName());
    if (!l)
        return;
    // PlaceCompanyLogo leaves visibility alone, so Visible is applied afterwards, on the same
    // report object.
    PlaceCompanyLogo(report, l->XCo, l->YCo, l->lWidth, l->lHeight, l->PictureFullPathAndFileName);
    if (ReportObject* logo = report.object(logoName()))
        logo->setHidden(!l->Visible);
}

} // namespace

void ApplyInvoiceLayoutToReport(const PrintLayout& layout, ReportInstance& report)
{
    applyLayout(layout, report, Document::Invoice);
}

void ApplyQuotationLayoutToReport(const PrintLayout& layout, ReportInstance& report)
{
    applyLayout(layout, report, Document::Quotation);
}

void SetDocumentPrintLayout(ReportInstance& report, std::shared_ptr<const PrintLayout> layout)
{
    // A null layout installs an empty handler, so the header stops re-placing the logo.
    if (!layout) {
        report.setFormatHandler(QStringLiteral("secReportHeader"), {});
        return;
    }
    // The lambda captures its own shared_ptr copy, so the layout stays alive while the handler is
    // installed, even after the caller drops its pointer.
    report.setFormatHandler(QStringLiteral("secReportHeader"),
                            [layout](ReportSection&, const SectionFormatContext& context) {
                                placeLogoFromLayout(context.report(), *layout);
                            });
}

void PlaceCompanyLogo(ReportInstance& report, int left, int top, int width, int height,
                      const QString& path)
{
    // Does nothing unless the definition has picCompanyLogo as a Picture object.
    ReportObject* logo = report.object(logoName());
    if (!logo || logo->kind() != ReportObject::Kind::Picture)
        return;
    // Both path and image are cleared, so a previously loaded logo is not printed.
    if (path.isEmpty()) {
        logo->setPicturePath(QString());
        logo->setPicture(QImage());
    } else {
        logo->setPicturePath(path);
        // The fallback path is rebuilt from AppGlobals::ApplicationFolder on every call.
        logo->setFallbackPicturePath(
            QDir(AppGlobals::ApplicationFolder)
                .filePath(QStringLiteral("image/imgLayoutImageNotFound.gif")));
    }
    // Position and size are set even when the path is empty; height and width are clamped to 0,
    // left and top are not.
    logo->setLeft(left);
    logo->setTop(top);
    logo->setHeight(std::max(0, height));
    logo->setWidth(std::max(0, width));
}
