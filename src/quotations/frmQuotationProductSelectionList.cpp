#include "frmQuotationProductSelectionList.h"

frmQuotationProductSelectionList::frmQuotationProductSelectionList(QWidget* parent)
    : frmInvoiceProductSelectionList({windowName(), QStringLiteral("(+) &Add to Quotation"),
                                      "msHighlightedProductInternalUniqueID"},
                                     parent)
{
}
