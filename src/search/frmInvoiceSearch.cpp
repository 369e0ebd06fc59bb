#include "frmInvoiceSearch.h"

#include "AppGlobals.h"
#include "CurrencyList.h"
#include "LayoutStore.h"
#include "TextBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kIdBoxes[] = {"txtInvoiceID",      "txtPOID",    "txtQuotationID",
                                "txtDeliveryNoteID", "txtTrackID", "txtCreditNoteID"};

} // namespace

frmInvoiceSearch::frmInvoiceSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::invoice(), QSize(8100, 7050), parent)
{
    buildWindow();
    loadLists();
    SetFormTextBoxMaxLength(this, 50);
    for (const char* name : kIdBoxes)
        SetTextBoxMaxLength(findChild<QLineEdit*>(QLatin1String(name)), 20);
    SetTextBoxMaxLength(findChild<QLineEdit*>(QStringLiteral("txtInvoiceFooter")), 255);
    clearSearchCriteria();
}

void frmInvoiceSearch::buildWindow()
{
    QGroupBox* outer =
        addFrame(this, QStringLiteral("fmeDetailedSearch"), QString(), QRect(120, 0, 7815, 6555));

    QGroupBox* ids = addFrame(outer, QStringLiteral("fmeIDInformation"),
                              QStringLiteral("ID Information"), QRect(120, 240, 3615, 2535));
    const QStringList idLabels = {
        QStringLiteral("Invoice ID"),   QStringLiteral("P.O. ID"),
        QStringLiteral("Quotation ID"), QStringLiteral("Delivery Note ID"),
        QStringLiteral("Track ID"),     QStringLiteral("Credit Note ID")};
    for (int i = 0; i < idLabels.size(); ++i) {
        const int top = 240 + 360 * i;
        QLabel* label = addLabel(ids, idLabels[i], QRect(120, top, 1400, 285));
        m_textBoxes << addIdBox(ids, QLatin1String(kIdBoxes[i]), label,
                                QRect(1560, top, 1935, 285));
    }

    QGroupBox* dates =
        addFrame(outer, QStringLiteral("fmeDatePaymentShipping"),
                 QStringLiteral("Date, Payment and Shipping"), QRect(3840, 240, 3855, 2535));
    const struct
    {
        const char* label;
        const char* op;
        const char* picker;
    } dateRows[] = {{"Order Date", "cboOrderDateQueryOperator", "dtpOrderDate"},
                    {"Payment Due Date", "cboPaymentDateQueryOperator", "dtpPaymentDate"},
                    {"Shipping Date", "cboShippingDateQueryOperator", "dtpShippingDate"}};
    int top = 240;
    for (const auto& row : dateRows) {
        QLabel* label = addLabel(dates, QLatin1String(row.label), QRect(120, top, 1400, 315));
        m_operators << addOperatorBox(dates, QLatin1String(row.op), label,
                                      QRect(1560, top, 615, 315));
        m_dates << addDatePicker(dates, QLatin1String(row.picker), label,
                                 QRect(2160, top, 1575, 315));
        top += 360;
    }
    const struct
    {
        const char* label;
        const char* box;
    } choiceRows[] = {{"Payment Method", "cboPaymentMethod"},
                      {"Payment Terms", "cboPaymentTerms"},
                      {"Shipping Method", "cboShippingMethod"}};
    for (const auto& row : choiceRows) {
        QLabel* label = addLabel(dates, QLatin1String(row.label), QRect(120, top, 1400, 315));
        m_choices << addChoiceBox(dates, QLatin1String(row.box), label,
                                  QRect(1560, top, 2175, 315));
        top += 360;
    }

    QGroupBox* people = addFrame(outer, QStringLiteral("fmePeopleInformation"),
                                 QStringLiteral("People Information"), QRect(120, 2880, 7575, 735));
    QPushButton* salesPerson =
        addButton(people, QStringLiteral("cmdSalesPerson"), QStringLiteral("Salesperson..."),
                  QRect(120, 300, 1215, 320));
    m_salesPerson = addPersonBox(people, QStringLiteral("txtSalesPerson"),
                                 QStringLiteral("Salesperson"), QRect(1560, 300, 1935, 285));
    QPushButton* customer = addButton(people, QStringLiteral("cmdCustomer"),
                                      QStringLiteral("Customer..."), QRect(3840, 300, 1215, 320));
    m_customer = addPersonBox(people, QStringLiteral("txtCustomer"), QStringLiteral("Customer"),
                              QRect(5280, 300, 2175, 285));
    connect(salesPerson, &QPushButton::clicked, this,
            [this] { pickPerson(m_salesPerson, salesPersonPicker()); });
    connect(customer, &QPushButton::clicked, this,
            [this] { pickPerson(m_customer, customerPicker()); });

    QGroupBox* prices =
        addFrame(outer, QStringLiteral("fmePriceAndOtherInformation"),
                 QStringLiteral("Price and Other Information"), QRect(120, 3600, 7575, 2580));
    const struct
    {
        const char* label;
        const char* op;
        const char* box;
    } amountRows[] = {{"Subtotal", "cboSubTotalQueryOperator", "txtSubTotal"},
                      {"Tax", "cboTaxQueryOperator", "txtTax"},
                      {"Shipping", "cboFreightCostQueryOperator", "txtFreightCost"},
                      {"Others", "cboOthersQueryOperator", "txtOthers"},
                      {"Deposit", "cboDepositQueryOperator", "txtDeposit"},
                      {"Balance Due", "cboInvoiceTotalQueryOperator", "txtInvoiceTotal"}};
    top = 360;
    for (const auto& row : amountRows) {
        QLabel* label = addLabel(prices, QLatin1String(row.label), QRect(120, top, 1400, 315));
        m_operators << addOperatorBox(prices, QLatin1String(row.op), label,
                                      QRect(1560, top, 615, 315));
        m_textBoxes << addTextBox(prices, QLatin1String(row.box), label,
                                  QRect(2160, top, 1335, 285));
        top += 360;
    }
    const struct
    {
        const char* label;
        const char* box;
    } listRows[] = {{"Base Currency", "cboBaseCurrency"},
                    {"Reporting Currency", "cboReportingCurrency"},
                    {"Discount (%) Using", "cboProductDiscountMode"},
                    {"Print Layout", "cboPrintLayoutName"}};
    top = 360;
    for (const auto& row : listRows) {
        QLabel* label = addLabel(prices, QLatin1String(row.label), QRect(3720, top, 1500, 315));
        m_choices << addChoiceBox(prices, QLatin1String(row.box), label,
                                  QRect(5280, top, 2175, 315));
        top += 360;
    }
    QLabel* footer =
        addLabel(prices, QStringLiteral("Footer of Invoice"), QRect(3720, 1800, 3735, 240));
    m_textBoxes << addTextBox(prices, QStringLiteral("txtInvoiceFooter"), footer,
                              QRect(3720, 2040, 3735, 405));

    addLabel(outer, QStringLiteral("Search Scope"), QRect(240, 6240, 1500, 255));
    m_unsettled = addCheckBox(outer, QStringLiteral("chkUnSettledInvoice"),
                              QStringLiteral("Unsettled Invoice"), QRect(1800, 6240, 1815, 255));
    m_settled = addCheckBox(outer, QStringLiteral("chkSettledInvoice"),
                            QStringLiteral("Settled Invoice"), QRect(4080, 6240, 1815, 255));

    addSearchButtons(6600);
}

void frmInvoiceSearch::loadLists()
{
    auto choice = [this](const char* name) { return findChild<QComboBox*>(QLatin1String(name)); };
    fillChoiceBox(choice("cboPaymentMethod"), QStringLiteral("PaymentMethod"));
    fillChoiceBox(choice("cboPaymentTerms"), QStringLiteral("PaymentTerms"));
    fillChoiceBox(choice("cboShippingMethod"), QStringLiteral("ShippingMethod"));
    for (const char* name : {"cboBaseCurrency", "cboReportingCurrency"}) {
        FillCurrencyCombo(choice(name));
        sortItems(choice(name));
    }
    fillChoiceBox(choice("cboProductDiscountMode"), QStringLiteral("ProductDiscountRate"));
    FillPrintLayoutNameCombo(OptionsConnection(), QStringLiteral("tblInvoiceLayout"),
                             QStringLiteral("LayoutName"), QStringLiteral("Invoice"),
                             choice("cboPrintLayoutName"));
    sortItems(choice("cboPrintLayoutName"));
    for (QComboBox* op : std::as_const(m_operators))
        fillOperatorBox(op);
}

void frmInvoiceSearch::clearSearchCriteria()
{
    for (QLineEdit* box : std::as_const(m_textBoxes))
        box->clear();
    for (QComboBox* op : std::as_const(m_operators))
        op->setCurrentIndex(op->count() > 0 ? 0 : -1);
    for (QDateEdit* date : std::as_const(m_dates))
        date->setDate(QDate::currentDate());
    for (QComboBox* choice : std::as_const(m_choices))
        showPrompt(choice);
    clearPerson(m_salesPerson);
    clearPerson(m_customer);
    m_unsettled->setChecked(true);
    m_settled->setChecked(true);
}
