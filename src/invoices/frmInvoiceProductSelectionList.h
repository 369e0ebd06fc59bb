#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class DataControl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

// "Select Product and Service": the modal window from which the user adds
// products, one after another, to the invoice open in an invoice editor. It
// stays open until OK; each addition goes straight to the editor, which
// writes the new line at once.
//
// Public members (properties by name): msCurrentProductInternalUniqueID (the
// row the last record command acted on; the product record window writes
// it), msHighlightedInvoiceProductInternalUniqueID (the product being added,
// read by the editor) and mlInvoiceEntryModifierHandle (the editor's window
// handle, set by the editor before each showing). Its data control is
// adoProductList: the product record window refreshes it and the product
// search window rebinds it.
class frmInvoiceProductSelectionList : public QDialog
{
    Q_OBJECT
public:
    explicit frmInvoiceProductSelectionList(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmInvoiceProductSelectionList"); }

    // What a typed quantity comes to: the whole number to add, or the message
    // to show and the text the box is left with.
    struct QuantityCheck
    {
        std::optional<qint32> quantity;
        int message = 0;
        QString boxText;
    };
    // An empty box means one unit; halves go to the even neighbour; below 1
    // or no number is message 117, too big for a 32-bit integer 902.
    static QuantityCheck checkPurchasedQuantity(const QString& text);

    int handle() const { return m_handle; }
    DataControl* dataControl() const { return m_products; }
    QTableView* grid() const { return m_grid; }
    QComboBox* sortBox() const { return m_sortBox; }
    QLineEdit* searchBox() const { return m_searchBox; }
    QLineEdit* quantityBox() const { return m_quantity; }
    QToolBar* toolBar() const { return m_toolBar; }

    QString currentProductKey() const;
    QString highlightedProductKey() const;
    // The row an addition takes; -1 when no row is current.
    int currentRow() const;

    // Loads the picker, then runs it modal; the editor has placed it.
    int exec() override;

    // The start: every product sorted by the second sort choice, the first
    // row current, the quick-search text selected. The members stay as they are.
    void loadPicker();
    void sortOrderClicked();
    // Enter in the quick-search box: the products whose brief description
    // contains its text.
    void quickSearch();
    void FormatInvoiceProductSelectionList();
    void HighlightSelectedProduct();
    void ResetPurchasedQuantity();
    // Makes a row current as a click on the grid does.
    void chooseRow(int row);

    // "(+) Add to Invoice" and Enter in the quantity box.
    void addToInvoice();
    // "OK": forgets the two keys and closes.
    void confirmAndClose();

    void processToolBarCommand(const QString& command);
    void processNewRecordCommand();
    void processEditRecordCommand();
    void processCopyRecordCommand();
    void processDeleteRecordCommand();
    void processAdvancedSearchCommand();
    void processClearSearchResultsCommand();

protected:
    // What differs when another document's editor (a quotation's) uses the
    // picker: its window name, the add button's caption and the member that
    // hands the chosen product to the editor.
    struct Document
    {
        QString windowName;
        QString addCaption;
        const char* highlightedMember;
    };
    frmInvoiceProductSelectionList(const Document& document, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void buildToolBar();
    bool bindAllProducts();
    void showRow(int row);
    void makeCurrent(int row);
    void afterProductWindow(const QString& windowKey);
    void openProductWindow(const QString& action, const QString& key);
    bool checkRows(int nothingSelectedMessage) const;
    void reportFailure(const QString& what, const QString& reason) const;

    int m_handle = 0;
    const char* m_highlightedMember = nullptr;
    bool m_noCurrentRow = false;
    bool m_showingRow = false;
    DataControl* m_products = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QLabel* m_title = nullptr;
    QComboBox* m_sortBox = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_quantity = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_ok = nullptr;
};
