#include "frmSalesPersonSearch.h"

#include "TextBoxes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

frmSalesPersonSearch::frmSalesPersonSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::salesPerson(), QSize(8100, 6075), parent)
{
    buildWindow();
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(findChild<QLineEdit*>(QStringLiteral("txtAddress1")), 150);
}

void frmSalesPersonSearch::buildWindow()
{
    QGroupBox* outer = addFrame(this, QStringLiteral("fmeSalesPersonInformation"),
                                QStringLiteral("Information of Salesperson(s) Under Search"),
                                QRect(120, 0, 7815, 5295));
    QLabel* label = addLabel(outer, QStringLiteral("Salesperson ID"), QRect(120, 360, 1380, 285));
    m_textBoxes << addIdBox(outer, QStringLiteral("txtSalesPersonID"), label,
                            QRect(1560, 360, 6135, 285));
    addTextRows(outer,
                {{"First Name", "txtFirstName"},
                 {"Last Name", "txtLastName"},
                 {"Phone", "txtPhone"},
                 {"Fax", "txtFax"},
                 {"Email Address", "txtEmailAddress"}},
                {690, 330, 120, 1380, 1560, 6135, 285});

    QGroupBox* address =
        addFrame(outer, QStringLiteral("fmeAddressInformation"),
                 QStringLiteral("Address Information"), QRect(120, 2400, 7575, 2775));
    addTextRows(address,
                {{"Address 1", "txtAddress1"},
                 {"Address 2", "txtAddress2"},
                 {"Address 3", "txtAddress3"},
                 {"City", "txtCity"},
                 {"Region / State", "txtRegion"},
                 {"Country", "txtCountry"},
                 {"Postal Code/Zip", "txtPostalCode"}},
                {300, 330, 120, 1260, 1440, 6015, 285});

    addSearchButtons(5400);
}
