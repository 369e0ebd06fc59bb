/*
 * Builds the invoice editor's product picker from a PickerDefinition and adds a quantity box with
 * Add and OK buttons. Add records the chosen product's key in the picker's own dynamic property
 * and checks the quantity. It then finds the opening editor by the handle property and calls its
 * SelectProduct. OK clears the key and closes. The quantity returns to 1 after a row click, a
 * search with results, or a closed search window.
 */
#include "frmInvoiceProductSelectionList.h"

#include "AppGlobals.h"
#include "CommandGate.h"
#include "ControlFillers.h"
#include "DataControl.h"
#include "FieldFocus.h"
#include "InvoiceProductTarget.h"
#include "Messages.h"
#include "NumberText.h"
#include "ProductRecord.h"
#include "RecordGrid.h"
#include "RecordOpeners.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

PickerDefinition frmInvoiceProductSelectionList::productPicker(const QString& document,
                                                               const QString& highlightedMember)
{
    using Tool = PickerDefinition::Tool;
    // The document argument builds both the window name and the Add caption; for example,
    // "Invoice" gives frmInvoiceProductSelectionList and "(+) &Add to Invoice".
    PickerDefinition d = PickerDefinition::named(
        QStringLiteral("Product"), QStringLiteral("Product"), QStringLiteral("Invoice"));
    // Both editors hand their handle over in the invoice editor's member.
    d.windowName = QStringLiteral("frm") + document + QStringLiteral("ProductSelectionList");
    d.setHeading(QStringLiteral("Product and Service"));
    d.titleColor = AppGlobals::InvoiceTitleColor;
    d.sortedBy = {QStringLiteral("Label3"), QStringLiteral("Sorted &by")};
    d.search = {QStringLiteral("txtProductName"), QStringLiteral("BriefDescription"),
                QStringLiteral("Description"), 3015};
    d.gridWords = QStringLiteral("Products and services");
    // "(+) Add" and "OK" take the place of Select and Cancel.
    d.selectButton.clear();
    d.rule = {QStringLiteral("lneBlack2")};
    d.actionMember.clear();
    d.highlightedMember = highlightedMember;
    d.tools = {Tool::New,    Tool::Separator,      Tool::Open,
               Tool::Copy,   Tool::Delete,         Tool::Separator,
               Tool::Search, Tool::AdvancedSearch, Tool::ClearSearch};
    d.commands = PickerDefinition::Commands::ofVerbs(QStringLiteral("Product"));
    d.recordCalls = {&OpenProductEntryModifier, &IsProductEntryModifierOpen};
    // Invoice lines keep their own copy of the product's values.
    d.removeRecord = &ProductRecord::remove;
    d.columns = {PickerDefinition::column(QStringLiteral("ProductID"), 120),
                 PickerDefinition::column(QStringLiteral("BriefDescription"), 254),
                 PickerDefinition::column(QStringLiteral("UnitCost"), 63),
                 PickerDefinition::column(QStringLiteral("UnitPrice"), 63),
                 {QStringLiteral("Quantity"), QStringLiteral("Qty"), 35},
                 PickerDefinition::column(QStringLiteral("Category"), 74)};
    d.overflow = {18, QStringLiteral("ProductID"), 103};
    d.messages = {133, 120, 118, 119, 134};
    d.behaviour = {.keptKey = PickerDefinition::KeptKey::Ignored, .searchKnowsCaller = true};
    return d;
}

frmInvoiceProductSelectionList::QuantityCheck
frmInvoiceProductSelectionList::checkPurchasedQuantity(const QString& text)
{
    // Every result carries the text the box should show. Overflow, or a value wholeNumber cannot
    // make whole, keeps the typed text with 902. Text that is no number empties the box with 117,
    // and a whole number below 1, such as "0", puts "1" back with 117.
    const QString typed = text.isEmpty() ? QStringLiteral("1") : text;
    const NumberText::Parsed parsed = NumberText::parse(typed);
    if (parsed.overflow)
        return {std::nullopt, 902, typed};
    if (!parsed.value)
        return {std::nullopt, 117, QString()};
    const auto whole = NumberText::wholeNumber(*parsed.value);
    if (!whole)
        return {std::nullopt, 902, typed};
    if (*whole < 1)
        return {std::nullopt, 117, QStringLiteral("1")};
    return {whole, 0, typed};
}

// Fixes the document to Invoice and the key property to the name the invoice editor reads back.
frmInvoiceProductSelectionList::frmInvoiceProductSelectionList(QWidget* parent)
    : frmInvoiceProductSelectionList(QStringLiteral("Invoice"),
                                     QStringLiteral("msHighlightedInvoiceProductInternalUniqueID"),
                                     parent)
{
}

frmInvoiceProductSelectionList::frmInvoiceProductSelectionList(const QString& document,
                                                               const QString& highlightedMember,
                                                               QWidget* parent)
    : PickerWindow(productPicker(document, highlightedMember), parent)
{
    // A click on a row starts a new choice: the quantity goes back to one unit.
    connect(grid(), &QTableView::clicked, this,
            &frmInvoiceProductSelectionList::ResetPurchasedQuantity);

    auto* quantityLabel = new QLabel(QStringLiteral("&Quantity purchased"), this);
    quantityLabel->setObjectName(QStringLiteral("lblPurchasedQuantity"));
    const QFont buttonFont = designFont(QStringLiteral("MS Sans Serif"), 8.25);
    quantityLabel->setFont(buttonFont);
    quantityLabel->setWordWrap(true);
    place(quantityLabel, 240, 6090, 1500, 375);

    m_quantity = new QLineEdit(this);
    m_quantity->setObjectName(QStringLiteral("txtPurchasedQuantity"));
    m_quantity->setAccessibleName(QStringLiteral("Quantity purchased"));
    quantityLabel->setBuddy(m_quantity);
    place(m_quantity, 1800, 6120, 4455, 285);
    // Enter in the quantity box and the Add button both lead to addToInvoice.
    CommandGate::connect(m_quantity, &QLineEdit::returnPressed, this, [this] { addToInvoice(); });

    QPushButton* add = addButton(QStringLiteral("(+) &Add to ") + document,
                                 QStringLiteral("cmdSelect"), 6360, 1575);
    add->setFont(buttonFont);
    CommandGate::connect(add, &QPushButton::clicked, this, [this] { addToInvoice(); });
    QPushButton* ok = addButton(QStringLiteral("&OK"), QStringLiteral("cmdOK"), 8040, 1335);
    CommandGate::connect(ok, &QPushButton::clicked, this, [this] { confirmAndClose(); });

    setBottomControls({m_quantity, add, ok});
}

QString frmInvoiceProductSelectionList::highlightedProductKey() const
{
    // The key lives in the dynamic property named by highlightedMember, not in a member variable.
    return property(definition().highlightedMember.toLatin1()).toString();
}

void frmInvoiceProductSelectionList::rowsSearched()
{
    // No rows sends focus back to the search box; otherwise the quantity starts again at one for
    // the new choice.
    if (dataControl()->recordCount() == 0)
        searchBox()->setFocus();
    else
        ResetPurchasedQuantity();
}

void frmInvoiceProductSelectionList::searchWindowClosed()
{
    ResetPurchasedQuantity();
}

void frmInvoiceProductSelectionList::ResetPurchasedQuantity()
{
    m_quantity->setText(QStringLiteral("1"));
}

void frmInvoiceProductSelectionList::addToInvoice()
{
    const int row = currentRow();
    // With no current row nothing is stored or added.
    if (row < 0)
        return;
    const QString key = panel()->keyAt(row);
    // An empty key leaves the property's previous value in place.
    if (!key.isEmpty())
        setProperty(definition().highlightedMember.toLatin1(), key);
    showRow(row);

    const QuantityCheck check = checkPurchasedQuantity(m_quantity->text());
    // The box is rewritten before any message, so it already shows the corrected text (for example
    // "1" after "0") when the message appears.
    m_quantity->setText(check.boxText);
    if (check.message == 902) {
        ShowOverflowMessage();
        return;
    }
    if (check.message != 0) {
        ShowMessage(check.message);
        return;
    }
    // If no window has that handle, or the window is not an InvoiceProductTarget, nothing is added
    // and no message is shown.
    QWidget* editor = GetFormByHandle(property(definition().openerHandleMember.toLatin1()).toInt());
    auto* target = dynamic_cast<InvoiceProductTarget*>(editor);
    if (!target)
        return;
    // A message of 0 comes only with a quantity, so the dereference holds here.
    target->SelectProduct(*check.quantity);
    // Ready for the next product: its description typed replaces the last search.
    BringToField(searchBox());
}

void frmInvoiceProductSelectionList::confirmAndClose()
{
    // The highlighted and current keys are both cleared before closing, so no product key is left
    // behind.
    setProperty(definition().highlightedMember.toLatin1(), QString());
    setCurrentKey(QString());
    accept();
}
