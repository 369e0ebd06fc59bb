/*
 * Builds and runs the customer record window on top of RecordWindow. The constructor lays out one
 * text box per kFields entry, in a customer group and two address tabs. The base class's field
 * helpers load, clear and collect those boxes using the same table. The salutation combo box and
 * the discount rate are handled outside the table: the combo is filled from the settings table,
 * and checkDiscountRate parses the rate both when validating and when building the saved values.
 * While the copy check box is set, the shipping boxes take the billing and customer boxes on tab
 * clicks, on tab changes and before an add.
 */
#include "frmCustomerEntryModifier.h"

#include "AppGlobals.h"
#include "ChoiceBoxes.h"
#include "ControlFillers.h"
#include "DatabaseHelpers.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "RecordTable.h"
#include "Refusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Selects which of the three grids a field goes into; the value indexes the grids array in the
// constructor, so the order must match it.
enum class Group
{
    Customer,
    Billing,
    Shipping
};

// A text column, its box, and where the box stands.
struct Field
{
    const char* column;
    const char* box;
    const char* label;
    Group group;
    int row;
    // The grid column, named apart from column, which is the database column.
    int column_;
    int span;
    bool required;
};

// In the order of the boxes on the window, which is also the order of the keyboard.
constexpr Field kFields[] = {
    {"FirstName", "txtFirstName", "First Name", Group::Customer, 0, 0, 1, true},
    {"LastName", "txtLastName", "Last Name", Group::Customer, 0, 1, 1, false},
    {"CustomerID", "txtCustomerID", "Customer ID", Group::Customer, 0, 2, 2, true},
    {"Title", "txtTitle", "Title", Group::Customer, 1, 1, 1, false},
    {"CompanyName", "txtCompanyName", "Company Name", Group::Customer, 1, 2, 2, false},
    {"Phone", "txtPhone", "Phone", Group::Customer, 2, 0, 1, false},
    {"Fax", "txtFax", "Fax", Group::Customer, 2, 1, 1, false},
    {"WebsiteAddress", "txtWebsiteAddress", "Website Address", Group::Customer, 2, 2, 2, false},
    {"EmailAddress", "txtEmailAddress", "Email Address", Group::Customer, 3, 0, 1, false},
    {"CustomerDiscountRate", "txtCustomerDiscountRate", "Customer Discount Rate", Group::Customer,
     3, 1, 1, false},
    {"CustomerVATRegistrationNumber", "txtVATRegistrationNumber", "VAT Registration No.",
     Group::Customer, 3, 2, 1, false},
    {"Others", "txtOthers", "Others", Group::Customer, 3, 3, 1, false},
    {"BAAddress1", "txtBAAddress1", "Address 1", Group::Billing, 0, 0, 2, false},
    {"BAAddress2", "txtBAAddress2", "Address 2", Group::Billing, 0, 2, 2, false},
    {"BAAddress3", "txtBAAddress3", "Address 3", Group::Billing, 1, 0, 2, false},
    {"BACity", "txtBACity", "City", Group::Billing, 1, 2, 1, false},
    {"BARegion", "txtBARegion", "Region / State", Group::Billing, 1, 3, 1, false},
    {"BAPostalCode", "txtBAPostalCode", "Postal Code / Zip", Group::Billing, 2, 0, 1, false},
    {"BACountry", "txtBACountry", "Country", Group::Billing, 2, 1, 1, false},
    {"RecipientFirstName", "txtRecipientFirstName", "Recipient's First Name", Group::Shipping, 0, 0,
     1, true},
    {"RecipientLastName", "txtRecipientLastName", "Recipient's Last Name", Group::Shipping, 0, 1, 1,
     false},
    {"RecipientTitle", "txtRecipientTitle", "Recipient's Title", Group::Shipping, 0, 2, 1, false},
    {"RecipientCompanyName", "txtRecipientCompanyName", "Recipient's Company", Group::Shipping, 0,
     3, 1, false},
    {"SAAddress1", "txtSAAddress1", "Address 1", Group::Shipping, 1, 0, 2, false},
    {"SAAddress2", "txtSAAddress2", "Address 2", Group::Shipping, 1, 2, 2, false},
    {"SAAddress3", "txtSAAddress3", "Address 3", Group::Shipping, 2, 0, 2, false},
    {"SACity", "txtSACity", "City", Group::Shipping, 2, 2, 1, false},
    {"SARegion", "txtSARegion", "Region / State", Group::Shipping, 2, 3, 1, false},
    {"SAPostalCode", "txtSAPostalCode", "Postal Code / Zip", Group::Shipping, 3, 0, 1, false},
    {"SACountry", "txtSACountry", "Country", Group::Shipping, 3, 1, 1, false},
    {"SAShippingZone", "txtSAShippingZone", "Shipping Zone", Group::Shipping, 3, 2, 1, false},
};

// Shipping box and the box it copies.
constexpr std::pair<const char*, const char*> kShippingCopy[] = {
    {"txtRecipientFirstName", "txtFirstName"},
    {"txtRecipientLastName", "txtLastName"},
    {"txtRecipientTitle", "txtTitle"},
    {"txtRecipientCompanyName", "txtCompanyName"},
    {"txtSAAddress1", "txtBAAddress1"},
    {"txtSAAddress2", "txtBAAddress2"},
    {"txtSAAddress3", "txtBAAddress3"},
    {"txtSACity", "txtBACity"},
    {"txtSARegion", "txtBARegion"},
    {"txtSACountry", "txtBACountry"},
    {"txtSAPostalCode", "txtBAPostalCode"},
};

// Placeholder the salutation box shows while it is empty after fillChoiceBoxes.
const QString kSalutationPrompt = QStringLiteral("Please select");

} // namespace

frmCustomerEntryModifier::frmCustomerEntryModifier(QWidget* parent)
    : RecordWindow(customerDefinition(), parent)
{
    auto* information = new QGroupBox(QStringLiteral("Customer Information"));
    auto* informationGrid = fourColumnGrid(information);
    recordArea()->addWidget(information);

    tabAddress = new QTabWidget;
    tabAddress->setObjectName(QStringLiteral("tabAddress"));
    auto* billing = new QFrame;
    billing->setObjectName(QStringLiteral("fmeBillingAddress"));
    auto* shipping = new QFrame;
    shipping->setObjectName(QStringLiteral("fmeShippingAddress"));
    tabAddress->addTab(billing, QStringLiteral("Billing Address"));
    tabAddress->addTab(shipping, QStringLiteral("Shipping Address"));
    chkBillingShippingAddress =
        new QCheckBox(QStringLiteral("Copy Billing Address to Shipping Address"));
    chkBillingShippingAddress->setObjectName(QStringLiteral("chkBillingShippingAddress"));
    tabAddress->setCornerWidget(chkBillingShippingAddress, Qt::TopRightCorner);
    // Indexed by Group: Customer, Billing, Shipping.
    QGridLayout* grids[] = {informationGrid, fourColumnGrid(billing), fourColumnGrid(shipping)};

    for (const Field& field : kFields) {
        auto* box = new QLineEdit;
        box->setObjectName(QString::fromLatin1(field.box));
        // Each box goes into its group's grid at its row, column and span; for example, CustomerID
        // goes to row 0, column 2, spanning 2 columns, in the customer grid.
        addBox(grids[int(field.group)], field.row, field.column_, field.span,
               QString::fromLatin1(field.label), box, field.required);
        // The salutation stands between the customer ID and the title.
        if (qstrcmp(field.box, "txtCustomerID") == 0) {
            cboSalution = NewEditableChoiceBox();
            cboSalution->setObjectName(QStringLiteral("cboSalution"));
            // Created right after the ID box, so that with it kFields still gives the keyboard
            // order; row 1, column 0 is the cell that kFields leaves free.
            addBox(informationGrid, 1, 0, 1, QStringLiteral("Salution"), cboSalution);
        }
    }
    for (QGridLayout* grid : grids)
        grid->setRowStretch(grid->rowCount(), 1);
    // Stretch factor 1 gives the tab widget the spare height of the record area.
    recordArea()->addWidget(tabAddress, 1);
    // The tab widget itself only hands its focus on to its tabs.
    tabAddress->setFocusPolicy(Qt::NoFocus);
    tabAddress->tabBar()->setFocusPolicy(Qt::TabFocus);

    connect(chkBillingShippingAddress, &QCheckBox::clicked, this,
            &frmCustomerEntryModifier::CopyBillingToShippingAddress);
    // A click on a tab, also the one shown, or a switch by keyboard.
    connect(tabAddress, &QTabWidget::tabBarClicked, this,
            &frmCustomerEntryModifier::CopyBillingToShippingAddress);
    // A click that changes the tab fires both signals, so the copy runs twice with the same
    // result.
    connect(tabAddress, &QTabWidget::currentChanged, this,
            &frmCustomerEntryModifier::CopyBillingToShippingAddress);
}

RecordWindow::Definition frmCustomerEntryModifier::customerDefinition()
{
    Definition d = Definition::named(QStringLiteral("Customer"), QStringLiteral("Customer"));
    d.focusBoxName = QStringLiteral("txtFirstName");
    // The history entries are the base class's person set for this caption kind.
    d.histories = Definition::personHistories(d.captionKind);
    d.unsavedRecordMessage = 315;
    d.sizeTwips = QSize(8100, 6675);
    return d;
}

void frmCustomerEntryModifier::fillChoiceBoxes()
{
    // Items come from the tblSettings_Combox rows whose ComboxCategory is Salution, one item per
    // ComboxItem.
    FillComboBoxFromTable(cboSalution, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("Salution"),
                          QStringLiteral("ComboxItem"), false);
    // The first item added became current; the box starts empty, with its prompt.
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(QString());
    cboSalution->lineEdit()->setPlaceholderText(kSalutationPrompt);
}

int frmCustomerEntryModifier::textLimit(const QWidget* box) const
{
    // Other information may take 255 characters; every other box keeps the base class's limit.
    return box->objectName() == QLatin1String("txtOthers") ? 255 : RecordWindow::textLimit(box);
}

void frmCustomerEntryModifier::loadRecord(const QString& key)
{
    QSqlRecord row;
    // Salution is not in kFields, so it is set from the row loadFields hands back, and only when
    // the load succeeded.
    if (loadFields(key, kFields, &row))
        cboSalution->setEditText(row.value(QStringLiteral("Salution")).toString());
}

std::optional<QString> frmCustomerEntryModifier::addRecord()
{
    // The copy runs before validation, so with the box set the required recipient's first name
    // comes from the customer's first name.
    CopyBillingToShippingAddress();
    if (!validate())
        return std::nullopt;
    return insertRecordRow(recordValues());
}

bool frmCustomerEntryModifier::updateRecord(const QString& key)
{
    // The row is written only when validation passes; false covers both a refusal and a failed
    // write.
    return validate() && updateRecordRow(key, recordValues());
}

QString frmCustomerEntryModifier::historyName() const
{
    return personName();
}

void frmCustomerEntryModifier::CopyBillingToShippingAddress()
{
    if (!chkBillingShippingAddress->isChecked())
        return;
    for (const auto& [shipping, billing] : kShippingCopy)
        setBoxText(QString::fromLatin1(shipping), boxText(QString::fromLatin1(billing)));
}

frmCustomerEntryModifier::RateCheck frmCustomerEntryModifier::checkDiscountRate(const QString& text,
                                                                                double* rate)
{
    // "." is always accepted; the settings' decimal symbol is added when it is set and different,
    // so ',' gives the class [.,].
    QString separators = QStringLiteral(".");
    if (!OptionsRecord.DecimalSymbol.isEmpty() && OptionsRecord.DecimalSymbol != separators)
        separators += OptionsRecord.DecimalSymbol;
    // Groups: 1 sign, 2 whole digits, 3 fraction digits after the single separator, 4 exponent;
    // blanks are allowed at both ends.
    const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:[%1](\\d*))?([eE][+-]?\\d+)?\\s*$")
            .arg(QRegularExpression::escape(separators)));
    const QRegularExpressionMatch m = number.match(text);
    // A sign, separator or exponent alone is no number: at least one digit must stand before or
    // after the separator, so "." and "-e5" are NotNumber.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return RateCheck::NotNumber;
    const QString plain = m.captured(1) +
                          (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2)) +
                          QLatin1Char('.') + m.captured(3) + m.captured(4);
    bool ok = false;
    const double value = plain.toDouble(&ok);
    const double whole = std::nearbyint(value);
    // Unparsable text, infinities and values beyond a 32-bit whole number after rounding are
    // TooBig before any range check, so "1e10" gives TooBig, not OutOfRange.
    if (!ok || !std::isfinite(value) || whole < std::numeric_limits<qint32>::min() ||
        whole > std::numeric_limits<qint32>::max())
        return RateCheck::TooBig;
    // Bounds are inclusive: 0 and 100 are valid, while 100.5 and -0.1 are OutOfRange.
    if (value < 0 || value > 100)
        return RateCheck::OutOfRange;
    if (rate)
        *rate = value;
    return RateCheck::Valid;
}

bool frmCustomerEntryModifier::validate()
{
    // Checks stop at the first failure, so only one message shows: first name, then customer ID,
    // then recipient's first name.
    if (!requireText(QStringLiteral("txtFirstName"), 301) ||
        !requireText(QStringLiteral("txtCustomerID"), 302) ||
        !requireText(QStringLiteral("txtRecipientFirstName"), 307))
        return false;
    const QString id = boxText(QStringLiteral("txtCustomerID")).trimmed();
    // An empty rate is written into the box itself as 0, so the saved value matches what the box
    // shows.
    if (boxText(QStringLiteral("txtCustomerDiscountRate")).trimmed().isEmpty())
        setBoxText(QStringLiteral("txtCustomerDiscountRate"), QStringLiteral("0"));
    auto* rate = findChild<QLineEdit*>(QStringLiteral("txtCustomerDiscountRate"));
    switch (checkDiscountRate(rate->text())) {
    case RateCheck::Valid:
        break;
    case RateCheck::TooBig:
        ShowRefusal(902, rate);
        return false;
    case RateCheck::NotNumber:
    case RateCheck::OutOfRange:
        ShowRefusal(317, rate);
        return false;
    }
    // The ID's uniqueness is checked last, only once every check on the boxes has passed; its
    // outcome is the result.
    return checkIdUnique(action(), storedId(), id, 303);
}

RecordTable::Values frmCustomerEntryModifier::recordValues() const
{
    RecordTable::Values values = fieldValues(kFields);
    // The rate's text from fieldValues is dropped and replaced by its number, so the column gets a
    // double rather than typed text such as ",5".
    values.removeIf([](const auto& value) { return value.first == "CustomerDiscountRate"; });
    // Validated before: the number the box shows.
    double rate = 0;
    checkDiscountRate(boxText(QStringLiteral("txtCustomerDiscountRate")), &rate);
    values.append({QStringLiteral("CustomerDiscountRate"), rate});
    // Salution is appended here because the combo box is not in kFields; its edit text is taken,
    // trimmed.
    values.append({QStringLiteral("Salution"), cboSalution->currentText().trimmed()});
    return values;
}

void frmCustomerEntryModifier::ClearRecordForm()
{
    clearFields(kFields);
    // The combo is emptied the same way as after filling: current index -1, then empty edit text.
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(QString());
    cboSalution->lineEdit()->setPlaceholderText(pleaseSelectText());
}
