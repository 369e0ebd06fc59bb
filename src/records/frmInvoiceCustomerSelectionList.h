#pragma once

#include "ContactSelectionList.h"

// "Select Customer": the customer picker of the invoice and quotation editors
// and of the document search windows. Its public members, by name:
// msCurrentCustomerInternalUniqueID (the choice), msCustomerAction,
// msHighlightedCustomerInternalUniqueID and mlInvoiceEntryModifierHandle;
// its data control is adoCustomerList.
class frmInvoiceCustomerSelectionList : public ContactSelectionList
{
    Q_OBJECT
public:
    explicit frmInvoiceCustomerSelectionList(QWidget* parent = nullptr);
};
