#pragma once

#include "DbResult.h"
#include "RecordSource.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class DataControlModel;
class QAbstractItemModel;
class QSqlQuery;

// Stands where a grid's data control stood: its own read connection to a
// business database file, a record source, a sort, the rows as a model for a
// view, and a current row. Counting and finding ask the database, so neither
// reads the rows themselves. A long list is counted exactly only once a view
// has painted it or a caller asks for the number, so that its first rows show
// without reading a whole index first.
class DataControl : public QObject
{
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // Connects to DatabaseFolder + fileName; the connection is kept while
    // the path stays the same, so an archive switch is followed on the next
    // binding. A file that is missing or no database fails and empties the rows.
    // A connection on the file the main connection has open outlives its data
    // control, for the next one on that file, unless the file was replaced.
    bool openDatabase(const QString& fileName);
    // Closes the connections kept for the next data control on a file that the main
    // connection no longer has open (after an archive switch), so that the program lets
    // that file go.
    static void closeKeptConnections();
    QSqlDatabase database() const;
    QString databasePath() const { return m_path; }

    // Makes source the record source and runs it. The sort stays in force.
    bool setRecordSource(const RecordSource& source);
    const RecordSource& recordSource() const { return m_source; }
    // Runs the record source again: changes made elsewhere show, and the
    // first row becomes current.
    bool refresh();

    // The field that identifies a row; it breaks the ties of a sort, so that
    // every row has one place, and findRow looks rows up by it.
    void setKeyField(const QString& field) { m_keyField = field; }

    // Sorts by field; "" leaves the record source's own order. The rows are
    // read again only when the sort changes. A field the rows do not have
    // fails and leaves the record source's order. Set before the first record
    // source, it is the order the rows are first read in.
    bool setSort(const QString& field, Qt::SortOrder order);

    // The number of rows, exact: counted here when it is not known yet.
    int recordCount() const;
    // The exact number of rows when it is known without counting.
    std::optional<int> knownRecordCount() const;
    // Whether there are more than rows rows; counts only when the rows known do not tell.
    bool hasMoreRowsThan(int rows) const;
    // Whether row is one of the rows; counts them only when it lies beyond those known.
    bool hasRow(int row) const;
    QStringList fieldNames() const { return m_fields; }
    QVariant value(int row, int column) const;
    // The value as text, "" for Null or outside the rows.
    QString text(int row, int column) const;
    QAbstractItemModel* model() const;
    // Fields the grid shows as amounts.
    void setAmountFields(const QStringList& fields);
    // Fields the grid shows as "Yes" or "No".
    void setYesNoFields(const QStringList& fields);
    // Every cell's text aligned thus, numbers too; by default numbers stand
    // right and texts left.
    void setCellAlignment(Qt::Alignment alignment);

    // -1 when there is no current row (no rows, or a failed read).
    int currentRow() const { return m_currentRow; }
    // Clamped to the rows; announces the change.
    void setCurrentRow(int row);
    QString currentText(int column) const { return text(m_currentRow, column); }

    // The row whose key field equals key in the present order, -1 when none.
    int findRow(const QVariant& key) const;
    // Makes that row current; false (current row unchanged) when there is none.
    bool moveToKey(const QVariant& key);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QString lastError() const { return m_lastFailure.reason(); }
    // Why the last binding failed, with the file when the database refused it.
    const DbFailure& lastFailure() const { return m_lastFailure; }
    // Records a failure of a binding made from outside (a name not in the schema); with
    // no rows bound, it is why there are none.
    void setLastFailure(const DbFailure& failure);
    // Why the rows shown are not all the record source's: they could not be read or
    // counted, or the binding failed and left none. None while every read succeeded.
    std::optional<DbFailure> readFailure() const;
    // The rows end short of the record source's: those beyond could not be reached, or
    // the binding failed.
    bool rowsCutShort() const;
    // Rows could not be read and are not among the rows, how many is not known: the rows
    // shown are those of a damaged table that could be read.
    bool rowsMissing() const;
    // The rows are not in the order asked but in the order the file keeps them, which
    // the damage left as the only one.
    bool rowsOutOfOrder() const;
    // Whether the row is among the rows but could not be read (its page of the file is
    // damaged); the grid shows it as unreadable.
    bool isRowUnreadable(int row) const;
    // The rows found unreadable so far.
    int unreadableRowCount() const;

signals:
    void currentRowChanged(int row);
    // The rows were read anew (a new source, a refresh or a new sort).
    void rowsReset();
    // A long list's exact number of rows, counted after its rows were read.
    void recordsCounted(int count);
    // Rows could not be read: the rows beyond those that can be reached are gone, rows
    // among them were found unreadable, or the rows were read anew past damage on the way
    // along their order. The database's trouble has been noticed for the user.
    void rowsUnreadable();

private:
    QString orderClause() const;
    // The rows' table and condition, or the record source's SQL in brackets.
    QString rowsFrom() const;
    // SELECT selected of the rows in their order.
    QString rowsSql(const QString& selected) const;
    QString rowsWhere(const QString& condition) const;
    // The row of key; with rowValues, also that row's values when the
    // search reads them anyway.
    int locate(const QVariant& key, QList<QVariant>* rowValues) const;
    // The row of key in the present order, -1 when there is none; a failure when the rows
    // before it could not be counted.
    DbResult<int> findSortedRow(const QVariant& key, QList<QVariant>* rowValues) const;
    DbResult<int> findOwnOrderRow(const QVariant& key) const;
    int findReadRow(const QVariant& key) const;
    DbResult<void> runForKey(QSqlQuery& q, const QString& sql, const QVariant& key) const;
    bool run(bool recount);
    // Closes the connection, or keeps it for the next data control on the same file
    // when the program keeps that file open anyway.
    void releaseConnection();
    void fail(const DbFailure& failure);
    void empty();

    QString m_connectionName;
    QString m_path;
    RecordSource m_source;
    QStringList m_fields;
    QString m_keyField;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sortApplied = false;
    int m_currentRow = -1;
    QString m_caption;
    DbFailure m_lastFailure{QString()};
    std::optional<DbFailure> m_bindFailure;
    DataControlModel* m_model;
};

// Moves the current row by a key code: 35 End (last row), 36 Home (first),
// 38 Up (unless on the first), 40 Down (unless on the last). Nothing without
// rows or for another code.
void NavigateRecordByKey(DataControl& dataControl, int keyCode);
// The key code NavigateRecordByKey takes for a Qt key (End, Home, Up, Down); 0 for another key.
int NavigationKeyCode(int qtKey);
