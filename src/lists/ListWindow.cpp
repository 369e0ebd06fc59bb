#include "ListWindow.h"

#include "AppGlobals.h"
#include "ArchiveSwitch.h"
#include "BusyPointer.h"
#include "CommandGate.h"
#include "ControlFillers.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "KeptPictures.h"
#include "ListCommandDispatcher.h"
#include "ListCommandRegistry.h"
#include "ListRecordSources.h"
#include "MessageService.h"
#include "Messages.h"
#include "NavigationBar.h"
#include "OptionsRecord.h"
#include "RecordGrid.h"
#include "RecordGridPanel.h"
#include "StartUp.h"
#include "StateButton.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPolygon>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QWindow>

namespace {

const QString kSearchStatus = QStringLiteral("search");

// The bars above the client area take 345 + 390 twips; the controls below
// them keep their places in the client area.
constexpr int kBarsHeight = 735;

// The sort arrow's 19 x 19 pictures: "Ascending..." points up, "Descending..." down.
QIcon arrowPicture(const QString& name, const QColor& colour)
{
    QPixmap pixmap(19, 19);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(200), 1));
    p.setBrush(colour);
    const bool up = name.startsWith(QLatin1String("ascending"), Qt::CaseInsensitive);
    const QPolygon arrow =
        up ? QPolygon({QPoint(9, 2), QPoint(16, 9), QPoint(12, 9), QPoint(12, 16), QPoint(6, 16),
                       QPoint(6, 9), QPoint(2, 9)})
           : QPolygon({QPoint(9, 16), QPoint(16, 9), QPoint(12, 9), QPoint(12, 2), QPoint(6, 2),
                       QPoint(6, 9), QPoint(2, 9)});
    p.drawPolygon(arrow);
    return QIcon(pixmap);
}

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(QRect(left, top - kBarsHeight, width, height)));
}

} // namespace

ListWindow::ListWindow(ListDefinition definition, QWidget* parent)
    : QMainWindow(parent), m_definition(std::move(definition))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(m_definition.caption);
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    m_handle = WindowRegistry::registerWindow(this, m_definition.windowName);

    buildWindow();
    loadList();
    followUserFocus();

    // Coming back from a record or dialog window of ours re-reads the rows;
    // coming back from a message box or another application does not. Coming
    // back from any window of ours finds the focus where the user left it; a
    // menu or a choice box's list takes nothing from the window.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (!focus || focus == windowHandle() || focus->type() == Qt::Popup ||
            focus->type() == Qt::ToolTip)
            return;
        m_leftForOwnWindow = true;
        for (QWidget* w : WindowRegistry::loadedWindows()) {
            if (w != this && w->windowHandle() == focus)
                m_otherWindowActivated = true;
        }
    });
}

ListWindow::~ListWindow() = default;

void ListWindow::buildWindow()
{
    const ListDefinition& d = m_definition;
    auto* central = new QWidget(this);
    setCentralWidget(central);
    m_navigation = new NavigationBar(central);
    m_navigation->setObjectName(QStringLiteral("clbNavigation"));
    m_navigation->setAccessibleName(QStringLiteral("Lists"));
    place(m_navigation, 75, 825, 1815, 6000);

    m_title = RecordGridPanel::makeTitleBand(central, d.titleLabelName, QString(), d.titleColor);
    const QPalette titlePalette = m_title->palette();
    place(m_title, 2010, 840, 8340, 360);

    m_sortArrow = new StateButton(central);
    m_sortArrow->setObjectName(QStringLiteral("imgSortOrder"));
    m_sortArrow->setPalette(titlePalette);
    m_sortArrow->setAutoRaise(true);
    m_sortArrow->setIconSize(QSize(19, 19));
    m_sortArrow->setCursor(Qt::PointingHandCursor);
    place(m_sortArrow, d.sortArrowTwips.x(), d.sortArrowTwips.y(), 285, 285);
    connect(m_sortArrow, &StateButton::clicked, this, &ListWindow::toggleSortDirection);

    auto* sortedBy = new QLabel(QStringLiteral("Sorted by"), central);
    QFont captionFont = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    captionFont.setBold(true);
    sortedBy->setFont(captionFont);
    sortedBy->setPalette(titlePalette);
    place(sortedBy, 7500, 900, 915, 240);
    sortedBy->setVisible(d.sortedByCaptionVisible);

    m_panel = new RecordGridPanel({d.dataControlName, d.keyField, d.amountFields, d.gridName,
                                   d.caption, d.searchBoxName, d.searchPrompt,
                                   QStringLiteral("Quick search by ") + d.searchFieldWords,
                                   d.currentKeyMember, QString()},
                                  this, central);
    m_dataControl = m_panel->dataControl();
    m_grid = m_panel->grid();
    m_sortBox = m_panel->sortBox();
    m_searchBox = m_panel->searchBox();
    sortedBy->setBuddy(m_sortBox);
    place(m_sortBox, d.sortBoxTwips.x(), d.sortBoxTwips.y(), d.sortBoxTwips.width(),
          d.sortBoxTwips.height());

    paintGridBackground();
    place(m_grid, 2010, 1290, 8325, 5520);
    CommandGate::connect(m_panel, &RecordGridPanel::openRequested, this,
                         [this] { runRowOperation(QStringLiteral("ProcessOpenRecordCommand")); });
    CommandGate::connect(m_panel, &RecordGridPanel::deleteRequested, this,
                         [this] { runRowOperation(QStringLiteral("ProcessDeleteRecordCommand")); });
    connect(m_panel, &RecordGridPanel::navigationRequested, this,
            [this](int code) { NavigateRecordByKey(*m_dataControl, code); });
    connect(m_panel, &RecordGridPanel::rowClicked, this, [this](int row) {
        if (row != m_dataControl->currentRow())
            m_dataControl->setCurrentRow(row);
    });
    connect(m_dataControl, &DataControl::currentRowChanged, this, [this](int row) {
        m_panel->showRow(row);
        syncCurrentRecord(row);
    });

    m_searchBox->setFixedSize(Twips::toPixels(d.searchBoxTwips.size()));
    CommandGate::connect(m_panel, &RecordGridPanel::searchRequested, this,
                         [this] { quickSearch(); });

    statusBar()->setObjectName(d.statusBarName);
    statusBar()->setSizeGripEnabled(false);
    m_countPanel = new QLabel(statusBar());
    m_countPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(m_countPanel, 1);
    connect(m_dataControl, &DataControl::recordsCounted, this, &ListWindow::writeCountText);
    connect(m_dataControl, &DataControl::rowsUnreadable, this, &ListWindow::writeCountText);

    m_commands = new ListCommandDispatcher(*this);
    m_commands->buildBars(m_searchBox);

    central->setFixedSize(Twips::toPixels(QSize(10425, 6825 + 90 - kBarsHeight)));
    setFixedSize(sizeHint());
}

void ListWindow::loadList()
{
    const ListDefinition& d = m_definition;
    m_commands->guardTimer()->stop();
    WindowRegistry::moveTo(this, {AppGlobals::ListWindowLeft, AppGlobals::ListWindowTop});
    setCurrentKey(QString());
    m_currentView = d.startView();
    m_listStatus = m_currentView;
    m_sortDirection = QStringLiteral("Asc");
    showSortDirection();
    // The rows are read once, already in the starting sort order.
    FillComboBoxFromSettings(m_sortBox, d.sortCategory);
    if (d.startSortItem < m_sortBox->count())
        m_sortBox->setCurrentIndex(d.startSortItem);
    m_dataControl->setSort(sortField(), Qt::AscendingOrder);
    if (!bindRows(d.searchField))
        reportListFailure();
    connect(m_sortBox, &QComboBox::currentIndexChanged, this, &ListWindow::reSort);

    FillNavigationBar(m_navigation);
    m_navigation->setCurrentItem(d.kindWord);
    CommandGate::connect(
        m_navigation, &NavigationBar::itemClicked, this,
        [this](int group, int item) { SwitchListByNavigationBar(this, group, item); });

    formatListGrid(m_listStatus);
    SelectAllText(m_searchBox);

    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Window, d.titleColor);
    m_title->setPalette(titlePalette);
    m_searchBox->setToolTip(MessageText(d.searchToolTipMessage));
    m_sortArrow->setToolTip(MessageText(156));
}

QString ListWindow::currentKey() const
{
    return m_panel->currentKey();
}

void ListWindow::setCurrentKey(const QString& key)
{
    m_panel->setCurrentKey(key);
}

QString ListWindow::titleText() const
{
    return m_title->text();
}

QString ListWindow::countText() const
{
    return m_countPanel->text();
}

QString ListWindow::rowsWords() const
{
    return m_definition.kindWord.toLower() + QStringLiteral(" list");
}

QString ListWindow::selectedRecordWords() const
{
    return QStringLiteral("selected ") + m_definition.kindWord.toLower();
}

QString ListWindow::sortField() const
{
    return m_panel->sortField();
}

bool ListWindow::sortsAscending() const
{
    return m_sortDirection.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0;
}

void ListWindow::showSortDirection()
{
    const bool ascending = sortsAscending();
    m_sortArrowPicture = (ascending ? QStringLiteral("Ascending") : QStringLiteral("Descending")) +
                         m_definition.windowName.mid(3);
    const QColor colour = palette().color(QPalette::HighlightedText);
    m_sortArrow->setIcon(keptPicture(
        QStringLiteral("sort arrow %1 %2").arg(m_sortArrowPicture, colour.name(QColor::HexArgb)),
        [&] { return arrowPicture(m_sortArrowPicture, colour); }));
    // The picture in words, for a screen reader.
    const QString words = ascending ? QStringLiteral("ascending") : QStringLiteral("descending");
    m_sortArrow->setAccessibleName(QStringLiteral("Sort direction: ") + words);
    m_sortArrow->setStateWords(words);
}

bool ListWindow::bindRows(const QString& order)
{
    const ListDefinition& d = m_definition;
    const QString& file = AppGlobals::DatabaseFileName;
    switch (d.source) {
    case ListDefinition::Source::Document:
        return SetInvoiceQuotationListSource(*m_dataControl, file, d.table, m_currentView,
                                             QString(), QString(), order);
    case ListDefinition::Source::Product:
        return SetProductListSource(*m_dataControl, file, d.table, m_currentView, QString(),
                                    QString(), order, QStringLiteral("Ascending"));
    case ListDefinition::Source::Contact:
        return SetAdodcFilteredRecordSource(*m_dataControl, file, d.table, QString(), QVariant(),
                                            order, QString());
    }
    return false;
}

bool ListWindow::bindViewRows()
{
    // The title, the count and the search box then speak of the view, not of a search whose
    // filter is gone.
    m_listStatus = m_currentView;
    m_searchBox->setText(m_definition.searchPrompt);
    SelectAllText(m_searchBox);
    return bindRows(m_definition.searchField);
}

bool ListWindow::bindSearch(const QString& text)
{
    const ListDefinition& d = m_definition;
    const QString& file = AppGlobals::DatabaseFileName;
    switch (d.source) {
    case ListDefinition::Source::Document:
        return SetInvoiceQuotationListSource(*m_dataControl, file, d.table, m_currentView,
                                             d.searchField, text, d.searchField);
    case ListDefinition::Source::Product:
        return SetProductListSource(*m_dataControl, file, d.table, m_currentView, d.searchField,
                                    text, d.searchField, QStringLiteral("Ascending"));
    case ListDefinition::Source::Contact:
        return SetAdodcFilteredRecordSource(*m_dataControl, file, d.table, d.searchField,
                                            containsPattern(text), d.searchField,
                                            QStringLiteral("LIKE"));
    }
    return false;
}

void ListWindow::reportListFailure()
{
    ReportFailure(Failure::Read, rowsWords(), m_dataControl->lastFailure());
}

void ListWindow::syncCurrentRecord(int row)
{
    if (row < 0)
        return;
    const QString key = m_dataControl->text(row, 0);
    if (!key.isEmpty())
        setCurrentKey(key);
}

void ListWindow::reSort()
{
    const QString key = currentKey();
    const bool descending =
        m_sortDirection.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
    m_dataControl->setSort(sortField(), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    setCurrentKey(key);
    // A record that is gone leaves the list in its chosen order on the first row.
    if (!key.isEmpty() && m_dataControl->currentText(0) != key && !m_dataControl->moveToKey(key)) {
        m_dataControl->setCurrentRow(0);
        syncCurrentRecord(m_dataControl->currentRow());
    }
    formatListGrid(m_listStatus);
}

void ListWindow::toggleSortDirection()
{
    m_sortDirection = sortsAscending() ? QStringLiteral("Desc") : QStringLiteral("Asc");
    showSortDirection();
    reSort();
}

void ListWindow::quickSearch()
{
    // The record the user was on stays selected when the search still shows it.
    const QString key = currentKey();
    const QString text = m_searchBox->text().trimmed();
    const QString problem = likePatternProblem(containsPattern(text));
    if (!problem.isEmpty()) {
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), problem,
                                                  MessageService::Icon::Exclamation);
        return;
    }
    m_listStatus = kSearchStatus;
    if (!bindSearch(text)) {
        formatListGrid(m_listStatus);
        ReportDatabaseFailure(QStringLiteral("The search could not be completed."),
                              m_dataControl->lastFailure());
        return;
    }
    setCurrentKey(key);
    reSort();
    SelectAllText(m_searchBox);
    tellSearchTrouble();
}

void ListWindow::tellSearchTrouble()
{
    // The rows found are shown before the search ends, so that damage they meet is
    // told as the search's.
    m_grid->viewport()->repaint();
    if (const std::optional<DbFailure> failure = m_dataControl->readFailure())
        ReportDatabaseFailure(
            SearchTroubleLead(*m_dataControl,
                              m_countTitle ? m_countTitle->noun : m_definition.kindWord.toLower()),
            *failure);
}

void ListWindow::activateList()
{
    const QString key = currentKey();
    if (!m_dataControl->refresh()) {
        formatListGrid(m_listStatus);
        reportListFailure();
        return;
    }
    setCurrentKey(key);
    reSort();
}

void ListWindow::formatListGrid(const QString& status)
{
    const ListDefinition& d = m_definition;
    int fit = 20;
    if (d.overflowFromGridHeight)
        fit = m_grid->height() / m_grid->verticalHeader()->defaultSectionSize() - 2 - 1;
    m_panel->formatColumns(d.columns, fit, m_dataControl->fieldNames().value(d.overflowPosition),
                           d.overflowWidth);

    const ListDefinition::Title* title = nullptr;
    for (const ListDefinition::Title& t : d.titles) {
        if (t.status.isEmpty() || t.status.compare(status, Qt::CaseInsensitive) == 0) {
            title = &t;
            break;
        }
    }
    if (title) {
        m_title->setText(title->caption);
        m_countTitle = title;
        writeCountText();
    }
    paintGridBackground();
}

void ListWindow::writeCountText()
{
    if (!m_countTitle)
        return;
    // Rows out of reach are said to be missing, not left out of a count.
    const std::optional<DbFailure> failure = m_dataControl->readFailure();
    if (failure && m_dataControl->rowsCutShort()) {
        m_countPanel->setText(
            UnreadRowsText(m_dataControl->recordCount(), m_countTitle->noun, *failure));
        return;
    }
    // A long list is counted right after its first rows are painted; until then the
    // panel shows no number rather than one that may be wrong.
    const std::optional<int> rows = m_dataControl->knownRecordCount();
    if (!rows) {
        m_countPanel->clear();
        return;
    }
    QString text = QString::number(*rows) + QLatin1Char(' ') + m_countTitle->noun +
                   (*rows > 1 ? QStringLiteral("s") : QString()) + m_countTitle->ending;
    if (failure) {
        // Rows that could not be read stay among the rows counted, and are said to be
        // unreadable; rows of a damaged table that could not be read, and could not be
        // counted either, are said to be missing.
        const int unreadable = m_dataControl->unreadableRowCount();
        if (unreadable > 0 && unreadable >= *rows)
            text = UnreadRowsText(0, m_countTitle->noun, *failure);
        else if (m_dataControl->rowsMissing())
            text = SomeRowsMissingText(*rows, m_countTitle->noun, *failure);
        else if (unreadable > 0)
            text = SomeRowsUnreadText(text, *failure);
        if (m_dataControl->rowsOutOfOrder())
            text = UnsortedRowsText(text);
    }
    m_countPanel->setText(text);
}

void ListWindow::paintGridBackground()
{
    // The list colour is archive mode's only mark.
    m_panel->setGridBackground(AppGlobals::ListBackColor.isValid()
                                   ? AppGlobals::ListBackColor
                                   : palette().color(QPalette::Base));
}

void ListWindow::changeView(const QString& view)
{
    m_currentView = view;
    m_listStatus = view;
    showListView(view);
}

void ListWindow::showListView(const QString& view)
{
    BusyPointer busy;
    // The data control keeps its sort, so the view shows in the direction the arrow shows.
    const bool bound = bindRows(sortField());
    formatListGrid(view);
    if (!bound) {
        busy.release();
        reportListFailure();
    }
}

void ListWindow::processAdvancedSearchCommand()
{
    const ListDefinition& d = m_definition;
    QWidget* search = WindowRegistry::create(d.searchWindow);
    if (!search)
        return;
    if (d.kind == ListDefinition::Kind::Product)
        search->setProperty("msCallingFormName", d.windowName);
    search->setProperty(d.searchHandleMember.toLatin1().constData(), m_handle);
    const QString key = currentKey();
    // Closed without a search, the window leaves the rows as they were.
    bool searched = false;
    const QMetaObject::Connection rebound =
        connect(m_dataControl, &DataControl::rowsReset, this, [&searched] { searched = true; });
    ShowModalWindow(search);
    disconnect(rebound);
    setCurrentKey(key);
    m_listStatus = kSearchStatus;
    reSort();
    if (searched)
        tellSearchTrouble();
}

void ListWindow::processClearSearchResultsCommand()
{
    BusyPointer busy;
    const QString key = currentKey();
    if (bindViewRows()) {
        setCurrentKey(key);
        reSort();
    } else {
        formatListGrid(m_listStatus);
        busy.release();
        reportListFailure();
    }
}

void ListWindow::processOpenArchiveCommand()
{
    if (CountOpenForms() > 1) {
        ShowMessage(QStringLiteral("907"), false);
        return;
    }
    QString path;
    const ArchiveOpenResult result = OpenArchiveDatabase(this, &path);
    if (result == ArchiveOpenResult::Cancelled || result == ArchiveOpenResult::Missing ||
        result == ArchiveOpenResult::Refused)
        return;
    bool opened = result == ArchiveOpenResult::Opened;
    if (opened) {
        BusyPointer busy;
        AppGlobals::ListBackColor = AppGlobals::ArchiveListBackColor;
        opened = bindViewRows();
        if (opened)
            reSort();
    }
    if (!opened) {
        ShowArchiveMessage(912, path);
        processCloseArchiveCommand();
    }
}

void ListWindow::processCloseArchiveCommand()
{
    if (CountOpenForms() >= 2) {
        ShowMessage(QStringLiteral("908"), false);
        return;
    }
    BusyPointer busy;
    if (const DbResult<void> reverted = RevertToDefaultDatabase(); !reverted) {
        busy.release();
        ReportDatabaseFailure(QStringLiteral("The default database cannot be opened; the "
                                             "archive stays open."),
                              reverted.failure());
        return;
    }
    AppGlobals::ListBackColor = AppGlobals::NormalListBackColor;
    if (bindViewRows()) {
        reSort();
        return;
    }
    formatListGrid(m_listStatus);
    busy.release();
    reportListFailure();
}

void ListWindow::switchList(const QString& command)
{
    const QPoint position = WindowRegistry::positionOf(this);
    SetListWindowPosition(position.x(), position.y());
    OpenListWindow(command);
}

void ListWindow::runRowOperation(const QString& operation)
{
    if (const auto handler = ListCommandRegistry::handler(operation, m_definition.windowName))
        handler(*this, ListCommandRegistry::Call{});
}

void ListWindow::closeEvent(QCloseEvent* event)
{
    // While the closing asks, the window takes no command.
    const CommandGate closing(this);
    // Closed by the user (its title bar, Alt+F4), not replaced by another list: the program
    // ends as File > Exit ends it, asking first about unsaved work in the record windows.
    if (WindowRegistry::handleOf(this) != 0 && !RequestExit()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void ListWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Qt gives the activated window's focus back to its focus control, or to the
        // first control when a disabled part has taken it; the list puts it where the
        // user left it before Qt looks. The quick search takes what is typed first: it
        // is focused here, as the tool bar keeps the box hidden until it lays itself
        // out, and a hidden box cannot become the window's focus. A menu the user has
        // opened meanwhile keeps it.
        if ((!m_activatedBefore || m_leftForOwnWindow) && !QApplication::activePopupWidget())
            restoreFocus();
        m_leftForOwnWindow = false;
        if (!m_activatedBefore || m_otherWindowActivated) {
            m_activatedBefore = true;
            m_otherWindowActivated = false;
            activateList();
            tellFocus();
        }
    }
    QMainWindow::changeEvent(event);
}

void ListWindow::followUserFocus()
{
    m_userFocus = m_searchBox;
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->window() == this && control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
    }
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && m_disabledParts.isEmpty()) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            m_userFocus = static_cast<QWidget*>(watched);
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ListWindow::restoreFocus()
{
    QWidget* control = m_userFocus ? m_userFocus.data() : m_searchBox;
    if (!control->isEnabled() || !control->isVisibleTo(this))
        return;
    control->setFocus(Qt::OtherFocusReason);
    if (control == m_searchBox)
        SelectAllText(m_searchBox);
}

void ListWindow::disablePart(QWidget* part)
{
    if (!m_disabledParts.contains(part))
        m_disabledParts.append(part);
    part->setEnabled(false);
}

void ListWindow::enablePart(QWidget* part)
{
    part->setEnabled(true);
    m_disabledParts.removeIf([part](const QPointer<QWidget>& p) { return !p || p == part; });
    if (!m_disabledParts.isEmpty())
        return;
    // Not while the user is in the menus, nor in another window, which has the keyboard:
    // coming back to this one puts the focus back.
    QWidget* focus = focusWidget();
    if (isActiveWindow() && focus != m_userFocus && !qobject_cast<QMenuBar*>(focus) &&
        !QApplication::activePopupWidget())
        restoreFocus();
}

void ListWindow::tellFocus()
{
    // Qt's table tells a screen reader that its current cell has the focus whenever the
    // current row is set, the focus elsewhere or not: the rows read again would be read out
    // as where the keys go.
    QWidget* focus = focusWidget();
    if (!QAccessible::isActive() || !isActiveWindow() || !focus || focus == m_grid)
        return;
    QAccessibleEvent told(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
}
