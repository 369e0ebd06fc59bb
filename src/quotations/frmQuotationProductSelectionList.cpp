#include "frmQuotationProductSelectionList.h"

frmQuotationProductSelectionList::frmQuotationProductSelectionList(QWidget* parent)
    : frmInvoiceProductSelectionList(quotationDefinition(), QStringLiteral("(+) &Add to Quotation"),
                                     parent)
{
}

const PickerDefinition& frmQuotationProductSelectionList::quotationDefinition()
{
    static const PickerDefinition d =
        productPicker(windowName(), QStringLiteral("msHighlightedProductInternalUniqueID"));
    return d;
}
