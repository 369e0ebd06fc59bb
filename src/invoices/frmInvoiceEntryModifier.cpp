#include "frmInvoiceEntryModifier.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "ControlFillers.h"
#include "CurrencyList.h"
#include "CustomerAndSalesPersonPickers.h"
#include "CustomerAndSalesPersonWindows.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DocumentReports.h"
#include "FileDialogs.h"
#include "InventoryQuestion.h"
#include "InvoiceFigures.h"
#include "InvoiceLines.h"
#include "InvoiceRecord.h"
#include "InvoiceServices.h"
#include "InvoiceValidation.h"
#include "LayoutStore.h"
#include "ListRecordSources.h"
#include "Lookups.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "RecordIds.h"
#include "ReportOutput.h"
#include "SharedCommands.h"
#include "StartUp.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "WindowRegistry.h"
#include "frmAbout.h"
#include "frmReportPreview.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAddNew = QStringLiteral("InvoiceAddNew");
const QString kCopy = QStringLiteral("InvoiceCopy");
const QString kEdit = QStringLiteral("InvoiceEdit");
const QString kNoInvoice = QStringLiteral("UWillNotGetMe");
const char* const kTag = "Tag";

QString nextInvoiceId()
{
    return GetNextRecordID(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceInternalUniqueID"),
                           QStringLiteral("InvoiceID"))
        .value_or(QString());
}

QLabel* buddyLabel(const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("(*)")));
    return label;
}

QComboBox* choiceBox(const QString& name, bool editable)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* textBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

QPushButton* button(const QString& name, const QString& text, const QString& tip = QString())
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(tip.isEmpty() ? QString(text).remove(QLatin1Char('&')) : tip);
    return b;
}

QDateEdit* datePicker(const QString& name)
{
    auto* picker = new QDateEdit(QDate::currentDate());
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("M/d/yy"));
    return picker;
}

void sortItems(QComboBox* box)
{
    const QString text = box->currentText();
    box->model()->sort(0);
    box->setCurrentText(text);
}

void fillChoices(QComboBox* box, const QString& category)
{
    FillComboBoxFromTable(box, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), category, QStringLiteral("ComboxItem"),
                          false);
    sortItems(box);
    box->setCurrentIndex(-1);
}

QString rateText(double rate)
{
    return QString::number(rate, 'g', 7);
}

} // namespace

frmInvoiceEntryModifier::frmInvoiceEntryModifier(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmInvoiceEntryModifier"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("msInvoiceAction", QString());
    setProperty("msInvoiceInternalUniqueID", QString());
    setProperty("mlInvoiceListHandle", 0);
    setProperty("mnInvoiceAction", 0);
    buildWindow();
}

frmInvoiceEntryModifier::~frmInvoiceEntryModifier() = default;

QString frmInvoiceEntryModifier::msInvoiceAction() const
{
    return property("msInvoiceAction").toString();
}

QString frmInvoiceEntryModifier::msInvoiceInternalUniqueID() const
{
    return property("msInvoiceInternalUniqueID").toString();
}

void frmInvoiceEntryModifier::setAction(const QString& action)
{
    setProperty("msInvoiceAction", action);
}

void frmInvoiceEntryModifier::setInvoiceKey(const QString& key)
{
    setProperty("msInvoiceInternalUniqueID", key);
}

QString frmInvoiceEntryModifier::invoiceKey() const
{
    return msInvoiceInternalUniqueID();
}

// ---------------------------------------------------------------- the window

void frmInvoiceEntryModifier::buildWindow()
{
    setWindowTitle(QStringLiteral("Invoice Record"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    buildBars();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* header = new QHBoxLayout;
    header->addWidget(buildLeftFrame(), 6015);
    header->addWidget(buildRightFrame(), 4695);
    layout->addLayout(header);
    layout->addWidget(buildLinesAndFigures(), 1);
    setCentralWidget(central);
    resize(Twips::toPixels(QSize(11025, 8400)));

    tmrMenuSelection = new QTimer(this);
    tmrMenuSelection->setObjectName(QStringLiteral("tmrMenuSelection"));
    tmrMenuSelection->setInterval(50);
    tmrMenuSelection->setSingleShot(true);
    connect(tmrMenuSelection, &QTimer::timeout, this, [this] {
        ctbMenu->setEnabled(true);
        ctbToolBar->setEnabled(true);
    });
}

void frmInvoiceEntryModifier::buildBars()
{
    ctbMenu = new QMenuBar(this);
    ctbMenu->setObjectName(QStringLiteral("ctbMenu"));
    setMenuBar(ctbMenu);
    const auto item = [this](QMenu* menu, const QString& caption, const QString& text) {
        QAction* action = menu->addAction(caption);
        action->setData(text);
        connect(action, &QAction::triggered, this, [this, text] { menuTriggered(text); });
        return action;
    };
    QMenu* file = ctbMenu->addMenu(QStringLiteral("&File"));
    QMenu* newMenu = file->addMenu(QStringLiteral("Ne&w"));
    for (const QString& kind :
         {QStringLiteral("Invoice"), QStringLiteral("Quotation"), QStringLiteral("Product"),
          QStringLiteral("Supplier"), QStringLiteral("Salesperson"), QStringLiteral("Customer")}) {
        QAction* action = item(newMenu, kind, QStringLiteral("New ") + kind);
        if (kind != QLatin1String("Invoice"))
            action->setEnabled(canOpenNewRecordWindow(QStringLiteral("new ") + kind.toLower()));
    }
    item(file, QStringLiteral("Save"), QStringLiteral("Save"))->setShortcut(QKeySequence::Save);
    item(file, QStringLiteral("Save and New"), QStringLiteral("Save and New"));
    item(file, QStringLiteral("Save and Close"), QStringLiteral("Save and Close"));
    file->addSeparator();
    item(file, QStringLiteral("Export..."), QStringLiteral("Export"));
    file->addSeparator();
    item(file, QStringLiteral("Page Setup..."), QStringLiteral("Page Setup"))
        ->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmLayoutEditor")));
    item(file, QStringLiteral("Print Preview"), QStringLiteral("Print Preview"));
    item(file, QStringLiteral("Print"), QStringLiteral("Print"))->setShortcut(QKeySequence::Print);
    file->addSeparator();
    item(file, QStringLiteral("Close"), QStringLiteral("Close"));
    QMenu* deletion = ctbMenu->addMenu(QStringLiteral("&Delete"));
    item(deletion, QStringLiteral("Current Invoice"), QStringLiteral("Delete Current Invoice"));
    QMenu* view = ctbMenu->addMenu(QStringLiteral("&View"));
    for (const QString& kind :
         {QStringLiteral("Invoice"), QStringLiteral("Quotation"), QStringLiteral("Product"),
          QStringLiteral("Supplier"), QStringLiteral("Salesperson"), QStringLiteral("Customer")})
        item(view, kind + QStringLiteral(" List"), QStringLiteral("View %1 List").arg(kind));
    QMenu* help = ctbMenu->addMenu(QStringLiteral("&Help"));
    item(help, QStringLiteral("User's Guide"), QStringLiteral("User Manual"));
    help->addSeparator();
    item(help, QStringLiteral("Technical Support"), QStringLiteral("Technical Support"));
    item(help, QStringLiteral("Product Update"), QStringLiteral("Product Update"));
    help->addSeparator();
    item(help, QStringLiteral("Go To Quince"), QStringLiteral("Go To Quince"));
    item(help, QStringLiteral("Feedback"), QStringLiteral("Feedback"));
    help->addSeparator();
    item(help, QStringLiteral("About ") + AppGlobals::applicationTitle(), QStringLiteral("About"));

    ctbToolBar = addToolBar(QStringLiteral("Invoice"));
    ctbToolBar->setObjectName(QStringLiteral("ctbToolBar"));
    ctbToolBar->setMovable(false);
    const auto tool = [this](const QString& caption, const QString& text,
                             QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
        QAction* action = icon == QStyle::SP_CustomBase
                              ? ctbToolBar->addAction(caption)
                              : ctbToolBar->addAction(style()->standardIcon(icon), QString());
        action->setToolTip(text);
        action->setData(text);
        connect(action, &QAction::triggered, this, [this, text] { processToolBarCommand(text); });
        return action;
    };
    tool(QStringLiteral("&Save and New"), QStringLiteral("Save and New"));
    tool(QStringLiteral("Save and &Close"), QStringLiteral("Save and Close"));
    tool(QString(), QStringLiteral("Delete Current Invoice"), QStyle::SP_TrashIcon);
    ctbToolBar->addSeparator();
    tool(QString(), QStringLiteral("Print Preview Invoice"), QStyle::SP_FileDialogContentsView);
    tool(QString(), QStringLiteral("Print Invoice"), QStyle::SP_ComputerIcon);
    ctbToolBar->addSeparator();
    tool(QString(), QStringLiteral("Export"), QStyle::SP_DialogSaveButton);
    ctbToolBar->addSeparator();
    auto* payment = new QToolButton;
    payment->setObjectName(QStringLiteral("cmdPayment"));
    payment->setText(QStringLiteral("Payment"));
    payment->setToolTip(QStringLiteral("Payment of this invoice settled?"));
    payment->setPopupMode(QToolButton::InstantPopup);
    auto* paymentMenu = new QMenu(payment);
    m_settledItem = paymentMenu->addAction(QStringLiteral("Settled"));
    m_notSettledItem = paymentMenu->addAction(QStringLiteral("Not Settled"));
    for (QAction* action : {m_settledItem, m_notSettledItem}) {
        action->setCheckable(true);
        const QString text = action == m_settledItem ? QStringLiteral("Payment Settled")
                                                     : QStringLiteral("Payment Not Settled");
        action->setData(text);
        action->setToolTip(text);
        connect(action, &QAction::triggered, this, [this, text] { processToolBarCommand(text); });
    }
    m_notSettledItem->setChecked(true);
    payment->setMenu(paymentMenu);
    ctbToolBar->addWidget(payment);
    ctbToolBar->addSeparator();
    tool(QStringLiteral("Edit Print Layout"),
         QStringLiteral("Edit the chosen Print Layout of this Invoice"))
        ->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmLayoutEditor")));
    cboPrintLayoutName = choiceBox(QStringLiteral("cboPrintLayoutName"), false);
    cboPrintLayoutName->setAccessibleName(QStringLiteral("Print layout of the invoice"));
    cboPrintLayoutName->setToolTip(QStringLiteral("Print layout of the invoice"));
    cboPrintLayoutName->setMinimumContentsLength(16);
    ctbToolBar->addWidget(cboPrintLayoutName);
    connect(cboPrintLayoutName, &QComboBox::activated, this, [this] { printLayoutChosen(); });
}

QWidget* frmInvoiceEntryModifier::buildLeftFrame()
{
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("fmeInvoice"));
    auto* grid = new QGridLayout(frame);

    txtInvoiceID = textBox(QStringLiteral("txtInvoiceID"));
    txtInvoiceID->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    auto* idLabel =
        buddyLabel(QStringLiteral("lblInvoiceID"), QStringLiteral("&Invoice ID"), txtInvoiceID);
    auto* required = new QLabel(QStringLiteral("(*)"));
    required->setObjectName(QStringLiteral("lblInvoiceIDRequired"));
    required->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    auto* idCaption = new QHBoxLayout;
    idCaption->addWidget(idLabel);
    idCaption->addWidget(required);
    idCaption->addStretch();
    grid->addLayout(idCaption, 0, 0);
    grid->addWidget(txtInvoiceID, 1, 0);

    dtpOrderDate = datePicker(QStringLiteral("dtpOrderDate"));
    grid->addWidget(buddyLabel(QStringLiteral("lblOrderDate"),
                               QStringLiteral("&Order Date (M/D/YY)"), dtpOrderDate),
                    0, 1);
    grid->addWidget(dtpOrderDate, 1, 1);

    const auto choiceWithButton = [&](QComboBox* box, QPushButton* add, const QString& labelName,
                                      const QString& label, int row, int column) {
        grid->addWidget(buddyLabel(labelName, label, box), row, column);
        auto* line = new QHBoxLayout;
        line->addWidget(box, 1);
        line->addWidget(add);
        grid->addLayout(line, row + 1, column);
    };
    cboPaymentMethod = choiceBox(QStringLiteral("cboPaymentMethod"), true);
    auto* addPaymentMethod =
        button(QStringLiteral("cmdAddPaymentMethodOptions"), QStringLiteral("+"),
               QStringLiteral("Add More Payment Method Options"));
    choiceWithButton(cboPaymentMethod, addPaymentMethod, QStringLiteral("lblPaymentMethod"),
                     QStringLiteral("Payment &Method"), 2, 0);
    cboPaymentTerms = choiceBox(QStringLiteral("cboPaymentTerms"), true);
    auto* addTerms = button(QStringLiteral("cmdAddPaymentTerms"), QStringLiteral("+"),
                            QStringLiteral("Add More Payment Terms Options"));
    choiceWithButton(cboPaymentTerms, addTerms, QStringLiteral("lblPaymentTerms"),
                     QStringLiteral("&Terms (Days)"), 2, 1);
    dtpPaymentDate = datePicker(QStringLiteral("dtpPaymentDate"));
    grid->addWidget(buddyLabel(QStringLiteral("lblPaymentDate"),
                               QStringLiteral("Payment D&ue Date  (M/D/YY)"), dtpPaymentDate),
                    4, 1);
    grid->addWidget(dtpPaymentDate, 5, 1);
    cboShippingMethod = choiceBox(QStringLiteral("cboShippingMethod"), true);
    auto* addShipping = button(QStringLiteral("cmdAddShippingMethodOptions"), QStringLiteral("+"),
                               QStringLiteral("Add More Shipping Method Options"));
    choiceWithButton(cboShippingMethod, addShipping, QStringLiteral("lblShippingMethod"),
                     QStringLiteral("S&hipping Method"), 4, 0);
    dtpShippingDate = datePicker(QStringLiteral("dtpShippingDate"));
    grid->addWidget(buddyLabel(QStringLiteral("lblShippingDate"),
                               QStringLiteral("Shipping Date  (M/D/YY)"), dtpShippingDate),
                    6, 1);
    grid->addWidget(dtpShippingDate, 7, 1);

    cboBaseCurrency = choiceBox(QStringLiteral("cboBaseCurrency"), true);
    cboReportingCurrency = choiceBox(QStringLiteral("cboReportingCurrency"), true);
    auto* addCurrency = button(QStringLiteral("cmdAddCurrency"), QStringLiteral("+"),
                               QStringLiteral("Add More Currencies"));
    grid->addWidget(buddyLabel(QStringLiteral("lblBaseCurrency"), QStringLiteral("&Base Currency"),
                               cboBaseCurrency),
                    6, 0);
    auto* base = new QHBoxLayout;
    base->addWidget(cboBaseCurrency, 1);
    base->addWidget(addCurrency);
    grid->addLayout(base, 7, 0);
    grid->addWidget(buddyLabel(QStringLiteral("lblReportingCurrency"),
                               QStringLiteral("Re&porting Currency"), cboReportingCurrency),
                    8, 0);
    grid->addWidget(cboReportingCurrency, 9, 0);
    txtSpotRate = textBox(QStringLiteral("txtSpotRate"));
    grid->addWidget(buddyLabel(QStringLiteral("lblSpotRate"), QStringLiteral("R&ate"), txtSpotRate),
                    8, 1);
    grid->addWidget(txtSpotRate, 9, 1);

    connect(addPaymentMethod, &QPushButton::clicked, this, [this] {
        openSettings(QStringLiteral("DefaultInput"), QStringLiteral("PaymentMethod"),
                     cboPaymentMethod);
    });
    connect(addTerms, &QPushButton::clicked, this, [this] {
        openSettings(QStringLiteral("DefaultInput"), QStringLiteral("PaymentTerms"),
                     cboPaymentTerms);
    });
    connect(addShipping, &QPushButton::clicked, this, [this] {
        openSettings(QStringLiteral("DefaultInput"), QStringLiteral("ShippingMethod"),
                     cboShippingMethod);
    });
    connect(addCurrency, &QPushButton::clicked, this, [this] {
        openSettings(QStringLiteral("CurrencySettings"), QStringLiteral("BaseCurrency"),
                     cboBaseCurrency);
    });
    for (QPushButton* add : {addPaymentMethod, addTerms, addShipping, addCurrency})
        add->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmOptions")));

    connect(dtpOrderDate, &QDateEdit::dateChanged, this, [this] { paymentTermsChanged(false); });
    connect(cboPaymentTerms, &QComboBox::activated, this, [this] { paymentTermsChanged(false); });
    connect(cboPaymentTerms->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { paymentTermsChanged(true); });
    connect(cboBaseCurrency, &QComboBox::activated, this, [this] { currencyChosen(); });
    connect(cboReportingCurrency, &QComboBox::activated, this, [this] { currencyChosen(); });
    connect(txtSpotRate, &QLineEdit::editingFinished, this, [this] { spotRateChanged(); });
    return frame;
}

QWidget* frmInvoiceEntryModifier::buildRightFrame()
{
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("fmeAssociated"));
    auto* layout = new QVBoxLayout(frame);

    tbsAssociatedDocument = new QTabBar;
    tbsAssociatedDocument->setObjectName(QStringLiteral("tbsAssociatedDocument"));
    const QStringList tabs = {QStringLiteral("Quotation"), QStringLiteral("Purchase Order"),
                              QStringLiteral("Delivery Note"), QStringLiteral("Credit Note")};
    for (const QString& tab : tabs) {
        const int index = tbsAssociatedDocument->addTab(tab);
        tbsAssociatedDocument->setTabToolTip(index,
                                             tab + QStringLiteral(" associated with this invoice"));
    }
    layout->addWidget(tbsAssociatedDocument);
    auto* panels = new QStackedWidget;
    layout->addWidget(panels);
    for (int i = 0; i < 4; ++i) {
        picAssociatedDocument[i] = new QWidget;
        picAssociatedDocument[i]->setObjectName(QStringLiteral("picAssociatedDocument%1").arg(i));
        panels->addWidget(picAssociatedDocument[i]);
    }
    connect(tbsAssociatedDocument, &QTabBar::currentChanged, panels,
            &QStackedWidget::setCurrentIndex);
    connect(tbsAssociatedDocument, &QTabBar::currentChanged, this,
            [this](int index) { showAssociatedDocument(index); });

    {
        auto* grid = new QGridLayout(picAssociatedDocument[0]);
        txtQuotationID = textBox(QStringLiteral("txtQuotationID"));
        auto* open = button(QStringLiteral("cmdOpenQuotation"), QStringLiteral("Open"),
                            QStringLiteral("Open this Quotation"));
        open->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmQuotationEntryModifier")));
        grid->addWidget(buddyLabel(QStringLiteral("lblQuotationID"), QStringLiteral("Quotation ID"),
                                   txtQuotationID),
                        0, 0);
        grid->addWidget(txtQuotationID, 0, 1);
        grid->addWidget(open, 0, 2);
        connect(open, &QPushButton::clicked, this, [this] { openQuotation(); });
    }
    const bool layoutEditor = WindowRegistry::hasFactory(QStringLiteral("frmLayoutEditor"));
    const auto documentPanel = [&](QWidget* panel, QLineEdit* id, const QString& idLabelName,
                                   const QString& idLabel, QComboBox* names, const QString& what,
                                   const QString& suffix) {
        auto* grid = new QGridLayout(panel);
        grid->addWidget(buddyLabel(idLabelName, idLabel, id), 0, 0);
        grid->addWidget(id, 0, 1);
        grid->addWidget(buddyLabel(QStringLiteral("lbl%1PrintLayoutName").arg(suffix),
                                   QStringLiteral("Layout"), names),
                        2, 0);
        names->setAccessibleName(what + QStringLiteral(" layout"));
        grid->addWidget(names, 2, 1);
        auto* preview = button(QStringLiteral("cmdPreview%1").arg(suffix),
                               QStringLiteral("Preview"), QStringLiteral("Preview this ") + what);
        auto* print = button(QStringLiteral("cmdPrint%1").arg(suffix), QStringLiteral("Print"),
                             QStringLiteral("Print this ") + what);
        auto* edit =
            button(QStringLiteral("cmdEdit%1PrintLayout").arg(suffix), QStringLiteral("Layout..."),
                   QStringLiteral("Edit Print Layout of this ") + what);
        edit->setEnabled(layoutEditor);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(preview);
        buttons->addWidget(print);
        buttons->addWidget(edit);
        grid->addLayout(buttons, 3, 0, 1, 2);
        const bool po = suffix == QLatin1String("PO");
        connect(preview, &QPushButton::clicked, this, [this, id, po] {
            id->setFocus();
            runOutputCommand(po ? mclsPOPrintLayout : mclsDeliveryNotePrintLayout, Output::Preview);
        });
        connect(print, &QPushButton::clicked, this, [this, id, po] {
            id->setFocus();
            runOutputCommand(po ? mclsPOPrintLayout : mclsDeliveryNotePrintLayout, Output::Print);
        });
        connect(edit, &QPushButton::clicked, this, [this, names, po] {
            editPrintLayout(
                po ? QStringLiteral("tblPOLayout") : QStringLiteral("tblDeliveryNoteLayout"), names,
                po ? OptionsRecord.DefaultPOLayoutName
                   : OptionsRecord.DefaultDeliveryNoteLayoutName,
                po ? QStringLiteral("PO") : QStringLiteral("DeliveryNote"));
        });
        return grid;
    };
    txtPOID = textBox(QStringLiteral("txtPOID"));
    cboPOPrintLayoutName = choiceBox(QStringLiteral("cboPOPrintLayoutName"), false);
    documentPanel(picAssociatedDocument[1], txtPOID, QStringLiteral("lblPOID"),
                  QStringLiteral("P.O. ID"), cboPOPrintLayoutName, QStringLiteral("P.O"),
                  QStringLiteral("PO"));
    txtDeliveryNoteID = textBox(QStringLiteral("txtDeliveryNoteID"));
    txtTrackID = textBox(QStringLiteral("txtTrackID"));
    cboDeliveryNotePrintLayoutName =
        choiceBox(QStringLiteral("cboDeliveryNotePrintLayoutName"), false);
    QGridLayout* delivery = documentPanel(
        picAssociatedDocument[2], txtDeliveryNoteID, QStringLiteral("lblDeliveryNoteID"),
        QStringLiteral("Delivery Note ID"), cboDeliveryNotePrintLayoutName,
        QStringLiteral("Delivery Note"), QStringLiteral("DeliveryNote"));
    delivery->addWidget(
        buddyLabel(QStringLiteral("lblTrackID"), QStringLiteral("Track ID."), txtTrackID), 1, 0);
    delivery->addWidget(txtTrackID, 1, 1);
    {
        auto* grid = new QGridLayout(picAssociatedDocument[3]);
        txtCreditNoteID = textBox(QStringLiteral("txtCreditNoteID"));
        auto* open = button(QStringLiteral("cmdOpenCreditNote"), QStringLiteral("Open"),
                            QStringLiteral("Open this Credit Note"));
        auto* description = new QLabel(MessageText(166));
        description->setObjectName(QStringLiteral("textCreditNoteDescription"));
        description->setWordWrap(true);
        description->setStyleSheet(QStringLiteral("background-color: palette(tooltip-base);"));
        grid->addWidget(buddyLabel(QStringLiteral("lblCreditNoteID"),
                                   QStringLiteral("Credit Note ID"), txtCreditNoteID),
                        0, 0);
        grid->addWidget(txtCreditNoteID, 0, 1);
        grid->addWidget(open, 0, 2);
        grid->addWidget(description, 1, 0, 1, 3);
        connect(open, &QPushButton::clicked, this, [this] { openCreditNote(); });
    }

    auto* people = new QGridLayout;
    const bool history = WindowRegistry::hasFactory(QStringLiteral("frmHistory"));
    const auto person = [&](int row, const QString& who, const QString& caption, QLineEdit*& box,
                            QPushButton*& historyButton, const QString& tip,
                            const QString& historyTip) {
        auto* choose = button(QStringLiteral("cmd") + who, caption, tip);
        box = textBox(QStringLiteral("txt") + who);
        box->setReadOnly(true);
        box->setEnabled(false);
        box->setProperty(kTag, QString());
        box->setAccessibleName(who == QLatin1String("Customer") ? QStringLiteral("Customer")
                                                                : QStringLiteral("Salesperson"));
        historyButton =
            button(QStringLiteral("cmd%1History").arg(who), QStringLiteral("..."), historyTip);
        historyButton->setEnabled(history);
        people->addWidget(choose, row, 0);
        people->addWidget(box, row, 1);
        people->addWidget(historyButton, row, 2);
        return choose;
    };
    QPushButton* chooseSalesPerson =
        person(0, QStringLiteral("SalesPerson"), QStringLiteral("&Salesperson..."), txtSalesPerson,
               cmdSalesPersonHistory, QStringLiteral("Select salesperson"),
               QStringLiteral("Retrieve Salesperson's Transaction History"));
    QPushButton* chooseCustomer =
        person(1, QStringLiteral("Customer"), QStringLiteral("&Customer..."), txtCustomer,
               cmdCustomerHistory, QStringLiteral("Select customer"),
               QStringLiteral("Retrieve Customer's Transaction History"));
    connect(chooseSalesPerson, &QPushButton::clicked, this, [this] { this->chooseSalesPerson(); });
    connect(chooseCustomer, &QPushButton::clicked, this, [this] { this->chooseCustomer(); });
    connect(cmdSalesPersonHistory, &QPushButton::clicked, this, [this] { showHistory(false); });
    connect(cmdCustomerHistory, &QPushButton::clicked, this, [this] { showHistory(true); });
    layout->addLayout(people);

    auto* discount = new QHBoxLayout;
    cboProductDiscountMode = choiceBox(QStringLiteral("cboProductDiscountMode"), false);
    txtProductUniversalDiscountRate = textBox(QStringLiteral("txtProductUniversalDiscountRate"));
    txtProductUniversalDiscountRate->setAccessibleName(QStringLiteral("Discount rate (%)"));
    discount->addWidget(buddyLabel(QStringLiteral("lblProductDiscountMode"),
                                   QStringLiteral("&Discount (%) using"), cboProductDiscountMode));
    discount->addWidget(cboProductDiscountMode, 1);
    discount->addWidget(txtProductUniversalDiscountRate);
    layout->addLayout(discount);
    connect(cboProductDiscountMode, &QComboBox::activated, this, [this] { discountModeChosen(); });
    // Leaving the box without typing keeps the lines' rates.
    connect(txtProductUniversalDiscountRate, &QLineEdit::editingFinished, this, [this] {
        if (!txtProductUniversalDiscountRate->isModified())
            return;
        txtProductUniversalDiscountRate->setModified(false);
        universalRateChanged();
    });
    return frame;
}

QLineEdit* frmInvoiceEntryModifier::addAmountBox(QGridLayout* grid, int row, const QString& name,
                                                 const QString& label, bool readOnly)
{
    QLineEdit* box = textBox(name);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(readOnly);
    box->setText(QStringLiteral("0"));
    QLabel* caption = buddyLabel(QStringLiteral("lbl") + name.mid(3), label, box);
    if (name == QLatin1String("txtTotalProfit"))
        lblTotalProfit = caption;
    grid->addWidget(caption, row, 0, Qt::AlignRight);
    grid->addWidget(box, row, 1);
    if (!readOnly) {
        connect(box, &QLineEdit::textChanged, this,
                [this] { updateInvoiceTotalOnChargeChange(false); });
        connect(box, &QLineEdit::editingFinished, this,
                [this] { updateInvoiceTotalOnChargeChange(true); });
    }
    return box;
}

QWidget* frmInvoiceEntryModifier::buildLinesAndFigures()
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);

    adoInvoiceProductList = new DataControl(this);
    adoInvoiceProductList->setObjectName(QStringLiteral("adoInvoiceProductList"));
    adoInvoiceProductList->setKeyField(QStringLiteral("ProductInternalUniqueID"));
    dgdInvoiceProductList = new QTableView;
    dgdInvoiceProductList->setObjectName(QStringLiteral("dgdInvoiceProductList"));
    dgdInvoiceProductList->setAccessibleName(QStringLiteral("Invoice items"));
    dgdInvoiceProductList->setModel(adoInvoiceProductList->model());
    dgdInvoiceProductList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgdInvoiceProductList->setSelectionMode(QAbstractItemView::SingleSelection);
    dgdInvoiceProductList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgdInvoiceProductList->verticalHeader()->hide();
    dgdInvoiceProductList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dgdInvoiceProductList->verticalHeader()->setDefaultSectionSize(Twips::toPixels(16 * 15));
    dgdInvoiceProductList->setTabKeyNavigation(false);
    grid->addWidget(dgdInvoiceProductList, 0, 0, 1, 4);
    connect(dgdInvoiceProductList, &QTableView::doubleClicked, this,
            [this] { editInvoiceProduct(); });
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), dgdInvoiceProductList, nullptr,
                                nullptr, Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] { editInvoiceProduct(); });
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), dgdInvoiceProductList, nullptr,
                                 nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { deleteInvoiceProduct(); });

    cmdSelectProduct = button(QStringLiteral("cmdSelectProduct"), QStringLiteral("&Add Item..."),
                              QStringLiteral("Add product item to invoice"));
    cmdEditProduct = button(QStringLiteral("cmdEditProduct"), QStringLiteral("&Edit Item..."),
                            QStringLiteral("Edit product item selected"));
    cmdDeleteProduct = button(QStringLiteral("cmdDeleteProduct"), QStringLiteral("De&lete Item"),
                              QStringLiteral("Delete product item selected"));
    auto* items = new QHBoxLayout;
    items->addWidget(cmdSelectProduct);
    items->addWidget(cmdEditProduct);
    items->addWidget(cmdDeleteProduct);
    items->addStretch();
    grid->addLayout(items, 1, 0, 1, 2);
    connect(cmdSelectProduct, &QPushButton::clicked, this, [this] { cmdSelectProduct_Click(); });
    connect(cmdEditProduct, &QPushButton::clicked, this, [this] { editInvoiceProduct(); });
    connect(cmdDeleteProduct, &QPushButton::clicked, this, [this] { deleteInvoiceProduct(); });

    txtInvoiceFooter = new QPlainTextEdit;
    txtInvoiceFooter->setObjectName(QStringLiteral("txtInvoiceFooter"));
    txtInvoiceFooter->setTabChangesFocus(true);
    auto* footerCaption = new QHBoxLayout;
    footerCaption->addWidget(buddyLabel(QStringLiteral("lblInvoiceFooter"),
                                        QStringLiteral("&Footer Text of the Invoice"),
                                        txtInvoiceFooter));
    auto* footerDefault = button(QStringLiteral("cmdAddDefaultFooterText"), QStringLiteral("..."),
                                 QStringLiteral("Modify default invoice footer text"));
    footerDefault->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmOptions")));
    connect(footerDefault, &QPushButton::clicked, this, [this] {
        openSettings(QStringLiteral("Print"), QStringLiteral("FooterText"), txtInvoiceFooter);
    });
    footerCaption->addWidget(footerDefault);
    footerCaption->addStretch();
    grid->addLayout(footerCaption, 2, 0, 1, 2);
    grid->addWidget(txtInvoiceFooter, 3, 0, 5, 2);

    auto* figures = new QGridLayout;
    txtSubtotal =
        addAmountBox(figures, 0, QStringLiteral("txtSubtotal"), QStringLiteral("Subtotal"), true);
    txtTax = addAmountBox(figures, 1, QStringLiteral("txtTax"), QStringLiteral("Tax"), true);
    txtFreightCost = addAmountBox(figures, 2, QStringLiteral("txtFreightCost"),
                                  QStringLiteral("Shp && Handling"), false);
    txtOthers =
        addAmountBox(figures, 3, QStringLiteral("txtOthers"), QStringLiteral("Others"), false);
    txtDeposit =
        addAmountBox(figures, 4, QStringLiteral("txtDeposit"), QStringLiteral("Deposit"), false);
    txtInvoiceTotal = addAmountBox(figures, 5, QStringLiteral("txtInvoiceTotal"),
                                   QStringLiteral("Balance Due"), true);
    txtTotalProfit = addAmountBox(figures, 6, QStringLiteral("txtTotalProfit"),
                                  QStringLiteral("Profit (Subtotal - Prod. Cost)"), true);
    grid->addLayout(figures, 1, 2, 7, 2);
    return area;
}

// ---------------------------------------------------------------- opening

void frmInvoiceEntryModifier::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    formLoad();
}

void frmInvoiceEntryModifier::fillChoiceLists()
{
    fillChoices(cboPaymentMethod, QStringLiteral("PaymentMethod"));
    fillChoices(cboPaymentTerms, QStringLiteral("PaymentTerms"));
    fillChoices(cboShippingMethod, QStringLiteral("ShippingMethod"));
    FillCurrencyCombo(cboBaseCurrency);
    FillCurrencyCombo(cboReportingCurrency);
}

void frmInvoiceEntryModifier::formLoad()
{
    m_loading = true;
    PlaceRecordWindow(this);
    fillChoiceLists();
    cboPaymentMethod->setCurrentText(OptionsRecord.DefaultPaymentMethod);
    cboShippingMethod->setCurrentText(OptionsRecord.DefaultShippingMethod);
    FillPrintLayoutNameCombo(OptionsConnection(), QStringLiteral("tblInvoiceLayout"),
                             QStringLiteral("LayoutName"), QStringLiteral("Invoice"),
                             cboPrintLayoutName);
    FillPrintLayoutNameCombo(OptionsConnection(), QStringLiteral("tblPOLayout"),
                             QStringLiteral("LayoutName"), QStringLiteral("PO"),
                             cboPOPrintLayoutName);
    FillPrintLayoutNameCombo(OptionsConnection(), QStringLiteral("tblDeliveryNoteLayout"),
                             QStringLiteral("LayoutName"), QStringLiteral("DeliveryNote"),
                             cboDeliveryNotePrintLayoutName);
    for (QComboBox* names :
         {cboPrintLayoutName, cboPOPrintLayoutName, cboDeliveryNotePrintLayoutName})
        sortItems(names);
    fillChoices(cboProductDiscountMode, QStringLiteral("ProductDiscountRate"));
    cboProductDiscountMode->setCurrentIndex(0);
    discountModeChosen();

    SetFormTextBoxMaxLength(this, 50);
    for (QWidget* box :
         {static_cast<QWidget*>(txtInvoiceID), static_cast<QWidget*>(txtQuotationID),
          static_cast<QWidget*>(txtDeliveryNoteID), static_cast<QWidget*>(txtTrackID)})
        SetTextBoxMaxLength(box, 20);
    SetTextBoxMaxLength(txtInvoiceFooter, 255);

    const QString action = msInvoiceAction();
    if (action == kAddNew) {
        clearInvoiceForm();
        const QString id = nextInvoiceId();
        txtInvoiceID->setText(id.isEmpty() ? QStringLiteral("New Invoice") : id);
        txtInvoiceID->setEnabled(true);
        msLoadedInvoiceID = txtInvoiceID->text();
        cboPaymentTerms->setCurrentText(QString::number(OptionsRecord.DefaultPaymentTerms));
        paymentTermsChanged(false);
        cboBaseCurrency->setCurrentText(OptionsRecord.DefaultBaseCurrency);
        cboReportingCurrency->setCurrentText(OptionsRecord.DefaultReportingCurrency);
        txtSpotRate->setText(QStringLiteral("1"));
        cboProductDiscountMode->setCurrentText(OptionsRecord.DefaultProductDiscountMode);
        txtInvoiceFooter->setPlainText(OptionsRecord.DefaultFooter);
        mclsInvoicePrintLayout =
            GetPrintLayout(LayoutKind::Invoice, OptionsRecord.DefaultInvoiceLayoutName);
        mclsPOPrintLayout =
            GetPrintLayout(LayoutKind::PurchaseOrder, OptionsRecord.DefaultPOLayoutName);
        mclsDeliveryNotePrintLayout =
            GetPrintLayout(LayoutKind::DeliveryNote, OptionsRecord.DefaultDeliveryNoteLayoutName);
        if (insertInvoiceHeader())
            bindLines(invoiceKey());
        setWindowTitle(QStringLiteral("New Invoice"));
        discountModeChosen();
    } else if (action == kCopy) {
        const QString source = invoiceKey();
        txtInvoiceID->setText(nextInvoiceId());
        txtInvoiceID->setEnabled(true);
        msLoadedInvoiceID = txtInvoiceID->text();
        if (insertInvoiceHeader()) {
            const QString copy = invoiceKey();
            loadInvoiceRecord(source, kCopy, copy);
            setInvoiceKey(copy);
        }
        setWindowTitle(QStringLiteral("New Invoice Copy"));
    } else if (action == kEdit) {
        loadInvoiceRecord(invoiceKey(), kEdit, QString());
        msLoadedInvoiceID = txtInvoiceID->text();
        txtInvoiceID->setEnabled(false);
        setWindowTitle(QStringLiteral("Invoice ") + msLoadedInvoiceID);
    }
    if (!mclsInvoicePrintLayout)
        mclsInvoicePrintLayout =
            GetPrintLayout(LayoutKind::Invoice, OptionsRecord.DefaultInvoiceLayoutName);
    if (!mclsPOPrintLayout)
        mclsPOPrintLayout =
            GetPrintLayout(LayoutKind::PurchaseOrder, OptionsRecord.DefaultPOLayoutName);
    if (!mclsDeliveryNotePrintLayout)
        mclsDeliveryNotePrintLayout =
            GetPrintLayout(LayoutKind::DeliveryNote, OptionsRecord.DefaultDeliveryNoteLayoutName);
    ApplyLayoutPrintOutNames(this, *mclsInvoicePrintLayout);
    cboPrintLayoutName->setCurrentText(mclsInvoicePrintLayout->LayoutName);
    cboPOPrintLayoutName->setCurrentText(mclsPOPrintLayout->LayoutName);
    cboDeliveryNotePrintLayoutName->setCurrentText(mclsDeliveryNotePrintLayout->LayoutName);
    showAssociatedDocument(0);
    m_loading = false;
    calculateInvoiceTotal();
}

bool frmInvoiceEntryModifier::insertInvoiceHeader()
{
    const auto key = InvoiceRecord::insertHeader(txtInvoiceID->text(), dtpOrderDate->date(),
                                                 dtpPaymentDate->date());
    if (!key) {
        showWriteFailure(QStringLiteral("The new invoice cannot be written."));
        return false;
    }
    txtInvoiceID->setProperty(kTag, *key);
    setInvoiceKey(*key);
    return true;
}

void frmInvoiceEntryModifier::loadInvoiceRecord(const QString& invoiceKeyText,
                                                const QString& action, const QString& newKey)
{
    if (invoiceKeyText.isEmpty())
        return;
    const auto rows =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT * FROM tblInvoice WHERE InvoiceInternalUniqueID = ?"),
                      {invoiceKeyText.toLongLong()});
    if (!rows || rows->isEmpty()) {
        if (!rows)
            showWriteFailure(QStringLiteral("The invoice cannot be read."));
        return;
    }
    const RecordSet& row = *rows;
    const bool copy = action == kCopy;
    txtInvoiceID->setProperty(kTag, copy ? newKey : invoiceKeyText);

    cboPaymentMethod->setCurrentText(row.text(QStringLiteral("PaymentMethod")));
    cboPaymentTerms->setCurrentText(row.text(QStringLiteral("PaymentTerms")));
    cboShippingMethod->setCurrentText(row.text(QStringLiteral("ShippingMethod")));
    cboBaseCurrency->setCurrentText(row.text(QStringLiteral("BaseCurrency")));
    txtSpotRate->setText(row.text(QStringLiteral("SpotRate")));
    cboReportingCurrency->setCurrentText(row.text(QStringLiteral("ReportingCurrency")));
    const auto setDate = [&row](QDateEdit* picker, const QString& column) {
        const QDate date = DateText::toDate(row.text(column));
        if (date.isValid())
            picker->setDate(date);
    };
    {
        const QSignalBlocker blockOrder(dtpOrderDate);
        setDate(dtpOrderDate, QStringLiteral("OrderDate"));
    }
    setDate(dtpPaymentDate, QStringLiteral("PaymentDate"));
    setDate(dtpShippingDate, QStringLiteral("ShippingDate"));
    txtPOID->setText(row.text(QStringLiteral("POID")));
    txtQuotationID->setText(row.text(QStringLiteral("QuotationID")));
    txtDeliveryNoteID->setText(row.text(QStringLiteral("DeliveryNoteID")));
    txtTrackID->setText(row.text(QStringLiteral("TrackID")));
    txtCreditNoteID->setText(row.text(QStringLiteral("CreditNoteID")));
    msLoadedProductDiscountMode = row.text(QStringLiteral("ProductDiscountMode"));
    msngLoadedProductUniversalDiscountRate =
        row.value(QStringLiteral("ProductUniversalDiscountRate")).toDouble();
    cboProductDiscountMode->setCurrentText(msLoadedProductDiscountMode);
    txtSalesPerson->setText(row.text(QStringLiteral("SalesPersonFirstName")) + QLatin1Char(' ') +
                            row.text(QStringLiteral("SalesPersonLastName")));
    txtCustomer->setText(row.text(QStringLiteral("CustomerFirstName")) + QLatin1Char(' ') +
                         row.text(QStringLiteral("CustomerLastName")));
    setPaymentSettled(row.value(QStringLiteral("PaymentSettled")).toInt() != 0);
    mclsInvoicePrintLayout =
        GetPrintLayout(LayoutKind::Invoice, row.text(QStringLiteral("LayoutName")));
    mclsPOPrintLayout =
        GetPrintLayout(LayoutKind::PurchaseOrder, row.text(QStringLiteral("POLayoutName")));
    mclsDeliveryNotePrintLayout = GetPrintLayout(
        LayoutKind::DeliveryNote, row.text(QStringLiteral("DeliveryNoteLayoutName")));

    QString gridKey = invoiceKeyText;
    if (copy) {
        if (!InvoiceRecord::duplicateLines(invoiceKeyText, newKey))
            showWriteFailure(QStringLiteral("The items of the invoice cannot be copied."));
        gridKey = newKey;
    } else {
        txtInvoiceID->setText(row.text(QStringLiteral("InvoiceID")));
        if (!InvoiceRecord::takeSnapshot(invoiceKeyText))
            showWriteFailure(QStringLiteral("The items of the invoice cannot be kept aside."));
    }
    bindLines(gridKey);
    for (const auto& [box, column] : {std::pair{txtFreightCost, QStringLiteral("FreightCost")},
                                      std::pair{txtOthers, QStringLiteral("Others")},
                                      std::pair{txtDeposit, QStringLiteral("Deposit")}}) {
        const auto amount = Currency::fromDouble(row.value(column).toDouble());
        box->setText(InvoiceFigures::displayText(amount.value_or(Currency())));
    }
    txtInvoiceFooter->setPlainText(row.text(QStringLiteral("InvoiceFooter")));
    txtSalesPerson->setProperty(kTag, row.text(QStringLiteral("SalesPersonInternalUniqueID")));
    txtCustomer->setProperty(kTag, row.text(QStringLiteral("CustomerInternalUniqueID")));

    // The stored rate, not the default of the mode, goes with the loaded mode.
    const QString code = discountModeCode();
    if (code == QLatin1String("Product"))
        txtProductUniversalDiscountRate->setText(QStringLiteral("100"));
    else if (code == QLatin1String("Zero"))
        txtProductUniversalDiscountRate->setText(QStringLiteral("0"));
    else
        txtProductUniversalDiscountRate->setText(rateText(msngLoadedProductUniversalDiscountRate));
    const bool rateBox = code == QLatin1String("Collective") || code == QLatin1String("Customer");
    txtProductUniversalDiscountRate->setVisible(rateBox);
    txtProductUniversalDiscountRate->setEnabled(rateBox);
}

void frmInvoiceEntryModifier::clearInvoiceForm()
{
    txtInvoiceID->clear();
    txtInvoiceID->setProperty(kTag, QString());
    {
        const QSignalBlocker block(dtpOrderDate);
        dtpOrderDate->setDate(QDate::currentDate());
    }
    dtpPaymentDate->setDate(QDate::currentDate());
    dtpShippingDate->setDate(QDate::currentDate());
    for (QLineEdit* person : {txtSalesPerson, txtCustomer}) {
        person->clear();
        person->setProperty(kTag, QString());
    }
    for (QLineEdit* box : {txtPOID, txtQuotationID, txtDeliveryNoteID, txtTrackID, txtCreditNoteID})
        box->clear();
    bindLines(kNoInvoice);
    txtInvoiceFooter->clear();
    for (QLineEdit* box : {txtDeposit, txtSubtotal, txtTax, txtFreightCost, txtOthers,
                           txtInvoiceTotal, txtTotalProfit})
        box->setText(QStringLiteral("0"));
    setInvoiceKey(QString());
    msLoadedInvoiceID.clear();
}

void frmInvoiceEntryModifier::refreshInvoiceOptionLists()
{
    QList<QPair<QComboBox*, QString>> kept;
    for (QComboBox* box : {cboPaymentMethod, cboPaymentTerms, cboShippingMethod, cboBaseCurrency,
                           cboReportingCurrency}) {
        kept.append({box, box->currentText()});
        box->clear();
    }
    fillChoiceLists();
    for (const auto& [box, text] : kept)
        box->setCurrentText(text);
}

// ---------------------------------------------------------------- lines

void frmInvoiceEntryModifier::bindLines(const QString& key)
{
    if (!SetAdodcFilteredRecordSource(*adoInvoiceProductList, AppGlobals::DatabaseFileName,
                                      QStringLiteral("tblInvoiceProduct"),
                                      QStringLiteral("InvoiceInternalUniqueID"), key,
                                      QStringLiteral("BriefDescription"), QString()))
        showWriteFailure(QStringLiteral("The items of the invoice cannot be read."));
    formatInvoiceProductGrid();
}

void frmInvoiceEntryModifier::formatInvoiceProductGrid()
{
    struct Shown
    {
        const char* field;
        const char* caption;
        int width;
    };
    static const Shown shown[] = {
        {"ProductID", "Product ID", 170}, {"BriefDescription", "Product Brief Description", 304},
        {"UnitPrice", "Unit Price", 70},  {"DiscountRate", "Discount (%)", 75},
        {"TaxRate", "Tax (%)", 50},       {"PurchasedQuantity", "Quantity", 50}};
    QAbstractItemModel* model = adoInvoiceProductList->model();
    const QStringList fields = adoInvoiceProductList->fieldNames();
    for (int column = 0; column < fields.size(); ++column) {
        const Shown* match = nullptr;
        for (const Shown& s : shown) {
            if (fields.at(column) == QLatin1String(s.field))
                match = &s;
        }
        dgdInvoiceProductList->setColumnHidden(column, !match);
        if (!match)
            continue;
        model->setHeaderData(column, Qt::Horizontal, QString::fromLatin1(match->caption));
        model->setHeaderData(column, Qt::Horizontal,
                             QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)),
                             Qt::TextAlignmentRole);
        dgdInvoiceProductList->setColumnWidth(column, match->width);
    }
}

int frmInvoiceEntryModifier::selectedLine() const
{
    const QModelIndexList rows = dgdInvoiceProductList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void frmInvoiceEntryModifier::SelectProduct(int lPurchasedQuantity)
{
    const QString action = msInvoiceAction();
    if (action == kAddNew || action == kCopy || action == kEdit)
        AddInvoiceProductForEditedInvoice(lPurchasedQuantity);
}

void frmInvoiceEntryModifier::AddInvoiceProductForEditedInvoice(int lPurchasedQuantity)
{
    if (!mobjInvoiceProductSelectionList)
        return;
    const QString product =
        mobjInvoiceProductSelectionList->property("msHighlightedInvoiceProductInternalUniqueID")
            .toString();
    if (product.isEmpty())
        return;
    const double rate =
        InvoiceFigures::readRate(txtProductUniversalDiscountRate->text()).value_or(0);
    switch (InvoiceLines::addProduct(invoiceKey(), product, lPurchasedQuantity, discountModeCode(),
                                     rate)) {
    case InvoiceLines::AddResult::AlreadyOnInvoice:
        ShowMessage(104, false);
        break;
    case InvoiceLines::AddResult::Failed:
        showWriteFailure(QStringLiteral("The item cannot be added to the invoice."));
        break;
    case InvoiceLines::AddResult::Added:
    case InvoiceLines::AddResult::NoProduct:
        break;
    }
    bindLines(invoiceKey());
    calculateInvoiceTotal();
}

void frmInvoiceEntryModifier::cmdSelectProduct_Click()
{
    if (mobjInvoiceProductSelectionList && mobjInvoiceProductSelectionList->isVisible())
        return;
    QWidget* picker = WindowRegistry::create(QStringLiteral("frmInvoiceProductSelectionList"));
    if (!picker)
        return;
    mobjInvoiceProductSelectionList = picker;
    picker->setProperty("mlInvoiceEntryModifierHandle", WindowRegistry::handleOf(this));
    WindowRegistry::moveTo(picker, WindowRegistry::positionOf(this) + QPoint(3000, 1600));
    ShowModalWindow(picker);
}

void frmInvoiceEntryModifier::editInvoiceProduct()
{
    if (adoInvoiceProductList->recordCount() == 0) {
        ShowMessage(130, false);
        return;
    }
    const int row = selectedLine();
    if (row < 0) {
        ShowMessage(131, false);
        return;
    }
    QWidget* editor = WindowRegistry::create(QStringLiteral("frmInvoiceProductEntryModifier"));
    if (!editor)
        return;
    const QString product = adoInvoiceProductList->text(row, 1);
    editor->setProperty("msInvoiceInternalUniqueID", adoInvoiceProductList->text(row, 0));
    editor->setProperty("msHighlightedInvoiceProductInternalUniqueID", product);
    editor->setProperty("msProductDiscountMode", discountModeCode());
    editor->setProperty(
        "msngProductUniversalDiscountRate",
        InvoiceFigures::readRate(txtProductUniversalDiscountRate->text()).value_or(0));
    ShowModalWindow(editor);
    bindLines(invoiceKey());
    const int edited = adoInvoiceProductList->findRow(product);
    if (edited >= 0)
        dgdInvoiceProductList->selectRow(edited);
    calculateInvoiceTotal();
    updateInvoiceTotalOnChargeChange(true);
}

void frmInvoiceEntryModifier::deleteInvoiceProduct()
{
    if (adoInvoiceProductList->recordCount() == 0) {
        ShowMessage(130, false);
        return;
    }
    const int row = selectedLine();
    if (row < 0) {
        ShowMessage(132, false);
        return;
    }
    if (!InvoiceLines::deleteLine(invoiceKey(), adoInvoiceProductList->text(row, 1)))
        showWriteFailure(QStringLiteral("The item cannot be deleted."));
    bindLines(invoiceKey());
    calculateInvoiceSubtotalTaxAndProfit();
    updateInvoiceTotalOnChargeChange(true);
}

// ---------------------------------------------------------------- figures

void frmInvoiceEntryModifier::calculateInvoiceSubtotalTaxAndProfit()
{
    const auto sums = InvoiceFigures::lineSums(invoiceKey());
    if (!sums) {
        ShowOverflowMessage();
        return;
    }
    if (!sums->hasLines) {
        txtSubtotal->setText(QStringLiteral("0"));
        txtTax->setText(QStringLiteral("0"));
        txtTotalProfit->setText(QStringLiteral("0"));
    } else {
        txtSubtotal->setText(InvoiceFigures::displayText(sums->subTotal));
        txtTax->setText(InvoiceFigures::displayText(sums->tax));
        const auto profit = Currency::subtract(sums->subTotal.roundedToCents(), sums->totalCost);
        txtTotalProfit->setText(profit ? InvoiceFigures::displayText(*profit)
                                       : QStringLiteral("0"));
    }
    const auto profit = InvoiceFigures::readAmount(txtTotalProfit->text());
    const bool loss = profit && *profit < Currency();
    lblTotalProfit->setStyleSheet(loss ? QStringLiteral("color: rgb(255, 0, 0);")
                                       : QStringLiteral("color: rgb(0, 0, 255);"));
}

void frmInvoiceEntryModifier::calculateInvoiceTotal()
{
    calculateInvoiceSubtotalTaxAndProfit();
    updateInvoiceTotalOnChargeChange(false);
}

bool frmInvoiceEntryModifier::updateInvoiceTotalOnChargeChange(bool withMessages)
{
    if (m_loading)
        return false;
    struct Charge
    {
        QLineEdit* box;
        int message;
    };
    for (const Charge& charge :
         {Charge{txtFreightCost, 103}, Charge{txtOthers, 158}, Charge{txtDeposit, 122}}) {
        switch (InvoiceFigures::checkNonNegative(charge.box->text())) {
        case InvoiceFigures::NumberCheck::Valid:
            break;
        case InvoiceFigures::NumberCheck::TooBig:
            if (withMessages)
                ShowOverflowMessage();
            return false;
        case InvoiceFigures::NumberCheck::NotNumber:
        case InvoiceFigures::NumberCheck::Negative:
            if (!withMessages)
                return false;
            ShowMessage(charge.message, false);
            charge.box->setText(QStringLiteral("0"));
            return updateInvoiceTotalOnChargeChange(true);
        }
    }
    std::optional<Currency> parts[5];
    QLineEdit* boxes[5] = {txtSubtotal, txtTax, txtFreightCost, txtOthers, txtDeposit};
    for (int i = 0; i < 5; ++i) {
        parts[i] = InvoiceFigures::readAmount(boxes[i]->text());
        if (!parts[i]) {
            if (withMessages)
                ShowOverflowMessage();
            return false;
        }
    }
    const auto total =
        InvoiceFigures::balanceDue(*parts[0], *parts[1], *parts[2], *parts[3], *parts[4]);
    if (!total) {
        if (withMessages)
            ShowOverflowMessage();
        return false;
    }
    txtInvoiceTotal->setText(InvoiceFigures::displayText(*total));
    return true;
}

QString frmInvoiceEntryModifier::discountModeCode() const
{
    return GetProductDiscountModeCode(cboProductDiscountMode->currentText());
}

void frmInvoiceEntryModifier::discountModeChosen()
{
    const QString code = discountModeCode();
    const bool loadedMode = cboProductDiscountMode->currentText().compare(
                                msLoadedProductDiscountMode, Qt::CaseInsensitive) == 0;
    if (code == QLatin1String("Collective") || code == QLatin1String("Customer")) {
        txtProductUniversalDiscountRate->setVisible(true);
        txtProductUniversalDiscountRate->setEnabled(true);
        double rate = msngLoadedProductUniversalDiscountRate;
        if (!loadedMode)
            rate = code == QLatin1String("Collective")
                       ? OptionsRecord.DefaultCollectiveDiscountRate
                       : GetCustomerDiscountRate(txtCustomer->property(kTag).toString());
        setUniversalRateText(rateText(rate));
        if (isVisible())
            txtProductUniversalDiscountRate->setFocus();
    } else if (code == QLatin1String("Product")) {
        txtProductUniversalDiscountRate->setEnabled(false);
        txtProductUniversalDiscountRate->setVisible(false);
        txtProductUniversalDiscountRate->setText(QStringLiteral("100"));
        if (m_loading)
            return;
        if (!InvoiceLines::applyIndividualRates(
                invoiceKey(), GetProductDiscountModeCode(msLoadedProductDiscountMode)))
            showWriteFailure(QStringLiteral("The discount rates cannot be written."));
        bindLines(invoiceKey());
        calculateInvoiceTotal();
    } else if (code == QLatin1String("Zero")) {
        txtProductUniversalDiscountRate->setEnabled(false);
        txtProductUniversalDiscountRate->setVisible(false);
        setUniversalRateText(QStringLiteral("0"));
    }
}

void frmInvoiceEntryModifier::setUniversalRateText(const QString& text)
{
    if (txtProductUniversalDiscountRate->text() == text)
        return;
    txtProductUniversalDiscountRate->setText(text);
    universalRateChanged();
}

void frmInvoiceEntryModifier::universalRateChanged()
{
    const auto rate = InvoiceFigures::readRate(txtProductUniversalDiscountRate->text());
    if (!rate || *rate < 0 || *rate > 100) {
        ShowMessage(160, false);
        txtProductUniversalDiscountRate->setText(QStringLiteral("0"));
        universalRateChanged();
        return;
    }
    const QString code = discountModeCode();
    if (m_loading || code.isEmpty() || code == QLatin1String("Product"))
        return;
    if (!InvoiceLines::setDiscountRateOfAll(invoiceKey(), *rate))
        showWriteFailure(QStringLiteral("The discount rates cannot be written."));
    bindLines(invoiceKey());
    calculateInvoiceTotal();
}

void frmInvoiceEntryModifier::paymentTermsChanged(bool check)
{
    bool ok = false;
    double days = cboPaymentTerms->currentText().trimmed().toDouble(&ok);
    if (check && (!ok || days < 0)) {
        cboPaymentTerms->setCurrentText(QString::number(OptionsRecord.DefaultPaymentTerms));
        ShowMessage(159, false);
        days = OptionsRecord.DefaultPaymentTerms;
        ok = true;
    }
    if (!ok || days < 0)
        return;
    dtpPaymentDate->setDate(dtpOrderDate->date().addDays(static_cast<qint64>(days)));
}

void frmInvoiceEntryModifier::currencyChosen()
{
    if (cboBaseCurrency->currentText().compare(cboReportingCurrency->currentText(),
                                               Qt::CaseInsensitive) == 0)
        txtSpotRate->setText(QStringLiteral("1"));
}

void frmInvoiceEntryModifier::spotRateChanged()
{
    const auto rate = InvoiceFigures::readRate(txtSpotRate->text());
    if (!rate || *rate < 0 || *rate > 100) {
        ShowMessage(161, false);
        txtSpotRate->setText(QStringLiteral("1"));
    }
}

// ---------------------------------------------------------------- customer and salesperson

void frmInvoiceEntryModifier::chooseCustomer()
{
    QString key = ChooseCustomer(this, txtCustomer->property(kTag).toString());
    if (key.isEmpty()) {
        if (txtCustomer->text().trimmed().isEmpty())
            return;
        key = txtCustomer->property(kTag).toString();
    }
    txtCustomer->setProperty(kTag, key);
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral(
            "SELECT FirstName, LastName FROM tblCustomer WHERE CustomerInternalUniqueID = ?"),
        {key.toLongLong()});
    if (!rows || rows->isEmpty())
        return;
    txtCustomer->setText(rows->text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                         rows->text(QStringLiteral("LastName")));
    if (discountModeCode() == QLatin1String("Customer"))
        setUniversalRateText(rateText(GetCustomerDiscountRate(key)));
}

void frmInvoiceEntryModifier::chooseSalesPerson()
{
    QString key = ChooseSalesPerson(this, txtSalesPerson->property(kTag).toString());
    if (key.isEmpty()) {
        if (txtSalesPerson->text().trimmed().isEmpty())
            return;
        key = txtSalesPerson->property(kTag).toString();
    }
    txtSalesPerson->setProperty(kTag, key);
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral(
            "SELECT FirstName, LastName FROM tblSalesPerson WHERE SalesPersonInternalUniqueID = ?"),
        {key.toLongLong()});
    if (!rows || rows->isEmpty())
        return;
    txtSalesPerson->setText(rows->text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                            rows->text(QStringLiteral("LastName")));
}

void frmInvoiceEntryModifier::showHistory(bool customer)
{
    QLineEdit* box = customer ? txtCustomer : txtSalesPerson;
    const QString key = box->property(kTag).toString();
    if (key.isEmpty()) {
        ShowMessage(customer ? 151 : 150, false);
        return;
    }
    QWidget* history = WindowRegistry::create(QStringLiteral("frmHistory"));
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

// ---------------------------------------------------------------- saving, closing, deleting

void frmInvoiceEntryModifier::showWriteFailure(const QString& what)
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(),
                                              what + QStringLiteral("\n\n") + lastDatabaseError(),
                                              MessageService::Icon::Exclamation);
}

void frmInvoiceEntryModifier::tellOpener(const QString& key)
{
    const int handle = property("mlInvoiceListHandle").toInt();
    if (handle == 0)
        return;
    if (QWidget* opener = GetFormByHandle(handle))
        opener->setProperty("msCurrentProductInternalUniqueID", key);
}

void frmInvoiceEntryModifier::setPaymentSettled(bool settled)
{
    m_settledItem->setChecked(settled);
    m_notSettledItem->setChecked(!settled);
}

bool frmInvoiceEntryModifier::saveInvoice()
{
    const QString action = msInvoiceAction();
    if (action != kAddNew && action != kCopy && action != kEdit)
        return false;
    InvoiceValidation::Input input{
        txtInvoiceID->text(), cboBaseCurrency->currentText(), cboReportingCurrency->currentText(),
        txtSpotRate->text(),  txtFreightCost->text(),         txtOthers->text(),
        txtDeposit->text()};
    bool readOk = true;
    const int message =
        InvoiceValidation::validate(input, msLoadedInvoiceID, invoiceKey(), &readOk);
    txtSpotRate->setText(input.spotRate);
    txtFreightCost->setText(input.freightCost);
    txtOthers->setText(input.others);
    txtDeposit->setText(input.deposit);
    if (message == 902) {
        ShowOverflowMessage();
        return false;
    }
    if (message != 0) {
        ShowMessage(message, false);
        return false;
    }
    if (!readOk) {
        showWriteFailure(QStringLiteral("The invoice IDs cannot be read."));
        return false;
    }

    InvoiceRecord::Header header;
    header.invoiceId = txtInvoiceID->text();
    header.paymentMethod = cboPaymentMethod->currentText();
    header.paymentTerms = cboPaymentTerms->currentText();
    header.shippingMethod = cboShippingMethod->currentText();
    header.baseCurrency = cboBaseCurrency->currentText();
    header.spotRate = txtSpotRate->text();
    header.orderDate = dtpOrderDate->date();
    header.paymentDate = dtpPaymentDate->date();
    header.shippingDate = dtpShippingDate->date();
    header.reportingCurrency = cboReportingCurrency->currentText();
    header.quotationId = txtQuotationID->text();
    header.poId = txtPOID->text();
    header.deliveryNoteId = txtDeliveryNoteID->text();
    header.trackId = txtTrackID->text();
    header.creditNoteId = txtCreditNoteID->text();
    header.productDiscountMode = cboProductDiscountMode->currentText();
    header.productUniversalDiscountRate = txtProductUniversalDiscountRate->text();
    if (!txtSalesPerson->text().trimmed().isEmpty())
        header.salesPersonKey = txtSalesPerson->property(kTag).toString();
    if (!txtCustomer->text().trimmed().isEmpty())
        header.customerKey = txtCustomer->property(kTag).toString();
    header.paymentSettled = m_settledItem->isChecked();
    header.subTotal = txtSubtotal->text();
    header.tax = txtTax->text();
    header.freightCost = txtFreightCost->text();
    header.others = txtOthers->text();
    header.deposit = txtDeposit->text();
    header.invoiceTotal = txtInvoiceTotal->text();
    header.footer = txtInvoiceFooter->toPlainText();
    header.layoutName = cboPrintLayoutName->currentText();
    header.poLayoutName = cboPOPrintLayoutName->currentText();
    header.deliveryNoteLayoutName = cboDeliveryNotePrintLayoutName->currentText();
    if (!InvoiceRecord::save(invoiceKey(), header, action != kEdit)) {
        showWriteFailure(QStringLiteral("The invoice cannot be saved."));
        return false;
    }
    tellOpener(invoiceKey());
    return true;
}

void frmInvoiceEntryModifier::switchToInvoiceEditMode()
{
    setAction(kEdit);
    msLoadedInvoiceID = txtInvoiceID->text();
    setWindowTitle(QStringLiteral("Invoice ") + msLoadedInvoiceID);
    if (!InvoiceRecord::takeSnapshot(invoiceKey()))
        showWriteFailure(QStringLiteral("The items of the invoice cannot be kept aside."));
}

void frmInvoiceEntryModifier::saveAndCloseInvoice()
{
    if (!saveInvoice())
        return;
    mbSkipCloseQuestion = true;
    clearInvoiceForm();
    WindowRegistry::unload(this);
}

void frmInvoiceEntryModifier::saveAndNewInvoice()
{
    if (!saveInvoice())
        return;
    clearInvoiceForm();
    txtInvoiceID->setText(nextInvoiceId());
    msLoadedInvoiceID = txtInvoiceID->text();
    txtInvoiceID->setEnabled(true);
    txtInvoiceID->setFocus();
    // The new row is inserted first: a failed insert leaves no window on a saved invoice.
    setAction(kAddNew);
    if (insertInvoiceHeader())
        bindLines(invoiceKey());
    setWindowTitle(QStringLiteral("New Invoice"));
    calculateInvoiceTotal();
}

bool frmInvoiceEntryModifier::discardInvoiceChanges()
{
    const QString action = msInvoiceAction();
    if (action == kAddNew || action == kCopy)
        return deleteInvoiceRecord();
    if (action == kEdit && !InvoiceRecord::restoreSnapshot(invoiceKey())) {
        showWriteFailure(QStringLiteral("The items of the invoice cannot be restored."));
        return false;
    }
    return true;
}

bool frmInvoiceEntryModifier::confirmSaveBeforeClosingInvoice()
{
    if (mbSkipCloseQuestion)
        return true;
    if (ConfirmSaveChanges())
        return saveInvoice();
    return discardInvoiceChanges();
}

void frmInvoiceEntryModifier::closeEvent(QCloseEvent* event)
{
    // A save that fails keeps the window, so the user can put the input right
    // instead of losing the invoice or leaving its lines half saved.
    if (!confirmSaveBeforeClosingInvoice()) {
        event->ignore();
        return;
    }
    mbSkipCloseQuestion = true;
    event->accept();
}

void frmInvoiceEntryModifier::discardUnsavedChanges()
{
    if (mbSkipCloseQuestion || !m_loaded)
        return;
    discardInvoiceChanges();
    mbSkipCloseQuestion = true;
}

bool frmInvoiceEntryModifier::deleteInvoiceRecord()
{
    const QString action = msInvoiceAction();
    const bool edit = action.compare(kEdit, Qt::CaseInsensitive) == 0;
    const bool giveBack = edit && ConfirmInventoryUpdate();
    if (!InvoiceRecord::remove(invoiceKey(), giveBack, kEdit)) {
        showWriteFailure(QStringLiteral("The invoice cannot be deleted."));
        return false;
    }
    if (edit)
        InvoiceRecord::dropSnapshot(invoiceKey());
    tellOpener(QString());
    return true;
}

void frmInvoiceEntryModifier::deleteCurrentInvoice()
{
    if (!ConfirmRecordDeletion() || !deleteInvoiceRecord())
        return;
    mbSkipCloseQuestion = true;
    WindowRegistry::unload(this);
}

// ---------------------------------------------------------------- commands

void frmInvoiceEntryModifier::menuTriggered(const QString& text)
{
    const QString lower = text.toLower();
    processMenuCommand(text);
    ctbMenu->setEnabled(false);
    tmrMenuSelection->start();
    if (lower == QLatin1String("close") || lower == QLatin1String("save and close")) {
        if (lower == QLatin1String("close"))
            close();
        else
            saveAndCloseInvoice();
        if (CountOpenForms() == 0)
            ExitApplication();
    } else if (lower == QLatin1String("delete current invoice")) {
        deleteCurrentInvoice();
    }
}

void frmInvoiceEntryModifier::processMenuCommand(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("new invoice")) {
        OpenInvoiceEntryModifier(QString(), kAddNew, 0, false);
    } else if (lower.startsWith(QLatin1String("new "))) {
        OpenNewRecordWindow(lower);
    } else if (lower == QLatin1String("save")) {
        if (saveInvoice())
            switchToInvoiceEditMode();
    } else if (lower == QLatin1String("save and new")) {
        saveAndNewInvoice();
    } else if (lower == QLatin1String("export")) {
        runOutputCommand(mclsInvoicePrintLayout, Output::Export);
    } else if (lower == QLatin1String("page setup")) {
        editPrintLayout(QStringLiteral("tblInvoiceLayout"), cboPrintLayoutName,
                        OptionsRecord.DefaultInvoiceLayoutName, QStringLiteral("invoice"));
    } else if (lower == QLatin1String("print preview")) {
        runOutputCommand(mclsInvoicePrintLayout, Output::Preview);
    } else if (lower == QLatin1String("print")) {
        runOutputCommand(mclsInvoicePrintLayout, Output::PrintWithDialog);
    } else if (lower.startsWith(QLatin1String("view ")) && lower.endsWith(QLatin1String(" list"))) {
        OpenListWindow(lower);
    } else if (lower == QLatin1String("user manual")) {
        OpenUserManual(AppGlobals::UserManualPath);
    } else if (lower == QLatin1String("technical support")) {
        OpenTechnicalSupportPage(AppGlobals::SupportPageAddress);
    } else if (lower == QLatin1String("product update")) {
        OpenProductUpdatePage(AppGlobals::ProductUpdatePageAddress);
    } else if (lower == QLatin1String("go to quince")) {
        OpenHomePage(AppGlobals::HomePageAddress);
    } else if (lower == QLatin1String("feedback")) {
        OpenFeedbackPage(AppGlobals::ContactPageAddress);
    } else if (lower == QLatin1String("about")) {
        ShowAboutBox(this);
    }
}

void frmInvoiceEntryModifier::processToolBarCommand(const QString& text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("save and new"))
        saveAndNewInvoice();
    else if (lower == QLatin1String("save and close"))
        saveAndCloseInvoice();
    else if (lower == QLatin1String("delete current invoice"))
        deleteCurrentInvoice();
    else if (lower == QLatin1String("print preview invoice"))
        runOutputCommand(mclsInvoicePrintLayout, Output::Preview);
    else if (lower == QLatin1String("print invoice"))
        runOutputCommand(mclsInvoicePrintLayout, Output::Print);
    else if (lower == QLatin1String("export"))
        runOutputCommand(mclsInvoicePrintLayout, Output::Export);
    else if (lower == QLatin1String("payment settled"))
        setPaymentSettled(true);
    else if (lower == QLatin1String("payment not settled"))
        setPaymentSettled(false);
    else if (lower == QLatin1String("edit the chosen print layout of this invoice"))
        editPrintLayout(QStringLiteral("tblInvoiceLayout"), cboPrintLayoutName,
                        OptionsRecord.DefaultInvoiceLayoutName, QStringLiteral("invoice"));
}

bool frmInvoiceEntryModifier::saveBeforeOutput()
{
    return ConfirmSaveBeforePrinting() && saveInvoice();
}

void frmInvoiceEntryModifier::runOutputCommand(const std::shared_ptr<PrintLayout>& layout,
                                               Output output)
{
    if (!saveBeforeOutput())
        return;
    OutputInvoice(invoiceKey(), layout, output, txtInvoiceID->text(), this);
    switchToInvoiceEditMode();
}

void frmInvoiceEntryModifier::printLayoutChosen()
{
    mclsInvoicePrintLayout = GetPrintLayout(LayoutKind::Invoice, cboPrintLayoutName->currentText());
    ApplyLayoutPrintOutNames(this, *mclsInvoicePrintLayout);
}

void frmInvoiceEntryModifier::editPrintLayout(const QString& table, QComboBox* names,
                                              const QString& defaultName, const QString& type)
{
    const QString shown = names->currentText();
    if (shown.isEmpty())
        return;
    QWidget* editor = WindowRegistry::create(QStringLiteral("frmLayoutEditor"));
    if (!editor)
        return;
    editor->setProperty("msLayoutTableName", table);
    editor->setProperty("msLayoutBufferTableName", QStringLiteral("tblLayoutBuffer"));
    editor->setProperty("msLayoutType", type);
    editor->setProperty("msPrintLayoutName", shown);
    editor->setProperty("msDefautPrintLayoutName", defaultName);
    ShowModalWindow(editor);
    if (names == cboPrintLayoutName) {
        names->clear();
        FillPrintLayoutNameCombo(OptionsConnection(), table, QStringLiteral("LayoutName"),
                                 QStringLiteral("Invoice"), names);
        sortItems(names);
    }
    names->setCurrentText(shown);
    if (names == cboPrintLayoutName)
        printLayoutChosen();
}

void frmInvoiceEntryModifier::openSettings(const QString& category, const QString& option,
                                           QWidget* focus)
{
    QWidget* settings = WindowRegistry::create(QStringLiteral("frmOptions"));
    if (!settings)
        return;
    settings->setProperty("msOptionCategory", category);
    settings->setProperty("msDefaultInputOptionName", option);
    ShowModalWindow(settings);
    refreshInvoiceOptionLists();
    focus->setFocus();
}

void frmInvoiceEntryModifier::showAssociatedDocument(int index)
{
    for (int i = 0; i < 4; ++i)
        picAssociatedDocument[i]->setEnabled(i == index);
}

void frmInvoiceEntryModifier::openQuotation()
{
    txtQuotationID->setFocus();
    if (txtQuotationID->text().isEmpty()) {
        ShowMessage(154, false);
        return;
    }
    QWidget* window = WindowRegistry::create(QStringLiteral("frmQuotationEntryModifier"));
    if (!window)
        return;
    WindowRegistry::unload(window);
    const QString key = LookupFieldValue(
        QStringLiteral("tblQuotation"), QStringLiteral("QuotationID"),
        txtQuotationID->text().trimmed(), QStringLiteral("QuotationInternalUniqueID"));
    const QString lower = key.toLower();
    if (lower.isEmpty())
        return;
    if (lower == QLatin1String("error")) {
        ShowMessage(743, false);
        return;
    }
    if (lower == QLatin1String("not found")) {
        ShowMessage(742, false);
        return;
    }
    QWidget* editor = WindowRegistry::create(QStringLiteral("frmQuotationEntryModifier"));
    editor->setProperty("msQuotationAction", QStringLiteral("QuotationEdit"));
    editor->setProperty("msQuotationInternalUniqueID", key);
    editor->setProperty("mlQuotationListHandle", 0);
    editor->show();
}

void frmInvoiceEntryModifier::openCreditNote()
{
    txtCreditNoteID->setFocus();
    if (txtCreditNoteID->text().isEmpty()) {
        ShowMessage(163, false);
        return;
    }
    OpenInvoiceByID(txtCreditNoteID->text().trimmed());
}
