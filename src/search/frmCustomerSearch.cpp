#include "frmCustomerSearch.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "TextBoxes.h"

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

} // namespace

frmCustomerSearch::frmCustomerSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::customer(), QSize(8100, 7050), parent)
{
    buildWindow();
    FillComboBoxFromTable(m_salution, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("Salution"),
                          QStringLiteral("ComboxItem"), false);
    m_salution->setCurrentIndex(-1);
    m_salution->setEditText(QString());
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(findChild<QLineEdit*>(QStringLiteral("txtOthers")), 255);
}

void frmCustomerSearch::buildWindow()
{
    QGroupBox* outer =
        addFrame(this, QStringLiteral("fmeDetailedSearch"), QString(), QRect(120, 0, 7815, 6555));

    QGroupBox* general =
        addFrame(outer, QStringLiteral("fmeGeneralInformation"),
                 QStringLiteral("General Information"), QRect(120, 240, 7575, 2880));
    QLabel* label = addLabel(general, QStringLiteral("Customer ID"), QRect(120, 240, 1400, 285));
    m_textBoxes << addIdBox(general, QStringLiteral("txtCustomerID"), label,
                            QRect(1560, 240, 1935, 285));
    m_textBoxes << addTextRow(general, QStringLiteral("First Name"), QStringLiteral("txtFirstName"),
                              600, 1560, 1935);
    m_textBoxes << addTextRow(general, QStringLiteral("Last Name"), QStringLiteral("txtLastName"),
                              960, 1560, 1935);
    label = addLabel(general, QStringLiteral("Salution"), QRect(120, 1320, 1400, 315));
    m_salution =
        addChoiceBox(general, QStringLiteral("cboSalution"), label, QRect(1560, 1320, 1935, 315));
    int top = 1680;
    for (const Row& row : {Row{"Title", "txtTitle"}, Row{"Company Name", "txtCompanyName"},
                           Row{"Phone", "txtPhone"}}) {
        m_textBoxes << addTextRow(general, QLatin1String(row.label), QLatin1String(row.box), top,
                                  1560, 1935);
        top += 360;
    }
    top = 240;
    for (const Row& row : {Row{"Fax", "txtFax"}, Row{"Email Address", "txtEmailAddress"},
                           Row{"Website Address", "txtWebsiteAddress"},
                           Row{"Discount Rate", "txtCustomerDiscountRate"},
                           Row{"VAT Registration No.", "txtCustomerVATRegistrationNumber"},
                           Row{"Others", "txtOthers"}}) {
        label = addLabel(general, QLatin1String(row.label), QRect(3720, top, 1500, 285));
        m_textBoxes << addTextBox(general, QLatin1String(row.box), label,
                                  QRect(5280, top, 2175, 285));
        top += 360;
    }

    QGroupBox* billing =
        addFrame(outer, QStringLiteral("fmeBillingAddress"),
                 QStringLiteral("Billing Address Information"), QRect(120, 3240, 3735, 3195));
    top = 240;
    for (const Row& row : {Row{"Address 1", "txtBAAddress1"}, Row{"Address 2", "txtBAAddress2"},
                           Row{"Address 3", "txtBAAddress3"}, Row{"City", "txtBACity"},
                           Row{"Region / State", "txtBARegion"}, Row{"Country", "txtBACountry"},
                           Row{"Postal Code", "txtBAPostalCode"}}) {
        m_textBoxes << addTextRow(billing, QLatin1String(row.label), QLatin1String(row.box), top,
                                  1440, 2175);
        top += 360;
    }

    QGroupBox* shipping =
        addFrame(outer, QStringLiteral("fmeShippingAddress"),
                 QStringLiteral("Shipping Address Information"), QRect(3960, 3240, 3735, 3195));
    top = 240;
    for (const Row& row :
         {Row{"Address 1", "txtSAAddress1"}, Row{"Address 2", "txtSAAddress2"},
          Row{"Address 3", "txtSAAddress3"}, Row{"City", "txtSACity"},
          Row{"Region / State", "txtSARegion"}, Row{"Country", "txtSACountry"},
          Row{"Postal Code/Zip", "txtSAPostalCode"}, Row{"Shipping Zone", "txtSAShippingZone"}}) {
        m_textBoxes << addTextRow(shipping, QLatin1String(row.label), QLatin1String(row.box), top,
                                  1440, 2175);
        top += 360;
    }

    addSearchButtons(6600);
}

void frmCustomerSearch::clearSearchCriteria()
{
    for (QLineEdit* box : std::as_const(m_textBoxes))
        box->clear();
    showPrompt(m_salution);
}
