/*
 * Lists the products of one supplier in a grid that the user can sort, open and print. A new
 * window gets its supplier's key and name from properties that showForSupplier sets before showing
 * it modal. The first showEvent runs loadWindow, which filters the data control to that supplier,
 * fills the sort box and title, then formats the grid. formatProductSuppliedGrid uses kColumns to
 * choose which fields are shown, with what caption and how wide, and sortRows reapplies it after
 * each sort. Opening a product edits it in the product window and then refreshes the list.
 */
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
#include "RecordOpeners.h"
#include "SupplierRecord.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

namespace {

const QString kProductWindow = QStringLiteral("frmProductEntryModifier");
const QString kOpenProduct = QStringLiteral("Open Product");

struct GridColumn
{
    const char* field;
    const char* caption;
    int width;
};

// In the window's 8.25-point font, the amount columns show every amount below
// 100,000 whole; the six fill the grid's 584 pixels.
constexpr GridColumn kColumns[] = {
    {"ProductID", "Product ID", 110}, {"BriefDescription", "Brief Description", 232},
    {"UnitCost", "Cost", 56},         {"UnitPrice", "Price", 56},
    {"Quantity", "Qty", 40},          {"Category", "Category", 90}};

// Looks a field up in kColumns, ignoring case; nullptr means the grid hides that field.
const GridColumn* gridColumn(const QString& field)
{
    for (const GridColumn& c : kColumns) {
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

} // namespace

frmProductSupplied::frmProductSupplied(QWidget* parent)
    : SelectedItemWindow(
          {QStringLiteral("frmProductSupplied"),
           QStringLiteral("Product Supplied"),
           QStringLiteral("adoProductList"),
           QStringLiteral("ProductInternalUniqueID"),
           {QStringLiteral("UnitCost"), QStringLiteral("UnitPrice")},
           {},
           {{kOpenProduct, QStyle::SP_DialogOpenButton},
            {QStringLiteral("Print Preview Product List"), QStyle::SP_FileDialogContentsView},
            {QStringLiteral("Print Product List"), QStyle::SP_ComputerIcon},
            {}},
           QStringLiteral("lblProductListTitle"),
           QString(),
           AppGlobals::ProductTitleColor,
           QStringLiteral("dgdProductList"),
           QStringLiteral("Products supplied"),
           QStringLiteral("products")},
          parent)
{
    // The list windows' font, in which the columns are measured.
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    sortBox()->setMinimumWidth(Twips::toPixels(2200));
    // The grid keeps its designed size; the window fits around it.
    setFixedSize(sizeHint());
}

void frmProductSupplied::showEvent(QShowEvent* event)
{
    // Guards so the load runs only on the first showing, after the opener's properties are already
    // set.
    if (!m_loaded) {
        m_loaded = true;
        loadWindow();
    }
    QDialog::showEvent(event);
}

void frmProductSupplied::loadWindow()
{
    // Open Product is enabled only when a product window can be created.
    toolBar()
        ->findChild<QAction*>(kOpenProduct)
        ->setEnabled(WindowRegistry::hasFactory(kProductWindow));
    const QString source = member(kDataSource);
    // Only a "Supplier" source filters rows. For example, "Supplier" makes the filter field
    // "SupplierInternalUniqueID", matched against the supplier's key and ordered by
    // BriefDescription.
    if (source.compare(QLatin1String("supplier"), Qt::CaseInsensitive) == 0) {
        // A failed filter is reported, but the sort box and title are still filled.
        if (!SetAdodcFilteredRecordSource(
                *dataControl(), AppGlobals::DatabaseFileName, QStringLiteral("tblProduct"),
                source + QStringLiteral("InternalUniqueID"), keyValue(member(kIdentificationID)),
                QStringLiteral("BriefDescription"), QString()))
            ReportFailure(Failure::Read, QStringLiteral("products"), dataControl()->lastFailure());
        FillComboBoxFromSettings(sortBox(), QStringLiteral("Product"));
        titleBand()->setText(QStringLiteral(" Product supplied by \"") + member(kSelectedItemName) +
                             QLatin1Char('"'));
    }
    // Starts on the second sort choice when the box has more than one.
    if (sortBox()->count() > 1)
        sortBox()->setCurrentIndex(1);
    formatProductSuppliedGrid();
    grid()->setFocus();
}

void frmProductSupplied::sortRows()
{
    // The sort is always ascending on the field chosen in the sort box.
    dataControl()->setSort(GetSelectedSettingFieldName(sortBox()), Qt::AscendingOrder);
    formatProductSuppliedGrid();
}

int frmProductSupplied::columnWidth(const QString& field, int rowCount)
{
    const GridColumn* column = gridColumn(field);
    if (!column)
        return 0;
    // With more rows than kRowsWithoutScrollBar, ProductID narrows from 110 to 93 pixels, so the
    // six columns take 567 pixels instead of 584.
    if (rowCount > kRowsWithoutScrollBar &&
        field.compare(QLatin1String("ProductID"), Qt::CaseInsensitive) == 0)
        return 93;
    return column->width;
}

void frmProductSupplied::formatProductSuppliedGrid()
{
    const QStringList fields = dataControl()->fieldNames();
    QAbstractItemModel* model = dataControl()->model();
    const int rows = dataControl()->recordCount();
    // Each field of the data control is either hidden or given a caption, made visible and sized,
    // so fields missing from kColumns never show.
    for (int c = 0; c < fields.size(); ++c) {
        const GridColumn* column = gridColumn(fields.at(c));
        if (!column) {
            grid()->setColumnHidden(c, true);
            continue;
        }
        model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(column->caption));
        grid()->setColumnHidden(c, false);
        grid()->setColumnWidth(c, columnWidth(fields.at(c), rows));
    }
}

void frmProductSupplied::openSelectedProduct()
{
    if (!WindowRegistry::hasFactory(kProductWindow))
        return;
    // A negative row means no product can be opened.
    const int row = selectedRow(133, 120);
    if (row < 0)
        return;
    // Column 1's text is checked against product windows already open; if one is open, message 134
    // is shown and nothing else happens.
    if (IsProductEntryModifierOpen(dataControl()->text(row, 1))) {
        ShowMessage(134, false);
        return;
    }
    const QString key = dataControl()->text(row, 0);
    // The key in column 0 is stored before the product window is created.
    setProperty(kCurrentKey, key);
    QWidget* product = WindowRegistry::create(kProductWindow);
    if (!product)
        return;
    OpenProductEntryModifier(key, QStringLiteral("ProductEdit"), product,
                             WindowRegistry::handleOf(this), true);
    // A product that was deleted or given another supplier leaves the list.
    grid()->clearSelection();
    dataControl()->refresh();
}

void frmProductSupplied::printProductsSupplied(bool preview)
{
    // With no rows there is nothing to print.
    if (!hasRows(133))
        return;
    // The listing is built from the supplier's product query and sorted by the sort box's field,
    // not taken from the grid's rows.
    PrintProductListing(QStringLiteral("Products Supplied by ") + member(kSelectedItemName),
                        preview, SupplierRecord::productsSql(member(kIdentificationID)), false,
                        GetSelectedSettingFieldName(sortBox()));
}

void frmProductSupplied::processToolBarCommand(const QString& command)
{
    // Commands match without regard to case; any other command is ignored.
    const QString lower = command.toLower();
    if (lower == QLatin1String("open product"))
        openSelectedProduct();
    else if (lower == QLatin1String("print preview product list"))
        printProductsSupplied(true);
    else if (lower == QLatin1String("print product list"))
        printProductsSupplied(false);
}

void frmProductSupplied::showForSupplier(QWidget* opener, const QString& key, const QString& name)
{
    // With no key, no window is created.
    if (key.isEmpty()) {
        ShowMessage(513, false);
        return;
    }
    auto* window = new frmProductSupplied;
    // These properties must be set before the modal show, because loadWindow reads them on the
    // first showEvent.
    window->setProperty(kDataSource, QStringLiteral("Supplier"));
    window->setProperty(kRetrievalMode, QStringLiteral("InternalUniqueId"));
    window->setProperty(kIdentificationID, key);
    window->setProperty(kSelectedItemName, name);
    if (opener)
        WindowRegistry::moveTo(window, WindowRegistry::positionOf(opener) + QPoint(300, 300));
    ShowModalWindow(window);
}
