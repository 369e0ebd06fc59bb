#include "DataControl.h"

#include "AppGlobals.h"
#include "DataControlModel.h"
#include "DatabaseHelpers.h"
#include "ProgramState.h"
#include "SqlIdentifier.h"
#include "SqliteHandle.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int kPageCacheKiB = 32 * 1024;

// The connection a closed list leaves on the file that the program keeps open anyway, by
// path: the next list on that file starts without opening it and reading its schema again.
QHash<QString, QString>& parkedConnections()
{
    static QHash<QString, QString> parked;
    return parked;
}

// A search for a row that gave none: no such row, or a row that could not be read.
void notFoundOrFailed(const QSqlQuery& q)
{
    if (q.lastError().type() != QSqlError::NoError)
        reportDatabaseError(QStringLiteral("find a row"), q);
}

bool keptOpenAnyway(const QString& path)
{
    const QSqlDatabase main = MainConnection();
    return main.isOpen() && main.databaseName() == path;
}

// False when the file was deleted or replaced under the connection since it was opened.
bool stillTheFile(const QSqlDatabase& db)
{
    sqlite3* handle = sqliteHandle(db);
    int moved = 1;
    return handle &&
           sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved == 0;
}

} // namespace

DataControl::DataControl(QObject* parent) : QObject(parent), m_model(new DataControlModel(this))
{
    connect(m_model, &DataControlModel::rowsCounted, this, &DataControl::recordsCounted);
    const auto rowsEndAt = [this](int rows) {
        if (m_currentRow >= rows) {
            m_currentRow = rows - 1;
            emit currentRowChanged(m_currentRow);
        }
        emit rowsUnreadable();
    };
    connect(m_model, &DataControlModel::rowsUnreadable, this, rowsEndAt);
    connect(m_model, &DataControlModel::rowsReadPastDamage, this, rowsEndAt);
    connect(m_model, &DataControlModel::unreadableRowsFound, this, &DataControl::rowsUnreadable);
}

DataControl::~DataControl()
{
    m_model->clear();
    releaseConnection();
}

void DataControl::releaseConnection()
{
    if (!m_connectionName.isEmpty() && !parkedConnections().contains(m_path) &&
        keptOpenAnyway(m_path))
        parkedConnections().insert(m_path, m_connectionName);
    else
        CloseADOConnection(m_connectionName);
    m_connectionName.clear();
    m_path.clear();
}

bool DataControl::openDatabase(const QString& fileName)
{
    const QString path = AppGlobals::DatabaseFolder + fileName;
    if (path == m_path && database().isOpen())
        return true;
    empty();
    releaseConnection();
    const QString parked = parkedConnections().take(path);
    if (!parked.isEmpty()) {
        const QSqlDatabase kept = QSqlDatabase::database(parked, false);
        if (kept.isOpen() && stillTheFile(kept) && keptOpenAnyway(path)) {
            m_connectionName = parked;
            m_path = path;
            return true;
        }
        CloseADOConnection(parked);
    }
    const DbResult<QSqlDatabase> db = OpenADOConnection(QString(), path);
    if (!db) {
        fail(db.failure());
        return false;
    }
    // Counting a long list reads every page of an index; a page cache that holds them
    // lets the next count, a refresh or another list on this connection, skip the file.
    // No memory map: on a cold start each page it touched brought the kernel's whole
    // read-ahead window in with it, half the file for one count.
    QSqlQuery pragmas(*db);
    pragmas.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kPageCacheKiB));
    m_connectionName = db->connectionName();
    m_path = path;
    return true;
}

void DataControl::closeKeptConnections()
{
    QHash<QString, QString>& parked = parkedConnections();
    for (auto it = parked.begin(); it != parked.end();) {
        if (keptOpenAnyway(it.key())) {
            ++it;
            continue;
        }
        CloseADOConnection(it.value());
        it = parked.erase(it);
    }
}

QSqlDatabase DataControl::database() const
{
    if (m_connectionName.isEmpty())
        return QSqlDatabase();
    return QSqlDatabase::database(m_connectionName, false);
}

bool DataControl::setRecordSource(const RecordSource& source)
{
    m_source = source;
    return run(true);
}

bool DataControl::refresh()
{
    return run(true);
}

bool DataControl::setSort(const QString& field, Qt::SortOrder order)
{
    const bool changed =
        field.compare(m_sortField, Qt::CaseInsensitive) != 0 || order != m_sortOrder;
    m_sortField = field;
    m_sortOrder = order;
    // Without a record source the sort waits for the first binding.
    if (m_source.sql.isEmpty())
        return true;
    if (changed && !run(false))
        return false;
    if (!field.isEmpty() && !m_sortApplied) {
        m_lastFailure =
            DbFailure(QStringLiteral("the rows have no field '%1' to sort by").arg(field));
        return false;
    }
    return true;
}

int DataControl::recordCount() const
{
    return m_model->totalRows();
}

std::optional<int> DataControl::knownRecordCount() const
{
    const DataControlModel::Rows rows = m_model->rowsKnown();
    return rows.exact ? std::optional<int>(rows.count) : std::nullopt;
}

bool DataControl::hasMoreRowsThan(int rows) const
{
    const DataControlModel::Rows known = m_model->rowsKnown();
    if (known.count > rows || known.exact)
        return known.count > rows;
    return recordCount() > rows;
}

bool DataControl::hasRow(int row) const
{
    return row >= 0 && (row < m_model->rowsKnown().count || row < recordCount());
}

QVariant DataControl::value(int row, int column) const
{
    return hasRow(row) ? m_model->value(row, column) : QVariant();
}

QString DataControl::text(int row, int column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

QAbstractItemModel* DataControl::model() const
{
    return m_model;
}

void DataControl::setAmountFields(const QStringList& fields)
{
    m_model->setAmountFields(fields);
}

void DataControl::setYesNoFields(const QStringList& fields)
{
    m_model->setYesNoFields(fields);
}

void DataControl::setCellAlignment(Qt::Alignment alignment)
{
    m_model->setCellAlignment(alignment);
}

void DataControl::setCurrentRow(int row)
{
    // Only a row beyond those known needs the rows counted.
    const int known = m_model->rowsKnown().count;
    const int rows = row < known ? known : recordCount();
    const int clamped = rows == 0 ? -1 : std::clamp(row, 0, rows - 1);
    if (clamped == m_currentRow)
        return;
    m_model->showRowsThrough(clamped);
    m_currentRow = clamped;
    emit currentRowChanged(m_currentRow);
}

QString DataControl::orderClause() const
{
    const bool hasKey = !m_keyField.isEmpty() && m_fields.contains(m_keyField, Qt::CaseInsensitive);
    if (m_sortApplied) {
        const QString direction =
            m_sortOrder == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        QString order = SqlIdentifier::quoted(m_sortField) + direction;
        if (hasKey && m_keyField.compare(m_sortField, Qt::CaseInsensitive) != 0)
            order += QStringLiteral(", ") + SqlIdentifier::quoted(m_keyField) + direction;
        return order;
    }
    if (m_source.isTableSource() && !m_source.orderBy.isEmpty()) {
        if (hasKey)
            return m_source.orderBy + QStringLiteral(", ") + SqlIdentifier::quoted(m_keyField);
        return m_source.orderBy;
    }
    return QString();
}

QString DataControl::rowsFrom() const
{
    if (!m_source.isTableSource())
        return QLatin1Char('(') + m_source.sql + QLatin1Char(')');
    if (m_source.where.isEmpty())
        return m_source.table;
    return m_source.table + QStringLiteral(" WHERE ") + m_source.where;
}

QString DataControl::rowsSql(const QString& selected) const
{
    QString sql = QStringLiteral("SELECT ") + selected + QStringLiteral(" FROM ") + rowsFrom();
    const QString order = orderClause();
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

bool DataControl::run(bool recount)
{
    const QSqlDatabase db = database();
    if (!db.isOpen()) {
        fail(reportDatabaseError(QStringLiteral("list rows"),
                                 QStringLiteral("no database is open for the list")));
        return false;
    }
    if (m_source.sql.isEmpty()) {
        fail(reportDatabaseError(QStringLiteral("list rows"),
                                 QStringLiteral("the list has no record source")));
        return false;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The field names, without reading a row.
    const bool table = m_source.isTableSource();
    q.prepare(table
                  ? QStringLiteral("SELECT * FROM ") + m_source.table + QStringLiteral(" LIMIT 0")
                  : QStringLiteral("SELECT * FROM (") + m_source.sql + QStringLiteral(") LIMIT 0"));
    if (!table) {
        for (const QVariant& v : m_source.values)
            q.addBindValue(v);
    }
    if (!q.exec()) {
        fail(reportDatabaseError(QStringLiteral("list rows"), q));
        return false;
    }
    QStringList fields;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    q.finish();

    m_fields = fields;
    m_sortApplied = !m_sortField.isEmpty() && fields.contains(m_sortField, Qt::CaseInsensitive);
    // The walk along the order selects nothing: an index that orders the rows holds all it needs.
    const DataControlModel::Source source{
        m_connectionName,
        rowsSql(QStringLiteral("*")),
        rowsSql(QStringLiteral("1")),
        QStringLiteral("SELECT count(*) FROM ") + rowsFrom(),
        m_source.values,
        table ? TableRows{m_source.table, m_source.where, orderClause(), m_source.values}
              : TableRows{}};
    // A new sort keeps the number of rows, counted or not, while every row could be read:
    // on a damaged file another order may reach other rows, so they are counted in it.
    DataControlModel::Reach rows;
    if (recount || readFailure()) {
        // Up to one row past those first shown, which is the number of a shorter
        // list; a longer one is counted after its first rows have been painted.
        rows = DataControlModel::count(source, DataControlModel::kFirstRowsShown + 1);
        if (rows.failure && rows.rows == 0) {
            fail(*rows.failure);
            return false;
        }
    } else {
        const DataControlModel::Rows known = m_model->rowsKnown();
        rows = {known.count, known.exact, std::nullopt, false, std::nullopt};
    }
    m_model->reset(source, fields, rows);
    m_lastFailure = DbFailure(QString());
    m_bindFailure.reset();
    m_currentRow = rows.rows > 0 ? 0 : -1;
    emit rowsReset();
    emit currentRowChanged(m_currentRow);
    return true;
}

void DataControl::fail(const DbFailure& failure)
{
    m_lastFailure = failure;
    m_bindFailure = failure;
    empty();
}

void DataControl::setLastFailure(const DbFailure& failure)
{
    m_lastFailure = failure;
    if (m_fields.isEmpty())
        m_bindFailure = failure;
}

std::optional<DbFailure> DataControl::readFailure() const
{
    return m_bindFailure ? m_bindFailure : m_model->readFailure();
}

bool DataControl::rowsCutShort() const
{
    return m_bindFailure || m_model->isCut();
}

bool DataControl::rowsMissing() const
{
    return m_model->rowsMissing();
}

bool DataControl::rowsOutOfOrder() const
{
    return m_model->outOfOrder();
}

bool DataControl::isRowUnreadable(int row) const
{
    return m_model->isUnreadable(row);
}

int DataControl::unreadableRowCount() const
{
    return m_model->unreadableRows();
}

void DataControl::empty()
{
    m_fields.clear();
    m_sortApplied = false;
    m_model->clear();
    m_currentRow = -1;
    emit rowsReset();
    emit currentRowChanged(m_currentRow);
}

QString DataControl::rowsWhere(const QString& condition) const
{
    if (!m_source.isTableSource())
        return QStringLiteral("FROM (") + m_source.sql + QStringLiteral(") WHERE ") + condition;
    QString sql = QStringLiteral("FROM ") + m_source.table + QStringLiteral(" WHERE ");
    if (!m_source.where.isEmpty())
        sql += QLatin1Char('(') + m_source.where + QStringLiteral(") AND ");
    return sql + condition;
}

int DataControl::findRow(const QVariant& key) const
{
    return locate(key, nullptr);
}

int DataControl::locate(const QVariant& key, QList<QVariant>* rowValues) const
{
    const QSqlDatabase db = database();
    if (!db.isOpen() || m_model->rowsKnown().count == 0 || m_keyField.isEmpty() ||
        !m_fields.contains(m_keyField, Qt::CaseInsensitive))
        return -1;
    if (m_model->isReadByRowid())
        return findReadRow(key);
    const DbResult<int> row = m_sortApplied ? findSortedRow(key, rowValues) : findOwnOrderRow(key);
    if (row)
        return *row;
    // The rows before it could not be counted: on a damaged way along their order, the rows
    // are read by their rowids.
    if (!m_model->readPastDamage(row.failure()))
        return -1;
    if (rowValues)
        rowValues->clear();
    return findReadRow(key);
}

// The record source's own order: the rows numbered as the database gives them.
DbResult<int> DataControl::findOwnOrderRow(const QVariant& key) const
{
    const QString order = orderClause();
    const QString window = order.isEmpty()
                               ? QStringLiteral("OVER ()")
                               : QStringLiteral("OVER (ORDER BY ") + order + QLatin1Char(')');
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (const DbResult<void> run =
            runForKey(q,
                      QStringLiteral("SELECT rn FROM (SELECT %1 AS zap_key, row_number() %2 AS rn "
                                     "FROM %3) WHERE zap_key = ?")
                          .arg(SqlIdentifier::quoted(m_keyField), window, rowsFrom()),
                      key);
        !run)
        return run.failure();
    if (q.next())
        return q.value(0).toInt() - 1;
    if (q.lastError().type() != QSqlError::NoError)
        return reportDatabaseError(QStringLiteral("find a row"), q);
    return -1;
}

// Runs a statement over the list's rows whose last parameter is a row's key.
DbResult<void> DataControl::runForKey(QSqlQuery& q, const QString& sql, const QVariant& key) const
{
    q.prepare(sql);
    for (const QVariant& v : m_source.values)
        q.addBindValue(v);
    q.addBindValue(key);
    if (q.exec())
        return {};
    return reportDatabaseError(QStringLiteral("find a row"), q);
}

// Rows read by their rowids past damage keep their rowids in their order.
int DataControl::findReadRow(const QVariant& key) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT rowid FROM ") + m_source.table + QStringLiteral(" WHERE ") +
              SqlIdentifier::quoted(m_keyField) + QStringLiteral(" = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next()) {
        notFoundOrFailed(q);
        return -1;
    }
    return m_model->rowOfRowid(q.value(0).toLongLong()).value_or(-1);
}

// In a sorted list a row's place is the number of rows before it, which the
// database counts along the sort field's index.
DbResult<int> DataControl::findSortedRow(const QVariant& key, QList<QVariant>* rowValues) const
{
    const QString field = SqlIdentifier::quoted(m_sortField);
    const QString keyField = SqlIdentifier::quoted(m_keyField);
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // The row itself, looked up by its key: when it cannot be read, no other way finds it.
    if (!runForKey(q, QStringLiteral("SELECT * ") + rowsWhere(keyField + QStringLiteral(" = ?")),
                   key))
        return -1;
    if (!q.next()) {
        notFoundOrFailed(q);
        return -1;
    }
    const QSqlRecord found = q.record();
    const QVariant value = found.value(m_sortField);
    const QVariant ownKey = found.value(m_keyField);
    if (rowValues) {
        for (int c = 0; c < found.count(); ++c)
            rowValues->append(found.value(c));
    }
    q.finish();

    // Going up: Nulls first, then smaller values, then equal values with smaller keys.
    // Going down is the same order reversed, ties included: greater values, then
    // equal values with greater keys, Nulls last. Counted thus, neither needs the
    // number of rows.
    const bool down = m_sortOrder == Qt::DescendingOrder;
    const QString beforeIt = down ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
    QStringList counts;
    QVariantList values;
    const auto count = [&](const QString& condition, const QVariantList& extra) {
        counts << QStringLiteral("(SELECT count(*) ") + rowsWhere(condition) + QLatin1Char(')');
        values << m_source.values << extra;
    };
    if (m_sortField.compare(m_keyField, Qt::CaseInsensitive) == 0) {
        count(keyField + beforeIt, {ownKey});
    } else if (value.isNull()) {
        if (down)
            count(field + QStringLiteral(" IS NOT NULL"), {});
        count(field + QStringLiteral(" IS NULL AND ") + keyField + beforeIt, {ownKey});
    } else {
        if (!down)
            count(field + QStringLiteral(" IS NULL"), {});
        count(field + beforeIt, {value});
        count(field + QStringLiteral(" = ? AND ") + keyField + beforeIt, {value, ownKey});
    }
    q.prepare(QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")));
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return reportDatabaseError(QStringLiteral("find a row"), q);
    return q.value(0).toInt();
}

bool DataControl::moveToKey(const QVariant& key)
{
    QList<QVariant> values;
    const int row = locate(key, &values);
    if (!hasRow(row))
        return false;
    m_model->setKnownRow(row, values);
    setCurrentRow(row);
    return true;
}

int NavigationKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

void NavigateRecordByKey(DataControl& dataControl, int keyCode)
{
    const int count = dataControl.recordCount();
    if (count == 0)
        return;
    const int row = dataControl.currentRow();
    switch (keyCode) {
    case 35:
        dataControl.setCurrentRow(count - 1);
        break;
    case 36:
        dataControl.setCurrentRow(0);
        break;
    case 38:
        if (row > 0)
            dataControl.setCurrentRow(row - 1);
        break;
    case 40:
        if (row < count - 1)
            dataControl.setCurrentRow(row + 1);
        break;
    default:
        break;
    }
}
