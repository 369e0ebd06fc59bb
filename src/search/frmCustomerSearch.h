#pragma once

#include "SearchWindow.h"

// "Advanced Customer Search": customers by their IDs, names, contact
// details, discount rate, remarks and billing and shipping addresses, ordered
// by first name. The customer list and the customer picker open it; each
// leaves its handle in mlCustomerListHandle and owns adoCustomerList.
class frmCustomerSearch : public SearchWindow
{
    Q_OBJECT
public:
    explicit frmCustomerSearch(QWidget* parent = nullptr);

private:
    void buildWindow();
};
