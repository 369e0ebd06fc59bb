/*
 * The salesperson picker; ContactSelectionList does all the work for salesPersonKind.
 */
#include "frmInvoiceSalesPersonSelectionList.h"

frmInvoiceSalesPersonSelectionList::frmInvoiceSalesPersonSelectionList(QWidget* parent)
    : ContactSelectionList(salesPersonKind(), parent)
{
}
