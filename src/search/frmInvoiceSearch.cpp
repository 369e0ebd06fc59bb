/*
 * Builds the invoice search on DocumentSearchWindow: ID rows, dates with comparisons, payment and
 * shipping choices, the people frame, amounts with comparisons, currency and layout, the footer
 * box and two scope check boxes. The constructor builds the controls, loads the lists from
 * tblInvoiceLayout for "Invoice", limits the lengths and then clears, so the window opens in its
 * cleared state.
 */
#include "frmInvoiceSearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

frmInvoiceSearch::frmInvoiceSearch(QWidget* parent)
    : DocumentSearchWindow(SearchDefinition::invoice(), parent)
{
    buildWindow();
    loadLists(QStringLiteral("tblInvoiceLayout"), QStringLiteral("Invoice"));
    // The six ID boxes take 20 characters and the footer 255; every other box keeps the
    // window-wide 50.
    limitLengths({{"txtInvoiceID", 20},
                  {"txtPOID", 20},
                  {"txtQuotationID", 20},
                  {"txtDeliveryNoteID", 20},
                  {"txtTrackID", 20},
                  {"txtCreditNoteID", 20},
                  {"txtInvoiceFooter", 255}});
    // Called last because the override ticks the scope boxes that buildWindow creates.
    clearSearchCriteria();
}

void frmInvoiceSearch::buildWindow()
{
    QGroupBox* outer =
        addFrame(this, QStringLiteral("fmeDetailedSearch"), QString(), QRect(120, 0, 7815, 6555));

    QGroupBox* ids = addFrame(outer, QStringLiteral("fmeIDInformation"),
                              QStringLiteral("ID Information"), QRect(120, 240, 3615, 2535));
    addIdRows(ids,
              {{"Invoice ID", "txtInvoiceID"},
               {"P.O. ID", "txtPOID"},
               {"Quotation ID", "txtQuotationID"},
               {"Delivery Note ID", "txtDeliveryNoteID"},
               {"Track ID", "txtTrackID"},
               {"Credit Note ID", "txtCreditNoteID"}},
              {240, 360, 120, 1400, 1560, 1935, 285});

    QGroupBox* dates =
        addFrame(outer, QStringLiteral("fmeDatePaymentShipping"),
                 QStringLiteral("Date, Payment and Shipping"), QRect(3840, 240, 3855, 2535));
    // Label at 120, comparison at 1560, date at 2160, with rows at 240, 600 and 960; each
    // comparison precedes its date, so the date is named after the label.
    addDateRows(dates,
                {{"Order Date", "dtpOrderDate", "cboOrderDateQueryOperator"},
                 {"Payment Due Date", "dtpPaymentDate", "cboPaymentDateQueryOperator"},
                 {"Shipping Date", "dtpShippingDate", "cboShippingDateQueryOperator"}},
                {240, 360, 120, 1400, 2160, 1575, 315, 1560});
    // Starts at 1320, one step of 360 below the last date row at 960.
    addChoiceRows(dates,
                  {{"Payment Method", "cboPaymentMethod"},
                   {"Payment Terms", "cboPaymentTerms"},
                   {"Shipping Method", "cboShippingMethod"}},
                  {1320, 360, 120, 1400, 1560, 2175, 315});

    addPeople(outer, QStringLiteral("fmePeopleInformation"), QRect(120, 2880, 7575, 735));

    QGroupBox* prices =
        addFrame(outer, QStringLiteral("fmePriceAndOtherInformation"),
                 QStringLiteral("Price and Other Information"), QRect(120, 3600, 7575, 2580));
    addAmountRows(prices, {{"Deposit", "txtDeposit", "cboDepositQueryOperator"},
                           {"Balance Due", "txtInvoiceTotal", "cboInvoiceTotalQueryOperator"}});
    addCurrencyAndLayoutRows(prices);
    QLabel* footer =
        addLabel(prices, QStringLiteral("Footer of Invoice"), QRect(3720, 1800, 3735, 240));
    // Added by hand rather than through a row helper, so it is appended to m_textBoxes here for
    // Clear All to empty it.
    m_textBoxes << addTextBox(prices, QStringLiteral("txtInvoiceFooter"), footer,
                              QRect(3720, 2040, 3735, 405));

    addLabel(outer, QStringLiteral("Search Scope"), QRect(240, 6240, 1500, 255));
    // Kept in members for the override below; criteria() records them by these object names.
    m_unsettled = addCheckBox(outer, QStringLiteral("chkUnSettledInvoice"),
                              QStringLiteral("Unsettled Invoice"), QRect(1800, 6240, 1815, 255));
    m_settled = addCheckBox(outer, QStringLiteral("chkSettledInvoice"),
                            QStringLiteral("Settled Invoice"), QRect(4080, 6240, 1815, 255));

    addSearchButtons(6600);
}

void frmInvoiceSearch::clearSearchCriteria()
{
    // The base reset comes first, then both scope boxes are ticked. A cleared window therefore
    // never starts with every scope box unticked, which the builder reports as NoScope.
    DocumentSearchWindow::clearSearchCriteria();
    m_unsettled->setChecked(true);
    m_settled->setChecked(true);
}
