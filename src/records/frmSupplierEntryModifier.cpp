/*
 * Builds the supplier record window: three framed forms of captioned boxes, filled from kFields,
 * with SupplierRecord doing all reading, checking and writing. Each line edit is kept in m_boxes
 * under its column name, so boxValues and showValues convert between the boxes and a
 * column-to-text map in one loop. The salutation is the only choice box; it is kept apart in
 * cboSalution and handled beside that loop everywhere. Adding and updating first run
 * validateSupplierRecord, then write through SupplierRecord, then put the trimmed texts back into
 * the boxes.
 */
#include "frmSupplierEntryModifier.h"

#include "AppGlobals.h"
#include "ChoiceBoxes.h"
#include "ControlFillers.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "Messages.h"
#include "Refusal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Shown as edit text with no item selected, both after the choices are filled and when the form is
// cleared.
const QString kPleaseSelect = QStringLiteral("Please Select");
// Subject named in failure reports and given to the definition as failureSubject.
const QString kSubject = QStringLiteral("supplier");

// A box of one of the three frames, in the order of the keyboard: its column,
// its name, the caption beside it, and the words a screen reader says when
// the caption alone says too little (they hold the caption, for voice control).
struct Field
{
    // Index into the constructor's forms array: 0 supplier, 1 contact person, 2 address.
    int frame;
    const char* column;
    const char* box;
    const char* caption;
    // When null, no accessible name is set and the caption serves alone.
    const char* spoken = nullptr;
    bool required = false;
};

// Only Supplier Name and Supplier ID are marked required; ContactSalution becomes the choice box,
// and every other entry becomes a line edit.
constexpr Field kFields[] = {
    {0, "SupplierName", "txtSupplierName", "Supplier Name", nullptr, true},
    {0, "SupplierID", "txtSupplierID", "Supplier ID", nullptr, true},
    {0, "Phone", "txtPhone", "Phone"},
    {0, "Fax", "txtFax", "Fax"},
    {0, "WebsiteAddress", "txtWebsiteAddress", "Web Site Address"},
    {1, "ContactFirstName", "txtFirstName", "First Name", "Contact First Name"},
    {1, "ContactLastName", "txtLastName", "Last Name", "Contact Last Name"},
    {1, "ContactSalution", "cboSalution", "Salution"},
    {1, "ContactTitle", "txtTitle", "Title", "Contact Title"},
    {1, "ContactEmailAddress", "txtEmailAddress", "Email Address", "Contact Email Address"},
    {2, "Address1", "txtAddress1", "Address 1"},
    {2, "Address2", "txtAddress2", "Address 2"},
    {2, "Address3", "txtAddress3", "Address 3"},
    {2, "City", "txtCity", "City"},
    {2, "Region", "txtRegion", "Region / State"},
    {2, "PostalCode", "txtPostalCode", "Postal Code / Zip"},
    {2, "Country", "txtCountry", "Country"},
};

// A frame of caption-beside-box rows.
std::pair<QGroupBox*, QFormLayout*> frame(const QString& title, const QString& name)
{
    // The group box owns the form layout, and through it every label and box added later.
    auto* group = new QGroupBox(title);
    group->setObjectName(name);
    auto* form = new QFormLayout(group);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return {group, form};
}

void addRow(QFormLayout* form, const QString& caption, QWidget* box, bool required)
{
    // A required caption gets a red "(*)" and so must be rich text; other captions stay plain
    // text, so a caption containing markup characters shows them as written.
    auto* label = new QLabel(
        required ? caption + QStringLiteral(" <span style=\"color:red\">(*)</span>") : caption);
    label->setTextFormat(required ? Qt::RichText : Qt::PlainText);
    // The buddy makes a mnemonic in the caption move focus to the box.
    label->setBuddy(box);
    form->addRow(label, box);
}

} // namespace

frmSupplierEntryModifier::frmSupplierEntryModifier(QWidget* parent)
    : RecordWindow(supplierDefinition(), parent)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(2, 0, 2, 2);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    recordArea()->addLayout(grid);

    auto [supplier, supplierForm] =
        frame(QStringLiteral("Supplier Information"), QStringLiteral("fmeSupplierInformation"));
    auto [contact, contactForm] = frame(QStringLiteral("Contact Person Information"),
                                        QStringLiteral("fmeContactPersonInformation"));
    auto [address, addressForm] = frame(QStringLiteral("Address"), QStringLiteral("fmeAddress"));
    QFormLayout* const forms[] = {supplierForm, contactForm, addressForm};
    for (const Field& field : kFields) {
        const QString column = QString::fromLatin1(field.column);
        const QString caption = QString::fromLatin1(field.caption);
        QWidget* box = nullptr;
        // The choice box is not added to m_boxes, so the loops over m_boxes never touch it.
        if (column == QLatin1String("ContactSalution")) {
            cboSalution = NewEditableChoiceBox();
            box = cboSalution;
        } else {
            auto* text = new QLineEdit;
            // Keyed by column name, which is what lets boxValues and showValues map boxes to
            // record columns directly.
            m_boxes.insert(column, text);
            box = text;
        }
        box->setObjectName(QString::fromLatin1(field.box));
        if (field.spoken)
            box->setAccessibleName(QString::fromLatin1(field.spoken));
        // forms is ordered to match field.frame, so frame 2 puts the box in the address form.
        addRow(forms[field.frame], caption, box, field.required);
    }

    grid->addWidget(supplier, 0, 0);
    grid->addWidget(contact, 1, 0);
    // The address frame spans both rows of the right column and keeps to the top, while row 2,
    // empty, takes the spare height.
    grid->addWidget(address, 0, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // The ID stays green when it is locked in edit mode too.
    QLineEdit* id = idBox();
    QPalette green = id->palette();
    // Only the Disabled colour group changes, so the ID shows green text while it is disabled.
    green.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 128, 0));
    id->setPalette(green);
}

RecordWindow::Definition frmSupplierEntryModifier::supplierDefinition()
{
    Definition d = Definition::named(QStringLiteral("Supplier"), QStringLiteral("Supplier"));
    d.failureSubject = kSubject;
    d.focusBoxName = QStringLiteral("txtSupplierName");
    // A single history entry, which opens frmProductSupplied.
    d.histories = {{QStringLiteral("Show Transaction History of this Supplier"),
                    QStringLiteral("frmProductSupplied"), QStyle::SP_DirIcon}};
    d.unsavedRecordMessage = 513;
    d.reportsUpdates = false;
    // 8100 by 6225 twips with the frame and title bar, which take 90 by 435 of them.
    d.sizeTwips = QSize(8010, 5790);
    return d;
}

void frmSupplierEntryModifier::fillChoiceBoxes()
{
    // Choices are the ComboxItem values of tblSettings_Combox rows whose ComboxCategory is
    // "Salution".
    FillComboBoxFromTable(cboSalution, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("Salution"),
                          QStringLiteral("ComboxItem"), false);
    // Index -1 leaves no item selected, so the edit text can show the prompt instead of the first
    // choice.
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(kPleaseSelect);
}

void frmSupplierEntryModifier::loadRecord(const QString& key)
{
    // An empty key reads nothing and leaves the boxes as they are.
    if (key.isEmpty())
        return;
    SupplierRecord::Values values;
    const DbResult<SupplierRecord::Outcome> read = SupplierRecord::read(key, &values);
    // A read that fails, a missing row and a found row are three separate outcomes, and only the
    // last one fills the boxes.
    if (!read)
        recordUnreadable(read.failure());
    else if (*read == SupplierRecord::Outcome::Missing)
        ReportFailure(Failure::Missing, kSubject);
    else
        showValues(values);
}

SupplierRecord::Values frmSupplierEntryModifier::boxValues() const
{
    SupplierRecord::Values values;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    // The salutation is read as typed text, so a value not among the choices is kept as it is.
    values.insert(QStringLiteral("ContactSalution"), cboSalution->currentText());
    return values;
}

void frmSupplierEntryModifier::showValues(const SupplierRecord::Values& values)
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setText(values.value(it.key()));
    // Set as edit text, so a stored salutation that is not in the list still shows.
    cboSalution->setEditText(values.value(QStringLiteral("ContactSalution")));
}

void frmSupplierEntryModifier::showStoredValues()
{
    SupplierRecord::Values values = boxValues();
    // Each value is trimmed and written back, so "  Acme " shows as "Acme" after a save.
    for (QString& value : values)
        value = value.trimmed();
    showValues(values);
}

bool frmSupplierEntryModifier::validateSupplierRecord()
{
    QString refused;
    const DbResult<int> message =
        SupplierRecord::check(action(), boxValues(), storedId(), recordKey(), &refused);
    // A check that could not run is reported as a check failure on the Supplier ID and stops the
    // save.
    if (!message) {
        ReportFailure(Failure::Check, QStringLiteral("Supplier ID"), message.failure());
        return false;
    }
    // A positive result is a message number; refused names the column whose box goes to
    // ShowRefusal with it. Only zero passes the check.
    if (*message > 0)
        ShowRefusal(*message, m_boxes.value(refused));
    return *message == 0;
}

std::optional<QString> frmSupplierEntryModifier::addRecord()
{
    if (!validateSupplierRecord())
        return std::nullopt;
    QString key;
    // insert fills key on success; that key is what addRecord returns to its caller.
    if (const DbResult<SupplierRecord::Outcome> inserted =
            SupplierRecord::insert(boxValues(), &key);
        !inserted) {
        showWriteFailure(inserted.failure());
        return std::nullopt;
    }
    showStoredValues();
    return key;
}

bool frmSupplierEntryModifier::updateRecord(const QString& key)
{
    if (!validateSupplierRecord())
        return false;
    const DbResult<SupplierRecord::Outcome> updated = SupplierRecord::update(key, boxValues());
    if (!updated) {
        showWriteFailure(updated.failure());
        return false;
    }
    // A row that was gone by the time of the update is reported as Gone and counts as a failed
    // save.
    if (*updated == SupplierRecord::Outcome::Missing) {
        ReportFailure(Failure::Gone, kSubject);
        return false;
    }
    showStoredValues();
    return true;
}

QString frmSupplierEntryModifier::historyName() const
{
    return boxText(QStringLiteral("txtSupplierName"));
}

void frmSupplierEntryModifier::ClearRecordForm()
{
    // std::as_const keeps the hash from detaching just to be iterated.
    for (QLineEdit* box : std::as_const(m_boxes))
        box->clear();
    // Resets the choice box to the prompt the same way fillChoiceBoxes does.
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(kPleaseSelect);
}
