#pragma once

#include "SearchWindow.h"

class QCheckBox;

// "Advanced Product Search": products by their texts, seven numbers each
// with a comparison, and a stock scope, ordered by brief description. The
// product list and the invoice and quotation product pickers open it; each
// leaves its handle in mlProductListHandle and owns adoProductList.
class frmProductSearch : public SearchWindow
{
    Q_OBJECT
public:
    explicit frmProductSearch(QWidget* parent = nullptr);

private:
    void buildWindow();

    QCheckBox* m_allProducts = nullptr;
    QCheckBox* m_backOrder = nullptr;
    QCheckBox* m_reorderLevel = nullptr;
};
