#include "frmSupplierEntryModifier.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListWindow.h"
#include "Messages.h"
#include "RecordIds.h"
#include "StandardMenus.h"
#include "StartUp.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "WindowRegistry.h"
#include "frmProductSupplied.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

const char* const kAction = "msSupplierAction";
const char* const kKey = "msSupplierInternalUniqueID";
const char* const kHandle = "mlSupplierListHandle";
const char* const kOpenerKey = "msCurrentSupplierInternalUniqueID";

const QString kAddNew = QStringLiteral("SupplierAddNew");
const QString kCopy = QStringLiteral("SupplierCopy");
const QString kEdit = QStringLiteral("SupplierEdit");
const QString kPleaseSelect = QStringLiteral("Please Select");

// The window's extents in twips, which the cascade compares with the screen.
const QSize kWindowTwips(8100, 6225);
// A fixed single border and the title bar take about this much of them.
const QSize kFrameTwips(90, 435);

} // namespace

frmSupplierEntryModifier::frmSupplierEntryModifier(QWidget* parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Supplier Record"));
    WindowRegistry::registerWindow(this, QStringLiteral("frmSupplierEntryModifier"));
    setSupplierAction(QString());
    setSupplierKey(QString());
    setProperty(kHandle, 0);

    buildMenu();
    buildToolBar();
    buildWindow();
    NameControlParts(this);
    setFixedSize(Twips::toPixels(kWindowTwips - kFrameTwips));
}

QString frmSupplierEntryModifier::msSupplierAction() const
{
    return property(kAction).toString();
}

QString frmSupplierEntryModifier::msSupplierInternalUniqueID() const
{
    return property(kKey).toString();
}

int frmSupplierEntryModifier::mlSupplierListHandle() const
{
    return property(kHandle).toInt();
}

void frmSupplierEntryModifier::setSupplierAction(const QString& action)
{
    setProperty(kAction, action);
}

void frmSupplierEntryModifier::setSupplierKey(const QString& key)
{
    setProperty(kKey, key);
}

void frmSupplierEntryModifier::buildMenu()
{
    m_menus =
        new StandardMenus(this, [this](const QString& command) { processMenuCommand(command); });
    QMenu* file = m_menus->addMenu(QStringLiteral("&File"));
    m_menus->addNewMenu(file);
    file->addSeparator();
    m_menus->addItem(file, QStringLiteral("Save"), QStringLiteral("Save"))
        ->setShortcut(QKeySequence::Save);
    m_menus->addItem(file, QStringLiteral("Save and New"), QStringLiteral("Save and New"));
    m_menus->addItem(file, QStringLiteral("Save and Close"), QStringLiteral("Save and Close"));
    file->addSeparator();
    m_menus->addItem(file, QStringLiteral("Close"), QStringLiteral("Close"));

    QMenu* deletion = m_menus->addMenu(QStringLiteral("&Delete"));
    m_menus->addItem(deletion, QStringLiteral("Current Supplier"),
                     QStringLiteral("Delete Current Supplier"));
    m_menus->addViewMenu();
    m_menus->addHelpMenu();
}

void frmSupplierEntryModifier::buildToolBar()
{
    ctbToolBar = new QToolBar(this);
    ctbToolBar->setObjectName(QStringLiteral("ctbToolBar"));
    ctbToolBar->setMovable(false);
    ctbToolBar->setFloatable(false);
    ctbToolBar->setIconSize(QSize(16, 16));
    ctbToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ctbToolBar);
    m_menus->setToolBar(ctbToolBar);

    auto button = [this](const QString& caption, const QString& command, const QIcon& icon,
                         const QKeySequence& shortcut) {
        auto* action = new QAction(caption.isEmpty() ? command : caption, ctbToolBar);
        action->setObjectName(command);
        action->setData(command);
        action->setToolTip(command);
        action->setShortcut(shortcut);
        if (!icon.isNull())
            action->setIcon(icon);
        connect(action, &QAction::triggered, this,
                [this, command] { processToolBarCommand(command); });
        ctbToolBar->addAction(action);
        auto* tool = qobject_cast<QToolButton*>(ctbToolBar->widgetForAction(action));
        tool->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                   : Qt::ToolButtonTextOnly);
        tool->setAccessibleName(action->toolTip());
        // Reachable by Tab: the products command has no menu item.
        tool->setFocusPolicy(Qt::TabFocus);
    };

    const QStyle* style = QApplication::style();
    button(QStringLiteral("&Save and New"), QStringLiteral("Save and New"), QIcon(),
           QKeySequence(Qt::ALT | Qt::Key_S));
    button(QStringLiteral("Save and &Close"), QStringLiteral("Save and Close"), QIcon(),
           QKeySequence(Qt::ALT | Qt::Key_C));
    button(QString(), QStringLiteral("Delete Current Supplier"),
           style->standardIcon(QStyle::SP_TrashIcon), QKeySequence());
    ctbToolBar->addSeparator();
    button(QString(), QStringLiteral("Show Transaction History of this Supplier"),
           style->standardIcon(QStyle::SP_DirIcon), QKeySequence());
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

void frmSupplierEntryModifier::buildWindow()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    auto frame = [](const QString& title) {
        auto* group = new QGroupBox(title);
        auto* form = new QFormLayout(group);
        form->setContentsMargins(6, 4, 6, 4);
        form->setVerticalSpacing(3);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        return std::pair{group, form};
    };
    auto row = [](QFormLayout* form, const QString& caption, QWidget* box, bool required) {
        auto* label = new QLabel(
            required ? caption + QStringLiteral(" <span style=\"color:red\">(*)</span>") : caption);
        label->setTextFormat(required ? Qt::RichText : Qt::PlainText);
        label->setBuddy(box);
        form->addRow(label, box);
    };

    auto [supplier, supplierForm] = frame(QStringLiteral("Supplier Information"));
    supplier->setObjectName(QStringLiteral("fmeSupplierInformation"));
    txtSupplierName =
        addBox(QStringLiteral("SupplierName"), QStringLiteral("txtSupplierName"), "Supplier Name");
    row(supplierForm, QStringLiteral("Supplier Name"), txtSupplierName, true);
    txtSupplierID =
        addBox(QStringLiteral("SupplierID"), QStringLiteral("txtSupplierID"), "Supplier ID");
    QPalette green = txtSupplierID->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        green.setColor(group, QPalette::Text, QColor(0, 128, 0));
    txtSupplierID->setPalette(green);
    row(supplierForm, QStringLiteral("Supplier ID"), txtSupplierID, true);
    row(supplierForm, QStringLiteral("Phone"),
        addBox(QStringLiteral("Phone"), QStringLiteral("txtPhone"), "Phone"), false);
    row(supplierForm, QStringLiteral("Fax"),
        addBox(QStringLiteral("Fax"), QStringLiteral("txtFax"), "Fax"), false);
    row(supplierForm, QStringLiteral("Web Site Address"),
        addBox(QStringLiteral("WebsiteAddress"), QStringLiteral("txtWebsiteAddress"),
               "Web Site Address"),
        false);

    auto [contact, contactForm] = frame(QStringLiteral("Contact Person Information"));
    contact->setObjectName(QStringLiteral("fmeContactPersonInformation"));
    row(contactForm, QStringLiteral("First Name"),
        addBox(QStringLiteral("ContactFirstName"), QStringLiteral("txtFirstName"),
               "Contact First Name"),
        false);
    row(contactForm, QStringLiteral("Last Name"),
        addBox(QStringLiteral("ContactLastName"), QStringLiteral("txtLastName"),
               "Contact Last Name"),
        false);
    cboSalution = new QComboBox;
    cboSalution->setObjectName(QStringLiteral("cboSalution"));
    cboSalution->setEditable(true);
    cboSalution->setInsertPolicy(QComboBox::NoInsert);
    cboSalution->setAccessibleName(QStringLiteral("Contact Salutation"));
    row(contactForm, QStringLiteral("Salution"), cboSalution, false);
    row(contactForm, QStringLiteral("Title"),
        addBox(QStringLiteral("ContactTitle"), QStringLiteral("txtTitle"), "Contact Title"), false);
    row(contactForm, QStringLiteral("Email Address"),
        addBox(QStringLiteral("ContactEmailAddress"), QStringLiteral("txtEmailAddress"),
               "Contact Email Address"),
        false);

    auto [address, addressForm] = frame(QStringLiteral("Address"));
    address->setObjectName(QStringLiteral("fmeAddress"));
    for (int line = 1; line <= 3; ++line) {
        const QString caption = QStringLiteral("Address %1").arg(line);
        const QString column = QStringLiteral("Address%1").arg(line);
        row(addressForm, caption, addBox(column, QStringLiteral("txt") + column, caption), false);
    }
    row(addressForm, QStringLiteral("City"),
        addBox(QStringLiteral("City"), QStringLiteral("txtCity"), "City"), false);
    row(addressForm, QStringLiteral("Region / State"),
        addBox(QStringLiteral("Region"), QStringLiteral("txtRegion"), "Region or State"), false);
    row(addressForm, QStringLiteral("Postal Code / Zip"),
        addBox(QStringLiteral("PostalCode"), QStringLiteral("txtPostalCode"), "Postal Code or Zip"),
        false);
    row(addressForm, QStringLiteral("Country"),
        addBox(QStringLiteral("Country"), QStringLiteral("txtCountry"), "Country"), false);

    grid->addWidget(supplier, 0, 0);
    grid->addWidget(contact, 1, 0);
    grid->addWidget(address, 0, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
}

void frmSupplierEntryModifier::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        loadWindow();
    }
    QMainWindow::showEvent(event);
}

void frmSupplierEntryModifier::loadWindow()
{
    m_menus->pauseTimer()->stop();
    PlaceRecordWindow(this);
    msOriginalSupplierID.clear();
    FillComboBoxFromTable(cboSalution, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("Salution"),
                          QStringLiteral("ComboxItem"), false);
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(kPleaseSelect);
    SetFormTextBoxMaxLength(this, 50);

    const QString action = msSupplierAction();
    if (action == kAddNew) {
        proposeNextId();
        setWindowTitle(QStringLiteral("New Supplier"));
    } else if (action == kCopy) {
        loadSupplierRecord(msSupplierInternalUniqueID());
        setSupplierKey(QString());
        proposeNextId();
        msOriginalSupplierID = txtSupplierID->text();
        setWindowTitle(QStringLiteral("New Supplier Copy"));
    } else if (action == kEdit) {
        loadSupplierRecord(msSupplierInternalUniqueID());
        msOriginalSupplierID = txtSupplierID->text();
        txtSupplierID->setEnabled(false);
        setWindowTitle(QStringLiteral("Supplier ") + msOriginalSupplierID);
    }
}

void frmSupplierEntryModifier::proposeNextId()
{
    const std::optional<QString> next =
        GetNextRecordID(QStringLiteral("tblSupplier"), QStringLiteral("SupplierInternalUniqueID"),
                        QStringLiteral("SupplierID"));
    txtSupplierID->setText(next.value_or(QString()));
    txtSupplierID->setEnabled(true);
}

void frmSupplierEntryModifier::loadSupplierRecord(const QString& key)
{
    if (key.isEmpty())
        return;
    SupplierRecord::Values values;
    switch (SupplierRecord::read(key, &values)) {
    case SupplierRecord::Outcome::Done:
        showValues(values);
        break;
    case SupplierRecord::Outcome::Missing:
        ReportFailure(Failure::Missing, QStringLiteral("supplier"));
        break;
    case SupplierRecord::Outcome::Failed:
        ReportFailure(Failure::Read, QStringLiteral("supplier"), lastDatabaseError());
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

bool frmSupplierEntryModifier::validateSupplierRecord()
{
    const int message = SupplierRecord::check(msSupplierAction(), boxValues(), msOriginalSupplierID,
                                              msSupplierInternalUniqueID());
    if (message > 0)
        ShowMessage(message, false);
    else if (message < 0)
        ReportFailure(Failure::Check, QStringLiteral("Supplier ID"), lastDatabaseError());
    return message == 0;
}

bool frmSupplierEntryModifier::addSupplierRecord()
{
    if (!validateSupplierRecord())
        return false;
    QString key;
    if (SupplierRecord::insert(boxValues(), &key) != SupplierRecord::Outcome::Done) {
        ReportFailure(Failure::Save, QStringLiteral("supplier"), lastDatabaseError());
        return false;
    }
    setSupplierKey(key);
    // An opener that has closed meanwhile is simply not told.
    if (QWidget* opener = GetFormByHandle(mlSupplierListHandle()))
        opener->setProperty(kOpenerKey, key);
    return true;
}

bool frmSupplierEntryModifier::updateSupplierRecord()
{
    if (!validateSupplierRecord())
        return false;
    switch (SupplierRecord::update(msSupplierInternalUniqueID(), boxValues())) {
    case SupplierRecord::Outcome::Done:
        return true;
    case SupplierRecord::Outcome::Missing:
        ReportFailure(Failure::Gone, QStringLiteral("supplier"));
        return false;
    case SupplierRecord::Outcome::Failed:
        break;
    }
    ReportFailure(Failure::Save, QStringLiteral("supplier"), lastDatabaseError());
    return false;
}

bool frmSupplierEntryModifier::saveSupplierRecord()
{
    const QString action = msSupplierAction();
    bool saved = false;
    if (action == kAddNew || action == kCopy)
        saved = addSupplierRecord();
    else if (action == kEdit)
        saved = updateSupplierRecord();
    if (saved) {
        // The boxes show what was stored.
        SupplierRecord::Values values = boxValues();
        for (QString& value : values)
            value = value.trimmed();
        showValues(values);
    }
    return saved;
}

bool frmSupplierEntryModifier::saveRecord()
{
    if (!saveSupplierRecord())
        return false;
    setEditModeAfterSave();
    return true;
}

void frmSupplierEntryModifier::setEditModeAfterSave()
{
    setSupplierAction(kEdit);
    msOriginalSupplierID = txtSupplierID->text();
    setWindowTitle(QStringLiteral("Supplier ") + msOriginalSupplierID);
}

bool frmSupplierEntryModifier::saveAndCloseRecord()
{
    if (!saveSupplierRecord())
        return false;
    mbClosingBySaveOrDelete = true;
    unloadWindow();
    return true;
}

bool frmSupplierEntryModifier::saveAndNewRecord()
{
    if (!saveSupplierRecord())
        return false;
    clearRecordForm();
    setSupplierKey(QString());
    setSupplierAction(kAddNew);
    msOriginalSupplierID.clear();
    proposeNextId();
    txtSupplierName->setFocus();
    setWindowTitle(QStringLiteral("New Supplier"));
    return true;
}

void frmSupplierEntryModifier::clearRecordForm()
{
    for (QLineEdit* box : std::as_const(m_boxes))
        box->clear();
    cboSalution->setCurrentIndex(-1);
    cboSalution->setEditText(kPleaseSelect);
}

bool frmSupplierEntryModifier::deleteCurrentSupplier()
{
    if (!ConfirmRecordDeletion())
        return false;
    if (!deleteSupplierRecord(msSupplierInternalUniqueID()))
        return false;
    mbClosingBySaveOrDelete = true;
    unloadWindow();
    return true;
}

bool frmSupplierEntryModifier::deleteSupplierRecord(const QString& key)
{
    // A supplier never saved is simply dropped with the window.
    if (key.isEmpty())
        return true;
    if (SupplierRecord::remove(key) == SupplierRecord::Outcome::Failed) {
        ReportFailure(Failure::Delete, QStringLiteral("supplier"), lastDatabaseError());
        return false;
    }
    QWidget* opener = GetFormByHandle(mlSupplierListHandle());
    if (!opener)
        return true;
    opener->setProperty(kOpenerKey, QString());
    if (auto* list = qobject_cast<ListWindow*>(opener))
        list->activateList();
    else if (auto* rows = opener->findChild<DataControl*>(QStringLiteral("adoSupplierList")))
        rows->refresh();
    return true;
}

void frmSupplierEntryModifier::showProductsSupplied()
{
    frmProductSupplied::showForSupplier(this, msSupplierInternalUniqueID(),
                                        txtSupplierName->text());
}

bool frmSupplierEntryModifier::confirmSaveOnUnload()
{
    if (mbClosingBySaveOrDelete || !ConfirmSaveChanges())
        return true;
    if (saveSupplierRecord())
        return true;
    // The failed save has said why; the edits are dropped only when the user says so.
    return AskAfterFailure(Failure::Unsaved, QStringLiteral("supplier"));
}

bool frmSupplierEntryModifier::closeRecord()
{
    if (!confirmSaveOnUnload())
        return false;
    mbClosingBySaveOrDelete = true;
    unloadWindow();
    return true;
}

void frmSupplierEntryModifier::unloadWindow()
{
    WindowRegistry::unload(this);
}

void frmSupplierEntryModifier::discardUnsavedChanges()
{
    // Nothing of an unsaved supplier is in the database; only the question goes.
    mbClosingBySaveOrDelete = true;
}

void frmSupplierEntryModifier::closeEvent(QCloseEvent* event)
{
    if (!confirmSaveOnUnload()) {
        event->ignore();
        return;
    }
    mbClosingBySaveOrDelete = true;
    QMainWindow::closeEvent(event);
}

void frmSupplierEntryModifier::processMenuCommand(const QString& command)
{
    const QString lower = command.toLower();
    if (lower == QLatin1String("save"))
        saveRecord();
    else if (lower == QLatin1String("save and new"))
        saveAndNewRecord();
    else
        StandardMenus::runSharedCommand(command, this);

    m_menus->pause();

    bool closed = false;
    if (lower == QLatin1String("close"))
        closed = closeRecord();
    else if (lower == QLatin1String("save and close"))
        closed = saveAndCloseRecord();
    else if (lower == QLatin1String("delete current supplier"))
        deleteCurrentSupplier();
    if (closed && CountOpenForms() == 0)
        ExitApplication();
}

void frmSupplierEntryModifier::processToolBarCommand(const QString& command)
{
    const QString lower = command.toLower();
    if (lower == QLatin1String("save and new"))
        saveAndNewRecord();
    else if (lower == QLatin1String("save and close"))
        saveAndCloseRecord();
    else if (lower == QLatin1String("delete current supplier"))
        deleteCurrentSupplier();
    else if (lower == QLatin1String("show transaction history of this supplier"))
        showProductsSupplied();
}
