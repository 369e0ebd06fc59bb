#include "frmCustomerSearch.h"

#include "TextBoxes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

frmCustomerSearch::frmCustomerSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::customer(), QSize(8100, 7050), parent)
{
    buildWindow();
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
    const RowPlaces left{600, 360, 120, 1380, 1560, 1935, 285};
    addTextRows(general, {{"First Name", "txtFirstName"}, {"Last Name", "txtLastName"}}, left);
    addSalutionRow(general, QRect(120, 1320, 1400, 315), QRect(1560, 1320, 1935, 315));
    addTextRows(general,
                {{"Title", "txtTitle"}, {"Company Name", "txtCompanyName"}, {"Phone", "txtPhone"}},
                {1680, 360, 120, 1380, 1560, 1935, 285});
    addTextRows(general,
                {{"Fax", "txtFax"},
                 {"Email Address", "txtEmailAddress"},
                 {"Website Address", "txtWebsiteAddress"},
                 {"Discount Rate", "txtCustomerDiscountRate"},
                 {"VAT Registration No.", "txtCustomerVATRegistrationNumber"},
                 {"Others", "txtOthers"}},
                {240, 360, 3720, 1500, 5280, 2175, 285});

    const RowPlaces address{240, 360, 120, 1260, 1440, 2175, 285};
    QGroupBox* billing =
        addFrame(outer, QStringLiteral("fmeBillingAddress"),
                 QStringLiteral("Billing Address Information"), QRect(120, 3240, 3735, 3195));
    addTextRows(billing,
                {{"Address 1", "txtBAAddress1"},
                 {"Address 2", "txtBAAddress2"},
                 {"Address 3", "txtBAAddress3"},
                 {"City", "txtBACity"},
                 {"Region / State", "txtBARegion"},
                 {"Country", "txtBACountry"},
                 {"Postal Code", "txtBAPostalCode"}},
                address);

    QGroupBox* shipping =
        addFrame(outer, QStringLiteral("fmeShippingAddress"),
                 QStringLiteral("Shipping Address Information"), QRect(3960, 3240, 3735, 3195));
    addTextRows(shipping,
                {{"Address 1", "txtSAAddress1"},
                 {"Address 2", "txtSAAddress2"},
                 {"Address 3", "txtSAAddress3"},
                 {"City", "txtSACity"},
                 {"Region / State", "txtSARegion"},
                 {"Country", "txtSACountry"},
                 {"Postal Code/Zip", "txtSAPostalCode"},
                 {"Shipping Zone", "txtSAShippingZone"}},
                address);

    addSearchButtons(6600);
}
