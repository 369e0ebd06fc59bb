#pragma once

#include "ContactSelectionList.h"

// "Select Salesperson": the salesperson picker of the invoice and quotation
// editors and of the document search windows. Its public members, by name:
// msCurrentSalesPersonInternalUniqueID (the choice), msSalesPersonAction,
// msHighlightedSalesPersonInternalUniqueID and mlInvoiceEntryModifierHandle;
// its data control is adoSalesPersonList.
class frmInvoiceSalesPersonSelectionList : public ContactSelectionList
{
    Q_OBJECT
public:
    explicit frmInvoiceSalesPersonSelectionList(QWidget* parent = nullptr);
};
