/*
 * Lays out and fills the controls shared by the invoice and quotation search windows, using
 * SearchWindow's frame, row and box helpers. The add methods place rows and the people frame by
 * control name. loadLists then finds the choice boxes by those names, so it has to run after they
 * are added. The salesperson and customer boxes are kept as members for two uses: their picker
 * buttons fill them, and clearSearchCriteria empties them after the base reset and after putting
 * every comparison box back on its first item.
 */
#include "DocumentSearchWindow.h"

#include "AppGlobals.h"
#include "CurrencyList.h"
#include "LayoutStore.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DocumentSearchWindow::DocumentSearchWindow(SearchDefinition definition, QWidget* parent)
    : SearchWindow(std::move(definition), QSize(8100, 7050), parent)
{
}

void DocumentSearchWindow::addAmountRows(QWidget* parent, const QList<Row>& totals)
{
    // Each row is a label, a text box and its comparison box. The four charges always come first,
    // and the caller's totals follow them.
    const QList<Row> charges = {{"Subtotal", "txtSubTotal", "cboSubTotalQueryOperator"},
                                {"Tax", "txtTax", "cboTaxQueryOperator"},
                                {"Shipping", "txtFreightCost", "cboFreightCostQueryOperator"},
                                {"Others", "txtOthers", "cboOthersQueryOperator"}};
    addTextRows(parent, charges + totals, {360, 360, 120, 1400, 2160, 1335, 315, 1560, 285});
}

void DocumentSearchWindow::addCurrencyAndLayoutRows(QWidget* parent)
{
    // Each row pairs a label with the name of the combo box that loadLists fills later.
    addChoiceRows(parent,
                  {{"Base Currency", "cboBaseCurrency"},
                   {"Reporting Currency", "cboReportingCurrency"},
                   {"Discount (%) Using", "cboProductDiscountMode"},
                   {"Print Layout", "cboPrintLayoutName"}},
                  {360, 360, 3720, 1500, 5280, 2175, 315});
}

void DocumentSearchWindow::addPeople(QWidget* parent, const QString& frameName, const QRect& twips)
{
    QGroupBox* people = addFrame(parent, frameName, QStringLiteral("People Information"), twips);
    QPushButton* salesPerson =
        addButton(people, QStringLiteral("cmdSalesPerson"), QStringLiteral("Salesperson..."),
                  QRect(120, 300, 1215, 320));
    // The box is kept so that the picker lambda and clearSearchCriteria can reach it later.
    m_salesPerson = addPersonBox(people, QStringLiteral("txtSalesPerson"),
                                 QStringLiteral("Salesperson"), QRect(1560, 300, 1935, 285));
    QPushButton* customer = addButton(people, QStringLiteral("cmdCustomer"),
                                      QStringLiteral("Customer..."), QRect(3840, 300, 1215, 320));
    m_customer = addPersonBox(people, QStringLiteral("txtCustomer"), QStringLiteral("Customer"),
                              QRect(5280, 300, 2175, 285));
    // The lambdas read the member at click time, and each asks personPicker for the picker of its
    // own kind, "SalesPerson" or "Customer".
    connect(salesPerson, &QPushButton::clicked, this,
            [this] { pickPerson(m_salesPerson, personPicker(QStringLiteral("SalesPerson"))); });
    connect(customer, &QPushButton::clicked, this,
            [this] { pickPerson(m_customer, personPicker(QStringLiteral("Customer"))); });
}

void DocumentSearchWindow::loadLists(const QString& layoutTable, const QString& layoutKind)
{
    // findChild looks the box up by object name and gives nullptr when no child has that name.
    auto choice = [this](const char* name) { return findChild<QComboBox*>(QLatin1String(name)); };
    fillChoiceBox(choice("cboPaymentMethod"), QStringLiteral("PaymentMethod"));
    fillChoiceBox(choice("cboPaymentTerms"), QStringLiteral("PaymentTerms"));
    fillChoiceBox(choice("cboShippingMethod"), QStringLiteral("ShippingMethod"));
    // Both currency boxes get the same currency list, each sorted after it is filled.
    for (const char* name : {"cboBaseCurrency", "cboReportingCurrency"}) {
        FillCurrencyCombo(choice(name));
        sortItems(choice(name));
    }
    fillChoiceBox(choice("cboProductDiscountMode"), QStringLiteral("ProductDiscountRate"));
    // The layout names come from OptionsConnection(): the LayoutName column of layoutTable under
    // layoutKind, sorted afterwards.
    FillPrintLayoutNameCombo(OptionsConnection(), layoutTable, QStringLiteral("LayoutName"),
                             layoutKind, choice("cboPrintLayoutName"));
    sortItems(choice("cboPrintLayoutName"));
    // Every comparison box gets its operators here, after the choice lists.
    for (QComboBox* op : std::as_const(m_comparisons))
        fillOperatorBox(op);
}

void DocumentSearchWindow::clearSearchCriteria()
{
    // The base reset runs first; the comparison boxes and the people are reset on top of it.
    SearchWindow::clearSearchCriteria();
    for (QComboBox* op : std::as_const(m_comparisons))
        op->setCurrentIndex(op->count() > 0 ? 0 : -1);
    clearPerson(m_salesPerson);
    clearPerson(m_customer);
}
