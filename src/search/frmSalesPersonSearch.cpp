#include "frmSalesPersonSearch.h"

#include "TextBoxes.h"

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
    int top = 690;
    for (const Row& row : {Row{"First Name", "txtFirstName"}, Row{"Last Name", "txtLastName"},
                           Row{"Phone", "txtPhone"}, Row{"Fax", "txtFax"},
                           Row{"Email Address", "txtEmailAddress"}}) {
        m_textBoxes << addTextRow(outer, QLatin1String(row.label), QLatin1String(row.box), top,
                                  1560, 6135);
        top += 330;
    }

    QGroupBox* address =
        addFrame(outer, QStringLiteral("fmeAddressInformation"),
                 QStringLiteral("Address Information"), QRect(120, 2400, 7575, 2775));
    top = 300;
    for (const Row& row : {Row{"Address 1", "txtAddress1"}, Row{"Address 2", "txtAddress2"},
                           Row{"Address 3", "txtAddress3"}, Row{"City", "txtCity"},
                           Row{"Region / State", "txtRegion"}, Row{"Country", "txtCountry"},
                           Row{"Postal Code/Zip", "txtPostalCode"}}) {
        m_textBoxes << addTextRow(address, QLatin1String(row.label), QLatin1String(row.box), top,
                                  1440, 6015);
        top += 330;
    }

    addSearchButtons(5400);
}

void frmSalesPersonSearch::clearSearchCriteria()
{
    for (QLineEdit* box : std::as_const(m_textBoxes))
        box->clear();
}
