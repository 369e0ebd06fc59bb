/*
 * Serves a data control's rows to a grid, reading them from SQLite a page of 64 rows at a time and
 * keeping only recently used pages. count() measures a source and reset() installs it together
 * with that measure, as Exact, AtLeast or Cut. The first paint in data() queues showAllRows(), so
 * the full count is taken and shown only after the first rows are on screen. value() goes through
 * page(), which reads along the record source's order, or by rowid once the table's readable rows
 * have been found past damage. Work queued from const reads carries m_resets, so it does nothing
 * once the rows have been reset since.
 */
#include "DataControlModel.h"

#include "Currency.h"
#include "DatabaseHelpers.h"
#include "OptionsRecord.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

namespace {

// A grid shows a few dozen rows; a smaller page makes every read, the first
// paint's included, cheaper than a view that fetches 256 rows at once.
constexpr int kPageSize = 64;
// At most 24 pages, 1536 rows' values, stay in memory; the page used least recently is dropped
// first.
constexpr int kPagesKept = 24;

// Only integer and double types count: a string of digits is neither right-aligned nor shown as an
// amount.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Runs a statement that takes values, up to its first row: false, with q on its error, when
// it gives none.
bool givesRow(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : values)
        q.addBindValue(v);
    // False both when the statement fails and when it gives no row; callers tell the two apart by
    // q's lastError.
    return q.exec() && q.next();
}

// Whether a walk along the rows' order reaches row: a row comes, without error.
bool reachesRow(const QSqlDatabase& db, const DataControlModel::Source& source, int row)
{
    QSqlQuery q(db);
    // OFFSET counts rows from 0, so row 100 asks for the 101st row along the order.
    return givesRow(q, source.positions + QStringLiteral(" LIMIT 1 OFFSET ?"),
                    source.values + QVariantList{row});
}

// The number of rows a walk along the order reaches, those before known being reached:
// the first row it does not reach, found by halving. A row is reached by counting past
// those before it, so from the first row out of reach on, none is reached.
int reachedRows(const DataControlModel::Source& source, int known)
{
    // Steps outward by doubling from the known rows, then halves the gap. For example, with known
    // 0 it tests row 63; if that is reached it tests 64 + 127 = 191; if 191 is missed, the halving
    // searches between 64 and 191. The doubling stays at or below half of int's maximum.
    const QSqlDatabase db = QSqlDatabase::database(source.connectionName, false);
    int reached = known;
    int missed = -1;
    for (int step = std::max(known, kPageSize); missed < 0;
         step = std::min(step, std::numeric_limits<int>::max() / 4) * 2) {
        const int row = reached + step - 1;
        if (reachesRow(db, source, row))
            reached = row + 1;
        else
            missed = row;
    }
    // Every row before reached is reached and missed is not, so the loop ends on the first row out
    // of reach.
    while (reached < missed) {
        const int middle = reached + (missed - reached) / 2;
        if (reachesRow(db, source, middle))
            reached = middle + 1;
        else
            missed = middle;
    }
    return reached;
}

} // namespace

DataControlModel::DataControlModel(QObject* parent) : QAbstractTableModel(parent) {}

// With a limit, at most limit rows are counted along the order. For example, limit 500 over 120
// rows gives 120 and complete; 500 rows or more give 500, not complete, which reset() keeps as
// AtLeast. A limit below 0 counts every row.
DataControlModel::Reach DataControlModel::count(const Source& source, int limit, int known)
{
    // A source with no rows SQL gives an empty Reach.
    if (source.rows.isEmpty())
        return {};
    const QSqlDatabase db = QSqlDatabase::database(source.connectionName, false);
    QSqlQuery q(db);
    if (givesRow(q,
                 QStringLiteral("SELECT count(*) FROM (") + source.positions +
                     QStringLiteral(" LIMIT ?)"),
                 source.values + QVariantList{limit})) {
        const int rows = q.value(0).toInt();
        return {rows, limit < 0 || rows < limit, std::nullopt, true, std::nullopt};
    }
    // When counting fails, the table's readable rows are tried first; only without them is the
    // number found by walking the order, and it is then not complete.
    Reach reach;
    reach.failure = reportDatabaseError(QStringLiteral("count the list's rows"), q);
    // The failed statement is finished before other statements run on the connection.
    q.finish();
    if (std::optional<ReadableRows> readable = findReadableRows(db, source.table)) {
        reach.rows = int(readable->keys.size()) + readable->unreadable;
        reach.readable = std::move(readable);
        return reach;
    }
    reach.rows = reachedRows(source, known);
    reach.complete = false;
    return reach;
}

void DataControlModel::reset(const Source& source, const QStringList& fields, const Reach& counted)
{
    beginResetModel();
    m_source = source;
    m_rowCount = counted.rows;
    m_readable = counted.readable;
    // A failure with no readable rows leaves the count cut short; otherwise it is exact only when
    // count() found it complete.
    m_count = counted.failure && !counted.readable ? Count::Cut
              : counted.complete                   ? Count::Exact
                                                   : Count::AtLeast;
    // Rows counted along the order are known to be reached, so reaches() asks the database only
    // beyond them.
    m_reachable = counted.alongOrder ? counted.rows : 0;
    // More than enough for the scroll bar's handle to have its smallest size over a
    // grid of a few dozen rows.
    m_shownRows = std::min(counted.rows, kFirstRowsShown);
    m_showAllQueued = false;
    m_fields = fields;
    m_captions.clear();
    m_pages.clear();
    m_recentPages.clear();
    m_knownRow = -1;
    m_knownValues.clear();
    m_unreachableFrom.reset();
    m_unreadableRows.clear();
    m_unreadableQueued = false;
    m_tableLookedAt = false;
    m_readFailure = counted.failure;
    // Queued work compares its saved value with this one and does nothing after a newer reset.
    ++m_resets;
    mapColumnFormats();
    endResetModel();
}

void DataControlModel::clear()
{
    reset(Source(), {}, Reach());
}

// Counts only while the number is AtLeast; an exact or cut count is returned as it stands.
int DataControlModel::totalRows()
{
    if (m_count != Count::AtLeast)
        return m_rowCount;
    // Counted as SQLite counts fastest, from its smallest index. Only when that fails are
    // the rows counted along their order, which finds how far that way reaches them.
    QSqlQuery q(QSqlDatabase::database(m_source.connectionName, false));
    const bool counted = givesRow(q, m_source.count, m_source.values);
    int rows = counted ? q.value(0).toInt() : 0;
    if (!counted) {
        const DbFailure failure = reportDatabaseError(QStringLiteral("count the list's rows"), q);
        if (!m_readFailure)
            m_readFailure = failure;
        q.finish();
        // Falls back to count() with no limit, starting the walk from the rows already known to be
        // reached.
        Reach reach = count(m_source, -1, m_reachable);
        if (reach.readable) {
            useReadableRows(std::move(*reach.readable), true);
            return m_rowCount;
        }
        // The rows could be neither counted nor read past damage: the list ends where the walk
        // stopped.
        if (reach.failure) {
            cutRows(reach.rows);
            return m_rowCount;
        }
        rows = reach.rows;
        m_reachable = rows;
    }
    q.finish();
    m_count = Count::Exact;
    // Rows were deleted elsewhere since the list was read.
    showNoMoreRowsThan(rows);
    m_rowCount = rows;
    // The row whose values were given from outside is dropped when it lies past the end.
    if (m_knownRow >= rows)
        m_knownRow = -1;
    emit rowsCounted(rows);
    return rows;
}

void DataControlModel::setAmountFields(const QStringList& fields)
{
    m_amountFields = fields;
    mapColumnFormats();
}

void DataControlModel::setYesNoFields(const QStringList& fields)
{
    m_yesNoFields = fields;
    mapColumnFormats();
}

void DataControlModel::setCellAlignment(Qt::Alignment alignment)
{
    m_cellAlignment = alignment;
    repaintShownRows({Qt::TextAlignmentRole});
}

// Field names match without case; a field in both lists shows as an amount.
void DataControlModel::mapColumnFormats()
{
    m_columnFormats.clear();
    for (const QString& f : m_fields) {
        if (m_amountFields.contains(f, Qt::CaseInsensitive))
            m_columnFormats << Format::Amount;
        else if (m_yesNoFields.contains(f, Qt::CaseInsensitive))
            m_columnFormats << Format::YesNo;
        else
            m_columnFormats << Format::Plain;
    }
    repaintShownRows();
}

void DataControlModel::showAllRows()
{
    showRowsUpTo(totalRows());
}

// Views are told of the inserted rows; asking for fewer rows than are shown does nothing.
void DataControlModel::showRowsUpTo(int rows)
{
    if (m_shownRows >= rows)
        return;
    beginInsertRows(QModelIndex(), m_shownRows, rows - 1);
    m_shownRows = rows;
    endInsertRows();
}

// Views are told of the removed rows; asking for more rows than are shown does nothing.
void DataControlModel::showNoMoreRowsThan(int rows)
{
    if (rows >= m_shownRows)
        return;
    beginRemoveRows(QModelIndex(), rows, m_shownRows - 1);
    m_shownRows = rows;
    endRemoveRows();
}

void DataControlModel::repaintShownRows(const QList<int>& roles)
{
    if (m_shownRows > 0 && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(m_shownRows - 1, int(m_fields.size()) - 1), roles);
}

// Any row not yet shown makes all rows shown, which counts them when the count is not exact.
void DataControlModel::showRowsThrough(int row)
{
    if (row >= m_shownRows)
        showAllRows();
}

// Appends each row's values one after another, m_fields.size() per row, and returns how many rows
// came. The source's values are bound first, then LIMIT and OFFSET in that order. On a failed
// prepare or exec it returns 0 and q holds the error.
int DataControlModel::readRows(int first, int count, QList<QVariant>* rows, QSqlQuery& q) const
{
    q.setForwardOnly(true);
    bool read = q.prepare(m_source.rows + QStringLiteral(" LIMIT ? OFFSET ?"));
    for (const QVariant& v : m_source.values)
        q.addBindValue(v);
    q.addBindValue(count);
    q.addBindValue(first);
    read = read && q.exec();
    const int columns = int(m_fields.size());
    int got = 0;
    while (read && q.next()) {
        for (int c = 0; c < columns; ++c)
            rows->append(q.value(c));
        ++got;
    }
    return got;
}

// Answers from m_reachable when it can; otherwise asks the database, and on a miss either turns to
// the readable rows or finds where the walk stops.
bool DataControlModel::reaches(int row) const
{
    if (row < m_reachable)
        return true;
    const QSqlDatabase db = QSqlDatabase::database(m_source.connectionName, false);
    if (reachesRow(db, m_source, row)) {
        m_reachable = row + 1;
        return true;
    }
    if (std::optional<ReadableRows> readable = findReadableRows(db, m_source.table)) {
        useReadableRows(std::move(*readable), false);
        return false;
    }
    const int reached = reachedRows(m_source, m_reachable);
    // The smallest point of no return found so far is kept.
    m_unreachableFrom = std::min(reached, m_unreachableFrom.value_or(reached));
    // Not while a view paints: the rows go once this event has been handled, before the
    // database's trouble is told.
    auto* self = const_cast<DataControlModel*>(this);
    // The rows are cut after the current event, and only if no reset has come between.
    QMetaObject::invokeMethod(
        self,
        [self, reached, resets = m_resets] {
            if (resets == self->m_resets)
                self->cutRows(reached);
        },
        Qt::QueuedConnection);
    return false;
}

// True only the first time after a reset, and only when the whole table reads with no unreadable
// or missing rows; the rows are then read by rowid.
bool DataControlModel::readsPastADamagedWay() const
{
    // Damaged cells of the order's index leave the walk along it whole while every row read
    // past them fails; a damaged row of the table fails alone. The table is read once.
    if (std::exchange(m_tableLookedAt, true))
        return false;
    std::optional<ReadableRows> readable =
        findReadableRows(QSqlDatabase::database(m_source.connectionName, false), m_source.table);
    if (!readable || readable->unreadable > 0 || readable->missing)
        return false;
    useReadableRows(std::move(*readable), false);
    return true;
}

// Every failure is reported, but only the first is kept as the reason.
void DataControlModel::noteReadFailure(const QSqlQuery& q) const
{
    // The first failure of this reading of the rows is told; the rows found unreadable
    // after it show as such and in the count text, not in another message.
    if (m_readFailure)
        reportDatabaseError(m_source.rows, q.lastError());
    else
        m_readFailure = reportDatabaseError(m_source.rows, q);
}

// Several rows found unreadable in one event give one unreadableRowsFound signal, sent once that
// event has been handled.
void DataControlModel::markUnreadable(int row) const
{
    m_unreadableRows.insert(row);
    if (std::exchange(m_unreadableQueued, true))
        return;
    auto* self = const_cast<DataControlModel*>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->m_unreadableQueued = false;
            emit self->unreadableRowsFound();
        },
        Qt::QueuedConnection);
}

// m_recentPages lists page numbers from oldest to newest use; a hit moves its page to the end.
const QList<QVariant>* DataControlModel::page(int pageIndex) const
{
    const auto found = m_pages.constFind(pageIndex);
    if (found != m_pages.constEnd()) {
        m_recentPages.removeOne(pageIndex);
        m_recentPages.append(pageIndex);
        return &found.value();
    }
    QList<QVariant> rows = m_readable ? readByRowid(pageIndex) : readAlongOrder(pageIndex);
    // Once 24 pages are kept, the oldest goes before the new one is stored.
    if (m_recentPages.size() >= kPagesKept)
        m_pages.remove(m_recentPages.takeFirst());
    m_recentPages.append(pageIndex);
    return &m_pages.insert(pageIndex, std::move(rows)).value();
}

// Reads the rows in stretches between rows known to be unreadable. For example, page 2 with row
// 130 unreadable reads rows 128 and 129, leaves 130 blank, then reads 131 to 191. No row at or
// past m_unreachableFrom is read.
QList<QVariant> DataControlModel::readAlongOrder(int pageIndex) const
{
    const qsizetype columns = m_fields.size();
    const int end = std::min(pageIndex * kPageSize + kPageSize,
                             m_unreachableFrom.value_or(std::numeric_limits<int>::max()));
    QList<QVariant> rows;
    rows.reserve(kPageSize * columns);
    const auto skipRow = [&rows, columns] { rows.resize(rows.size() + columns); };
    int row = pageIndex * kPageSize;
    while (row < end) {
        // A row known to be unreadable is not read again: the rows around it are.
        const auto unreadable = m_unreadableRows.lower_bound(row);
        if (unreadable != m_unreadableRows.end() && *unreadable == row) {
            skipRow();
            ++row;
            continue;
        }
        const int stop = unreadable != m_unreadableRows.end() ? std::min(*unreadable, end) : end;
        QSqlQuery q(QSqlDatabase::database(m_source.connectionName, false));
        // row advances by the rows actually read, which on failure points at the row that failed.
        row += readRows(row, stop - row, &rows, q);
        if (q.lastError().type() == QSqlError::NoError) {
            // The end of the rows, or the next one known to be unreadable.
            if (row < stop)
                break;
            continue;
        }
        noteReadFailure(q);
        // When the failing row is out of reach, or the order's index is what fails, the page is
        // read by rowid if the readable rows are known, and otherwise ends here; else only this
        // row is marked and skipped.
        if (!reaches(row) || readsPastADamagedWay()) {
            if (m_readable)
                return readByRowid(pageIndex);
            break;
        }
        markUnreadable(row);
        skipRow();
        ++row;
    }
    return rows;
}

// Row positions index m_readable->keys; positions from keys.size() up to readableRowCount() stand
// for the unreadable rows and stay blank.
QList<QVariant> DataControlModel::readByRowid(int pageIndex) const
{
    const qsizetype columns = m_fields.size();
    const QList<qint64>& keys = m_readable->keys;
    const int end = std::min(pageIndex * kPageSize + kPageSize, readableRowCount());
    QList<QVariant> rows;
    rows.reserve(kPageSize * columns);
    QSqlQuery q(QSqlDatabase::database(m_source.connectionName, false));
    q.setForwardOnly(true);
    const bool prepared = q.prepare(QStringLiteral("SELECT * FROM ") + m_source.table.table +
                                    QStringLiteral(" WHERE rowid = ?"));
    for (int row = pageIndex * kPageSize; row < end; ++row) {
        if (row < keys.size() && !isUnreadable(row)) {
            if (prepared) {
                q.bindValue(0, keys.at(row));
                if (q.exec() && q.next()) {
                    for (int c = 0; c < columns; ++c)
                        rows.append(q.value(c));
                    continue;
                }
            }
            // A row deleted since is left blank; one on a damaged page is unreadable.
            if (q.lastError().type() != QSqlError::NoError) {
                noteReadFailure(q);
                markUnreadable(row);
            }
        }
        // A blank row keeps the page's layout of m_fields.size() values per row.
        rows.resize(rows.size() + columns);
    }
    return rows;
}

int DataControlModel::readableRowCount() const
{
    return m_readable ? int(m_readable->keys.size()) + m_readable->unreadable : 0;
}

// Drops everything tied to positions along the order, since positions now follow the list of
// rowids. tellNow settles the count at once; otherwise it is settled after the current event,
// unless a reset came between.
void DataControlModel::useReadableRows(ReadableRows found, bool tellNow) const
{
    auto* self = const_cast<DataControlModel*>(this);
    m_readable = std::move(found);
    // The rows found unreadable and the pages read along the order may stand elsewhere now.
    m_pages.clear();
    m_recentPages.clear();
    m_unreadableRows.clear();
    m_unreachableFrom.reset();
    self->m_knownRow = -1;
    if (tellNow) {
        self->settleReadableRows();
        return;
    }
    QMetaObject::invokeMethod(
        self,
        [self, resets = m_resets] {
            if (resets == self->m_resets)
                self->settleReadableRows();
        },
        Qt::QueuedConnection);
}

// Removing and then inserting leaves exactly readableRowCount() rows shown whether the list grew
// or shrank; the count becomes exact.
void DataControlModel::settleReadableRows()
{
    const int rows = readableRowCount();
    m_count = Count::Exact;
    showNoMoreRowsThan(rows);
    m_rowCount = rows;
    showRowsUpTo(rows);
    repaintShownRows();
    emit rowsReadPastDamage(rows);
}

// True when the rows are already read by rowid or readable rows are found; the given failure
// becomes the reason only when none is kept.
bool DataControlModel::readPastDamage(const DbFailure& failure)
{
    if (m_readable)
        return true;
    std::optional<ReadableRows> readable =
        findReadableRows(QSqlDatabase::database(m_source.connectionName, false), m_source.table);
    if (!readable)
        return false;
    if (!m_readFailure)
        m_readFailure = failure;
    useReadableRows(std::move(*readable), true);
    return true;
}

// nullopt while reading along the order; -1 when the rowid is not among the readable rows.
std::optional<int> DataControlModel::rowOfRowid(qint64 rowid) const
{
    if (!m_readable)
        return std::nullopt;
    return int(m_readable->keys.indexOf(rowid));
}

bool DataControlModel::isUnreadable(int row) const
{
    if (m_unreadableRows.count(row) > 0)
        return true;
    // Positions past the readable keys but within the count are the table's unreadable rows.
    return m_readable && row >= m_readable->keys.size() && row < readableRowCount();
}

int DataControlModel::unreadableRows() const
{
    return int(m_unreadableRows.size()) + (m_readable ? m_readable->unreadable : 0);
}

// Ignored for a row outside the count or values whose number does not match the fields; value()
// serves them until that row's page is read.
void DataControlModel::setKnownRow(int row, const QList<QVariant>& values)
{
    if (row < 0 || row >= m_rowCount || values.size() != m_fields.size())
        return;
    m_knownRow = row;
    m_knownValues = values;
}

void DataControlModel::cutRows(int rows)
{
    // An exact or cut count is never raised by a cut.
    if (rows >= m_rowCount && m_count != Count::AtLeast)
        return;
    showNoMoreRowsThan(rows);
    // An AtLeast count takes the walk's number as it is. For example, AtLeast 500 cut at 300 gives
    // 300 rows, counted as Cut.
    m_rowCount = m_count == Count::AtLeast ? rows : std::min(m_rowCount, rows);
    m_count = Count::Cut;
    // Unreadable marks at or past the new end are dropped.
    m_unreadableRows.erase(m_unreadableRows.lower_bound(rows), m_unreadableRows.end());
    if (m_knownRow >= rows)
        m_knownRow = -1;
    emit rowsUnreadable(rows);
}

QVariant DataControlModel::value(int row, int column) const
{
    // Empty for rows outside the count, past the point of no return, or past the readable rows.
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_fields.size() ||
        row >= m_unreachableFrom.value_or(m_rowCount) || (m_readable && row >= readableRowCount()))
        return {};
    if (row == m_knownRow && !m_pages.contains(row / kPageSize))
        return m_knownValues.at(column);
    const QList<QVariant>* rows = page(row / kPageSize);
    // For example, row 130, column 2 of 5 fields: page 2, offset (130 % 64) * 5 + 2 = 12.
    const qsizetype at = qsizetype(row % kPageSize) * m_fields.size() + column;
    // A page that ended early gives an empty value for its missing rows.
    if (!rows || at >= rows->size())
        return {};
    return rows->at(at);
}

QString DataControlModel::displayText(int column, const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return QString();
    const Format format = m_columnFormats.value(column, Format::Plain);
    // Any non-zero value shows as Yes; a value whose text is empty falls through to the plain
    // text.
    if (format == Format::YesNo && !value.toString().isEmpty())
        return value.toDouble() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    // Only numeric values that Currency accepts are shown as amounts; the decimal symbol falls
    // back to "." when the options give none.
    if (format == Format::Amount && isNumber(value)) {
        if (const auto amount = Currency::fromDouble(value.toDouble())) {
            const QString decimal = OptionsRecord.DecimalSymbol.isEmpty()
                                        ? QStringLiteral(".")
                                        : OptionsRecord.DecimalSymbol;
            return amount->toDisplayText(decimal, OptionsRecord.ThousandSymbol);
        }
    }
    // Up to 15 significant digits, so stored doubles do not show binary noise.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

int DataControlModel::rowCount(const QModelIndex& parent) const
{
    // The rows shown so far, which can be fewer than the rows counted.
    return parent.isValid() ? 0 : m_shownRows;
}

int DataControlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataControlModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A view is painting rows: the rest are counted and announced after this paint.
    if ((m_shownRows < m_rowCount || m_count == Count::AtLeast) && !m_showAllQueued) {
        // Queued at most once per reset, so later paints do not queue it again.
        m_showAllQueued = true;
        QMetaObject::invokeMethod(const_cast<DataControlModel*>(this),
                                  &DataControlModel::showAllRows, Qt::QueuedConnection);
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const QVariant v = value(index.row(), index.column());
        // Said where the record's ID stands (the first column is its hidden key).
        if (isUnreadable(index.row()))
            return index.column() == std::min(1, columnCount() - 1)
                       ? QStringLiteral("Cannot be read")
                       : QString();
        return displayText(index.column(), v);
    }
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // A set alignment applies to every cell; otherwise numbers align right and all else left.
        if (m_cellAlignment)
            return int(*m_cellAlignment);
        if (isNumber(value(index.row(), index.column())))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DataControlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_captions.value(section, m_fields.at(section));
    return {};
}

bool DataControlModel::setHeaderData(int section, Qt::Orientation orientation,
                                     const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    // Stored as text, whether set through the display or the edit role.
    m_captions.insert(section, value.toString());
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags DataControlModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}
