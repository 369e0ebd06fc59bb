#include "frmSupplierSearch.h"

#include "TextBoxes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

frmSupplierSearch::frmSupplierSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::supplier(), QSize(8100, 6450), parent)
{
    buildWindow();
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(findChild<QLineEdit*>(QStringLiteral("txtAddress1")), 150);
}

void frmSupplierSearch::buildWindow()
{
    // Rows stand 240 twips apart, as the boxes are high.
    QGroupBox* outer = addFrame(this, QStringLiteral("fmeSupplierInformation"),
                                QStringLiteral("Information of Supplier(s) Under Search"),
                                QRect(120, 0, 7815, 5895));
    QLabel* label = addLabel(outer, QStringLiteral("Supplier ID"), QRect(120, 360, 1380, 240));
    m_textBoxes << addIdBox(outer, QStringLiteral("txtSupplierID"), label,
                            QRect(1560, 360, 6015, 240));
    addTextRows(outer,
                {{"Supplier Name", "txtSupplierName"},
                 {"Phone", "txtPhone"},
                 {"Fax", "txtFax"},
                 {"Web Site Address", "txtWebsiteAddress"}},
                {600, 240, 120, 1380, 1560, 6015, 240});

    QGroupBox* contact =
        addFrame(outer, QStringLiteral("fmeContactPersonInformation"),
                 QStringLiteral("Contact Person Information"), QRect(120, 1640, 7575, 1935));
    addTextRows(contact, {{"First Name", "txtFirstName"}, {"Last Name", "txtLastName"}},
                {360, 240, 120, 1260, 1440, 5895, 240});
    addSalutionRow(contact, QRect(120, 840, 1260, 315), QRect(1440, 840, 5895, 315));
    addTextRows(contact, {{"Title", "txtTitle"}, {"Email Address", "txtEmailAddress"}},
                {1155, 240, 120, 1260, 1440, 5895, 240});

    QGroupBox* address =
        addFrame(outer, QStringLiteral("fmeAddressInformation"),
                 QStringLiteral("Address Information"), QRect(120, 3600, 7575, 2175));
    addTextRows(address,
                {{"Address 1", "txtAddress1"},
                 {"Address 2", "txtAddress2"},
                 {"Address 3", "txtAddress3"},
                 {"City", "txtCity"},
                 {"Region / State", "txtRegion"},
                 {"Country", "txtCountry"},
                 {"Postal Code/Zip", "txtPostalCode"}},
                {360, 240, 120, 1260, 1440, 5895, 240});

    addSearchButtons(6000);
}
