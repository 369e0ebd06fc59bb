#include "ContactSelectionList.h"

#include "AppGlobals.h"
#include "CustomerAndSalesPersonWindows.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "ListRecordSources.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "RecordGrid.h"
#include "TextBoxes.h"
#include "Twips.h"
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

const QString kNameField = QStringLiteral("FirstName");
const QString kSearchPrompt = QStringLiteral(" Type First Name and press Enter");

// More rows than this make the grid show its scroll bar.
constexpr int kRowsThatFit = 17;

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
}

QByteArray member(const QString& name)
{
    return name.toLatin1();
}

} // namespace

const ContactSelectionList::Kind& ContactSelectionList::customerKind()
{
    static const Kind kind{
        QStringLiteral("frmInvoiceCustomerSelectionList"),
        QStringLiteral("Select Customer"),
        QStringLiteral(" SELECT CUSTOMER"),
        QStringLiteral("lblCustomerListTitle"),
        AppGlobals::CustomerTitleColor,
        QStringLiteral("txtCustomerName"),
        QStringLiteral("dgdCustomerList"),
        QStringLiteral("adoCustomerList"),
        QStringLiteral("cmdSelectCustomer"),
        QStringLiteral("tblCustomer"),
        QStringLiteral("CustomerInternalUniqueID"),
        QStringLiteral("CustomerID"),
        QStringLiteral("msCurrentCustomerInternalUniqueID"),
        QStringLiteral("msCustomerAction"),
        QStringLiteral("msHighlightedCustomerInternalUniqueID"),
        QStringLiteral("Customer"),
        QStringLiteral("New Customer"),
        QStringLiteral("Open Customer Record"),
        QStringLiteral("Copy Customer Record"),
        QStringLiteral("Delete Customer Record"),
        QStringLiteral("frmCustomerEntryModifier"),
        QStringLiteral("Customer"),
        &OpenCustomerEntryModifier,
        &IsCustomerEntryModifierOpen,
        QStringLiteral("frmCustomerSearch"),
        QStringLiteral("mlCustomerListHandle"),
        {{QStringLiteral("CustomerID"), QStringLiteral("Customer ID"), 80},
         {QStringLiteral("FirstName"), QStringLiteral("First Name"), 65},
         {QStringLiteral("LastName"), QStringLiteral("Last Name"), 65},
         {QStringLiteral("Title"), QStringLiteral("Title"), 115},
         {QStringLiteral("CompanyName"), QStringLiteral("Company Name"), 201},
         {QStringLiteral("Phone"), QStringLiteral("Phone"), 83}},
        QStringLiteral("CompanyName"),
        184,
        308,
        306,
        304,
        305,
        309,
        314,
        QStringLiteral("customer"),
        QStringLiteral("customers"),
    };
    return kind;
}

const ContactSelectionList::Kind& ContactSelectionList::salesPersonKind()
{
    static const Kind kind{
        QStringLiteral("frmInvoiceSalesPersonSelectionList"),
        QStringLiteral("Select Salesperson"),
        QStringLiteral(" SELECT SALESPERSON"),
        QStringLiteral("lblSalesPersonListTitle"),
        AppGlobals::SalesPersonTitleColor,
        QStringLiteral("txtFirstName"),
        QStringLiteral("dgdSalesPersonList"),
        QStringLiteral("adoSalesPersonList"),
        QStringLiteral("cmdSelect"),
        QStringLiteral("tblSalesPerson"),
        QStringLiteral("SalesPersonInternalUniqueID"),
        QStringLiteral("SalesPersonID"),
        QStringLiteral("msCurrentSalesPersonInternalUniqueID"),
        QStringLiteral("msSalesPersonAction"),
        QStringLiteral("msHighlightedSalesPersonInternalUniqueID"),
        QStringLiteral("SalesPerson"),
        QStringLiteral("New Salesperson"),
        QStringLiteral("Open Salesperson Record"),
        QStringLiteral("Copy Salesperson Record"),
        QStringLiteral("Delete Salesperson Record"),
        QStringLiteral("frmSalesPersonEntryModifier"),
        QStringLiteral("SalesPerson"),
        &OpenSalesPersonEntryModifier,
        &IsSalesPersonEntryModifierOpen,
        QStringLiteral("frmSalesPersonSearch"),
        QStringLiteral("mlSalesPersonListHandle"),
        {{QStringLiteral("SalesPersonID"), QStringLiteral("Salesperson ID"), 110},
         {QStringLiteral("FirstName"), QStringLiteral("First Name"), 80},
         {QStringLiteral("LastName"), QStringLiteral("Last Name"), 80},
         {QStringLiteral("Phone"), QStringLiteral("Phone"), 100},
         {QStringLiteral("Fax"), QStringLiteral("Fax"), 100},
         {QStringLiteral("EmailAddress"), QStringLiteral("Email"), 137}},
        QStringLiteral("SalesPersonID"),
        95,
        407,
        406,
        404,
        405,
        408,
        412,
        QStringLiteral("salesperson"),
        QStringLiteral("salespersons"),
    };
    return kind;
}

ContactSelectionList::ContactSelectionList(const Kind& kind, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_rows(new DataControl(this))
{
    m_rows->setObjectName(m_kind.dataControl);
    m_rows->setKeyField(m_kind.keyField);
    connect(m_rows, &DataControl::rowsReset, this, &ContactSelectionList::rowsReset);
    m_handle = WindowRegistry::registerWindow(this, m_kind.windowName);
    setProperty(member(m_kind.keyMember), QString());
    setProperty(member(m_kind.actionMember), QString());
    setProperty(member(m_kind.highlightedMember), QString());
    setProperty("mlInvoiceEntryModifierHandle", 0);
    buildWindow();
}

void ContactSelectionList::buildWindow()
{
    setWindowTitle(m_kind.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    buildToolBar();

    m_title = new QLabel(m_kind.title, this);
    m_title->setObjectName(m_kind.titleLabel);
    m_title->setAutoFillBackground(true);
    QFont titleFont = designFont(QStringLiteral("Tahoma"), 14.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    titlePalette.setColor(QPalette::Window, m_kind.titleColor);
    m_title->setPalette(titlePalette);
    place(m_title, 240, 480, 9180, 360);

    auto* sortedBy = new QLabel(QStringLiteral("Sorted &By"), this);
    sortedBy->setObjectName(QStringLiteral("Label3"));
    QFont captionFont = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    captionFont.setBold(true);
    sortedBy->setFont(captionFont);
    QPalette captionPalette = sortedBy->palette();
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    sortedBy->setPalette(captionPalette);
    place(sortedBy, 6360, 540, 840, 240);

    m_sortBox = new QComboBox(this);
    m_sortBox->setObjectName(QStringLiteral("cboSortOrder"));
    m_sortBox->setAccessibleName(QStringLiteral("Sorted by"));
    sortedBy->setBuddy(m_sortBox);
    place(m_sortBox, 7230, 495, 2175, 315);
    connect(m_sortBox, &QComboBox::activated, this, &ContactSelectionList::sortOrderClicked);

    m_grid = new QTableView(this);
    m_grid->setObjectName(m_kind.grid);
    m_grid->setAccessibleName(m_kind.plural.left(1).toUpper() + m_kind.plural.mid(1));
    const QFont headerFont = setUpRecordGrid(m_grid, m_rows->model());
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) |
                                Qt::Alignment(Qt::TextWordWrap));
    header->setFixedHeight(2 * QFontMetrics(headerFont).height() + 6);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setGridStyle(Qt::SolidLine);
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
    place(m_grid, 240, 870, 9135, 5010);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this,
            &ContactSelectionList::processOpenRecordCommand);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_showingRow && current.isValid())
                    chooseRow(current.row());
            });

    // A black line over a white one: a rule engraved above the buttons.
    const auto rule = [this](const QString& name, const QColor& colour, int top) {
        auto* line = new QFrame(this);
        line->setObjectName(name);
        line->setAutoFillBackground(true);
        QPalette linePalette = line->palette();
        linePalette.setColor(QPalette::Window, colour);
        line->setPalette(linePalette);
        QRect place = Twips::toPixels(QRect(240, top, 9120, 15));
        place.setHeight(1);
        line->setGeometry(place);
    };
    rule(QStringLiteral("lneBlack"), Qt::black, 5970);
    rule(QStringLiteral("lneWhite"), Qt::white, 5985);

    m_select = new QPushButton(QStringLiteral("Se&lect"), this);
    m_select->setObjectName(m_kind.selectButton);
    m_select->setAutoDefault(false);
    place(m_select, 6600, 6120, 1335, 375);
    connect(m_select, &QPushButton::clicked, this, &ContactSelectionList::selectRecord);

    m_cancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    place(m_cancel, 8040, 6120, 1335, 375);
    connect(m_cancel, &QPushButton::clicked, this, &ContactSelectionList::reject);

    // By keyboard: the quick search first, then the list and the buttons,
    // then the record commands of the tool bar.
    QList<QWidget*> order{m_searchBox};
    const QList<QAction*> actions = m_toolBar->actions();
    QList<QWidget*> recordButtons;
    for (QAction* action : actions) {
        QWidget* button = m_toolBar->widgetForAction(action);
        if (!button || action->isSeparator() || button == m_searchBox)
            continue;
        const QString command = action->data().toString();
        if (command == QLatin1String("Advanced Search") ||
            command == QLatin1String("Clear Search Results"))
            order << button;
        else
            recordButtons << button;
    }
    order << m_sortBox << m_grid << m_select << m_cancel << recordButtons;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    setFixedSize(Twips::toPixels(QSize(9600, 6600)));
}

void ContactSelectionList::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ctbToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    place(m_toolBar, 0, 0, 9600, 390);

    const bool recordWindows = WindowRegistry::hasFactory(m_kind.recordWindow);
    // A caption makes a text button; without one the button shows the picture.
    const auto addItem = [this](const QString& caption, const QString& command,
                                QStyle::StandardPixmap picture, bool enabled) {
        auto* action = new QAction(caption.isEmpty() ? command : caption, m_toolBar);
        action->setObjectName(command);
        action->setData(command);
        action->setToolTip(command);
        action->setEnabled(enabled);
        if (caption.isEmpty())
            action->setIcon(style()->standardIcon(picture));
        connect(action, &QAction::triggered, this,
                [this, command] { processToolBarCommand(command); });
        m_toolBar->addAction(action);
        auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextOnly);
        button->setAccessibleName(command);
        button->setFocusPolicy(Qt::TabFocus);
    };
    addItem(QStringLiteral("&New"), m_kind.newCommand, QStyle::SP_FileIcon, recordWindows);
    m_toolBar->addSeparator();
    addItem(QString(), m_kind.openCommand, QStyle::SP_DialogOpenButton, recordWindows);
    addItem(QString(), m_kind.copyCommand, QStyle::SP_FileLinkIcon, recordWindows);
    addItem(QString(), m_kind.deleteCommand, QStyle::SP_TrashIcon, true);
    m_toolBar->addSeparator();

    m_searchBox = new QLineEdit(kSearchPrompt);
    m_searchBox->setObjectName(m_kind.searchBox);
    m_searchBox->setAccessibleName(QStringLiteral("Quick search by first name"));
    m_searchBox->setToolTip(QStringLiteral("Type a first name and press Enter"));
    m_searchBox->setFixedSize(Twips::toPixels(QSize(2940, 285)));
    m_searchBox->installEventFilter(this);
    connect(m_searchBox, &QLineEdit::returnPressed, this, &ContactSelectionList::quickSearch);
    m_toolBar->addWidget(m_searchBox);
    m_toolBar->addSeparator();

    addItem(QStringLiteral("Advanced Search"), QStringLiteral("Advanced Search"),
            QStyle::SP_FileIcon, WindowRegistry::hasFactory(m_kind.searchWindow));
    addItem(QStringLiteral("Clear Search Results"), QStringLiteral("Clear Search Results"),
            QStyle::SP_FileIcon, true);
}

QString ContactSelectionList::currentKey() const
{
    return property(member(m_kind.keyMember)).toString();
}

void ContactSelectionList::setCurrentKey(const QString& key)
{
    setProperty(member(m_kind.keyMember), key);
}

int ContactSelectionList::exec()
{
    loadPicker();
    activatePicker();
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    return QDialog::exec();
}

void ContactSelectionList::reject()
{
    setCurrentKey(QString());
    QDialog::reject();
}

bool ContactSelectionList::bindAllRecords()
{
    return SetAdodcFilteredRecordSource(*m_rows, AppGlobals::DatabaseFileName, m_kind.table,
                                        QString(), QVariant(), kNameField, QString());
}

void ContactSelectionList::reportReadFailure() const
{
    MessageService::instance().showMessageBox(
        AppGlobals::applicationTitle(),
        QStringLiteral("The %1 cannot be read from the database.\n\n").arg(m_kind.plural) +
            m_rows->lastError(),
        MessageService::Icon::Exclamation);
}

void ContactSelectionList::loadPicker()
{
    const bool bound = bindAllRecords();
    m_sortBox->clear();
    FillComboBoxFromSettings(m_sortBox, m_kind.sortCategory);
    m_sortBox->setCurrentIndex(qMin(1, m_sortBox->count() - 1));
    sortBoundRows(bound);
    const QString key = currentKey();
    if (!key.isEmpty() && findRow(key) < 0)
        setCurrentKey(QString());
    m_searchBox->setText(kSearchPrompt);
    SelectAllText(m_searchBox);
}

void ContactSelectionList::activatePicker()
{
    // Rows that could not be bound have been reported; there is nothing to read again.
    if (!m_rows->recordSource().sql.isEmpty() && !m_rows->refresh())
        reportReadFailure();
    refind(currentKey());
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Window, m_kind.titleColor);
    m_title->setPalette(titlePalette);
    formatSelectionList();
}

void ContactSelectionList::applySort()
{
    const QString field = GetSelectedSettingFieldName(m_sortBox);
    if (!m_rows->setSort(field, Qt::AscendingOrder))
        reportReadFailure();
}

// After a new record source: sorted by the sort list's choice, or the
// failure of the binding reported.
void ContactSelectionList::sortBoundRows(bool bound)
{
    if (bound)
        applySort();
    else
        reportReadFailure();
    formatSelectionList();
}

void ContactSelectionList::sortOrderClicked()
{
    const QString onKey = m_row >= 0 ? keyAt(m_row) : QString();
    applySort();
    if (!onKey.isEmpty())
        makeCurrent(findRow(onKey));
    formatSelectionList();
}

void ContactSelectionList::quickSearch()
{
    sortBoundRows(SetAdodcFilteredRecordSource(
        *m_rows, AppGlobals::DatabaseFileName, m_kind.table, kNameField,
        containsPattern(m_searchBox->text().trimmed()), kNameField, QStringLiteral("LIKE")));
    SelectAllText(m_searchBox);
}

void ContactSelectionList::formatSelectionList()
{
    const QStringList fields = m_rows->fieldNames();
    QAbstractItemModel* model = m_rows->model();
    for (int c = 0; c < fields.size(); ++c) {
        const Column* found = nullptr;
        for (const Column& column : m_kind.columns) {
            if (fields.at(c).compare(column.field, Qt::CaseInsensitive) == 0)
                found = &column;
        }
        m_grid->setColumnHidden(c, !found);
        if (!found)
            continue;
        model->setHeaderData(c, Qt::Horizontal, found->caption);
        const bool narrow = m_rows->recordCount() > kRowsThatFit &&
                            found->field.compare(m_kind.narrowField, Qt::CaseInsensitive) == 0;
        m_grid->setColumnWidth(c, narrow ? m_kind.narrowWidth : found->width);
    }
}

// New rows (a binding, a refresh, a new sort, also from a record window or
// the search window) start on their first row.
void ContactSelectionList::rowsReset()
{
    m_row = m_rows->currentRow();
    showRow(m_row);
}

void ContactSelectionList::showRow(int row)
{
    m_showingRow = true;
    if (row < 0) {
        m_grid->selectionModel()->clear();
    } else {
        const int idColumn = int(m_rows->fieldNames().indexOf(m_kind.idField));
        const QModelIndex index = m_rows->model()->index(row, qMax(0, idColumn));
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        m_grid->scrollTo(index);
    }
    m_showingRow = false;
}

void ContactSelectionList::makeCurrent(int row)
{
    m_row = row < 0 || row >= m_rows->recordCount() ? -1 : row;
    if (m_row >= 0)
        m_rows->setCurrentRow(m_row);
    showRow(m_row);
}

void ContactSelectionList::syncSelectedRow()
{
    if (m_row < 0)
        return;
    showRow(m_row);
    const QString key = keyAt(m_row);
    if (!key.isEmpty())
        setCurrentKey(key);
}

void ContactSelectionList::chooseRow(int row)
{
    makeCurrent(row);
    syncSelectedRow();
}

// The kept key's row becomes current and chosen; no kept key leaves the
// first row current, a key not among the rows leaves no row current.
void ContactSelectionList::refind(const QString& key)
{
    if (key.isEmpty()) {
        makeCurrent(m_rows->currentRow());
        return;
    }
    const int row = findRow(key);
    makeCurrent(row);
    syncSelectedRow();
}

int ContactSelectionList::findRow(const QString& key) const
{
    bool number = false;
    const qlonglong value = key.toLongLong(&number);
    return number ? m_rows->findRow(value) : -1;
}

QString ContactSelectionList::keyAt(int row) const
{
    return m_rows->text(row, int(m_rows->fieldNames().indexOf(m_kind.keyField)));
}

QString ContactSelectionList::idAt(int row) const
{
    return m_rows->text(row, int(m_rows->fieldNames().indexOf(m_kind.idField)));
}

void ContactSelectionList::processToolBarCommand(const QString& command)
{
    const QString lower = command.toLower();
    if (lower == m_kind.newCommand.toLower())
        processNewRecordCommand();
    else if (lower == m_kind.openCommand.toLower())
        processOpenRecordCommand();
    else if (lower == m_kind.copyCommand.toLower())
        processCopyRecordCommand();
    else if (lower == m_kind.deleteCommand.toLower())
        processDeleteRecordCommand();
    else if (lower == QLatin1String("advanced search"))
        processAdvancedSearchCommand();
    else if (lower == QLatin1String("clear search results"))
        processClearSearchResultsCommand();
}

// The record window reports to this window by its handle: the key it saved,
// or "" after it deleted its record. That key's row is shown afterwards.
void ContactSelectionList::openRecordWindow(const QString& action, const QString& key)
{
    QWidget* window = WindowRegistry::create(m_kind.recordWindow);
    if (!window)
        return;
    m_kind.openRecordWindow(key, action, window, m_handle, true);
    activatePicker();
}

bool ContactSelectionList::checkRows(int nothingSelectedMessage) const
{
    if (m_rows->recordCount() == 0) {
        ShowMessage(m_kind.emptyList, false);
        return false;
    }
    if (m_row < 0) {
        ShowMessage(nothingSelectedMessage, false);
        return false;
    }
    return true;
}

void ContactSelectionList::processNewRecordCommand()
{
    openRecordWindow(m_kind.actionPrefix + QStringLiteral("AddNew"), QString());
}

void ContactSelectionList::processOpenRecordCommand()
{
    if (!checkRows(m_kind.selectToOpen))
        return;
    if (m_kind.isRecordOpen(idAt(m_row))) {
        ShowMessage(m_kind.alreadyOpen, false);
        return;
    }
    const QString key = keyAt(m_row);
    setCurrentKey(key);
    openRecordWindow(m_kind.actionPrefix + QStringLiteral("Edit"), key);
}

void ContactSelectionList::processCopyRecordCommand()
{
    if (!checkRows(m_kind.selectToCopy))
        return;
    const QString key = keyAt(m_row);
    setCurrentKey(key);
    openRecordWindow(m_kind.actionPrefix + QStringLiteral("Copy"), key);
}

void ContactSelectionList::processDeleteRecordCommand()
{
    if (!checkRows(m_kind.selectToDelete))
        return;
    // A record open in its window is deleted there, so that the window does
    // not go on editing a record that is gone.
    if (m_kind.isRecordOpen(idAt(m_row))) {
        ShowMessage(m_kind.openWhenDeleting, false);
        return;
    }
    if (!ConfirmRecordDeletion())
        return;
    const int row = m_row;
    if (!deleteRecord(keyAt(row)))
        return;
    // The row that takes the deleted one's place becomes the choice, so that
    // Select never returns the key of a record that is gone.
    setCurrentKey(QString());
    if (!m_rows->refresh())
        reportReadFailure();
    if (m_rows->recordCount() > 0)
        chooseRow(qMin(row, m_rows->recordCount() - 1));
    else
        makeCurrent(-1);
    formatSelectionList();
}

bool ContactSelectionList::deleteRecord(const QString& key) const
{
    DbTransaction transaction(MainConnection());
    if (DeleteRecord(MainConnection(), m_kind.table, m_kind.keyField, key.toLongLong()) &&
        transaction.commit())
        return true;
    MessageService::instance().showMessageBox(
        AppGlobals::applicationTitle(),
        QStringLiteral("The %1 cannot be deleted from the database.\n\n").arg(m_kind.singular) +
            lastDatabaseError(),
        MessageService::Icon::Exclamation);
    return false;
}

void ContactSelectionList::processAdvancedSearchCommand()
{
    QWidget* search = WindowRegistry::create(m_kind.searchWindow);
    if (!search)
        return;
    search->setProperty(member(m_kind.searchHandleMember), m_handle);
    ShowModalWindow(search);
    activatePicker();
}

void ContactSelectionList::processClearSearchResultsCommand()
{
    sortBoundRows(bindAllRecords());
    refind(currentKey());
    formatSelectionList();
    m_searchBox->setText(kSearchPrompt);
    SelectAllText(m_searchBox);
}

void ContactSelectionList::selectRecord()
{
    syncSelectedRow();
    accept();
}

bool ContactSelectionList::gridKeyPressed(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        processOpenRecordCommand();
        return true;
    case Qt::Key_Delete:
        processDeleteRecordCommand();
        return true;
    default:
        break;
    }
    const int code = NavigationKeyCode(key);
    if (code == 0)
        return false;
    // With no current row the keys start from the first one.
    if (m_row < 0)
        makeCurrent(0);
    NavigateRecordByKey(*m_rows, code);
    chooseRow(m_rows->currentRow());
    return true;
}

// The user starts in the quick search, its prompt selected to be typed over.
void ContactSelectionList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_searchBox->setFocus(Qt::OtherFocusReason);
}

bool ContactSelectionList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchBox && event->type() == QEvent::MouseButtonPress) {
        m_searchBox->setFocus(Qt::MouseFocusReason);
        SelectAllText(m_searchBox);
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        gridKeyPressed(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
