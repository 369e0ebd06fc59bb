/*
 * Builds the supplier search window on SearchWindow: the ID and supplier rows, a contact person
 * frame and an address frame, then the search buttons. The constructor caps the first address line
 * at 150 characters. The contact rows around the salutation are placed from one shared RowPlaces,
 * with its top moved for the rows below the salutation.
 */
#include "frmSupplierSearch.h"

#include <QGroupBox>

frmSupplierSearch::frmSupplierSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::supplier(), QSize(8100, 6450), parent)
{
    buildWindow();
    limitLengths({{"txtAddress1", 150}});
}

void frmSupplierSearch::buildWindow()
{
    // Rows stand 240 twips apart, as the boxes are high.
    QGroupBox* outer = addFrame(this, QStringLiteral("fmeSupplierInformation"),
                                QStringLiteral("Information of Supplier(s) Under Search"),
                                QRect(120, 0, 7815, 5895));
    addIdRows(outer, {{"Supplier ID", "txtSupplierID"}}, {360, 240, 120, 1380, 1560, 6015, 240});
    // Four rows from 600 in 240 steps end at 600 + 3·240 = 1320, above the contact frame at 1640.
    addTextRows(outer,
                {{"Supplier Name", "txtSupplierName"},
                 {"Phone", "txtPhone"},
                 {"Fax", "txtFax"},
                 {"Web Site Address", "txtWebsiteAddress"}},
                {600, 240, 120, 1380, 1560, 6015, 240});

    const RowPlaces rows{360, 240, 120, 1260, 1440, 5895, 240};
    QGroupBox* contact =
        addFrame(outer, QStringLiteral("fmeContactPersonInformation"),
                 QStringLiteral("Contact Person Information"), QRect(120, 1640, 7575, 1935));
    addTextRows(contact, {{"First Name", "txtFirstName"}, {"Last Name", "txtLastName"}}, rows);
    // Placed by hand at 840, right under the name rows at 360 and 600.
    addSalutionRow(contact, QRect(120, 840, 1260, 315), QRect(1440, 840, 5895, 315));
    RowPlaces below = rows;
    // 840 + 315, the salutation row's height, so Title lands at 1155 and Email Address at 1395.
    below.top = 1155;
    addTextRows(contact, {{"Title", "txtTitle"}, {"Email Address", "txtEmailAddress"}}, below);

    QGroupBox* address =
        addFrame(outer, QStringLiteral("fmeAddressInformation"),
                 QStringLiteral("Address Information"), QRect(120, 3600, 7575, 2175));
    // The address rows reuse the contact placement, starting again at 360 inside their own frame.
    addAddressRows(address, QString(), QStringLiteral("Postal Code/Zip"), rows);

    addSearchButtons(6000);
}
