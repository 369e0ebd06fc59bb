/*
 * Builds the quotation search window on DocumentSearchWindow and resets it to its opening
 * criteria. The constructor builds the widgets, loads the layout and other lists, caps the footer
 * and only then calls clearSearchCriteria, which first lets the base reset everything.
 * clearSearchCriteria then moves the valid-until comparison, which buildWindow captured as
 * m_validDateOperator.
 */
#include "frmQuotationSearch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

frmQuotationSearch::frmQuotationSearch(QWidget* parent)
    : DocumentSearchWindow(SearchDefinition::quotation(), parent)
{
    buildWindow();
    loadLists(QStringLiteral("tblQuotationLayout"), QStringLiteral("Quotation"));
    limitLengths({{"txtQuotationFooter", 255}});
    // Runs last, so the reset acts on boxes that already hold their loaded items.
    clearSearchCriteria();
}

void frmQuotationSearch::buildWindow()
{
    QGroupBox* outer =
        addFrame(this, QStringLiteral("fmeDetailedSearch"), QString(), QRect(120, 0, 7815, 6555));

    QGroupBox* general =
        addFrame(outer, QStringLiteral("fmeGeneralInformation"),
                 QStringLiteral("General Information"), QRect(120, 240, 7575, 1920));
    addIdRows(general,
              {{"Quotation ID", "txtQuotationID"}, {"Reference Number", "txtReferenceNumber"}},
              {360, 360, 120, 1400, 1560, 1935, 285});
    addDateRows(
        general,
        {{"Quotation Date", "dtpQuotationDate", "cboQuotationDateQueryOperator"},
         {"Quote Valid Until", "dtpQuotationValidDate", "cboQuotationValidDateQueryOperator"}},
        {1080, 360, 120, 1400, 2160, 1335, 315, 1560});
    // Taken right after the two date rows, so the last comparison is the valid-until one. Taken
    // later, it would be the Quotation Total's.
    m_validDateOperator = m_comparisons.last();
    addChoiceRows(general,
                  {{"Payment Method", "cboPaymentMethod"},
                   {"Payment Terms", "cboPaymentTerms"},
                   {"Ship Method", "cboShippingMethod"}},
                  {360, 360, 3720, 1500, 5280, 2175, 315});

    addPeople(outer, QStringLiteral("fmeShippingAddress"), QRect(120, 2280, 7575, 855));

    QGroupBox* prices =
        addFrame(outer, QStringLiteral("fmeContactPersonInformation"),
                 QStringLiteral("Price and Other Information"), QRect(120, 3240, 7575, 3195));
    addAmountRows(prices,
                  {{"Quotation Total", "txtQuotationTotal", "cboQuotationTotalQueryOperator"}});
    addCurrencyAndLayoutRows(prices);
    QLabel* label =
        addLabel(prices, QStringLiteral("Footer of Quotation"), QRect(120, 2280, 3000, 240));
    m_textBoxes << addTextBox(prices, QStringLiteral("txtQuotationFooter"), label,
                              QRect(120, 2520, 7335, 285));

    // The outer frame ends at 0 + 6555, so the buttons at 6600 sit below it.
    addSearchButtons(6600);
}

void frmQuotationSearch::clearSearchCriteria()
{
    // The base resets every criterion first; only the valid-until comparison is then moved off its
    // first item.
    DocumentSearchWindow::clearSearchCriteria();
    const int valid = m_validDateOperator->count();
    // Six items select index 4, the fifth. Three items fall back to the first. An empty box gets
    // -1, no selection.
    m_validDateOperator->setCurrentIndex(valid >= 5 ? 4 : (valid > 0 ? 0 : -1));
}
