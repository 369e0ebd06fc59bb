/*
 * Builds the shared record grid and turns what the user does on it into the panel's signals. The
 * constructor makes the data control, the sort box, the grid and the search box, and styles the
 * grid through setUpRecordGrid. It connects the grid's double click, its current-row changes and
 * Return in the search box. The window keeps the current key as a named property. showRow moves
 * the selection from code while m_showingRow is raised, so that only the user's moves emit
 * rowClicked.
 */
#include "RecordGridPanel.h"

#include "ControlFillers.h"
#include "DataControl.h"
#include "GridTextDelegate.h"
#include "OptionsRecord.h"
#include "RecordGrid.h"
#include "TextBoxes.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// The column of a field, without regard to case; -1 when the rows have none.
int fieldColumn(const QStringList& fields, const QString& field)
{
    for (int c = 0; c < fields.size(); ++c) {
        if (fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

} // namespace

// The panel is a child of window and goes with it. The data control also belongs to window, while
// the sort box and the grid belong to parent.
RecordGridPanel::RecordGridPanel(const Setup& setup, QWidget* window, QWidget* parent)
    : QObject(window), m_setup(setup), m_window(window), m_dataControl(new DataControl(window)),
      m_sortBox(new QComboBox(parent)), m_grid(new RecordGrid(parent)),
      m_searchBox(new QLineEdit(setup.searchPrompt))
{
    m_dataControl->setObjectName(setup.dataControlName);
    m_dataControl->setKeyField(setup.keyField);
    m_dataControl->setAmountFields(setup.amountFields);

    m_sortBox->setObjectName(QStringLiteral("cboSortOrder"));

    m_grid->setObjectName(setup.gridName);
    m_grid->setAccessibleName(setup.gridWords);
    // This call comes before the selection model is read for the connection below, because a
    // QTableView replaces its selection model whenever a model is set on it.
    const QFont headerFont = setUpRecordGrid(m_grid, m_dataControl->model());
    QHeaderView* header = m_grid->horizontalHeader();
    header->setDefaultAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) |
                                Qt::Alignment(Qt::TextWordWrap));
    // The header has room for two wrapped caption lines plus 6 pixels: with a header font 13
    // pixels high, the header is 2 * 13 + 6 = 32 pixels.
    header->setFixedHeight(2 * QFontMetrics(headerFont).height() + 6);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setGridStyle(Qt::SolidLine);
    setLightGridLines(m_grid);
    m_grid->setItemDelegate(new GridTextDelegate(m_grid));
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, &RecordGridPanel::openRequested);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // m_showingRow is true while showRow moves the selection, so only the user's moves
                // are reported. An invalid index, as when the selection is cleared, reports
                // nothing.
                if (!m_showingRow && current.isValid())
                    emit rowClicked(current.row());
            });

    m_searchBox->setObjectName(setup.searchBoxName);
    m_searchBox->setAccessibleName(setup.searchWords);
    m_searchBox->installEventFilter(this);
    connect(m_searchBox, &QLineEdit::returnPressed, this, &RecordGridPanel::searchRequested);
}

QLabel* RecordGridPanel::makeTitleBand(QWidget* parent, const QString& name, const QString& text,
                                       const QColor& colour)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(name);
    title->setAutoFillBackground(true);
    QFont font = designFont(QStringLiteral("Tahoma"), 14.25);
    font.setBold(true);
    title->setFont(font);
    QPalette palette = title->palette();
    // The text takes the parent's highlighted-text colour and the band takes the given colour.
    // setAutoFillBackground above is what makes the Window colour painted.
    palette.setColor(QPalette::WindowText, parent->palette().color(QPalette::HighlightedText));
    palette.setColor(QPalette::Window, colour);
    title->setPalette(palette);
    return title;
}

QString RecordGridPanel::currentKey() const
{
    // The property is read by the name in currentKeyMember. When it was never set, the invalid
    // QVariant gives an empty string.
    return m_window->property(m_setup.currentKeyMember.toLatin1().constData()).toString();
}

void RecordGridPanel::setCurrentKey(const QString& key)
{
    m_window->setProperty(m_setup.currentKeyMember.toLatin1().constData(), key);
}

QString RecordGridPanel::keyAt(int row) const
{
    return m_dataControl->text(row, fieldColumn(m_dataControl->fieldNames(), m_setup.keyField));
}

int RecordGridPanel::findRow(const QString& key) const
{
    bool number = false;
    // Keys are looked up as numbers: "42" is looked up as 42, while "A42" or an empty key gives -1
    // without asking the data control.
    const qlonglong value = key.toLongLong(&number);
    return number ? m_dataControl->findRow(value) : -1;
}

QString RecordGridPanel::sortField() const
{
    return GetSelectedSettingFieldName(m_sortBox);
}

void RecordGridPanel::fillSortBox(const QString& category, int index)
{
    m_sortBox->clear();
    FillComboBoxFromSettings(m_sortBox, category);
    // An index past the entries leaves the choice that FillComboBoxFromSettings made. A negative
    // index clears the choice, as QComboBox does for -1.
    if (index < m_sortBox->count())
        m_sortBox->setCurrentIndex(index);
}

void RecordGridPanel::formatColumns(const QList<Column>& columns, int rowsThatFit,
                                    const QString& overflowField, int overflowWidth)
{
    const QStringList fields = m_dataControl->fieldNames();
    QAbstractItemModel* model = m_dataControl->model();
    const bool overflow = m_dataControl->hasMoreRowsThan(rowsThatFit);
    for (int c = 0; c < fields.size(); ++c) {
        const Column* found = nullptr;
        for (const Column& column : columns) {
            // There is no break, so when a field is listed twice, the last entry gives its caption
            // and width.
            if (fields.at(c).compare(column.field, Qt::CaseInsensitive) == 0)
                found = &column;
        }
        m_grid->setColumnHidden(c, !found);
        if (!found)
            continue;
        model->setHeaderData(c, Qt::Horizontal, found->caption);
        // The column is narrowed only when there are more rows than fit: with rowsThatFit 19 and
        // 20 rows, overflowField gets overflowWidth in place of its listed width.
        const bool narrow =
            overflow && fields.at(c).compare(overflowField, Qt::CaseInsensitive) == 0;
        m_grid->setColumnWidth(c, narrow ? overflowWidth : found->width);
    }
}

void RecordGridPanel::showRow(int row)
{
    m_showingRow = true;
    if (row < 0) {
        m_grid->selectionModel()->clear();
    } else {
        const QStringList fields = m_dataControl->fieldNames();
        const int named =
            m_setup.selectionField.isEmpty() ? -1 : fieldColumn(fields, m_setup.selectionField);
        // The current cell is in the named field's column, else in the second column, else in the
        // first when there is only one field. With fields ID and Name and no selectionField,
        // column 1 is used.
        const int column = named >= 0 ? named : (fields.size() > 1 ? 1 : 0);
        const QModelIndex index = m_dataControl->model()->index(row, column);
        m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
        m_grid->scrollTo(index);
    }
    m_showingRow = false;
}

void RecordGridPanel::setGridBackground(const QColor& colour)
{
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Base, colour);
    m_grid->setPalette(palette);
}

void RecordGridPanel::resetSearchBox()
{
    m_searchBox->setText(m_setup.searchPrompt);
    SelectAllText(m_searchBox);
}

QString RecordGridPanel::searchText() const
{
    return m_searchBox->text().trimmed();
}

bool RecordGridPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A click in the search box selects its text whole, to be typed over.
    if (watched == m_searchBox && event->type() == QEvent::MouseButtonPress) {
        // Consuming the press keeps the click from placing the cursor and undoing the whole
        // selection. The focus is given by hand because the box no longer sees the press.
        m_searchBox->setFocus(Qt::MouseFocusReason);
        SelectAllText(m_searchBox);
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit openRequested();
            return true;
        case Qt::Key_Delete:
            emit deleteRequested();
            return true;
        default:
            // A nonzero code from NavigationKeyCode marks a navigation key. Other keys fall
            // through to the grid's own handling.
            if (const int code = NavigationKeyCode(key)) {
                emit navigationRequested(code);
                return true;
            }
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
