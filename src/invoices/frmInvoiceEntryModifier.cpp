/*
 * Supplies the invoice-only parts of the shared document editor through its override hooks: a Page
 * Setup item, a Payment tool, the shipping date, and a tabbed panel of associated documents with
 * their own layout choices. It also loads and clears those fields and saves or deletes through
 * InvoiceRecord. The payment flag lives only in the two checkable actions, and the two held layout
 * names carry the loaded or default choice until loadFinished shows them. The product picker
 * reaches this window through InvoiceProductTarget.
 */
#include "frmInvoiceEntryModifier.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateBoxes.h"
#include "DateText.h"
#include "DocumentKind.h"
#include "DocumentOpening.h"
#include "DocumentOutput.h"
#include "InventoryQuestion.h"
#include "InvoiceRecord.h"
#include "InvoiceServices.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "PrintLayout.h"
#include "RecordSet.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

frmInvoiceEntryModifier::frmInvoiceEntryModifier(QWidget* parent)
    : DocumentEditor(DocumentKind::invoice(), parent)
{
    // buildWindow is called here, in the derived constructor, so its calls to the own-part hooks
    // reach this class's overrides; called from the base constructor they would not.
    setProperty("mnInvoiceAction", 0);
    buildWindow();
}

frmInvoiceEntryModifier::~frmInvoiceEntryModifier() = default;

void frmInvoiceEntryModifier::SelectProduct(int lPurchasedQuantity)
{
    // Both names lead to the base editor's addPickedProduct; the picker has already made the
    // quantity whole and at least 1.
    AddInvoiceProductForEditedInvoice(lPurchasedQuantity);
}

void frmInvoiceEntryModifier::AddInvoiceProductForEditedInvoice(int lPurchasedQuantity)
{
    addPickedProduct(lPurchasedQuantity);
}

// ---------------------------------------------------------------- the window

void frmInvoiceEntryModifier::addOwnFileItems(QMenu* file, FilePlace place)
{
    // Only the slot before Preview gets an item; Page Setup is greyed out unless a layout editor
    // window is registered.
    if (place != FilePlace::BeforePreview)
        return;
    addMenuItem(file, QStringLiteral("Page Setup..."), QStringLiteral("Page Setup"))
        ->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmLayoutEditor")));
}

void frmInvoiceEntryModifier::addOwnTools(QToolBar* bar)
{
    auto* payment = new QToolButton;
    payment->setObjectName(QStringLiteral("cmdPayment"));
    payment->setText(QStringLiteral("Payment"));
    payment->setToolTip(QStringLiteral("Payment of this invoice settled?"));
    payment->setAccessibleName(QStringLiteral("Payment of this invoice settled?"));
    payment->setPopupMode(QToolButton::InstantPopup);
    auto* paymentMenu = new QMenu(payment);
    // The two actions are kept as a pair by hand: setPaymentSettled checks exactly one of them.
    // Their triggers pass "Payment Settled" or "Payment Not Settled" to processToolBarCommand,
    // whose lower-case forms processOwnCommand matches.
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
    // A new invoice starts as not settled; loadOwnFields sets the state from the row for a stored
    // one.
    m_notSettledItem->setChecked(true);
    payment->setMenu(paymentMenu);
    bar->addWidget(payment);
}

void frmInvoiceEntryModifier::buildOwnParts()
{
    dtpShippingDate = datePicker(QStringLiteral("dtpShippingDate"));
    // The caption takes row 6 and the picker row 7, both in column 1 of the shared header grid.
    m_headerGrid->addWidget(buddyLabel(QStringLiteral("lblShippingDate"),
                                       QStringLiteral("Shipping Date  (M/D/YY)"), dtpShippingDate),
                            6, 1);
    m_headerGrid->addWidget(dtpShippingDate, 7, 1);
    // Inserted at index 0 so this panel comes first in the right frame; showAssociatedDocument(0)
    // then enables only the Quotation panel, matching the first tab.
    m_rightFrame->insertWidget(0, buildAssociatedDocuments());
    showAssociatedDocument(0);
}

QWidget* frmInvoiceEntryModifier::buildAssociatedDocuments()
{
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbsAssociatedDocument = new QTabBar;
    tbsAssociatedDocument->setObjectName(QStringLiteral("tbsAssociatedDocument"));
    tbsAssociatedDocument->setAccessibleName(QStringLiteral("Documents of this invoice"));
    tbsAssociatedDocument->setExpanding(false);
    tbsAssociatedDocument->setUsesScrollButtons(false);
    tbsAssociatedDocument->setElideMode(Qt::ElideNone);
    // Tab order must match the picAssociatedDocument indices 0 to 3, because the currentChanged
    // index drives both the stacked panel and the enabling.
    for (const QString& tab : {QStringLiteral("Quotation"), QStringLiteral("Purchase Order"),
                               QStringLiteral("Delivery Note"), QStringLiteral("Credit Note")}) {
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
    // Both connections use the same index: one switches the visible panel, and the other leaves
    // only that panel enabled.
    connect(tbsAssociatedDocument, &QTabBar::currentChanged, panels,
            &QStackedWidget::setCurrentIndex);
    connect(tbsAssociatedDocument, &QTabBar::currentChanged, this,
            [this](int index) { showAssociatedDocument(index); });

    {
        auto* grid = new QGridLayout(picAssociatedDocument[0]);
        txtQuotationID = textBox(QStringLiteral("txtQuotationID"));
        auto* open = button(QStringLiteral("cmdOpenQuotation"), QStringLiteral("Open"),
                            QStringLiteral("Open this Quotation"));
        // Open is greyed out unless a quotation editor window is registered.
        open->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmQuotationEntryModifier")));
        grid->addWidget(buddyLabel(QStringLiteral("lblQuotationID"), QStringLiteral("Quotation ID"),
                                   txtQuotationID),
                        0, 0);
        grid->addWidget(txtQuotationID, 0, 1);
        grid->addWidget(open, 0, 2);
        grid->setRowStretch(1, 1);
        connectCommand(open, &QPushButton::clicked, [this] { openQuotation(); });
    }
    txtPOID = textBox(QStringLiteral("txtPOID"));
    cboPOPrintLayoutName = choiceBox(QStringLiteral("cboPOPrintLayoutName"), false);
    associatedDocumentPanel(picAssociatedDocument[1], txtPOID, QStringLiteral("P.O. ID"),
                            cboPOPrintLayoutName, LayoutKind::PurchaseOrder, QStringLiteral("P.O"),
                            QStringLiteral("PO"));
    txtDeliveryNoteID = textBox(QStringLiteral("txtDeliveryNoteID"));
    txtTrackID = textBox(QStringLiteral("txtTrackID"));
    cboDeliveryNotePrintLayoutName =
        choiceBox(QStringLiteral("cboDeliveryNotePrintLayoutName"), false);
    associatedDocumentPanel(picAssociatedDocument[2], txtDeliveryNoteID,
                            QStringLiteral("Delivery Note ID"), cboDeliveryNotePrintLayoutName,
                            LayoutKind::DeliveryNote, QStringLiteral("Delivery Note"),
                            QStringLiteral("DeliveryNote"));
    // The cast relies on associatedDocumentPanel having just given this panel a QGridLayout; Track
    // ID goes into row 1, which that helper leaves empty.
    auto* delivery = static_cast<QGridLayout*>(picAssociatedDocument[2]->layout());
    delivery->addWidget(
        buddyLabel(QStringLiteral("lblTrackID"), QStringLiteral("Track ID."), txtTrackID), 1, 0);
    delivery->addWidget(txtTrackID, 1, 1);
    {
        auto* grid = new QGridLayout(picAssociatedDocument[3]);
        txtCreditNoteID = textBox(QStringLiteral("txtCreditNoteID"));
        auto* open = button(QStringLiteral("cmdOpenCreditNote"), QStringLiteral("Open"),
                            QStringLiteral("Open this Credit Note"));
        // The credit note panel has no layout choice; it shows message 166 in a wrapped label that
        // spans all three columns.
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
        connectCommand(open, &QPushButton::clicked, [this] { openCreditNote(); });
    }
    return area;
}

void frmInvoiceEntryModifier::associatedDocumentPanel(QWidget* panel, QLineEdit* id,
                                                      const QString& idCaption, QComboBox* names,
                                                      LayoutKind layoutKind, const QString& what,
                                                      const QString& suffix)
{
    auto* grid = new QGridLayout(panel);
    // Names are built from suffix; for example, "PO" gives lblPOID, cmdPreviewPO and
    // cmdEditPOPrintLayout. Rows 0, 2 and 3 are used, and row 1 is left free.
    grid->addWidget(buddyLabel(QStringLiteral("lbl%1ID").arg(suffix), idCaption, id), 0, 0);
    grid->addWidget(id, 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("lbl%1PrintLayoutName").arg(suffix),
                               QStringLiteral("Layout"), names),
                    2, 0);
    grid->addWidget(names, 2, 1);
    auto* preview = button(QStringLiteral("cmdPreview%1").arg(suffix), QStringLiteral("Preview"),
                           QStringLiteral("Preview this ") + what);
    auto* print = button(QStringLiteral("cmdPrint%1").arg(suffix), QStringLiteral("Print"),
                         QStringLiteral("Print this ") + what);
    auto* edit =
        button(QStringLiteral("cmdEdit%1PrintLayout").arg(suffix), QStringLiteral("Layout..."),
               QStringLiteral("Edit Print Layout of this ") + what);
    edit->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmLayoutEditor")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addWidget(print);
    buttons->addWidget(edit);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Focus first moves to the panel's ID box, then the base editor's outputCommand produces this
    // panel's document kind.
    connectCommand(preview, &QPushButton::clicked, [this, id, layoutKind] {
        id->setFocus();
        outputCommand(Output::Preview, layoutKind);
    });
    connectCommand(print, &QPushButton::clicked, [this, id, layoutKind] {
        id->setFocus();
        outputCommand(Output::Print, layoutKind);
    });
    connectCommand(edit, &QPushButton::clicked, [this, names, layoutKind] {
        // The layout editor gets this panel's combo and the program default; every kind other than
        // PurchaseOrder takes the delivery note default.
        editPrintLayout(layoutKind, names,
                        layoutKind == LayoutKind::PurchaseOrder
                            ? OptionsRecord.DefaultPOLayoutName
                            : OptionsRecord.DefaultDeliveryNoteLayoutName);
    });
}

void frmInvoiceEntryModifier::showAssociatedDocument(int index)
{
    // Only the panel of the current tab is enabled; the other three are disabled.
    for (int i = 0; i < 4; ++i)
        picAssociatedDocument[i]->setEnabled(i == index);
}

// ---------------------------------------------------------------- loading

void frmInvoiceEntryModifier::fillOwnChoiceLists()
{
    // Each combo is filled from its kind's layout table in the options database, then sorted on
    // column 0 so the names are in ascending order.
    for (const auto& [names, layoutKind] :
         {std::pair{cboPOPrintLayoutName, LayoutKind::PurchaseOrder},
          std::pair{cboDeliveryNotePrintLayoutName, LayoutKind::DeliveryNote}}) {
        FillPrintLayoutNameCombo(OptionsConnection(), LayoutTableName(layoutKind),
                                 QStringLiteral("LayoutName"), LayoutTypeName(layoutKind), names);
        names->model()->sort(0);
    }
}

void frmInvoiceEntryModifier::setOwnDefaults()
{
    // A new invoice holds the program defaults; loadOwnFields replaces them for a stored invoice,
    // and loadFinished shows whichever is held.
    m_poLayoutHeld = OptionsRecord.DefaultPOLayoutName;
    m_deliveryNoteLayoutHeld = OptionsRecord.DefaultDeliveryNoteLayoutName;
}

void frmInvoiceEntryModifier::loadOwnFields(const RecordSet& row)
{
    const QDate shipping = DateText::toDate(row.text(QStringLiteral("ShippingDate")));
    // A ShippingDate that does not convert leaves the picker's current date.
    if (shipping.isValid())
        dtpShippingDate->setDate(shipping);
    txtPOID->setText(row.text(QStringLiteral("POID")));
    txtQuotationID->setText(row.text(QStringLiteral("QuotationID")));
    txtDeliveryNoteID->setText(row.text(QStringLiteral("DeliveryNoteID")));
    txtTrackID->setText(row.text(QStringLiteral("TrackID")));
    txtCreditNoteID->setText(row.text(QStringLiteral("CreditNoteID")));
    // Any non-zero PaymentSettled counts as settled.
    setPaymentSettled(row.value(QStringLiteral("PaymentSettled")).toInt() != 0);
    m_poLayoutHeld = row.text(QStringLiteral("POLayoutName"));
    m_deliveryNoteLayoutHeld = row.text(QStringLiteral("DeliveryNoteLayoutName"));
}

// Reads the held names that setOwnDefaults or loadOwnFields set, so it has to run after them.
void frmInvoiceEntryModifier::loadFinished()
{
    // The layout read names the one shown: the default where the held one is gone.
    showLayoutName(cboPOPrintLayoutName, *GetPrintLayout(LayoutKind::PurchaseOrder, m_poLayoutHeld),
                   m_poLayoutHeld);
    showLayoutName(cboDeliveryNotePrintLayoutName,
                   *GetPrintLayout(LayoutKind::DeliveryNote, m_deliveryNoteLayoutHeld),
                   m_deliveryNoteLayoutHeld);
}

void frmInvoiceEntryModifier::clearOwnFields()
{
    // The shipping date goes back to today rather than blank; the payment flag and the held layout
    // names are not touched here.
    dtpShippingDate->setDate(QDate::currentDate());
    for (QLineEdit* box : {txtPOID, txtQuotationID, txtDeliveryNoteID, txtTrackID, txtCreditNoteID})
        box->clear();
}

QString frmInvoiceEntryModifier::defaultFooter() const
{
    return OptionsRecord.DefaultFooter;
}

QString frmInvoiceEntryModifier::defaultLayoutName() const
{
    return OptionsRecord.DefaultInvoiceLayoutName;
}

// ---------------------------------------------------------------- records

DbResult<void> frmInvoiceEntryModifier::storeHeader(DocumentRecord::Header& header)
{
    InvoiceRecord::Header h;
    // The shared header is copied into the base part first, so its fields survive and only the
    // invoice's own boxes are added below.
    static_cast<DocumentRecord::Header&>(h) = header;
    h.shippingDate = dtpShippingDate->date();
    h.quotationId = txtQuotationID->text();
    h.poId = txtPOID->text();
    h.deliveryNoteId = txtDeliveryNoteID->text();
    h.trackId = txtTrackID->text();
    h.creditNoteId = txtCreditNoteID->text();
    // Only the Settled action is read; setPaymentSettled keeps it the opposite of Not Settled.
    h.paymentSettled = m_settledItem->isChecked();
    h.deposit = txtDeposit->text();
    // The combo's current text is saved, not the held name, so a layout picked during this session
    // is what gets stored.
    h.poLayoutName = cboPOPrintLayoutName->currentText();
    h.deliveryNoteLayoutName = cboDeliveryNotePrintLayoutName->currentText();
    // Any action other than the kind's edit action, compared case-sensitively, counts as never
    // saved, so the save takes every line quantity out of stock.
    return InvoiceRecord::save(documentKey(), h, action() != kind().editAction());
}

DbResult<void> frmInvoiceEntryModifier::deleteRecord()
{
    // Here the edit action is matched ignoring case.
    const bool edit = action().compare(kind().editAction(), Qt::CaseInsensitive) == 0;
    // Stock is given back only for an invoice opened for editing, and then only when
    // ConfirmInventoryUpdate returns true.
    const bool giveBack = edit && ConfirmInventoryUpdate();
    const DbResult<void> removed =
        InvoiceRecord::remove(documentKey(), giveBack, kind().editAction());
    if (removed)
        tellOpener(QString());
    return removed;
}

// ---------------------------------------------------------------- commands and output

bool frmInvoiceEntryModifier::processOwnCommand(const QString& lowerText)
{
    // Page Setup edits the invoice's own layout, offering the invoice default; the two payment
    // texts come from the Payment tool. Any other text returns false.
    if (lowerText == QLatin1String("page setup"))
        editPrintLayout(LayoutKind::Invoice, cboPrintLayoutName, defaultLayoutName());
    else if (lowerText == QLatin1String("payment settled"))
        setPaymentSettled(true);
    else if (lowerText == QLatin1String("payment not settled"))
        setPaymentSettled(false);
    else
        return false;
    return true;
}

void frmInvoiceEntryModifier::setPaymentSettled(bool settled)
{
    m_settledItem->setChecked(settled);
    m_notSettledItem->setChecked(!settled);
}

void frmInvoiceEntryModifier::openQuotation()
{
    txtQuotationID->setFocus();
    // An empty box shows message 154 and opens nothing; a box of blanks passes this test and is
    // trimmed to an empty ID.
    if (txtQuotationID->text().isEmpty()) {
        ShowMessage(154, false);
        return;
    }
    OpenDocumentByID(DocumentKind::quotation(), txtQuotationID->text().trimmed());
}

void frmInvoiceEntryModifier::openCreditNote()
{
    txtCreditNoteID->setFocus();
    // A credit note is opened by ID as an invoice; an empty box shows message 163 instead.
    if (txtCreditNoteID->text().isEmpty()) {
        ShowMessage(163, false);
        return;
    }
    OpenInvoiceByID(txtCreditNoteID->text().trimmed());
}
