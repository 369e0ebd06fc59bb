#pragma once

#include "DbResult.h"
#include "RecordGridPanel.h"
#include "RecordNames.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class DataControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

// What makes one picker differ from the others: names, texts, columns,
// commands, messages and the few rules in which the pickers part ways.
struct PickerDefinition
{
    using Column = RecordGridPanel::Column;

    // The tool bar, item by item.
    enum class Tool
    {
        New,
        Open,
        Copy,
        Delete,
        Separator,
        Search,
        AdvancedSearch,
        ClearSearch
    };

    // What a showing does with a key an opener left in the key member.
    enum class KeptKey
    {
        FoundOrDropped, // its row becomes current; a key of a record that is gone is dropped
        Emptied,        // every showing starts afresh
        Ignored         // the member only records what the commands acted on
    };

    // The quick search: its box, the field it searches and that field in the
    // user's words ("First Name"), of which its prompt and tool tip are made.
    struct QuickSearch
    {
        QString box;
        QString field;
        QString fieldWords;
        int width = 2940; // twips

        QString prompt() const;
        QString words() const;
        QString toolTip() const;
    };

    // The "Sorted by" label on the title band, in white instead of the
    // highlight-text colour where asked.
    struct SortedBy
    {
        QString label;
        QString caption;
        bool white = false;
    };

    // The rule above the buttons: a black line over a white one when
    // engraved, otherwise one sunken line.
    struct Rule
    {
        QString name;
        bool engraved = false;
    };

    // The record commands of the tool bar, and their tool tips where they
    // differ from the command text.
    struct Commands
    {
        QString newRecord;
        QString open;
        QString copy;
        QString remove;
        QString openWords;
        QString copyWords;
        QString removeWords;

        // "New Supplier", "Open Supplier Record", "Copy Supplier Record",
        // "Delete Supplier Record".
        static Commands ofRecord(const QString& noun);
        // "New Product", then "Edit", "Copy" and "Delete" with the tool tips
        // "Edit Product", "Copy Product" and "Delete Product".
        static Commands ofVerbs(const QString& noun);
    };

    // The record window's openers that the commands use.
    struct RecordWindowCalls
    {
        QString (*open)(const QString& key, const QString& action, QWidget* window,
                        int openerHandle, bool modal) = nullptr;
        bool (*isOpen)(const QString& id) = nullptr;
    };

    // With more rows than fit, one column is narrowed to make room for the scroll bar.
    struct Overflow
    {
        int rowsThatFit = 17;
        QString field;
        int width = 0;
    };

    // The rules in which the pickers part ways.
    struct Behaviour
    {
        KeptKey keptKey = KeptKey::FoundOrDropped;
        // The key member follows the current row.
        bool keyFollowsRow = false;
        // A new sort choice keeps the row the user was on; otherwise the first row.
        bool sortKeepsRow = false;
        // The title-bar button answers as Cancel does.
        bool titleBarCancels = false;
        // Each showing reads the rows again and finds the key.
        bool activates = false;
        // Shown in the screen's centre.
        bool centred = false;
        // The search window is told which window called it.
        bool searchKnowsCaller = false;
    };

    // The numbers of the messages: the list is empty; no row to open, copy or
    // delete; the record is open in its window (opening; deleting, 0 when not asked).
    struct Messages
    {
        int emptyList = 0;
        int selectToOpen = 0;
        int selectToCopy = 0;
        int selectToDelete = 0;
        int alreadyOpen = 0;
        int openWhenDeleting = 0;
    };

    QString windowName;
    QString caption;
    QString title;
    QString titleLabel;
    QColor titleColor;
    SortedBy sortedBy;
    QuickSearch search;
    QString grid;
    QString gridWords;
    QString dataControl;
    // Select and Cancel; "" when the picker has buttons of its own.
    QString selectButton;
    Rule rule;
    QString table;
    QString keyField;
    QString idField;
    QString sortCategory;
    // The public members: the key, the opener's action ("" for none), the
    // editors' highlighted key ("" for none) and the opener's handle.
    QString keyMember;
    QString actionMember;
    QString highlightedMember;
    QString openerHandleMember;
    QList<Tool> tools;
    Commands commands;
    QString recordWindow;
    // Actions of the record window: prefix + "AddNew", "Edit", "Copy".
    QString actionPrefix;
    RecordWindowCalls recordCalls;
    // Deletes the record with that key; nullptr deletes its row, in a transaction.
    DbResult<void> (*removeRecord)(const QString& key) = nullptr;
    QString searchWindow;
    QString searchHandleMember;
    QList<Column> columns;
    Overflow overflow;
    Messages messages;
    // "customer" and "customers" in texts of failures.
    QString singular;
    QString plural;
    Behaviour behaviour;

    // A definition with what every picker derives from its record's name
    // ("SalesPerson"), the record as the user calls it ("Salesperson") and
    // the editor that opens it ("Invoice"): frmInvoiceSalesPersonSelectionList,
    // "Select Salesperson", tblSalesPerson, dgdSalesPersonList,
    // mlInvoiceEntryModifierHandle and the rest. The picker fills in what is
    // its own.
    static PickerDefinition named(const QString& name, const QString& noun, const QString& opener);
    // The caption "Select <words>" and the title " SELECT <WORDS>".
    void setHeading(const QString& words);
    // A column captioned with its field's words: "CompanyName" is "Company Name".
    static Column column(const QString& field, int width);
};

// The modal window in which the user picks a record of one table: a grid
// with a sort box and a quick search, a tool bar with the record commands,
// the advanced search and its clearing, run from a PickerDefinition.
//
// Its result is the public member named by keyMember (a property by name):
// the key of the record chosen with Select, "" after Cancel. The record
// windows opened from it report to it by its handle (through that member and
// the data control named dataControl), and the kind's advanced search window
// rebinds that data control.
class PickerWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PickerWindow(PickerDefinition definition, QWidget* parent = nullptr);

    const PickerDefinition& definition() const { return m_definition; }
    int handle() const { return m_handle; }
    RecordGridPanel* panel() const { return m_panel; }
    DataControl* dataControl() const { return m_panel->dataControl(); }
    QTableView* grid() const { return m_panel->grid(); }
    QComboBox* sortBox() const { return m_panel->sortBox(); }
    QLineEdit* searchBox() const { return m_panel->searchBox(); }
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* titleLabel() const { return m_title; }

    QString currentKey() const { return m_panel->currentKey(); }
    void setCurrentKey(const QString& key) { m_panel->setCurrentKey(key); }
    // The row the commands act on; -1 when no row is current.
    int currentRow() const { return m_row; }

    // Starts the picker and runs it modal.
    int exec() override;
    void reject() override;

    // The start: every record sorted by the second sort choice, the first row
    // current, the quick-search prompt selected.
    void loadPicker();
    // Reads the rows again and makes the kept key's row current; with no kept
    // key the first row, with a key not among the rows no row.
    void activatePicker();
    // A choice in the sort list.
    void sortOrderClicked();
    // Enter in the quick-search box: the records whose search field contains its text.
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
    // The Cancel button and Escape: nothing chosen.
    void cancelSelection();

protected:
    // The picker's own controls below the grid, in tab order after it.
    void setBottomControls(const QList<QWidget*>& controls);
    // Places a control, in twips.
    static void place(QWidget* widget, int left, int top, int width, int height);
    // A button below the grid, placed in twips; Enter in the window presses none.
    QPushButton* addButton(const QString& caption, const QString& name, int left, int width);
    void makeCurrent(int row);
    void showRow(int row);
    // After a quick search has given new rows.
    virtual void rowsSearched() {}
    // After the advanced search window has closed.
    virtual void searchWindowClosed() {}

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void buildToolBar();
    bool bindAllRecords();
    void applySort();
    void sortBoundRows(bool bound);
    void rowsReset();
    void refind(const QString& key);
    QString idAt(int row) const;
    void openRecordWindow(const QString& action, const QString& key);
    bool checkRows(int nothingSelectedMessage) const;
    // False, after saying why, when the current row is one that could not be read.
    bool isRowReadable() const;
    void navigate(int code);
    void reportReadFailure() const;

    const PickerDefinition m_definition;
    int m_handle = 0;
    int m_row = -1;
    RecordGridPanel* m_panel = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_title = nullptr;
    QList<QWidget*> m_searchButtons;
    QList<QWidget*> m_recordButtons;
};
