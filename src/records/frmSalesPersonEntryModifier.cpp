/*
 * Builds the salesperson record window from the kFields table, which drives all the window does
 * with its boxes. The constructor makes one line edit for each entry and places it in the person
 * grid or the address grid. Loading, saving and clearing all pass the same table on, so a column
 * added there is laid out, loaded, saved and cleared together. Adding and updating run validate
 * first, and a failing check stops the write.
 */
#include "frmSalesPersonEntryModifier.h"

#include "Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

// A column, its box, and where the box stands; in the order of the keyboard.
struct Field
{
    const char* column;
    const char* box;
    const char* label;
    // True puts the box in the address frame's grid and false in the person grid; row, column_ and
    // span are positions within whichever grid that picks.
    bool address;
    int row;
    int column_;
    // Number of grid columns the box covers, counted from column_.
    int span;
    // Marks the caption as required; validate checks the same two boxes, First Name and
    // Salesperson ID, by name.
    bool required;
};

// The person entries cover grid columns 0 to 3 over two rows; the address entries fill a second
// four-column grid over three rows.
constexpr Field kFields[] = {
    {"FirstName", "txtFirstName", "First Name", false, 0, 0, 1, true},
    {"LastName", "txtLastName", "Last Name", false, 0, 1, 1, false},
    {"SalesPersonID", "txtSalesPersonID", "Salesperson ID", false, 0, 2, 2, true},
    {"Phone", "txtPhone", "Phone", false, 1, 0, 1, false},
    {"Fax", "txtFax", "Fax", false, 1, 1, 1, false},
    {"EmailAddress", "txtEmailAddress", "Email Address", false, 1, 2, 2, false},
    {"Address1", "txtAddress1", "Address 1", true, 0, 0, 2, false},
    {"Address2", "txtAddress2", "Address 2", true, 0, 2, 2, false},
    {"Address3", "txtAddress3", "Address 3", true, 1, 0, 2, false},
    {"City", "txtCity", "City", true, 1, 2, 1, false},
    {"Region", "txtRegion", "Region / State", true, 1, 3, 1, false},
    {"PostalCode", "txtPostalCode", "Postal Code / Zip", true, 2, 0, 1, false},
    {"Country", "txtCountry", "Country", true, 2, 1, 1, false},
};

} // namespace

frmSalesPersonEntryModifier::frmSalesPersonEntryModifier(QWidget* parent)
    : RecordWindow(salesPersonDefinition(), parent)
{
    // The person grid sits at the top of the information frame with the address frame under it,
    // and the stretch keeps both at the top when the window grows taller.
    auto* information = new QGroupBox(QStringLiteral("Salesperson Information"));
    auto* informationLayout = new QVBoxLayout(information);
    QGridLayout* personGrid = fourColumnGrid(nullptr);
    informationLayout->addLayout(personGrid);
    auto* address = new QGroupBox(QStringLiteral("Address Information"));
    address->setObjectName(QStringLiteral("fmeShippingAddress"));
    informationLayout->addWidget(address);
    informationLayout->addStretch(1);
    // addressGrid is created on the address frame itself, while personGrid is created on no widget
    // because it is nested in the information frame's vertical layout.
    QGridLayout* addressGrid = fourColumnGrid(address);
    recordArea()->addWidget(information);

    for (const Field& field : kFields) {
        auto* box = new QLineEdit;
        box->setObjectName(QString::fromLatin1(field.box));
        addBox(field.address ? addressGrid : personGrid, field.row, field.column_, field.span,
               QString::fromLatin1(field.label), box, field.required);
    }
}

RecordWindow::Definition frmSalesPersonEntryModifier::salesPersonDefinition()
{
    Definition d = Definition::named(QStringLiteral("SalesPerson"), QStringLiteral("Salesperson"));
    d.designCaption = QStringLiteral("Sales Person Record");
    d.focusBoxName = QStringLiteral("txtFirstName");
    // The history list comes from personHistories, chosen by the caption kind that named set up.
    d.histories = Definition::personHistories(d.captionKind);
    d.unsavedRecordMessage = 413;
    d.reportsUpdates = false;
    d.sizeTwips = QSize(8100, 4725);
    return d;
}

void frmSalesPersonEntryModifier::loadRecord(const QString& key)
{
    QSqlRecord row;
    // The same field table names the columns that are read and the boxes they fill.
    loadFields(key, kFields, &row);
}

std::optional<QString> frmSalesPersonEntryModifier::addRecord()
{
    if (!validate())
        return std::nullopt;
    return insertRecordRow(fieldValues(kFields));
}

bool frmSalesPersonEntryModifier::updateRecord(const QString& key)
{
    // && short-circuits, so updateRecordRow is never reached when validate fails.
    return validate() && updateRecordRow(key, fieldValues(kFields));
}

QString frmSalesPersonEntryModifier::historyName() const
{
    return personName();
}

bool frmSalesPersonEntryModifier::validate()
{
    // || short-circuits, so only the first empty required box shows its message and the ID check
    // is skipped.
    if (!requireText(QStringLiteral("txtFirstName"), 401) ||
        !requireText(QStringLiteral("txtSalesPersonID"), 402))
        return false;
    // The ID is trimmed before the uniqueness check, so " S01 " is compared as "S01"; the current
    // action and the stored ID are passed along with it.
    return checkIdUnique(action(), storedId(),
                         boxText(QStringLiteral("txtSalesPersonID")).trimmed(), 403);
}

void frmSalesPersonEntryModifier::ClearRecordForm()
{
    clearFields(kFields);
}
