/*
 * The customer picker; ContactSelectionList does all the work for customerKind.
 */
#include "frmInvoiceCustomerSelectionList.h"

frmInvoiceCustomerSelectionList::frmInvoiceCustomerSelectionList(QWidget* parent)
    : ContactSelectionList(customerKind(), parent)
{
}
