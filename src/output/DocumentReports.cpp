/*
 * Prepares the invoice and quotation report instances before output. PrepareInvoiceReport and
 * PrepareQuotationReport follow one order: take the caller's layout or a fresh default one, write
 * the currency and number symbols into it, apply it, set detail suppression, paper, margins and
 * the key parameter, fill the header texts from the document's row, then attach the layout. Both
 * header fillers share setPartyTexts and setDate, so customer, recipient and dates print alike on
 * both documents. DocumentPreparation wraps either preparer as a report-job step.
 */
#include "DocumentReports.h"

#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "LayoutApplication.h"
#include "OptionsRecord.h"
#include "PrintLayout.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "UnreadableData.h"

#include <QDate>
#include <QStringList>

namespace {

// The parts that are neither empty nor Null, joined with ", ".
QString joined(const RecordSet& row, const QStringList& columns)
{
    // With Address1 "1 Main St", Address2 empty and Address3 "Suite 5", the text is "1 Main St,
    // Suite 5". The separator goes only between two kept parts, so no leading or trailing ", "
    // appears.
    QString text;
    for (const QString& column : columns) {
        const QString part = row.text(column);
        if (part.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += part;
    }
    return text;
}

QString fullName(const RecordSet& row, const QString& first, const QString& last)
{
    // The blank is always inserted, so a row with only the first name "Ann" gives "Ann ", and a
    // row with neither name gives a single blank.
    return row.text(first) + u' ' + row.text(last);
}

// A document without the date prints nothing there, never the layout's placeholder.
void setDate(ReportInstance& report, const QString& object, const RecordSet& row,
             const QString& column)
{
    report.setText(object, row.isNull(column) ? QString() : FormatDateText(row.text(column)));
}

// The texts both documents share: customer, recipient, salesperson, terms and print date.
void setPartyTexts(ReportInstance& report, const RecordSet& row)
{
    const auto text = [&](const QString& object, const QString& value) {
        report.setText(object, value);
    };
    const auto column = [&](const char* name) { return row.text(QLatin1String(name)); };
    // The billing block (BA) names the customer, the shipping block (SA) the recipient.
    const auto address = [&](const QString& code, const QString& person, const QString& object) {
        // For code "BA" and person "Customer", the prefix is "CustomerBA". The name comes from
        // CustomerFirstName and CustomerLastName, and the address lines from CustomerBAAddress1 to
        // 3 into the given object. The city line comes from CustomerBACity, CustomerBARegion,
        // CustomerBAPostalCode and CustomerBACountry. For "SA", the person columns start with
        // "Recipient" while the address columns still start with "CustomerSA".
        const QString prefix = QStringLiteral("Customer") + code;
        const QString txt = QStringLiteral("txt") + prefix;
        const auto field = [&prefix](const char* part) { return prefix + QLatin1String(part); };
        const auto own = [&person](const char* part) { return person + QLatin1String(part); };
        text(txt + QLatin1String("Name"), fullName(row, own("FirstName"), own("LastName")));
        text(txt + QLatin1String("Title"), row.text(own("Title")));
        text(txt + QLatin1String("CompanyName"), row.text(own("CompanyName")));
        text(object, joined(row, {field("Address1"), field("Address2"), field("Address3")}));
        text(txt + QLatin1String("CityRegionStateCountry"),
             joined(row, {field("City"), field("Region"), field("PostalCode"), field("Country")}));
    };
    address(QStringLiteral("BA"), QStringLiteral("Customer"), "txtCustomerBillingAddress");
    text("txtCustomerPhone", column("CustomerPhone"));
    text("txtCustomerFax", column("CustomerFax"));
    address(QStringLiteral("SA"), QStringLiteral("Recipient"), "txtCustomerShippingAddress");
    text("txtCustomerSAShippingZone", column("CustomerSAShippingZone"));
    text("txtCustomerVATRegistrationNumber", column("CustomerVATRegistrationNumber"));
    // The print date is today's date taken at fill time, not a column of the row.
    text("txtPrintDate", FormatDateText(DateText::fromDate(QDate::currentDate())));
    text("txtSalesPerson", fullName(row, QStringLiteral("SalesPersonFirstName"),
                                    QStringLiteral("SalesPersonLastName")));
    text("txtShippingMethod", column("ShippingMethod"));
    text("txtPaymentMethod", column("PaymentMethod"));
    text("txtPaymentTerms", column("PaymentTerms"));
}

// The settings' number symbols and the document's currency symbol go into the
// layout, where the field objects read them.
void setSymbols(PrintLayout& layout, const QString& currencySymbol)
{
    // This writes into the layout object itself; when the caller passed a layout, that shared
    // object keeps this document's symbols afterwards.
    layout.CurrencySymbol = currencySymbol;
    layout.DecimalSymbol = OptionsRecord.DecimalSymbol;
    layout.ThousandSymbol = OptionsRecord.ThousandSymbol;
}

void setPageAndKey(ReportInstance& report, const PrintLayout& layout, const QString& key)
{
    // A document without lines still yields one row, for its charges and totals;
    // that row prints no line.
    report.setFormatHandler(
        QStringLiteral("secReportDetails"),
        [](ReportSection& section, const SectionFormatContext& context) {
            // Only rows whose ProductInternalUniqueID is Null are suppressed; rows with a product
            // print normally.
            section.setSuppressed(
                context.value(QStringLiteral("ProductInternalUniqueID")).isNull());
        });
    SetReportPaperSizeAndOrientation(report, layout.PaperSize, QStringLiteral("Portrait"));
    SetReportMargins(report, 0, 0, 0, 0);
    report.discardSavedData();
    // Parameter 1 is the key by which the data source reads the document's header and lines.
    report.setParameter(1, key);
}

} // namespace

DbResult<void> FillInvoiceReportHeader(const QString& invoiceKey, ReportInstance& report)
{
    auto rows = GetADONumericRecordSet(MainConnection(), QStringLiteral("tblInvoice"),
                                       QStringLiteral("InvoiceInternalUniqueID"), invoiceKey);
    if (!rows)
        return rows.failure();
    // A key with no row is no failure; the report keeps the texts its layout gave.
    if (rows->isEmpty())
        return {};
    const RecordSet& row = *rows;
    report.setText(QStringLiteral("txtInvoiceID"), row.text(QStringLiteral("InvoiceID")));
    setDate(report, QStringLiteral("txtOrderDate"), row, QStringLiteral("OrderDate"));
    setPartyTexts(report, row);
    report.setText(QStringLiteral("txtPOID"), row.text(QStringLiteral("POID")));
    report.setText(QStringLiteral("txtQuotationID"), row.text(QStringLiteral("QuotationID")));
    report.setText(QStringLiteral("txtDeliveryNoteID"), row.text(QStringLiteral("DeliveryNoteID")));
    report.setText(QStringLiteral("txtTrackID"), row.text(QStringLiteral("TrackID")));
    setDate(report, QStringLiteral("txtShippingDate"), row, QStringLiteral("ShippingDate"));
    // The PaymentDate column fills the payment due date object.
    setDate(report, QStringLiteral("txtPaymentDueDate"), row, QStringLiteral("PaymentDate"));
    return {};
}

DbResult<void> FillQuotationReportHeader(const QString& quotationKey, ReportInstance& report)
{
    auto rows = GetADONumericRecordSet(MainConnection(), QStringLiteral("tblQuotation"),
                                       QStringLiteral("QuotationInternalUniqueID"), quotationKey);
    if (!rows)
        return rows.failure();
    if (rows->isEmpty())
        return {};
    const RecordSet& row = *rows;
    report.setText(QStringLiteral("txtQuotationID"), row.text(QStringLiteral("QuotationID")));
    setDate(report, QStringLiteral("txtQuotationDate"), row, QStringLiteral("QuotationDate"));
    setPartyTexts(report, row);
    report.setText(QStringLiteral("txtReferenceNumber"),
                   row.text(QStringLiteral("ReferenceNumber")));
    setDate(report, QStringLiteral("txtQuotationValidDate"), row,
            QStringLiteral("QuotationValidDate"));
    return {};
}

std::shared_ptr<PrintLayout> DocumentLayout(LayoutKind kind, const QString& layoutName,
                                            const QString& document, const QString& deed)
{
    const DbResult<std::shared_ptr<PrintLayout>> layout = ReadPrintLayout(kind, layoutName);
    if (layout)
        return *layout;
    // ReportDocumentUnreadable gets the document, the deed and the failure before nullptr comes
    // back, so callers need only test for nullptr.
    ReportDocumentUnreadable(document, deed, QStringLiteral("its print layout"), layout.failure());
    return nullptr;
}

DbResult<void> PrepareInvoiceReport(ReportInstance& report, const QString& invoiceKey,
                                    const std::shared_ptr<PrintLayout>& layout)
{
    // A null layout is replaced by a default-constructed PrintLayout, so the steps below always
    // have one to write into and attach.
    const std::shared_ptr<PrintLayout> l = layout ? layout : std::make_shared<PrintLayout>();
    const DbResult<QString> symbol = GetInvoiceCurrencySymbol(invoiceKey);
    // A failed symbol read does not stop preparation: the symbol stays empty and the failure is
    // returned only at the end.
    setSymbols(*l, symbol.value_or(QString()));
    ApplyInvoiceLayoutToReport(*l, report);
    setPageAndKey(report, *l, invoiceKey);
    const DbResult<void> filled = FillInvoiceReportHeader(invoiceKey, report);
    SetDocumentPrintLayout(report, l);
    // The symbol's failure outranks the header's: if both reads fail, the symbol's failure is
    // returned; if only the row read fails, filled carries that failure.
    if (!symbol)
        return symbol.failure();
    return filled;
}

DbResult<void> PrepareQuotationReport(ReportInstance& report, const QString& quotationKey,
                                      const std::shared_ptr<PrintLayout>& layout)
{
    // Same order and failure precedence as PrepareInvoiceReport, using the quotation's table and
    // layout applier.
    const std::shared_ptr<PrintLayout> l = layout ? layout : std::make_shared<PrintLayout>();
    const DbResult<QString> symbol = GetQuotationCurrencySymbol(quotationKey);
    setSymbols(*l, symbol.value_or(QString()));
    ApplyQuotationLayoutToReport(*l, report);
    setPageAndKey(report, *l, quotationKey);
    const DbResult<void> filled = FillQuotationReportHeader(quotationKey, report);
    SetDocumentPrintLayout(report, l);
    if (!symbol)
        return symbol.failure();
    return filled;
}

std::function<ReportStepResult(ReportInstance&)>
DocumentPreparation(DocumentReportPreparer prepare, const QString& key,
                    const std::shared_ptr<PrintLayout>& layout, const QString& document,
                    const QString& deed)
{
    // The lambda copies the preparer, key, layout pointer and texts, so it can run after the
    // caller returns and keeps the layout alive until then.
    return [=](ReportInstance& report) -> ReportStepResult {
        if (const DbResult<void> prepared = prepare(report, key, layout); !prepared)
            return ReportStepFailure{DocumentUnreadableText(document, deed, QStringLiteral("it")),
                                     ReportError::ofDatabase(prepared.failure())};
        // std::nullopt marks a successful step.
        return std::nullopt;
    };
}
