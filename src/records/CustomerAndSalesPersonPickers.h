#pragma once

#include <QString>

class QWidget;

// The customer and salesperson pickers ("Select Customer", "Select
// Salesperson") as the document editors and the document search windows use
// them.

// Registers the window factories "frmInvoiceCustomerSelectionList" and
// "frmInvoiceSalesPersonSelectionList". Call once at start-up.
void RegisterCustomerAndSalesPersonPickers();

// Shows the customer picker modal over opener and returns the key
// (CustomerInternalUniqueID as text) of the customer the user chose with
// Select; "" when the user cancelled (Cancel, Escape, the title-bar button).
// currentKey, the opener's present customer, is the row the picker starts
// on; "" or a customer that is gone starts on the first row. Select while no
// row is current (an empty search) returns the customer chosen last in the
// picker, currentKey until the user moves.
//
// The picker carries the opener's window handle in
// mlInvoiceEntryModifierHandle and "CustomerSelect" in msCustomerAction.
// Each call loads a new picker window, which is unloaded once its choice is
// read, so that a closed picker never counts as a loaded window; the opener
// keeps the key between choices.
//
//     const QString key = ChooseCustomer(this, m_customerKey);
//     if (!key.isEmpty())
//         setCustomer(key);
QString ChooseCustomer(QWidget* opener, const QString& currentKey);

// The same for salespersons: SalesPersonInternalUniqueID, "SalesPersonSelect"
// in msSalesPersonAction.
QString ChooseSalesPerson(QWidget* opener, const QString& currentKey);
