/*
 * Walks in-memory rows with an index that may run past the last row; reads there give an invalid
 * value, empty text or Null, and sorting returns the index to the first row.
 */
#include "RecordSet.h"

#include <algorithm>

RecordSet::RecordSet(QList<QSqlRecord> rows) : m_rows(std::move(rows)) {}

QVariant RecordSet::value(const QString& field) const
{
    if (eof())
        return {};
    return m_rows.at(m_current).value(field);
}

QString RecordSet::text(const QString& field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

bool RecordSet::isNull(const QString& field) const
{
    return eof() || m_rows.at(m_current).isNull(field);
}

bool RecordSet::hasField(const QString& field) const
{
    // Fields are looked up in the first row, so an empty set reports none.
    return !m_rows.isEmpty() && m_rows.first().indexOf(field) >= 0;
}

void RecordSet::sortBy(const QString& field)
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QSqlRecord& a, const QSqlRecord& b) {
        return QString::compare(a.value(field).toString(), b.value(field).toString(),
                                Qt::CaseInsensitive) < 0;
    });
    m_current = 0;
}
