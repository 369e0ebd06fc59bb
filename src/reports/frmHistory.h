#pragma once

#include "HistoryWindow.h"

// "Transaction History": the invoices of one customer, salesperson or
// product, their preview and print under each invoice's own layout, and the
// history report of the customer, salesperson or product.
class frmHistory : public HistoryWindow
{
    Q_OBJECT
public:
    explicit frmHistory(QWidget* parent = nullptr);

    static HistoryDefinition definition();
};
