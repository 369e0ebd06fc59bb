#include "frmProductSupplierSelectionList.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "ListRecordSources.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "RecordGrid.h"
#include "SupplierProductOpeners.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

const char* const kKeyMember = "msCurrentSupplierInternalUniqueID";
const QString kTable = QStringLiteral("tblSupplier");
const QString kKeyField = QStringLiteral("SupplierInternalUniqueID");
const QString kNameField = QStringLiteral("SupplierName");
const QString kSearchPrompt = QStringLiteral(" Type Supplier Name and press Enter");
const QString kSupplierWindow = QStringLiteral("frmSupplierEntryModifier");
const QString kSearchWindow = QStringLiteral("frmSupplierSearch");

struct Column
{
    const char* field;
    const char* caption;
    int width; // pixels
};

constexpr Column kColumns[] = {
    {"SupplierID", "Supplier ID", 90},
    {"SupplierName", "Supplier Name", 199},
    {"Phone", "Phone", 85},
    {"Fax", "Fax", 85},
    {"ContactFirstName", "Contact", 74},
    {"ContactTitle", "Title", 74},
};

// More rows than fit make room for the scroll bar in the ID column.
constexpr int kRowsThatFit = 17;
constexpr int kNarrowIdWidth = 75;

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
}

} // namespace

frmProductSupplierSelectionList::frmProductSupplierSelectionList(QWidget* parent)
    : QDialog(parent), m_suppliers(new DataControl(this))
{
    m_suppliers->setObjectName(QStringLiteral("adoSupplierList"));
    m_suppliers->setKeyField(kKeyField);
    m_handle = WindowRegistry::registerWindow(this, windowName());
    setProperty(kKeyMember, QString());
    setProperty("msSupplierAction", QString());
    setProperty("mlProductEntryModifierHandle", 0);
    buildWindow();
}

void frmProductSupplierSelectionList::buildWindow()
{
    setWindowTitle(QStringLiteral("Select Supplier"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    buildToolBar();

    m_title = new QLabel(QStringLiteral(" SELECT SUPPLIER"), this);
    m_title->setObjectName(QStringLiteral("lblSupplierListTitle"));
    m_title->setAutoFillBackground(true);
    QFont titleFont = designFont(QStringLiteral("Tahoma"), 14.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    titlePalette.setColor(QPalette::Window, AppGlobals::SupplierTitleColor);
    m_title->setPalette(titlePalette);
    place(m_title, 240, 480, 9180, 360);

    auto* sortedBy = new QLabel(QStringLiteral("Sorted &By"), this);
    sortedBy->setObjectName(QStringLiteral("Label5"));
    QFont captionFont = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    captionFont.setBold(true);
    sortedBy->setFont(captionFont);
    sortedBy->setPalette(titlePalette);
    place(sortedBy, 6360, 540, 840, 240);

    m_sortBox = new QComboBox(this);
    m_sortBox->setObjectName(QStringLiteral("cboSortOrder"));
    m_sortBox->setAccessibleName(QStringLiteral("Sorted by"));
    sortedBy->setBuddy(m_sortBox);
    place(m_sortBox, 7230, 495, 2175, 315);
    connect(m_sortBox, &QComboBox::activated, this,
            &frmProductSupplierSelectionList::sortOrderClicked);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("dgdSupplierList"));
    m_grid->setAccessibleName(QStringLiteral("Suppliers"));
    const QFont headerFont = setUpRecordGrid(m_grid, m_suppliers->model());
    QHeaderView* header = m_grid->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) |
                                Qt::Alignment(Qt::TextWordWrap));
    header->setFixedHeight(2 * QFontMetrics(headerFont).height() + 6);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setGridStyle(Qt::SolidLine);
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
    place(m_grid, 240, 870, 9135, 5010);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this,
            &frmProductSupplierSelectionList::processOpenRecordCommand);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_showingRow && current.isValid())
                    chooseRow(current.row());
            });

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("lneBlack"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    place(rule, 240, 5970, 9120, 30);

    m_select = new QPushButton(QStringLiteral("Se&lect"), this);
    m_select->setObjectName(QStringLiteral("cmdSelectSupplier"));
    m_select->setAutoDefault(false);
    place(m_select, 6600, 6120, 1335, 375);
    connect(m_select, &QPushButton::clicked, this,
            &frmProductSupplierSelectionList::selectSupplier);

    m_cancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    place(m_cancel, 8040, 6120, 1335, 375);
    connect(m_cancel, &QPushButton::clicked, this,
            &frmProductSupplierSelectionList::cancelSelection);

    setTabOrder(m_searchBox, m_sortBox);
    setTabOrder(m_sortBox, m_grid);
    setTabOrder(m_grid, m_select);
    setTabOrder(m_select, m_cancel);
    setFixedSize(Twips::toPixels(QSize(9600, 6600)));
}

void frmProductSupplierSelectionList::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ctbToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    place(m_toolBar, 0, 0, 9600, 390);

    const bool supplierWindows = WindowRegistry::hasFactory(kSupplierWindow);
    // A caption makes a text button; without one the button shows the picture.
    auto addItem = [this](const QString& caption, const QString& command,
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
    };
    addItem(QStringLiteral("&New"), QStringLiteral("New Supplier"), QStyle::SP_FileIcon,
            supplierWindows);
    m_toolBar->addSeparator();
    addItem(QString(), QStringLiteral("Open Supplier Record"), QStyle::SP_DialogOpenButton,
            supplierWindows);
    addItem(QString(), QStringLiteral("Copy Supplier Record"), QStyle::SP_FileLinkIcon,
            supplierWindows);
    addItem(QString(), QStringLiteral("Delete Supplier Record"), QStyle::SP_TrashIcon, true);
    m_toolBar->addSeparator();
    m_toolBar->addSeparator();

    m_searchBox = new QLineEdit(kSearchPrompt);
    m_searchBox->setObjectName(QStringLiteral("txtSupplierName"));
    m_searchBox->setAccessibleName(QStringLiteral("Quick search by supplier name"));
    m_searchBox->setToolTip(QStringLiteral("Type a supplier name and press Enter"));
    m_searchBox->setFixedSize(Twips::toPixels(QSize(2940, 285)));
    m_searchBox->installEventFilter(this);
    connect(m_searchBox, &QLineEdit::returnPressed, this,
            &frmProductSupplierSelectionList::quickSearch);
    m_toolBar->addWidget(m_searchBox);

    addItem(QStringLiteral("Advanced Search"), QStringLiteral("Advanced Search"),
            QStyle::SP_FileIcon, WindowRegistry::hasFactory(kSearchWindow));
    addItem(QStringLiteral("Clear Search Results"), QStringLiteral("Clear Search Results"),
            QStyle::SP_FileIcon, true);
    m_toolBar->addSeparator();
}

QString frmProductSupplierSelectionList::currentSupplierKey() const
{
    return property(kKeyMember).toString();
}

void frmProductSupplierSelectionList::setCurrentSupplierKey(const QString& key)
{
    setProperty(kKeyMember, key);
}

int frmProductSupplierSelectionList::currentRow() const
{
    return m_noCurrentRow ? -1 : m_suppliers->currentRow();
}

int frmProductSupplierSelectionList::exec()
{
    loadPicker();
    activatePicker();
    return QDialog::exec();
}

bool frmProductSupplierSelectionList::bindAllSuppliers()
{
    return SetAdodcFilteredRecordSource(*m_suppliers, AppGlobals::DatabaseFileName, kTable,
                                        QString(), QVariant(), kNameField, QString());
}

void frmProductSupplierSelectionList::reportReadFailure() const
{
    MessageService::instance().showMessageBox(
        AppGlobals::applicationTitle(),
        QStringLiteral("The suppliers cannot be read from the database.\n\n") +
            m_suppliers->lastError(),
        MessageService::Icon::Exclamation);
}

void frmProductSupplierSelectionList::loadPicker()
{
    setCurrentSupplierKey(QString());
    if (!bindAllSuppliers())
        reportReadFailure();
    m_sortBox->clear();
    FillComboBoxFromSettings(m_sortBox, QStringLiteral("Supplier"));
    if (m_sortBox->count() > 1)
        m_sortBox->setCurrentIndex(1);
    sortOrderClicked();
    makeCurrent(m_suppliers->currentRow());
    m_searchBox->setText(kSearchPrompt);
    SelectAllText(m_searchBox);
    m_searchBox->setFocus();
}

void frmProductSupplierSelectionList::activatePicker()
{
    if (!m_suppliers->refresh())
        reportReadFailure();
    makeCurrent(m_suppliers->currentRow());
    refind(currentSupplierKey());
    formatSupplierSelectionList();
}

void frmProductSupplierSelectionList::sortOrderClicked()
{
    const QString field = GetSelectedSettingFieldName(m_sortBox);
    if (!field.isEmpty())
        m_suppliers->setSort(field, Qt::AscendingOrder);
    makeCurrent(m_suppliers->currentRow());
    formatSupplierSelectionList();
}

void frmProductSupplierSelectionList::quickSearch()
{
    if (!SetAdodcFilteredRecordSource(*m_suppliers, AppGlobals::DatabaseFileName, kTable,
                                      kNameField, containsPattern(m_searchBox->text().trimmed()),
                                      kNameField, QStringLiteral("LIKE")))
        reportReadFailure();
    sortOrderClicked();
    SelectAllText(m_searchBox);
}

void frmProductSupplierSelectionList::formatSupplierSelectionList()
{
    const QStringList fields = m_suppliers->fieldNames();
    QAbstractItemModel* model = m_suppliers->model();
    for (int c = 0; c < fields.size(); ++c) {
        const Column* found = nullptr;
        for (const Column& column : kColumns) {
            if (fields.at(c).compare(QLatin1String(column.field), Qt::CaseInsensitive) == 0)
                found = &column;
        }
        m_grid->setColumnHidden(c, !found);
        if (!found)
            continue;
        model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(found->caption));
        m_grid->setColumnWidth(c, found->width);
    }
    if (m_suppliers->recordCount() > kRowsThatFit && fields.size() > 1)
        m_grid->setColumnWidth(1, kNarrowIdWidth);
}

void frmProductSupplierSelectionList::showRow(int row)
{
    m_showingRow = true;
    if (row < 0) {
        m_grid->selectionModel()->clear();
    } else {
        const QModelIndex index = m_suppliers->model()->index(row, 1);
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        m_grid->scrollTo(index);
    }
    m_showingRow = false;
}

void frmProductSupplierSelectionList::makeCurrent(int row)
{
    m_noCurrentRow = row < 0;
    if (row >= 0)
        m_suppliers->setCurrentRow(row);
    showRow(currentRow());
}

void frmProductSupplierSelectionList::syncSelectedSupplier()
{
    const int row = currentRow();
    if (row < 0)
        return;
    showRow(row);
    const QString key = m_suppliers->text(row, 0);
    if (!key.isEmpty())
        setCurrentSupplierKey(key);
}

void frmProductSupplierSelectionList::chooseRow(int row)
{
    makeCurrent(row);
    syncSelectedSupplier();
}

void frmProductSupplierSelectionList::refind(const QString& key)
{
    if (key.isEmpty())
        return;
    const int row = m_suppliers->findRow(key.toLongLong());
    makeCurrent(row);
    if (row >= 0)
        syncSelectedSupplier();
}

void frmProductSupplierSelectionList::processToolBarCommand(const QString& command)
{
    const QString lower = command.toLower();
    if (lower == QLatin1String("new supplier"))
        processNewRecordCommand();
    else if (lower == QLatin1String("open supplier record"))
        processOpenRecordCommand();
    else if (lower == QLatin1String("copy supplier record"))
        processCopyRecordCommand();
    else if (lower == QLatin1String("delete supplier record"))
        processDeleteRecordCommand();
    else if (lower == QLatin1String("advanced search"))
        processAdvancedSearchCommand();
    else if (lower == QLatin1String("clear search results"))
        processClearSearchResultsCommand();
}

void frmProductSupplierSelectionList::openSupplierWindow(const QString& action, const QString& key)
{
    QWidget* window = WindowRegistry::create(kSupplierWindow);
    if (!window)
        return;
    afterSupplierWindow(OpenSupplierEntryModifier(key, action, window, m_handle, true));
}

void frmProductSupplierSelectionList::afterSupplierWindow(const QString& windowKey)
{
    if (!m_suppliers->refresh())
        reportReadFailure();
    makeCurrent(m_suppliers->currentRow());
    refind(windowKey);
    formatSupplierSelectionList();
}

bool frmProductSupplierSelectionList::checkRows(int nothingSelectedMessage) const
{
    if (m_suppliers->recordCount() == 0) {
        ShowMessage(507, false);
        return false;
    }
    if (currentRow() < 0) {
        ShowMessage(nothingSelectedMessage, false);
        return false;
    }
    return true;
}

void frmProductSupplierSelectionList::processNewRecordCommand()
{
    openSupplierWindow(QStringLiteral("SupplierAddNew"), QString());
}

void frmProductSupplierSelectionList::processCopyRecordCommand()
{
    if (!checkRows(504))
        return;
    const QString key = m_suppliers->text(currentRow(), 0);
    setCurrentSupplierKey(key);
    openSupplierWindow(QStringLiteral("SupplierCopy"), key);
}

void frmProductSupplierSelectionList::processOpenRecordCommand()
{
    if (!checkRows(506))
        return;
    if (IsSupplierEntryModifierOpen(m_suppliers->text(currentRow(), 1))) {
        ShowMessage(508, false);
        return;
    }
    const QString key = m_suppliers->text(currentRow(), 0);
    setCurrentSupplierKey(key);
    openSupplierWindow(QStringLiteral("SupplierEdit"), key);
}

void frmProductSupplierSelectionList::processDeleteRecordCommand()
{
    if (!checkRows(505) || !ConfirmRecordDeletion())
        return;
    const int row = currentRow();
    const QString key = m_suppliers->text(row, 0);
    if (!DeleteRecord(MainConnection(), kTable, kKeyField, key.toLongLong())) {
        MessageService::instance().showMessageBox(
            AppGlobals::applicationTitle(),
            QStringLiteral("The supplier cannot be deleted from the database.\n\n") +
                lastDatabaseError(),
            MessageService::Icon::Exclamation);
        return;
    }
    // The row that takes the deleted one's place becomes the choice, so that
    // Select never returns the key of a supplier that is gone.
    setCurrentSupplierKey(QString());
    if (!m_suppliers->refresh())
        reportReadFailure();
    if (m_suppliers->recordCount() > 0)
        chooseRow(qMin(row, m_suppliers->recordCount() - 1));
    else
        makeCurrent(-1);
    formatSupplierSelectionList();
}

void frmProductSupplierSelectionList::processAdvancedSearchCommand()
{
    QWidget* search = WindowRegistry::create(kSearchWindow);
    if (!search)
        return;
    search->setProperty("mlSupplierListHandle", m_handle);
    ShowModalWindow(search);
    makeCurrent(m_suppliers->currentRow());
    refind(currentSupplierKey());
    formatSupplierSelectionList();
}

void frmProductSupplierSelectionList::processClearSearchResultsCommand()
{
    if (!bindAllSuppliers())
        reportReadFailure();
    sortOrderClicked();
    m_searchBox->setText(kSearchPrompt);
    SelectAllText(m_searchBox);
}

void frmProductSupplierSelectionList::selectSupplier()
{
    syncSelectedSupplier();
    accept();
}

void frmProductSupplierSelectionList::cancelSelection()
{
    setCurrentSupplierKey(QString());
    reject();
}

bool frmProductSupplierSelectionList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchBox && event->type() == QEvent::MouseButtonPress) {
        m_searchBox->setFocus(Qt::MouseFocusReason);
        SelectAllText(m_searchBox);
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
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
            return QDialog::eventFilter(watched, event);
        // With no current row the keys start from the first one.
        if (currentRow() < 0)
            makeCurrent(m_suppliers->currentRow());
        NavigateRecordByKey(*m_suppliers, code);
        chooseRow(m_suppliers->currentRow());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Escape answers as Cancel does; the title-bar button leaves the key as it is.
void frmProductSupplierSelectionList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancelSelection();
        return;
    }
    QDialog::keyPressEvent(event);
}
