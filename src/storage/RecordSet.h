#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Rows read client-side: every row is in memory and the set stays valid after
// its connection is closed or replaced.
class RecordSet
{
public:
    RecordSet() = default;
    explicit RecordSet(QList<QSqlRecord> rows);

    int count() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_current >= count(); }
    void moveFirst() { m_current = 0; }
    void moveNext() { ++m_current; }

    // Value of a field of the current row; an invalid QVariant past the end.
    QVariant value(const QString& field) const;
    // Text of a field of the current row, "" for Null.
    QString text(const QString& field) const;
    bool isNull(const QString& field) const;
    bool hasField(const QString& field) const;

    const QList<QSqlRecord>& rows() const { return m_rows; }
    // Sorts the rows ascending by a field, compared as text without regard to case.
    void sortBy(const QString& field);

private:
    QList<QSqlRecord> m_rows;
    int m_current = 0;
};
