/*
 * Builds a list window's menu bar and tool bar from ListBars and turns each chosen command text
 * into an operation. menuOperation and toolBarOperation compare a command in lower case and map it
 * to a callable. The callable is empty when the command does not apply to this list or its handler
 * or dialog is not registered. The same lookup decides whether an action is enabled and runs again
 * each time the action is triggered. Most operations go through ListCommandRegistry handlers found
 * by operation name and window name. While a command runs its bar is disabled, and afterwards a 50
 * ms single-shot timer re-enables both bars unless the window has closed.
 */
#include "ListCommandDispatcher.h"

#include "AccessLetters.h"
#include "ArchiveSwitch.h"
#include "CommandGate.h"
#include "DataControl.h"
#include "ListBars.h"
#include "ListWindow.h"
#include "MenuBarKeys.h"
#include "Messages.h"
#include "StartUp.h"
#include "TabOrder.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"
#include "frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <optional>
#include <utility>

namespace {

// Lower-case texts of the six New commands. Any of them that is not for the window's own kind
// opens a separate new-record window.
const QStringList kNewCommands = {
    QStringLiteral("new invoice"),     QStringLiteral("new quotation"),
    QStringLiteral("new product"),     QStringLiteral("new supplier"),
    QStringLiteral("new salesperson"), QStringLiteral("new customer")};

// Lower-case View list commands. Choosing one switches the window to that list, except for the
// window's own list, which stays disabled.
const QStringList kListCommands = {
    QStringLiteral("view invoice list"),     QStringLiteral("view quotation list"),
    QStringLiteral("view product list"),     QStringLiteral("view supplier list"),
    QStringLiteral("view salesperson list"), QStringLiteral("view customer list")};

// Lower-case report listings, all passed to the PrintListingReport handler along with the command
// text.
const QStringList kListingCommands = {QStringLiteral("listing of all invoices"),
                                      QStringLiteral("listing of invoices (unsettled)"),
                                      QStringLiteral("listing of invoices (settled)"),
                                      QStringLiteral("listing of all quotation"),
                                      QStringLiteral("listing of all products"),
                                      QStringLiteral("listing of products (backorders)"),
                                      QStringLiteral("listing of products (requiring reordering)"),
                                      QStringLiteral("listing of all suppliers"),
                                      QStringLiteral("listing of all salespersons"),
                                      QStringLiteral("listing of all customers")};

// The operations of the Help menu, by command text.
const QList<std::pair<QString, QString>> kHelpCommands = {
    {QStringLiteral("user manual"), QStringLiteral("OpenUserManual")},
    {QStringLiteral("technical support"), QStringLiteral("OpenTechnicalSupportPage")},
    {QStringLiteral("product update"), QStringLiteral("OpenProductUpdatePage")},
    {QStringLiteral("go to quince"), QStringLiteral("OpenHomePage")},
    {QStringLiteral("feedback"), QStringLiteral("OpenFeedbackPage")}};

// The tool bar's pictures, from the style (which keeps them once read).
QIcon picture(const QString& name)
{
    // Built once on first use; each name maps to a standard style pixmap.
    static const QHash<QString, QStyle::StandardPixmap> pixmaps = {
        {QStringLiteral("new"), QStyle::SP_FileIcon},
        {QStringLiteral("open"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("copy"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("preview"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("print"), QStyle::SP_ComputerIcon},
        {QStringLiteral("export"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("convert"), QStyle::SP_ArrowForward},
        {QStringLiteral("history"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("quotation history"), QStyle::SP_FileDialogListView},
        {QStringLiteral("supplied"), QStyle::SP_DirIcon}};
    // An unknown picture name falls back to the plain file icon.
    return QApplication::style()->standardIcon(pixmaps.value(name, QStyle::SP_FileIcon));
}

} // namespace

// The dispatcher and its timer are both children of the window, so they are destroyed with it. One
// run of the timer, 50 ms after a command, calls enableBars.
ListCommandDispatcher::ListCommandDispatcher(ListWindow& window)
    : QObject(&window), m_window(window), m_timer(new QTimer(&window))
{
    m_timer->setObjectName(QStringLiteral("tmrMenuSelection"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &ListCommandDispatcher::enableBars);
}

// Creates the menu bar with only its titles, and the tool bar with all its buttons. It must run
// before menuBar(), fillMenus() or any command, because they use the bars, titles and pending menu
// items set up here.
void ListCommandDispatcher::buildBars(QWidget* searchBox)
{
    m_menuBar = new QMenuBar(&m_window);
    m_menuBar->setObjectName(QStringLiteral("ctbMenu"));
    m_window.setMenuBar(m_menuBar);
    KeysBackFromMenuBar(m_menuBar);

    // The titles show at once; their menus are filled after the bar's first paint,
    // which they would otherwise delay, or when one of them opens before that.
    m_menuItems = ListBars::menu(m_window.definition().kind);
    // Each level-1 item becomes a title whose action keeps the item's command as data. The title
    // menus are recorded in order in m_titles, so that fillMenus can match them to the level-1
    // items again.
    for (const ListBars::Item& item : std::as_const(m_menuItems)) {
        if (item.level != 1)
            continue;
        QMenu* title = m_menuBar->addMenu(item.caption);
        title->menuAction()->setData(item.command);
        // Opening any title before the first paint fills every menu at once.
        connect(title, &QMenu::aboutToShow, this, &ListCommandDispatcher::fillMenus);
        KeyMenuItemsWhenShown(title);
        m_titles.append(title);
    }
    // The filter watches for the bar's paint so that it can queue the filling.
    m_menuBar->installEventFilter(this);

    m_toolBar = new QToolBar(&m_window);
    m_toolBar->setObjectName(QStringLiteral("ctbToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_window.addToolBar(Qt::TopToolBarArea, m_toolBar);

    const QList<ListBars::Item> tools = ListBars::toolBar(m_window.definition());
    QMenu* dropDown = nullptr;
    // Items are added in order. A level-2 item goes into the menu of the most recent DropDown
    // button, so ListBars must keep level-2 entries after their drop-down.
    for (qsizetype i = 0; i < tools.size(); ++i) {
        const ListBars::Item& item = tools.at(i);
        if (item.kind == ListBars::ItemKind::Separator) {
            m_toolBar->addSeparator();
            // The quick-search box lies between the two closing separators.
            if (i == tools.size() - 4)
                m_toolBar->addWidget(searchBox);
            continue;
        }
        const QString command = item.command;
        // A button without a caption uses the command as its text. In every case the action's
        // object name, data and tooltip are the command.
        auto* action = new QAction(item.caption.isEmpty() ? command : item.caption, m_toolBar);
        // The tool button shows the caption's access key and answers to it,
        // also from the quick search.
        if (!item.caption.isEmpty())
            action->setIconText(item.caption);
        action->setObjectName(command);
        action->setData(command);
        action->setToolTip(command);
        // The action is enabled only when the tool-bar lookup yields an operation for this list.
        // That operation is discarded here and looked up again on each trigger.
        action->setEnabled(bool(toolBarOperation(command)));
        // The command is captured by value, so each action calls back with its own text.
        connect(action, &QAction::triggered, this, [this, command] { toolBarItemChosen(command); });
        if (item.level == 2) {
            dropDown->addAction(action);
            continue;
        }
        if (!item.picture.isEmpty())
            action->setIcon(picture(item.picture));
        m_toolBar->addAction(action);
        auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
        // The drop-down button shows the New picture with its caption beside it. Its arrow opens
        // the level-2 entries, while the button itself runs the New command for the window's own
        // kind.
        if (item.kind == ListBars::ItemKind::DropDown) {
            action->setIcon(picture(QStringLiteral("new")));
            dropDown = new QMenu(button);
            button->setMenu(dropDown);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        } else if (!item.caption.isEmpty()) {
            // Captioned buttons such as Advanced Search and Clear show only text.
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    }
    ReachToolBarByTab(m_toolBar);
}

QMenuBar* ListCommandDispatcher::menuBar()
{
    // Fills any menus still pending, so the caller gets the complete bar.
    fillMenus();
    return m_menuBar;
}

void ListCommandDispatcher::fillMenus()
{
    // Runs only once: the pending items are taken out and cleared at the start, so later calls
    // from paint, aboutToShow or menuBar() return here.
    if (m_menuItems.isEmpty())
        return;
    const QList<ListBars::Item> menu = std::exchange(m_menuItems, {});
    qsizetype titles = 0;
    QMenu* title = nullptr;
    QMenu* submenu = nullptr;
    for (qsizetype i = 0; i < menu.size(); ++i) {
        const ListBars::Item& item = menu.at(i);
        if (item.level == 1) {
            // Level-1 items meet the titles in the order buildBars made them, so the running count
            // picks the matching title menu.
            title = m_titles.at(titles++);
            continue;
        }
        // Level-3 items and separators go into the most recent submenu.
        QMenu* parent = item.level == 2 ? title : submenu;
        if (item.kind == ListBars::ItemKind::Separator) {
            parent->addSeparator();
            continue;
        }
        // A level-2 item directly followed by a level-3 item opens a submenu. The submenu gets the
        // command as data but no handler; for example, File's "New" opens the six New entries.
        if (item.level == 2 && i + 1 < menu.size() && menu.at(i + 1).level == 3) {
            submenu = parent->addMenu(item.caption);
            submenu->menuAction()->setData(item.command);
            continue;
        }
        QAction* action = parent->addAction(item.caption);
        const QString command = item.command;
        action->setObjectName(command);
        action->setData(command);
        // As on the tool bar, an entry is enabled only when menuOperation finds an operation for
        // it at this point.
        action->setEnabled(bool(menuOperation(command)));
        connect(action, &QAction::triggered, this, [this, command] { menuItemChosen(command); });
    }
}

bool ListCommandDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Filling is queued rather than done here, so the first paint finishes before the menus are
    // built. Several paints before it runs may queue it more than once; the later calls find
    // nothing pending.
    if (watched == m_menuBar && event->type() == QEvent::Paint && !m_menuItems.isEmpty())
        QMetaObject::invokeMethod(this, &ListCommandDispatcher::fillMenus, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void ListCommandDispatcher::menuItemChosen(const QString& command)
{
    // When the gate refuses, nothing is disabled or run.
    const CommandGate gate(&m_window);
    if (gate.refused())
        return;
    // A disabled bar that held the keys would hand them on to the next control.
    GiveKeysBackFromMenuBar(m_menuBar);
    // The menu bar stays disabled while the operation runs; the timer started afterwards
    // re-enables it.
    m_window.disablePart(m_menuBar);
    // The operation is looked up again now, so its call data, such as the list status, is current.
    if (const auto operation = menuOperation(command))
        operation();
    // A list switch or exit has closed this window: nothing more happens to it.
    if (HasClosed(&m_window))
        return;
    m_timer->start();
}

void ListCommandDispatcher::toolBarItemChosen(const QString& command)
{
    const CommandGate gate(&m_window);
    if (gate.refused())
        return;
    // Unlike the menu path, the tool bar is disabled only after the operation has returned.
    if (const auto operation = toolBarOperation(command))
        operation();
    if (HasClosed(&m_window))
        return;
    m_window.disablePart(m_toolBar);
    m_timer->start();
}

void ListCommandDispatcher::enableBars()
{
    // Also stops the timer, so a direct call leaves no second run pending.
    m_timer->stop();
    m_window.enablePart(m_menuBar);
    m_window.enablePart(m_toolBar);
}

// The request every handler gets: the command text and the list status taken at the time of this
// call.
ListCommandRegistry::Call ListCommandDispatcher::call(const QString& command) const
{
    ListCommandRegistry::Call c;
    c.command = command;
    c.listStatus = m_window.listStatus();
    return c;
}

std::function<void()> ListCommandDispatcher::hook(const QString& operation,
                                                  ListCommandRegistry::Call call) const
{
    // Looks the handler up by operation name and this window's name. With none registered the
    // result is empty, and the command's action is disabled. The call is copied into the callable,
    // and the window is held by pointer.
    const ListCommandRegistry::Handler handler =
        ListCommandRegistry::handler(operation, m_window.definition().windowName);
    if (!handler)
        return {};
    ListWindow* window = &m_window;
    return [window, handler, call] { handler(*window, call); };
}

std::function<void()> ListCommandDispatcher::withGridDisabled(std::function<void()> operation) const
{
    // An empty operation stays empty, so its command stays disabled.
    if (!operation)
        return {};
    ListWindow* window = &m_window;
    return [window, operation] {
        // The grid is disabled for the whole run of the operation and enabled again after it
        // returns.
        window->disablePart(window->grid());
        operation();
        window->enablePart(window->grid());
    };
}

std::function<void()> ListCommandDispatcher::rowOperation(const QString& operation) const
{
    const ListCommandRegistry::Handler handler =
        ListCommandRegistry::handler(operation, m_window.definition().windowName);
    if (!handler)
        return {};
    ListWindow* window = &m_window;
    // The base request has no command text. The key and name are filled in only when it runs, from
    // the row that is current at that time.
    const ListCommandRegistry::Call base = call(QString());
    return [window, handler, base] {
        DataControl* rows = window->dataControl();
        const ListDefinition& d = window->definition();
        // Nothing runs when the list has no rows to work on or the current row cannot be read.
        if (!HasRowsToWorkOn(*rows, d.emptyListMessage, window->rowsWords()) ||
            !CheckRowReadable(*rows, rows->currentRow(), window->selectedRecordWords()))
            return;
        ListCommandRegistry::Call c = base;
        // Column 0 gives the key and column 2 the name. For customers and salespersons, column 3
        // is appended after a space, so texts "A" and "B" give the name "A B".
        c.key = rows->currentText(0);
        const bool person =
            d.kind == ListDefinition::Kind::Customer || d.kind == ListDefinition::Kind::SalesPerson;
        c.name = person ? rows->currentText(2) + QLatin1Char(' ') + rows->currentText(3)
                        : rows->currentText(2);
        handler(*window, c);
    };
}

std::function<void()> ListCommandDispatcher::dialog(const QString& name,
                                                    const QString& category) const
{
    // Only a registered window name yields a dialog, so entries for unregistered report or options
    // windows stay disabled.
    if (!WindowRegistry::hasFactory(name))
        return {};
    const bool settings = name == QLatin1String("frmOptions");
    return [name, category, settings] {
        QWidget* window = WindowRegistry::create(name);
        if (!window)
            return;
        // Only the options window gets the category: Page Setup sets it to "Print" and Options
        // leaves it empty.
        if (settings)
            window->setProperty("msOptionCategory", category);
        ShowModalWindow(window);
    };
}

std::function<void()> ListCommandDispatcher::sharedOperation(const QString& lower,
                                                             const QString& command) const
{
    ListWindow* window = &m_window;
    const ListDefinition& d = m_window.definition();
    // "New" for the window's own kind goes to the list's own handler; for example, "new product"
    // in a Product list calls ProcessNewRecordCommand.
    if (lower == QStringLiteral("new ") + d.kindWord.toLower())
        return hook(QStringLiteral("ProcessNewRecordCommand"), call(command));
    if (kNewCommands.contains(lower)) {
        // Other kinds open their own new-record window, and only when canOpenNewRecordWindow
        // allows it at lookup time. A "new" command outside the six known ones gets nothing.
        if (!canOpenNewRecordWindow(command))
            return {};
        return [command] { OpenNewRecordWindow(command); };
    }
    if (lower == QLatin1String("advanced search")) {
        // Advanced search needs the list's search window to be registered.
        if (!WindowRegistry::hasFactory(d.searchWindow))
            return {};
        return [window] { window->processAdvancedSearchCommand(); };
    }
    if (lower == QLatin1String("clear search results"))
        return [window] { window->processClearSearchResultsCommand(); };
    return {};
}

std::function<void()> ListCommandDispatcher::menuOperation(const QString& command) const
{
    const QString lower = command.toLower();
    ListWindow* window = &m_window;
    const ListDefinition& d = m_window.definition();
    const bool document = d.source == ListDefinition::Source::Document;
    const bool quotation = d.kind == ListDefinition::Kind::Quotation;
    const QString own = d.kindWord.toLower();

    // sharedOperation decides the commands both bars share. Checking the "new " prefix first keeps
    // every "new ..." text away from the later tests.
    if (lower.startsWith(QLatin1String("new ")) || lower == QLatin1String("advanced search") ||
        lower == QLatin1String("clear search results"))
        return sharedOperation(lower, command);
    if (lower == QLatin1String("open selected item"))
        return hook(QStringLiteral("ProcessOpenRecordCommand"), call(command));
    if (lower == QLatin1String("open item by id")) {
        ListCommandRegistry::Call c = call(command);
        // Open by ID and Copy by ID share one handler and differ only in the action: the list's
        // prefix plus "Edit" or "Copy".
        c.action = d.actionPrefix + QStringLiteral("Edit");
        return hook(QStringLiteral("ProcessOpenRecordByIDCommand"), c);
    }
    if (lower == QLatin1String("import data entry"))
        return hook(QStringLiteral("OpenImportWizard"), call(command));
    if (lower == QLatin1String("open import error log"))
        return hook(QStringLiteral("OpenImportErrorLog"), call(command));
    // Document lists export one record at a time, and the other lists export the whole list. Only
    // quotation lists convert to invoices.
    if (document && lower == QLatin1String("export selected item"))
        return hook(QStringLiteral("ProcessExportDocumentCommand"), call(command));
    if (document && lower == QLatin1String("export item by id"))
        return hook(QStringLiteral("ProcessExportDocumentByIDCommand"), call(command));
    if (quotation && lower == QLatin1String("convert selected item to invoice"))
        return hook(QStringLiteral("ProcessConvertSelectedQuotationCommand"), call(command));
    if (quotation && lower == QLatin1String("convert quotation by id"))
        return hook(QStringLiteral("ProcessConvertQuotationByIDCommand"), call(command));
    if (!document && lower == QLatin1String("export current list"))
        return hook(QStringLiteral("ProcessExportListCommand"), call(command));
    if (lower == QLatin1String("archive current invoice and quotation"))
        return hook(QStringLiteral("OpenArchiveWizard"), call(command));
    if (lower == QLatin1String("open archive"))
        return [window] { window->processOpenArchiveCommand(); };
    if (lower == QLatin1String("close archive and revert to default database"))
        return [window] { window->processCloseArchiveCommand(); };
    if (lower == QLatin1String("page setup"))
        return dialog(QStringLiteral("frmOptions"), QStringLiteral("Print"));
    // Previews of a document keep the grid disabled until they return.
    if (document && lower == QLatin1String("print preview selected item"))
        return withGridDisabled(
            hook(QStringLiteral("ProcessPreviewDocumentCommand"), call(command)));
    if (document && lower == QLatin1String("print preview item by id"))
        return withGridDisabled(
            hook(QStringLiteral("ProcessPreviewDocumentByIDCommand"), call(command)));
    if (document && (lower == QLatin1String("print selected item") ||
                     lower == QLatin1String("print item by id"))) {
        ListCommandRegistry::Call c = call(command);
        // Printing a document from the menu asks for the printer dialog.
        c.printerDialog = true;
        return hook(lower == QLatin1String("print selected item")
                        ? QStringLiteral("ProcessPrintDocumentCommand")
                        : QStringLiteral("ProcessPrintDocumentByIDCommand"),
                    c);
    }
    if (!document && (lower == QLatin1String("print preview current list") ||
                      lower == QLatin1String("print current list"))) {
        ListCommandRegistry::Call c = call(command);
        // Preview and print of the whole list share one handler: preview sets the preview flag,
        // and printing asks for the printer dialog. A Product list runs it with the grid left
        // enabled; every other list runs it with the grid disabled.
        c.preview = lower == QLatin1String("print preview current list");
        c.printerDialog = !c.preview;
        auto operation = hook(QStringLiteral("ProcessPrintListCommand"), c);
        return d.kind == ListDefinition::Kind::Product ? operation : withGridDisabled(operation);
    }
    if (lower == QLatin1String("exit"))
        return [] { RequestExit(); };
    if (lower == QLatin1String("copy selected item"))
        return hook(QStringLiteral("ProcessCopyRecordCommand"), call(command));
    if (lower == QLatin1String("copy item by id")) {
        ListCommandRegistry::Call c = call(command);
        c.action = d.actionPrefix + QStringLiteral("Copy");
        return hook(QStringLiteral("ProcessOpenRecordByIDCommand"), c);
    }
    if (lower == QLatin1String("delete selected item"))
        return hook(QStringLiteral("ProcessDeleteRecordCommand"), call(command));
    if (lower == QLatin1String("delete item by id"))
        return hook(QStringLiteral("ProcessDeleteRecordByIDCommand"), call(command));
    // The list's own view entries change the view by its word, and they are tried before the
    // list-switch commands.
    for (const ListDefinition::View& view : d.views) {
        if (lower == view.command.toLower()) {
            const QString word = view.view;
            return [window, word] { window->changeView(word); };
        }
    }
    if (kListCommands.contains(lower)) {
        // The window's own list is already shown, so its View entry stays disabled; for example,
        // "view invoice list" in an Invoice list.
        if (lower == QStringLiteral("view %1 list").arg(own))
            return {};
        // Switching lists can close this window, which is why the chosen-item handlers check
        // HasClosed afterwards.
        return [window, command] { window->switchList(command); };
    }
    if (kListingCommands.contains(lower))
        return hook(QStringLiteral("PrintListingReport"), call(command));
    if (lower == QLatin1String("report sales report"))
        return dialog(QStringLiteral("frmReportSelectionSalesReport"), QString());
    if (lower == QLatin1String("report performance report"))
        return dialog(QStringLiteral("frmReportSelectionPerformanceReport"), QString());
    if (lower == QLatin1String("options"))
        return dialog(QStringLiteral("frmOptions"), QString());
    // Help entries map to registry handlers by their lower-case text.
    for (const auto& [text, operation] : kHelpCommands) {
        if (lower == text)
            return hook(operation, call(command));
    }
    if (lower == QLatin1String("about"))
        return [window] { ShowAboutBox(window); };
    // Any unmatched text gives an empty operation and therefore a disabled entry.
    return {};
}

std::function<void()> ListCommandDispatcher::toolBarOperation(const QString& command) const
{
    const QString lower = command.toLower();
    const ListDefinition& d = m_window.definition();
    const bool document = d.source == ListDefinition::Source::Document;
    const QString own = d.kindWord.toLower();

    // The drop-down entry for the window's own kind, such as "new product from pulldown" in a
    // Product list, runs the same operation as the drop-down button's "New Product".
    if (lower == QStringLiteral("new %1 from pulldown").arg(own))
        return sharedOperation(QStringLiteral("new ") + own, command);
    if (lower.startsWith(QLatin1String("new ")) || lower == QLatin1String("advanced search") ||
        lower == QLatin1String("clear search results"))
        return sharedOperation(lower, command);
    // Record buttons carry the kind word, as in "open quotation", matching the texts
    // ListBars::toolBar builds.
    if (lower == QStringLiteral("open ") + own)
        return hook(QStringLiteral("ProcessOpenRecordCommand"), call(command));
    if (lower == QStringLiteral("copy ") + own)
        return hook(QStringLiteral("ProcessCopyRecordCommand"), call(command));
    if (lower == QStringLiteral("delete ") + own)
        return hook(QStringLiteral("ProcessDeleteRecordCommand"), call(command));
    // On a document list, only the record buttons, plus Convert for quotations, apply; any other
    // tool-bar command is disabled there.
    if (document) {
        if (lower == QStringLiteral("print preview ") + own)
            return withGridDisabled(
                hook(QStringLiteral("ProcessPreviewDocumentCommand"), call(command)));
        // Unlike the menu, the tool-bar Print does not set printerDialog, and it keeps the grid
        // disabled while it runs.
        if (lower == QStringLiteral("print ") + own)
            return withGridDisabled(
                hook(QStringLiteral("ProcessPrintDocumentCommand"), call(command)));
        if (lower == QStringLiteral("export ") + own)
            return hook(QStringLiteral("ProcessExportDocumentCommand"), call(command));
        if (d.kind == ListDefinition::Kind::Quotation &&
            lower == QLatin1String("convert to invoice"))
            return hook(QStringLiteral("ProcessConvertSelectedQuotationCommand"), call(command));
        return {};
    }
    if (lower == QLatin1String("print preview current list") ||
        lower == QLatin1String("print current list")) {
        ListCommandRegistry::Call c = call(command);
        c.preview = lower == QLatin1String("print preview current list");
        // The tool bar sets only the preview flag and disables the grid for every list kind,
        // Product included.
        return withGridDisabled(hook(QStringLiteral("ProcessPrintListCommand"), c));
    }
    if (lower == QLatin1String("export current list"))
        return hook(QStringLiteral("ProcessExportListCommand"), call(command));
    // History buttons run on the current row and apply only to customer and salesperson lists.
    if (lower == QStringLiteral("show transaction history of this ") + own &&
        (d.kind == ListDefinition::Kind::Customer || d.kind == ListDefinition::Kind::SalesPerson))
        return rowOperation(QStringLiteral("ShowTransactionHistory"));
    if (lower == QStringLiteral("show quotation history of this ") + own &&
        (d.kind == ListDefinition::Kind::Customer || d.kind == ListDefinition::Kind::SalesPerson))
        return rowOperation(QStringLiteral("ShowQuotationHistory"));
    if (d.kind == ListDefinition::Kind::Supplier &&
        lower == QLatin1String("show products supplied by this supplier"))
        return rowOperation(QStringLiteral("ShowProductsSupplied"));
    // Products reuse the transaction-history handler to show the invoices that contain them.
    if (d.kind == ListDefinition::Kind::Product &&
        lower == QLatin1String("show invoice containing this product"))
        return rowOperation(QStringLiteral("ShowTransactionHistory"));
    return {};
}
