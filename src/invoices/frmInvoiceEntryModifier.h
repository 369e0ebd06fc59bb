#pragma once

#include "InvoiceOutput.h"
#include "InvoiceProductTarget.h"
#include "UnsavedChangesOwner.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

class DataControl;
class PrintLayout;
class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTableView;
class QTimer;
class QToolBar;

// The record window of one invoice. The opener sets the public members
// msInvoiceAction ("InvoiceAddNew", "InvoiceCopy", "InvoiceEdit"),
// msInvoiceInternalUniqueID and mlInvoiceListHandle (properties by name) and
// shows it; it loads when first shown. The invoice is edited in place: a new
// or copied invoice has its header row from the start, lines are written at
// once, and a saved invoice keeps a snapshot of its lines so that leaving
// without saving puts them back.
class frmInvoiceEntryModifier : public QMainWindow,
                                public InvoiceProductTarget,
                                public UnsavedChangesOwner
{
    Q_OBJECT

public:
    explicit frmInvoiceEntryModifier(QWidget* parent = nullptr);
    ~frmInvoiceEntryModifier() override;

    QString msInvoiceAction() const;
    QString msInvoiceInternalUniqueID() const;

    // The product picker's additions; ignored outside the three editing modes.
    void SelectProduct(int lPurchasedQuantity) override;
    void AddInvoiceProductForEditedInvoice(int lPurchasedQuantity);
    void cmdSelectProduct_Click();

    void discardUnsavedChanges() override;

    // A menu or tool-bar command by its text (any case), as the bars dispatch it.
    void processMenuCommand(const QString& text);
    void processToolBarCommand(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildBars();
    QWidget* buildLeftFrame();
    QWidget* buildRightFrame();
    QWidget* buildLinesAndFigures();
    QLineEdit* addAmountBox(class QGridLayout* grid, int row, const QString& name,
                            const QString& label, bool readOnly);

    // Opening, loading and clearing.
    void formLoad();
    void fillChoiceLists();
    bool insertInvoiceHeader();
    void loadInvoiceRecord(const QString& invoiceKey, const QString& action, const QString& newKey);
    void clearInvoiceForm();
    void refreshInvoiceOptionLists();
    void setInvoiceKey(const QString& key);
    QString invoiceKey() const;
    void setAction(const QString& action);

    // Lines.
    void bindLines(const QString& key);
    void formatInvoiceProductGrid();
    int selectedLine() const;
    void editInvoiceProduct();
    void deleteInvoiceProduct();

    // Figures and the controls that drive them.
    void calculateInvoiceTotal();
    void calculateInvoiceSubtotalTaxAndProfit();
    bool updateInvoiceTotalOnChargeChange(bool withMessages);
    void discountModeChosen();
    void universalRateChanged();
    void setUniversalRateText(const QString& text);
    void paymentTermsChanged(bool check);
    void currencyChosen();
    void spotRateChanged();
    QString discountModeCode() const;

    // Customer and salesperson.
    void chooseCustomer();
    void chooseSalesPerson();
    void showHistory(bool customer);

    // Saving, closing and deleting.
    bool saveInvoice();
    void switchToInvoiceEditMode();
    void saveAndCloseInvoice();
    void saveAndNewInvoice();
    bool confirmSaveBeforeClosingInvoice();
    bool discardInvoiceChanges();
    bool deleteInvoiceRecord();
    void deleteCurrentInvoice();
    void tellOpener(const QString& key);
    void showWriteFailure(const QString& what);

    // Commands and output.
    void menuTriggered(const QString& text);
    bool saveBeforeOutput();
    using Output = InvoiceOutput;
    void runOutputCommand(const std::shared_ptr<PrintLayout>& layout, Output output);
    void printLayoutChosen();
    void editPrintLayout(const QString& table, QComboBox* names, const QString& defaultName,
                         const QString& type);
    void openSettings(const QString& category, const QString& option, QWidget* focus);
    void showAssociatedDocument(int index);
    void openQuotation();
    void openCreditNote();
    void setPaymentSettled(bool settled);

    bool m_loaded = false;
    bool m_loading = false;
    QString msLoadedInvoiceID;
    bool mbSkipCloseQuestion = false;
    QString msLoadedProductDiscountMode;
    double msngLoadedProductUniversalDiscountRate = 0;
    std::shared_ptr<PrintLayout> mclsInvoicePrintLayout;
    std::shared_ptr<PrintLayout> mclsPOPrintLayout;
    std::shared_ptr<PrintLayout> mclsDeliveryNotePrintLayout;
    QPointer<QWidget> mobjInvoiceProductSelectionList;

    QMenuBar* ctbMenu = nullptr;
    QToolBar* ctbToolBar = nullptr;
    QAction* m_settledItem = nullptr;
    QAction* m_notSettledItem = nullptr;
    QComboBox* cboPrintLayoutName = nullptr;
    QTimer* tmrMenuSelection = nullptr;
    QLineEdit* txtInvoiceID = nullptr;
    QDateEdit* dtpOrderDate = nullptr;
    QComboBox* cboPaymentMethod = nullptr;
    QComboBox* cboPaymentTerms = nullptr;
    QDateEdit* dtpPaymentDate = nullptr;
    QComboBox* cboShippingMethod = nullptr;
    QDateEdit* dtpShippingDate = nullptr;
    QComboBox* cboBaseCurrency = nullptr;
    QComboBox* cboReportingCurrency = nullptr;
    QLineEdit* txtSpotRate = nullptr;
    QTabBar* tbsAssociatedDocument = nullptr;
    QWidget* picAssociatedDocument[4] = {};
    QLineEdit* txtQuotationID = nullptr;
    QLineEdit* txtPOID = nullptr;
    QComboBox* cboPOPrintLayoutName = nullptr;
    QLineEdit* txtDeliveryNoteID = nullptr;
    QLineEdit* txtTrackID = nullptr;
    QComboBox* cboDeliveryNotePrintLayoutName = nullptr;
    QLineEdit* txtCreditNoteID = nullptr;
    QLineEdit* txtSalesPerson = nullptr;
    QLineEdit* txtCustomer = nullptr;
    QPushButton* cmdSalesPersonHistory = nullptr;
    QPushButton* cmdCustomerHistory = nullptr;
    QComboBox* cboProductDiscountMode = nullptr;
    QLineEdit* txtProductUniversalDiscountRate = nullptr;
    QTableView* dgdInvoiceProductList = nullptr;
    DataControl* adoInvoiceProductList = nullptr;
    QPushButton* cmdSelectProduct = nullptr;
    QPushButton* cmdEditProduct = nullptr;
    QPushButton* cmdDeleteProduct = nullptr;
    QPlainTextEdit* txtInvoiceFooter = nullptr;
    QLineEdit* txtSubtotal = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtFreightCost = nullptr;
    QLineEdit* txtOthers = nullptr;
    QLineEdit* txtDeposit = nullptr;
    QLineEdit* txtInvoiceTotal = nullptr;
    QLineEdit* txtTotalProfit = nullptr;
    QLabel* lblTotalProfit = nullptr;
};
