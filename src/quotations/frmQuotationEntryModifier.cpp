#include "frmQuotationEntryModifier.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "CurrencyList.h"
#include "CustomerAndSalesPersonPickers.h"
#include "CustomerAndSalesPersonWindows.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "InvoiceFigures.h"
#include "InvoiceServices.h"
#include "LayoutStore.h"
#include "ListRecordSources.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "QuotationLines.h"
#include "QuotationOutput.h"
#include "QuotationRecord.h"
#include "QuotationServices.h"
#include "QuotationValidation.h"
#include "RecordIds.h"
#include "SharedCommands.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "WindowRegistry.h"
#include "frmAbout.h"
#include "frmQuotationProductEntryModifier.h"
#include "frmQuotationProductSelectionList.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kAddNew = QStringLiteral("QuotationAddNew");
const QString kCopy = QStringLiteral("QuotationCopy");
const QString kEdit = QStringLiteral("QuotationEdit");
const QString kNoQuotation = QStringLiteral("UWillNotGetMe");
const char* const kTag = "Tag";

QString nextQuotationId()
{
    return GetNextRecordID(QStringLiteral("tblQuotation"),
                           QStringLiteral("QuotationInternalUniqueID"),
                           QStringLiteral("QuotationID"))
        .value_or(QString());
}

template <typename Box> Box* named(Box* box, const QString& name)
{
    box->setObjectName(name);
    return box;
}

QComboBox* choiceBox(const QString& name)
{
    auto* box = named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QDateEdit* datePicker(const QString& name)
{
    auto* picker = named(new QDateEdit(QDate::currentDate()), name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("M/d/yy"));
    return picker;
}

void addRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* box)
{
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("lbl") + box->objectName().mid(3));
    caption->setBuddy(box);
    box->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    grid->addWidget(caption, row, column);
    grid->addWidget(box, row, column + 1);
}

void fillChoices(QComboBox* box, const QString& category)
{
    FillComboBoxFromTable(box, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), category, QStringLiteral("ComboxItem"),
                          false);
    box->model()->sort(0);
    box->setCurrentIndex(-1);
}

QString rateText(double rate)
{
    return QString::number(rate, 'g', 7);
}

} // namespace

frmQuotationEntryModifier::frmQuotationEntryModifier(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmQuotationEntryModifier"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("msQuotationAction", QString());
    setProperty("msQuotationInternalUniqueID", QString());
    setProperty("mlQuotationListHandle", 0);
    buildWindow();
}

frmQuotationEntryModifier::~frmQuotationEntryModifier() = default;

QString frmQuotationEntryModifier::msQuotationAction() const
{
    return property("msQuotationAction").toString();
}

QString frmQuotationEntryModifier::msQuotationInternalUniqueID() const
{
    return property("msQuotationInternalUniqueID").toString();
}

void frmQuotationEntryModifier::setAction(const QString& action)
{
    setProperty("msQuotationAction", action);
}

void frmQuotationEntryModifier::setQuotationKey(const QString& key)
{
    setProperty("msQuotationInternalUniqueID", key);
    // The open-record check finds the editor of a quotation by this tag.
    txtQuotationID->setProperty(kTag, key);
}

QString frmQuotationEntryModifier::quotationKey() const
{
    return msQuotationInternalUniqueID();
}

// ---------------------------------------------------------------- the window

void frmQuotationEntryModifier::buildWindow()
{
    setWindowTitle(QStringLiteral("Quotation Record"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    ctbMenu = named(new QMenuBar, QStringLiteral("ctbMenu"));
    setMenuBar(ctbMenu);
    const auto item = [this](QMenu* menu, const QString& caption, const QString& command) {
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, command] { processCommand(command); });
    };
    QMenu* file = ctbMenu->addMenu(QStringLiteral("&File"));
    QMenu* fresh = file->addMenu(QStringLiteral("Ne&w"));
    for (const char* kind :
         {"Invoice", "Quotation", "Product", "Supplier", "Salesperson", "Customer"})
        item(fresh, QString::fromLatin1(kind), QStringLiteral("New ") + QString::fromLatin1(kind));
    for (const char* command : {"Save", "Save and New", "Save and Close"})
        item(file, QString::fromLatin1(command), QString::fromLatin1(command));
    file->addSeparator();
    item(file, QStringLiteral("Export..."), QStringLiteral("Export"));
    item(file, QStringLiteral("Convert to Invoice"), QStringLiteral("Convert to Invoice"));
    file->addSeparator();
    item(file, QStringLiteral("Print Preview"), QStringLiteral("Print Preview"));
    item(file, QStringLiteral("Print"), QStringLiteral("Print"));
    file->addSeparator();
    item(file, QStringLiteral("Close"), QStringLiteral("Close"));
    QMenu* remove = ctbMenu->addMenu(QStringLiteral("&Delete"));
    item(remove, QStringLiteral("Current Quotation"), QStringLiteral("Delete Current Quotation"));
    QMenu* view = ctbMenu->addMenu(QStringLiteral("&View"));
    for (const char* kind :
         {"Invoice", "Quotation", "Product", "Supplier", "Salesperson", "Customer"}) {
        const QString list = QString::fromLatin1(kind) + QStringLiteral(" List");
        item(view, list, QStringLiteral("View ") + list);
    }
    QMenu* help = ctbMenu->addMenu(QStringLiteral("&Help"));
    item(help, QStringLiteral("User's Guide"), QStringLiteral("User Manual"));
    help->addSeparator();
    item(help, QStringLiteral("Technical Support"), QStringLiteral("Technical Support"));
    item(help, QStringLiteral("Product Update"), QStringLiteral("Product Update"));
    help->addSeparator();
    item(help, QStringLiteral("Go To Quince"), QStringLiteral("Go To Quince"));
    item(help, QStringLiteral("Feedback"), QStringLiteral("Feedback"));
    help->addSeparator();
    item(help, QStringLiteral("About Zap! Invoice"), QStringLiteral("About"));

    ctbToolBar = named(new QToolBar, QStringLiteral("ctbToolBar"));
    addToolBar(ctbToolBar);
    struct Tool
    {
        const char* caption;
        const char* command;
    };
    // Null entries are separators; an empty caption is a picture button.
    static const Tool tools[] = {
        {"&Save and New", "Save and New"},
        {"Save and &Close", "Save and Close"},
        {"", "Delete Current Quotation"},
        {nullptr, nullptr},
        {"", "Print Preview Quotation"},
        {"", "Print Quotation"},
        {nullptr, nullptr},
        {"", "Export"},
        {nullptr, nullptr},
        {"", "Convert to Invoice"},
        {nullptr, nullptr},
        {"Edit Print Layout", "Edit the chosen Print Layout of this Quotation"}};
    for (const Tool& tool : tools) {
        if (!tool.command) {
            ctbToolBar->addSeparator();
            continue;
        }
        const QString command = QString::fromLatin1(tool.command);
        const QString caption = QString::fromLatin1(tool.caption);
        QAction* action = ctbToolBar->addAction(caption.isEmpty() ? command : caption);
        action->setToolTip(command);
        connect(action, &QAction::triggered, this, [this, command] { processCommand(command); });
    }
    cboPrintLayoutName = named(new QComboBox, QStringLiteral("cboPrintLayoutName"));
    cboPrintLayoutName->setAccessibleName(QStringLiteral("Print layout"));
    ctbToolBar->addWidget(cboPrintLayoutName);
    connect(cboPrintLayoutName, &QComboBox::activated, this, [this] { printLayoutChosen(); });

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildHeader());
    layout->addWidget(buildLinesAndFigures(), 1);
    setCentralWidget(central);
    resize(Twips::toPixels(QSize(11025, 8340)));
}

QWidget* frmQuotationEntryModifier::buildHeader()
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    txtQuotationID = named(new QLineEdit, QStringLiteral("txtQuotationID"));
    dtpQuotationDate = datePicker(QStringLiteral("dtpQuotationDate"));
    dtpQuotationValidDate = datePicker(QStringLiteral("dtpQuotationValidDate"));
    cboPaymentMethod = choiceBox(QStringLiteral("cboPaymentMethod"));
    cboPaymentTerms = choiceBox(QStringLiteral("cboPaymentTerms"));
    cboShippingMethod = choiceBox(QStringLiteral("cboShippingMethod"));
    cboBaseCurrency = named(new QComboBox, QStringLiteral("cboBaseCurrency"));
    cboReportingCurrency = named(new QComboBox, QStringLiteral("cboReportingCurrency"));
    txtSpotRate = named(new QLineEdit, QStringLiteral("txtSpotRate"));
    txtReferenceNumber = named(new QLineEdit, QStringLiteral("txtReferenceNumber"));
    txtSalesPerson = named(new QLineEdit, QStringLiteral("txtSalesPerson"));
    txtCustomer = named(new QLineEdit, QStringLiteral("txtCustomer"));
    txtSalesPerson->setReadOnly(true);
    txtCustomer->setReadOnly(true);
    txtBillingAddress = named(new QPlainTextEdit, QStringLiteral("txtBillingAddress"));
    txtShippingAddress = named(new QPlainTextEdit, QStringLiteral("txtShippingAddress"));
    for (QPlainTextEdit* address : {txtBillingAddress, txtShippingAddress}) {
        address->setReadOnly(true);
        address->setMaximumHeight(Twips::toPixels(900));
    }
    cboProductDiscountMode = named(new QComboBox, QStringLiteral("cboProductDiscountMode"));
    txtProductUniversalDiscountRate =
        named(new QLineEdit, QStringLiteral("txtProductUniversalDiscountRate"));

    addRow(grid, 0, 0, QStringLiteral("Quotation &ID"), txtQuotationID);
    addRow(grid, 1, 0, QStringLiteral("Quotation &Date"), dtpQuotationDate);
    addRow(grid, 2, 0, QStringLiteral("&Valid Until"), dtpQuotationValidDate);
    addRow(grid, 3, 0, QStringLiteral("Payment &Method"), cboPaymentMethod);
    addRow(grid, 4, 0, QStringLiteral("Payment &Terms"), cboPaymentTerms);
    addRow(grid, 5, 0, QStringLiteral("S&hipping Method"), cboShippingMethod);
    addRow(grid, 6, 0, QStringLiteral("&Base Currency"), cboBaseCurrency);
    addRow(grid, 7, 0, QStringLiteral("&Reporting Currency"), cboReportingCurrency);
    addRow(grid, 8, 0, QStringLiteral("Spot R&ate"), txtSpotRate);
    addRow(grid, 0, 2, QStringLiteral("Reference &Number"), txtReferenceNumber);
    addRow(grid, 1, 2, QStringLiteral("&Salesperson"), txtSalesPerson);
    addRow(grid, 2, 2, QStringLiteral("&Customer"), txtCustomer);
    addRow(grid, 3, 2, QStringLiteral("Billing Address"), txtBillingAddress);
    addRow(grid, 5, 2, QStringLiteral("Shipping Address"), txtShippingAddress);
    addRow(grid, 7, 2, QStringLiteral("Discount Mode"), cboProductDiscountMode);
    addRow(grid, 8, 2, QStringLiteral("Discount Rate (%)"), txtProductUniversalDiscountRate);

    auto* salesPerson =
        named(new QPushButton(QStringLiteral("...")), QStringLiteral("cmdSelectSalesPerson"));
    salesPerson->setToolTip(QStringLiteral("Select salesperson"));
    auto* customer =
        named(new QPushButton(QStringLiteral("...")), QStringLiteral("cmdSelectCustomer"));
    customer->setToolTip(QStringLiteral("Select customer"));
    grid->addWidget(salesPerson, 1, 4);
    grid->addWidget(customer, 2, 4);
    auto* salesPersonHistory =
        named(new QPushButton(QStringLiteral("H")), QStringLiteral("cmdSalesPersonHistory"));
    salesPersonHistory->setToolTip(QStringLiteral("Retrieve Salesperson's Quotation History"));
    auto* customerHistory =
        named(new QPushButton(QStringLiteral("H")), QStringLiteral("cmdCustomerHistory"));
    customerHistory->setToolTip(QStringLiteral("Retrieve Customer's Quotation History"));
    grid->addWidget(salesPersonHistory, 1, 5);
    grid->addWidget(customerHistory, 2, 5);
    connect(salesPersonHistory, &QPushButton::clicked, this, [this] { showHistory(false); });
    connect(customerHistory, &QPushButton::clicked, this, [this] { showHistory(true); });
    connect(salesPerson, &QPushButton::clicked, this, [this] { chooseSalesPerson(); });
    connect(customer, &QPushButton::clicked, this, [this] { chooseCustomer(); });

    connect(dtpQuotationDate, &QDateEdit::dateChanged, this, [this] { validDateFollows(); });
    connect(cboPaymentTerms, &QComboBox::currentTextChanged, this, [this] { validDateFollows(); });
    connect(cboProductDiscountMode, &QComboBox::activated, this, [this] { discountModeChosen(); });
    connect(txtProductUniversalDiscountRate, &QLineEdit::editingFinished, this,
            [this] { universalRateChanged(); });
    return area;
}

QWidget* frmQuotationEntryModifier::buildLinesAndFigures()
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    adoQuotationProductList = new DataControl(this);
    adoQuotationProductList->setObjectName(QStringLiteral("adoQuotationProductList"));
    adoQuotationProductList->setKeyField(QStringLiteral("ProductInternalUniqueID"));
    dgdQuotationProductList = named(new QTableView, QStringLiteral("dgdQuotationProductList"));
    dgdQuotationProductList->setAccessibleName(QStringLiteral("Quotation items"));
    dgdQuotationProductList->setModel(adoQuotationProductList->model());
    dgdQuotationProductList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgdQuotationProductList->setSelectionMode(QAbstractItemView::SingleSelection);
    dgdQuotationProductList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgdQuotationProductList->verticalHeader()->hide();
    grid->addWidget(dgdQuotationProductList, 0, 0, 1, 4);

    cmdSelectProduct =
        named(new QPushButton(QStringLiteral("&Add Item...")), QStringLiteral("cmdSelectProduct"));
    cmdSelectProduct->setToolTip(QStringLiteral("Add product item to quotation"));
    cmdEditProduct =
        named(new QPushButton(QStringLiteral("&Edit Item...")), QStringLiteral("cmdEditProduct"));
    cmdEditProduct->setToolTip(QStringLiteral("Edit product item selected"));
    cmdDeleteProduct =
        named(new QPushButton(QStringLiteral("De&lete Item")), QStringLiteral("cmdDeleteProduct"));
    cmdDeleteProduct->setToolTip(QStringLiteral("Delete product item selected"));
    auto* items = new QHBoxLayout;
    items->addWidget(cmdSelectProduct);
    items->addWidget(cmdEditProduct);
    items->addWidget(cmdDeleteProduct);
    items->addStretch();
    grid->addLayout(items, 1, 0, 1, 2);
    connect(cmdSelectProduct, &QPushButton::clicked, this, [this] { selectProduct(); });
    connect(cmdEditProduct, &QPushButton::clicked, this, [this] { editQuotationProduct(); });
    connect(dgdQuotationProductList, &QTableView::doubleClicked, this,
            [this] { editQuotationProduct(); });
    connect(cmdDeleteProduct, &QPushButton::clicked, this, [this] { deleteQuotationProduct(); });

    txtQuotationFooter = named(new QPlainTextEdit, QStringLiteral("txtQuotationFooter"));
    txtQuotationFooter->setTabChangesFocus(true);
    auto* footer = new QLabel(QStringLiteral("&Footer Text of the Quotation"));
    footer->setObjectName(QStringLiteral("lblQuotationFooter"));
    footer->setBuddy(txtQuotationFooter);
    txtQuotationFooter->setAccessibleName(QStringLiteral("Footer Text of the Quotation"));
    grid->addWidget(footer, 2, 0, 1, 2);
    grid->addWidget(txtQuotationFooter, 3, 0, 5, 2);

    auto* figures = new QGridLayout;
    const auto amountBox = [this, figures](int row, const QString& name, const QString& label,
                                           bool readOnly) {
        auto* box = named(new QLineEdit(QStringLiteral("0")), name);
        box->setAlignment(Qt::AlignRight);
        box->setReadOnly(readOnly);
        addRow(figures, row, 0, label, box);
        if (!readOnly)
            connect(box, &QLineEdit::textChanged, this, [this] { calculateQuotationTotal(); });
        return box;
    };
    txtSubTotal = amountBox(0, QStringLiteral("txtSubTotal"), QStringLiteral("Subtotal"), true);
    txtTax = amountBox(1, QStringLiteral("txtTax"), QStringLiteral("Tax"), true);
    txtFreightCost =
        amountBox(2, QStringLiteral("txtFreightCost"), QStringLiteral("Shp && Handling"), false);
    txtOthers = amountBox(3, QStringLiteral("txtOthers"), QStringLiteral("Others"), false);
    txtQuotationTotal =
        amountBox(4, QStringLiteral("txtQuotationTotal"), QStringLiteral("Total"), true);
    txtTotalProfit = amountBox(5, QStringLiteral("txtTotalProfit"),
                               QStringLiteral("Profit (Subtotal - Prod. Cost)"), true);
    lblTotalProfit = findChild<QLabel*>(QStringLiteral("lblTotalProfit"));
    grid->addLayout(figures, 1, 2, 7, 2);
    return area;
}

// ---------------------------------------------------------------- opening

void frmQuotationEntryModifier::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    formLoad();
}

void frmQuotationEntryModifier::formLoad()
{
    m_loading = true;
    PlaceRecordWindow(this);
    fillChoices(cboPaymentMethod, QStringLiteral("PaymentMethod"));
    fillChoices(cboPaymentTerms, QStringLiteral("PaymentTerms"));
    fillChoices(cboShippingMethod, QStringLiteral("ShippingMethod"));
    FillCurrencyCombo(cboBaseCurrency);
    FillCurrencyCombo(cboReportingCurrency);
    fillChoices(cboProductDiscountMode, QStringLiteral("ProductDiscountRate"));
    FillPrintLayoutNameCombo(OptionsConnection(), QStringLiteral("tblQuotationLayout"),
                             QStringLiteral("LayoutName"), QStringLiteral("Quotation"),
                             cboPrintLayoutName);
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(txtQuotationID, 20);
    SetTextBoxMaxLength(txtReferenceNumber, 20);
    SetTextBoxMaxLength(txtQuotationFooter, 255);

    const QString action = msQuotationAction();
    if (action == kAddNew) {
        clearQuotationForm();
        const QString id = nextQuotationId();
        txtQuotationID->setText(id.isEmpty() ? QStringLiteral("New Quotation") : id);
        msOriginalQuotationID = txtQuotationID->text();
        cboPaymentMethod->setCurrentText(OptionsRecord.DefaultPaymentMethod);
        cboShippingMethod->setCurrentText(OptionsRecord.DefaultShippingMethod);
        cboPaymentTerms->setCurrentText(QString::number(OptionsRecord.DefaultPaymentTerms));
        cboBaseCurrency->setCurrentText(OptionsRecord.DefaultBaseCurrency);
        cboReportingCurrency->setCurrentText(OptionsRecord.DefaultReportingCurrency);
        txtSpotRate->setText(QStringLiteral("1"));
        cboProductDiscountMode->setCurrentText(OptionsRecord.DefaultProductDiscountMode);
        txtQuotationFooter->setPlainText(OptionsRecord.DefaultQuotationFooter);
        mclsQuotationPrintLayout =
            GetPrintLayout(LayoutKind::Quotation, OptionsRecord.DefaultQuotationLayoutName);
        validDateFollows();
        if (insertQuotationHeader())
            bindLines(quotationKey());
        setWindowTitle(QStringLiteral("New Quotation"));
    } else if (action == kCopy) {
        const QString source = quotationKey();
        txtQuotationID->setText(nextQuotationId());
        msOriginalQuotationID = txtQuotationID->text();
        if (insertQuotationHeader()) {
            const QString copy = quotationKey();
            loadQuotationRecord(source, true, copy);
            setQuotationKey(copy);
        }
        setWindowTitle(QStringLiteral("New Quotation Copy"));
    } else if (action == kEdit) {
        setQuotationKey(quotationKey());
        loadQuotationRecord(quotationKey(), false, QString());
        msOriginalQuotationID = txtQuotationID->text();
        txtQuotationID->setEnabled(false);
        setWindowTitle(QStringLiteral("Quotation ") + msOriginalQuotationID);
    }
    if (!mclsQuotationPrintLayout)
        mclsQuotationPrintLayout =
            GetPrintLayout(LayoutKind::Quotation, OptionsRecord.DefaultQuotationLayoutName);
    ApplyLayoutPrintOutNames(this, *mclsQuotationPrintLayout);
    cboPrintLayoutName->setCurrentText(mclsQuotationPrintLayout->LayoutName);
    const QString code = discountModeCode();
    txtProductUniversalDiscountRate->setEnabled(code == QLatin1String("Collective") ||
                                                code == QLatin1String("Customer"));
    m_loading = false;
    calculateQuotationTotal();
}

bool frmQuotationEntryModifier::insertQuotationHeader()
{
    const auto key = QuotationRecord::insertHeader(txtQuotationID->text(), dtpQuotationDate->date(),
                                                   dtpQuotationValidDate->date());
    if (!key) {
        showWriteFailure(QStringLiteral("The new quotation cannot be written."));
        return false;
    }
    setQuotationKey(*key);
    return true;
}

void frmQuotationEntryModifier::loadQuotationRecord(const QString& key, bool copy,
                                                    const QString& newKey)
{
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT * FROM tblQuotation WHERE QuotationInternalUniqueID = ?"),
        {key.toLongLong()});
    if (!rows || rows->isEmpty()) {
        if (!rows)
            showWriteFailure(QStringLiteral("The quotation cannot be read."));
        return;
    }
    const RecordSet& row = *rows;
    cboPaymentMethod->setCurrentText(row.text(QStringLiteral("PaymentMethod")));
    cboShippingMethod->setCurrentText(row.text(QStringLiteral("ShippingMethod")));
    cboBaseCurrency->setCurrentText(row.text(QStringLiteral("BaseCurrency")));
    cboReportingCurrency->setCurrentText(row.text(QStringLiteral("ReportingCurrency")));
    txtSpotRate->setText(row.text(QStringLiteral("SpotRate")));
    txtReferenceNumber->setText(row.text(QStringLiteral("ReferenceNumber")));
    msLoadedProductDiscountMode = row.text(QStringLiteral("ProductDiscountMode"));
    cboProductDiscountMode->setCurrentText(msLoadedProductDiscountMode);
    txtProductUniversalDiscountRate->setText(
        rateText(row.value(QStringLiteral("ProductUniversalDiscountRate")).toDouble()));
    {
        // The stored valid-until date is kept, not recomputed from the terms.
        const QSignalBlocker blockDate(dtpQuotationDate);
        const QSignalBlocker blockTerms(cboPaymentTerms);
        cboPaymentTerms->setCurrentText(row.text(QStringLiteral("PaymentTerms")));
        for (const auto& [picker, column] :
             {std::pair{dtpQuotationDate, QStringLiteral("QuotationDate")},
              std::pair{dtpQuotationValidDate, QStringLiteral("QuotationValidDate")}}) {
            const QDate date = DateText::toDate(row.text(column));
            if (date.isValid())
                picker->setDate(date);
        }
    }
    txtSalesPerson->setText(row.text(QStringLiteral("SalesPersonFirstName")) + QLatin1Char(' ') +
                            row.text(QStringLiteral("SalesPersonLastName")));
    txtSalesPerson->setProperty(kTag, row.text(QStringLiteral("SalesPersonInternalUniqueID")));
    txtCustomer->setText(row.text(QStringLiteral("CustomerFirstName")) + QLatin1Char(' ') +
                         row.text(QStringLiteral("CustomerLastName")));
    txtCustomer->setProperty(kTag, row.text(QStringLiteral("CustomerInternalUniqueID")));
    showCustomerAddresses(row.text(QStringLiteral("CustomerInternalUniqueID")));
    for (const auto& [box, column] : {std::pair{txtFreightCost, QStringLiteral("FreightCost")},
                                      std::pair{txtOthers, QStringLiteral("Others")}}) {
        const auto amount = Currency::fromDouble(row.value(column).toDouble());
        box->setText(InvoiceFigures::displayText(amount.value_or(Currency())));
    }
    txtQuotationFooter->setPlainText(row.text(QStringLiteral("QuotationFooter")));
    mclsQuotationPrintLayout =
        GetPrintLayout(LayoutKind::Quotation, row.text(QStringLiteral("LayoutName")));

    if (copy) {
        if (!QuotationRecord::duplicateLines(key, newKey))
            showWriteFailure(QStringLiteral("The items of the quotation cannot be copied."));
        bindLines(newKey);
    } else {
        txtQuotationID->setText(row.text(QStringLiteral("QuotationID")));
        if (!QuotationRecord::takeSnapshot(key))
            showWriteFailure(QStringLiteral("The items of the quotation cannot be kept aside."));
        bindLines(key);
    }
}

void frmQuotationEntryModifier::clearQuotationForm()
{
    txtQuotationID->clear();
    {
        const QSignalBlocker block(dtpQuotationDate);
        dtpQuotationDate->setDate(QDate::currentDate());
    }
    dtpQuotationValidDate->setDate(QDate::currentDate());
    for (QLineEdit* person : {txtSalesPerson, txtCustomer}) {
        person->clear();
        person->setProperty(kTag, QString());
    }
    txtReferenceNumber->clear();
    txtBillingAddress->clear();
    txtShippingAddress->clear();
    txtQuotationFooter->clear();
    bindLines(kNoQuotation);
    for (QLineEdit* box :
         {txtSubTotal, txtTax, txtFreightCost, txtOthers, txtQuotationTotal, txtTotalProfit})
        box->setText(QStringLiteral("0"));
    setQuotationKey(QString());
    msOriginalQuotationID.clear();
}

// ---------------------------------------------------------------- lines and figures

void frmQuotationEntryModifier::bindLines(const QString& key)
{
    if (!SetAdodcFilteredRecordSource(*adoQuotationProductList, AppGlobals::DatabaseFileName,
                                      QStringLiteral("tblQuotationProduct"),
                                      QStringLiteral("QuotationInternalUniqueID"), key,
                                      QStringLiteral("BriefDescription"), QString()))
        showWriteFailure(QStringLiteral("The items of the quotation cannot be read."));
    static const QStringList shown = {
        QStringLiteral("ProductID"), QStringLiteral("BriefDescription"),
        QStringLiteral("UnitPrice"), QStringLiteral("DiscountRate"),
        QStringLiteral("TaxRate"),   QStringLiteral("PurchasedQuantity")};
    const QStringList fields = adoQuotationProductList->fieldNames();
    for (int column = 0; column < fields.size(); ++column)
        dgdQuotationProductList->setColumnHidden(column, !shown.contains(fields.at(column)));
}

int frmQuotationEntryModifier::selectedLine() const
{
    const QModelIndexList rows = dgdQuotationProductList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void frmQuotationEntryModifier::selectProduct()
{
    if (mobjQuotationProductSelectionList && mobjQuotationProductSelectionList->isVisible())
        return;
    QWidget* picker = WindowRegistry::create(frmQuotationProductSelectionList::windowName());
    if (!picker)
        return;
    mobjQuotationProductSelectionList = picker;
    picker->setProperty("mlInvoiceEntryModifierHandle", WindowRegistry::handleOf(this));
    ShowModalWindow(picker);
}

void frmQuotationEntryModifier::SelectProduct(int lPurchasedQuantity)
{
    if (!mobjQuotationProductSelectionList)
        return;
    const QString product =
        mobjQuotationProductSelectionList->property("msHighlightedProductInternalUniqueID")
            .toString();
    if (product.isEmpty())
        return;
    const double rate =
        InvoiceFigures::readRate(txtProductUniversalDiscountRate->text()).value_or(0);
    switch (QuotationLines::addProduct(quotationKey(), product, lPurchasedQuantity,
                                       discountModeCode(), rate)) {
    case QuotationLines::AddResult::AlreadyOnQuotation:
        ShowMessage(104, false);
        break;
    case QuotationLines::AddResult::Failed:
        showWriteFailure(QStringLiteral("The item cannot be added to the quotation."));
        break;
    case QuotationLines::AddResult::Added:
    case QuotationLines::AddResult::NoProduct:
        break;
    }
    bindLines(quotationKey());
    calculateQuotationTotal();
}

void frmQuotationEntryModifier::editQuotationProduct()
{
    if (adoQuotationProductList->recordCount() == 0) {
        ShowMessage(130, false);
        return;
    }
    const int row = selectedLine();
    if (row < 0) {
        ShowMessage(131, false);
        return;
    }
    const QString product = adoQuotationProductList->text(row, 1);
    auto* editor = new frmQuotationProductEntryModifier(this);
    editor->setProperty("msQuotationInternalUniqueID", quotationKey());
    editor->setProperty("msHighlightedQuotationProductInternalUniqueID", product);
    editor->exec();
    bindLines(quotationKey());
    const int edited = adoQuotationProductList->findRow(product);
    if (edited >= 0)
        dgdQuotationProductList->selectRow(edited);
    calculateQuotationTotal();
}

void frmQuotationEntryModifier::deleteQuotationProduct()
{
    if (adoQuotationProductList->recordCount() == 0) {
        ShowMessage(130, false);
        return;
    }
    const int row = selectedLine();
    if (row < 0) {
        ShowMessage(132, false);
        return;
    }
    if (!QuotationLines::deleteLine(quotationKey(), adoQuotationProductList->text(row, 1)))
        showWriteFailure(QStringLiteral("The item cannot be deleted."));
    bindLines(quotationKey());
    calculateQuotationTotal();
}

void frmQuotationEntryModifier::calculateQuotationTotal()
{
    if (m_loading)
        return;
    const auto sums =
        InvoiceFigures::lineSums(QStringLiteral("tblQuotationProduct"),
                                 QStringLiteral("QuotationInternalUniqueID"), quotationKey());
    if (!sums) {
        ShowOverflowMessage();
        return;
    }
    const Currency subTotal = sums->subTotal.roundedToCents();
    const Currency tax = sums->tax.roundedToCents();
    txtSubTotal->setText(InvoiceFigures::displayText(subTotal));
    txtTax->setText(InvoiceFigures::displayText(tax));
    const auto profit = Currency::subtract(subTotal, sums->totalCost);
    txtTotalProfit->setText(InvoiceFigures::displayText(profit.value_or(Currency())));
    if (lblTotalProfit)
        lblTotalProfit->setStyleSheet(profit && *profit < Currency()
                                          ? QStringLiteral("color: rgb(255, 0, 0);")
                                          : QStringLiteral("color: rgb(0, 0, 255);"));
    const auto freight = InvoiceFigures::readAmount(txtFreightCost->text());
    const auto others = InvoiceFigures::readAmount(txtOthers->text());
    if (!freight || !others)
        return;
    const auto total = InvoiceFigures::balanceDue(subTotal, tax, *freight, *others, Currency());
    if (total)
        txtQuotationTotal->setText(InvoiceFigures::displayText(*total));
}

QString frmQuotationEntryModifier::discountModeCode() const
{
    return GetProductDiscountModeCode(cboProductDiscountMode->currentText());
}

void frmQuotationEntryModifier::discountModeChosen()
{
    const QString code = discountModeCode();
    bool written = true;
    if (code == QLatin1String("Product")) {
        txtProductUniversalDiscountRate->setText(QStringLiteral("100"));
        written = applyIndividualRates();
    } else if (code == QLatin1String("Zero")) {
        txtProductUniversalDiscountRate->setText(QStringLiteral("0"));
        written = QuotationLines::setDiscountRateOfAll(quotationKey(), 0);
    } else if (code == QLatin1String("Customer")) {
        const QString customer = txtCustomer->property(kTag).toString();
        const double rate = customer.isEmpty() ? 0 : GetCustomerDiscountRate(customer);
        txtProductUniversalDiscountRate->setText(rateText(rate));
        written = QuotationLines::setDiscountRateOfAll(quotationKey(), rate);
    } else if (code == QLatin1String("Collective")) {
        universalRateChanged();
    }
    txtProductUniversalDiscountRate->setEnabled(code == QLatin1String("Collective") ||
                                                code == QLatin1String("Customer"));
    if (!written)
        showWriteFailure(QStringLiteral("The discount of the items cannot be changed."));
    bindLines(quotationKey());
    calculateQuotationTotal();
}

bool frmQuotationEntryModifier::applyIndividualRates()
{
    const QString action = msQuotationAction();
    const QString loaded = GetProductDiscountModeCode(msLoadedProductDiscountMode);
    if (action == kAddNew)
        return QuotationLines::applyIndividualRates(quotationKey(), false,
                                                    OptionsRecord.DefaultProductDiscountRate);
    // A stored quotation without a mode has no individual rates to go back to.
    if (loaded.isEmpty())
        return true;
    if (action == kCopy)
        return QuotationLines::applyIndividualRates(quotationKey(), false, std::nullopt);
    return QuotationLines::applyIndividualRates(quotationKey(), loaded == QLatin1String("Product"),
                                                OptionsRecord.DefaultProductDiscountRate);
}

void frmQuotationEntryModifier::universalRateChanged()
{
    const auto rate = InvoiceFigures::readRate(txtProductUniversalDiscountRate->text());
    if (!rate || *rate < 0 || *rate > 100) {
        ShowMessage(157, false);
        txtProductUniversalDiscountRate->setText(QStringLiteral("0"));
        return;
    }
    if (!QuotationLines::setDiscountRateOfAll(quotationKey(), *rate))
        showWriteFailure(QStringLiteral("The discount of the items cannot be changed."));
    bindLines(quotationKey());
    calculateQuotationTotal();
}

void frmQuotationEntryModifier::validDateFollows()
{
    if (m_loading && msQuotationAction() != kAddNew)
        return;
    bool ok = false;
    const int days = cboPaymentTerms->currentText().trimmed().toInt(&ok);
    dtpQuotationValidDate->setDate(dtpQuotationDate->date().addDays(ok && days > 0 ? days : 0));
}

// ---------------------------------------------------------------- customer and salesperson

void frmQuotationEntryModifier::chooseCustomer()
{
    const QString key = ChooseCustomer(this, txtCustomer->property(kTag).toString());
    if (key.isEmpty())
        return;
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral(
            "SELECT FirstName, LastName FROM tblCustomer WHERE CustomerInternalUniqueID = ?"),
        {key.toLongLong()});
    if (!rows || rows->isEmpty())
        return;
    txtCustomer->setProperty(kTag, key);
    txtCustomer->setText(rows->text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                         rows->text(QStringLiteral("LastName")));
    showCustomerAddresses(key);
    if (discountModeCode() == QLatin1String("Customer"))
        discountModeChosen();
}

void frmQuotationEntryModifier::showCustomerAddresses(const QString& customerKey)
{
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT BAAddress1, BAAddress2, BAAddress3, BACity, BARegion, "
                       "BAPostalCode, BACountry, SAAddress1, SAAddress2, SAAddress3, SACity, "
                       "SARegion, SAPostalCode, SACountry FROM tblCustomer "
                       "WHERE CustomerInternalUniqueID = ?"),
        {customerKey.toLongLong()});
    if (!rows || rows->isEmpty())
        return;
    const auto address = [&rows](const QString& prefix) {
        QStringList lines;
        for (const char* field :
             {"Address1", "Address2", "Address3", "City", "Region", "PostalCode", "Country"}) {
            const QString text = rows->text(prefix + QString::fromLatin1(field)).trimmed();
            if (!text.isEmpty())
                lines << text;
        }
        return lines.join(QLatin1Char('\n'));
    };
    txtBillingAddress->setPlainText(address(QStringLiteral("BA")));
    txtShippingAddress->setPlainText(address(QStringLiteral("SA")));
}

void frmQuotationEntryModifier::chooseSalesPerson()
{
    const QString key = ChooseSalesPerson(this, txtSalesPerson->property(kTag).toString());
    if (key.isEmpty())
        return;
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral(
            "SELECT FirstName, LastName FROM tblSalesPerson WHERE SalesPersonInternalUniqueID = ?"),
        {key.toLongLong()});
    if (!rows || rows->isEmpty())
        return;
    txtSalesPerson->setProperty(kTag, key);
    txtSalesPerson->setText(rows->text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                            rows->text(QStringLiteral("LastName")));
}

void frmQuotationEntryModifier::showHistory(bool customer)
{
    QLineEdit* box = customer ? txtCustomer : txtSalesPerson;
    const QString key = box->property(kTag).toString();
    if (key.isEmpty()) {
        ShowMessage(customer ? 751 : 750, false);
        return;
    }
    QWidget* history = WindowRegistry::create(QStringLiteral("frmQuotationHistory"));
    if (!history)
        return;
    history->setProperty("msDataSource",
                         customer ? QStringLiteral("Customer") : QStringLiteral("Salesperson"));
    history->setProperty("msRetrievalMode", QStringLiteral("InternalUniqueId"));
    history->setProperty("msIdentificationID", key);
    history->setProperty("msSelectedItemName", box->text());
    WindowRegistry::moveTo(history, WindowRegistry::positionOf(this) + QPoint(300, 300));
    ShowModalWindow(history);
}

// ---------------------------------------------------------------- saving and closing

void frmQuotationEntryModifier::showWriteFailure(const QString& what)
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(),
                                              what + QStringLiteral("\n\n") + lastDatabaseError(),
                                              MessageService::Icon::Exclamation);
}

bool frmQuotationEntryModifier::SaveQuotation()
{
    const QString action = msQuotationAction();
    if (action != kAddNew && action != kCopy && action != kEdit)
        return false;
    // The stored figures follow the lines as they are now.
    calculateQuotationTotal();
    QuotationValidation::Input input{
        txtQuotationID->text(), cboBaseCurrency->currentText(), cboReportingCurrency->currentText(),
        txtSpotRate->text(),    txtFreightCost->text(),         txtOthers->text()};
    bool readOk = true;
    const int message =
        QuotationValidation::validate(input, msOriginalQuotationID, quotationKey(), &readOk);
    txtSpotRate->setText(input.spotRate);
    txtFreightCost->setText(input.freightCost);
    txtOthers->setText(input.others);
    if (!readOk) {
        showWriteFailure(QStringLiteral("The quotation IDs cannot be read."));
        return false;
    }
    if (message != 0) {
        ShowMessage(message, false);
        return false;
    }

    QuotationRecord::Header h;
    h.quotationId = txtQuotationID->text();
    h.quotationDate = dtpQuotationDate->date();
    h.validDate = dtpQuotationValidDate->date();
    h.paymentMethod = cboPaymentMethod->currentText();
    h.paymentTerms = cboPaymentTerms->currentText();
    h.shippingMethod = cboShippingMethod->currentText();
    h.baseCurrency = cboBaseCurrency->currentText();
    h.spotRate = txtSpotRate->text();
    h.reportingCurrency = cboReportingCurrency->currentText();
    h.referenceNumber = txtReferenceNumber->text();
    h.productDiscountMode = cboProductDiscountMode->currentText();
    h.productUniversalDiscountRate = txtProductUniversalDiscountRate->text();
    if (!txtSalesPerson->text().trimmed().isEmpty())
        h.salesPersonKey = txtSalesPerson->property(kTag).toString();
    if (!txtCustomer->text().trimmed().isEmpty())
        h.customerKey = txtCustomer->property(kTag).toString();
    h.subTotal = txtSubTotal->text();
    h.tax = txtTax->text();
    h.freightCost = txtFreightCost->text();
    h.others = txtOthers->text();
    h.quotationTotal = txtQuotationTotal->text();
    h.footer = txtQuotationFooter->toPlainText();
    h.layoutName = cboPrintLayoutName->currentText();
    if (!QuotationRecord::save(quotationKey(), h, action == kEdit)) {
        showWriteFailure(QStringLiteral("The quotation cannot be saved."));
        return false;
    }
    const int handle = property("mlQuotationListHandle").toInt();
    if (QWidget* opener = handle ? GetFormByHandle(handle) : nullptr)
        opener->setProperty("msCurrentProductInternalUniqueID", quotationKey());
    return true;
}

void frmQuotationEntryModifier::switchToQuotationEditMode()
{
    setAction(kEdit);
    msOriginalQuotationID = txtQuotationID->text();
    if (!QuotationRecord::takeSnapshot(quotationKey()))
        showWriteFailure(QStringLiteral("The items of the quotation cannot be kept aside."));
}

void frmQuotationEntryModifier::SaveAndCloseQuotation()
{
    if (!SaveQuotation())
        return;
    mbClosingWithoutQuestion = true;
    close();
}

void frmQuotationEntryModifier::SaveAndNewQuotation()
{
    if (!SaveQuotation())
        return;
    clearQuotationForm();
    txtQuotationID->setText(nextQuotationId());
    msOriginalQuotationID = txtQuotationID->text();
    txtQuotationID->setEnabled(true);
    txtQuotationID->setFocus();
    setAction(kAddNew);
    validDateFollows();
    if (insertQuotationHeader())
        bindLines(quotationKey());
}

bool frmQuotationEntryModifier::discardQuotationChanges()
{
    const QString action = msQuotationAction();
    bool done = true;
    if (action == kAddNew || action == kCopy)
        done = QuotationRecord::remove(quotationKey());
    else if (action == kEdit)
        done = QuotationRecord::restoreSnapshot(quotationKey());
    if (!done)
        showWriteFailure(QStringLiteral("The changes of the quotation cannot be undone."));
    return done;
}

bool frmQuotationEntryModifier::confirmSaveBeforeClosingQuotation()
{
    if (mbClosingWithoutQuestion)
        return true;
    if (ConfirmSaveChanges())
        return SaveQuotation();
    return discardQuotationChanges();
}

void frmQuotationEntryModifier::closeEvent(QCloseEvent* event)
{
    // A failed save keeps the window open, so the input can be put right
    // instead of leaving a half-saved quotation behind.
    if (!confirmSaveBeforeClosingQuotation()) {
        event->ignore();
        return;
    }
    mbClosingWithoutQuestion = true;
    event->accept();
}

void frmQuotationEntryModifier::discardUnsavedChanges()
{
    if (mbClosingWithoutQuestion || !m_loaded)
        return;
    discardQuotationChanges();
    mbClosingWithoutQuestion = true;
}

void frmQuotationEntryModifier::deleteCurrentQuotation()
{
    if (!ConfirmRecordDeletion())
        return;
    if (!QuotationRecord::remove(quotationKey())) {
        showWriteFailure(QStringLiteral("The quotation cannot be deleted."));
        return;
    }
    mbClosingWithoutQuestion = true;
    close();
}

// ---------------------------------------------------------------- commands

void frmQuotationEntryModifier::output(int kind)
{
    if (!ConfirmSaveBeforePrinting() || !SaveQuotation())
        return;
    switchToQuotationEditMode();
    OutputQuotation(quotationKey(), mclsQuotationPrintLayout, static_cast<QuotationOutput>(kind),
                    txtQuotationID->text(), this);
}

bool frmQuotationEntryModifier::ConvertToInvoice()
{
    if (!ConfirmSaveBeforePrinting() || !SaveQuotation())
        return false;
    switchToQuotationEditMode();
    return ConvertQuotationAndOpenInvoice(quotationKey());
}

void frmQuotationEntryModifier::editPrintLayout()
{
    const QString shown = cboPrintLayoutName->currentText();
    if (shown.isEmpty())
        return;
    QWidget* editor = WindowRegistry::create(QStringLiteral("frmLayoutEditor"));
    if (!editor)
        return;
    editor->setProperty("msLayoutTableName", QStringLiteral("tblQuotationLayout"));
    editor->setProperty("msLayoutBufferTableName", QStringLiteral("tblLayoutBuffer"));
    editor->setProperty("msLayoutType", QStringLiteral("Quotation"));
    editor->setProperty("msPrintLayoutName", shown);
    editor->setProperty("msDefautPrintLayoutName", OptionsRecord.DefaultQuotationLayoutName);
    ShowModalWindow(editor);
    cboPrintLayoutName->clear();
    FillPrintLayoutNameCombo(OptionsConnection(), QStringLiteral("tblQuotationLayout"),
                             QStringLiteral("LayoutName"), QStringLiteral("Quotation"),
                             cboPrintLayoutName);
    cboPrintLayoutName->setCurrentText(shown);
    printLayoutChosen();
}

void frmQuotationEntryModifier::printLayoutChosen()
{
    mclsQuotationPrintLayout =
        GetPrintLayout(LayoutKind::Quotation, cboPrintLayoutName->currentText());
    ApplyLayoutPrintOutNames(this, *mclsQuotationPrintLayout);
}

void frmQuotationEntryModifier::processCommand(const QString& text)
{
    const QString command = text.toLower();
    if (command == QLatin1String("save")) {
        if (SaveQuotation())
            switchToQuotationEditMode();
    } else if (command == QLatin1String("save and new")) {
        SaveAndNewQuotation();
    } else if (command == QLatin1String("save and close")) {
        SaveAndCloseQuotation();
    } else if (command == QLatin1String("export")) {
        output(static_cast<int>(QuotationOutput::Export));
    } else if (command == QLatin1String("convert to invoice")) {
        ConvertToInvoice();
    } else if (command == QLatin1String("print preview")) {
        output(static_cast<int>(QuotationOutput::Preview));
    } else if (command == QLatin1String("print")) {
        output(static_cast<int>(QuotationOutput::PrintWithDialog));
    } else if (command == QLatin1String("print preview quotation")) {
        output(static_cast<int>(QuotationOutput::Preview));
    } else if (command == QLatin1String("print quotation")) {
        output(static_cast<int>(QuotationOutput::Print));
    } else if (command == QLatin1String("edit the chosen print layout of this quotation")) {
        editPrintLayout();
    } else if (command == QLatin1String("close")) {
        close();
    } else if (command == QLatin1String("delete current quotation")) {
        deleteCurrentQuotation();
    } else if (command == QLatin1String("new quotation")) {
        OpenQuotationEntryModifier(QString(), kAddNew, 0);
    } else if (command == QLatin1String("new invoice")) {
        OpenInvoiceEntryModifier(QString(), QStringLiteral("InvoiceAddNew"), 0, false);
    } else if (command.startsWith(QLatin1String("new "))) {
        OpenNewRecordWindow(command);
    } else if (command.startsWith(QLatin1String("view ")) &&
               command.endsWith(QLatin1String(" list"))) {
        OpenListWindow(command);
    } else if (command == QLatin1String("user manual")) {
        OpenUserManual(AppGlobals::UserManualPath);
    } else if (command == QLatin1String("technical support")) {
        OpenTechnicalSupportPage(AppGlobals::SupportPageAddress);
    } else if (command == QLatin1String("product update")) {
        OpenProductUpdatePage(AppGlobals::ProductUpdatePageAddress);
    } else if (command == QLatin1String("go to quince")) {
        OpenHomePage(AppGlobals::HomePageAddress);
    } else if (command == QLatin1String("feedback")) {
        OpenFeedbackPage(AppGlobals::ContactPageAddress);
    } else if (command == QLatin1String("about")) {
        ShowAboutBox(this);
    }
}
