#pragma once

#include "SearchWindow.h"

// "Advanced Salesperson Search": salespersons by ID, names, phone and fax
// (from their start), e-mail and address, ordered by first name. The
// salesperson list and picker open it; each leaves its handle in
// mlSalesPersonListHandle and owns adoSalesPersonList.
class frmSalesPersonSearch : public SearchWindow
{
    Q_OBJECT
public:
    explicit frmSalesPersonSearch(QWidget* parent = nullptr);

private:
    void buildWindow();
};
