#pragma once

#include "PickerWindow.h"

// The definitions of the customer, salesperson and supplier pickers; each is a
// plain PickerWindow built from its definition.
//
// "Select Customer" (frmInvoiceCustomerSelectionList) and "Select Salesperson"
// (frmInvoiceSalesPersonSelectionList) serve the invoice and quotation editors
// and the document search windows. Their result is the member named by
// keyMember ("msCurrentCustomerInternalUniqueID"): the key chosen with Select,
// "" after Cancel, Escape or the title-bar button. A key stored there before
// the display makes that record's row current; a key of a record that is gone
// chooses nothing.
//
// "Select Supplier" (frmProductSupplierSelectionList) serves the product
// window: msCurrentSupplierInternalUniqueID is the key chosen with Select, ""
// after Cancel or Escape; the title-bar button leaves it as it stands. Each
// showing starts afresh with an empty key and all suppliers.
namespace RecordPickers {

const PickerDefinition& customer();
const PickerDefinition& salesPerson();
const PickerDefinition& supplier();

} // namespace RecordPickers
