#include "DataControlModel.h"

#include "Currency.h"
#include "DatabaseHelpers.h"
#include "OptionsRecord.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// A grid shows a few dozen rows; a smaller page makes every read, the first
// paint's included, cheaper than a view that fetches 256 rows at once.
constexpr int kPageSize = 64;
constexpr int kPagesKept = 24;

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

} // namespace

DataControlModel::DataControlModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataControlModel::reset(const QString& connectionName, const QString& sql,
                             const QString& countSql, const QVariantList& values, Rows rows,
                             const QStringList& fields)
{
    beginResetModel();
    m_connectionName = connectionName;
    m_sql = sql;
    m_countSql = countSql;
    m_values = values;
    m_rowCount = rows.count;
    m_count = rows.exact ? Count::Exact : Count::AtLeast;
    // More than enough for the scroll bar's handle to have its smallest size over a
    // grid of a few dozen rows.
    m_shownRows = std::min(rows.count, kFirstRowsShown);
    m_showAllQueued = false;
    m_fields = fields;
    m_captions.clear();
    m_pages.clear();
    m_recentPages.clear();
    m_knownRow = -1;
    m_knownValues.clear();
    m_unreadableFrom.reset();
    m_readFailure.reset();
    ++m_resets;
    mapColumnFormats();
    endResetModel();
}

void DataControlModel::clear()
{
    reset(QString(), QString(), QString(), {}, {}, {});
}

int DataControlModel::totalRows()
{
    if (m_count != Count::AtLeast)
        return m_rowCount;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    bool counted = q.prepare(m_countSql);
    for (const QVariant& v : m_values)
        q.addBindValue(v);
    counted = counted && q.exec() && q.next();
    if (!counted) {
        // Not tried again on every question: a read that failed here fails again.
        m_readFailure = reportDatabaseError(QStringLiteral("count the list's rows"), q);
        m_count = Count::Failed;
        emit rowsUnreadable(m_rowCount);
        return m_rowCount;
    }
    const int rows = q.value(0).toInt();
    m_count = Count::Exact;
    if (rows < m_shownRows) {
        // Rows were deleted elsewhere since the list was read.
        beginRemoveRows(QModelIndex(), rows, m_shownRows - 1);
        m_shownRows = rows;
        endRemoveRows();
    }
    m_rowCount = rows;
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
    if (m_shownRows > 0 && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(m_shownRows - 1, int(m_fields.size()) - 1),
                         {Qt::TextAlignmentRole});
}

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
    if (m_shownRows > 0 && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(m_shownRows - 1, int(m_fields.size()) - 1));
}

void DataControlModel::showAllRows()
{
    const int rows = totalRows();
    if (m_shownRows >= rows)
        return;
    beginInsertRows(QModelIndex(), m_shownRows, rows - 1);
    m_shownRows = rows;
    endInsertRows();
}

void DataControlModel::showRowsThrough(int row)
{
    if (row >= m_shownRows)
        showAllRows();
}

bool DataControlModel::readPage(int pageIndex, QList<QVariant>* rows, QSqlQuery& q) const
{
    q.setForwardOnly(true);
    bool read = q.prepare(m_sql + QStringLiteral(" LIMIT ? OFFSET ?"));
    for (const QVariant& v : m_values)
        q.addBindValue(v);
    q.addBindValue(kPageSize);
    q.addBindValue(pageIndex * kPageSize);
    read = read && q.exec();
    const int columns = int(m_fields.size());
    rows->reserve(kPageSize * columns);
    while (read && q.next()) {
        for (int c = 0; c < columns; ++c)
            rows->append(q.value(c));
    }
    // The end of the rows and a row that cannot be read look alike but for the error.
    return read && q.lastError().type() == QSqlError::NoError;
}

int DataControlModel::firstUnreadableRow(int failedPage, qsizetype valuesRead) const
{
    // A page is read by counting past the rows before it, so a row that cannot be read
    // mostly fails every page after it too: the first page that fails is found by halving.
    const qsizetype columns = std::max<qsizetype>(m_fields.size(), 1);
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    int good = 0; // every page before it was read
    int failed = failedPage;
    while (good < failed) {
        const int middle = good + (failed - good) / 2;
        QList<QVariant> rows;
        QSqlQuery probe(db);
        if (m_pages.value(middle).size() == kPageSize * columns || readPage(middle, &rows, probe)) {
            good = middle + 1;
        } else {
            failed = middle;
            valuesRead = rows.size();
        }
    }
    return failed * kPageSize + int(valuesRead / columns);
}

const QList<QVariant>* DataControlModel::page(int pageIndex) const
{
    const auto found = m_pages.constFind(pageIndex);
    if (found != m_pages.constEnd()) {
        m_recentPages.removeOne(pageIndex);
        m_recentPages.append(pageIndex);
        return &found.value();
    }
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    QList<QVariant> rows;
    if (!readPage(pageIndex, &rows, q)) {
        m_readFailure = reportDatabaseError(m_sql, q);
        const int readable = firstUnreadableRow(pageIndex, rows.size());
        m_unreadableFrom = std::min(readable, m_unreadableFrom.value_or(readable));
        // Not while a view paints: the rows go once this event has been handled, before the
        // database's trouble is told.
        auto* self = const_cast<DataControlModel*>(this);
        QMetaObject::invokeMethod(
            self,
            [self, readable, rows = m_resets] {
                if (rows == self->m_resets)
                    self->cutRows(readable);
            },
            Qt::QueuedConnection);
    }
    if (m_recentPages.size() >= kPagesKept)
        m_pages.remove(m_recentPages.takeFirst());
    m_recentPages.append(pageIndex);
    return &m_pages.insert(pageIndex, std::move(rows)).value();
}

void DataControlModel::setKnownRow(int row, const QList<QVariant>& values)
{
    if (row < 0 || row >= m_rowCount || values.size() != m_fields.size())
        return;
    m_knownRow = row;
    m_knownValues = values;
}

void DataControlModel::cutRows(int rows)
{
    if (rows >= m_rowCount && m_count != Count::AtLeast)
        return;
    if (rows < m_shownRows) {
        beginRemoveRows(QModelIndex(), rows, m_shownRows - 1);
        m_shownRows = rows;
        endRemoveRows();
    }
    m_rowCount = std::min(m_rowCount, rows);
    m_count = Count::Failed;
    if (m_knownRow >= rows)
        m_knownRow = -1;
    emit rowsUnreadable(rows);
}

QVariant DataControlModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_fields.size() ||
        row >= m_unreadableFrom.value_or(m_rowCount))
        return {};
    if (row == m_knownRow && !m_pages.contains(row / kPageSize))
        return m_knownValues.at(column);
    const QList<QVariant>* rows = page(row / kPageSize);
    const qsizetype at = qsizetype(row % kPageSize) * m_fields.size() + column;
    if (!rows || at >= rows->size())
        return {};
    return rows->at(at);
}

QString DataControlModel::displayText(int column, const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return QString();
    const Format format = m_columnFormats.value(column, Format::Plain);
    if (format == Format::YesNo && !value.toString().isEmpty())
        return value.toDouble() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (format == Format::Amount && isNumber(value)) {
        if (const auto amount = Currency::fromDouble(value.toDouble())) {
            const QString decimal = OptionsRecord.DecimalSymbol.isEmpty()
                                        ? QStringLiteral(".")
                                        : OptionsRecord.DecimalSymbol;
            return amount->toDisplayText(decimal, OptionsRecord.ThousandSymbol);
        }
    }
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

int DataControlModel::rowCount(const QModelIndex& parent) const
{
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
        m_showAllQueued = true;
        QMetaObject::invokeMethod(const_cast<DataControlModel*>(this),
                                  &DataControlModel::showAllRows, Qt::QueuedConnection);
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return displayText(index.column(), value(index.row(), index.column()));
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole:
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
