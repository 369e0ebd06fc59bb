/*
 * Builds the product search window on SearchWindow: three framed groups of labelled rows, a row of
 * scope check boxes and the search buttons, placed in twips. The constructor runs buildWindow
 * first, then adjusts the lists the row helpers filled. It takes the reorder quantity box out of
 * m_textBoxes and gives each box in m_comparisons its tooltip and operator items. The three scope
 * boxes are wired so that All Products and the two narrower scopes exclude each other.
 */
#include "frmProductSearch.h"

#include "Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

frmProductSearch::frmProductSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::product(), QSize(8100, 6450), parent)
{
    // Must come first: the lines below look widgets up by name and walk m_comparisons, and both
    // are found only once the rows exist.
    buildWindow();
    // Clear All keeps the reorder quantity, which still counts in the next search.
    m_textBoxes.removeOne(findChild<QLineEdit*>(QStringLiteral("txtReorderQuantity")));
    // Every comparison box gets the same tooltip and its operator items here. The operator boxes
    // are those named by the price rows in buildWindow.
    for (QComboBox* op : std::as_const(m_comparisons)) {
        op->setToolTip(MessageText(204));
        fillOperatorBox(op);
    }
    // Only the two free-text boxes get a cap, 255 characters each.
    limitLengths({{"txtDetailedDescription", 255}, {"txtOthers", 255}});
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
    const RowPlaces rows{240, 240, 120, 3060, 3240, 4215, 240};
    addIdRows(general, {{"Product ID", "txtProductID"}}, rows);
    // A copy of the ID row's placement with only the top moved, so the description rows keep the
    // same columns.
    RowPlaces below = rows;
    // The top is one 240 step below the ID row at 240, so the two descriptions fall at 480 and
    // 720.
    below.top = 480;
    addTextRows(general,
                {{"Product or Service Brief Description", "txtBriefDescription"},
                 {"Product or Service Detailed Description", "txtDetailedDescription"}},
                below);

    QGroupBox* prices = addFrame(outer, QStringLiteral("fmePriceInformation"),
                                 QStringLiteral("Price Information"), QRect(120, 1320, 7575, 2175));
    // Seven rows from 240 in 240 steps put the last, Reorder Quantity, at 240 + 6·240 = 1680,
    // inside the frame's height of 2175.
    addTextRows(prices,
                {{"Unit Cost", "txtUnitCost", "cboUnitCostQueryOperator"},
                 {"Unit Price", "txtUnitPrice", "cboUnitPriceQueryOperator"},
                 {"Discount Rate (%)", "txtDiscountRate", "cboDiscountRateQueryOperator"},
                 {"Tax Rate (%)", "txtTaxRate", "cboTaxRateQueryOperator"},
                 {"Quantity (Inventory)", "txtQuantity", "cboQuantityQueryOperator"},
                 {"Quantity (Sold)", "txtPurchasedQuantity", "cboPurchasedQuantityQueryOperator"},
                 {"Reorder Quantity", "txtReorderQuantity", "cboReorderQuantityQueryOperator"}},
                {240, 240, 120, 2340, 3240, 4215, 240, 2520});

    QGroupBox* others = addFrame(outer, QStringLiteral("fmeOtherInformation"),
                                 QStringLiteral("Other Information"), QRect(120, 3480, 7575, 2175));
    addTextRows(others,
                {{"Supplier", "txtSupplier"},
                 {"Product Category", "txtCategory"},
                 {"Product Subcategory", "txtSubcategory"},
                 {"Product Color", "txtColor"},
                 {"Product Size", "txtSize"},
                 {"Other Information", "txtOthers"}},
                {240, 240, 120, 3060, 3240, 4215, 240});
    // The six text rows end at 240 + 5·240 = 1440, so the scope row at 1800 sits beneath them.
    addLabel(others, QStringLiteral("Search Scope"), QRect(120, 1800, 2820, 255));
    m_allProducts = addCheckBox(others, QStringLiteral("chkAllProducts"),
                                QStringLiteral("All Products"), QRect(3000, 1800, 1335, 255));
    m_backOrder = addCheckBox(others, QStringLiteral("chkBackOrder"), QStringLiteral("Backorder"),
                              QRect(4320, 1800, 1095, 255));
    m_reorderLevel =
        addCheckBox(others, QStringLiteral("chkReorderLevel"),
                    QStringLiteral("Below Reorder Quantity"), QRect(5400, 1800, 2055, 255));
    // The toggle handlers are connected after this, so this first tick clears nothing.
    m_allProducts->setChecked(true);
    // All Products excludes the other two; those two may go together.
    connect(m_allProducts, &QCheckBox::toggled, this, [this](bool checked) {
        // Only a tick clears the others. Unticking All Products changes nothing, so all three can
        // end up unticked.
        if (checked) {
            m_backOrder->setChecked(false);
            m_reorderLevel->setChecked(false);
        }
    });
    // A tick on either narrower scope unticks All Products. Unticking one does not tick All
    // Products again.
    for (QCheckBox* narrower : {m_backOrder, m_reorderLevel}) {
        connect(narrower, &QCheckBox::toggled, this, [this](bool checked) {
            if (checked)
                m_allProducts->setChecked(false);
        });
    }

    // The outer frame ends at 120 + 5775 = 5895, so the buttons at 6000 sit below it.
    addSearchButtons(6000);
}
