#pragma once

#include "RecordTable.h"
#include "UnsavedChangesOwner.h"

#include <QList>
#include <QMainWindow>
#include <QSize>
#include <QSqlRecord>
#include <QString>
#include <QStyle>

#include <optional>

class QGridLayout;
class QLineEdit;
class QMenuBar;
class StandardMenus;
class QTimer;
class QToolBar;
class QVBoxLayout;

// The frame of the record windows of master records (customer, salesperson,
// product, supplier): one window per record, in add mode (a new or copied record; a save
// inserts) or edit mode (a save updates); the menu bar ctbMenu and tool bar
// ctbToolBar dispatched by command text in lower case; the save commands, the
// deletion, the save question on closing, the history windows, and the report
// back to the window that opened it.
//
// How a kind plugs in:
//  - derive from RecordWindow and pass a Definition (names, captions, command
//    texts, the opener's members);
//  - in the constructor build the boxes into recordArea(), the ID box and the
//    focus box named as the Definition says;
//  - implement loadRecord, addRecord, updateRecord, ClearRecordForm and
//    historyName; override fillChoiceBoxes, textLimit or deleteRecord where
//    the kind differs;
//  - use the protected helpers for the common parts: addBox (label above box),
//    boxText, readRecordRow, insertRecordRow, updateRecordRow (bound values,
//    failures shown) and checkIdUnique.
// An opener sets the three members, which are dynamic properties named after
// the kind (msCustomerAction, msCustomerInternalUniqueID, mlCustomerListHandle),
// and shows the window, or calls RecordWindow::open. The window starts when it
// is first shown and unloads itself when it closes.
class RecordWindow : public QMainWindow, public UnsavedChangesOwner
{
    Q_OBJECT
public:
    // A picture button of the tool bar that opens a history window of the record.
    struct History
    {
        QString command; // "Show Transaction History of this Customer"
        QString window;  // "frmHistory"
        QStyle::StandardPixmap picture = QStyle::SP_FileDialogDetailedView;
    };

    struct Definition
    {
        QString windowName;    // "frmCustomerEntryModifier"
        QString designCaption; // "Customer Record"
        // Names the members and actions: msCustomerAction, "CustomerAddNew", ...
        QString memberKind; // "Customer", "SalesPerson"
        // Names the record in captions: "New Customer", "Customer C001", ...
        QString captionKind; // "Customer", "Salesperson"
        // Names the record in failure texts: "The record cannot be saved ...".
        QString failureSubject = QStringLiteral("record");
        QString table;
        QString keyField;
        QString idField;
        QString idBoxName;
        QString focusBoxName;
        QString deleteCaption; // "Current Customer"
        QString deleteCommand; // "Delete Current Customer"
        QList<History> histories;
        QString historyDataSource;  // "Customer"
        int unsavedRecordMessage;   // shown by a history of a record not saved yet
        QString openerKeyMember;    // "msCurrentCustomerInternalUniqueID"
        QString openerDataControl;  // "adoCustomerList"
        bool reportsUpdates = true; // false: only inserts and deletions are reported
        QSize sizeTwips;

        // A definition with what a record window derives from its record's
        // name ("SalesPerson") and the record as the user calls it
        // ("Salesperson"): frmSalesPersonEntryModifier, "Salesperson Record",
        // tblSalesPerson, txtSalesPersonID, "Delete Current Salesperson",
        // adoSalesPersonList and the rest. The window fills in what is its own.
        static Definition named(const QString& name, const QString& noun);
        // The transaction and quotation histories of a customer or salesperson.
        static QList<History> personHistories(const QString& noun);
    };

    enum class Mode
    {
        None,
        Add,
        Edit
    };

    ~RecordWindow() override;

    const Definition& definition() const { return m_definition; }
    int handle() const { return m_handle; }

    // Sets the three members in this order and shows the window: modal
    // (returning when it has closed) or modeless. Returns the window's key as
    // it stands then: after the start-up of a modeless window, after a modal
    // one has closed (the key it inserted last). A window shown modal is
    // unloaded when it closes and deleted once control returns to the event loop.
    static QString open(RecordWindow* window, const QString& key, const QString& action,
                        int openerHandle, bool modal);
    // True when a loaded window of that name shows id in its ID box, both
    // compared trimmed and without regard to case, whatever the window's mode.
    static bool isOpen(const QString& windowName, const QString& idBoxName, const QString& id);

    QString action() const;
    void setAction(const QString& action);
    QString recordKey() const;
    void setRecordKey(const QString& key);
    int listHandle() const;
    void setListHandle(int handle);
    Mode mode() const;
    QString storedId() const { return m_storedId; }

    QLineEdit* idBox() const;
    QMenuBar* menuBarControl() const;
    QToolBar* toolBarControl() const { return m_toolBar; }

    // A menu item or a tool-bar button was chosen, by its command text.
    void menuItemChosen(const QString& command);
    void toolBarItemChosen(const QString& command);
    // The commands every record window shares ("new ...", "save", "view ... list", help).
    void ProcessRecordMenuCommand(const QString& command);

    // Inserts or updates by the mode; true when the record was written.
    bool SaveRecord();
    void SetEditModeAfterSave();
    // The Save command: saves and goes on with the saved record; false when the save failed.
    bool SaveAndStay();
    void SaveAndNewRecord();
    // False when the save failed and the window stays.
    bool SaveAndCloseRecord();
    // The delete command: asks, deletes the record, reports and closes.
    void DeleteCurrentRecord();
    // The save question of every closing; false when the window must stay
    // open: the answer was Yes, the save failed, and the user would rather
    // keep the edits than lose them.
    bool ConfirmSaveBeforeClosingRecord();
    void ShowTransactionHistory(const QString& key, const QString& name);
    // Empties every box of the record.
    virtual void ClearRecordForm() = 0;

    bool settleUnsavedWork(Settling settling) override;
    // Shutdown drops what is typed: nothing of a master record is written before a save.
    void discardUnsavedChanges() override;

    void setVisible(bool visible) override;

signals:
    // The window has closed; it is unloaded.
    void closed();

protected:
    explicit RecordWindow(Definition definition, QWidget* parent = nullptr);

    // Where the kind builds its boxes, below the bars.
    QVBoxLayout* recordArea() const { return m_recordArea; }
    // Puts a box into a grid of label-above-box cells: the label (its buddy,
    // followed by a red "(*)" when the field is required) in grid row 2 * row,
    // the box below it; the label's words become the box's accessible name.
    static void addBox(QGridLayout* grid, int row, int column, int span, const QString& label,
                       QWidget* box, bool required = false);

    // A grid of four columns of equal width for addBox.
    static QGridLayout* fourColumnGrid(QWidget* parent);
    // The first and last name of a person's record, from txtFirstName and txtLastName.
    QString personName() const;

    virtual void fillChoiceBoxes() {}
    // The typing limit of a text box; 50 unless the kind says otherwise.
    virtual int textLimit(const QWidget* box) const;
    virtual void loadRecord(const QString& key) = 0;
    // Validates and inserts. The new key, none when nothing was written (the
    // reason has been shown).
    virtual std::optional<QString> addRecord() = 0;
    // Validates and writes the record with that key; false when nothing was
    // written (the reason has been shown).
    virtual bool updateRecord(const QString& key) = 0;
    // Deletes the record with that key; false, with the reason shown, when it
    // could not be deleted.
    virtual bool deleteRecord(const QString& key);
    // The name the history windows show.
    virtual QString historyName() const = 0;

    // The text of a box of the record, and setting it.
    QString boxText(const QString& box) const;
    void setBoxText(const QString& box, const QString& text);
    // False when the box is empty or holds blanks only, after message, with the
    // user brought to the box (ShowRefusal).
    bool requireText(const QString& box, int message) const;

    // Reads the record's row into *row; false when there is none or the read
    // failed (then the reason is shown and the window does not open).
    bool readRecordRow(const QString& key, QSqlRecord* row);
    // The record's row cannot be read: says why; the window does not open.
    void recordUnreadable(const DbFailure& failure);
    // Reads the record's row into *row and shows each field's column in its
    // box; fields is the kind's table of fields, each naming a column and a
    // box. False when the key is empty, there is no row or the read failed.
    template <typename Fields>
    bool loadFields(const QString& key, const Fields& fields, QSqlRecord* row)
    {
        if (key.isEmpty() || !readRecordRow(key, row))
            return false;
        for (const auto& field : fields)
            setBoxText(QString::fromLatin1(field.box),
                       row->value(QString::fromLatin1(field.column)).toString());
        return true;
    }
    // The fields' columns with their boxes' texts, trimmed.
    template <typename Fields> RecordTable::Values fieldValues(const Fields& fields) const
    {
        RecordTable::Values values;
        for (const auto& field : fields)
            values.append({QString::fromLatin1(field.column),
                           boxText(QString::fromLatin1(field.box)).trimmed()});
        return values;
    }
    template <typename Fields> void clearFields(const Fields& fields)
    {
        for (const auto& field : fields)
            setBoxText(QString::fromLatin1(field.box), QString());
    }
    // Inserts the record's row; its key, none when the write failed (the reason shown).
    std::optional<QString> insertRecordRow(const RecordTable::Values& values) const;
    // Writes the row with that key; false, with the reason shown, when it
    // failed or the row is gone.
    bool updateRecordRow(const QString& key, const RecordTable::Values& values) const;
    // The uniqueness test of a save: passes in edit mode while the ID is the
    // stored one (both trimmed, any case); otherwise fails with message
    // inUseMessage, at the ID box, when a row has the ID, without regard to case.
    bool checkIdUnique(const QString& action, const QString& storedId, const QString& id,
                       int inUseMessage) const;
    // Shows why a write failed: the database's reason.
    void showWriteFailure(const DbFailure& failure) const;

    void closeEvent(QCloseEvent* event) override;

private:
    void buildBars();
    void startUp();
    void applyTextLimits();
    void proposeNextId();
    void showHistory(const QString& window, const QString& key, const QString& name);
    void reportSaved(const QString& key);
    // What the window holds of its record, to tell whether it has changed since it was
    // loaded or last saved.
    ControlValues heldValues() const;
    void keepAsUnchanged();
    void reportDeleted();
    QByteArray member(const char* pattern) const;

    Definition m_definition;
    int m_handle = 0;
    bool m_started = false;
    bool m_unreadable = false;
    QString m_storedId;
    bool m_skipSaveQuestion = false;
    ControlValues m_unchangedValues;
    StandardMenus* m_menus = nullptr;
    QToolBar* m_toolBar = nullptr;
    QVBoxLayout* m_recordArea = nullptr;
};
