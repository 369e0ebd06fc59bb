#include "frmQuotationSearch.h"

#include "AppGlobals.h"
#include "CurrencyList.h"
#include "LayoutStore.h"
#include "TextBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmQuotationSearch::frmQuotationSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::quotation(), QSize(8100, 7050), parent)
{
    buildWindow();
    loadLists();
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(findChild<QLineEdit*>(QStringLiteral("txtQuotationFooter")), 255);
    clearSearchCriteria();
}

void frmQuotationSearch::buildWindow()
{
    QGroupBox* outer =
        addFrame(this, QStringLiteral("fmeDetailedSearch"), QString(), QRect(120, 0, 7815, 6555));

    QGroupBox* general =
        addFrame(outer, QStringLiteral("fmeGeneralInformation"),
                 QStringLiteral("General Information"), QRect(120, 240, 7575, 1920));
    QLabel* label = addLabel(general, QStringLiteral("Quotation ID"), QRect(120, 360, 1400, 285));
    m_textBoxes << addIdBox(general, QStringLiteral("txtQuotationID"), label,
                            QRect(1560, 360, 1935, 285));
    label = addLabel(general, QStringLiteral("Reference Number"), QRect(120, 720, 1400, 285));
    m_textBoxes << addIdBox(general, QStringLiteral("txtReferenceNumber"), label,
                            QRect(1560, 720, 1935, 285));
    label = addLabel(general, QStringLiteral("Quotation Date"), QRect(120, 1080, 1400, 315));
    m_dateOperator = addOperatorBox(general, QStringLiteral("cboQuotationDateQueryOperator"), label,
                                    QRect(1560, 1080, 615, 315));
    m_dates << addDatePicker(general, QStringLiteral("dtpQuotationDate"), label,
                             QRect(2160, 1080, 1335, 315));
    label = addLabel(general, QStringLiteral("Quote Valid Until"), QRect(120, 1440, 1400, 315));
    m_validDateOperator =
        addOperatorBox(general, QStringLiteral("cboQuotationValidDateQueryOperator"), label,
                       QRect(1560, 1440, 615, 315));
    m_dates << addDatePicker(general, QStringLiteral("dtpQuotationValidDate"), label,
                             QRect(2160, 1440, 1335, 315));
    const struct
    {
        const char* label;
        const char* box;
    } terms[] = {{"Payment Method", "cboPaymentMethod"},
                 {"Payment Terms", "cboPaymentTerms"},
                 {"Ship Method", "cboShippingMethod"}};
    int top = 360;
    for (const auto& row : terms) {
        label = addLabel(general, QLatin1String(row.label), QRect(3720, top, 1500, 315));
        m_choices << addChoiceBox(general, QLatin1String(row.box), label,
                                  QRect(5280, top, 2175, 315));
        top += 360;
    }

    QGroupBox* people = addFrame(outer, QStringLiteral("fmeShippingAddress"),
                                 QStringLiteral("People Information"), QRect(120, 2280, 7575, 855));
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
        addFrame(outer, QStringLiteral("fmeContactPersonInformation"),
                 QStringLiteral("Price and Other Information"), QRect(120, 3240, 7575, 3195));
    const struct
    {
        const char* label;
        const char* op;
        const char* box;
    } amounts[] = {{"Subtotal", "cboSubTotalQueryOperator", "txtSubTotal"},
                   {"Tax", "cboTaxQueryOperator", "txtTax"},
                   {"Shipping", "cboFreightCostQueryOperator", "txtFreightCost"},
                   {"Others", "cboOthersQueryOperator", "txtOthers"},
                   {"Quotation Total", "cboQuotationTotalQueryOperator", "txtQuotationTotal"}};
    top = 360;
    for (const auto& row : amounts) {
        label = addLabel(prices, QLatin1String(row.label), QRect(120, top, 1400, 315));
        m_amountOperators << addOperatorBox(prices, QLatin1String(row.op), label,
                                            QRect(1560, top, 615, 315));
        m_textBoxes << addTextBox(prices, QLatin1String(row.box), label,
                                  QRect(2160, top, 1335, 285));
        top += 360;
    }
    const struct
    {
        const char* label;
        const char* box;
    } lists[] = {{"Base Currency", "cboBaseCurrency"},
                 {"Reporting Currency", "cboReportingCurrency"},
                 {"Discount (%) Using", "cboProductDiscountMode"},
                 {"Print Layout", "cboPrintLayoutName"}};
    top = 360;
    for (const auto& row : lists) {
        label = addLabel(prices, QLatin1String(row.label), QRect(3720, top, 1500, 315));
        m_choices << addChoiceBox(prices, QLatin1String(row.box), label,
                                  QRect(5280, top, 2175, 315));
        top += 360;
    }
    label = addLabel(prices, QStringLiteral("Footer of Quotation"), QRect(120, 2280, 3000, 240));
    m_textBoxes << addTextBox(prices, QStringLiteral("txtQuotationFooter"), label,
                              QRect(120, 2520, 7335, 285));

    addSearchButtons(6600);
}

void frmQuotationSearch::loadLists()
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
    FillPrintLayoutNameCombo(OptionsConnection(), QStringLiteral("tblQuotationLayout"),
                             QStringLiteral("LayoutName"), QStringLiteral("Quotation"),
                             choice("cboPrintLayoutName"));
    sortItems(choice("cboPrintLayoutName"));
    fillOperatorBox(m_dateOperator);
    fillOperatorBox(m_validDateOperator);
    for (QComboBox* op : std::as_const(m_amountOperators))
        fillOperatorBox(op);
}

void frmQuotationSearch::clearSearchCriteria()
{
    for (QLineEdit* box : std::as_const(m_textBoxes))
        box->clear();
    m_dateOperator->setCurrentIndex(m_dateOperator->count() > 0 ? 0 : -1);
    const int valid = m_validDateOperator->count();
    m_validDateOperator->setCurrentIndex(valid >= 5 ? 4 : (valid > 0 ? 0 : -1));
    for (QDateEdit* date : std::as_const(m_dates))
        date->setDate(QDate::currentDate());
    for (QComboBox* choice : std::as_const(m_choices))
        showPrompt(choice);
    clearPerson(m_salesPerson);
    clearPerson(m_customer);
    for (QComboBox* op : std::as_const(m_amountOperators))
        op->setCurrentIndex(op->count() > 0 ? 0 : -1);
}
