/*
 * Pairs a DataControl holding one document's lines with a RecordGrid that shows them. bind reads
 * the lines of a document key into the data control and calls format, which hides every field not
 * in kColumns and gives the rest their captions and widths. format runs again whenever the view is
 * resized, because the Product ID width depends on the view's height and the line count. The event
 * filter on the view turns Enter and Delete into the editRequested and deleteRequested signals,
 * and it moves through the lines on navigation keys. The selected line survives a rebind of the
 * same document, matched by product key.
 */
#include "DocumentLineGrid.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DocumentKind.h"
#include "DocumentRules.h"
#include "ListRecordSources.h"
#include "RecordGrid.h"
#include "Twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace {

// The row height handed to the narrowing rule, which uses it with the view's height to judge how
// many lines fit.
constexpr int kRowHeight = 16;
// format also uses this width to find the Product ID column, so no other column in kColumns may
// have this width or it would be narrowed too.
constexpr int kProductIdWidth = 170;
constexpr int kNarrowProductIdWidth = 154;

struct Column
{
    const char* field;
    const char* caption;
    int width;
};
// Only these fields are shown. The column order stays as the record source gives it, and this
// table does not change it.
const Column kColumns[] = {{"ProductID", "Product ID", kProductIdWidth},
                           {"BriefDescription", "Product Brief Description", 304},
                           {"UnitPrice", "Unit Price", 70},
                           {"DiscountRate", "Discount (%)", 75},
                           {"TaxRate", "Tax (%)", 50},
                           {"PurchasedQuantity", "Quantity", 50}};

} // namespace

DocumentLineGrid::DocumentLineGrid(const DocumentKind& kind, QObject* parent)
    : QObject(parent), m_kind(kind), m_rows(new DataControl(this)), m_view(new RecordGrid)
{
    // The names are built from the kind's name, so "Invoice" gives "adoInvoiceProductList" and
    // "dgdInvoiceProductList".
    m_rows->setObjectName(QStringLiteral("ado%1ProductList").arg(kind.name));
    m_rows->setKeyField(QStringLiteral("ProductInternalUniqueID"));
    m_view->setObjectName(QStringLiteral("dgd%1ProductList").arg(kind.name));
    m_view->setAccessibleName(kind.name + QStringLiteral(" items"));
    m_rows->setCellAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFont headerFont = setUpRecordGrid(m_view, m_rows->model());
    QHeaderView* header = m_view->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) |
                                Qt::Alignment(Qt::TextWordWrap));
    // Leaves room for two lines of header text plus 6 pixels, so a wrapped caption such as
    // "Product Brief Description" fits.
    header->setFixedHeight(2 * QFontMetrics(headerFont).height() + 6);
    m_view->setMinimumHeight(designedHeight());
    // The filter sees the view's key and resize events before the view handles them.
    m_view->installEventFilter(this);
    connect(m_view, &QTableView::doubleClicked, this, &DocumentLineGrid::editRequested);
}

int DocumentLineGrid::designedHeight()
{
    return Twips::toPixels(2970);
}

DbResult<void> DocumentLineGrid::bind(const QString& documentKey)
{
    // The line selected stays selected when the document's lines are shown again (a rate
    // given to them all), for a command that acts on it next.
    const int selected = selectedLine();
    // A key is kept only when the same document is bound again and a line is selected. Otherwise
    // it stays empty and nothing is selected afterwards.
    const QString kept =
        documentKey == m_documentKey && selected >= 0 ? productKey(selected) : QString();
    // Stored before binding so that the next call can compare against it, even if this bind fails.
    m_documentKey = documentKey;
    // By brief description, lines of the same description by product key (the
    // data control's key follows the order): the order, the same after every
    // save and restart, in which the report definitions print the lines.
    const bool bound = SetAdodcFilteredRecordSource(*m_rows, AppGlobals::DatabaseFileName,
                                                    m_kind.linesTable, m_kind.keyField, documentKey,
                                                    QStringLiteral("BriefDescription"), QString());
    // Runs even when binding failed, so the columns are laid out for whatever fields the data
    // control now has.
    format();
    if (!bound)
        return m_rows->lastFailure();
    // selectProduct does nothing when the kept line is gone, for example after it was deleted.
    if (!kept.isEmpty())
        selectProduct(kept);
    return {};
}

void DocumentLineGrid::format()
{
    QAbstractItemModel* model = m_rows->model();
    const QStringList fields = m_rows->fieldNames();
    for (int column = 0; column < fields.size(); ++column) {
        const Column* match = nullptr;
        for (const Column& c : kColumns) {
            if (fields.at(column) == QLatin1String(c.field))
                match = &c;
        }
        m_view->setColumnHidden(column, !match);
        if (!match)
            continue;
        model->setHeaderData(column, Qt::Horizontal, QString::fromLatin1(match->caption));
        int width = match->width;
        // Uses the current view height and record count, which is why both bind and every resize
        // call format.
        if (width == kProductIdWidth &&
            DocumentRules::narrowsProductIdColumn(m_kind, m_view->height(), kRowHeight,
                                                  m_rows->recordCount()))
            width = kNarrowProductIdWidth;
        m_view->setColumnWidth(column, width);
    }
}

int DocumentLineGrid::selectedLine() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    // Only the first selected row counts when several are selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString DocumentLineGrid::productKey(int line) const
{
    // The product key is read from column 1 of the data control's fields.
    return m_rows->text(line, 1);
}

void DocumentLineGrid::selectProduct(const QString& productKey)
{
    const int line = m_rows->findRow(productKey);
    if (line >= 0)
        m_view->selectRow(line);
}

bool DocumentLineGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets the view carry out its own resize after the columns are laid out.
    if (watched == m_view && event->type() == QEvent::Resize) {
        format();
        return false;
    }
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Key combinations with Ctrl or Alt are left to the view.
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const int key = keyEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit editRequested();
        return true;
    }
    if (key == Qt::Key_Delete) {
        emit deleteRequested();
        return true;
    }
    // A code of 0 means the key is not a navigation key, so the view handles it itself.
    const int code = NavigationKeyCode(key);
    if (code == 0)
        return false;
    // Syncs the data control's current row with the selection before moving, starting from the
    // first line when nothing is selected. The move then begins where the user sees the cursor.
    const int selected = selectedLine();
    if (selected >= 0)
        m_rows->setCurrentRow(selected);
    else if (m_rows->recordCount() > 0)
        m_rows->setCurrentRow(0);
    NavigateRecordByKey(*m_rows, code);
    if (m_rows->currentRow() >= 0)
        m_view->selectRow(m_rows->currentRow());
    // The navigation key is consumed even when there are no lines to move through.
    return true;
}
