/*
 * Reads the rows of a record source through SQLite's own API on the connection's handle. It first
 * rewrites :name parameters to positional ones and binds them from the report's values, and it
 * runs only a single read-only statement. Rows collect in blocks of BlockRows; only the
 * ResidentBlocks most recently used stay in memory, and the rest are encoded and appended to a
 * SpoolFile, from which row() decodes them again. querySorted reads rows as they come while
 * checking them against the sort keys; when too many are out of order, it reads again through an
 * ORDER BY that SQLite runs.
 */
#include "ReportRowSet.h"

#include "DatabaseHelpers.h"
#include "NativeBytes.h"
#include "ReportFormula.h"
#include "SpoolFile.h"
#include "SqliteHandle.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>

#include <sqlite3.h>

#include <algorithm>

// Text in quotes, bracketed identifiers and comments is copied unchanged, so a colon inside them
// is no parameter. Each other :name becomes ? and its name is appended in order: "WHERE a = :x AND
// b = ':y' -- :z" becomes "WHERE a = ? AND b = ':y' -- :z" with names {x}.
QString ReportRowSet::positionalSql(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto isNameStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote character inside quotes is an escaped quote (as in 'it''s')
                    // and is skipped as a pair; brackets have no such escape.
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote runs to the end of the SQL; the min keeps the slice inside the
            // string.
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The comment stops before its newline, which the next round copies as an ordinary
            // character.
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unterminated block comment takes the rest of the SQL.
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        // A colon right after another colon is not a parameter, so "a::b" stays as written; a
        // colon before a digit is not one either.
        if (c == u':' && i + 1 < n && isNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (names)
                names->append(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

struct ReportRowSet::Block
{
    SpoolFile::Place place;                            // offset -1 until the block is written
    std::shared_ptr<const std::vector<QVariant>> rows; // null while it is only on disk
};

ReportRowSet::ReportRowSet() = default;
ReportRowSet::~ReportRowSet() = default;
ReportRowSet::ReportRowSet(ReportRowSet&&) noexcept = default;
ReportRowSet& ReportRowSet::operator=(ReportRowSet&&) noexcept = default;

// A plain read with no sort keys, so no row's order is checked.
ReportRowSet ReportRowSet::query(const QSqlDatabase& db, const QString& sql,
                                 const QHash<QString, QVariant>& values, ReportError* error,
                                 Observer* observer)
{
    std::vector<SortKey> none;
    return read(db, sql, values, nullptr, nullptr, &none, false, nullptr, error, observer);
}

namespace {

// Spooled rows are read back by this process only, so values are kept in native byte
// order without QDataStream's per-value device calls: a tag, then the value. A value of
// any other type goes through QDataStream.
enum class ValueTag : quint8
{
    Invalid,
    Null,
    LongLong,
    Double,
    Text,
    Bytes,
    Int,
    Streamed
};

using NativeBytes::Reader;

// Each value becomes a tag followed by its payload; a null keeps its type id, so it reads back as
// a null of the same type.
QByteArray encodeValues(const std::vector<QVariant>& values)
{
    // The reserve is only an estimate; the writer grows as needed.
    NativeBytes::Writer out(qsizetype(values.size()) * 24); // a number or a short text each
    for (const QVariant& v : values) {
        const int type = v.metaType().id();
        if (!v.isValid()) {
            out.put(ValueTag::Invalid);
        } else if (v.isNull()) {
            out.put(ValueTag::Null);
            out.put(qint32(type));
        } else if (type == QMetaType::LongLong) {
            out.put(ValueTag::LongLong);
            out.put(v.toLongLong());
        } else if (type == QMetaType::Int) {
            out.put(ValueTag::Int);
            out.put(v.toInt());
        } else if (type == QMetaType::Double) {
            out.put(ValueTag::Double);
            out.put(v.toDouble());
        } else if (type == QMetaType::QString) {
            out.put(ValueTag::Text);
            out.putText(*static_cast<const QString*>(v.constData()));
        } else if (type == QMetaType::QByteArray) {
            const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
            out.put(ValueTag::Bytes);
            // A null byte array is written with size -1, so it reads back as null and not as
            // empty.
            out.putBytes(bytes.constData(), bytes.isNull() ? -1 : bytes.size());
        } else {
            // Any other type is serialized by QDataStream and stored as a length-prefixed byte run
            // under the Streamed tag.
            QByteArray streamed;
            QDataStream stream(&streamed, QIODevice::WriteOnly);
            stream << v;
            out.put(ValueTag::Streamed);
            out.putBytes(streamed.constData(), streamed.size());
        }
    }
    return out.bytes();
}

// False when the bytes end early or hold an unknown tag.
bool readValue(Reader& in, QVariant* value)
{
    // Reads a fixed-size value of the argument's type; the argument only chooses the type.
    const auto fixed = [&in, value](auto v) {
        if (!in.get(&v))
            return false;
        *value = QVariant::fromValue(v);
        return true;
    };
    ValueTag tag;
    if (!in.get(&tag))
        return false;
    switch (tag) {
    case ValueTag::Invalid:
        *value = QVariant();
        return true;
    case ValueTag::Null: {
        qint32 type;
        if (!in.get(&type))
            return false;
        *value = QVariant(QMetaType(type));
        return true;
    }
    case ValueTag::LongLong:
        return fixed(qlonglong());
    case ValueTag::Int:
        return fixed(int());
    case ValueTag::Double:
        return fixed(double());
    case ValueTag::Text: {
        QString text;
        if (!in.getText(&text))
            return false;
        *value = text;
        return true;
    }
    case ValueTag::Bytes:
    case ValueTag::Streamed: {
        qint64 size;
        const char* data;
        if (!in.getBytes(&size, &data))
            return false;
        // Size -1 marks a null array, as encodeValues writes it.
        const QByteArray bytes = size < 0 ? QByteArray() : QByteArray(data, qsizetype(size));
        if (tag == ValueTag::Bytes) {
            *value = bytes;
            return true;
        }
        QDataStream stream(bytes);
        stream >> *value;
        // A streamed value counts as read only when QDataStream reports no error.
        return stream.status() == QDataStream::Ok;
    }
    }
    // A tag outside the enum leaves the switch and counts as corrupt.
    return false;
}

// One statement run through SQLite itself on the connection's handle: the rows come as
// the Qt driver gives them (integers as qlonglong, reals as double, texts as QString,
// blobs as QByteArray, nulls as null texts), without the driver's copy of every row.
class Statement
{
public:
    Statement(const QSqlDatabase& db, const QString& sql)
    {
        // sqliteHandle gives no handle when the connection is not an open SQLite database, and
        // then nothing is prepared.
        m_db = sqliteHandle(db);
        if (!m_db) {
            m_error = QStringLiteral("the connection is no open SQLite database");
            return;
        }
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        // prepare compiles only the first statement; tail points just past it.
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail) !=
            SQLITE_OK) {
            failed();
            return;
        }
        // SQL that holds only whitespace or comments prepares without error but yields no
        // statement.
        if (!m_stmt) {
            m_error = QStringLiteral("the SQL holds no statement");
            return;
        }
        // Any text after the first statement, other than whitespace, is refused. The statement
        // stays prepared, but read checks error() before using it.
        if (!QByteArray(tail).trimmed().isEmpty())
            m_error = QStringLiteral("the SQL holds more than one statement");
        else if (!sqlite3_stmt_readonly(m_stmt))
            m_error = QStringLiteral("the SQL would change the database");
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Why the statement cannot be prepared or run; empty while all goes well.
    QString error() const { return m_error; }
    // The database's failure, when the database refused.
    const std::optional<DbFailure>& failure() const { return m_failure; }

    // SQLite counts every parameter, named or not, so read can compare this with the names
    // positionalSql found.
    int parameterCount() const { return sqlite3_bind_parameter_count(m_stmt); }

    // Binds the value to the parameter (1-based) as the Qt driver would.
    bool bind(int index, const QVariant& value)
    {
        int rc = SQLITE_OK;
        // A null of any type is bound as SQL NULL.
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                // Booleans and integer types are bound as 64-bit integers.
                rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the data, which is needed because bytes and
                // utf8 are locals that die right after the call.
                rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(),
                                         sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                QString text;
                // Date-times bind as ISO text with milliseconds and times as hh:mm:ss.zzz; any
                // other type goes through toString.
                if (value.typeId() == QMetaType::QDateTime)
                    text = value.toDateTime().toString(Qt::ISODateWithMs);
                else if (value.typeId() == QMetaType::QTime)
                    text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
                else
                    text = value.toString();
                const QByteArray utf8 = text.toUtf8();
                rc =
                    sqlite3_bind_text64(m_stmt, index, utf8.constData(),
                                        sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            m_error = lastError();
        return rc == SQLITE_OK;
    }

    QStringList columns() const
    {
        QStringList names;
        const int count = sqlite3_column_count(m_stmt);
        for (int c = 0; c < count; ++c)
            names.append(QString::fromUtf8(sqlite3_column_name(m_stmt, c)).remove(u'"'));
        return names;
    }

    // The next row; false at the end or on an error (see error()).
    bool next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        // SQLITE_DONE ends quietly; any other code records the failure, which read checks after
        // its loop.
        if (rc != SQLITE_DONE)
            failed();
        return false;
    }

    QVariant value(int column) const
    {
        switch (sqlite3_column_type(m_stmt, column)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(m_stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_stmt, column);
        case SQLITE_NULL:
            // NULL comes back as a null QString, the way the Qt driver gives it.
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                              sqlite3_column_bytes(m_stmt, column));
        // The remaining type is SQLITE_TEXT.
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
            // The byte count is read after the text call, so it is the length of the UTF-8 form.
            return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
        }
        }
    }

private:
    QString lastError() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
    void failed()
    {
        // The failure is built from the handle's last error, and its reason becomes error().
        m_failure = reportDatabaseError(QStringLiteral("report rows"), m_db);
        m_error = m_failure->reason();
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_error;
    std::optional<DbFailure> m_failure;
};

// The SQL as a subquery: without the semicolons that end it.
QString subquery(const QString& sql)
{
    // Trailing semicolons would be a syntax error inside the parentheses. The newlines keep a line
    // comment at the SQL's end from swallowing the closing ")".
    QString inner = sql.trimmed();
    while (inner.endsWith(u';'))
        inner.chop(1);
    return QStringLiteral("(\n%1\n)").arg(inner);
}

} // namespace

ReportRowSet ReportRowSet::columnsOf(const QSqlDatabase& db, const QString& sql,
                                     const QHash<QString, QVariant>& values, ReportError* error)
{
    std::vector<SortKey> none;
    // LIMIT 0 yields the columns without any row; the parameters are still bound, so every :name
    // must have a value.
    return read(db, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(subquery(sql)), values, nullptr,
                nullptr, &none, false, nullptr, error, nullptr);
}

ReportRowSet ReportRowSet::ofColumns(const QStringList& columns)
{
    ReportRowSet set;
    set.setColumns(columns);
    return set;
}

void ReportRowSet::setColumns(const QStringList& columns)
{
    m_columns = columns;
    m_index.clear();
    for (int c = 0; c < int(columns.size()); ++c) {
        // Names are indexed in lower case, and the first of duplicate names wins: with columns Id
        // and ID, "id" maps to 0.
        const QString key = columns[c].toLower();
        if (!m_index.contains(key))
            m_index.insert(key, c);
    }
}

ReportRowSet ReportRowSet::querySorted(const QSqlDatabase& db, const QString& sql,
                                       const QHash<QString, QVariant>& values, const KeysOf& keysOf,
                                       bool* inOrder, ReportError* error, Observer* observer)
{
    *inOrder = true;
    // Rows often come in the report's order already (invoices by date): they are read as they
    // come. A few out of order (an invoice entered late) are left for the caller to sort;
    // when many are, SQLite sorts them.
    std::vector<SortKey> keys;
    QStringList columns;
    // Records the columns of the first read so the sorted read can check that it sees the same
    // ones.
    const KeysOf learn = [&keysOf, &columns](const QStringList& found) {
        columns = found;
        return keysOf(found);
    };
    ReportRowSet plain =
        read(db, sql, values, nullptr, &learn, &keys, false, inOrder, error, observer);
    // The plain set is returned when it came in order, when there was an error, when it kept its
    // rows (few out of order, left for the caller to sort) or when there are no keys; only an
    // aborted read has no columns.
    if (*inOrder || (error && *error) || plain.columnCount() > 0 || keys.empty())
        return plain;
    *inOrder = true;
    // The inner query numbers the rows in the order the SQL gives them (a query of its own,
    // so that SQLite keeps an ORDER BY of the SQL); the number breaks the ties.
    QStringList terms;
    // ORDER BY positions are 1-based and position 1 is zap_sequence, so key column 0 is position
    // 2; text compares without regard to case.
    for (const SortKey& key : keys)
        terms.append(QStringLiteral("%1 COLLATE NOCASE%2")
                         .arg(key.column + 2)
                         .arg(key.descending ? QStringLiteral(" DESC") : QString()));
    // The last term sorts on zap_sequence, which keeps the source order among rows whose keys tie.
    terms.append(QStringLiteral("1"));
    const QString sorted =
        QStringLiteral("SELECT * FROM (SELECT row_number() OVER () AS zap_sequence, "
                       "zap_source.* FROM %1 AS zap_source) ORDER BY %2")
            .arg(subquery(sql), terms.join(QStringLiteral(", ")));
    // Read numbered and checked against the learnt columns; any row that still disagrees with
    // compare's order aborts it, and the caller then sorts itself.
    return read(db, sorted, values, &columns, nullptr, &keys, true, inOrder, error, observer);
}

ReportRowSet ReportRowSet::read(const QSqlDatabase& db, const QString& sql,
                                const QHash<QString, QVariant>& values, const QStringList* expected,
                                const KeysOf* keysOf, std::vector<SortKey>* sortKeys, bool numbered,
                                bool* inOrder, ReportError* error, Observer* observer)
{
    ReportRowSet set;
    QStringList names;
    const QString positional = positionalSql(sql, &names);
    Statement q(db, positional);
    if (!q.error().isEmpty()) {
        if (error) {
            *error = ReportError(ReportError::Query,
                                 QStringLiteral("the record source cannot be prepared: %1 (%2)")
                                     .arg(q.error(), sql));
            if (q.failure())
                error->setDatabaseFailure(*q.failure());
        }
        return set;
    }
    // A ?, ?1, @x or $x left in the SQL counts as a parameter with no name in the list, so the
    // counts differ.
    if (q.parameterCount() != int(names.size())) {
        if (error)
            *error = ReportError(
                ReportError::Query,
                QStringLiteral("the record source has parameters other than :name (%1)").arg(sql));
        return set;
    }
    for (int i = 0; i < int(names.size()); ++i) {
        // Names are looked up in lower case, whatever case the SQL uses.
        const auto it = values.constFind(names[i].toLower());
        if (it == values.constEnd()) {
            if (error)
                *error = ReportError(
                    ReportError::Query,
                    QStringLiteral(
                        "the record source uses :%1, which is no parameter of the report")
                        .arg(names[i]));
            return set;
        }
        if (!q.bind(i + 1, it.value())) {
            if (error)
                *error = ReportError(
                    ReportError::Query,
                    QStringLiteral("the record source failed: %1 (%2)").arg(q.error(), sql));
            return set;
        }
    }
    // A numbered query gives the sequence number of each row first.
    const int first = numbered ? 1 : 0;
    const QStringList all = q.columns();
    const QStringList columns = all.mid(first);
    const int cols = int(columns.size());
    // The keys were numbered against other columns (the schema changed since they were
    // learnt): the caller reads again and sorts itself.
    if (expected && columns != *expected) {
        *inOrder = false;
        return set;
    }
    if (keysOf) {
        std::optional<std::vector<SortKey>> found = (*keysOf)(columns);
        if (!found)
            *inOrder = false; // SQLite cannot sort them: every row is read for the caller
        *sortKeys = found.value_or(std::vector<SortKey>());
    }
    const std::vector<SortKey>& keys = *sortKeys;
    set.setColumns(columns);
    if (observer)
        observer->columns(columns);
    std::vector<QVariant> block;
    // Room for one full block; it is reserved again each time a block is handed to the set.
    block.reserve(size_t(BlockRows) * size_t(cols));
    // The previous row's key values, compared with each new row.
    std::vector<QVariant> lastKeys(keys.size());
    qint64 lastSequence = 0;
    int descents = 0; // rows of a plain read that come before the row above them
    while (q.next()) {
        const size_t start = block.size();
        for (int c = 0; c < cols; ++c)
            block.push_back(q.value(c + first));
        if (!keys.empty()) {
            const qint64 sequence = numbered ? q.value(0).toLongLong() : 0;
            int order = 0;
            // Keys are compared one by one until one differs; descending keys flip the sign, and a
            // positive result means the previous row ranks after this one.
            for (size_t k = 0; k < keys.size() && order == 0; ++k) {
                if (set.m_rowCount > 0)
                    order =
                        ReportFormula::compare(lastKeys[k], block[start + size_t(keys[k].column)]) *
                        (keys[k].descending ? -1 : 1);
            }
            // In a numbered read, equal keys must also keep SQLite's sequence, so a smaller
            // sequence counts as out of order.
            if (set.m_rowCount > 0 &&
                (order > 0 || (numbered && order == 0 && sequence < lastSequence))) {
                *inOrder = false;
                // A numbered read aborts on the first row out of order. A plain read tolerates 16
                // such rows plus one per 32 rows kept: after 320 rows the limit is 26, and the
                // 27th out-of-order row aborts it.
                if (numbered || ++descents > 16 + set.m_rowCount / 32)
                    return ReportRowSet();
            }
            for (size_t k = 0; k < keys.size(); ++k)
                lastKeys[k] = block[start + size_t(keys[k].column)];
            lastSequence = sequence;
        }
        if (observer)
            observer->row(block.data() + start);
        ++set.m_rowCount;
        // Every BlockRows rows the block is handed to the set, which may spool its oldest resident
        // block.
        if (set.m_rowCount % BlockRows == 0 && !set.add(std::move(block))) {
            if (error)
                *error =
                    ReportError(ReportError::Query,
                                QStringLiteral("the rows of the record source cannot be kept: %1")
                                    .arg(set.error()));
            return ReportRowSet();
        }
        // add leaves the moved block empty with no capacity, so room for the next block is
        // reserved here.
        if (block.empty())
            block.reserve(size_t(BlockRows) * size_t(cols));
    }
    // next() returns false both at the end and on a failure; only error() tells them apart.
    if (!q.error().isEmpty()) {
        if (error) {
            *error =
                ReportError(ReportError::Query,
                            QStringLiteral("reading the record source failed: %1").arg(q.error()));
            if (q.failure())
                error->setDatabaseFailure(*q.failure());
        }
        return ReportRowSet();
    }
    // The last block, usually partly filled, is kept the same way.
    if (!block.empty() && !set.add(std::move(block))) {
        if (error)
            *error = ReportError(ReportError::Query,
                                 QStringLiteral("the rows of the record source cannot be kept: %1")
                                     .arg(set.error()));
        return ReportRowSet();
    }
    // Once rows went to disk, the blocks still in memory follow, so that reading never writes.
    if (set.m_spool) {
        for (Block& b : set.m_blocks)
            if (b.place.offset < 0 && !set.spool(b)) {
                if (error)
                    *error = ReportError(
                        ReportError::Query,
                        QStringLiteral("the rows of the record source cannot be kept: %1")
                            .arg(set.error()));
                return ReportRowSet();
            }
    }
    return set;
}

bool ReportRowSet::add(std::vector<QVariant>&& rows)
{
    // The rows are shared so that a Row handed out keeps its values alive after the block is
    // evicted.
    m_blocks.push_back({{}, std::make_shared<const std::vector<QVariant>>(std::move(rows))});
    rows = {};
    // m_recent lists the resident blocks, most recently used first.
    m_recent.insert(m_recent.begin(), int(m_blocks.size() - 1));
    if (int(m_recent.size()) <= ResidentBlocks)
        return true;
    Block& oldest = m_blocks[size_t(m_recent.back())];
    // A block is written only once; one already on disk is simply dropped.
    if (oldest.place.offset < 0 && !spool(oldest))
        return false;
    oldest.rows.reset();
    m_recent.pop_back();
    return true;
}

// The spool file is created on first need, so a set that never overflows never touches the disk.
bool ReportRowSet::spool(Block& block)
{
    if (!m_spool)
        m_spool = std::make_unique<SpoolFile>();
    return m_spool->append(encodeValues(*block.rows), &block.place);
}

void ReportRowSet::keepRecent(int index) const
{
    const auto it = std::find(m_recent.begin(), m_recent.end(), index);
    if (it != m_recent.end()) {
        // A block already resident moves to the front.
        std::rotate(m_recent.begin(), it, it + 1);
        return;
    }
    // Otherwise it was just decoded from disk; it joins the front, and the least recently used
    // block is dropped without writing, because read spooled every block once any went to disk.
    m_recent.insert(m_recent.begin(), index);
    if (int(m_recent.size()) > ResidentBlocks) {
        m_blocks[size_t(m_recent.back())].rows.reset(); // on disk already
        m_recent.pop_back();
    }
}

ReportRowSet::Row ReportRowSet::row(int r) const
{
    // Row r lies in block r / BlockRows at position r % BlockRows.
    const int index = r / BlockRows;
    Block& block = m_blocks[size_t(index)];
    const size_t cols = size_t(m_columns.size());
    if (!block.rows) {
        auto rows = std::make_shared<std::vector<QVariant>>();
        // The last block may be shorter than BlockRows.
        const qint64 count = std::min(BlockRows, m_rowCount - index * BlockRows);
        rows->resize(size_t(count) * cols);
        const QByteArray bytes = m_spool->read(block.place);
        Reader in(bytes);
        // If decoding fails anywhere, every value of the block becomes invalid, never a mix of
        // read and unread values.
        if (!std::all_of(rows->begin(), rows->end(),
                         [&in](QVariant& v) { return readValue(in, &v); }))
            std::fill(rows->begin(), rows->end(), QVariant());
        block.rows = std::move(rows);
    }
    keepRecent(index);
    Row row;
    // The Row holds the block, so its values stay valid even after the block is evicted.
    row.m_block = block.rows;
    row.m_values = block.rows->data() + size_t(r % BlockRows) * cols;
    return row;
}

QString ReportRowSet::error() const
{
    // Errors come only from the spool file; without one there are none.
    return m_spool ? m_spool->error() : QString();
}

int ReportRowSet::columnIndex(const QString& name) const
{
    // Lookup ignores case; an unknown name gives -1.
    return m_index.value(name.toLower(), -1);
}
