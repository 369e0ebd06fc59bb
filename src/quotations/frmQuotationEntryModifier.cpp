/*
 * Fills the DocumentEditor hooks for a quotation. It adds a reference number box, two read-only
 * address boxes, and a Convert to Invoice menu item and tool. The addresses are filled from the
 * quotation's stored customer copy on load, or from a newly chosen customer row. The reference
 * number goes into the header passed to record().save, and the convert command is routed to
 * ConvertToInvoice.
 */
#include "frmQuotationEntryModifier.h"

#include "CommandGate.h"
#include "DocumentKind.h"
#include "DocumentOutput.h"
#include "DocumentRules.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "QuotationServices.h"
#include "RecordSet.h"
#include "TextBoxes.h"
#include "Twips.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Serves as the menu item's and tool's text, and, lowered, as the command text that
// processOwnCommand matches.
const QString kConvert = QStringLiteral("Convert to Invoice");

} // namespace

frmQuotationEntryModifier::frmQuotationEntryModifier(QWidget* parent)
    : DocumentEditor(DocumentKind::quotation(), parent)
{
    // The window is built in the constructor, so every box exists before any load or clear hook
    // can run.
    buildWindow();
}

frmQuotationEntryModifier::~frmQuotationEntryModifier() = default;

void frmQuotationEntryModifier::SelectProduct(int lPurchasedQuantity)
{
    // Added lines go through the shared editor's addPickedProduct.
    addPickedProduct(lPurchasedQuantity);
}

// ---------------------------------------------------------------- the window

void frmQuotationEntryModifier::addOwnFileItems(QMenu* file, FilePlace place)
{
    // The item is added only at the AfterExport place; calls for other places add nothing.
    if (place != FilePlace::AfterExport)
        return;
    addMenuItem(file, kConvert, kConvert);
}

void frmQuotationEntryModifier::addOwnTools(QToolBar*)
{
    addTool(QString(), kConvert, QStyle::SP_ArrowForward);
}

void frmQuotationEntryModifier::buildOwnParts()
{
    txtReferenceNumber = new QLineEdit;
    txtReferenceNumber->setObjectName(QStringLiteral("txtReferenceNumber"));
    // The label sits in row 6 and its box in row 7, both in column 1 of the header grid.
    m_headerGrid->addWidget(buddyLabel(QStringLiteral("lblReferenceNumber"),
                                       QStringLiteral("Reference No."), txtReferenceNumber),
                            6, 1);
    m_headerGrid->addWidget(txtReferenceNumber, 7, 1);

    auto* addresses = new QGridLayout;
    // Label names come from the box name: "txtBillingAddress".mid(3) is "BillingAddress", giving
    // "lblBillingAddress". The boxes are read-only and receive text only through showAddresses.
    const auto address = [&](QPlainTextEdit*& box, const QString& name, const QString& caption,
                             int column) {
        box = new MultiLineBox;
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setTabChangesFocus(true);
        box->setMaximumHeight(Twips::toPixels(900));
        addresses->addWidget(buddyLabel(QStringLiteral("lbl") + name.mid(3), caption, box), 0,
                             column);
        addresses->addWidget(box, 1, column);
    };
    address(txtBillingAddress, QStringLiteral("txtBillingAddress"),
            QStringLiteral("Customer's Billing Address"), 0);
    address(txtShippingAddress, QStringLiteral("txtShippingAddress"),
            QStringLiteral("Customer's Shipping Address"), 1);
    // Below the customer, above the discount mode.
    m_rightFrame->insertLayout(1, addresses);
}

// ---------------------------------------------------------------- loading

void frmQuotationEntryModifier::showAddresses(const RecordSet& row, const QString& prefix)
{
    // Column names are prefix + part + field. For example, prefix "Customer", part "BA" and field
    // "City" read "CustomerBACity"; the empty prefix used by customerChosen reads "BACity".
    const auto text = [&](const QString& part) {
        QStringList lines;
        for (const char* field : {"Address1", "Address2", "Address3"})
            lines << row.text(prefix + part + QString::fromLatin1(field));
        QStringList town;
        for (const char* field : {"City", "Region", "PostalCode", "Country"})
            town << row.text(prefix + part + QString::fromLatin1(field));
        return DocumentRules::addressText(lines, town);
    };
    txtBillingAddress->setPlainText(text(QStringLiteral("BA")));
    txtShippingAddress->setPlainText(text(QStringLiteral("SA")));
}

void frmQuotationEntryModifier::loadOwnFields(const RecordSet& row)
{
    txtReferenceNumber->setText(row.text(QStringLiteral("ReferenceNumber")));
    // The quotation's own copy of the customer, as it was when last saved.
    showAddresses(row, QStringLiteral("Customer"));
}

void frmQuotationEntryModifier::customerChosen(const RecordSet& row)
{
    // A chosen customer row carries the address columns without the "Customer" prefix.
    showAddresses(row, QString());
}

void frmQuotationEntryModifier::clearOwnFields()
{
    txtReferenceNumber->clear();
    txtBillingAddress->clear();
    txtShippingAddress->clear();
}

QString frmQuotationEntryModifier::defaultFooter() const
{
    return OptionsRecord.DefaultQuotationFooter;
}

QString frmQuotationEntryModifier::defaultLayoutName() const
{
    return OptionsRecord.DefaultQuotationLayoutName;
}

// ---------------------------------------------------------------- records

DbResult<void> frmQuotationEntryModifier::storeHeader(DocumentRecord::Header& header)
{
    // header.own is replaced by this single pair. The third argument is true whenever the action
    // is not the kind's edit action.
    header.own = {{QStringLiteral("ReferenceNumber"), txtReferenceNumber->text().trimmed()}};
    return record().save(documentKey(), header, action() != kind().editAction());
}

// ---------------------------------------------------------------- commands

bool frmQuotationEntryModifier::ConvertToInvoice()
{
    // Stops when the save question is declined, when the window has closed meanwhile, or when the
    // save fails. Only a quotation that has just been saved gets converted, since the conversion
    // works on the stored rows.
    if (!ConfirmSaveBeforePrinting(SaveBeforeOutput::QuotationConversion) || HasClosed(this) ||
        !saveAndStay())
        return false;
    return ConvertQuotationAndOpenInvoice(documentKey());
}

bool frmQuotationEntryModifier::processOwnCommand(const QString& lowerText)
{
    // Compared against the lowered text. True means the command was handled, whatever
    // ConvertToInvoice returned.
    if (lowerText != kConvert.toLower())
        return false;
    ConvertToInvoice();
    return true;
}
