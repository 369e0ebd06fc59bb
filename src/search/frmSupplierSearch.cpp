#include "frmSupplierSearch.h"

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

frmSupplierSearch::frmSupplierSearch(QWidget* parent)
    : SearchWindow(SearchDefinition::supplier(), QSize(8100, 6450), parent)
{
    buildWindow();
    FillComboBoxFromTable(m_salution, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("Salution"),
                          QStringLiteral("ComboxItem"), false);
    m_salution->setCurrentIndex(-1);
    m_salution->setEditText(QString());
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
    int top = 600;
    for (const Row& row : {Row{"Supplier Name", "txtSupplierName"}, Row{"Phone", "txtPhone"},
                           Row{"Fax", "txtFax"}, Row{"Web Site Address", "txtWebsiteAddress"}}) {
        m_textBoxes << addTextRow(outer, QLatin1String(row.label), QLatin1String(row.box), top,
                                  1560, 6015, 240);
        top += 240;
    }

    QGroupBox* contact =
        addFrame(outer, QStringLiteral("fmeContactPersonInformation"),
                 QStringLiteral("Contact Person Information"), QRect(120, 1640, 7575, 1935));
    m_textBoxes << addTextRow(contact, QStringLiteral("First Name"), QStringLiteral("txtFirstName"),
                              360, 1440, 5895, 240);
    m_textBoxes << addTextRow(contact, QStringLiteral("Last Name"), QStringLiteral("txtLastName"),
                              600, 1440, 5895, 240);
    label = addLabel(contact, QStringLiteral("Salution"), QRect(120, 840, 1260, 315));
    m_salution =
        addChoiceBox(contact, QStringLiteral("cboSalution"), label, QRect(1440, 840, 5895, 315));
    m_textBoxes << addTextRow(contact, QStringLiteral("Title"), QStringLiteral("txtTitle"), 1155,
                              1440, 5895, 240);
    m_textBoxes << addTextRow(contact, QStringLiteral("Email Address"),
                              QStringLiteral("txtEmailAddress"), 1395, 1440, 5895, 240);

    QGroupBox* address =
        addFrame(outer, QStringLiteral("fmeAddressInformation"),
                 QStringLiteral("Address Information"), QRect(120, 3600, 7575, 2175));
    top = 360;
    for (const Row& row : {Row{"Address 1", "txtAddress1"}, Row{"Address 2", "txtAddress2"},
                           Row{"Address 3", "txtAddress3"}, Row{"City", "txtCity"},
                           Row{"Region / State", "txtRegion"}, Row{"Country", "txtCountry"},
                           Row{"Postal Code/Zip", "txtPostalCode"}}) {
        m_textBoxes << addTextRow(address, QLatin1String(row.label), QLatin1String(row.box), top,
                                  1440, 5895, 240);
        top += 240;
    }

    addSearchButtons(6000);
}

void frmSupplierSearch::clearSearchCriteria()
{
    for (QLineEdit* box : std::as_const(m_textBoxes))
        box->clear();
    showPrompt(m_salution);
}
