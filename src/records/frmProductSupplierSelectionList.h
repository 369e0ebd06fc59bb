#pragma once

#include <QDialog>
#include <QString>

class DataControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

// "Select Supplier": the modal window in which the user picks the supplier of
// a product. Its result is the public member msCurrentSupplierInternalUniqueID
// (a property by name): the key of the supplier chosen with Select, "" after
// Cancel. Each showing starts afresh with an empty key and all suppliers.
//
// The supplier record windows it opens report to it by its handle (through
// msCurrentSupplierInternalUniqueID and the data control adoSupplierList), and
// the advanced supplier search rebinds adoSupplierList.
class frmProductSupplierSelectionList : public QDialog
{
    Q_OBJECT
public:
    explicit frmProductSupplierSelectionList(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmProductSupplierSelectionList"); }

    int handle() const { return m_handle; }
    DataControl* dataControl() const { return m_suppliers; }
    QTableView* grid() const { return m_grid; }
    QComboBox* sortBox() const { return m_sortBox; }
    QLineEdit* searchBox() const { return m_searchBox; }
    QToolBar* toolBar() const { return m_toolBar; }

    QString currentSupplierKey() const;
    void setCurrentSupplierKey(const QString& key);
    // The row Select would take; -1 when no row is current.
    int currentRow() const;

    // Starts the picker and then runs it modal.
    int exec() override;

    // The start: an empty key, all suppliers sorted by the second sort
    // choice, the first row current, the quick-search prompt selected.
    void loadPicker();
    // Reads the rows again and finds the kept key.
    void activatePicker();
    void sortOrderClicked();
    // Enter in the quick-search box: the suppliers whose name contains its text.
    void quickSearch();
    void formatSupplierSelectionList();
    // Takes the current row's key as the chosen supplier.
    void syncSelectedSupplier();
    // Makes a row current as a click on the grid does.
    void chooseRow(int row);

    void processToolBarCommand(const QString& command);
    void processNewRecordCommand();
    void processOpenRecordCommand();
    void processCopyRecordCommand();
    void processDeleteRecordCommand();
    void processAdvancedSearchCommand();
    void processClearSearchResultsCommand();

    // The two buttons.
    void selectSupplier();
    void cancelSelection();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void buildToolBar();
    bool bindAllSuppliers();
    void showRow(int row);
    void makeCurrent(int row);
    void refind(const QString& key);
    void afterSupplierWindow(const QString& windowKey);
    void openSupplierWindow(const QString& action, const QString& key);
    bool checkRows(int nothingSelectedMessage) const;
    void reportReadFailure() const;

    int m_handle = 0;
    bool m_noCurrentRow = false;
    bool m_showingRow = false;
    DataControl* m_suppliers = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QLabel* m_title = nullptr;
    QComboBox* m_sortBox = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_cancel = nullptr;
};
