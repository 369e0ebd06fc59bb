/*
 * Imports a CSV text file into one table of the business database, line by line, inside a single
 * transaction. The run first checks the table's import format against the table's columns and
 * refuses the program's own database files and binary files. It then reads each line, validates
 * it, looks its key up and inserts it through RowWriter, which keeps one prepared insert per set
 * of filled columns. A line that fails validation or repeats a key is counted and listed with its
 * reason, and the run goes on. A database error or a read error stops the run with a status and
 * message, and only a run that reaches the end is committed.
 */
#include "CsvImport.h"

#include "CsvReader.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "ImportRecordFormat.h"
#include "ProgramDatabases.h"
#include "ReportProgress.h"
#include "SqlIdentifier.h"
#include "SqliteStatement.h"

#include <QStringEncoder>

#include <map>
#include <vector>

namespace {

// Lines read between two reports of how far the run has come.
constexpr int kLinesPerStep = 64;

// Builds the Result of a run that stopped early: only the status and message are set, and every
// count keeps its default.
CsvImport::Result stopped(CsvImport::Status status, const QString& error)
{
    CsvImport::Result result;
    result.status = status;
    result.error = error;
    return result;
}

// The database refused: what could not be done, then the database's words.
CsvImport::Result refused(const QString& what, const DbFailure& failure)
{
    CsvImport::Result result =
        stopped(CsvImport::Status::DatabaseError, what + QStringLiteral(": ") + failure.reason());
    result.failure = failure;
    return result;
}

// Prepared inserts, one per set of columns that lines write: a line whose numbers are empty,
// or that stops early, leaves those fields out so that the table's defaults apply.
class RowWriter
{
public:
    RowWriter(sqlite3* db, const ImportRecordFormat& format) : m_db(db), m_format(format) {}

    // Inserts one validated row and returns the database's failure, or nothing when the row went
    // in; the statement is reset either way so it can be stepped again for the next row with the
    // same columns.
    std::optional<DbFailure> write(const ImportRecordFormat::Row& row, int lineNumber)
    {
        const QString what = QStringLiteral("import line %1").arg(lineNumber);
        // row.fields has bit i set when column i of the format holds a value, so rows with the
        // same filled columns share one prepared insert; fields 0b101 inserts only columns 0 and
        // 2.
        auto found = m_inserts.find(row.fields);
        if (found == m_inserts.end()) {
            QStringList fields;
            for (qsizetype i = 0; i < m_format.columns().size(); ++i) {
                if (row.fields & (quint64(1) << i))
                    fields << SqlIdentifier::quoted(m_format.columns().at(i).field);
            }
            SqliteStatement insert;
            if (!insert.prepare(m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(SqlIdentifier::quoted(m_format.table()),
                                               fields.join(QLatin1Char(',')),
                                               QStringList(fields.size(), QStringLiteral("?"))
                                                   .join(QLatin1Char(','))))) {
                return reportDatabaseError(what, m_db);
            }
            found = m_inserts.emplace(row.fields, std::move(insert)).first;
        }
        SqliteStatement& insert = found->second;
        // Every text of the row in UTF-8, the database's encoding, in one buffer that lives
        // from row to row: SQLite takes the bytes as they are, with no copy or conversion.
        qsizetype room = 0;
        // Three bytes of UTF-8 cover any UTF-16 code unit, so three times a text's length bounds
        // its encoded size: a 10-character text reserves 30 bytes.
        for (const QVariant& value : row.values) {
            if (value.typeId() == QMetaType::QString)
                room += 3 * static_cast<const QString*>(value.constData())->size();
        }
        // The buffer only grows, and it is resized before any text of the row is bound, because a
        // resize after a bind could move the bytes that earlier parameters point at.
        if (m_utf8.size() < room)
            m_utf8.resize(room);
        char* out = m_utf8.data();
        for (qsizetype i = 0; i < row.values.size(); ++i) {
            const QVariant& value = row.values.at(i);
            // Any value that is neither Double nor LongLong is bound as text.
            if (value.typeId() == QMetaType::Double) {
                insert.bindDouble(int(i) + 1, value.toDouble());
            } else if (value.typeId() == QMetaType::LongLong) {
                insert.bindInt64(int(i) + 1, value.toLongLong());
            } else {
                char* end =
                    m_encoder.appendToBuffer(out, *static_cast<const QString*>(value.constData()));
                insert.bindUtf8(int(i) + 1, out, int(end - out));
                out = end;
            }
        }
        std::optional<DbFailure> failure;
        // SQLITE_DONE is the only success for an insert; any other result is reported with the
        // handle's message.
        if (insert.step() != SQLITE_DONE)
            failure = reportDatabaseError(what, m_db);
        insert.reset();
        return failure;
    }

    qint64 lastInsertRowId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    sqlite3* m_db;
    const ImportRecordFormat& m_format;
    // Keyed by the fields bitmask; each insert is prepared once and reused for every later row
    // with the same columns.
    std::map<quint64, SqliteStatement> m_inserts;
    QByteArray m_utf8;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

} // namespace

// Fills imported, failed and failedLines when the run reaches its end; every early stop returns
// through stopped or refused instead.
CsvImport::Result CsvImport::run(const QSqlDatabase& db, const QString& path,
                                 const QString& tableName)
{
    const ImportRecordFormat* format = ImportRecordFormat::forTable(tableName);
    if (!format) {
        return stopped(
            Status::UnknownTable,
            QStringLiteral("Records cannot be imported into the data list \"%1\".").arg(tableName));
    }
    // Every column of the format must exist in the table, so a mismatched database stops the run
    // before any line is read or any transaction begins.
    for (const ImportRecordFormat::Column& column : format->columns()) {
        if (!SqlIdentifier::isColumn(db, format->table(), column.field)) {
            return stopped(Status::DatabaseError,
                           QStringLiteral("The database has no field %1 in %2.")
                               .arg(column.field, format->table()));
        }
    }

    // Reading a database that the program has open, and closing it again, would drop the
    // locks that SQLite holds on it.
    if (isProgramDatabaseFile(db, path)) {
        return stopped(Status::NotText,
                       QStringLiteral("The file \"%1\" is a database that the program works "
                                      "with, not a CSV (comma delimited) text file.")
                           .arg(path));
    }
    CsvReader reader(path);
    if (!reader.open()) {
        // A file that cannot be opened gets one of two messages: binary content brings the advice
        // to save it as CSV, and any other failure brings the reader's own reason.
        if (!reader.isText()) {
            return stopped(Status::NotText,
                           QStringLiteral("The file \"%1\" is not a text file: it holds binary "
                                          "data, such as a picture or a spreadsheet workbook. "
                                          "Save the list as CSV (comma delimited) text and "
                                          "import that file.")
                               .arg(path));
        }
        return stopped(
            Status::FileError,
            QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, reader.errorString()));
    }

    // Every insert of the run goes into this one transaction, which is committed only after the
    // last line.
    DbTransaction transaction(db);
    if (!transaction.isActive())
        return refused(QStringLiteral("The import cannot begin"), transaction.begun().failure());
    sqlite3* handle = sqliteHandle(db);
    SqliteStatement exists;
    if (!exists.prepare(handle, QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? LIMIT 1")
                                    .arg(SqlIdentifier::quoted(format->table()),
                                         SqlIdentifier::quoted(format->keyField())))) {
        return refused(QStringLiteral("The import cannot begin"),
                       reportDatabaseError(QStringLiteral("import"), handle));
    }
    RowWriter writer(handle, *format);
    // The line that added each row, to name it when a later line repeats its ID. The rows
    // of this run get consecutive row IDs from the first one on.
    qint64 firstAdded = -1;
    std::vector<int> addedBy;

    Result result;
    CsvLine line;
    // Kept across lines so that its storage is reused.
    ImportRecordFormat::Row row;
    while (reader.readLine(line)) {
        // A clock read at most; the watcher paints only now and then.
        if (line.number % kLinesPerStep == 0)
            ReportProgress::advance(reader.bytesRead(), reader.fileSize());

        QString reason;
        if (!line.error.isEmpty()) {
            reason = line.error;
        } else if (format->validate(line.values, &row, &reason)) {
            // The first value of a validated row is its key; it is looked up before the row is
            // written, so a repeated key becomes a failed line rather than a database error.
            const QString id = row.values.first().toString();
            exists.bindText(1, id);
            const int found = exists.step();
            const qint64 foundRow = found == SQLITE_ROW ? exists.columnInt64(0) : -1;
            // SQLITE_ROW means the key exists and SQLITE_DONE that it does not; any other code
            // stops the whole run.
            if (found != SQLITE_ROW && found != SQLITE_DONE) {
                return refused(QStringLiteral("Line %1 could not be checked").arg(line.number),
                               reportDatabaseError(QStringLiteral("import"), handle));
            }
            exists.reset();
            if (found == SQLITE_ROW) {
                const int earlier = firstAdded >= 0 && foundRow >= firstAdded
                                        ? addedBy.at(size_t(foundRow - firstAdded))
                                        : 0;
                reason = earlier > 0 ? QStringLiteral("%1 \"%2\" is already used on line %3.")
                                           .arg(format->keyCaption(), id)
                                           .arg(earlier)
                                     : QStringLiteral("%1 \"%2\" is already in the list.")
                                           .arg(format->keyCaption(), id);
            } else {
                if (const std::optional<DbFailure> failed = writer.write(row, line.number)) {
                    return refused(QStringLiteral("Line %1 could not be written").arg(line.number),
                                   *failed);
                }
                // Only the first insert's row ID is kept; each later row is found by its offset
                // from it.
                if (firstAdded < 0)
                    firstAdded = writer.lastInsertRowId();
                addedBy.push_back(line.number);
                ++result.imported;
                continue;
            }
        }
        // Reached by a line with a read error, a failed validation or a repeated key.
        ++result.failed;
        result.failedLines.append({line.number, line.text, reason});
    }
    // A read error stops the run without a commit, even when earlier lines were inserted.
    if (!reader.errorString().isEmpty()) {
        return stopped(Status::FileError,
                       QStringLiteral("The file \"%1\" could not be read to its end: %2")
                           .arg(path, reader.errorString()));
    }
    // A failed commit is reported with the database's reason.
    if (const DbResult<void> committed = transaction.commit(); !committed)
        return refused(QStringLiteral("The imported records could not be saved"),
                       committed.failure());
    return result;
}
