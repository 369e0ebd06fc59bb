#include "CsvImport.h"

#include "CsvReader.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "ImportRecordFormat.h"
#include "SqlIdentifier.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

CsvImport::Result stopped(CsvImport::Status status, const QString& error)
{
    CsvImport::Result result;
    result.status = status;
    result.error = error;
    return result;
}

// Prepared inserts, one per set of fields: a line whose numbers are empty
// leaves those fields out so that the table's defaults apply.
class RowWriter
{
public:
    RowWriter(const QSqlDatabase& db, const QString& table) : m_db(db), m_table(table) {}

    bool write(const QList<ImportRecordFormat::FieldValue>& row, QString* error)
    {
        QStringList fields;
        for (const auto& value : row)
            fields << SqlIdentifier::quoted(value.field);
        const QString key = fields.join(QLatin1Char(','));
        auto found = m_inserts.find(key);
        if (found == m_inserts.end()) {
            QSqlQuery query(m_db);
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(SqlIdentifier::quoted(m_table), key,
                         QStringList(fields.size(), QStringLiteral("?")).join(QLatin1Char(',')));
            if (!query.prepare(sql)) {
                *error = query.lastError().text();
                return false;
            }
            found = m_inserts.insert(key, query);
        }
        QSqlQuery& query = found.value();
        for (qsizetype i = 0; i < row.size(); ++i)
            query.bindValue(static_cast<int>(i), row.at(i).value);
        if (!query.exec()) {
            *error = query.lastError().text();
            return false;
        }
        return true;
    }

private:
    QSqlDatabase m_db;
    QString m_table;
    QHash<QString, QSqlQuery> m_inserts;
};

} // namespace

CsvImport::Result CsvImport::run(const QSqlDatabase& db, const QString& path,
                                 const QString& tableName)
{
    const ImportRecordFormat* format = ImportRecordFormat::forTable(tableName);
    if (!format) {
        return stopped(
            Status::UnknownTable,
            QStringLiteral("Records cannot be imported into the data list \"%1\".").arg(tableName));
    }
    for (const ImportRecordFormat::Column& column : format->columns()) {
        if (!SqlIdentifier::isColumn(db, format->table(), column.field)) {
            return stopped(Status::DatabaseError,
                           QStringLiteral("The database has no field %1 in %2.")
                               .arg(column.field, format->table()));
        }
    }

    CsvReader reader(path);
    if (!reader.open()) {
        return stopped(
            Status::FileError,
            QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, reader.errorString()));
    }

    DbTransaction transaction(db);
    if (!transaction.isActive())
        return stopped(Status::DatabaseError, lastDatabaseError());
    QSqlQuery exists(db);
    if (!exists.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                            .arg(SqlIdentifier::quoted(format->table()),
                                 SqlIdentifier::quoted(format->keyField())))) {
        return stopped(Status::DatabaseError, exists.lastError().text());
    }
    RowWriter writer(db, format->table());
    // The line that added each ID, to name it when a later line repeats it.
    QHash<QString, int> addedBy;

    Result result;
    CsvLine line;
    while (reader.readLine(line)) {
        if (line.number == 1 && !line.values.isEmpty() &&
            line.values.first().trimmed().compare(format->keyField(), Qt::CaseInsensitive) == 0)
            continue;

        QString reason;
        QList<ImportRecordFormat::FieldValue> row;
        if (!line.error.isEmpty()) {
            reason = QStringLiteral("The line cannot be read: %1.").arg(line.error);
        } else if (format->validate(line.values, &row, &reason)) {
            const QString id = row.first().value.toString();
            exists.bindValue(0, id);
            if (!exists.exec()) {
                return stopped(Status::DatabaseError,
                               QStringLiteral("Line %1 could not be checked: %2")
                                   .arg(line.number)
                                   .arg(exists.lastError().text()));
            }
            const bool used = exists.next();
            exists.finish();
            if (used) {
                const int earlier = addedBy.value(id.toLower());
                reason = earlier > 0 ? QStringLiteral("%1 \"%2\" is already used on line %3.")
                                           .arg(format->keyCaption(), id)
                                           .arg(earlier)
                                     : QStringLiteral("%1 \"%2\" is already in the list.")
                                           .arg(format->keyCaption(), id);
            } else {
                QString error;
                if (!writer.write(row, &error)) {
                    reportDatabaseError(QStringLiteral("import line %1").arg(line.number), error);
                    return stopped(Status::DatabaseError,
                                   QStringLiteral("Line %1 could not be written: %2")
                                       .arg(line.number)
                                       .arg(error));
                }
                addedBy.insert(id.toLower(), line.number);
                ++result.imported;
                continue;
            }
        }
        ++result.failed;
        result.failedLines.append({line.number, line.text, reason});
    }
    if (!reader.errorString().isEmpty()) {
        return stopped(Status::FileError,
                       QStringLiteral("The file \"%1\" could not be read to its end: %2")
                           .arg(path, reader.errorString()));
    }
    if (!transaction.commit()) {
        return stopped(
            Status::DatabaseError,
            QStringLiteral("The imported records could not be saved: %1").arg(lastDatabaseError()));
    }
    return result;
}
