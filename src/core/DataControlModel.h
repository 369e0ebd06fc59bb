#pragma once

#include "DbResult.h"
#include "ReadableRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <set>

class QSqlQuery;

// The rows of a data control as a table model. The rows themselves are read
// a page at a time when a view asks for them, and only a few pages are kept,
// so a grid over 100,000 rows costs what it shows.
// A view spends time on every row it is told of (its row header keeps one
// entry a row), so a long list is announced in two steps: the first few
// thousand rows at once, which already give the scroll bar its smallest
// handle, and the rest once a view has painted rows, or at once when a row
// beyond them becomes current.
// Counting a long list reads a whole index, so it is not counted before a view
// first paints it: the data control counts up to one row past the first step,
// which is the exact number of a shorter list, and the model counts a longer one
// exactly when it announces the rest or when a caller asks for the number first.
//
// The exact number of rows is counted as SQLite counts them fastest, from its smallest
// index; only the count at binding, of the first rows, goes along their order.
//
// A damaged page of the file costs the rows on it, not the list. When the way to the rows
// along their order breaks (a damaged page of the index that orders them, or of the table
// a condition or a sort must read through), the rows of a table are read from the table
// itself and kept by their rowids in the order asked (ReadableRows.h): every row the table
// can give is shown, and those on its damaged pages, when an index counts them, come last
// as unreadable. Rows that are no table's (a view) end at the first row out of reach, found
// by halving, from the moment it is met. A row that is reached but whose own page cannot
// be read stays among the rows, shown as unreadable, and the rows after it are read as
// usual.
class DataControlModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The rows announced before a view has painted any.
    static constexpr int kFirstRowsShown = 1024;

    // How many rows there are: exactly, or at least.
    struct Rows
    {
        int count = 0;
        bool exact = true;
    };

    // The statements of the rows, each taking values: rows, an ordered SELECT * without
    // LIMIT; positions, a SELECT of the same rows in the same order that reads no more
    // than it must to reach them (SELECT 1); count, their count(*) in no order, which
    // SQLite makes from its smallest index. table: the same rows as one table's, read by
    // their rowids when the way along their order is damaged; no table for other rows.
    struct Source
    {
        QString connectionName;
        QString rows;
        QString positions;
        QString count;
        QVariantList values;
        TableRows table;
    };

    // The rows a count reached along their order.
    struct Reach
    {
        int rows = 0;
        // rows is their number; otherwise there are more, or with failure, the rows from
        // rows on cannot be reached.
        bool complete = true;
        std::optional<DbFailure> failure;
        // Counted along the rows' present order; a count kept from another order tells
        // nothing of which rows this order reaches.
        bool alongOrder = true;
        // The way along the order broke and the rows were read by their rowids: rows is
        // their number, the unreadable ones at the end included.
        std::optional<ReadableRows> readable;
    };

    explicit DataControlModel(QObject* parent = nullptr);

    // Counts the rows of source along their order, up to limit (-1 for all of them); the
    // rows before known are known to be reached. When the count fails, the rows of a table
    // are read past the damage; others end where the way along their order stops.
    static Reach count(const Source& source, int limit, int known = 0);

    // Shows the rows of source, of which counted tells how many there are.
    void reset(const Source& source, const QStringList& fields, const Reach& counted);
    void clear();

    // The rows known without counting.
    Rows rowsKnown() const { return {m_rowCount, m_count != Count::AtLeast}; }
    // The exact number of rows, counted the first time it is asked for a longer list;
    // when the count fails, the rows that can be reached.
    int totalRows();
    // The rows end short of the source's: those beyond could not be reached.
    bool isCut() const { return m_count == Count::Cut; }
    // Rows could not be read and are not among the rows, their number unknown.
    bool rowsMissing() const { return m_readable && m_readable->missing; }
    // The rows are in the order the file keeps them: the damage left no way to sort them.
    bool outOfOrder() const { return m_readable && !m_readable->ordered; }
    // The way along the order broke, and the rows are read by their rowids.
    bool isReadByRowid() const { return m_readable.has_value(); }
    // Reads the rows by their rowids from now on, after failure on the way along their
    // order; false when they are no table's.
    bool readPastDamage(const DbFailure& failure);
    // Read by rowids past damage, the row that the rowid is; -1 when none; nothing while
    // the rows are read along their order.
    std::optional<int> rowOfRowid(qint64 rowid) const;
    // Whether the row was reached but could not be read; it is shown as unreadable.
    bool isUnreadable(int row) const;
    // The rows found unreadable so far.
    int unreadableRows() const;
    // Why rows could not be read or counted; none while every read so far succeeded.
    const std::optional<DbFailure>& readFailure() const { return m_readFailure; }

    QStringList fieldNames() const { return m_fields; }
    // The stored value; an invalid QVariant outside the rows or when the read fails.
    QVariant value(int row, int column) const;
    // The values of one row, read on their own (a row found by its key): it is
    // answered from them until its page is read, so that reading a row far
    // down costs no page of rows before the grid shows it.
    void setKnownRow(int row, const QList<QVariant>& values);
    // Fields shown as amounts, "##,##0.00" with the settings' symbols.
    void setAmountFields(const QStringList& fields);
    // Yes/no fields, shown (and read by accessibility clients) as "Yes" or "No".
    void setYesNoFields(const QStringList& fields);
    // Every cell's text aligned thus; without it numbers stand right, texts left.
    void setCellAlignment(Qt::Alignment alignment);
    // Announces the rows not yet announced to the views.
    void showAllRows();
    // Announces every row when row is one not yet announced.
    void showRowsThrough(int row);

    // The rows announced to the views; value() answers for the rows known.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A longer list was counted after its rows were shown.
    void rowsCounted(int rows);
    // Rows from rows on could not be reached; they are no longer among the rows.
    void rowsUnreadable(int rows);
    // Rows that a read met could not be read; they stay among the rows, shown as such.
    void unreadableRowsFound();
    // The way along the order broke, and the rows were read by their rowids: there are
    // rows of them now, and the views have been told.
    void rowsReadPastDamage(int rows);

private:
    const QList<QVariant>* page(int pageIndex) const;
    // The values of the page's rows, read along their order; with the order's way found
    // broken, by their rowids.
    QList<QVariant> readAlongOrder(int pageIndex) const;
    QList<QVariant> readByRowid(int pageIndex) const;
    // Appends the values of count rows from first on to rows; the rows read, and q on its
    // error when a row could not be read.
    int readRows(int first, int count, QList<QVariant>* rows, QSqlQuery& q) const;
    // Remembers why a read of rows failed; the first failure of a reading is told.
    void noteReadFailure(const QSqlQuery& q) const;
    // Remembers that row could not be read, and says so once the event at hand is handled.
    void markUnreadable(int row) const;
    // Whether the rows' order reaches row; when it does not, the rows of a table are read
    // by their rowids from now on, others are cut where it stops, once the event at hand
    // has been handled.
    bool reaches(int row) const;
    // After a row along the order could not be read: whether the rows are read by their rowids
    // from now on, as every row of the table can be read and so the way along the order is
    // damaged (cells of its index), not the row.
    bool readsPastADamagedWay() const;
    // The rows from rows on cannot be reached.
    void cutRows(int rows);
    // The number of rows read by their rowids.
    int readableRowCount() const;
    // From now on the rows are those found by their rowids; the views are told once the
    // event at hand has been handled, or at once.
    void useReadableRows(ReadableRows found, bool tellNow) const;
    // Tells the views of the rows found by their rowids.
    void settleReadableRows();
    QString displayText(int column, const QVariant& value) const;
    void mapColumnFormats();
    // The views show the first rows rows: more (showRowsUpTo) or fewer (showNoMoreRowsThan)
    // than they did; nothing changes when they show as many already.
    void showRowsUpTo(int rows);
    void showNoMoreRowsThan(int rows);
    // The views paint every row shown again (only those roles, when given).
    void repaintShownRows(const QList<int>& roles = {});

    Source m_source;
    // The rows known to exist: all of them once counted.
    int m_rowCount = 0;
    enum class Count
    {
        Exact,
        AtLeast,
        Cut
    };
    Count m_count = Count::Exact;
    // The rows known to be reached along the present order.
    mutable int m_reachable = 0;
    int m_shownRows = 0;
    mutable bool m_showAllQueued = false;
    QStringList m_fields;
    enum class Format
    {
        Plain,
        Amount,
        YesNo
    };
    QList<Format> m_columnFormats;
    QStringList m_amountFields;
    QStringList m_yesNoFields;
    std::optional<Qt::Alignment> m_cellAlignment;
    QHash<int, QString> m_captions;
    mutable QHash<int, QList<QVariant>> m_pages;
    mutable QList<int> m_recentPages;
    int m_knownRow = -1;
    QList<QVariant> m_knownValues;
    // The first row out of reach, until the rows are cut there; no read goes to it or beyond.
    mutable std::optional<int> m_unreachableFrom;
    mutable std::set<int> m_unreadableRows;
    mutable bool m_unreadableQueued = false;
    // Whether the table was read whole after a row along the order could not be read.
    mutable bool m_tableLookedAt = false;
    mutable std::optional<DbFailure> m_readFailure;
    // Set when the rows are read by their rowids past damage.
    mutable std::optional<ReadableRows> m_readable;
    // Counts the times the rows were read anew, so that a cut meant for earlier rows is dropped.
    int m_resets = 0;
};
