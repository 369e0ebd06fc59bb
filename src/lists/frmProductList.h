#pragma once

#include "ListWindow.h"

// The list of the products and services (tblProduct).
class frmProductList : public ListWindow
{
    Q_OBJECT
public:
    explicit frmProductList(QWidget* parent = nullptr);

    static ListDefinition definition();
};
