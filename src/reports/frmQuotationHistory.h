#pragma once

#include "HistoryWindow.h"

// "Quotation History": the quotations of one customer or salesperson, their
// preview and print under each quotation's own layout, and the quotation
// report of the customer or salesperson.
class frmQuotationHistory : public HistoryWindow
{
    Q_OBJECT
public:
    explicit frmQuotationHistory(QWidget* parent = nullptr);

    static HistoryDefinition definition();
};
