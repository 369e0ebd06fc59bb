/*
 * Quotation entry points for other modules. The open check, the editor opening and the ID lookup
 * each pass DocumentKind::quotation() to the shared document helpers. Conversion first checks that
 * the quotation can be read, then converts it under a busy pointer. A failed conversion is
 * reported; otherwise the new invoice opens with the InvoiceEdit action.
 */
#include "QuotationServices.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "DocumentOpening.h"
#include "FailureReporter.h"
#include "InvoiceServices.h"
#include "Lookups.h"
#include "Messages.h"
#include "QuotationConversion.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QWidget>

bool IsQuotationKeyOpen(const QString& quotationKey)
{
    return IsDocumentKeyOpen(DocumentKind::quotation(), quotationKey);
}

QString OpenQuotationEntryModifier(const QString& key, const QString& action, int listHandle)
{
    return OpenDocumentEditor(DocumentKind::quotation(), key, action, listHandle);
}

std::optional<QString> LookUpQuotationKey(const QString& quotationId)
{
    return LookUpDocumentKey(DocumentKind::quotation(), quotationId);
}

bool ConvertQuotationAndOpenInvoice(const QString& quotationKey)
{
    if (!CheckDocumentReadable(OpenDocuments::Kind::Quotation, quotationKey,
                               QStringLiteral("converted into an invoice")))
        return false;
    BusyPointer busy;
    const auto invoiceKey = QuotationConversion::convert(quotationKey);
    // Released before either the failure report or the invoice editor appears.
    busy.release();
    if (!invoiceKey) {
        ReportFailure(Failure::Convert, QStringLiteral("quotation"), invoiceKey.failure());
        return false;
    }
    OpenInvoiceEntryModifier(*invoiceKey, QStringLiteral("InvoiceEdit"), 0, false);
    return true;
}
