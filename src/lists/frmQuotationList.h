#pragma once

#include "ListWindow.h"

// The list of the quotations (tblQuotation).
class frmQuotationList : public ListWindow
{
    Q_OBJECT
public:
    explicit frmQuotationList(QWidget* parent = nullptr);

    static ListDefinition definition();
};
