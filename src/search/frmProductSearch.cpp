#include "frmProductSearch.h"

#include "Messages.h"
#include "TextBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

struct Row
{
    const char* label;
    const char* box;
};

struct NumberRow
{
    const char* label;
    const char* op;
    const char* box;
};

} // namespace

frmProductSearch::frmProductSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::product(), QSize(8100, 6450), parent)
{
    buildWindow();
    for (QComboBox* op : std::as_const(m_operators)) {
        op->setToolTip(MessageText(204));
        fillOperatorBox(op);
    }
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(findChild<QLineEdit*>(QStringLiteral("txtDetailedDescription")), 255);
    SetTextBoxMaxLength(findChild<QLineEdit*>(QStringLiteral("txtOthers")), 255);
}

void frmProductSearch::buildWindow()
{
    QGroupBox* outer = addFrame(this, QStringLiteral("fmeProductInformation"),
                                QStringLiteral("Information of Product(s) Under Search"),
                                QRect(120, 120, 7815, 5775));

    QGroupBox* general =
        addFrame(outer, QStringLiteral("fmeProductGeneralInformation"),
                 QStringLiteral("Product General Information"), QRect(120, 240, 7575, 1095));
    // Rows stand 240 twips apart, as the boxes are high.
    QLabel* label = addLabel(general, QStringLiteral("Product ID"), QRect(120, 240, 3060, 240));
    m_textBoxes << addIdBox(general, QStringLiteral("txtProductID"), label,
                            QRect(3240, 240, 4215, 240));
    m_textBoxes << addTextRow(general, QStringLiteral("Product or Service Brief Description"),
                              QStringLiteral("txtBriefDescription"), 480, 3240, 4215, 240);
    m_textBoxes << addTextRow(general, QStringLiteral("Product or Service Detailed Description"),
                              QStringLiteral("txtDetailedDescription"), 720, 3240, 4215, 240);

    QGroupBox* prices = addFrame(outer, QStringLiteral("fmePriceInformation"),
                                 QStringLiteral("Price Information"), QRect(120, 1320, 7575, 2175));
    int top = 240;
    for (const NumberRow& row :
         {NumberRow{"Unit Cost", "cboUnitCostQueryOperator", "txtUnitCost"},
          NumberRow{"Unit Price", "cboUnitPriceQueryOperator", "txtUnitPrice"},
          NumberRow{"Discount Rate (%)", "cboDiscountRateQueryOperator", "txtDiscountRate"},
          NumberRow{"Tax Rate (%)", "cboTaxRateQueryOperator", "txtTaxRate"},
          NumberRow{"Quantity (Inventory)", "cboQuantityQueryOperator", "txtQuantity"},
          NumberRow{"Quantity (Sold)", "cboPurchasedQuantityQueryOperator", "txtPurchasedQuantity"},
          NumberRow{"Reorder Quantity", "cboReorderQuantityQueryOperator", "txtReorderQuantity"}}) {
        label = addLabel(prices, QLatin1String(row.label), QRect(120, top, 2340, 240));
        m_operators << addOperatorBox(prices, QLatin1String(row.op), label,
                                      QRect(2520, top, 615, 240));
        m_textBoxes << addTextBox(prices, QLatin1String(row.box), label,
                                  QRect(3240, top, 4215, 240));
        top += 240;
    }

    QGroupBox* others = addFrame(outer, QStringLiteral("fmeOtherInformation"),
                                 QStringLiteral("Other Information"), QRect(120, 3480, 7575, 2175));
    top = 240;
    for (const Row& row :
         {Row{"Supplier", "txtSupplier"}, Row{"Product Category", "txtCategory"},
          Row{"Product Subcategory", "txtSubcategory"}, Row{"Product Color", "txtColor"},
          Row{"Product Size", "txtSize"}, Row{"Other Information", "txtOthers"}}) {
        m_textBoxes << addTextRow(others, QLatin1String(row.label), QLatin1String(row.box), top,
                                  3240, 4215, 240);
        top += 240;
    }
    addLabel(others, QStringLiteral("Search Scope"), QRect(120, 1800, 2820, 255));
    m_allProducts = addCheckBox(others, QStringLiteral("chkAllProducts"),
                                QStringLiteral("All Products"), QRect(3000, 1800, 1335, 255));
    m_backOrder = addCheckBox(others, QStringLiteral("chkBackOrder"), QStringLiteral("Backorder"),
                              QRect(4320, 1800, 1095, 255));
    m_reorderLevel =
        addCheckBox(others, QStringLiteral("chkReorderLevel"),
                    QStringLiteral("Below Reorder Quantity"), QRect(5400, 1800, 2055, 255));
    m_allProducts->setChecked(true);
    // All Products excludes the other two; those two may go together.
    connect(m_allProducts, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked) {
            m_backOrder->setChecked(false);
            m_reorderLevel->setChecked(false);
        }
    });
    for (QCheckBox* narrower : {m_backOrder, m_reorderLevel}) {
        connect(narrower, &QCheckBox::toggled, this, [this](bool checked) {
            if (checked)
                m_allProducts->setChecked(false);
        });
    }

    addSearchButtons(6000);
}

void frmProductSearch::clearSearchCriteria()
{
    for (QLineEdit* box : std::as_const(m_textBoxes))
        box->clear();
}
