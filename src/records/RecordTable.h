#pragma once

#include "DbResult.h"

#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

// Reading and writing one row of a master-record table on MainConnection,
// for the record windows. Names are checked against the schema and quoted,
// values bound; a failure gives its reason.
class RecordTable
{
public:
    // Column names and the values to write, in the order given.
    using Values = QList<QPair<QString, QVariant>>;

    enum class Result
    {
        Done,
        // No row has the key.
        Missing
    };

    // The row whose keyField equals key (a whole number as text).
    static DbResult<Result> readRow(const QString& table, const QString& keyField,
                                    const QString& key, QSqlRecord* row);
    // Inserts a row in one transaction; the key the database gave it.
    static DbResult<QString> insertRow(const QString& table, const Values& values);
    // Writes the row whose keyField equals key in one transaction.
    static DbResult<Result> updateRow(const QString& table, const QString& keyField,
                                      const QString& key, const Values& values);
    // Whether a row holds id in idField, compared without regard to case;
    // a failure when the table cannot be read.
    static DbResult<bool> isIdInUse(const QString& table, const QString& idField,
                                    const QString& id);
};
