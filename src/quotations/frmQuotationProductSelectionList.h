#pragma once

#include "frmInvoiceProductSelectionList.h"

// The product picker of the quotation editor: the invoice picker under its
// own name, adding to the quotation. The editor reads the chosen product from
// msHighlightedProductInternalUniqueID.
class frmQuotationProductSelectionList : public frmInvoiceProductSelectionList
{
    Q_OBJECT

public:
    explicit frmQuotationProductSelectionList(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmQuotationProductSelectionList"); }
};
