#include "frmSupplierEntryModifier.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <span>

namespace {

const QString kPleaseSelect = QStringLiteral("Please Select");
const QString kSubject = QStringLiteral("supplier");

// A text box of a frame: its column, its name, the caption beside it and the
// words a screen reader says.
struct Field
{
    const char* column;
    const char* box;
    const char* caption;
    const char* spoken;
    bool required;
};

constexpr Field kSupplierFields[] = {
    {"SupplierName", "txtSupplierName", "Supplier Name", "Supplier Name", true},
    {"SupplierID", "txtSupplierID", "Supplier ID", "Supplier ID", true},
    {"Phone", "txtPhone", "Phone", "Phone", false},
    {"Fax", "txtFax", "Fax", "Fax", false},
    {"WebsiteAddress", "txtWebsiteAddress", "Web Site Address", "Web Site Address", false},
};

constexpr Field kContactFields[] = {
    {"ContactFirstName", "txtFirstName", "First Name", "Contact First Name", false},
    {"ContactLastName", "txtLastName", "Last Name", "Contact Last Name", false},
    {"ContactTitle", "txtTitle", "Title", "Contact Title", false},
    {"ContactEmailAddress", "txtEmailAddress", "Email Address", "Contact Email Address", false},
};

constexpr Field kAddressFields[] = {
    {"Address1", "txtAddress1", "Address 1", "Address 1", false},
    {"Address2", "txtAddress2", "Address 2", "Address 2", false},
    {"Address3", "txtAddress3", "Address 3", "Address 3", false},
    {"City", "txtCity", "City", "City", false},
    {"Region", "txtRegion", "Region / State", "Region or State", false},
    {"PostalCode", "txtPostalCode", "Postal Code / Zip", "Postal Code or Zip", false},
    {"Country", "txtCountry", "Country", "Country", false},
};

// A frame of caption-beside-box rows.
std::pair<QGroupBox*, QFormLayout*> frame(const QString& title, const QString& name)
{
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
    auto* label = new QLabel(
        required ? caption + QStringLiteral(" <span style=\"color:red\">(*)</span>") : caption);
    label->setTextFormat(required ? Qt::RichText : Qt::PlainText);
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

    auto addFields = [this](QFormLayout* form, std::span<const Field> fields) {
        for (const Field& field : fields)
            addRow(form, QString::fromLatin1(field.caption),
                   addBox(QString::fromLatin1(field.column), QString::fromLatin1(field.box),
                          QString::fromLatin1(field.spoken)),
                   field.required);
    };

    auto [supplier, supplierForm] =
        frame(QStringLiteral("Supplier Information"), QStringLiteral("fmeSupplierInformation"));
    addFields(supplierForm, kSupplierFields);

    auto [contact, contactForm] = frame(QStringLiteral("Contact Person Information"),
                                        QStringLiteral("fmeContactPersonInformation"));
    // The salutation stands between the last name and the title.
    addFields(contactForm, std::span(kContactFields).first(2));
    cboSalution = new QComboBox;
    cboSalution->setObjectName(QStringLiteral("cboSalution"));
    cboSalution->setEditable(true);
    cboSalution->setInsertPolicy(QComboBox::NoInsert);
    cboSalution->setAccessibleName(QStringLiteral("Contact Salutation"));
    addRow(contactForm, QStringLiteral("Salution"), cboSalution, false);
    addFields(contactForm, std::span(kContactFields).subspan(2));

    auto [address, addressForm] = frame(QStringLiteral("Address"), QStringLiteral("fmeAddress"));
    addFields(addressForm, kAddressFields);

    grid->addWidget(supplier, 0, 0);
    grid->addWidget(contact, 1, 0);
    grid->addWidget(address, 0, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // The ID stays green when it is locked in edit mode too.
    QLineEdit* id = idBox();
    QPalette green = id->palette();
    green.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 128, 0));
    id->setPalette(green);
    NameControlParts(this);
}

RecordWindow::Definition frmSupplierEntryModifier::supplierDefinition()
{
    Definition d;
    d.windowName = QStringLiteral("frmSupplierEntryModifier");
    d.designCaption = QStringLiteral("Supplier Record");
    d.memberKind = QStringLiteral("Supplier");
    d.captionKind = QStringLiteral("Supplier");
    d.failureSubject = kSubject;
    d.table = QStringLiteral("tblSupplier");
    d.keyField = QStringLiteral("SupplierInternalUniqueID");
    d.idField = QStringLiteral("SupplierID");
    d.idBoxName = QStringLiteral("txtSupplierID");
    d.focusBoxName = QStringLiteral("txtSupplierName");
    d.deleteCaption = QStringLiteral("Current Supplier");
    d.deleteCommand = QStringLiteral("Delete Current Supplier");
    d.histories = {{QStringLiteral("Show Transaction History of this Supplier"),
                    QStringLiteral("frmProductSupplied"), QStyle::SP_DirIcon}};
    d.historyDataSource = QStringLiteral("Supplier");
    d.unsavedRecordMessage = 513;
    d.openerKeyMember = QStringLiteral("msCurrentSupplierInternalUniqueID");
    d.openerDataControl = QStringLiteral("adoSupplierList");
    d.reportsUpdates = false;
    // 8100 by 6225 twips with the frame and title bar, which take 90 by 435 of them.
    d.sizeTwips = QSize(8010, 5790);
    return d;
}

QLineEdit* frmSupplierEntryModifier::addBox(const QString& column, const QString& name,
                                            const QString& caption)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAccessibleName(caption);
    m_boxes.insert(column, box);
    return box;
}

void frmSupplierEntryModifier::fillChoiceBoxes()
{
    FillComboBoxFromTable(cboSalution, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("Salution"),
                          QStringLiteral("ComboxItem"), false);
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(kPleaseSelect);
}

void frmSupplierEntryModifier::loadRecord(const QString& key)
{
    if (key.isEmpty())
        return;
    SupplierRecord::Values values;
    switch (SupplierRecord::read(key, &values)) {
    case SupplierRecord::Outcome::Done:
        showValues(values);
        break;
    case SupplierRecord::Outcome::Missing:
        ReportFailure(Failure::Missing, kSubject);
        break;
    case SupplierRecord::Outcome::Failed:
        ReportFailure(Failure::Read, kSubject, lastDatabaseError());
        break;
    }
}

SupplierRecord::Values frmSupplierEntryModifier::boxValues() const
{
    SupplierRecord::Values values;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        values.insert(it.key(), it.value()->text());
    values.insert(QStringLiteral("ContactSalution"), cboSalution->currentText());
    return values;
}

void frmSupplierEntryModifier::showValues(const SupplierRecord::Values& values)
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.value()->setText(values.value(it.key()));
    cboSalution->setEditText(values.value(QStringLiteral("ContactSalution")));
}

void frmSupplierEntryModifier::showStoredValues()
{
    SupplierRecord::Values values = boxValues();
    for (QString& value : values)
        value = value.trimmed();
    showValues(values);
}

bool frmSupplierEntryModifier::validateSupplierRecord()
{
    const int message = SupplierRecord::check(action(), boxValues(), storedId(), recordKey());
    if (message > 0)
        ShowMessage(message, false);
    else if (message < 0)
        ReportFailure(Failure::Check, QStringLiteral("Supplier ID"), lastDatabaseError());
    return message == 0;
}

std::optional<QString> frmSupplierEntryModifier::addRecord()
{
    if (!validateSupplierRecord())
        return std::nullopt;
    QString key;
    if (SupplierRecord::insert(boxValues(), &key) != SupplierRecord::Outcome::Done) {
        showWriteFailure();
        return std::nullopt;
    }
    showStoredValues();
    return key;
}

bool frmSupplierEntryModifier::updateRecord(const QString& key)
{
    if (!validateSupplierRecord())
        return false;
    switch (SupplierRecord::update(key, boxValues())) {
    case SupplierRecord::Outcome::Done:
        showStoredValues();
        return true;
    case SupplierRecord::Outcome::Missing:
        ReportFailure(Failure::Gone, kSubject);
        return false;
    case SupplierRecord::Outcome::Failed:
        break;
    }
    showWriteFailure();
    return false;
}

QString frmSupplierEntryModifier::historyName() const
{
    return boxText(QStringLiteral("txtSupplierName"));
}

void frmSupplierEntryModifier::ClearRecordForm()
{
    for (QLineEdit* box : std::as_const(m_boxes))
        box->clear();
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(kPleaseSelect);
}
