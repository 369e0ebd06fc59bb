#include "ReadableRows.h"

#include "DatabaseHelpers.h"

#include <QSqlError>
#include <QSqlQuery>

#include <limits>

namespace {

constexpr qint64 kFirstRowid = std::numeric_limits<qint64>::min();
constexpr qint64 kLastRowid = std::numeric_limits<qint64>::max();

QString whereClause(const TableRows& rows)
{
    return rows.where.isEmpty() ? QString()
                                : QStringLiteral(" WHERE (") + rows.where + QLatin1Char(')');
}

// The rows of the table from a rowid on, in rowid order, each with whether it matches the
// condition: the table's own pages only, which reach every row by its rowid.
class TableScan
{
public:
    TableScan(const QSqlDatabase& db, const TableRows& rows) : m_db(db), m_rows(rows)
    {
        const QString match = rows.where.isEmpty() ? QStringLiteral("1")
                                                   : QStringLiteral("CASE WHEN (") + rows.where +
                                                         QStringLiteral(") THEN 1 ELSE 0 END");
        m_sql = QStringLiteral("SELECT rowid, ") + match + QStringLiteral(" FROM ") + rows.table +
                QStringLiteral(" NOT INDEXED WHERE rowid >= ? ORDER BY rowid");
    }

    // Reads the rows from rowid from on, adding the keys of those that match; false when
    // a page of them could not be read. last: the last rowid read, if any.
    bool read(qint64 from, QList<qint64>& matching, std::optional<qint64>& last)
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        start(q, m_sql, from);
        last.reset();
        while (q.next()) {
            last = q.value(0).toLongLong();
            if (q.value(1).toInt() != 0)
                matching << *last;
        }
        return q.lastError().type() == QSqlError::NoError;
    }

    // Where the table can be read again after a damaged page met past after: the lowest
    // rowid from which a read gets a row, or finds there are none, without failing. None
    // when no read past after succeeds.
    std::optional<qint64> readableAgainAfter(qint64 after)
    {
        if (after == kLastRowid)
            return std::nullopt;
        // Farther and farther first, then halving back to where the damage ends.
        qint64 failed = after;
        qint64 step = 1;
        qint64 readable = 0;
        for (;;) {
            const qint64 at = failed > kLastRowid - step ? kLastRowid : failed + step;
            if (readsFrom(at)) {
                readable = at;
                break;
            }
            if (at == kLastRowid)
                return std::nullopt;
            failed = at;
            if (step < kLastRowid / 2)
                step *= 2;
        }
        while (readable - failed > 1) {
            const qint64 middle = failed + (readable - failed) / 2;
            if (readsFrom(middle))
                readable = middle;
            else
                failed = middle;
        }
        return readable;
    }

private:
    void start(QSqlQuery& q, const QString& sql, qint64 from) const
    {
        if (!q.prepare(sql))
            return;
        for (const QVariant& v : m_rows.values)
            q.addBindValue(v);
        q.addBindValue(from);
        q.exec();
    }

    // A read from rowid from that meets no damaged page: it gets the first row there, or
    // finds none.
    bool readsFrom(qint64 from) const
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        start(q, m_sql + QStringLiteral(" LIMIT 1"), from);
        while (q.next()) {
        }
        return q.isActive() && q.lastError().type() == QSqlError::NoError;
    }

    QSqlDatabase m_db;
    const TableRows& m_rows;
    QString m_sql;
};

// The keys in the order asked; none when the sort fails. Each row is looked up by its
// rowid: a read of a stretch of rows would step onto the damaged page past its end.
std::optional<QList<qint64>> sortedKeys(const QSqlDatabase& db, const TableRows& rows,
                                        const QList<qint64>& keys)
{
    QStringList listed;
    listed.reserve(keys.size());
    for (const qint64 key : keys)
        listed << QString::number(key);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1.rowid FROM json_each(?) AS zap_key CROSS JOIN %1 NOT "
                                  "INDEXED WHERE %1.rowid = zap_key.value ORDER BY %2")
                       .arg(rows.table, rows.order)))
        return std::nullopt;
    q.addBindValue(QLatin1Char('[') + listed.join(QLatin1Char(',')) + QLatin1Char(']'));
    if (!q.exec())
        return std::nullopt;
    QList<qint64> sorted;
    sorted.reserve(keys.size());
    while (q.next())
        sorted << q.value(0).toLongLong();
    if (q.lastError().type() != QSqlError::NoError)
        return std::nullopt;
    return sorted;
}

// The number of the rows, when the database can count them: an index whole counts those
// on a damaged page of the table too.
std::optional<int> countedRows(const QSqlDatabase& db, const TableRows& rows)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT count(*) FROM ") + rows.table + whereClause(rows)))
        return std::nullopt;
    for (const QVariant& v : rows.values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

} // namespace

std::optional<ReadableRows> findReadableRows(const QSqlDatabase& db, const TableRows& rows)
{
    if (rows.table.isEmpty())
        return std::nullopt;
    // The table read whole and sorted, its indexes left aside: a damaged index costs nothing.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT rowid FROM ") + rows.table +
                   QStringLiteral(" NOT INDEXED") + whereClause(rows) +
                   QStringLiteral(" ORDER BY ") +
                   (rows.order.isEmpty() ? QStringLiteral("rowid") : rows.order)))
        return std::nullopt;
    for (const QVariant& v : rows.values)
        q.addBindValue(v);
    ReadableRows found;
    if (q.exec()) {
        while (q.next())
            found.keys << q.value(0).toLongLong();
        if (q.lastError().type() == QSqlError::NoError)
            return found;
    }
    reportDatabaseError(QStringLiteral("read the rows of %1 past damage").arg(rows.table), q);
    q.finish();

    // A page of the table itself is damaged: the rows around it, reached by their rowids.
    TableScan scan(db, rows);
    QList<qint64> matching;
    bool skipped = false;
    std::optional<qint64> from = kFirstRowid;
    while (from) {
        std::optional<qint64> last;
        if (scan.read(*from, matching, last))
            break;
        skipped = true;
        from = scan.readableAgainAfter(last ? *last : *from);
    }
    if (skipped) {
        const std::optional<int> counted = countedRows(db, rows);
        found.missing = !counted;
        found.unreadable = counted ? std::max(0, *counted - int(matching.size())) : 0;
    }
    // With no order asked, the table's own order is the order.
    if (rows.order.isEmpty()) {
        found.keys = matching;
        return found;
    }
    const std::optional<QList<qint64>> sorted = sortedKeys(db, rows, matching);
    found.ordered = sorted.has_value();
    found.keys = sorted ? *sorted : matching;
    return found;
}
