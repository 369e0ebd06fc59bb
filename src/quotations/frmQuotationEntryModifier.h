#pragma once

#include "InvoiceProductTarget.h"
#include "UnsavedChangesOwner.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

class DataControl;
class PrintLayout;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolBar;

// The record window of one quotation. The opener sets msQuotationAction
// ("QuotationAddNew", "QuotationCopy", "QuotationEdit"),
// msQuotationInternalUniqueID and mlQuotationListHandle (properties by name)
// and shows it; it loads when first shown. A new or copied quotation has its
// header row from the start, lines are written at once, and a saved quotation
// keeps a snapshot of its lines so that leaving without saving puts them back.
// Quotations never move stock.
class frmQuotationEntryModifier : public QMainWindow,
                                  public InvoiceProductTarget,
                                  public UnsavedChangesOwner
{
    Q_OBJECT

public:
    explicit frmQuotationEntryModifier(QWidget* parent = nullptr);
    ~frmQuotationEntryModifier() override;

    QString msQuotationAction() const;
    QString msQuotationInternalUniqueID() const;

    // The product picker's additions.
    void SelectProduct(int lPurchasedQuantity) override;
    void discardUnsavedChanges() override;

    // A menu or tool-bar command by its text (any case).
    void processCommand(const QString& text);

    bool SaveQuotation();
    void SaveAndCloseQuotation();
    void SaveAndNewQuotation();
    // Saves (after the question) and turns the quotation into a new invoice,
    // which opens in its editor; false when nothing was converted.
    bool ConvertToInvoice();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QWidget* buildHeader();
    QWidget* buildLinesAndFigures();

    void formLoad();
    bool insertQuotationHeader();
    void loadQuotationRecord(const QString& key, bool copy, const QString& newKey);
    void clearQuotationForm();
    void setAction(const QString& action);
    void setQuotationKey(const QString& key);
    QString quotationKey() const;

    void bindLines(const QString& key);
    int selectedLine() const;
    void selectProduct();
    void editQuotationProduct();
    void deleteQuotationProduct();

    void calculateQuotationTotal();
    void discountModeChosen();
    bool applyIndividualRates();
    void universalRateChanged();
    void validDateFollows();
    QString discountModeCode() const;

    void chooseCustomer();
    void chooseSalesPerson();
    void showCustomerAddresses(const QString& customerKey);
    void showHistory(bool customer);

    void switchToQuotationEditMode();
    bool discardQuotationChanges();
    bool confirmSaveBeforeClosingQuotation();
    void deleteCurrentQuotation();
    void output(int kind);
    void editPrintLayout();
    void printLayoutChosen();
    void showWriteFailure(const QString& what);

    bool m_loaded = false;
    bool m_loading = false;
    QString msOriginalQuotationID;
    QString msLoadedProductDiscountMode;
    bool mbClosingWithoutQuestion = false;
    std::shared_ptr<PrintLayout> mclsQuotationPrintLayout;
    QPointer<QWidget> mobjQuotationProductSelectionList;

    QMenuBar* ctbMenu = nullptr;
    QToolBar* ctbToolBar = nullptr;
    QComboBox* cboPrintLayoutName = nullptr;
    QLineEdit* txtQuotationID = nullptr;
    QDateEdit* dtpQuotationDate = nullptr;
    QDateEdit* dtpQuotationValidDate = nullptr;
    QComboBox* cboPaymentMethod = nullptr;
    QComboBox* cboPaymentTerms = nullptr;
    QComboBox* cboShippingMethod = nullptr;
    QComboBox* cboBaseCurrency = nullptr;
    QComboBox* cboReportingCurrency = nullptr;
    QLineEdit* txtSpotRate = nullptr;
    QLineEdit* txtReferenceNumber = nullptr;
    QLineEdit* txtSalesPerson = nullptr;
    QLineEdit* txtCustomer = nullptr;
    QPlainTextEdit* txtBillingAddress = nullptr;
    QPlainTextEdit* txtShippingAddress = nullptr;
    QComboBox* cboProductDiscountMode = nullptr;
    QLineEdit* txtProductUniversalDiscountRate = nullptr;
    QTableView* dgdQuotationProductList = nullptr;
    DataControl* adoQuotationProductList = nullptr;
    QPushButton* cmdSelectProduct = nullptr;
    QPushButton* cmdEditProduct = nullptr;
    QPushButton* cmdDeleteProduct = nullptr;
    QPlainTextEdit* txtQuotationFooter = nullptr;
    QLineEdit* txtSubTotal = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtFreightCost = nullptr;
    QLineEdit* txtOthers = nullptr;
    QLineEdit* txtQuotationTotal = nullptr;
    QLineEdit* txtTotalProfit = nullptr;
    QLabel* lblTotalProfit = nullptr;
};
