#pragma once

#include "ListWindow.h"

// The list of the salespersons (tblSalesPerson).
class frmSalesPersonList : public ListWindow
{
    Q_OBJECT
public:
    explicit frmSalesPersonList(QWidget* parent = nullptr);

    static ListDefinition definition();
};
