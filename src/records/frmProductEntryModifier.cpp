/*
 * Builds and runs the product record window on top of RecordWindow. buildBoxes lays out the boxes,
 * the picture area and the supplier line, keeping each box in a member. Data moves between the
 * boxes and a ProductRecord through recordFromBoxes and showRecord. ProductRecord does the
 * loading, defaults, checks and writes, and addRecord and updateRecord show its refusals against
 * the matching boxes. Two values are held values rather than box text: the picture's path on the
 * picture label and the supplier's key on the supplier box. The supplier is chosen through a modal
 * picker window, and each default-setting button opens the options window modally on one option.
 */
#include "frmProductEntryModifier.h"

#include "AppGlobals.h"
#include "CommandGate.h"
#include "FailureReporter.h"
#include "Messages.h"
#include "ProductPicture.h"
#include "RecordPickers.h"
#include "Refusal.h"
#include "SupplierRecord.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The action under which loadRecord reads the record as a copy.
const QString kCopyAction = QStringLiteral("ProductCopy");
const QString kOptionsWindow = QStringLiteral("frmOptions");

// The window's fixed settings: name, caption, first focus box, one history entry, unsaved-record
// message and size in twips.
RecordWindow::Definition productDefinition()
{
    RecordWindow::Definition d =
        RecordWindow::Definition::named(QStringLiteral("Product"), QStringLiteral("Product"));
    d.designCaption = QStringLiteral("Product or Service Record");
    d.focusBoxName = QStringLiteral("txtBriefDescription");
    d.histories = {
        {QStringLiteral("Show Invoice Containing this Product"), QStringLiteral("frmHistory")}};
    d.unsavedRecordMessage = 210;
    d.sizeTwips = QSize(8100, 6675);
    return d;
}

QFrame* plainFrame()
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

frmProductEntryModifier::frmProductEntryModifier(QWidget* parent)
    : RecordWindow(productDefinition(), parent)
{
    buildBoxes();
}

QLineEdit* frmProductEntryModifier::lineBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

QPlainTextEdit* frmProductEntryModifier::textBox(const QString& name)
{
    // A MultiLineBox in which Tab moves the focus instead of typing a tab; its height is fixed at
    // 615 twips.
    auto* box = new MultiLineBox;
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFixedHeight(Twips::toPixels(615));
    return box;
}

QToolButton* frmProductEntryModifier::defaultButton(const QString& name, const QString& tip,
                                                    const QString& option, QLineEdit* box)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::StrongFocus);
    // The button is enabled only when an options window factory is registered.
    button->setEnabled(WindowRegistry::hasFactory(kOptionsWindow));
    CommandGate::connect(button, &QToolButton::clicked, this, [this, option, box] {
        // The box the default belongs to gets the focus before the options window opens.
        box->setFocus();
        openDefaultSetting(option);
    });
    return button;
}

void frmProductEntryModifier::buildBoxes()
{
    auto* information = new QGroupBox(QStringLiteral("Product or Service Information"));
    auto* layout = new QVBoxLayout(information);
    recordArea()->addWidget(information);

    // Descriptions and ID on the left, the picture on the right.
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* names = new QGridLayout;
    // Stretch 1 gives the description column the spare width while the picture keeps its size.
    top->addLayout(names, 1);
    m_briefDescription = lineBox(QStringLiteral("txtBriefDescription"));
    m_productId = lineBox(QStringLiteral("txtProductID"));
    m_detailedDescription = textBox(QStringLiteral("txtDetailedDescription"));
    addBox(names, 0, 0, 1, QStringLiteral("Product or Service Brief Description"),
           m_briefDescription, true);
    addBox(names, 1, 0, 1, QStringLiteral("Product ID"), m_productId, true);
    addBox(names, 2, 0, 1, QStringLiteral("Product or Service Detailed Description"),
           m_detailedDescription);

    auto* imageFrame = new QGroupBox(QStringLiteral("Product Image"));
    top->addWidget(imageFrame);
    auto* imageLayout = new QVBoxLayout(imageFrame);
    auto* area = new QWidget;
    // The caption and picture labels are siblings covering the same fixed 1260-twip square without
    // a layout, so they can overlap.
    area->setFixedSize(Twips::toPixels(QSize(1260, 1260)));
    m_pictureCaption = new QLabel(QStringLiteral("No image"), area);
    m_pictureCaption->setObjectName(QStringLiteral("lblProductImage"));
    m_pictureCaption->setAlignment(Qt::AlignCenter);
    m_pictureCaption->setWordWrap(true);
    QPalette green = m_pictureCaption->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    m_pictureCaption->setPalette(green);
    m_pictureCaption->setGeometry(area->rect());
    // The picture lies over the caption and hides it while one is shown.
    m_picture = new QLabel(area);
    m_picture->setObjectName(QStringLiteral("imgProductImage"));
    m_picture->setAccessibleName(QStringLiteral("Product image"));
    m_picture->setScaledContents(true);
    m_picture->setGeometry(area->rect());
    // Starts with an empty held path; picturePath reads this held value, not the shown pixmap.
    setHeldValue(m_picture, QString());
    imageLayout->addWidget(area, 0, Qt::AlignHCenter);
    auto* imageButtons = new QHBoxLayout;
    imageLayout->addLayout(imageButtons);
    auto* load = new QPushButton(QStringLiteral("Load"));
    load->setObjectName(QStringLiteral("cmdLoadProductImage"));
    load->setToolTip(QStringLiteral("Load a picture of the product"));
    CommandGate::connect(load, &QPushButton::clicked, this,
                         [this] { cmdLoadProductImage_Click(); });
    auto* clear = new QPushButton(QStringLiteral("Clear"));
    clear->setObjectName(QStringLiteral("cmdClearProductImage"));
    clear->setToolTip(QStringLiteral("Remove the picture of the product"));
    connect(clear, &QPushButton::clicked, this, &frmProductEntryModifier::ClearProductImage);
    imageButtons->addWidget(load);
    imageButtons->addWidget(clear);

    // Prices, rates, stock and supplier.
    auto* figures = plainFrame();
    layout->addWidget(figures);
    auto* grid = new QGridLayout(figures);
    m_unitCost = lineBox(QStringLiteral("txtUnitCost"));
    m_unitPrice = lineBox(QStringLiteral("txtUnitPrice"));
    m_discountRate = lineBox(QStringLiteral("txtDiscountRate"));
    m_taxRate = lineBox(QStringLiteral("txtTaxRate"));
    m_quantity = lineBox(QStringLiteral("txtQuantity"));
    m_purchasedQuantity = lineBox(QStringLiteral("txtPurchasedQuantity"));
    // Shown but not editable: read-only and disabled; recordFromBoxes still passes its text on.
    m_purchasedQuantity->setReadOnly(true);
    m_purchasedQuantity->setEnabled(false);
    m_reorderQuantity = lineBox(QStringLiteral("txtReorderQuantity"));
    addBox(grid, 0, 0, 1, QStringLiteral("Unit Cost"), m_unitCost);
    addBox(grid, 0, 1, 1, QStringLiteral("Unit Price"), m_unitPrice);
    addBox(grid, 0, 2, 1, QStringLiteral("Discount Rate (%)"), m_discountRate);
    grid->addWidget(defaultButton(QStringLiteral("cmdSetDefaultProductDiscountRate"),
                                  QStringLiteral("Set Default Product Discount Rate"),
                                  QStringLiteral("ProductDiscountRate"), m_discountRate),
                    1, 3);
    addBox(grid, 0, 4, 1, QStringLiteral("Tax Rate (%)"), m_taxRate);
    grid->addWidget(defaultButton(QStringLiteral("cmdSetDefaultTaxRate"),
                                  QStringLiteral("Set Default Tax Rate"), QStringLiteral("TaxRate"),
                                  m_taxRate),
                    1, 5);
    addBox(grid, 1, 0, 1, QStringLiteral("Quantity (Inventory)"), m_quantity);
    addBox(grid, 1, 1, 1, QStringLiteral("Quantity (Sold)"), m_purchasedQuantity);
    // Span 3 stretches the reorder box over columns 2 to 4, ending before its default button in
    // column 5.
    addBox(grid, 1, 2, 3, QStringLiteral("Reorder when inventory drops below:"), m_reorderQuantity);
    grid->addWidget(defaultButton(QStringLiteral("cmdSetDefaultProductReorderLevel"),
                                  QStringLiteral("Set Default Product Reorder Level"),
                                  QStringLiteral("ProductReorderLevel"), m_reorderQuantity),
                    3, 5);
    auto* selectSupplier = new QPushButton(QStringLiteral("Select Supplier..."));
    selectSupplier->setObjectName(QStringLiteral("cmdSelectSupplier"));
    CommandGate::connect(selectSupplier, &QPushButton::clicked, this,
                         [this] { cmdSelectSupplier_Click(); });
    m_supplier = lineBox(QStringLiteral("txtSupplier"));
    // The supplier's name can only be set through Select Supplier; the box's held value carries
    // the supplier's key.
    m_supplier->setReadOnly(true);
    m_supplier->setEnabled(false);
    m_supplier->setAccessibleName(QStringLiteral("Supplier"));
    setHeldValue(m_supplier, QString());
    grid->addWidget(selectSupplier, 4, 0);
    grid->addWidget(m_supplier, 4, 1, 1, 5);

    // Category, look and other information.
    auto* details = plainFrame();
    layout->addWidget(details);
    auto* detailGrid = new QGridLayout(details);
    m_category = lineBox(QStringLiteral("txtCategory"));
    m_subcategory = lineBox(QStringLiteral("txtSubcategory"));
    m_color = lineBox(QStringLiteral("txtColor"));
    m_size = lineBox(QStringLiteral("txtSize"));
    m_others = textBox(QStringLiteral("txtOthers"));
    addBox(detailGrid, 0, 0, 1, QStringLiteral("Product Category"), m_category);
    addBox(detailGrid, 0, 1, 1, QStringLiteral("Product Subcategory"), m_subcategory);
    addBox(detailGrid, 0, 2, 1, QStringLiteral("Product Color"), m_color);
    addBox(detailGrid, 0, 3, 1, QStringLiteral("Product Size"), m_size);
    addBox(detailGrid, 1, 0, 4, QStringLiteral("Other Information"), m_others);
}

ProductRecord frmProductEntryModifier::recordFromBoxes() const
{
    // Texts go over as the boxes show them; the picture path and supplier key come from held
    // values, and loadedQuantity comes from the last load rather than from a box.
    ProductRecord r;
    r.productId = m_productId->text();
    r.briefDescription = m_briefDescription->text();
    r.detailedDescription = m_detailedDescription->toPlainText();
    r.imagePath = picturePath();
    r.unitCost = m_unitCost->text();
    r.unitPrice = m_unitPrice->text();
    r.discountRate = m_discountRate->text();
    r.taxRate = m_taxRate->text();
    r.quantity = m_quantity->text();
    r.purchasedQuantity = m_purchasedQuantity->text();
    r.reorderQuantity = m_reorderQuantity->text();
    r.category = m_category->text();
    r.subcategory = m_subcategory->text();
    r.color = m_color->text();
    r.productSize = m_size->text();
    r.supplierName = m_supplier->text();
    r.others = m_others->toPlainText();
    r.supplierKey = supplierKey();
    r.loadedQuantity = m_loadedQuantity;
    return r;
}

void frmProductEntryModifier::showRecord(const ProductRecord& r)
{
    // The reverse of recordFromBoxes except for the picture and supplier key, which callers set
    // themselves; loadedQuantity is kept so the next recordFromBoxes passes it on.
    m_productId->setText(r.productId);
    m_briefDescription->setText(r.briefDescription);
    m_detailedDescription->setPlainText(r.detailedDescription);
    m_unitCost->setText(r.unitCost);
    m_unitPrice->setText(r.unitPrice);
    m_discountRate->setText(r.discountRate);
    m_taxRate->setText(r.taxRate);
    m_quantity->setText(r.quantity);
    m_purchasedQuantity->setText(r.purchasedQuantity);
    m_reorderQuantity->setText(r.reorderQuantity);
    m_category->setText(r.category);
    m_subcategory->setText(r.subcategory);
    m_color->setText(r.color);
    m_size->setText(r.productSize);
    m_supplier->setText(r.supplierName);
    m_others->setPlainText(r.others);
    m_loadedQuantity = r.loadedQuantity;
}

QString frmProductEntryModifier::picturePath() const
{
    return heldValue(m_picture);
}

QString frmProductEntryModifier::supplierKey() const
{
    return heldValue(m_supplier);
}

bool frmProductEntryModifier::showsPicture() const
{
    // True whenever a pixmap is set, including the not-found picture.
    return !m_picture->pixmap().isNull();
}

void frmProductEntryModifier::fillChoiceBoxes()
{
    // These defaults stand in the boxes until showRecord sets them.
    const ProductRecord defaults = ProductRecord::withDefaults();
    m_discountRate->setText(defaults.discountRate);
    m_taxRate->setText(defaults.taxRate);
    m_reorderQuantity->setText(defaults.reorderQuantity);
}

int frmProductEntryModifier::textLimit(const QWidget* box) const
{
    if (box == m_productId)
        return 20;
    if (box == m_detailedDescription || box == m_others)
        return 255;
    return 50;
}

void frmProductEntryModifier::loadRecord(const QString& key)
{
    // In copy mode, load's second argument makes it read the record as a copy.
    const DbResult<std::optional<ProductRecord>> read =
        ProductRecord::load(key, action() == kCopyAction);
    if (!read) {
        // A read failure is handed to the base class, and the boxes stay as they were.
        recordUnreadable(read.failure());
        return;
    }
    const std::optional<ProductRecord>& record = *read;
    // With no record for the key, nothing is shown and no message is given here.
    if (!record)
        return;
    showRecord(*record);
    showPicture(record->imagePath);
    // Low stock turns the quantity text red for the active and inactive groups; the disabled
    // colours stay.
    if (ProductRecord::isLowStock(record->quantity)) {
        QPalette red = m_quantity->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            red.setColor(group, QPalette::Text, QColor(255, 0, 0));
        m_quantity->setPalette(red);
    }
    if (!record->supplierKey.isEmpty())
        setHeldValue(m_supplier, record->supplierKey);
}

void frmProductEntryModifier::showPicture(const QString& path)
{
    // The path is held even when the picture cannot be read, so recordFromBoxes passes it on as
    // loaded.
    setHeldValue(m_picture, path);
    if (path.isEmpty())
        return;
    QImage picture;
    switch (ProductPicture::read(path, &picture)) {
    case ProductPicture::Outcome::Read:
        m_picture->setPixmap(QPixmap::fromImage(picture));
        break;
    case ProductPicture::Outcome::Missing:
        // The path stays, so that a save writes it back unchanged.
        m_pictureCaption->setText(MessageText(124));
        m_picture->setPixmap(QPixmap::fromImage(ProductPicture::notFoundPicture()));
        break;
    case ProductPicture::Outcome::Unreadable:
        // An unreadable file shows no picture, and the caption beneath shows through with its text
        // unchanged.
        m_picture->clear();
        break;
    }
}

std::optional<QString> frmProductEntryModifier::addRecord()
{
    ProductRecord record = recordFromBoxes();
    qint64 key = 0;
    // insert may change the record itself, which is why it is shown again below; on success key
    // gets the new row's number.
    const DbResult<int> result = record.insert(action(), storedId(), &key);
    // The filled-in numbers stay in the boxes whatever the outcome.
    showRecord(record);
    // A database failure and any result other than Ok both end the add; nullopt tells the base
    // class nothing was saved.
    if (!result || *result != ProductRecord::Ok) {
        showSaveRefusal(result, record);
        return std::nullopt;
    }
    return QString::number(key);
}

bool frmProductEntryModifier::updateRecord(const QString& key)
{
    ProductRecord record = recordFromBoxes();
    // Same order as addRecord: write, show the record back, then report any refusal.
    const DbResult<int> result = record.update(action(), key, storedId());
    showRecord(record);
    if (!result || *result != ProductRecord::Ok) {
        showSaveRefusal(result, record);
        return false;
    }
    return true;
}

void frmProductEntryModifier::showSaveRefusal(const DbResult<int>& result,
                                              const ProductRecord& record)
{
    // Three cases: a database failure, a row that no longer exists, or a refused value whose
    // message is shown against the box mapped from the refused member.
    if (!result)
        showWriteFailure(result.failure());
    else if (*result == ProductRecord::MissingRow)
        ReportFailure(Failure::Gone, QStringLiteral("product"));
    else
        ShowRefusal(*result, record.refused,
                    {{&ProductRecord::briefDescription, m_briefDescription},
                     {&ProductRecord::productId, m_productId},
                     {&ProductRecord::unitCost, m_unitCost},
                     {&ProductRecord::unitPrice, m_unitPrice},
                     {&ProductRecord::discountRate, m_discountRate},
                     {&ProductRecord::taxRate, m_taxRate},
                     {&ProductRecord::quantity, m_quantity},
                     {&ProductRecord::purchasedQuantity, m_purchasedQuantity},
                     {&ProductRecord::reorderQuantity, m_reorderQuantity}});
}

QString frmProductEntryModifier::historyName() const
{
    return m_briefDescription->text();
}

void frmProductEntryModifier::ClearRecordForm()
{
    // Every single-line box, including the read-only sold-quantity and supplier boxes.
    for (QLineEdit* box : {m_briefDescription, m_productId, m_unitCost, m_unitPrice, m_discountRate,
                           m_taxRate, m_size, m_color, m_quantity, m_purchasedQuantity,
                           m_reorderQuantity, m_category, m_subcategory, m_supplier})
        box->clear();
    m_detailedDescription->clear();
    m_others->clear();
    m_loadedQuantity.reset();
    // This also empties the held path, so a cleared form carries no picture.
    ClearProductImage();
}

void frmProductEntryModifier::ClearProductImage()
{
    m_picture->clear();
    setHeldValue(m_picture, QString());
}

void frmProductEntryModifier::cmdLoadProductImage_Click()
{
    // An empty path means nothing was chosen, and the shown picture stays.
    const QString path = ProductPicture::chooseFile(this);
    if (path.isEmpty())
        return;
    QImage picture;
    if (ProductPicture::read(path, &picture) != ProductPicture::Outcome::Read) {
        // Kept silently, the path would be saved while another picture shows.
        ReportFailure(Failure::Picture, path);
        return;
    }
    // Path and pixmap are set together, only after a successful read.
    setHeldValue(m_picture, path);
    m_picture->setPixmap(QPixmap::fromImage(picture));
}

void frmProductEntryModifier::cmdSelectSupplier_Click()
{
    // The picker is created from the registry by window name; with no factory the click does
    // nothing.
    QWidget* picker = WindowRegistry::create(RecordPickers::supplier().windowName);
    if (!picker)
        return;
    // The opener's handle and the select action are set before the modal show.
    picker->setProperty("mlProductEntryModifierHandle", handle());
    picker->setProperty("msSupplierAction", QStringLiteral("SupplierSelect"));
    QPointer<QWidget> guard = picker;
    ShowModalWindow(picker);
    // The picker can be gone once the modal show returns; the guard then gives an empty key, which
    // chooseSupplier treats as no choice.
    chooseSupplier(guard ? guard->property("msCurrentSupplierInternalUniqueID").toString()
                         : QString());
}

void frmProductEntryModifier::chooseSupplier(const QString& pickerKey)
{
    // With no key from the picker, the held key is used, but only while a supplier name is shown;
    // with no name shown nothing changes.
    QString key = pickerKey;
    if (key.isEmpty()) {
        if (m_supplier->text().trimmed().isEmpty())
            return;
        key = supplierKey();
    }
    setHeldValue(m_supplier, key);
    if (key.isEmpty())
        return;
    SupplierRecord::Values supplier;
    const DbResult<SupplierRecord::Outcome> read = SupplierRecord::read(key, &supplier);
    if (!read) {
        ReportFailure(Failure::Read, QStringLiteral("supplier"), read.failure());
        return;
    }
    // Only a found row updates the name; Missing leaves the box as it was.
    if (*read == SupplierRecord::Outcome::Done) {
        m_supplier->setText(supplier.value(QStringLiteral("SupplierName")));
        // Cursor position 0 shows the start of a long name.
        m_supplier->setCursorPosition(0);
    }
}

void frmProductEntryModifier::openDefaultSetting(const QString& optionName)
{
    // The options window opens modally with msOptionCategory set to DefaultInput and
    // msDefaultInputOptionName set to the button's option, for example TaxRate for the tax rate
    // button.
    QWidget* options = WindowRegistry::create(kOptionsWindow);
    if (!options)
        return;
    options->setProperty("msOptionCategory", QStringLiteral("DefaultInput"));
    options->setProperty("msDefaultInputOptionName", optionName);
    ShowModalWindow(options);
}
