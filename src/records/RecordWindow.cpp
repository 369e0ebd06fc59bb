/*
 * A record window built from a Definition. The constructor registers the window and builds its
 * menus and tool bar; the first show runs startUp. startUp reads the action, key and opener handle
 * an opener set as named properties, then loads, copies or proposes a record. Mode follows from
 * the action text, and saves go through SaveRecord to the subclass's addRecord or updateRecord.
 * The helpers here read, insert and update the row through RecordTable and report failures. The
 * values held after start-up or a save are kept, so closing asks to save only when they differ, or
 * always for an unsaved copy. Closing unloads the window and emits closed, which
 * RecordWindow::open waits on.
 */
#include "RecordWindow.h"

#include "AppGlobals.h"
#include "CommandGate.h"
#include "ControlPartNames.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListWindow.h"
#include "Messages.h"
#include "ModalBoxes.h"
#include "RecordIdProposal.h"
#include "RecordNames.h"
#include "Refusal.h"
#include "StandardMenus.h"
#include "StartUp.h"
#include "TabOrder.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Actions are the kind followed by one of these, for example "ProductAddNew", "ProductCopy" or
// "ProductEdit".
const QString kAddNew = QStringLiteral("AddNew");
const QString kCopy = QStringLiteral("Copy");
const QString kEdit = QStringLiteral("Edit");

// A text box of the record: a line edit of its own (not the edit part of a
// combo box) or a multi-line box.
bool isTextBox(const QWidget* widget)
{
    if (qobject_cast<const QPlainTextEdit*>(widget))
        return true;
    // The line edit inside a combo box is that combo box's child, so it is left out.
    return qobject_cast<const QLineEdit*>(widget) &&
           !qobject_cast<const QComboBox*>(widget->parentWidget());
}

// Length in UTF-16 units; 0 for any widget that is not a text box.
int textLength(const QWidget* box)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(box))
        return int(edit->text().size());
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return int(plain->toPlainText().size());
    return 0;
}

} // namespace

RecordWindow::RecordWindow(Definition definition, QWidget* parent)
    : QMainWindow(parent), m_definition(std::move(definition))
{
    // CustomizeWindowHint turns off the default decorations, leaving only the hints listed, so
    // there is no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(m_definition.designCaption);
    m_handle = WindowRegistry::registerWindow(this, m_definition.windowName);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    m_recordArea = new QVBoxLayout(central);
    buildBars();
}

RecordWindow::~RecordWindow() = default;

QMenuBar* RecordWindow::menuBarControl() const
{
    return m_menus->menuBar();
}

// With memberKind "Product", "ms%1Action" becomes "msProductAction", the same name
// openRecordWindow sets.
QByteArray RecordWindow::member(const char* pattern) const
{
    return QString::fromLatin1(pattern).arg(m_definition.memberKind).toLatin1();
}

QString RecordWindow::action() const
{
    return property(member("ms%1Action").constData()).toString();
}

void RecordWindow::setAction(const QString& action)
{
    setProperty(member("ms%1Action").constData(), action);
}

QString RecordWindow::recordKey() const
{
    return property(member("ms%1InternalUniqueID").constData()).toString();
}

void RecordWindow::setRecordKey(const QString& key)
{
    setProperty(member("ms%1InternalUniqueID").constData(), key);
}

int RecordWindow::listHandle() const
{
    return property(member("ml%1ListHandle").constData()).toInt();
}

void RecordWindow::setListHandle(int handle)
{
    setProperty(member("ml%1ListHandle").constData(), handle);
}

RecordWindow::Mode RecordWindow::mode() const
{
    // AddNew and Copy both save by adding a row; any other text, the empty action included, is
    // None and cannot save.
    const QString a = action();
    const QString& kind = m_definition.memberKind;
    if (a == kind + kAddNew || a == kind + kCopy)
        return Mode::Add;
    if (a == kind + kEdit)
        return Mode::Edit;
    return Mode::None;
}

QLineEdit* RecordWindow::idBox() const
{
    // A QLineEdit named idBoxName must exist under the window before its first show; startUp and
    // proposeNextId use the result without a null check.
    return findChild<QLineEdit*>(m_definition.idBoxName);
}

RecordWindow::Definition RecordWindow::Definition::named(const QString& name, const QString& noun)
{
    Definition d;
    // For example, named("Product", "Product") gives frmProductEntryModifier, table and key from
    // RecordNames, ID field ProductID, box txtProductID and the command "Delete Current Product".
    d.windowName = QStringLiteral("frm") + name + QStringLiteral("EntryModifier");
    d.designCaption = noun + QStringLiteral(" Record");
    d.memberKind = name;
    d.captionKind = noun;
    d.table = RecordNames::table(name);
    d.keyField = RecordNames::keyField(name);
    d.idField = name + QStringLiteral("ID");
    d.idBoxName = QStringLiteral("txt") + d.idField;
    d.deleteCaption = QStringLiteral("Current ") + noun;
    d.deleteCommand = QStringLiteral("Delete ") + d.deleteCaption;
    d.historyDataSource = name;
    d.openerKeyMember = RecordNames::currentKeyMember(name);
    d.openerDataControl = RecordNames::dataControl(name);
    return d;
}

QList<RecordWindow::History> RecordWindow::Definition::personHistories(const QString& noun)
{
    // Only the second history names a picture; the first keeps the History default.
    return {
        {QStringLiteral("Show Transaction History of this ") + noun, QStringLiteral("frmHistory")},
        {QStringLiteral("Show Quotation History of this ") + noun,
         QStringLiteral("frmQuotationHistory"), QStyle::SP_FileDialogListView}};
}

QString RecordWindow::open(RecordWindow* window, const QString& key, const QString& action,
                           int openerHandle, bool modal)
{
    // Set in the same order as openRecordWindow and before the show, because startUp reads them on
    // the first show.
    window->setAction(action);
    window->setRecordKey(key);
    window->setListHandle(openerHandle);
    if (!modal) {
        // show runs startUp through setVisible, so the key read back is the one startUp left: ""
        // after AddNew or Copy, the given key after Edit.
        window->show();
        return window->recordKey();
    }
    window->setWindowModality(Qt::ApplicationModal);
    // The window unloads itself as it closes: one closed inside a deeper loop is gone before
    // this loop returns. The key it holds as it closes is what it hands back.
    QPointer<RecordWindow> shown = window;
    QString keyAtClose;
    QEventLoop loop;
    // closed is emitted at the end of closeEvent, after the window is unloaded; the key is
    // captured then, while the window still exists.
    connect(window, &RecordWindow::closed, &loop, [&] {
        keyAtClose = shown->recordKey();
        loop.quit();
    });
    // A window deleted without emitting closed also ends the wait.
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // A window that closed during its own show, as one on an unreadable record does, would never
    // signal again, so the loop is skipped.
    if (!HasClosed(window)) {
        const ProgramWait waiting;
        loop.exec();
    }
    // If the window was deleted, the key captured at close is returned; otherwise its current key.
    return shown ? shown->recordKey() : keyAtClose;
}

bool RecordWindow::isOpen(const QString& windowName, const QString& idBoxName, const QString& id)
{
    for (QWidget* window : WindowRegistry::windowsNamed(windowName)) {
        const auto* box = window->findChild<QLineEdit*>(idBoxName);
        // Both sides are trimmed and compared without case, so " ab1" matches "AB1"; windows
        // without such a box are passed over.
        if (box && box->text().trimmed().compare(id.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Each logical row takes two grid rows, caption above box: row 2 puts the caption in grid row 4
// and the box in row 5.
void RecordWindow::addBox(QGridLayout* grid, int row, int column, int span, const QString& label,
                          QWidget* box, bool required)
{
    auto* caption = new QLabel(label);
    if (required) {
        caption->setTextFormat(Qt::RichText);
        // The label is HTML-escaped because the caption becomes rich text once the red marker is
        // added.
        caption->setText(label.toHtmlEscaped() +
                         QStringLiteral(" <span style=\"color:#c00000\">(*)</span>"));
    }
    caption->setBuddy(box);
    grid->addWidget(caption, 2 * row, column, 1, span);
    grid->addWidget(box, 2 * row + 1, column, 1, span);
}

QGridLayout* RecordWindow::fourColumnGrid(QWidget* parent)
{
    // Four columns with equal stretch, so boxes placed by column share the width evenly.
    auto* grid = new QGridLayout(parent);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, 1);
    return grid;
}

QString RecordWindow::personName() const
{
    // Requires txtFirstName and txtLastName; joined by one space even when a name is empty, for
    // example "Ann ".
    return boxText(QStringLiteral("txtFirstName")) + QLatin1Char(' ') +
           boxText(QStringLiteral("txtLastName"));
}

void RecordWindow::buildBars()
{
    // Every menu command arrives as its command text at menuItemChosen.
    m_menus = new StandardMenus(this, [this](const QString& command) { menuItemChosen(command); });
    QMenu* file = m_menus->addMenu(QStringLiteral("&File"));
    m_menus->addNewMenu(file);
    file->addSeparator();
    // The command texts here are matched in lower case by ProcessRecordMenuCommand and
    // menuItemChosen.
    m_menus->addItem(file, QStringLiteral("Save"), QStringLiteral("Save"))
        ->setShortcut(QKeySequence::Save);
    m_menus->addItem(file, QStringLiteral("Save and New"), QStringLiteral("Save and New"));
    m_menus->addItem(file, QStringLiteral("Save and Close"), QStringLiteral("Save and Close"));
    file->addSeparator();
    m_menus->addItem(file, QStringLiteral("Close"), QStringLiteral("Close"));

    QMenu* deleteMenu = m_menus->addMenu(QStringLiteral("&Delete"));
    // The delete item carries deleteCommand, which both handlers compare in lower case.
    m_menus->addItem(deleteMenu, m_definition.deleteCaption, m_definition.deleteCommand);
    m_menus->addViewMenu();
    m_menus->addHelpMenu();

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ctbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_menus->setToolBar(m_toolBar);

    // A caption makes a text button; without one the button shows the picture.
    auto addButton = [this](const QString& caption, const QString& command, const QIcon& picture) {
        auto* action = new QAction(m_toolBar);
        action->setObjectName(command);
        action->setData(command);
        action->setToolTip(command);
        if (caption.isEmpty()) {
            action->setText(command);
            action->setIcon(picture);
        } else {
            action->setText(caption);
            // The tool button shows the caption's access key.
            action->setIconText(caption);
        }
        // The command is captured by value, so each button reports its own command text.
        connect(action, &QAction::triggered, this, [this, command] { toolBarItemChosen(command); });
        m_toolBar->addAction(action);
        // widgetForAction gives the tool button the bar made for the action just added.
        auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextOnly);
        button->setAccessibleName(command);
        return action;
    };
    addButton(QStringLiteral("&Save and New"), QStringLiteral("Save and New"), QIcon());
    addButton(QStringLiteral("Save and &Close"), QStringLiteral("Save and Close"), QIcon());
    // The delete button has no caption, so it shows the trash picture only.
    addButton(QString(), m_definition.deleteCommand, style()->standardIcon(QStyle::SP_TrashIcon));
    m_toolBar->addSeparator();
    for (const History& history : m_definition.histories) {
        // A history button is disabled when no factory is registered for its window.
        addButton(QString(), history.command, style()->standardIcon(history.picture))
            ->setEnabled(WindowRegistry::hasFactory(history.window));
    }
    ReachToolBarByTab(m_toolBar);
}

void RecordWindow::setVisible(bool visible)
{
    // Runs once, at the first show rather than in the constructor, so the properties an opener set
    // after construction are read.
    if (visible && !m_started) {
        m_started = true;
        startUp();
        // A window on a record it could not read would show empty boxes that a save
        // writes back: it does not open.
        if (m_unreadable) {
            // Set first so that closing does not ask to save the empty boxes.
            m_skipSaveQuestion = true;
            close();
            // Returns without calling the base class, so the window never appears.
            return;
        }
    }
    QMainWindow::setVisible(visible);
}

void RecordWindow::startUp()
{
    m_menus->pauseTimer()->stop();
    // The designed size, or larger where the boxes and captions need more room.
    setFixedSize(Twips::toPixels(m_definition.sizeTwips).expandedTo(sizeHint()));
    PlaceRecordWindow(this);
    // Cleared so a new record starts with no stored ID to compare against.
    m_storedId.clear();
    fillChoiceBoxes();

    const QString& kind = m_definition.memberKind;
    const QString& words = m_definition.captionKind;
    const QString a = action();
    QLineEdit* id = idBox();
    // Only the Active and Inactive groups turn green; a disabled ID box, as in Edit, keeps the
    // style's disabled text colour.
    QPalette green = id->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        green.setColor(group, QPalette::Text, QColor(0x00, 0x80, 0x00));
    id->setPalette(green);
    // An action that matches none of the branches leaves the boxes empty and the designed title.
    if (a == kind + kAddNew) {
        setRecordKey(QString());
        proposeNextId();
        setWindowTitle(QStringLiteral("New ") + words);
    } else if (a == kind + kEdit) {
        loadRecord(recordKey());
        id->setEnabled(false);
        // The ID as loaded, which checkIdUnique accepts unchanged when the record is saved in
        // Edit.
        m_storedId = id->text();
        setWindowTitle(words + QLatin1Char(' ') + m_storedId);
    } else if (a == kind + kCopy) {
        loadRecord(recordKey());
        // Cleared after the load so the copy saves as a new row; the proposed ID then replaces the
        // loaded one.
        setRecordKey(QString());
        proposeNextId();
        m_storedId = id->text();
        setWindowTitle(QStringLiteral("New %1 Copy").arg(words));
    }
    // After the load, so that a stored value longer than its box's limit
    // shows whole and is written back whole.
    applyTextLimits();
    ShowTextsFromStart(centralWidget());
    NameControlsByCaptions(this);
    // The keyboard reads the window as the eye does and starts where the user types.
    const QList<QWidget*> order = ReadingOrder(m_toolBar) + ReadingOrder(centralWidget());
    ChainTabOrder(order);
    FocusFirstEntryBox(order);
    // Last, so the values filled in by the load and the proposal count as unchanged.
    keepAsUnchanged();
}

void RecordWindow::proposeNextId()
{
    QLineEdit* id = idBox();
    // When no ID can be proposed, the box is left empty.
    id->setText(ProposeNextRecordID(m_definition.table, m_definition.keyField, m_definition.idField)
                    .value_or(QString()));
    id->setEnabled(true);
}

int RecordWindow::textLimit(const QWidget*) const
{
    // Every text box gets 50 unless a window overrides this per box.
    return 50;
}

void RecordWindow::applyTextLimits()
{
    for (QWidget* box : centralWidget()->findChildren<QWidget*>()) {
        if (isTextBox(box))
            SetTextBoxMaxLength(box, qMax(textLimit(box), textLength(box)));
    }
}

void RecordWindow::menuItemChosen(const QString& command)
{
    const CommandGate gate(this);
    // A command that comes while another gate is held, such as during closeEvent's question, is
    // dropped.
    if (gate.refused())
        return;
    // Save and Save and New are handled first; any other command goes to the shared menu commands.
    ProcessRecordMenuCommand(command);
    // A shared command may have closed the window, and nothing more may run on it.
    if (HasClosed(this))
        return;
    m_menus->pause();

    const QString lower = command.toLower();
    // Delete returns before the open-window count, unlike Close and Save and Close.
    if (lower == m_definition.deleteCommand.toLower()) {
        DeleteCurrentRecord();
        return;
    }
    if (lower == QLatin1String("close"))
        close();
    else if (lower == QLatin1String("save and close"))
        SaveAndCloseRecord();
    else
        return;
    // The application exits once the last form has closed; a close that was refused leaves this
    // window counted.
    if (CountOpenForms() == 0)
        ExitApplication();
}

void RecordWindow::toolBarItemChosen(const QString& command)
{
    const CommandGate gate(this);
    if (gate.refused())
        return;
    // The tool bar's commands bypass ProcessRecordMenuCommand and never check for the last open
    // form.
    const QString lower = command.toLower();
    if (lower == QLatin1String("save and new")) {
        SaveAndNewRecord();
    } else if (lower == QLatin1String("save and close")) {
        SaveAndCloseRecord();
    } else if (lower == m_definition.deleteCommand.toLower()) {
        DeleteCurrentRecord();
    } else {
        for (const History& history : m_definition.histories) {
            // Each history opens for the current key; an unsaved record gets showHistory's message
            // instead.
            if (lower == history.command.toLower())
                showHistory(history.window, recordKey(), historyName());
        }
    }
}

void RecordWindow::ProcessRecordMenuCommand(const QString& command)
{
    const QString lower = command.toLower();
    if (lower == QLatin1String("save")) {
        SaveAndStay();
    } else if (lower == QLatin1String("save and new")) {
        SaveAndNewRecord();
    } else {
        StandardMenus::runSharedCommand(command, this);
    }
}

bool RecordWindow::SaveRecord()
{
    switch (mode()) {
    case Mode::Add: {
        const std::optional<QString> key = addRecord();
        if (!key)
            return false;
        // The new key is kept so that later saves update this row.
        setRecordKey(*key);
        reportSaved(*key);
        return true;
    }
    case Mode::Edit: {
        const QString key = recordKey();
        if (!updateRecord(key))
            return false;
        // The opener hears of an edit only when the definition asks for it; an added record is
        // always reported.
        if (m_definition.reportsUpdates)
            reportSaved(key);
        return true;
    }
    case Mode::None:
        break;
    }
    // A window with no mode saves nothing and gives no message.
    return false;
}

bool RecordWindow::SaveAndStay()
{
    if (!SaveRecord())
        return false;
    SetEditModeAfterSave();
    return true;
}

void RecordWindow::SetEditModeAfterSave()
{
    setAction(m_definition.memberKind + kEdit);
    // Stored trimmed, so the ID check after this save compares against the saved ID.
    m_storedId = idBox()->text().trimmed();
    setWindowTitle(m_definition.captionKind + QLatin1Char(' ') + m_storedId);
    keepAsUnchanged();
}

void RecordWindow::SaveAndNewRecord()
{
    if (!SaveRecord())
        return;
    ClearRecordForm();
    setRecordKey(QString());
    setAction(m_definition.memberKind + kAddNew);
    proposeNextId();
    // Run again on the now empty boxes, so limits raised for a long stored text drop back to
    // textLimit.
    applyTextLimits();
    if (auto* focus = findChild<QWidget*>(m_definition.focusBoxName))
        focus->setFocus();
    setWindowTitle(QStringLiteral("New ") + m_definition.captionKind);
    keepAsUnchanged();
}

bool RecordWindow::SaveAndCloseRecord()
{
    if (!SaveRecord())
        return false;
    // Set before close so that closeEvent does not ask to save again.
    m_skipSaveQuestion = true;
    ClearRecordForm();
    close();
    return true;
}

void RecordWindow::DeleteCurrentRecord()
{
    // The confirmation itself may close the window.
    if (!ConfirmRecordDeletion() || HasClosed(this))
        return;
    const QString key = recordKey();
    // A record never saved has no key and no row; the window just closes.
    if (!key.isEmpty()) {
        if (!deleteRecord(key))
            return;
        reportDeleted();
    }
    // The record is gone or was never saved, so closing must not offer a save.
    m_skipSaveQuestion = true;
    close();
}

bool RecordWindow::deleteRecord(const QString& key)
{
    // A key that is not a whole number becomes 0 here.
    const DbResult<void> deleted = DeleteRecordInTransaction(
        MainConnection(), m_definition.table, m_definition.keyField, key.toLongLong());
    if (!deleted) {
        ReportFailure(Failure::Delete, m_definition.failureSubject, deleted.failure());
        return false;
    }
    return true;
}

bool RecordWindow::ConfirmSaveBeforeClosingRecord()
{
    // A window without a mode has nothing it could save.
    if (m_skipSaveQuestion || mode() == Mode::None || !ConfirmSaveChanges())
        return true;
    // Saving or declining both let the close go on.
    if (SaveRecord())
        return true;
    // The failed save has said why; the edits are dropped only when the user says so.
    return AskAfterFailure(Failure::Unsaved, m_definition.failureSubject);
}

RecordWindow::ControlValues RecordWindow::heldValues() const
{
    // Every control value under the central widget, which is compared to spot unsaved edits.
    return controlValues(centralWidget());
}

void RecordWindow::keepAsUnchanged()
{
    m_unchangedValues = heldValues();
}

bool RecordWindow::settleUnsavedWork(Settling settling)
{
    // Nothing to settle when the window has closed, has been told not to ask, or has no mode.
    if (HasClosed(this) || m_skipSaveQuestion || mode() == Mode::None)
        return true;
    // A copy exists in this window alone until it is saved.
    if (action() != m_definition.memberKind + kCopy && heldValues() == m_unchangedValues)
        return true;
    // The three handlers save and stay, save and close, or drop the edits and close; each returns
    // whether the work is settled.
    return settleByAnswer(this, settling,
                          {[this] { return SaveAndStay(); },
                           [this] { return SaveAndCloseRecord(); },
                           [this] {
                               m_skipSaveQuestion = true;
                               close();
                               return true;
                           }});
}

void RecordWindow::discardUnsavedChanges()
{
    // Only sets the flag: the window stays open, and its next close does not ask.
    m_skipSaveQuestion = true;
}

void RecordWindow::closeEvent(QCloseEvent* event)
{
    // While the closing asks, the window takes no command.
    const CommandGate closing(this);
    // A window that has closed closes again without a word.
    if (HasClosed(this)) {
        // The close is accepted without asking, unloading or emitting closed again.
        event->accept();
        return;
    }
    if (!ConfirmSaveBeforeClosingRecord()) {
        // Ignoring the event keeps the window open with its edits.
        event->ignore();
        return;
    }
    event->accept();
    m_menus->pauseTimer()->stop();
    // Forgotten and closed at once, so that the windows left are counted without this one.
    WindowRegistry::unload(this);
    // Emitted last; RecordWindow::open reads the key here and ends its wait.
    emit closed();
}

void RecordWindow::ShowTransactionHistory(const QString& key, const QString& name)
{
    showHistory(QStringLiteral("frmHistory"), key, name);
}

void RecordWindow::showHistory(const QString& window, const QString& key, const QString& name)
{
    // A record with no key has no history; the unsaved-record message is shown instead.
    if (key.isEmpty()) {
        ShowMessage(m_definition.unsavedRecordMessage, false);
        return;
    }
    QWidget* history = WindowRegistry::create(window);
    if (!history)
        return;
    // Set before the modal show so the history window can read its source, mode, key and name.
    history->setProperty("msDataSource", m_definition.historyDataSource);
    history->setProperty("msRetrievalMode", QStringLiteral("InternalUniqueId"));
    history->setProperty("msIdentificationID", key);
    history->setProperty("msSelectedItemName", name);
    // Placed 300 units right of and below this window.
    WindowRegistry::moveTo(history, WindowRegistry::positionOf(this) + QPoint(300, 300));
    ShowModalWindow(history);
}

void RecordWindow::reportSaved(const QString& key)
{
    // A closed opener has no window for its handle, and nothing is reported.
    if (QWidget* opener = GetFormByHandle(listHandle()))
        opener->setProperty(m_definition.openerKeyMember.toLatin1().constData(), key);
}

void RecordWindow::reportDeleted()
{
    QWidget* opener = GetFormByHandle(listHandle());
    if (!opener)
        return;
    // Clears the key the opener holds for its current record.
    opener->setProperty(m_definition.openerKeyMember.toLatin1().constData(), QString());
    // A list also renews its count; any other opener refreshes its data control.
    if (auto* list = qobject_cast<ListWindow*>(opener))
        list->activateList();
    else if (auto* rows = opener->findChild<DataControl*>(m_definition.openerDataControl))
        rows->refresh();
}

QString RecordWindow::boxText(const QString& box) const
{
    // The named box must exist; the result is not checked.
    return findChild<QLineEdit*>(box)->text();
}

// A box of blanks is empty: its value would be stored as the empty text.
bool RecordWindow::requireText(const QString& box, int message) const
{
    if (!boxText(box).trimmed().isEmpty())
        return true;
    // The refusal names the box, so the message concerns the empty field.
    ShowRefusal(message, findChild<QLineEdit*>(box));
    return false;
}

void RecordWindow::setBoxText(const QString& box, const QString& text)
{
    auto* edit = findChild<QLineEdit*>(box);
    edit->setText(text);
    // The cursor goes to the start so a long text shows its beginning.
    edit->setCursorPosition(0);
}

bool RecordWindow::readRecordRow(const QString& key, QSqlRecord* row)
{
    const DbResult<RecordTable::Result> read =
        RecordTable::readRow(m_definition.table, m_definition.keyField, key, row);
    if (!read) {
        // Only a database failure marks the window unreadable; a missing row just returns false.
        recordUnreadable(read.failure());
        return false;
    }
    return *read == RecordTable::Result::Done;
}

void RecordWindow::recordUnreadable(const DbFailure& failure)
{
    m_unreadable = true;
    ReportFailure(Failure::Read, m_definition.failureSubject, failure);
}

std::optional<QString> RecordWindow::insertRecordRow(const RecordTable::Values& values) const
{
    const DbResult<QString> key = RecordTable::insertRow(m_definition.table, values);
    if (!key) {
        // Reported as a save failure; no key comes back.
        showWriteFailure(key.failure());
        return std::nullopt;
    }
    return *key;
}

bool RecordWindow::updateRecordRow(const QString& key, const RecordTable::Values& values) const
{
    const DbResult<RecordTable::Result> updated =
        RecordTable::updateRow(m_definition.table, m_definition.keyField, key, values);
    if (!updated) {
        showWriteFailure(updated.failure());
        return false;
    }
    if (*updated == RecordTable::Result::Missing) {
        // Missing means the row was deleted meanwhile, reported as gone and not as a write error.
        ReportFailure(Failure::Gone, m_definition.failureSubject);
        return false;
    }
    return true;
}

bool RecordWindow::checkIdUnique(const QString& action, const QString& storedId, const QString& id,
                                 int inUseMessage) const
{
    // In Edit, keeping the stored ID in any case needs no query: stored "ab1" and typed " AB1 "
    // pass.
    if (action == m_definition.memberKind + kEdit &&
        id.trimmed().compare(storedId.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    const DbResult<bool> inUse =
        RecordTable::isIdInUse(m_definition.table, m_definition.idField, id.trimmed());
    if (!inUse) {
        // A failed check counts as refused, so the save stops with the failure shown.
        showWriteFailure(inUse.failure());
        return false;
    }
    if (*inUse) {
        ShowRefusal(inUseMessage, idBox());
        return false;
    }
    return true;
}

void RecordWindow::showWriteFailure(const DbFailure& failure) const
{
    ReportFailure(Failure::Save, m_definition.failureSubject, failure);
}
