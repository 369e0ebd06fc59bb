/*
 * Lays out the customer search inside one outer frame. A general frame holds the ID row, the name
 * rows, the salutation and the contact rows in two columns. The billing and shipping address
 * frames sit side by side below it, and the three buttons come last.
 */
#include "frmCustomerSearch.h"

#include <QGroupBox>

frmCustomerSearch::frmCustomerSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::customer(), QSize(8100, 7050), parent)
{
    buildWindow();
    // Others takes 255 characters; every other box keeps the window-wide 50.
    limitLengths({{"txtOthers", 255}});
}

void frmCustomerSearch::buildWindow()
{
    QGroupBox* outer =
        addFrame(this, QStringLiteral("fmeDetailedSearch"), QString(), QRect(120, 0, 7815, 6555));

    QGroupBox* general =
        addFrame(outer, QStringLiteral("fmeGeneralInformation"),
                 QStringLiteral("General Information"), QRect(120, 240, 7575, 2880));
    addIdRows(general, {{"Customer ID", "txtCustomerID"}}, {240, 360, 120, 1400, 1560, 1935, 285});
    addTextRows(general, {{"First Name", "txtFirstName"}, {"Last Name", "txtLastName"}},
                {600, 360, 120, 1380, 1560, 1935, 285});
    // Placed in the first column's row after First Name at 600 and Last Name at 960: 600 + 360 × 2
    // = 1320. The next rows continue at 1680.
    addSalutionRow(general, QRect(120, 1320, 1400, 315), QRect(1560, 1320, 1935, 315));
    addTextRows(general,
                {{"Title", "txtTitle"}, {"Company Name", "txtCompanyName"}, {"Phone", "txtPhone"}},
                {1680, 360, 120, 1380, 1560, 1935, 285});
    // The second column of the general frame: labels at 3720, boxes at 5280, starting again at top
    // 240.
    addTextRows(general,
                {{"Fax", "txtFax"},
                 {"Email Address", "txtEmailAddress"},
                 {"Website Address", "txtWebsiteAddress"},
                 {"Discount Rate", "txtCustomerDiscountRate"},
                 {"VAT Registration No.", "txtCustomerVATRegistrationNumber"},
                 {"Others", "txtOthers"}},
                {240, 360, 3720, 1500, 5280, 2175, 285});

    // Both address frames use these places, so their rows line up.
    const RowPlaces address{240, 360, 120, 1260, 1440, 2175, 285};
    QGroupBox* billing =
        addFrame(outer, QStringLiteral("fmeBillingAddress"),
                 QStringLiteral("Billing Address Information"), QRect(120, 3240, 3735, 3195));
    addAddressRows(billing, QStringLiteral("BA"), QStringLiteral("Postal Code"), address);

    QGroupBox* shipping =
        addFrame(outer, QStringLiteral("fmeShippingAddress"),
                 QStringLiteral("Shipping Address Information"), QRect(3960, 3240, 3735, 3195));
    RowPlaces zone = address;
    // The shipping zone goes below the seven shipping address rows: addAddressRows returns 240 +
    // 360 × 7 = 2760 as its top.
    zone.top =
        addAddressRows(shipping, QStringLiteral("SA"), QStringLiteral("Postal Code/Zip"), address);
    addTextRows(shipping, {{"Shipping Zone", "txtSAShippingZone"}}, zone);

    // Just below the outer frame, which ends at 6555.
    addSearchButtons(6600);
}
