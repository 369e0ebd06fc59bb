#pragma once

#include "SearchWindow.h"

// "Advanced Supplier Search": suppliers by ID, name, phone, fax, web site,
// contact person and address, ordered by supplier name. The supplier list
// and the supplier picker open it; each leaves its handle in
// mlSupplierListHandle and owns adoSupplierList.
class frmSupplierSearch : public SearchWindow
{
    Q_OBJECT
public:
    explicit frmSupplierSearch(QWidget* parent = nullptr);

private:
    void buildWindow();
};
