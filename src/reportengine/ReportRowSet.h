#pragma once

#include "ReportConnection.h"
#include "ReportError.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SpoolFile;

// The rows of one run of a record source, in blocks of rows. A few blocks stay in memory;
// the rest wait in a temporary file and come back when a row of theirs is read, so a long
// run holds a few blocks rather than all of its rows.
class ReportRowSet
{
public:
    // A row of the set; it stays readable while the handle lives, whatever is read meanwhile.
    class Row
    {
    public:
        Row() = default;
        operator const QVariant*() const { return m_values; }

    private:
        friend class ReportRowSet;
        std::shared_ptr<const std::vector<QVariant>> m_block;
        const QVariant* m_values = nullptr;
    };

    // Sees each row of a read as it comes; a read that starts again starts with columns().
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void columns(const QStringList& columns) = 0;
        virtual void row(const QVariant* values) = 0;
    };

    // A column to sort on.
    struct SortKey
    {
        int column = -1;
        bool descending = false;
    };

    ReportRowSet();
    ~ReportRowSet();
    ReportRowSet(ReportRowSet&&) noexcept;
    ReportRowSet& operator=(ReportRowSet&&) noexcept;

    // Runs the SQL with the named values bound to its ":name" placeholders (never pasted
    // into the text). A placeholder without a value is an error.
    static ReportRowSet query(const QSqlDatabase& db, const QString& sql,
                              const QHash<QString, QVariant>& values, ReportError* error,
                              Observer* observer = nullptr);
    // The columns the SQL yields, read without its rows.
    static ReportRowSet columnsOf(const QSqlDatabase& db, const QString& sql,
                                  const QHash<QString, QVariant>& values, ReportError* error);
    // A set of these columns and no rows.
    static ReportRowSet ofColumns(const QStringList& columns);
    // The sort keys (by column number) among the columns the SQL yields; none when SQLite
    // cannot sort by them.
    using KeysOf = std::function<std::optional<std::vector<SortKey>>(const QStringList& columns)>;
    // The same rows, ordered by the keys keysOf finds among the SQL's columns and, where they
    // tie, in the order the SQL gives them: the order of a stable sort with
    // ReportFormula::compare. Rows the SQL gives in that order already are kept as they come.
    // When keysOf finds none, or a few rows are out of order, *inOrder is false and the set
    // holds every row as the SQL gave it, for the caller to sort. When many are, SQLite sorts
    // them and each row is checked against the one before; when SQLite's order differs from
    // that comparison (case beyond ASCII, numbers against numeric texts), or the SQL then
    // yields other columns, *inOrder is false and the set is empty, without columns.
    static ReportRowSet querySorted(const QSqlDatabase& db, const QString& sql,
                                    const QHash<QString, QVariant>& values, const KeysOf& keysOf,
                                    bool* inOrder, ReportError* error,
                                    Observer* observer = nullptr);

    // The SQL with each ":name" placeholder outside quotes and comments replaced by "?";
    // *names receives the placeholder names in order.
    static QString positionalSql(const QString& sql, QStringList* names);

    QStringList columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_rowCount; }
    // Index of a column by name (without case), or -1.
    int columnIndex(const QString& name) const;
    // A row; its values are nulls when the temporary file cannot be read (see error()).
    Row row(int r) const;
    // Why a row could not be read back; empty while all went well.
    QString error() const;

private:
    struct Block;
    static ReportRowSet read(const QSqlDatabase& db, const QString& sql,
                             const QHash<QString, QVariant>& values, const QStringList* expected,
                             const KeysOf* keysOf, std::vector<SortKey>* keys, bool numbered,
                             bool* inOrder, ReportError* error, Observer* observer);
    void setColumns(const QStringList& columns);
    bool add(std::vector<QVariant>&& block);
    bool spool(Block& block);
    void keepRecent(int index) const;

    QStringList m_columns;
    QHash<QString, int> m_index; // lower-case name
    static constexpr int BlockRows = 128;
    static constexpr int ResidentBlocks = 4;
    mutable std::vector<Block> m_blocks;
    mutable std::vector<int> m_recent; // blocks in memory, the last read first
    std::unique_ptr<SpoolFile> m_spool;
    int m_rowCount = 0;
};
