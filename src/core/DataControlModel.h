#pragma once

#include "DbResult.h"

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
// A damaged page of the file costs the rows on it, not the list. Rows are counted
// along their order, as a page of them is reached, so the number of rows is the
// number that can be reached: when the way to the rows breaks (a damaged page of
// the index that orders them, or of the rows a condition or a sort must read
// through), the count fails, the first row out of reach is found by halving, and
// the rows end there from the moment the count knows it. A row that is reached but
// whose own page cannot be read stays among the rows, shown as unreadable, and the
// rows after it are read as usual.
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
    // than it must to reach them (SELECT 1).
    struct Source
    {
        QString connectionName;
        QString rows;
        QString positions;
        QVariantList values;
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
    };

    explicit DataControlModel(QObject* parent = nullptr);

    // Counts the rows of source along their order, up to limit (-1 for all of them);
    // the rows before known are known to be reached.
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
    // Whether the row was reached but could not be read; it is shown as unreadable.
    bool isUnreadable(int row) const { return m_unreadableRows.count(row) > 0; }
    // The rows found unreadable so far.
    int unreadableRows() const { return int(m_unreadableRows.size()); }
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

private:
    const QList<QVariant>* page(int pageIndex) const;
    // Appends the values of count rows from first on to rows; the rows read, and q on its
    // error when a row could not be read.
    int readRows(int first, int count, QList<QVariant>* rows, QSqlQuery& q) const;
    // Whether the rows' order reaches row; when it does not, the rows are cut where it
    // stops, once the event at hand has been handled.
    bool reaches(int row) const;
    // The rows from rows on cannot be reached.
    void cutRows(int rows);
    QString displayText(int column, const QVariant& value) const;
    void mapColumnFormats();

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
    mutable std::optional<DbFailure> m_readFailure;
    // Counts the times the rows were read anew, so that a cut meant for earlier rows is dropped.
    int m_resets = 0;
};
