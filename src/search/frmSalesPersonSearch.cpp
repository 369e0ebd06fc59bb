/*
 * Builds the salesperson search window on SearchWindow: an outer frame holding the ID row, five
 * text rows and a nested address frame, then the search buttons. The constructor caps the first
 * address line at 150 characters.
 */
#include "frmSalesPersonSearch.h"

#include <QGroupBox>

frmSalesPersonSearch::frmSalesPersonSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::salesPerson(), QSize(8100, 6075), parent)
{
    buildWindow();
    limitLengths({{"txtAddress1", 150}});
}

void frmSalesPersonSearch::buildWindow()
{
    QGroupBox* outer = addFrame(this, QStringLiteral("fmeSalesPersonInformation"),
                                QStringLiteral("Information of Salesperson(s) Under Search"),
                                QRect(120, 0, 7815, 5295));
    addIdRows(outer, {{"Salesperson ID", "txtSalesPersonID"}},
              {360, 330, 120, 1380, 1560, 6135, 285});
    // Five rows from 690 in 330 steps end at 690 + 4·330 = 2010, above the address frame at 2400.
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
    addAddressRows(address, QString(), QStringLiteral("Postal Code/Zip"),
                   {300, 330, 120, 1260, 1440, 6015, 285});

    // The outer frame ends at 0 + 5295, so the buttons at 5400 sit below it.
    addSearchButtons(5400);
}
