#include "frmInvoiceProductSelectionList.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "InvoiceNumberText.h"
#include "InvoiceProductTarget.h"
#include "ListRecordSources.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ProductRecord.h"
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

const char* const kCurrentMember = "msCurrentProductInternalUniqueID";
const char* const kHighlightedMember = "msHighlightedInvoiceProductInternalUniqueID";
const char* const kEditorHandleMember = "mlInvoiceEntryModifierHandle";
const QString kTable = QStringLiteral("tblProduct");
const QString kKeyField = QStringLiteral("ProductInternalUniqueID");
const QString kSearchField = QStringLiteral("BriefDescription");
const QString kSearchPrompt = QStringLiteral(" Type Description and press Enter");
const QString kProductWindow = QStringLiteral("frmProductEntryModifier");
const QString kSearchWindow = QStringLiteral("frmProductSearch");

struct Column
{
    const char* field;
    const char* caption;
    int width; // pixels
};

constexpr Column kColumns[] = {
    {"ProductID", "Product ID", 120}, {"BriefDescription", "Brief Description", 254},
    {"UnitCost", "Unit Cost", 63},    {"UnitPrice", "Unit Price", 63},
    {"Quantity", "Qty", 35},          {"Category", "Category", 74},
};

// More rows than fit make room for the scroll bar in the ID column.
constexpr int kRowsThatFit = 18;
constexpr int kNarrowIdWidth = 103;

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
}

} // namespace

frmInvoiceProductSelectionList::QuantityCheck
frmInvoiceProductSelectionList::checkPurchasedQuantity(const QString& text)
{
    const QString typed = text.isEmpty() ? QStringLiteral("1") : text;
    const InvoiceNumberText::Parsed parsed = InvoiceNumberText::parse(typed);
    if (parsed.overflow)
        return {std::nullopt, 902, typed};
    if (!parsed.value)
        return {std::nullopt, 117, QString()};
    const auto whole = InvoiceNumberText::wholeNumber(*parsed.value);
    if (!whole)
        return {std::nullopt, 902, typed};
    if (*whole < 1)
        return {std::nullopt, 117, QStringLiteral("1")};
    return {whole, 0, typed};
}

frmInvoiceProductSelectionList::frmInvoiceProductSelectionList(QWidget* parent)
    : frmInvoiceProductSelectionList(
          {windowName(), QStringLiteral("(+) &Add to Invoice"), kHighlightedMember}, parent)
{
}

frmInvoiceProductSelectionList::frmInvoiceProductSelectionList(const Document& document,
                                                               QWidget* parent)
    : QDialog(parent), m_products(new DataControl(this))
{
    m_products->setObjectName(QStringLiteral("adoProductList"));
    m_products->setKeyField(kKeyField);
    m_handle = WindowRegistry::registerWindow(this, document.windowName);
    m_highlightedMember = document.highlightedMember;
    setProperty(kCurrentMember, QString());
    setProperty(m_highlightedMember, QString());
    setProperty(kEditorHandleMember, 0);
    buildWindow();
    m_select->setText(document.addCaption);
}

void frmInvoiceProductSelectionList::buildWindow()
{
    setWindowTitle(QStringLiteral("Select Product and Service"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    buildToolBar();

    m_title = new QLabel(QStringLiteral(" SELECT PRODUCT AND SERVICE"), this);
    m_title->setObjectName(QStringLiteral("lblProductListTitle"));
    m_title->setAutoFillBackground(true);
    QFont titleFont = designFont(QStringLiteral("Tahoma"), 14.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    m_title->setPalette(titlePalette);
    place(m_title, 240, 480, 9180, 360);

    auto* sortedBy = new QLabel(QStringLiteral("Sorted &by"), this);
    sortedBy->setObjectName(QStringLiteral("Label3"));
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
            &frmInvoiceProductSelectionList::sortOrderClicked);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("dgdProductList"));
    m_grid->setAccessibleName(QStringLiteral("Products and services"));
    const QFont headerFont = setUpRecordGrid(m_grid, m_products->model());
    QHeaderView* header = m_grid->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) |
                                Qt::Alignment(Qt::TextWordWrap));
    header->setFixedHeight(2 * QFontMetrics(headerFont).height() + 6);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
    place(m_grid, 240, 870, 9135, 5010);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this,
            &frmInvoiceProductSelectionList::processEditRecordCommand);
    // A click on a row starts a new choice: the quantity goes back to one unit.
    connect(m_grid, &QTableView::clicked, this,
            &frmInvoiceProductSelectionList::ResetPurchasedQuantity);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_showingRow && current.isValid())
                    chooseRow(current.row());
            });

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("lneBlack2"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    place(rule, 240, 5970, 9120, 30);

    auto* quantityLabel = new QLabel(QStringLiteral("&Quantity purchased"), this);
    quantityLabel->setObjectName(QStringLiteral("lblPurchasedQuantity"));
    const QFont buttonFont = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    quantityLabel->setFont(buttonFont);
    quantityLabel->setWordWrap(true);
    place(quantityLabel, 240, 6090, 1500, 375);

    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("txtPurchasedQuantity"));
    m_quantity->setAccessibleName(QStringLiteral("Quantity purchased"));
    quantityLabel->setBuddy(m_quantity);
    place(m_quantity, 1800, 6120, 4455, 285);
    connect(m_quantity, &QLineEdit::returnPressed, this,
            &frmInvoiceProductSelectionList::addToInvoice);

    m_select = new QPushButton(QStringLiteral("(+) &Add to Invoice"), this);
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_select->setAutoDefault(false);
    m_select->setFont(buttonFont);
    place(m_select, 6360, 6120, 1575, 375);
    connect(m_select, &QPushButton::clicked, this, &frmInvoiceProductSelectionList::addToInvoice);

    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setAutoDefault(false);
    place(m_ok, 8040, 6120, 1335, 375);
    connect(m_ok, &QPushButton::clicked, this, &frmInvoiceProductSelectionList::confirmAndClose);

    setTabOrder(m_searchBox, m_sortBox);
    setTabOrder(m_sortBox, m_grid);
    setTabOrder(m_grid, m_quantity);
    setTabOrder(m_quantity, m_select);
    setTabOrder(m_select, m_ok);
    setFixedSize(Twips::toPixels(QSize(9600, 6600)));
}

void frmInvoiceProductSelectionList::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ctbToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    place(m_toolBar, 0, 0, 9600, 390);

    const bool productWindows = WindowRegistry::hasFactory(kProductWindow);
    // A caption makes a text button; without one the button shows the picture.
    auto addItem = [this](const QString& caption, const QString& command, const QString& words,
                          QStyle::StandardPixmap picture, bool enabled) {
        auto* action = new QAction(caption.isEmpty() ? command : caption, m_toolBar);
        action->setObjectName(command);
        action->setData(command);
        action->setToolTip(words);
        action->setEnabled(enabled);
        if (caption.isEmpty())
            action->setIcon(style()->standardIcon(picture));
        connect(action, &QAction::triggered, this,
                [this, command] { processToolBarCommand(command); });
        m_toolBar->addAction(action);
        auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextOnly);
        button->setAccessibleName(words);
    };
    addItem(QStringLiteral("&New"), QStringLiteral("New Product"), QStringLiteral("New Product"),
            QStyle::SP_FileIcon, productWindows);
    m_toolBar->addSeparator();
    addItem(QString(), QStringLiteral("Edit"), QStringLiteral("Edit Product"),
            QStyle::SP_DialogOpenButton, productWindows);
    addItem(QString(), QStringLiteral("Copy"), QStringLiteral("Copy Product"),
            QStyle::SP_FileLinkIcon, productWindows);
    addItem(QString(), QStringLiteral("Delete"), QStringLiteral("Delete Product"),
            QStyle::SP_TrashIcon, true);
    m_toolBar->addSeparator();

    m_searchBox = new QLineEdit(kSearchPrompt);
    m_searchBox->setObjectName(QStringLiteral("txtProductName"));
    m_searchBox->setAccessibleName(QStringLiteral("Quick search by description"));
    m_searchBox->setToolTip(QStringLiteral("Type a description and press Enter"));
    m_searchBox->setFixedSize(Twips::toPixels(QSize(3015, 285)));
    m_searchBox->installEventFilter(this);
    connect(m_searchBox, &QLineEdit::returnPressed, this,
            &frmInvoiceProductSelectionList::quickSearch);
    m_toolBar->addWidget(m_searchBox);

    addItem(QStringLiteral("Advanced Search"), QStringLiteral("Advanced Search"),
            QStringLiteral("Advanced Search"), QStyle::SP_FileIcon,
            WindowRegistry::hasFactory(kSearchWindow));
    addItem(QStringLiteral("Clear Search Results"), QStringLiteral("Clear Search Results"),
            QStringLiteral("Clear Search Results"), QStyle::SP_FileIcon, true);
}

QString frmInvoiceProductSelectionList::currentProductKey() const
{
    return property(kCurrentMember).toString();
}

QString frmInvoiceProductSelectionList::highlightedProductKey() const
{
    return property(m_highlightedMember).toString();
}

int frmInvoiceProductSelectionList::currentRow() const
{
    return m_noCurrentRow ? -1 : m_products->currentRow();
}

int frmInvoiceProductSelectionList::exec()
{
    loadPicker();
    return QDialog::exec();
}

bool frmInvoiceProductSelectionList::bindAllProducts()
{
    return SetAdodcFilteredRecordSource(*m_products, AppGlobals::DatabaseFileName, kTable,
                                        QString(), QVariant(), kSearchField, QString());
}

void frmInvoiceProductSelectionList::reportFailure(const QString& what, const QString& reason) const
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(),
                                              what + QStringLiteral("\n\n") + reason,
                                              MessageService::Icon::Exclamation);
}

void frmInvoiceProductSelectionList::loadPicker()
{
    if (!bindAllProducts())
        reportFailure(QStringLiteral("The products cannot be read from the database."),
                      m_products->lastError());
    m_sortBox->clear();
    FillComboBoxFromSettings(m_sortBox, QStringLiteral("Product"));
    if (m_sortBox->count() > 1)
        m_sortBox->setCurrentIndex(1);
    sortOrderClicked();
    makeCurrent(m_products->currentRow());
    m_searchBox->setText(kSearchPrompt);
    SelectAllText(m_searchBox);
    m_searchBox->setFocus();
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Window, AppGlobals::InvoiceTitleColor);
    m_title->setPalette(titlePalette);
}

void frmInvoiceProductSelectionList::sortOrderClicked()
{
    const QString field = GetSelectedSettingFieldName(m_sortBox);
    if (!field.isEmpty())
        m_products->setSort(field, Qt::AscendingOrder);
    makeCurrent(m_products->currentRow());
    FormatInvoiceProductSelectionList();
}

void frmInvoiceProductSelectionList::quickSearch()
{
    if (!SetAdodcFilteredRecordSource(*m_products, AppGlobals::DatabaseFileName, kTable,
                                      kSearchField, containsPattern(m_searchBox->text().trimmed()),
                                      kSearchField, QStringLiteral("LIKE")))
        reportFailure(QStringLiteral("The products cannot be read from the database."),
                      m_products->lastError());
    sortOrderClicked();
    SelectAllText(m_searchBox);
    if (m_products->recordCount() == 0) {
        SelectAllText(m_searchBox);
        m_searchBox->setFocus();
    } else {
        ResetPurchasedQuantity();
    }
}

void frmInvoiceProductSelectionList::FormatInvoiceProductSelectionList()
{
    const QStringList fields = m_products->fieldNames();
    QAbstractItemModel* model = m_products->model();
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
    if (m_products->recordCount() > kRowsThatFit && fields.size() > 1)
        m_grid->setColumnWidth(1, kNarrowIdWidth);
}

void frmInvoiceProductSelectionList::showRow(int row)
{
    m_showingRow = true;
    if (row < 0) {
        m_grid->selectionModel()->clear();
    } else {
        const QModelIndex index = m_products->model()->index(row, 1);
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        m_grid->scrollTo(index);
    }
    m_showingRow = false;
}

void frmInvoiceProductSelectionList::makeCurrent(int row)
{
    m_noCurrentRow = row < 0;
    if (row >= 0)
        m_products->setCurrentRow(row);
    showRow(currentRow());
}

void frmInvoiceProductSelectionList::HighlightSelectedProduct()
{
    if (currentRow() >= 0)
        showRow(currentRow());
}

void frmInvoiceProductSelectionList::chooseRow(int row)
{
    makeCurrent(row);
    HighlightSelectedProduct();
}

void frmInvoiceProductSelectionList::ResetPurchasedQuantity()
{
    m_quantity->setText(QStringLiteral("1"));
}

void frmInvoiceProductSelectionList::addToInvoice()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QString key = m_products->text(row, 0);
    if (!key.isEmpty())
        setProperty(m_highlightedMember, key);
    showRow(row);

    const QuantityCheck check = checkPurchasedQuantity(m_quantity->text());
    m_quantity->setText(check.boxText);
    if (check.message == 902) {
        ShowOverflowMessage();
        return;
    }
    if (check.message != 0) {
        ShowMessage(check.message);
        return;
    }
    QWidget* editor = GetFormByHandle(property(kEditorHandleMember).toInt());
    auto* target = dynamic_cast<InvoiceProductTarget*>(editor);
    if (!target)
        return;
    target->SelectProduct(*check.quantity);
    m_searchBox->setFocus();
}

void frmInvoiceProductSelectionList::confirmAndClose()
{
    setProperty(m_highlightedMember, QString());
    setProperty(kCurrentMember, QString());
    accept();
}

void frmInvoiceProductSelectionList::processToolBarCommand(const QString& command)
{
    const QString lower = command.toLower();
    if (lower == QLatin1String("new product"))
        processNewRecordCommand();
    else if (lower == QLatin1String("edit"))
        processEditRecordCommand();
    else if (lower == QLatin1String("copy"))
        processCopyRecordCommand();
    else if (lower == QLatin1String("delete"))
        processDeleteRecordCommand();
    else if (lower == QLatin1String("advanced search"))
        processAdvancedSearchCommand();
    else if (lower == QLatin1String("clear search results"))
        processClearSearchResultsCommand();
}

void frmInvoiceProductSelectionList::openProductWindow(const QString& action, const QString& key)
{
    QWidget* window = WindowRegistry::create(kProductWindow);
    if (!window)
        return;
    afterProductWindow(OpenProductEntryModifier(key, action, window, m_handle, true));
}

void frmInvoiceProductSelectionList::afterProductWindow(const QString& windowKey)
{
    if (!m_products->refresh())
        reportFailure(QStringLiteral("The products cannot be read from the database."),
                      m_products->lastError());
    makeCurrent(m_products->currentRow());
    if (!windowKey.isEmpty()) {
        const int row = m_products->findRow(windowKey.toLongLong());
        if (row >= 0)
            makeCurrent(row);
    }
    FormatInvoiceProductSelectionList();
}

bool frmInvoiceProductSelectionList::checkRows(int nothingSelectedMessage) const
{
    if (m_products->recordCount() == 0) {
        ShowMessage(133);
        return false;
    }
    if (currentRow() < 0) {
        ShowMessage(nothingSelectedMessage);
        return false;
    }
    return true;
}

void frmInvoiceProductSelectionList::processNewRecordCommand()
{
    openProductWindow(QStringLiteral("ProductAddNew"), QString());
}

void frmInvoiceProductSelectionList::processEditRecordCommand()
{
    if (!checkRows(120))
        return;
    if (IsProductEntryModifierOpen(m_products->text(currentRow(), 1))) {
        ShowMessage(134);
        return;
    }
    const QString key = m_products->text(currentRow(), 0);
    setProperty(kCurrentMember, key);
    openProductWindow(QStringLiteral("ProductEdit"), key);
}

void frmInvoiceProductSelectionList::processCopyRecordCommand()
{
    if (!checkRows(118))
        return;
    const QString key = m_products->text(currentRow(), 0);
    setProperty(kCurrentMember, key);
    openProductWindow(QStringLiteral("ProductCopy"), key);
}

void frmInvoiceProductSelectionList::processDeleteRecordCommand()
{
    if (!checkRows(119) || !ConfirmRecordDeletion())
        return;
    const int row = currentRow();
    const QString key = m_products->text(row, 0);
    setProperty(kCurrentMember, key);
    // Invoice lines keep their own copy of the product's values.
    if (!ProductRecord::remove(key)) {
        reportFailure(QStringLiteral("The product cannot be deleted from the database."),
                      lastDatabaseError());
        return;
    }
    if (!m_products->refresh())
        reportFailure(QStringLiteral("The products cannot be read from the database."),
                      m_products->lastError());
    if (m_products->recordCount() > 0)
        chooseRow(qMin(row, m_products->recordCount() - 1));
    else
        makeCurrent(-1);
    FormatInvoiceProductSelectionList();
}

void frmInvoiceProductSelectionList::processAdvancedSearchCommand()
{
    QWidget* search = WindowRegistry::create(kSearchWindow);
    if (!search)
        return;
    search->setProperty("msCallingFormName", windowName());
    search->setProperty("mlProductListHandle", m_handle);
    ShowModalWindow(search);
    makeCurrent(m_products->currentRow());
    FormatInvoiceProductSelectionList();
    ResetPurchasedQuantity();
}

void frmInvoiceProductSelectionList::processClearSearchResultsCommand()
{
    if (!bindAllProducts())
        reportFailure(QStringLiteral("The products cannot be read from the database."),
                      m_products->lastError());
    sortOrderClicked();
    m_searchBox->setText(kSearchPrompt);
    SelectAllText(m_searchBox);
}

bool frmInvoiceProductSelectionList::eventFilter(QObject* watched, QEvent* event)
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
            processEditRecordCommand();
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
            makeCurrent(m_products->currentRow());
        NavigateRecordByKey(*m_products, code);
        chooseRow(m_products->currentRow());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
