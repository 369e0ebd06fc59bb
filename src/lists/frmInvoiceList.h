#pragma once

#include "ListWindow.h"

// The list of the invoices (tblInvoice).
class frmInvoiceList : public ListWindow
{
    Q_OBJECT
public:
    explicit frmInvoiceList(QWidget* parent = nullptr);

    static ListDefinition definition();
};
