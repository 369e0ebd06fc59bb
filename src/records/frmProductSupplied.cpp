#include "frmProductSupplied.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "DataControl.h"
#include "FailureReporter.h"
#include "ListRecordSources.h"
#include "ListingReports.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "RecordGrid.h"
#include "SupplierProductOpeners.h"
#include "SupplierRecord.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const kDataSource = "msDataSource";
const char* const kRetrievalMode = "msRetrievalMode";
const char* const kIdentificationID = "msIdentificationID";
const char* const kSelectedItemName = "msSelectedItemName";
const char* const kCurrentProduct = "msCurrentProductInternalUniqueID";

const QString kProductWindow = QStringLiteral("frmProductEntryModifier");
const QString kOpenProduct = QStringLiteral("Open Product");

// Beyond this many rows the grid shows a scroll bar, and the ID column makes room for it.
constexpr int kRowsWithoutScrollBar = 19;

struct GridColumn
{
    const char* field;
    const char* caption;
    int width;
};

constexpr GridColumn kColumns[] = {
    {"ProductID", "Product ID", 110}, {"BriefDescription", "Brief Description", 264},
    {"UnitCost", "Cost", 40},         {"UnitPrice", "Price", 40},
    {"Quantity", "Qty", 40},          {"Category", "Category", 90}};

const GridColumn* gridColumn(const QString& field)
{
    for (const GridColumn& c : kColumns) {
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

// A key is bound as the number it is, so that the index on the product's supplier key serves.
QVariant keyValue(const QString& key)
{
    bool ok = false;
    const qint64 number = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(key);
}

} // namespace

frmProductSupplied::frmProductSupplied(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Product Supplied"));
    WindowRegistry::registerWindow(this, QStringLiteral("frmProductSupplied"));
    for (const char* name :
         {kDataSource, kRetrievalMode, kIdentificationID, kSelectedItemName, kCurrentProduct})
        setProperty(name, QString());

    adoProductList = new DataControl(this);
    adoProductList->setObjectName(QStringLiteral("adoProductList"));
    adoProductList->setKeyField(QStringLiteral("ProductInternalUniqueID"));
    adoProductList->setAmountFields({QStringLiteral("UnitCost"), QStringLiteral("UnitPrice")});

    buildWindow();
    // The grid keeps its designed size; the window fits around it.
    setFixedSize(sizeHint());
}

QString frmProductSupplied::member(const char* name) const
{
    return property(name).toString();
}

QString frmProductSupplied::titleText() const
{
    return lblProductListTitle->text();
}

void frmProductSupplied::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    ctbToolBar = new QToolBar(this);
    ctbToolBar->setObjectName(QStringLiteral("ctbToolBar"));
    ctbToolBar->setIconSize(QSize(16, 16));
    ctbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QStyle* style = QApplication::style();
    const QList<std::pair<QString, QStyle::StandardPixmap>> buttons = {
        {kOpenProduct, QStyle::SP_DialogOpenButton},
        {QStringLiteral("Print Preview Product List"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Print Product List"), QStyle::SP_ComputerIcon}};
    for (const auto& [command, icon] : buttons) {
        QAction* action = ctbToolBar->addAction(style->standardIcon(icon), command);
        action->setObjectName(command);
        action->setData(command);
        action->setToolTip(command);
        const QString text = command;
        connect(action, &QAction::triggered, this, [this, text] { processToolBarCommand(text); });
        // The print commands have no menu: the buttons take the focus by Tab.
        ctbToolBar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    }
    ctbToolBar->addSeparator();
    top->addWidget(ctbToolBar);
    top->addStretch(1);

    auto* sortedBy = new QLabel(QStringLiteral("Sorted &by"), this);
    cboSortOrder = new QComboBox(this);
    cboSortOrder->setObjectName(QStringLiteral("cboSortOrder"));
    cboSortOrder->setAccessibleName(QStringLiteral("Sorted by"));
    cboSortOrder->setMinimumWidth(Twips::toPixels(2200));
    sortedBy->setBuddy(cboSortOrder);
    top->addWidget(sortedBy);
    top->addWidget(cboSortOrder);
    layout->addLayout(top);

    lblProductListTitle = new QLabel(this);
    lblProductListTitle->setObjectName(QStringLiteral("lblProductListTitle"));
    lblProductListTitle->setAutoFillBackground(true);
    QFont titleFont = designFont(QStringLiteral("Tahoma"), 14.25);
    titleFont.setBold(true);
    lblProductListTitle->setFont(titleFont);
    QPalette titlePalette = lblProductListTitle->palette();
    titlePalette.setColor(QPalette::Window, AppGlobals::ProductTitleColor);
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    lblProductListTitle->setPalette(titlePalette);
    layout->addWidget(lblProductListTitle);

    dgdProductList = new QTableView(this);
    dgdProductList->setObjectName(QStringLiteral("dgdProductList"));
    dgdProductList->setAccessibleName(QStringLiteral("Products supplied"));
    const QFont headerFont = setUpRecordGrid(dgdProductList, adoProductList->model());
    QHeaderView* header = dgdProductList->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(QFontMetrics(headerFont).height() * 3 / 2 + 4);
    dgdProductList->setFrameShape(QFrame::NoFrame);
    dgdProductList->setStyleSheet(
        QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
    dgdProductList->setFixedSize(Twips::toPixels(QSize(8760, 5160)));
    dgdProductList->installEventFilter(this);
    layout->addWidget(dgdProductList);

    connect(dgdProductList, &QTableView::doubleClicked, this,
            &frmProductSupplied::openSelectedProduct);
    connect(dgdProductList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_syncing && current.isValid() &&
                    current.row() != adoProductList->currentRow())
                    adoProductList->setCurrentRow(current.row());
            });
    connect(adoProductList, &DataControl::currentRowChanged, this,
            &frmProductSupplied::syncSelectedProduct);
    // The grid builds its columns anew whenever the rows are read again.
    connect(adoProductList, &DataControl::rowsReset, this,
            &frmProductSupplied::formatProductSuppliedGrid);
    connect(cboSortOrder, &QComboBox::currentIndexChanged, this, &frmProductSupplied::sortRows);
}

void frmProductSupplied::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        loadWindow();
    }
    QDialog::showEvent(event);
}

void frmProductSupplied::loadWindow()
{
    ctbToolBar->findChild<QAction*>(kOpenProduct)
        ->setEnabled(WindowRegistry::hasFactory(kProductWindow));
    const QString source = member(kDataSource);
    if (source.compare(QLatin1String("supplier"), Qt::CaseInsensitive) == 0) {
        if (!SetAdodcFilteredRecordSource(
                *adoProductList, AppGlobals::DatabaseFileName, QStringLiteral("tblProduct"),
                source + QStringLiteral("InternalUniqueID"), keyValue(member(kIdentificationID)),
                QStringLiteral("BriefDescription"), QString()))
            ReportFailure(Failure::Read, QStringLiteral("products"), adoProductList->lastError());
        FillComboBoxFromSettings(cboSortOrder, QStringLiteral("Product"));
        lblProductListTitle->setText(QStringLiteral(" Product supplied by \"") +
                                     member(kSelectedItemName) + QLatin1Char('"'));
    }
    if (cboSortOrder->count() > 1)
        cboSortOrder->setCurrentIndex(1);
    formatProductSuppliedGrid();
    dgdProductList->setFocus();
}

void frmProductSupplied::sortRows()
{
    adoProductList->setSort(GetSelectedSettingFieldName(cboSortOrder), Qt::AscendingOrder);
    formatProductSuppliedGrid();
}

int frmProductSupplied::columnWidth(const QString& field, int rowCount)
{
    const GridColumn* column = gridColumn(field);
    if (!column)
        return 0;
    if (rowCount > kRowsWithoutScrollBar &&
        field.compare(QLatin1String("ProductID"), Qt::CaseInsensitive) == 0)
        return 93;
    return column->width;
}

void frmProductSupplied::formatProductSuppliedGrid()
{
    const QStringList fields = adoProductList->fieldNames();
    QAbstractItemModel* model = adoProductList->model();
    const int rows = adoProductList->recordCount();
    for (int c = 0; c < fields.size(); ++c) {
        const GridColumn* column = gridColumn(fields.at(c));
        if (!column) {
            dgdProductList->setColumnHidden(c, true);
            continue;
        }
        model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(column->caption));
        dgdProductList->setColumnHidden(c, false);
        dgdProductList->setColumnWidth(c, columnWidth(fields.at(c), rows));
    }
}

void frmProductSupplied::syncSelectedProduct(int row)
{
    if (row < 0)
        return;
    m_syncing = true;
    const QModelIndex index = adoProductList->model()->index(row, 1);
    dgdProductList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    dgdProductList->scrollTo(index);
    m_syncing = false;
    const QString key = adoProductList->text(row, 0);
    if (!key.isEmpty())
        setProperty(kCurrentProduct, key);
}

void frmProductSupplied::openSelectedProduct()
{
    if (!WindowRegistry::hasFactory(kProductWindow))
        return;
    if (adoProductList->recordCount() == 0) {
        ShowMessage(133, false);
        return;
    }
    const QModelIndexList selected = dgdProductList->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        ShowMessage(120, false);
        return;
    }
    const int row = selected.first().row();
    if (IsProductEntryModifierOpen(adoProductList->text(row, 1))) {
        ShowMessage(134, false);
        return;
    }
    const QString key = adoProductList->text(row, 0);
    setProperty(kCurrentProduct, key);
    QWidget* product = WindowRegistry::create(kProductWindow);
    if (!product)
        return;
    OpenProductEntryModifier(key, QStringLiteral("ProductEdit"), product,
                             WindowRegistry::handleOf(this), true);
    // A product that was deleted or given another supplier leaves the list.
    dgdProductList->clearSelection();
    adoProductList->refresh();
}

void frmProductSupplied::printProductsSupplied(bool preview)
{
    if (adoProductList->recordCount() == 0) {
        ShowMessage(133, false);
        return;
    }
    PrintProductListing(QStringLiteral("Products Supplied by ") + member(kSelectedItemName),
                        preview, SupplierRecord::productsSql(member(kIdentificationID)), false,
                        GetSelectedSettingFieldName(cboSortOrder));
}

void frmProductSupplied::processToolBarCommand(const QString& command)
{
    const QString lower = command.toLower();
    if (lower == QLatin1String("open product"))
        openSelectedProduct();
    else if (lower == QLatin1String("print preview product list"))
        printProductsSupplied(true);
    else if (lower == QLatin1String("print product list"))
        printProductsSupplied(false);
}

bool frmProductSupplied::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dgdProductList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openSelectedProduct();
            return true;
        default:
            if (const int code = NavigationKeyCode(key)) {
                NavigateRecordByKey(*adoProductList, code);
                return true;
            }
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmProductSupplied::showForSupplier(QWidget* opener, const QString& key, const QString& name)
{
    if (key.isEmpty()) {
        ShowMessage(513, false);
        return;
    }
    auto* window = new frmProductSupplied;
    window->setProperty(kDataSource, QStringLiteral("Supplier"));
    window->setProperty(kRetrievalMode, QStringLiteral("InternalUniqueId"));
    window->setProperty(kIdentificationID, key);
    window->setProperty(kSelectedItemName, name);
    if (opener)
        WindowRegistry::moveTo(window, WindowRegistry::positionOf(opener) + QPoint(300, 300));
    ShowModalWindow(window);
}
