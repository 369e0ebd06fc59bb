#pragma once

#include "ListWindow.h"

// The list of the customers (tblCustomer).
class frmCustomerList : public ListWindow
{
    Q_OBJECT
public:
    explicit frmCustomerList(QWidget* parent = nullptr);

    static ListDefinition definition();
};
