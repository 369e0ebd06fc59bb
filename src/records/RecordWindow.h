#pragma once

#include "UnsavedChangesOwner.h"

#include <QList>
#include <QMainWindow>
#include <QSize>
#include <QString>

#include <optional>

class QLineEdit;
class QMenuBar;
class QTimer;
class QToolBar;
class QVBoxLayout;

// The frame of the record windows of master records (customer, salesperson,
// product): one window per record, in add mode (a new or copied record; a save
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
//    the kind differs.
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
    };

    struct Definition
    {
        QString windowName;    // "frmCustomerEntryModifier"
        QString designCaption; // "Customer Record"
        // Names the members and actions: msCustomerAction, "CustomerAddNew", ...
        QString memberKind; // "Customer", "SalesPerson"
        // Names the record in captions: "New Customer", "Customer C001", ...
        QString captionKind; // "Customer", "Salesperson"
        QString table;
        QString keyField;
        QString idField;
        QString idBoxName;
        QString idWords; // "Customer ID", for accessibility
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

    // Sets the three members in this order and shows the window: modal (returning
    // when it has closed) or modeless. A window shown modal is unloaded when it
    // closes but lives until control returns to the event loop, so the caller
    // reads its members at once.
    static void open(RecordWindow* window, const QString& key, const QString& action,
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
    bool skipSaveQuestion() const { return m_skipSaveQuestion; }

    QLineEdit* idBox() const;
    QMenuBar* menuBarControl() const { return m_menuBar; }
    QToolBar* toolBarControl() const { return m_toolBar; }
    QTimer* menuTimer() const { return m_timer; }

    // A menu item or a tool-bar button was chosen, by its command text.
    void menuItemChosen(const QString& command);
    void toolBarItemChosen(const QString& command);
    // The commands every record window shares ("new ...", "save", "view ... list", help).
    void ProcessRecordMenuCommand(const QString& command);

    // Inserts or updates by the mode; true when the record was written.
    bool SaveRecord();
    void SetEditModeAfterSave();
    void SaveAndNewRecord();
    void SaveAndCloseRecord();
    // The delete command: asks, deletes the record, reports and closes.
    void DeleteCurrentRecord();
    // The save question of every closing; false when the window must stay
    // open because the answer was Yes and the save failed.
    bool ConfirmSaveBeforeClosingRecord();
    void ShowTransactionHistory(const QString& key, const QString& name);
    void ShowQuotationHistory(const QString& key, const QString& name);
    // Empties every box of the record.
    virtual void ClearRecordForm() = 0;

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

    // Shows why a write failed: the database's reason.
    void showWriteFailure(const QString& what) const;
    // Shows that the record to update is no longer in the database.
    void showRecordGone() const;

    void closeEvent(QCloseEvent* event) override;

private:
    void buildBars();
    void startUp();
    void applyTextLimits();
    void proposeNextId();
    void showHistory(const QString& window, const QString& key, const QString& name);
    void reportSaved(const QString& key);
    void reportDeleted();
    void enableBars();
    QByteArray member(const char* pattern) const;

    Definition m_definition;
    int m_handle = 0;
    bool m_started = false;
    bool m_closed = false;
    QString m_storedId;
    bool m_skipSaveQuestion = false;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    QTimer* m_timer = nullptr;
    QVBoxLayout* m_recordArea = nullptr;
};
