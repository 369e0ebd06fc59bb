/*
 * Dialog for one line of a quotation, working on tblQuotationProduct through InvoiceProductLine.
 * The opener must set the dynamic properties msQuotationInternalUniqueID and
 * msHighlightedQuotationProductInternalUniqueID before the first show, because the first showEvent
 * caps text lengths and loads the line from them. Save & Close writes description, ID, image path
 * and the money boxes back through the same class, and the dialog closes only when that succeeds.
 * The dialog deletes itself once closed.
 */
#include "frmQuotationProductEntryModifier.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "InvoiceProductLine.h"
#include "LinePicture.h"
#include "MessageService.h"
#include "Messages.h"
#include "TextBoxes.h"
#include "Twips.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These let the invoice line code read and write the quotation's line table and key column.
const QString kLines = QStringLiteral("tblQuotationProduct");
const QString kKey = QStringLiteral("QuotationInternalUniqueID");

} // namespace

frmQuotationProductEntryModifier::frmQuotationProductEntryModifier(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQuotationProductEntryModifier"));
    setWindowTitle(QStringLiteral("Quotation Product or Service Entry"));
    // The dialog is deleted once closed, so any pointer kept to it becomes invalid after accept or
    // reject.
    setAttribute(Qt::WA_DeleteOnClose);
    // Both properties start empty and are only read at load and save time.
    setProperty("msQuotationInternalUniqueID", QString());
    setProperty("msHighlightedQuotationProductInternalUniqueID", QString());

    // Form rows whose fields grow with the dialog's width.
    const auto form = [](QGroupBox* frame) {
        auto* layout = new QFormLayout(frame);
        layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        return layout;
    };
    // The accessible name drops the " (*)" mark, so "Product ID (*)" becomes "Product ID". A box
    // that is not editable is both read-only and disabled.
    const auto line = [this](QFormLayout* rows, const char* name, const QString& label,
                             bool editable) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(QString(label).remove(QStringLiteral(" (*)")));
        box->setReadOnly(!editable);
        box->setEnabled(editable);
        rows->addRow(label, box);
        return box;
    };
    auto* information = new QGroupBox(
        QStringLiteral("Product or Service Information in the current Quotation"), this);
    auto* informationLayout = new QGridLayout(information);
    auto* describing = new QFormLayout;
    txtBriefDescription = line(describing, "txtBriefDescription",
                               QStringLiteral("Product or Service Brief Description (*)"), true);
    txtProductID = line(describing, "txtProductID", QStringLiteral("Product ID (*)"), false);
    txtProductID->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    txtDetailedDescription = new QPlainTextEdit(this);
    txtDetailedDescription->setObjectName(QStringLiteral("txtDetailedDescription"));
    txtDetailedDescription->setAccessibleName(
        QStringLiteral("Product or Service Detailed Description"));
    txtDetailedDescription->setTabChangesFocus(true);
    describing->addRow(QStringLiteral("Product or Service Detailed Description"),
                       txtDetailedDescription);
    informationLayout->addLayout(describing, 0, 0);

    auto* imageFrame = new QGroupBox(QStringLiteral("Product Image"), information);
    auto* imageLayout = new QVBoxLayout(imageFrame);
    imgProductImage = new QLabel(imageFrame);
    imgProductImage->setObjectName(QStringLiteral("imgProductImage"));
    imgProductImage->setAccessibleName(QStringLiteral("Product image"));
    imgProductImage->setScaledContents(true);
    // A 1260-twip square, converted to pixels.
    imgProductImage->setFixedSize(Twips::toPixels(QSize(1260, 1260)));
    // Placeholder text next to the image; ShowLinePicture is given both the image label and this
    // label.
    lblProductImage = new QLabel(QStringLiteral("No image"), imageFrame);
    lblProductImage->setObjectName(QStringLiteral("lblProductImage"));
    lblProductImage->setAlignment(Qt::AlignCenter);
    lblProductImage->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    imageLayout->addWidget(imgProductImage, 0, Qt::AlignCenter);
    imageLayout->addWidget(lblProductImage);
    informationLayout->addWidget(imageFrame, 0, 1);

    auto* money = new QGroupBox(information);
    QFormLayout* moneyRows = form(money);
    txtUnitCost = line(moneyRows, "txtUnitCost", QStringLiteral("Unit Cost"), true);
    txtUnitPrice = line(moneyRows, "txtUnitPrice", QStringLiteral("Unit Price"), true);
    txtDiscountRate = line(moneyRows, "txtDiscountRate", QStringLiteral("Discount Rate (%)"), true);
    txtTaxRate = line(moneyRows, "txtTaxRate", QStringLiteral("Tax Rate (%)"), true);
    txtPurchasedQuantity =
        line(moneyRows, "txtPurchasedQuantity", QStringLiteral("Quantity ordered"), true);
    txtSupplier = line(moneyRows, "txtSupplier", QStringLiteral("Supplier"), false);
    informationLayout->addWidget(money, 1, 0);

    auto* attributes = new QGroupBox(information);
    QFormLayout* attributeRows = form(attributes);
    txtCategory = line(attributeRows, "txtCategory", QStringLiteral("Product Category"), false);
    txtSubcategory =
        line(attributeRows, "txtSubcategory", QStringLiteral("Product Subcategory"), false);
    txtColor = line(attributeRows, "txtColor", QStringLiteral("Product Color"), false);
    txtSize = line(attributeRows, "txtSize", QStringLiteral("Product Size"), false);
    txtOthers = line(attributeRows, "txtOthers", QStringLiteral("Other Information"), false);
    informationLayout->addWidget(attributes, 1, 1);

    // "&&" shows a literal ampersand, so the caption reads "Save & Close" with C as the mnemonic,
    // while "C&lose" uses L.
    auto* save = new QPushButton(QStringLiteral("Save && &Close"), this);
    save->setObjectName(QStringLiteral("cmdSaveAndClose"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("C&lose"), this);
    cancel->setObjectName(QStringLiteral("cmdClose"));
    // On failure the dialog stays open; SaveQuotationProduct has already shown the reason.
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
    layout->addWidget(information);
    layout->addLayout(buttons);
}

void frmQuotationProductEntryModifier::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Guarded so that showing the window again does not reload the line over edits in progress.
    if (m_loaded)
        return;
    m_loaded = true;
    SetFormTextBoxMaxLength(this, 50);
    // The detailed description gets 255 after the form-wide cap of 50.
    SetTextBoxMaxLength(txtDetailedDescription, 255);
    LoadQuotationProduct();
}

void frmQuotationProductEntryModifier::LoadQuotationProduct()
{
    const auto line = InvoiceProductLine::load(
        property("msQuotationInternalUniqueID").toString(),
        property("msHighlightedQuotationProductInternalUniqueID").toString(), kLines, kKey);
    // When the line cannot be loaded, the boxes stay empty and no message is shown here.
    if (!line)
        return;
    txtBriefDescription->setText(line->briefDescription);
    txtProductID->setText(line->productId);
    txtDetailedDescription->setPlainText(line->detailedDescription);
    // Kept for the save, because no box here edits the image path.
    m_imagePath = line->imagePath;
    ShowLinePicture(imgProductImage, lblProductImage, m_imagePath);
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
    // Supplier, category, subcategory, color, size and other information are not copied from their
    // boxes into the line.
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
    // line.save may change these texts. They are written back into the boxes whatever the result,
    // so the boxes show what the save left.
    txtUnitCost->setText(line.unitCost);
    txtUnitPrice->setText(line.unitPrice);
    txtDiscountRate->setText(line.discountRate);
    txtTaxRate->setText(line.taxRate);
    txtPurchasedQuantity->setText(line.purchasedQuantity);
    if (result == InvoiceProductLine::Ok)
        return true;
    // A positive result other than Ok is a message number. Any other failing result shows the last
    // database error instead.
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
