/*
 * A modal dialog that edits one product line of an invoice or a quotation; the tables, window
 * name, frame caption and discount rules come from the DocumentKind it is built with. The
 * constructor creates empty dynamic properties named after the kind for the document key and the
 * highlighted product key, plus the discount mode and universal rate when the kind passes them.
 * Each show the program itself makes loads that line into the boxes, sets their length limits and
 * centres the window. Save & Close validates the boxes through InvoiceProductLine, writes the
 * checked text back, saves the line into the kind's lines table and closes only when both steps
 * succeed.
 */
#include "DocumentLineEditor.h"

#include "AppGlobals.h"
#include "ControlPartNames.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "FailureReporter.h"
#include "InvoiceProductLine.h"
#include "LinePicture.h"
#include "Messages.h"
#include "Refusal.h"
#include "TextBoxes.h"
#include "Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// The dynamic property that applyDiscountMode reads to pick the rate's caption and whether the box
// is editable.
const char* const kDiscountModeMember = "msProductDiscountMode";
// Also the caption applyDiscountMode restores before it looks at the mode.
const QString kDiscountCaption = QStringLiteral("Discount Rate (%)");

void place(QWidget* widget, int left, int top, int width, int height)
{
    // Every position in this file is in twips, relative to the parent widget, and is converted to
    // pixels here.
    widget->setGeometry(Twips::toPixels(QRect(left, top, width, height)));
}

// A caption above its box, the box's buddy, so that Alt and screen readers find it.
QLabel* captionAbove(QWidget* parent, const QString& text, QWidget* box, int left, int top,
                     int width)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(box);
    // The label sits 255 twips above the box's top and is 240 high, leaving a 15-twip gap.
    place(label, left, top - 255, width, 240);
    return label;
}

QString required(const QString& caption)
{
    // QLabel shows the span as rich text, so the marker appears as a red "(*)".
    return caption + QStringLiteral(" <span style=\"color:#ff0000\">(*)</span>");
}

QLineEdit* lineBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPlainTextEdit* textArea(QWidget* parent, const char* name)
{
    auto* box = new MultiLineBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next box instead of inserting a tab character.
    box->setTabChangesFocus(true);
    return box;
}

// Read-only boxes show the product's own data; they are edited in its record window.
void makeReadOnly(QWidget* box, const QColor& textColor = QColor())
{
    // Disabled as well as read-only, so the box takes no focus; a disabled widget paints with the
    // Disabled palette group, which is why the colour is set on that group.
    box->setEnabled(false);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setReadOnly(true);
    if (auto* area = qobject_cast<QPlainTextEdit*>(box))
        area->setReadOnly(true);
    if (textColor.isValid()) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, textColor);
        box->setPalette(palette);
    }
}

QGroupBox* frame(QWidget* parent, const QString& title, int left, int top, int width, int height)
{
    auto* box = new QGroupBox(title, parent);
    place(box, left, top, width, height);
    return box;
}

} // namespace

// The property names follow the kind's name, so "Invoice" gives
// "msHighlightedInvoiceProductInternalUniqueID" and "msInvoiceInternalUniqueID"; they are kept as
// Latin-1 bytes because setProperty takes a char pointer.
DocumentLineEditor::DocumentLineEditor(const DocumentKind& kind, QWidget* parent)
    : QDialog(parent), m_kind(kind),
      m_productKeyMember(
          QStringLiteral("msHighlighted%1ProductInternalUniqueID").arg(kind.name).toLatin1()),
      m_documentKeyMember(QStringLiteral("ms%1InternalUniqueID").arg(kind.name).toLatin1())
{
    setObjectName(kind.lineEditorWindow);
    setProperty(m_productKeyMember, QString());
    setProperty(m_documentKeyMember, QString());
    // Kinds without lineEditorGetsMode get no mode properties, and applyDiscountMode then leaves
    // the default caption.
    if (kind.lineEditorGetsMode) {
        setProperty(kDiscountModeMember, QString());
        setProperty("msngProductUniversalDiscountRate", 0.0f);
    }
    buildWindow();
}

void DocumentLineEditor::buildWindow()
{
    setWindowTitle(m_kind.name + QStringLiteral(" Product or Service Entry"));
    // The flags leave out the minimise and maximise buttons; the size is fixed further down.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The captions were laid out for a narrow sans-serif face of 8 points.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPointSizeF(8.25);
    setFont(font);

    QGroupBox* main = frame(this, m_kind.lineEditorFrameCaption, 120, 120, 7815, 5415);

    m_briefDescription = lineBox(main, "txtBriefDescription");
    place(m_briefDescription, 120, 600, 3735, 285);
    captionAbove(main, required(QStringLiteral("Product or Service &Brief Description")),
                 m_briefDescription, 120, 600, 3735);

    m_productId = lineBox(main, "txtProductID");
    place(m_productId, 3960, 600, 1935, 285);
    makeReadOnly(m_productId, QColor(0, 128, 0));
    captionAbove(main, required(QStringLiteral("Product ID")), m_productId, 3960, 600, 1935);

    m_detailedDescription = textArea(main, "txtDetailedDescription");
    place(m_detailedDescription, 120, 1200, 5775, 795);
    captionAbove(main, QStringLiteral("Product or Service &Detailed Description"),
                 m_detailedDescription, 120, 1200, 5775);

    QGroupBox* imageFrame = frame(main, QStringLiteral("Product Image"), 6000, 120, 1695, 1935);
    m_picture = new QLabel(imageFrame);
    m_picture->setObjectName(QStringLiteral("imgProductImage"));
    m_picture->setAccessibleName(QStringLiteral("Product image"));
    m_picture->setScaledContents(true);
    place(m_picture, 218, 220, 1260, 1260);
    m_pictureCaption = new QLabel(QStringLiteral("No image"), imageFrame);
    m_pictureCaption->setObjectName(QStringLiteral("lblProductImage"));
    m_pictureCaption->setAlignment(Qt::AlignCenter);
    QPalette captionPalette = m_pictureCaption->palette();
    captionPalette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    m_pictureCaption->setPalette(captionPalette);
    place(m_pictureCaption, 60, 1560, 1575, 285);

    QGroupBox* amounts = frame(main, QString(), 120, 2040, 7575, 1455);
    // The pair keeps the caption, since the discount rate's label is renamed and recaptioned
    // later.
    auto amountBox = [amounts](const char* name, const QString& caption, int left, int top,
                               int width) {
        QLineEdit* box = lineBox(amounts, name);
        place(box, left, top, width, 285);
        return std::make_pair(box, captionAbove(amounts, caption, box, left, top, width));
    };
    m_unitCost = amountBox("txtUnitCost", QStringLiteral("&Unit Cost"), 240, 480, 1695).first;
    m_unitPrice = amountBox("txtUnitPrice", QStringLiteral("Unit &Price"), 2040, 480, 1695).first;
    const auto discount = amountBox("txtDiscountRate", kDiscountCaption, 3840, 480, 1695);
    m_discountRate = discount.first;
    m_discountLabel = discount.second;
    // Renamed after creation because the lambda gives every caption a default object name.
    m_discountLabel->setObjectName(QStringLiteral("lblProductUniversalDiscountRate"));
    m_taxRate = amountBox("txtTaxRate", QStringLiteral("&Tax Rate (%)"), 5640, 480, 1695).first;
    m_quantity =
        amountBox("txtPurchasedQuantity", QStringLiteral("&Quantity ordered"), 240, 1080, 1695)
            .first;
    m_supplier = amountBox("txtSupplier", QStringLiteral("Supplier"), 2040, 1080, 5295).first;
    makeReadOnly(m_supplier);

    QGroupBox* fixed =
        frame(main, QStringLiteral("Non Editable (Please go to Product List to edit the product)"),
              120, 3600, 7575, 1695);
    auto fixedBox = [fixed](const char* name, const QString& caption, int left,
                            const QColor& color) {
        QLineEdit* box = lineBox(fixed, name);
        place(box, left, 480, 1695, 285);
        captionAbove(fixed, caption, box, left, 480, 1695);
        makeReadOnly(box, color);
        return box;
    };
    m_category = fixedBox("txtCategory", QStringLiteral("Product Category"), 240, QColor());
    m_subcategory =
        fixedBox("txtSubcategory", QStringLiteral("Product Subcategory"), 2040, QColor());
    m_color = fixedBox("txtColor", QStringLiteral("Product Color"), 3840, QColor(0, 0, 255));
    m_size = fixedBox("txtSize", QStringLiteral("Product Size"), 5640, QColor(0, 0, 255));
    m_others = textArea(fixed, "txtOthers");
    place(m_others, 240, 1080, 7095, 555);
    captionAbove(fixed, QStringLiteral("Other Information"), m_others, 240, 1080, 7095);
    makeReadOnly(m_others);

    m_saveAndClose = new QPushButton(QStringLiteral("Save && &Close"), this);
    m_saveAndClose->setObjectName(QStringLiteral("cmdSaveAndClose"));
    // Not auto-default, so pressing Enter in a box does not press either button.
    m_saveAndClose->setAutoDefault(false);
    place(m_saveAndClose, 4680, 5640, 1575, 375);
    connect(m_saveAndClose, &QPushButton::clicked, this, &DocumentLineEditor::saveAndClose);

    m_close = new QPushButton(QStringLiteral("C&lose"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setAutoDefault(false);
    place(m_close, 6360, 5640, 1575, 375);
    // Close rejects without saving anything.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order runs through the editable boxes only; the read-only ones are disabled.
    setTabOrder(m_briefDescription, m_detailedDescription);
    setTabOrder(m_detailedDescription, m_unitCost);
    setTabOrder(m_unitCost, m_unitPrice);
    setTabOrder(m_unitPrice, m_discountRate);
    setTabOrder(m_discountRate, m_taxRate);
    setTabOrder(m_taxRate, m_quantity);
    setTabOrder(m_quantity, m_saveAndClose);
    setTabOrder(m_saveAndClose, m_close);
    setFixedSize(Twips::toPixels(QSize(8100, 6075)));
}

void DocumentLineEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example after a restore from minimised;
    // only the program's own show reloads, so typed changes are not overwritten.
    if (event->spontaneous())
        return;
    loadWindow();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_briefDescription->setFocus();
}

void DocumentLineEditor::loadWindow()
{
    loadLine(documentKey(), productKey());
    // The limits hold typing only: a longer loaded text keeps its length
    // rather than being cut (and saved cut).
    for (QLineEdit* box : findChildren<QLineEdit*>())
        SetTextBoxMaxLength(box, qMax(50, static_cast<int>(box->text().size())));
    // The two text areas follow the same rule with 255: a loaded note of 300 characters keeps a
    // 300 limit, an empty one gets 255.
    for (QPlainTextEdit* box : {m_detailedDescription, m_others})
        SetTextBoxMaxLength(box, qMax(255, static_cast<int>(box->toPlainText().size())));
    // The discount rate's caption follows the document's mode.
    NameControlsByCaptions(this);
}

void DocumentLineEditor::loadLine(const QString& documentKey, const QString& productKey)
{
    const auto line =
        InvoiceProductLine::load(documentKey, productKey, m_kind.linesTable, m_kind.keyField);
    // When nothing is loaded, the boxes keep their current text.
    if (!line)
        return;
    // Lifted while loading, so that a loaded text is shown whole.
    SetFormTextBoxMaxLength(this, 0);
    SetTextBoxMaxLength(m_detailedDescription, 0);
    SetTextBoxMaxLength(m_others, 0);
    m_briefDescription->setText(line->briefDescription);
    m_productId->setText(line->productId);
    m_detailedDescription->setPlainText(line->detailedDescription);
    // The image path has no box, so it is kept in the member that lineFromBoxes takes it from.
    m_imagePath = line->imagePath;
    loadPicture();
    m_unitCost->setText(line->unitCost);
    m_unitPrice->setText(line->unitPrice);
    // The caption and enabled state are set first; the stored rate is shown even when the mode
    // disables its box.
    applyDiscountMode();
    m_discountRate->setText(line->discountRate);
    m_taxRate->setText(line->taxRate);
    m_color->setText(line->color);
    m_size->setText(line->productSize);
    m_quantity->setText(line->purchasedQuantity);
    m_category->setText(line->category);
    m_subcategory->setText(line->subcategory);
    m_supplier->setText(line->supplierName);
    m_others->setPlainText(line->others);
}

void DocumentLineEditor::applyDiscountMode()
{
    // Reset first, so a kind without the mode or a mode not in the table leaves the default
    // caption and an editable box.
    m_discountLabel->setText(kDiscountCaption);
    m_discountRate->setEnabled(true);
    if (!m_kind.lineEditorGetsMode)
        return;
    // Matched without regard to case: "Customer" disables the box under "Customer Rate (%)", while
    // "product" keeps it editable.
    const QString mode = property(kDiscountModeMember).toString().toLower();
    struct Mode
    {
        const char* code;
        const char* caption;
        bool editable;
    };
    static constexpr Mode kModes[] = {
        {"collective", "Collective Rate (%)", false},
        {"customer", "Customer Rate (%)", false},
        {"product", "Individual Product Rate", true},
        {"zero", "Zero Discount Rate (%)", false},
    };
    for (const Mode& known : kModes) {
        if (mode == QLatin1String(known.code)) {
            m_discountLabel->setText(QString::fromLatin1(known.caption));
            m_discountRate->setEnabled(known.editable);
            return;
        }
    }
}

void DocumentLineEditor::loadPicture()
{
    ShowLinePicture(m_picture, m_pictureCaption, m_imagePath);
}

namespace {

// Only the fields the user can type, plus the image path, go into the line; category, colour,
// size, supplier and other information are left at the struct's defaults.
InvoiceProductLine lineFromBoxes(QLineEdit* brief, QLineEdit* id, QPlainTextEdit* detailed,
                                 const QString& imagePath, QLineEdit* cost, QLineEdit* price,
                                 QLineEdit* discount, QLineEdit* tax, QLineEdit* quantity)
{
    InvoiceProductLine line;
    line.briefDescription = brief->text();
    line.productId = id->text();
    line.detailedDescription = detailed->toPlainText();
    line.imagePath = imagePath;
    line.unitCost = cost->text();
    line.unitPrice = price->text();
    line.discountRate = discount->text();
    line.taxRate = tax->text();
    line.purchasedQuantity = quantity->text();
    return line;
}

} // namespace

bool DocumentLineEditor::validateInput()
{
    InvoiceProductLine line =
        lineFromBoxes(m_briefDescription, m_productId, m_detailedDescription, m_imagePath,
                      m_unitCost, m_unitPrice, m_discountRate, m_taxRate, m_quantity);
    // Whatever validate left in the fields is written back to the boxes before the result is
    // checked, so a refused line also shows the rewritten values.
    const int result = line.validate();
    m_unitCost->setText(line.unitCost);
    m_unitPrice->setText(line.unitPrice);
    m_discountRate->setText(line.discountRate);
    m_taxRate->setText(line.taxRate);
    m_quantity->setText(line.purchasedQuantity);
    if (result == InvoiceProductLine::Ok)
        return true;
    // The pairs tie each checked field to the box that holds it, given along with the refusal code
    // and the refused field.
    ShowRefusal(result, line.refused,
                {{&InvoiceProductLine::briefDescription, m_briefDescription},
                 {&InvoiceProductLine::productId, m_productId},
                 {&InvoiceProductLine::unitCost, m_unitCost},
                 {&InvoiceProductLine::unitPrice, m_unitPrice},
                 {&InvoiceProductLine::discountRate, m_discountRate},
                 {&InvoiceProductLine::taxRate, m_taxRate},
                 {&InvoiceProductLine::purchasedQuantity, m_quantity}});
    return false;
}

bool DocumentLineEditor::saveLine(const QString& documentKey, const QString& productKey)
{
    if (!validateInput())
        return false;
    // Rebuilt after validateInput wrote its values back, so the saved text is the text that was
    // checked.
    InvoiceProductLine line =
        lineFromBoxes(m_briefDescription, m_productId, m_detailedDescription, m_imagePath,
                      m_unitCost, m_unitPrice, m_discountRate, m_taxRate, m_quantity);
    const DbResult<int> result =
        line.save(documentKey, productKey, m_kind.linesTable, m_kind.keyField);
    // A database failure is reported and the dialog stays open with its edits.
    if (!result) {
        ReportFailure(Failure::Save, m_kind.name.toLower() + QStringLiteral(" line"),
                      result.failure());
        return false;
    }
    // A non-Ok code from save also keeps the window open, without a report here.
    return *result == InvoiceProductLine::Ok;
}

void DocumentLineEditor::clearForm()
{
    for (QLineEdit* box : {m_briefDescription, m_productId, m_unitCost, m_unitPrice, m_discountRate,
                           m_taxRate, m_size, m_color, m_category, m_subcategory, m_supplier})
        box->clear();
    m_detailedDescription->clear();
    m_others->clear();
    clearImage();
}

void DocumentLineEditor::clearImage()
{
    m_picture->clear();
    // The path is cleared with the picture so a later lineFromBoxes carries no stale image.
    m_imagePath.clear();
}

void DocumentLineEditor::saveAndClose()
{
    // On any failure the dialog stays open with the user's edits.
    if (!saveLine(documentKey(), productKey()))
        return;
    // Cleared before accept so a later show does not start from this line's text.
    clearForm();
    accept();
}
