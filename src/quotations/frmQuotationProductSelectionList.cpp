/*
 * Builds the quotation product picker from the invoice picker, with its document name and result
 * property.
 */
#include "frmQuotationProductSelectionList.h"

frmQuotationProductSelectionList::frmQuotationProductSelectionList(QWidget* parent)
    : frmInvoiceProductSelectionList(QStringLiteral("Quotation"),
                                     QStringLiteral("msHighlightedProductInternalUniqueID"), parent)
{
}
