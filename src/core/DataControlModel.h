#pragma once

#include "DbResult.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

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
// A row that cannot be read (a damaged page of the file) ends the rows: the model
// keeps those read before it, is no longer sure of their number, and reads no further.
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

    explicit DataControlModel(QObject* parent = nullptr);

    // Shows the rows of sql (an ordered SELECT without LIMIT) with values bound;
    // countSql (a SELECT count(*) of the same rows, taking the same values) counts them
    // when rows gives only a lower bound.
    void reset(const QString& connectionName, const QString& sql, const QString& countSql,
               const QVariantList& values, Rows rows, const QStringList& fields);
    void clear();

    // The rows known without counting.
    Rows rowsKnown() const { return {m_rowCount, m_count == Count::Exact}; }
    // The exact number of rows, counted the first time it is asked for a longer list;
    // after a failed count, the rows known to exist.
    int totalRows();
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
    // Rows from rows on could not be read, or counted; they are no longer among the rows.
    void rowsUnreadable(int rows);

private:
    const QList<QVariant>* page(int pageIndex) const;
    // Reads the rows of a page into rows; false when a row could not be read, with rows
    // holding the values before it and q on its error.
    bool readPage(int pageIndex, QList<QVariant>* rows, QSqlQuery& q) const;
    // The first row that cannot be read, given a page that failed after valuesRead values.
    int firstUnreadableRow(int failedPage, qsizetype valuesRead) const;
    // The rows from rows on cannot be read: a page's read failed after rowsRead rows.
    void cutRows(int rows);
    QString displayText(int column, const QVariant& value) const;
    void mapColumnFormats();

    QString m_connectionName;
    QString m_sql;
    QString m_countSql;
    QVariantList m_values;
    // The rows known to exist: all of them once counted.
    int m_rowCount = 0;
    enum class Count
    {
        Exact,
        AtLeast,
        Failed
    };
    Count m_count = Count::Exact;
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
    // The first row that could not be read; no read goes to it or beyond.
    mutable std::optional<int> m_unreadableFrom;
    mutable std::optional<DbFailure> m_readFailure;
    // Counts the times the rows were read anew, so that a cut meant for earlier rows is dropped.
    int m_resets = 0;
};
