#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class DataControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

// The modal window in which the user picks the customer or the salesperson of
// a document. Both pickers are this window; a Kind holds what differs.
//
// Its result is the public member named by Kind::keyMember (a property by
// name, "msCurrentCustomerInternalUniqueID"): the key of the record chosen
// with Select, "" after Cancel, Escape or the title-bar button. A key stored
// there before the display makes that record's row current; a key of a
// record that is gone chooses nothing.
//
// The record windows opened from it report to it by its handle (through that
// member and the data control named Kind::dataControl), and the kind's
// advanced search window rebinds that data control.
class ContactSelectionList : public QDialog
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString caption;
        int width; // pixels
    };

    struct Kind
    {
        QString windowName;
        QString caption;
        QString title;
        QString titleLabel;
        QColor titleColor;
        QString searchBox;
        QString grid;
        QString dataControl;
        QString selectButton;
        QString table;
        QString keyField;
        QString idField;
        // The public members: the chosen key, the opener's action, the
        // editors' highlighted key.
        QString keyMember;
        QString actionMember;
        QString highlightedMember;
        QString sortCategory;
        QString newCommand;
        QString openCommand;
        QString copyCommand;
        QString deleteCommand;
        QString recordWindow;
        // Actions of the record window: prefix + "AddNew", "Edit", "Copy".
        QString actionPrefix;
        QString (*openRecordWindow)(const QString& key, const QString& action, QWidget* window,
                                    int openerHandle, bool modal);
        bool (*isRecordOpen)(const QString& id);
        QString searchWindow;
        QString searchHandleMember;
        QList<Column> columns;
        // With more rows than fit, this column makes room for the scroll bar.
        QString narrowField;
        int narrowWidth;
        // Messages: the list is empty; no row to open, copy or delete; the
        // record is open in its window (opening, deleting).
        int emptyList;
        int selectToOpen;
        int selectToCopy;
        int selectToDelete;
        int alreadyOpen;
        int openWhenDeleting;
        // "customer" and "customers" in texts of failures and in accessible names.
        QString singular;
        QString plural;
    };

    static const Kind& customerKind();
    static const Kind& salesPersonKind();

    const Kind& kind() const { return m_kind; }
    int handle() const { return m_handle; }
    DataControl* dataControl() const { return m_rows; }
    QTableView* grid() const { return m_grid; }
    QComboBox* sortBox() const { return m_sortBox; }
    QLineEdit* searchBox() const { return m_searchBox; }
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* titleLabel() const { return m_title; }

    QString currentKey() const;
    void setCurrentKey(const QString& key);
    // The row Select would take; -1 when no row is current.
    int currentRow() const { return m_row; }

    // Loads and activates the picker, then runs it modal in the screen's centre.
    int exec() override;
    // Cancel, Escape and the title-bar button: nothing chosen.
    void reject() override;

    // The start: every record sorted by the second sort choice, the first row
    // current, the quick-search prompt selected; a kept key of a record that
    // is gone is dropped.
    void loadPicker();
    // Reads the rows again and makes the kept key's row current; with no kept
    // key the first row, with a key not among the rows no row.
    void activatePicker();
    // A choice in the sort list; the row the user was on stays current.
    void sortOrderClicked();
    // Enter in the quick-search box: the records whose first name contains its text.
    void quickSearch();
    void formatSelectionList();
    // Takes the current row's key as the chosen record.
    void syncSelectedRow();
    // Makes a row current as a click on the grid does.
    void chooseRow(int row);

    void processToolBarCommand(const QString& command);
    void processNewRecordCommand();
    void processOpenRecordCommand();
    void processCopyRecordCommand();
    void processDeleteRecordCommand();
    void processAdvancedSearchCommand();
    void processClearSearchResultsCommand();

    // The Select button.
    void selectRecord();

protected:
    ContactSelectionList(const Kind& kind, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void buildToolBar();
    bool bindAllRecords();
    void applySort();
    void sortBoundRows(bool bound);
    void rowsReset();
    void showRow(int row);
    void makeCurrent(int row);
    void refind(const QString& key);
    int findRow(const QString& key) const;
    QString keyAt(int row) const;
    QString idAt(int row) const;
    void openRecordWindow(const QString& action, const QString& key);
    bool checkRows(int nothingSelectedMessage) const;
    bool deleteRecord(const QString& key) const;
    bool gridKeyPressed(int key);
    void reportReadFailure() const;

    const Kind& m_kind;
    int m_handle = 0;
    int m_row = -1;
    bool m_showingRow = false;
    DataControl* m_rows = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QLabel* m_title = nullptr;
    QComboBox* m_sortBox = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_cancel = nullptr;
};
