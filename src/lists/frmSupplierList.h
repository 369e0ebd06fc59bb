#pragma once

#include "ListWindow.h"

// The list of the suppliers (tblSupplier).
class frmSupplierList : public ListWindow
{
    Q_OBJECT
public:
    explicit frmSupplierList(QWidget* parent = nullptr);

    static ListDefinition definition();
};
