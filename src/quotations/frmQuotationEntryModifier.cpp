#include "frmQuotationEntryModifier.h"

#include "DocumentKind.h"
#include "DocumentRules.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "QuotationOutput.h"
#include "QuotationRecord.h"
#include "QuotationServices.h"
#include "QuotationValidation.h"
#include "RecordSet.h"
#include "TextBoxes.h"
#include "Twips.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kConvert = QStringLiteral("Convert to Invoice");

} // namespace

frmQuotationEntryModifier::frmQuotationEntryModifier(QWidget* parent)
    : DocumentEditor(DocumentKind::quotation(), parent)
{
    buildWindow();
}

frmQuotationEntryModifier::~frmQuotationEntryModifier() = default;

void frmQuotationEntryModifier::SelectProduct(int lPurchasedQuantity)
{
    addPickedProduct(lPurchasedQuantity);
}

// ---------------------------------------------------------------- the window

void frmQuotationEntryModifier::addOwnFileItems(QMenu* file, FilePlace place)
{
    if (place != FilePlace::AfterExport)
        return;
    connect(file->addAction(kConvert), &QAction::triggered, this,
            [this] { processMenuCommand(kConvert); });
}

void frmQuotationEntryModifier::addOwnTools(QToolBar*)
{
    addTool(QString(), kConvert, QStyle::SP_ArrowForward);
}

void frmQuotationEntryModifier::buildOwnParts()
{
    txtReferenceNumber = new QLineEdit;
    txtReferenceNumber->setObjectName(QStringLiteral("txtReferenceNumber"));
    m_headerGrid->addWidget(buddyLabel(QStringLiteral("lblReferenceNumber"),
                                       QStringLiteral("Reference No."), txtReferenceNumber),
                            6, 1);
    m_headerGrid->addWidget(txtReferenceNumber, 7, 1);

    auto* addresses = new QGridLayout;
    const auto address = [&](QPlainTextEdit*& box, const QString& name, const QString& caption,
                             int column) {
        box = new QPlainTextEdit;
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

std::optional<QString> frmQuotationEntryModifier::insertHeaderRow()
{
    return QuotationRecord::insertHeader(txtID->text(), dtpDate->date(), dtpDue->date());
}

bool frmQuotationEntryModifier::writeDocument()
{
    // The stored figures follow the lines as they are now.
    calculateTotal();
    QuotationValidation::Input input{
        txtID->text(),       cboBaseCurrency->currentText(), cboReportingCurrency->currentText(),
        txtSpotRate->text(), txtFreightCost->text(),         txtOthers->text()};
    bool readOk = true;
    const int message = QuotationValidation::validate(input, loadedId(), documentKey(), &readOk);
    txtSpotRate->setText(input.spotRate);
    txtFreightCost->setText(input.freightCost);
    txtOthers->setText(input.others);
    if (message == 902) {
        ShowOverflowMessage();
        return false;
    }
    if (message != 0) {
        ShowMessage(message, false);
        return false;
    }
    if (!readOk) {
        showWriteFailure(QStringLiteral("The quotation IDs cannot be read."));
        return false;
    }

    QuotationRecord::Header h;
    h.quotationId = txtID->text();
    h.quotationDate = dtpDate->date();
    h.validDate = dtpDue->date();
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
        h.salesPersonKey = personKey(txtSalesPerson);
    if (!txtCustomer->text().trimmed().isEmpty())
        h.customerKey = personKey(txtCustomer);
    h.subTotal = txtSubTotal->text();
    h.tax = txtTax->text();
    h.freightCost = txtFreightCost->text();
    h.others = txtOthers->text();
    h.quotationTotal = txtTotal->text();
    h.footer = txtFooter->toPlainText();
    h.layoutName = cboPrintLayoutName->currentText();
    if (!QuotationRecord::save(documentKey(), h, action() == kind().editAction())) {
        showWriteFailure(QStringLiteral("The quotation cannot be saved."));
        return false;
    }
    return true;
}

bool frmQuotationEntryModifier::removeDocument()
{
    if (!QuotationRecord::remove(documentKey())) {
        showWriteFailure(QStringLiteral("The quotation cannot be deleted."));
        return false;
    }
    return true;
}

bool frmQuotationEntryModifier::takeSnapshot()
{
    return QuotationRecord::takeSnapshot(documentKey());
}

bool frmQuotationEntryModifier::restoreSnapshot()
{
    return QuotationRecord::restoreSnapshot(documentKey());
}

bool frmQuotationEntryModifier::duplicateLines(const QString& sourceKey, const QString& targetKey)
{
    return QuotationRecord::duplicateLines(sourceKey, targetKey);
}

// ---------------------------------------------------------------- commands and output

void frmQuotationEntryModifier::runOutput(Output output)
{
    OutputQuotation(documentKey(), printLayout(), static_cast<QuotationOutput>(output),
                    txtID->text(), this);
}

bool frmQuotationEntryModifier::ConvertToInvoice()
{
    if (!ConfirmSaveBeforePrinting() || !saveDocument())
        return false;
    switchToEditMode();
    return ConvertQuotationAndOpenInvoice(documentKey());
}

bool frmQuotationEntryModifier::processOwnCommand(const QString& lowerText)
{
    if (lowerText != kConvert.toLower())
        return false;
    ConvertToInvoice();
    return true;
}
