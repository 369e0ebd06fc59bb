/*
 * Shows a modal dialog in which the user picks one record from a table's rows, built entirely from
 * a PickerDefinition: its names, columns, tool-bar items, messages and behaviour flags. The
 * constructor wraps the definition's data control in a RecordGridPanel, registers the window for a
 * handle and creates its named string members as dynamic properties. exec binds all rows, sorts
 * them and, as the flags say, refreshes and centres the window. Clicks, keys and tool-bar commands
 * move m_row, the current row, and through syncSelectedRow the kept key, which Cancel empties.
 * After a record window or the search window returns, the rows are read again and a row is found
 * again by key.
 */
#include "PickerWindow.h"

#include "AppGlobals.h"
#include "CommandGate.h"
#include "ControlPartNames.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListRecordSources.h"
#include "Messages.h"
#include "RecordGrid.h"
#include "TabOrder.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

QByteArray member(const QString& name)
{
    // setProperty takes member names as bytes; the names built in this file are turned into them
    // here.
    return name.toLatin1();
}

RecordGridPanel::Setup gridSetup(const PickerDefinition& d)
{
    // The braces leave the third field of Setup at its default.
    return {d.dataControl,     d.keyField,       {},          d.grid,   d.gridWords, d.search.box,
            d.search.prompt(), d.search.words(), d.keyMember, d.idField};
}

} // namespace

QString PickerDefinition::QuickSearch::prompt() const
{
    // For fieldWords "Product Name" this gives " Type Product Name and press Enter"; words() gives
    // "Quick search by product name" and toolTip() "Type a product name and press Enter".
    return QStringLiteral(" Type ") + fieldWords + QStringLiteral(" and press Enter");
}

QString PickerDefinition::QuickSearch::words() const
{
    return QStringLiteral("Quick search by ") + fieldWords.toLower();
}

QString PickerDefinition::QuickSearch::toolTip() const
{
    return QStringLiteral("Type a ") + fieldWords.toLower() + QStringLiteral(" and press Enter");
}

PickerDefinition::Commands PickerDefinition::Commands::ofRecord(const QString& noun)
{
    // For "Product" this gives "New Product", "Open Product Record", "Copy Product Record" and
    // "Delete Product Record". The word fields stay empty, so each tool tip falls back to the
    // command itself.
    const QString record = QLatin1Char(' ') + noun + QStringLiteral(" Record");
    Commands c;
    c.newRecord = QStringLiteral("New ") + noun;
    c.open = QStringLiteral("Open") + record;
    c.copy = QStringLiteral("Copy") + record;
    c.remove = QStringLiteral("Delete") + record;
    return c;
}

PickerDefinition::Commands PickerDefinition::Commands::ofVerbs(const QString& noun)
{
    const QString record = QLatin1Char(' ') + noun;
    // Brace-initialised in the member order of Commands: four commands, then three texts that pair
    // each verb with the noun.
    return {QStringLiteral("New") + record,   QStringLiteral("Edit"),
            QStringLiteral("Copy"),           QStringLiteral("Delete"),
            QStringLiteral("Edit") + record,  QStringLiteral("Copy") + record,
            QStringLiteral("Delete") + record};
}

PickerDefinition PickerDefinition::named(const QString& name, const QString& noun,
                                         const QString& opener)
{
    PickerDefinition d;
    // named("Product", "Product", "Invoice") gives "frmInvoiceProductSelectionList",
    // "cmdSelectProduct", "msProductAction", "mlInvoiceEntryModifierHandle" and
    // "frmProductEntryModifier".
    d.windowName = QStringLiteral("frm") + opener + name + QStringLiteral("SelectionList");
    d.setHeading(noun);
    d.titleLabel = RecordNames::titleLabel(name);
    d.grid = RecordNames::grid(name);
    d.gridWords = noun + QLatin1Char('s');
    d.dataControl = RecordNames::dataControl(name);
    d.selectButton = QStringLiteral("cmdSelect") + name;
    d.table = RecordNames::table(name);
    d.keyField = RecordNames::keyField(name);
    d.idField = name + QStringLiteral("ID");
    d.sortCategory = name;
    d.keyMember = RecordNames::currentKeyMember(name);
    d.actionMember = QStringLiteral("ms") + name + QStringLiteral("Action");
    d.highlightedMember = QStringLiteral("msHighlighted") + RecordNames::keyField(name);
    d.openerHandleMember = QStringLiteral("ml") + opener + QStringLiteral("EntryModifierHandle");
    d.commands = Commands::ofRecord(noun);
    d.recordWindow = QStringLiteral("frm") + name + QStringLiteral("EntryModifier");
    d.actionPrefix = name;
    d.searchWindow = RecordNames::searchWindow(name);
    d.searchHandleMember = RecordNames::searchHandleMember(name);
    d.singular = noun.toLower();
    // The plural only appends an "s": "Product" gives "product" and "products".
    d.plural = d.singular + QLatin1Char('s');
    return d;
}

void PickerDefinition::setHeading(const QString& words)
{
    caption = QStringLiteral("Select ") + words;
    // setHeading("Products") gives the caption "Select Products" and the title band " SELECT
    // PRODUCTS".
    title = QStringLiteral(" SELECT ") + words.toUpper();
}

PickerDefinition::Column PickerDefinition::column(const QString& field, int width)
{
    QString words;
    // A space is inserted only where an upper-case letter follows a lower-case one: "UnitPrice"
    // becomes "Unit Price", "ProductID" becomes "Product ID", and "ID" stays "ID".
    for (int i = 0; i < field.size(); ++i) {
        if (i > 0 && field.at(i).isUpper() && field.at(i - 1).isLower())
            words += QLatin1Char(' ');
        words += field.at(i);
    }
    return {field, words, width};
}

PickerWindow::PickerWindow(PickerDefinition definition, QWidget* parent)
    : QDialog(parent), m_definition(std::move(definition))
{
    m_panel = new RecordGridPanel(gridSetup(m_definition), this, this);
    connect(dataControl(), &DataControl::rowsReset, this, &PickerWindow::rowsReset);
    m_handle = WindowRegistry::registerWindow(this, m_definition.windowName);
    // Names the definition leaves empty are skipped; every other member starts as an empty string,
    // and the opener handle starts at 0.
    for (const QString& name :
         {m_definition.keyMember, m_definition.actionMember, m_definition.highlightedMember}) {
        if (!name.isEmpty())
            setProperty(member(name), QString());
    }
    setProperty(member(m_definition.openerHandleMember), 0);
    buildWindow();
}

void PickerWindow::buildWindow()
{
    const PickerDefinition& d = m_definition;
    setWindowTitle(d.caption);
    // Only title, system menu and close hints are given, so there is no minimise or maximise; the
    // size is fixed at the end of buildWindow.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    buildToolBar();

    m_title = RecordGridPanel::makeTitleBand(this, d.titleLabel, d.title, d.titleColor);
    const QPalette titlePalette = m_title->palette();
    place(m_title, 240, 480, 9180, 360);

    auto* sortedBy = new QLabel(d.sortedBy.caption, this);
    sortedBy->setObjectName(d.sortedBy.label);
    QFont captionFont = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    captionFont.setBold(true);
    sortedBy->setFont(captionFont);
    // The label copies the title band's palette so that it blends into the band it sits on; the
    // text is white only when the definition asks for it.
    QPalette captionPalette = titlePalette;
    if (d.sortedBy.white)
        captionPalette.setColor(QPalette::WindowText, Qt::white);
    sortedBy->setPalette(captionPalette);
    place(sortedBy, 6360, 540, 840, 240);

    QComboBox* sort = sortBox();
    sortedBy->setBuddy(sort);
    place(sort, 7230, 495, 2175, 315);
    // The box was made before the title band it stands on.
    sort->raise();
    connect(sort, &QComboBox::activated, this, &PickerWindow::sortOrderClicked);

    QTableView* rows = grid();
    rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    place(rows, 240, 870, 9135, 5010);
    CommandGate::connect(m_panel, &RecordGridPanel::openRequested, this,
                         [this] { processOpenRecordCommand(); });
    CommandGate::connect(m_panel, &RecordGridPanel::deleteRequested, this,
                         [this] { processDeleteRecordCommand(); });
    connect(m_panel, &RecordGridPanel::navigationRequested, this, &PickerWindow::navigate);
    connect(m_panel, &RecordGridPanel::rowClicked, this, &PickerWindow::chooseRow);
    CommandGate::connect(m_panel, &RecordGridPanel::searchRequested, this,
                         [this] { quickSearch(); });

    // Two frames 15 twips apart are each forced to exactly one pixel high, because 15 twips need
    // not convert to one pixel.
    if (d.rule.engraved) {
        // A black line over a white one: a rule engraved above the buttons.
        for (const auto& [name, colour, top] :
             {std::tuple{d.rule.name, QColor(Qt::black), 5970},
              std::tuple{QStringLiteral("lneWhite"), QColor(Qt::white), 5985}}) {
            auto* line = new QFrame(this);
            line->setObjectName(name);
            line->setAutoFillBackground(true);
            QPalette linePalette = line->palette();
            linePalette.setColor(QPalette::Window, colour);
            line->setPalette(linePalette);
            QRect at = Twips::toPixels(QRect(240, top, 9120, 15));
            at.setHeight(1);
            line->setGeometry(at);
        }
    } else {
        auto* rule = new QFrame(this);
        rule->setObjectName(d.rule.name);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        place(rule, 240, 5970, 9120, 30);
    }

    // Without a select button name there is no Select or Cancel, no tab chain is set, and Escape
    // falls through to QDialog.
    if (!d.selectButton.isEmpty()) {
        QPushButton* select = addButton(QStringLiteral("Se&lect"), d.selectButton, 6600, 1335);
        CommandGate::connect(select, &QPushButton::clicked, this, [this] { selectRecord(); });
        QPushButton* cancel =
            addButton(QStringLiteral("Ca&ncel"), QStringLiteral("cmdCancel"), 8040, 1335);
        CommandGate::connect(cancel, &QPushButton::clicked, this, [this] { cancelSelection(); });
        setBottomControls({select, cancel});
    }
    setFixedSize(Twips::toPixels(QSize(9600, 6600)));
}

// Every geometry in this window is given in twips and converted to pixels here.
void PickerWindow::place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
}

QPushButton* PickerWindow::addButton(const QString& caption, const QString& name, int left,
                                     int width)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Not an auto-default button, so Enter in the search box does not press Select or Cancel.
    button->setAutoDefault(false);
    place(button, left, 6120, width, 375);
    return button;
}

// By keyboard: the quick search and its commands first, then the list, the
// controls below it, then the record commands of the tool bar.
void PickerWindow::setBottomControls(const QList<QWidget*>& controls)
{
    QList<QWidget*> order{searchBox()};
    order << m_searchButtons << sortBox() << grid() << controls << m_recordButtons;
    ChainTabOrder(order);
}

void PickerWindow::buildToolBar()
{
    const PickerDefinition& d = m_definition;
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ctbToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    place(m_toolBar, 0, 0, 9600, 390);

    // New, Open and Copy are enabled only when a factory for the record window is registered.
    // Delete needs no window and is always enabled.
    const bool recordWindows = WindowRegistry::hasFactory(d.recordWindow);
    // A caption makes a text button; without one the button shows the picture.
    const auto addItem = [this](const QString& caption, const QString& command,
                                const QString& words, QStyle::StandardPixmap picture,
                                bool enabled) {
        auto* action = new QAction(caption.isEmpty() ? command : caption, m_toolBar);
        action->setObjectName(command);
        action->setData(command);
        const QString tip = words.isEmpty() ? command : words;
        action->setToolTip(tip);
        action->setEnabled(enabled);
        if (caption.isEmpty())
            action->setIcon(style()->standardIcon(picture));
        connect(action, &QAction::triggered, this,
                [this, command] { processToolBarCommand(command); });
        m_toolBar->addAction(action);
        auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextOnly);
        button->setAccessibleName(tip);
        return button;
    };
    // These captions are also their commands, which processToolBarCommand matches by their
    // lower-case form.
    const QString advanced = QStringLiteral("Advanced Search");
    const QString clear = QStringLiteral("Clear Search Results");
    // Items appear in the definition's order. Record buttons and search buttons are collected
    // separately because the tab chain places them at different points.
    for (const PickerDefinition::Tool tool : d.tools) {
        switch (tool) {
        case PickerDefinition::Tool::New:
            m_recordButtons << addItem(QStringLiteral("&New"), d.commands.newRecord, QString(),
                                       QStyle::SP_FileIcon, recordWindows);
            break;
        case PickerDefinition::Tool::Open:
            m_recordButtons << addItem(QString(), d.commands.open, d.commands.openWords,
                                       QStyle::SP_DialogOpenButton, recordWindows);
            break;
        case PickerDefinition::Tool::Copy:
            m_recordButtons << addItem(QString(), d.commands.copy, d.commands.copyWords,
                                       QStyle::SP_FileLinkIcon, recordWindows);
            break;
        case PickerDefinition::Tool::Delete:
            m_recordButtons << addItem(QString(), d.commands.remove, d.commands.removeWords,
                                       QStyle::SP_TrashIcon, true);
            break;
        case PickerDefinition::Tool::Separator:
            m_toolBar->addSeparator();
            break;
        case PickerDefinition::Tool::Search:
            searchBox()->setToolTip(d.search.toolTip());
            searchBox()->setFixedSize(Twips::toPixels(QSize(d.search.width, 285)));
            m_toolBar->addWidget(searchBox());
            break;
        case PickerDefinition::Tool::AdvancedSearch:
            m_searchButtons << addItem(advanced, advanced, QString(), QStyle::SP_FileIcon,
                                       WindowRegistry::hasFactory(d.searchWindow));
            break;
        case PickerDefinition::Tool::ClearSearch:
            m_searchButtons << addItem(clear, clear, QString(), QStyle::SP_FileIcon, true);
            break;
        }
    }
    ReachToolBarByTab(m_toolBar);
}

int PickerWindow::exec()
{
    // Loading binds, sorts and checks the kept key before activation refreshes the rows and finds
    // that key's row again.
    loadPicker();
    if (m_definition.behaviour.activates)
        activatePicker();
    if (m_definition.behaviour.centred) {
        // Centred on the parent's screen, or on the primary screen when there is no parent; when
        // neither is available, the position is left unchanged.
        const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(screen->availableGeometry().center() - rect().center());
    }
    return QDialog::exec();
}

void PickerWindow::reject()
{
    // Closing from the title bar empties the kept key only when the behaviour says so; otherwise
    // the key stays as it was last set.
    if (m_definition.behaviour.titleBarCancels)
        setCurrentKey(QString());
    QDialog::reject();
}

void PickerWindow::cancelSelection()
{
    setCurrentKey(QString());
    QDialog::reject();
}

bool PickerWindow::bindAllRecords()
{
    // Binds every row of the table, without the field, pattern and "LIKE" that quickSearch passes.
    return SetAdodcFilteredRecordSource(*dataControl(), AppGlobals::DatabaseFileName,
                                        m_definition.table, QString(), QVariant(),
                                        m_definition.search.field, QString());
}

void PickerWindow::reportReadFailure() const
{
    ReportFailure(Failure::Read, m_definition.plural, dataControl()->lastFailure());
}

void PickerWindow::loadPicker()
{
    // Emptied clears the key before the rows are loaded. FoundOrDropped keeps it only when its row
    // is among the loaded rows, so a key whose record is gone is dropped.
    if (m_definition.behaviour.keptKey == PickerDefinition::KeptKey::Emptied)
        setCurrentKey(QString());
    const bool bound = bindAllRecords();
    m_panel->fillSortBox(m_definition.sortCategory, 1);
    sortBoundRows(bound);
    const QString key = currentKey();
    if (m_definition.behaviour.keptKey == PickerDefinition::KeptKey::FoundOrDropped &&
        !key.isEmpty() && m_panel->findRow(key) < 0)
        setCurrentKey(QString());
    m_panel->resetSearchBox();
    searchBox()->setFocus();
}

void PickerWindow::activatePicker()
{
    // Rows that could not be bound have been reported; there is nothing to read again.
    if (!dataControl()->recordSource().sql.isEmpty() && !dataControl()->refresh())
        reportReadFailure();
    refind(currentKey());
    formatSelectionList();
}

void PickerWindow::applySort()
{
    if (!dataControl()->setSort(m_panel->sortField(), Qt::AscendingOrder))
        reportReadFailure();
}

// After a new record source: sorted by the sort list's choice, or the
// failure of the binding reported.
void PickerWindow::sortBoundRows(bool bound)
{
    if (bound)
        applySort();
    else
        reportReadFailure();
    formatSelectionList();
}

void PickerWindow::sortOrderClicked()
{
    // With sortKeepsRow, the current row's key is noted before sorting and its row made current
    // again afterwards; otherwise the sort leaves the first row current.
    const QString onKey =
        m_definition.behaviour.sortKeepsRow && m_row >= 0 ? m_panel->keyAt(m_row) : QString();
    applySort();
    if (!onKey.isEmpty())
        makeCurrent(m_panel->findRow(onKey));
    formatSelectionList();
}

void PickerWindow::quickSearch()
{
    // Binds only the rows whose search field matches a pattern containing the typed text, then
    // sorts them or reports the failure. The text is then selected so the next search can type
    // over it.
    sortBoundRows(SetAdodcFilteredRecordSource(
        *dataControl(), AppGlobals::DatabaseFileName, m_definition.table, m_definition.search.field,
        containsPattern(m_panel->searchText()), m_definition.search.field, QStringLiteral("LIKE")));
    SelectAllText(searchBox());
    rowsSearched();
}

void PickerWindow::formatSelectionList()
{
    const PickerDefinition::Overflow& overflow = m_definition.overflow;
    // Run again after every change of rows, sort or search in this window.
    m_panel->formatColumns(m_definition.columns, overflow.rowsThatFit, overflow.field,
                           overflow.width);
}

// New rows (a binding, a refresh, a new sort, also from a record window or
// the search window) start on their first row.
void PickerWindow::rowsReset()
{
    // m_row follows whichever row the data control made current.
    m_row = dataControl()->currentRow();
    showRow(m_row);
}

void PickerWindow::showRow(int row)
{
    m_panel->showRow(row);
}

void PickerWindow::makeCurrent(int row)
{
    // A row the data control lacks, such as -1 from findRow, leaves no row current. The data
    // control's own row is left alone and the panel is shown -1.
    m_row = dataControl()->hasRow(row) ? row : -1;
    if (m_row >= 0)
        dataControl()->setCurrentRow(m_row);
    showRow(m_row);
}

void PickerWindow::syncSelectedRow()
{
    // With no current row nothing changes. An empty key never replaces the kept one, and the key
    // follows the row only under keyFollowsRow.
    if (m_row < 0)
        return;
    showRow(m_row);
    const QString key = m_panel->keyAt(m_row);
    if (m_definition.behaviour.keyFollowsRow && !key.isEmpty())
        setCurrentKey(key);
}

void PickerWindow::chooseRow(int row)
{
    makeCurrent(row);
    syncSelectedRow();
}

// The kept key's row becomes current and chosen; no kept key leaves the
// first row current, a key not among the rows leaves no row current.
void PickerWindow::refind(const QString& key)
{
    if (key.isEmpty()) {
        makeCurrent(dataControl()->currentRow());
        return;
    }
    makeCurrent(m_panel->findRow(key));
    syncSelectedRow();
}

QString PickerWindow::idAt(int row) const
{
    // The ID column is found by its field name at each call.
    return dataControl()->text(row, int(dataControl()->fieldNames().indexOf(m_definition.idField)));
}

void PickerWindow::processToolBarCommand(const QString& command)
{
    const CommandGate gate(this);
    if (gate.refused())
        return;
    const PickerDefinition& d = m_definition;
    // Commands are matched case-insensitively against the definition's names; an unknown command
    // does nothing.
    const QString lower = command.toLower();
    if (lower == d.commands.newRecord.toLower())
        processNewRecordCommand();
    else if (lower == d.commands.open.toLower())
        processOpenRecordCommand();
    else if (lower == d.commands.copy.toLower())
        processCopyRecordCommand();
    else if (lower == d.commands.remove.toLower())
        processDeleteRecordCommand();
    else if (lower == QLatin1String("advanced search"))
        processAdvancedSearchCommand();
    else if (lower == QLatin1String("clear search results"))
        processClearSearchResultsCommand();
}

// The record window reports to this window by its handle: the key it saved,
// or "" after it deleted its record. The rows are read again afterwards and
// the record the window held becomes current.
void PickerWindow::openRecordWindow(const QString& action, const QString& key)
{
    QWidget* window = WindowRegistry::create(m_definition.recordWindow);
    if (!window)
        return;
    // The window is opened modally and reports to this window's handle. windowKey is that window's
    // key as it stood when it closed.
    const QString windowKey = m_definition.recordCalls.open(key, action, window, m_handle, true);
    if (!dataControl()->refresh())
        reportReadFailure();
    // FoundOrDropped finds the kept key again, Emptied finds the window's key, and Ignored leaves
    // the kept key alone.
    switch (m_definition.behaviour.keptKey) {
    case PickerDefinition::KeptKey::FoundOrDropped:
        // The key the window saved, or the row the user was on.
        refind(currentKey());
        break;
    case PickerDefinition::KeptKey::Emptied:
        refind(windowKey);
        break;
    case PickerDefinition::KeptKey::Ignored:
        // Only a key that is found moves the current row; an empty or missing key leaves the row
        // where rowsReset put it.
        if (const int row = windowKey.isEmpty() ? -1 : m_panel->findRow(windowKey); row >= 0)
            makeCurrent(row);
        break;
    }
    formatSelectionList();
}

bool PickerWindow::checkRows(int nothingSelectedMessage) const
{
    // Checks run in this order: an empty list gives its message first, then a missing selection,
    // then an unreadable row.
    if (!HasRowsToWorkOn(*dataControl(), m_definition.messages.emptyList, m_definition.plural))
        return false;
    if (m_row < 0) {
        ShowMessage(nothingSelectedMessage, false);
        return false;
    }
    return isRowReadable();
}

bool PickerWindow::isRowReadable() const
{
    // No current row counts as readable, so Select with no row still accepts and leaves the kept
    // key unchanged.
    return m_row < 0 || CheckRowReadable(*dataControl(), m_row,
                                         QStringLiteral("selected ") + m_definition.singular);
}

void PickerWindow::processNewRecordCommand()
{
    openRecordWindow(m_definition.actionPrefix + QStringLiteral("AddNew"), QString());
}

void PickerWindow::processOpenRecordCommand()
{
    if (!checkRows(m_definition.messages.selectToOpen))
        return;
    // Opening is refused while a window already shows the record; copying has no such test.
    if (m_definition.recordCalls.isOpen(idAt(m_row))) {
        ShowMessage(m_definition.messages.alreadyOpen, false);
        return;
    }
    const QString key = m_panel->keyAt(m_row);
    setCurrentKey(key);
    openRecordWindow(m_definition.actionPrefix + QStringLiteral("Edit"), key);
}

void PickerWindow::processCopyRecordCommand()
{
    if (!checkRows(m_definition.messages.selectToCopy))
        return;
    const QString key = m_panel->keyAt(m_row);
    setCurrentKey(key);
    openRecordWindow(m_definition.actionPrefix + QStringLiteral("Copy"), key);
}

void PickerWindow::processDeleteRecordCommand()
{
    const PickerDefinition& d = m_definition;
    if (!checkRows(d.messages.selectToDelete))
        return;
    // A record open in its window is deleted there, so that the window does
    // not go on editing a record that is gone.
    if (d.messages.openWhenDeleting != 0 && d.recordCalls.isOpen(idAt(m_row))) {
        ShowMessage(d.messages.openWhenDeleting, false);
        return;
    }
    // Also stops when the window closed while the confirmation was shown.
    if (!ConfirmRecordDeletion() || HasClosed(this))
        return;
    const int row = m_row;
    const QString key = m_panel->keyAt(row);
    setCurrentKey(key);
    // The definition's own delete is used when it has one; otherwise the row is deleted by its key
    // field in a transaction.
    const DbResult<void> deleted =
        d.removeRecord
            ? d.removeRecord(key)
            : DeleteRecordInTransaction(MainConnection(), d.table, d.keyField, key.toLongLong());
    if (!deleted) {
        ReportFailure(Failure::Delete, d.singular, deleted.failure());
        return;
    }
    // The row that takes the deleted one's place becomes the choice, so that
    // Select never returns the key of a record that is gone.
    setCurrentKey(QString());
    if (!dataControl()->refresh())
        reportReadFailure();
    if (dataControl()->recordCount() > 0)
        chooseRow(qMin(row, dataControl()->recordCount() - 1));
    else
        makeCurrent(-1);
    formatSelectionList();
}

void PickerWindow::processAdvancedSearchCommand()
{
    QWidget* search = WindowRegistry::create(m_definition.searchWindow);
    if (!search)
        return;
    // The search window always gets this window's handle; it gets the calling form's name only
    // when the behaviour asks for it.
    if (m_definition.behaviour.searchKnowsCaller)
        search->setProperty("msCallingFormName", m_definition.windowName);
    search->setProperty(member(m_definition.searchHandleMember), m_handle);
    ShowModalWindow(search);
    // Afterwards the rows are either refreshed and the kept key found again, or the data control's
    // current row is simply taken over.
    if (m_definition.behaviour.activates) {
        activatePicker();
    } else {
        makeCurrent(dataControl()->currentRow());
        formatSelectionList();
    }
    searchWindowClosed();
}

void PickerWindow::processClearSearchResultsCommand()
{
    sortBoundRows(bindAllRecords());
    // Under Ignored, the row stays wherever the new binding put it.
    if (m_definition.behaviour.keptKey != PickerDefinition::KeptKey::Ignored) {
        refind(currentKey());
        formatSelectionList();
    }
    m_panel->resetSearchBox();
}

void PickerWindow::selectRecord()
{
    // A row that cannot be read has no key to give; the one before it is not the choice.
    if (!isRowReadable())
        return;
    syncSelectedRow();
    accept();
}

void PickerWindow::navigate(int code)
{
    // With no current row the keys start from the first one.
    if (m_row < 0)
        makeCurrent(0);
    NavigateRecordByKey(*dataControl(), code);
    // chooseRow also brings the kept key in line with the row moved to.
    chooseRow(dataControl()->currentRow());
}

// Escape answers as Cancel does.
void PickerWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a window with Select and Cancel treats Escape as Cancel; others leave Escape to
    // QDialog.
    if (event->key() == Qt::Key_Escape && !m_definition.selectButton.isEmpty()) {
        cancelSelection();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The user starts in the quick search, its prompt selected to be typed over.
void PickerWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Here, where the kind's own controls are built too.
    NameControlsByCaptions(this);
    // Focus is set only after the controls have been named.
    searchBox()->setFocus(Qt::OtherFocusReason);
}
