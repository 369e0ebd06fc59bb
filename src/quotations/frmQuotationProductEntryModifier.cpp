#include "frmQuotationProductEntryModifier.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "InvoiceProductLine.h"
#include "MessageService.h"
#include "Messages.h"
#include "TextBoxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kLines = QStringLiteral("tblQuotationProduct");
const QString kKey = QStringLiteral("QuotationInternalUniqueID");

} // namespace

frmQuotationProductEntryModifier::frmQuotationProductEntryModifier(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuotationProductEntryModifier"));
    setWindowTitle(QStringLiteral("Quotation Product or Service Entry"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("msQuotationInternalUniqueID", QString());
    setProperty("msHighlightedQuotationProductInternalUniqueID", QString());

    auto* form = new QFormLayout;
    const auto line = [this, form](const char* name, const QString& label, bool editable) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(label);
        box->setReadOnly(!editable);
        box->setEnabled(editable);
        form->addRow(label, box);
        return box;
    };
    txtBriefDescription =
        line("txtBriefDescription", QStringLiteral("Product or Service Brief Description"), true);
    txtProductID = line("txtProductID", QStringLiteral("Product ID"), false);
    txtDetailedDescription = new QPlainTextEdit(this);
    txtDetailedDescription->setObjectName(QStringLiteral("txtDetailedDescription"));
    txtDetailedDescription->setAccessibleName(
        QStringLiteral("Product or Service Detailed Description"));
    txtDetailedDescription->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Product or Service Detailed Description"), txtDetailedDescription);
    txtUnitCost = line("txtUnitCost", QStringLiteral("Unit Cost"), true);
    txtUnitPrice = line("txtUnitPrice", QStringLiteral("Unit Price"), true);
    txtDiscountRate = line("txtDiscountRate", QStringLiteral("Discount Rate (%)"), true);
    txtTaxRate = line("txtTaxRate", QStringLiteral("Tax Rate (%)"), true);
    txtPurchasedQuantity = line("txtPurchasedQuantity", QStringLiteral("Quantity"), true);
    txtSupplier = line("txtSupplier", QStringLiteral("Supplier"), false);
    txtColor = line("txtColor", QStringLiteral("Color"), false);
    txtSize = line("txtSize", QStringLiteral("Size"), false);
    txtCategory = line("txtCategory", QStringLiteral("Category"), false);
    txtSubcategory = line("txtSubcategory", QStringLiteral("Subcategory"), false);
    txtOthers = line("txtOthers", QStringLiteral("Others"), false);

    auto* save = new QPushButton(QStringLiteral("&Save and Close"), this);
    save->setObjectName(QStringLiteral("cmdSaveAndClose"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Close"), this);
    cancel->setObjectName(QStringLiteral("cmdClose"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (SaveQuotationProduct())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void frmQuotationProductEntryModifier::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(txtDetailedDescription, 255);
    LoadQuotationProduct();
}

void frmQuotationProductEntryModifier::LoadQuotationProduct()
{
    const auto line = InvoiceProductLine::load(
        property("msQuotationInternalUniqueID").toString(),
        property("msHighlightedQuotationProductInternalUniqueID").toString(), kLines, kKey);
    if (!line)
        return;
    txtBriefDescription->setText(line->briefDescription);
    txtProductID->setText(line->productId);
    txtDetailedDescription->setPlainText(line->detailedDescription);
    m_imagePath = line->imagePath;
    txtUnitCost->setText(line->unitCost);
    txtUnitPrice->setText(line->unitPrice);
    txtDiscountRate->setText(line->discountRate);
    txtTaxRate->setText(line->taxRate);
    txtPurchasedQuantity->setText(line->purchasedQuantity);
    txtSupplier->setText(line->supplierName);
    txtColor->setText(line->color);
    txtSize->setText(line->productSize);
    txtCategory->setText(line->category);
    txtSubcategory->setText(line->subcategory);
    txtOthers->setText(line->others);
}

bool frmQuotationProductEntryModifier::SaveQuotationProduct()
{
    InvoiceProductLine line;
    line.briefDescription = txtBriefDescription->text().trimmed();
    line.productId = txtProductID->text().trimmed();
    line.detailedDescription = txtDetailedDescription->toPlainText().trimmed();
    line.imagePath = m_imagePath;
    line.unitCost = txtUnitCost->text();
    line.unitPrice = txtUnitPrice->text();
    line.discountRate = txtDiscountRate->text();
    line.taxRate = txtTaxRate->text();
    line.purchasedQuantity = txtPurchasedQuantity->text();
    const int result = line.save(
        property("msQuotationInternalUniqueID").toString(),
        property("msHighlightedQuotationProductInternalUniqueID").toString(), kLines, kKey);
    txtUnitCost->setText(line.unitCost);
    txtUnitPrice->setText(line.unitPrice);
    txtDiscountRate->setText(line.discountRate);
    txtTaxRate->setText(line.taxRate);
    txtPurchasedQuantity->setText(line.purchasedQuantity);
    if (result == InvoiceProductLine::Ok)
        return true;
    if (result > 0) {
        ShowMessage(result, false);
    } else {
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(),
                                                  QStringLiteral("The item cannot be saved.\n\n") +
                                                      lastDatabaseError(),
                                                  MessageService::Icon::Exclamation);
    }
    return false;
}
