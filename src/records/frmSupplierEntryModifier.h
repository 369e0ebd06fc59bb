#pragma once

#include "SupplierRecord.h"
#include "UnsavedChangesOwner.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

class QComboBox;
class QLineEdit;
class StandardMenus;
class QToolBar;

// "Supplier Record": adds, copies, edits and deletes one supplier. Its opener
// sets the public members msSupplierAction ("SupplierAddNew", "SupplierCopy",
// "SupplierEdit"), msSupplierInternalUniqueID and mlSupplierListHandle as
// properties by name before showing it; the window reads them as it loads.
// It tells its opener (found by that handle) a new key through the opener's
// msCurrentSupplierInternalUniqueID, and after a deletion empties that
// member and refreshes the opener's adoSupplierList.
class frmSupplierEntryModifier : public QMainWindow, public UnsavedChangesOwner
{
    Q_OBJECT
public:
    explicit frmSupplierEntryModifier(QWidget* parent = nullptr);

    QString msSupplierAction() const;
    QString msSupplierInternalUniqueID() const;
    int mlSupplierListHandle() const;

    // The commands of the two bars, by command text in any case. A menu
    // command disables the menu bar for a moment; "close" and "save and
    // close" from the menu end the program when no window is left.
    void processMenuCommand(const QString& command);
    void processToolBarCommand(const QString& command);

    // Inserts or updates as the mode says; false (with its message shown)
    // when a check or the database refused.
    bool saveSupplierRecord();
    // "Save": saves and goes on editing the saved record.
    bool saveRecord();
    // Saves and closes; the window stays open when the save fails.
    bool saveAndCloseRecord();
    // Saves and starts a new supplier in the same window.
    bool saveAndNewRecord();
    // "Delete Current Supplier": asks, deletes the saved row and closes.
    bool deleteCurrentSupplier();
    // The products-supplied window of the supplier as the boxes name it.
    void showProductsSupplied();
    // "Close": asks the save question; true when the window closed.
    bool closeRecord();

    void discardUnsavedChanges() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildMenu();
    void buildToolBar();
    QLineEdit* addBox(const QString& column, const QString& name, const QString& caption);

    void loadWindow();
    void loadSupplierRecord(const QString& key);
    void proposeNextId();
    SupplierRecord::Values boxValues() const;
    void showValues(const SupplierRecord::Values& values);
    bool validateSupplierRecord();
    bool addSupplierRecord();
    bool updateSupplierRecord();
    void setEditModeAfterSave();
    void clearRecordForm();
    bool deleteSupplierRecord(const QString& key);
    bool confirmSaveOnUnload();
    void unloadWindow();

    void setSupplierAction(const QString& action);
    void setSupplierKey(const QString& key);

    QHash<QString, QLineEdit*> m_boxes;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtSupplierID = nullptr;
    QComboBox* cboSalution = nullptr;
    StandardMenus* m_menus = nullptr;
    QToolBar* ctbToolBar = nullptr;

    QString msOriginalSupplierID;
    bool mbClosingBySaveOrDelete = false;
    bool m_loaded = false;
};
