/*
 * Builds the options dialog: five tabs covering company details, general choices, default input
 * lists, currencies and print layouts. Every position is given in twips and passes through
 * place(), which scales it by m_scale. Most controls are kept in m_fieldControls under their
 * settings field name; LoadOptionsIntoForm fills them from the settings row, and formValues reads
 * them back into one OptionsFormValues. OK and Apply first add any entry typed beside an Add
 * button, then validate, then save through OptionsSaver. Currency additions and deletions are
 * written to OptionsCurrencyBuffer at once, while layout deletions wait in m_layoutDeletions until
 * a save.
 */
#include "frmOptions.h"

#include "TextBoxes.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "CompanyLogo.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "CurrencyList.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "FieldFocus.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsCurrencyBuffer.h"
#include "OptionsLayoutKind.h"
#include "OptionsRecord.h"
#include "OptionsSaver.h"
#include "OptionsValidator.h"
#include "Refusal.h"
#include "TabOrder.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// Heights in twips, before scaling by place().
constexpr int kTextBoxHeight = 285;
constexpr int kComboHeight = 315;
constexpr int kLabelHeight = 240;

// What a box beside Add holds for it: text the user typed. Blanks alone are nothing, and
// so is a text the program put there (the "0" that a refused term leaves) that the user
// has not typed into since.
bool holdsTypedEntry(const QLineEdit* box)
{
    return box->isModified() && !box->text().trimmed().isEmpty();
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    return label;
}

template <typename Box>
Box* addBox(QWidget* parent, const QString& name, const QRect& at, QLabel* label)
{
    auto* box = new Box(parent);
    box->setObjectName(name);
    box->setGeometry(at);
    if (label)
        label->setBuddy(box);
    return box;
}

QComboBox* addDropDown(QWidget* parent, const QString& name, const QRect& at, QLabel* label)
{
    auto* combo = addBox<QComboBox>(parent, name, at, label);
    // A stored value that is not among the entries shows as no selection,
    // and saving then keeps it, instead of quietly storing the first entry.
    combo->setPlaceholderText(pleaseSelectText());
    return combo;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& at, const QString& accessibleName = QString())
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(at);
    // OK alone is the default button, which Enter in a box presses: a button
    // does not take that part when it has the focus, and still answers Enter
    // itself (ButtonEnterKeyRule).
    button->setAutoDefault(false);
    if (!accessibleName.isEmpty()) {
        // Each button given an accessible name shows the same words as its tooltip.
        button->setAccessibleName(accessibleName);
        button->setToolTip(accessibleName);
    }
    return button;
}

void addSeparator(QWidget* parent, const QRect& at)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(at);
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption, const QRect& at)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(at);
    return frame;
}

// Selects the entry equal to value without regard to case; none when no entry is.
void selectEntry(QComboBox* combo, const QString& value)
{
    // MatchFixedString compares without regard to case. findText returns -1 when nothing matches,
    // which clears the selection, so a drop-down then shows its placeholder.
    combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
}

// Unlike the drop-down version, no match leaves the list's current selection as it was.
void selectEntry(QListWidget* list, const QString& value)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().compare(value, Qt::CaseInsensitive) == 0) {
            list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

QStringList entries(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QListWidgetItem* selectedEntry(const QListWidget* list)
{
    // value(0) gives null when nothing is selected, and callers test for that.
    return list->selectedItems().value(0);
}

void removeEntries(QComboBox* combo, const QString& text)
{
    // Walks backwards so that removing an item does not shift the indices still to be checked.
    // Every entry that matches without regard to case goes, duplicates included.
    for (int i = combo->count() - 1; i >= 0; --i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            combo->removeItem(i);
    }
}

// Maps a category name to a tab index for setOptionCategory.
const struct
{
    const char* name;
    int tab;
} kCategories[] = {{"CompanyInformation", 0},
                   {"General", 1},
                   {"DefaultInput", 2},
                   {"CurrencySettings", 3},
                   {"Print", 4}};

// Names the label that turns red when both the category and the option name match, as
// showOptionLabels does.
const struct
{
    const char* category;
    const char* option;
    const char* label;
} kOptionLabels[] = {{"DefaultInput", "PaymentMethod", "lblDefaultPaymentMethod"},
                     {"DefaultInput", "PaymentTerms", "lblDefaultPaymentTerms"},
                     {"DefaultInput", "ShippingMethod", "lblDefaultShippingMethod"},
                     {"DefaultInput", "ProductDiscountRate", "lblDefaultProductDiscountRate"},
                     {"DefaultInput", "TaxRate", "lblDefaultProductTaxRate"},
                     {"DefaultInput", "ProductReorderLevel", "lblDefaultProductReorderLevel"},
                     {"CurrencySettings", "BaseCurrency", "lblDefaultBaseCurrency"},
                     {"CurrencySettings", "ReportingCurrency", "lblDefaultReportingCurrency"},
                     {"Print", "FooterText", "lblDefaultInvoiceFooter"},
                     {"Print", "QuotationFooterText", "lblDefaultQuotationFooter"}};

// The company text boxes: field, caption, left, label top, width.
const struct
{
    const char* field;
    const char* caption;
    int left;
    int top;
    int width;
} kCompanyTexts[] = {{"CompanyName", "Company Name", 2880, 240, 2655},
                     {"Address1", "Address 1", 2880, 840, 2655},
                     {"Address2", "Address 2", 2880, 1440, 2655},
                     {"Address3", "Address 3", 2880, 2040, 2655},
                     {"City", "City", 120, 2760, 1215},
                     {"State", "Region / State", 1440, 2760, 1335},
                     {"Country", "Country", 2880, 2760, 1215},
                     {"PostalCode", "Postal Code / Zip", 4200, 2760, 1335},
                     {"Phone", "Phone", 120, 3360, 1215},
                     {"Fax", "Fax", 1440, 3360, 1335},
                     {"DefaultEmailAddress", "Default Email Address", 2880, 3360, 2655},
                     {"CompanyWebsiteAddress", "Company Web Site Address", 120, 3960, 2655},
                     {"VATRegistrationNumber", "VAT Registration Number", 2880, 3960, 2655}};

// The choices of the General tab: field, choice-list category, caption, top.
const struct
{
    const char* field;
    const char* category;
    const char* caption;
    int top;
} kGeneralChoices[] = {
    {"DefaultScreenAfterSplash", "DefaultScreen", "Start up in this folder:", 360},
    {"InvoiceLoadingMode", "InvoiceLoadingMode", "Load invoice of this status:", 840},
    {"ProductLoadingMode", "ProductLoadingMode", "Load product of this status:", 1320},
    {"DefaultActionBeforeClosing", "DefaultActionBeforeClosing", "When closing records:", 2040},
    {"DefaultActionBeforePrintingPreviewingExporting",
     "DefaultActionBeforePrintingPreviewingExporting",
     "When previewing, printing or exporting invoice / quotation:", 2520},
    {"DefaultActionForRecordDeletion", "DefaultActionForRecordDeletion",
     "When deleteing records:", 3120},
    {"DefaultActionForInvoiceDeletion", "DefaultActionForInvoiceDeletion",
     "When deleting invoice:", 3600}};

// The number boxes of the Default Input tab: field, label, caption, label top.
const struct
{
    const char* field;
    const char* label;
    const char* caption;
    int top;
} kDefaultNumbers[] = {
    {"DefaultProductDiscountRate", "lblDefaultProductDiscountRate",
     "Individual Product Discount Rate (%)", 2565},
    {"DefaultCollectiveDiscountRate", "lblDefaultCollectiveDiscountRate",
     "Collective Discount Rate (%)", 3045},
    {"DefaultTaxRate", "lblDefaultProductTaxRate", "Tax Rate (%)", 3650},
    {"DefaultProductReorderLevel", "lblDefaultProductReorderLevel", "Product Reorder Level", 4250}};

// The registry name of the layout editor window. Edit buttons are enabled only when a factory is
// registered under it.
const QString kLayoutEditor = QStringLiteral("frmLayoutEditor");

} // namespace

frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    // The whole dialog uses 8-point text, the size the twip positions were laid out for.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    tbsOptions = new QTabWidget(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    const struct
    {
        const char* caption;
        const char* tip;
        const char* frameName;
        const char* frameCaption;
    } tabs[] = {
        {"Company Information", "Company General Information", "fmeLogoAndAddress",
         "Logo and Address"},
        {"General", "General Features of the Program", "fmeGeneralProgramOptions",
         "General Program Options"},
        {"Default Input", "Default Input Settings", "fmeDefaultInputSetup", "Default Input Setup"},
        {"Currency Settings", "Currency Settings", "fmeCurrencySettings", ""},
        {"Print", "Print Setup", "fmePrintAndPaperSetup", "Print and Paper Setup"}};
    QList<QWidget*> panels;
    // Five panels, one for each entry of tabs. Both loops and the build calls below rely on that
    // count.
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("picOptions(%1)").arg(i));
        tbsOptions->addTab(panel, QString::fromLatin1(tabs[i].caption));
        tbsOptions->setTabToolTip(i, QString::fromLatin1(tabs[i].tip));
        panels << panel;
    }

    // The positions were drawn for a narrow 8-point font. A wider font
    // stretches the whole window evenly, so that no tab or caption is cut.
    const double captionScale =
        fontMetrics().horizontalAdvance(QStringLiteral("Individual Product Discount Rate (%)")) /
        double(Twips::toPixels(2655 - 60));
    const double tabScale =
        tbsOptions->tabBar()->sizeHint().width() / double(Twips::toPixels(5895 - 60));
    // Never below 1, so the window grows for wide fonts but never shrinks. The scale must be set
    // before the first place() call.
    m_scale = std::max({1.0, captionScale, tabScale});
    setFixedSize(place(0, 0, 6150, 6000).size());
    tbsOptions->setGeometry(place(120, 120, 5895, 5325));
    QList<QWidget*> frames;
    for (int i = 0; i < 5; ++i) {
        // Each page's frame fills its panel; the page contents are placed inside the frame.
        frames << addFrame(panels.at(i), QString::fromLatin1(tabs[i].frameName),
                           QString::fromLatin1(tabs[i].frameCaption), place(0, 0, 5675, 4820));
    }
    buildCompanyPage(frames.at(0));
    buildGeneralPage(frames.at(1));
    buildDefaultInputPage(frames.at(2));
    buildCurrencyPage(frames.at(3));
    buildPrintPage(frames.at(4));

    cmdOK = addButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                      place(2490, 5535, 1095, 375));
    QPushButton* cmdCancel = addButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                                       place(3720, 5535, 1095, 375));
    QPushButton* cmdApply = addButton(this, QStringLiteral("cmdApply"), QStringLiteral("Apply"),
                                      place(4920, 5535, 1095, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    // Esc and the close box cancel as this button does: pending edits are dropped.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    NameControlsByCaptions(this);

    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The modulo wraps the index around: Ctrl+Tab on the last tab (index 4) goes back to tab 0.
    connect(nextTab, &QShortcut::activated, this, [this] {
        tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % tbsOptions->count());
    });

    // Pending currency changes of an earlier opening are not this dialog's. Only a buffer
    // that holds some is written to, so that a full disk is first told by what the user does.
    if (const DbResult<void> cleared = OptionsCurrencyBuffer::clear(MainConnection()); !cleared)
        ReportDatabaseFailure(QStringLiteral("The currency changes left unsaved by an earlier "
                                             "opening of the settings cannot be dropped."),
                              cleared.failure());
    // Must come after the pages are built, since it reaches controls through m_fieldControls and
    // the list and currency pointers.
    LoadOptionsIntoForm();
    limitTyping();

    // Centres the dialog in the primary screen's free area. Without a screen, the dialog keeps its
    // default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QRect frmOptions::place(int left, int top, int width, int height) const
{
    // Each part is scaled and rounded in twips before conversion. Example: with m_scale 1.2, a
    // left of 120 becomes 144 twips.
    return Twips::toPixels(QRect(qRound(left * m_scale), qRound(top * m_scale),
                                 qRound(width * m_scale), qRound(height * m_scale)));
}

void frmOptions::buildCompanyPage(QWidget* frame)
{
    QGroupBox* logoFrame = addFrame(frame, QStringLiteral("fmeCompanyLogo"),
                                    QStringLiteral("Company Logo"), place(120, 360, 2655, 2220));
    imgCompanyDisplayLogo = new QLabel(logoFrame);
    imgCompanyDisplayLogo->setObjectName(QStringLiteral("imgCompanyDisplayLogo"));
    imgCompanyDisplayLogo->setAccessibleName(QStringLiteral("Company Logo"));
    imgCompanyDisplayLogo->setFrameShape(QFrame::Box);
    imgCompanyDisplayLogo->setScaledContents(true);
    imgCompanyDisplayLogo->setGeometry(place(600, 240, 1455, 1455));
    // The filter lets a double-click on the picture load a logo (see eventFilter).
    imgCompanyDisplayLogo->installEventFilter(this);
    QPushButton* load =
        addButton(logoFrame, QStringLiteral("cmdLoadCompanyLogoImage"), QStringLiteral("Load"),
                  place(720, 1800, 615, 330), QStringLiteral("Load Company Logo Image"));
    QPushButton* clear =
        addButton(logoFrame, QStringLiteral("cmdClearCompanyLogoImage"), QStringLiteral("Clear"),
                  place(1440, 1800, 615, 330), QStringLiteral("Clear Company Logo Image"));
    connect(load, &QPushButton::clicked, this, &frmOptions::loadCompanyLogo);
    connect(clear, &QPushButton::clicked, this, &frmOptions::clearCompanyLogo);

    // Each label is named "lbl" plus the field and each box "txt" plus the field. The box sits 240
    // twips under its label top and is stored in m_fieldControls under the bare field name.
    for (const auto& t : kCompanyTexts) {
        const QString field = QString::fromLatin1(t.field);
        QLabel* label =
            addLabel(frame, QStringLiteral("lbl") + field, QString::fromLatin1(t.caption),
                     place(t.left, t.top, t.width, kLabelHeight));
        m_fieldControls.insert(
            field, addBox<QLineEdit>(frame, QStringLiteral("txt") + field,
                                     place(t.left, t.top + 240, t.width, kTextBoxHeight), label));
    }
}

void frmOptions::buildGeneralPage(QWidget* frame)
{
    for (const auto& c : kGeneralChoices) {
        const QString field = QString::fromLatin1(c.field);
        // Only the entry at 2520 has a caption long enough to wrap, and it is recognised by its
        // top. Its label is 435 twips tall instead of the drop-down height; moving that entry's
        // top loses the wrap.
        const bool twoLines = c.top == 2520;
        QLabel* label =
            addLabel(frame, QStringLiteral("lbl") + field, QString::fromLatin1(c.caption),
                     place(120, c.top, 2235, twoLines ? 435 : kComboHeight));
        label->setWordWrap(twoLines);
        m_fieldControls.insert(field, addDropDown(frame, QStringLiteral("cbo") + field,
                                                  place(2400, c.top, 3135, kComboHeight), label));
        // After the third choice (top 1320), a rule separates the loading modes from the actions.
        if (c.top == 1320)
            addSeparator(frame, place(120, 1800, 5380, 40));
    }
}

void frmOptions::buildChoiceList(QWidget* frame, const ChoiceListPlace& at, const QString& kind,
                                 const QString& caption, const QString& deleteCaption)
{
    const int left = at.left;
    QLabel* label = addLabel(frame, QStringLiteral("lblDefault") + kind, caption,
                             place(left, at.labelTop, 2655, at.listTop - at.labelTop));
    // Keyed by object name, for example "lblDefaultPaymentMethod", the same name kOptionLabels
    // gives, so showOptionLabels can find and colour it.
    m_optionLabels.insert(label->objectName(), label);
    auto* list = addBox<QListWidget>(frame, QStringLiteral("lst") + kind,
                                     place(left, at.listTop, 2655, at.listHeight), label);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A list, unlike a box, does not take its name from its label.
    list->setAccessibleName(caption);
    // The hint leads to the Delete button beside it; it names no control.
    addLabel(frame, QStringLiteral("lblDelete") + kind, deleteCaption,
             place(left, at.deleteTop, 1900, 255));
    // The words a screen reader says: "Payment Method", not "PaymentMethod".
    QString words = kind;
    // "PaymentMethod" becomes "Payment Method", "PaymentTerms" becomes "Payment Terms", and
    // "ShippingMethod" becomes "Shipping Method".
    words.replace(QStringLiteral("Method"), QStringLiteral(" Method"));
    words.replace(QStringLiteral("Terms"), QStringLiteral(" Terms"));
    QPushButton* remove =
        addButton(frame, QStringLiteral("cmdDelete") + kind, QStringLiteral("Delete"),
                  place(left + 1920, at.deleteTop, 735, 255), QStringLiteral("Delete ") + words);
    // The add box has no label to name it (nullptr), so it gets its accessible name on the next
    // line.
    auto* box = addBox<QLineEdit>(frame, QStringLiteral("txtAdd") + kind,
                                  place(left, at.addTop, 1815, kTextBoxHeight), nullptr);
    box->setAccessibleName(QStringLiteral("New ") + words);
    QPushButton* add =
        addButton(frame, QStringLiteral("cmdAdd") + kind, QStringLiteral("Add"),
                  place(left + 1920, at.addButtonTop, 735, 255), QStringLiteral("Add ") + words);

    const bool terms = kind == QLatin1String("PaymentTerms");
    // Picks the messages per kind. PaymentMethod gets 605 when its box is empty and 603 when
    // nothing is selected. ShippingMethod gets 606 and 604. PaymentTerms gets 608 for no
    // selection; its empty case is handled by addPaymentTerms instead.
    const int emptyMessage = kind == QLatin1String("PaymentMethod") ? 605 : 606;
    const int noSelectionMessage =
        terms ? 608 : (kind == QLatin1String("PaymentMethod") ? 603 : 604);
    connect(remove, &QPushButton::clicked, this,
            [this, list, noSelectionMessage] { deleteListEntry(list, noSelectionMessage); });
    // Payment terms go through OptionsValidator; the other two lists refuse only an empty box.
    if (terms)
        addsWith({box}, add, [this] { return addPaymentTerms(); });
    else
        addsWith({box}, add,
                 [this, list, box, emptyMessage] { return addListEntry(list, box, emptyMessage); });
}

void frmOptions::buildDefaultInputPage(QWidget* frame)
{
    buildChoiceList(frame, {120, 360, 600, 1035, 1680, 2040, 2040}, QStringLiteral("PaymentMethod"),
                    QStringLiteral("Select Default Payment Method"),
                    QStringLiteral("Selete a method above to"));
    addSeparator(frame, place(120, 2380, 5380, 40));
    buildChoiceList(frame, {120, 2570, 2760, 1230, 4080, 4440, 4440},
                    QStringLiteral("PaymentTerms"),
                    QStringLiteral("Select Default Payment Terms (Days)"),
                    QStringLiteral("Selete a terms above to"));
    buildChoiceList(frame, {2880, 360, 600, 1035, 1680, 2025, 2040},
                    QStringLiteral("ShippingMethod"),
                    QStringLiteral("Select Default Shipping Method"),
                    QStringLiteral("Selete a method above to"));
    // buildChoiceList does not return its list, so the lists are found by name afterwards.
    // findChild searches every descendant of the dialog.
    lstPaymentMethod = findChild<QListWidget*>(QStringLiteral("lstPaymentMethod"));
    lstPaymentTerms = findChild<QListWidget*>(QStringLiteral("lstPaymentTerms"));
    lstShippingMethod = findChild<QListWidget*>(QStringLiteral("lstShippingMethod"));

    for (const auto& n : kDefaultNumbers) {
        const QString field = QString::fromLatin1(n.field);
        QLabel* label =
            addLabel(frame, QString::fromLatin1(n.label), QString::fromLatin1(n.caption),
                     place(2880, n.top, 2655, 195 + 45));
        m_optionLabels.insert(label->objectName(), label);
        m_fieldControls.insert(
            field, addBox<QLineEdit>(frame, QStringLiteral("txt") + field,
                                     place(2880, n.top + 195, 2655, kTextBoxHeight), label));
    }
}

void frmOptions::buildCurrencyPage(QWidget* frame)
{
    QGroupBox* defaults =
        addFrame(frame, QStringLiteral("fmeSelectDefaultCurrency"),
                 QStringLiteral("Select Default Currency"), place(120, 120, 2655, 1815));
    const struct
    {
        const char* field;
        const char* name;
        const char* label;
        const char* caption;
        int top;
    } defaultCurrencies[] = {
        {"DefaultBaseCurrency", "cboBaseCurrency", "lblDefaultBaseCurrency", "Base Currency", 240},
        {"DefaultReportingCurrency", "cboReportingCurrency", "lblDefaultReportingCurrency",
         "Reporting Currency", 960}};
    for (const auto& c : defaultCurrencies) {
        QLabel* label = addLabel(defaults, QString::fromLatin1(c.label),
                                 QString::fromLatin1(c.caption), place(120, c.top, 2415, 240));
        m_optionLabels.insert(label->objectName(), label);
        m_fieldControls.insert(QString::fromLatin1(c.field),
                               addDropDown(defaults, QString::fromLatin1(c.name),
                                           place(120, c.top + 240, 2415, kComboHeight), label));
    }
    // Found by name for the same reason as the payment lists.
    cboBaseCurrency = findChild<QComboBox*>(QStringLiteral("cboBaseCurrency"));
    cboReportingCurrency = findChild<QComboBox*>(QStringLiteral("cboReportingCurrency"));

    QGroupBox* removal =
        addFrame(frame, QStringLiteral("fmeDeleteCurrency"), QStringLiteral("Delete a Currency"),
                 place(120, 2040, 2655, 1095));
    // The delete drop-down has no label (nullptr), so it is named for screen readers on the next
    // line.
    cboDeleteCurrency = addDropDown(removal, QStringLiteral("cboDeleteCurrency"),
                                    place(120, 360, 2415, kComboHeight), nullptr);
    cboDeleteCurrency->setAccessibleName(QStringLiteral("Currency to delete"));
    addLabel(removal, QStringLiteral("lblDeleteCurrency"), QStringLiteral("Selete a currency to"),
             place(120, 720, 1750, 255));
    QPushButton* remove =
        addButton(removal, QStringLiteral("cmdDeleteCurrency"), QStringLiteral("Delete"),
                  place(1920, 720, 615, 255), QStringLiteral("Delete Currency"));
    connect(remove, &QPushButton::clicked, this, &frmOptions::deleteCurrency);

    QGroupBox* addition = addFrame(frame, QStringLiteral("fmeAddCurrency"),
                                   QStringLiteral("Add a Currency"), place(2880, 120, 2655, 3015));
    const struct
    {
        const char* name;
        const char* caption;
        int top;
        QLineEdit** box;
    } parts[] = {{"CurrencyCountry", "Country (e.g, U.S.)", 240, &txtCurrencyCountry},
                 {"CurrencyName", "Currency Name (e.g, Dollars)", 840, &txtCurrencyName},
                 {"CurrencyCode", "Currency Code (e.g, USD)", 1440, &txtCurrencyCode},
                 {"CurrencySymbol", "Currency Symbol (e.g, $)", 2040, &txtCurrencySymbol}};
    for (const auto& p : parts) {
        const QString name = QString::fromLatin1(p.name);
        QLabel* label = addLabel(addition, QStringLiteral("lbl") + name,
                                 QString::fromLatin1(p.caption), place(120, p.top, 2415, 240));
        *p.box = addBox<QLineEdit>(addition, QStringLiteral("txt") + name,
                                   place(120, p.top + 240, 2415, kTextBoxHeight), label);
    }
    QPushButton* add = addButton(addition, QStringLiteral("cmdAddCurrency"), QStringLiteral("Add"),
                                 place(1920, 2640, 615, 255), QStringLiteral("Add Currency"));
    // The four boxes form one addition. Enter in any of them, and OK's addTypedEntries, add the
    // currency as soon as one box holds typed text.
    addsWith({txtCurrencyCountry, txtCurrencyName, txtCurrencyCode, txtCurrencySymbol}, add,
             [this] { return addCurrency(); });

    addSeparator(frame, place(120, 3220, 5380, 40));
    const struct
    {
        const char* field;
        const char* caption;
        int top;
    } symbols[] = {{"ThousandSymbol", "Thousand Symbol (e.g, \",\" )", 3360},
                   {"DecimalSymbol", "Decimal Symbol (e.g, \".\" )", 4080}};
    for (const auto& s : symbols) {
        const QString field = QString::fromLatin1(s.field);
        QLabel* label = addLabel(frame, QStringLiteral("lbl") + field,
                                 QString::fromLatin1(s.caption), place(240, s.top, 2415, 240));
        m_fieldControls.insert(
            field, addBox<QLineEdit>(frame, QStringLiteral("txt") + field,
                                     place(240, s.top + 240, 2415, kTextBoxHeight), label));
    }
}

void frmOptions::buildPrintPage(QWidget* frame)
{
    const QString paperCaption = QStringLiteral("Report paper size for printing and preview:");
    QLabel* paper =
        addLabel(frame, QStringLiteral("lblPaperSize"), paperCaption, place(120, 360, 3180, 315));
    m_fieldControls.insert(QStringLiteral("PaperSize"),
                           addDropDown(frame, QStringLiteral("cboPaperSize"),
                                       place(3360, 360, 2175, kComboHeight), paper));
    addSeparator(frame, place(120, 820, 5380, 40));
    addLabel(frame, QStringLiteral("lblDefaultPrintLayout"), QStringLiteral("Default Print Layout"),
             place(120, 960, 3000, 240));

    const bool editorAvailable = WindowRegistry::hasFactory(kLayoutEditor);
    int top = 1320;
    // One row per layout kind, starting at 1320 twips and 360 twips apart.
    for (const OptionsLayoutKind& kind : OptionsLayoutKind::all()) {
        QLabel* label = addLabel(frame, QStringLiteral("lbl%1PrintLayoutName").arg(kind.type()),
                                 kind.caption(), place(120, top, 1300, kComboHeight));
        m_fieldControls.insert(
            kind.settingField(),
            addDropDown(frame, kind.comboName(), place(1440, top, 2415, kComboHeight), label));
        // "Quotation :" becomes "Quotation layout" for a screen reader.
        const QString words = kind.caption().chopped(2) + QStringLiteral(" layout");
        // chopped(2) drops the last two characters, the " :" of the caption.
        QPushButton* edit = addButton(frame, kind.editButtonName(), QStringLiteral("Edit..."),
                                      place(3960, top, 735, 300), QStringLiteral("Edit ") + words);
        // Only the accessible name gets the dots; the tooltip that addButton set stays "Edit "
        // plus the words.
        edit->setAccessibleName(QStringLiteral("Edit... ") + words);
        edit->setEnabled(editorAvailable);
        QPushButton* remove =
            addButton(frame, kind.deleteButtonName(), QStringLiteral("Delete"),
                      place(4800, top, 735, 300), QStringLiteral("Delete ") + words);
        const OptionsLayoutKind* k = &kind;
        connect(edit, &QPushButton::clicked, this, [this, k] { editLayout(*k); });
        connect(remove, &QPushButton::clicked, this, [this, k] { queueLayoutDeletion(*k); });
        top += 360;
    }

    addSeparator(frame, place(120, 2860, 5380, 40));
    const struct
    {
        const char* field;
        const char* label;
        const char* caption;
        int top;
    } footers[] = {
        {"DefaultFooter", "lblDefaultInvoiceFooter", "Default Invoice Footer", 3000},
        {"DefaultQuotationFooter", "lblDefaultQuotationFooter", "Default Quotation Footer", 3870}};
    for (const auto& f : footers) {
        const QString field = QString::fromLatin1(f.field);
        QLabel* label = addLabel(frame, QString::fromLatin1(f.label),
                                 QString::fromLatin1(f.caption), place(120, f.top, 5415, 210));
        m_optionLabels.insert(label->objectName(), label);
        auto* box = addBox<MultiLineBox>(frame, QStringLiteral("txt") + field,
                                         place(120, f.top + 210, 5415, 525), label);
        // The vertical scroll bar is always shown.
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves on, so that the dialog works by keyboard alone.
        box->setTabChangesFocus(true);
        m_fieldControls.insert(field, box);
    }
}

// Matches without regard to case. An unknown category leaves tab 0, Company Information. The
// labels are then recoloured for the new category.
void frmOptions::setOptionCategory(const QString& category)
{
    m_optionCategory = category;
    int tab = 0;
    for (const auto& c : kCategories) {
        if (category.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            tab = c.tab;
    }
    tbsOptions->setCurrentIndex(tab);
    showOptionLabels();
}

void frmOptions::setDefaultInputOptionName(const QString& name)
{
    m_defaultInputOptionName = name;
    showOptionLabels();
}

void frmOptions::showOptionLabels()
{
    // First every label gets the default palette back, so a label coloured for an earlier category
    // or option does not stay red.
    for (QLabel* label : std::as_const(m_optionLabels))
        label->setPalette(QPalette());
    // Example: category "DefaultInput" with option "TaxRate" turns lblDefaultProductTaxRate red.
    // Both setters call this, so they can run in either order.
    for (const auto& o : kOptionLabels) {
        if (m_optionCategory.compare(QLatin1String(o.category), Qt::CaseInsensitive) != 0 ||
            m_defaultInputOptionName.compare(QLatin1String(o.option), Qt::CaseInsensitive) != 0)
            continue;
        // Every label named in kOptionLabels is inserted into m_optionLabels by the build methods,
        // so this lookup finds one.
        QLabel* label = m_optionLabels.value(QString::fromLatin1(o.label));
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(red);
    }
}

void frmOptions::LoadOptionsIntoForm()
{
    const DbResult<RecordSet> row =
        GetADORecordSet(OptionsConnection(), QStringLiteral("tblOptions"), QString(), QVariant());
    // When the settings row cannot be read, or holds no record, the method returns before filling
    // anything, and every list and drop-down stays empty.
    if (!row) {
        ReportDatabaseFailure(QStringLiteral("The settings cannot be read."), row.failure());
        return;
    }
    if (row->isEmpty())
        return;
    QList<DbFailure> unread;
    // Failures are collected instead of reported one by one; the end of the method reports once,
    // with the first.
    const auto fill = [&unread](QComboBox* combo, const QString& category) {
        const DbResult<void> filled = FillComboBoxFromTable(
            combo, MainConnection(), QStringLiteral("tblSettings_Combox"),
            QStringLiteral("ComboxCategory"), category, QStringLiteral("ComboxItem"), true);
        if (!filled)
            unread << filled.failure();
    };
    const auto control = [this](const char* field) {
        return m_fieldControls.value(QString::fromLatin1(field));
    };

    QString error;
    const QImage logo = CompanyLogo::read(AppGlobals::CompanyLogoPath, &error);
    // An image that could not be read gives an empty picture.
    imgCompanyDisplayLogo->setPixmap(QPixmap::fromImage(logo));
    imgCompanyDisplayLogo->setToolTip(QStringLiteral("Company Logo Image"));
    findChild<QPushButton*>(QStringLiteral("cmdLoadCompanyLogoImage"))
        ->setToolTip(QStringLiteral("Load Company Logo Image (Square in shape)"));

    for (const auto& t : kCompanyTexts)
        static_cast<QLineEdit*>(control(t.field))->setText(row->text(QString::fromLatin1(t.field)));

    for (const auto& c : kGeneralChoices) {
        auto* combo = static_cast<QComboBox*>(control(c.field));
        fill(combo, QString::fromLatin1(c.category));
        // The entries must be filled before the stored value can be selected among them.
        selectEntry(combo, row->text(QString::fromLatin1(c.field)));
    }

    const struct
    {
        QListWidget* list;
        const char* category;
        const char* field;
    } lists[] = {{lstPaymentMethod, "PaymentMethod", "DefaultPaymentMethod"},
                 {lstPaymentTerms, "PaymentTerms", "DefaultPaymentTerms"},
                 {lstShippingMethod, "ShippingMethod", "DefaultShippingMethod"}};
    for (const auto& l : lists) {
        const DbResult<void> filled =
            FillListBoxFromTable(l.list, MainConnection(), QStringLiteral("tblSettings_Combox"),
                                 QStringLiteral("ComboxCategory"), QString::fromLatin1(l.category),
                                 QStringLiteral("ComboxItem"), false);
        if (!filled)
            unread << filled.failure();
        // A stored value that is not in the list leaves it with no selection, so formValues then
        // sends no default for it.
        selectEntry(l.list, row->text(QString::fromLatin1(l.field)));
    }

    for (QComboBox* combo : {cboBaseCurrency, cboReportingCurrency, cboDeleteCurrency})
        FillCurrencyCombo(combo);
    // The defaults in use since the settings were last loaded, as documents see them.
    selectEntry(cboBaseCurrency, OptionsRecord.DefaultBaseCurrency);
    selectEntry(cboReportingCurrency, OptionsRecord.DefaultReportingCurrency);
    // The delete drop-down starts on the first currency, or on none when there are no currencies.
    cboDeleteCurrency->setCurrentIndex(cboDeleteCurrency->count() > 0 ? 0 : -1);

    for (const auto& n : kDefaultNumbers)
        static_cast<QLineEdit*>(control(n.field))->setText(row->text(QString::fromLatin1(n.field)));
    for (const char* footer : {"DefaultFooter", "DefaultQuotationFooter"})
        static_cast<QPlainTextEdit*>(control(footer))
            ->setPlainText(row->text(QString::fromLatin1(footer)));

    auto* paper = static_cast<QComboBox*>(control("PaperSize"));
    fill(paper, QStringLiteral("PaperSize"));
    selectEntry(paper, row->text(QStringLiteral("PaperSize")));

    for (const char* symbol : {"ThousandSymbol", "DecimalSymbol"})
        static_cast<QLineEdit*>(control(symbol))->setText(row->text(QString::fromLatin1(symbol)));

    for (const OptionsLayoutKind& kind : OptionsLayoutKind::all()) {
        auto* combo = static_cast<QComboBox*>(m_fieldControls.value(kind.settingField()));
        const DbResult<QStringList> names = kind.layoutNames(OptionsConnection());
        // A kind whose layout names cannot be read is skipped: its drop-down stays empty and
        // unselected.
        if (!names) {
            unread << names.failure();
            continue;
        }
        combo->addItems(*names);
        selectEntry(combo, row->text(kind.settingField()));
    }

    // However many lists failed, a single message appears, carrying the first failure.
    if (!unread.isEmpty())
        ReportDatabaseFailure(QStringLiteral("Some lists of the settings cannot be read."),
                              unread.first());
}

void frmOptions::limitTyping()
{
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        // An editable drop-down holds a QLineEdit of its own; the parent test leaves those out.
        // The company name gets 100 characters and the other boxes 50; the multi-line footers get
        // 255.
        if (!qobject_cast<QComboBox*>(box->parent()))
            SetTextBoxMaxLength(box,
                                box->objectName() == QLatin1String("txtCompanyName") ? 100 : 50);
    }
    for (QPlainTextEdit* box : findChildren<QPlainTextEdit*>())
        SetTextBoxMaxLength(box, 255);
}

OptionsFormValues frmOptions::formValues() const
{
    OptionsFormValues values;
    // Each control is read by its kind. A drop-down with no selection is left out of fields, which
    // is how an unmatched stored value is kept when saving.
    for (auto it = m_fieldControls.constBegin(); it != m_fieldControls.constEnd(); ++it) {
        if (const auto* box = qobject_cast<const QLineEdit*>(it.value()))
            values.fields.insert(it.key(), box->text());
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(it.value()))
            values.fields.insert(it.key(), text->toPlainText());
        else if (const auto* combo = qobject_cast<const QComboBox*>(it.value());
                 combo && combo->currentIndex() >= 0)
            values.fields.insert(it.key(), combo->currentText());
    }
    const struct
    {
        const QListWidget* list;
        QStringList* entries;
        const char* field;
    } lists[] = {{lstPaymentMethod, &values.paymentMethods, "DefaultPaymentMethod"},
                 {lstPaymentTerms, &values.paymentTerms, "DefaultPaymentTerms"},
                 {lstShippingMethod, &values.shippingMethods, "DefaultShippingMethod"}};
    // Every entry of each list is passed on. Its default goes into fields only when an entry is
    // selected.
    for (const auto& l : lists) {
        *l.entries = entries(l.list);
        if (const QListWidgetItem* selected = selectedEntry(l.list))
            values.fields.insert(QString::fromLatin1(l.field), selected->text());
    }
    return values;
}

bool frmOptions::ValidateOptions()
{
    OptionsFormValues values = formValues();
    const OptionsValidator::Result result = OptionsValidator::validate(values);
    // The number boxes get back whatever text validate left in values for their fields, whether or
    // not the check passed.
    for (const auto& n : kDefaultNumbers) {
        const QString field = QString::fromLatin1(n.field);
        auto* box = static_cast<QLineEdit*>(m_fieldControls.value(field));
        if (box->text() != values.fields.value(field))
            box->setText(values.fields.value(field));
    }
    if (result.ok)
        return true;
    // The control to point at defaults to the field's own control. A payment-terms fault points at
    // the terms list, and messages 601, 602 and 610 point at the matching Add box.
    QWidget* culprit = m_fieldControls.value(result.field);
    if (result.field == QLatin1String("DefaultPaymentTerms"))
        culprit = lstPaymentTerms;
    else if (result.message == 601)
        culprit = findChild<QLineEdit*>(QStringLiteral("txtAddPaymentMethod"));
    else if (result.message == 602)
        culprit = findChild<QLineEdit*>(QStringLiteral("txtAddShippingMethod"));
    else if (result.message == 610)
        culprit = findChild<QLineEdit*>(QStringLiteral("txtAddPaymentTerms"));
    ShowRefusal(result.message, culprit);
    return false;
}

bool frmOptions::SaveOptions()
{
    const OptionsSaver::Result result = OptionsSaver::save(formValues(), m_layoutDeletions);
    // The deletion queue is cleared only when the settings row was saved, so a failed save keeps
    // the queued layouts for the next Apply or OK.
    if (result.settingsSaved)
        m_layoutDeletions.clear();
    if (!result.ok()) {
        // The normal pointer over the message box.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        if (result.cause)
            ReportDatabaseFailure(result.failure, *result.cause);
        else
            showFailure(result.failure);
        QGuiApplication::restoreOverrideCursor();
    }
    // True only when both the settings row and the lists were saved.
    return result.settingsSaved && result.listsSaved;
}

void frmOptions::cmdOK_Click()
{
    // Text left in an Add box is added first, so it counts in the saved lists. A refusal there
    // stops OK before validation. The busy pointer shows only while saving.
    if (!addTypedEntries() || !ValidateOptions())
        return;
    BusyPointer busy;
    if (SaveOptions())
        accept();
}

void frmOptions::cmdApply_Click()
{
    // Apply checks too: an unchecked rate or level would be stored in the
    // settings row, and the program could no longer read its settings.
    if (addTypedEntries() && ValidateOptions())
        SaveOptions();
}

bool frmOptions::addListEntry(QListWidget* list, QLineEdit* box, int emptyMessage)
{
    if (box->text().isEmpty()) {
        ShowRefusal(emptyMessage, box);
        return false;
    }
    list->addItem(box->text());
    box->clear();
    box->setFocus();
    return true;
}

bool frmOptions::addPaymentTerms()
{
    auto* box = findChild<QLineEdit*>(QStringLiteral("txtAddPaymentTerms"));
    QString text = box->text();
    // The check may change the text, and a refused text is written back into the box. setText
    // clears the box's modified flag, so holdsTypedEntry then sees nothing typed, and OK does not
    // try the refused term again.
    const OptionsValidator::Result result = OptionsValidator::checkNewPaymentTerm(text);
    if (!result.ok) {
        box->setText(text);
        ShowRefusal(result.message, box);
        return false;
    }
    lstPaymentTerms->addItem(box->text());
    box->clear();
    box->setFocus();
    return true;
}

void frmOptions::deleteListEntry(QListWidget* list, int noSelectionMessage)
{
    QListWidgetItem* selected = selectedEntry(list);
    if (!selected) {
        ShowMessage(noSelectionMessage);
        return;
    }
    // takeItem hands the item over to the caller, and delete frees it.
    delete list->takeItem(list->row(selected));
    // The first entry becomes the default of the setting.
    if (list->count() > 0)
        list->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

bool frmOptions::addCurrency()
{
    const struct
    {
        QLineEdit* box;
        int message;
    } required[] = {{txtCurrencyCountry, 613},
                    {txtCurrencyName, 614},
                    {txtCurrencyCode, 615},
                    {txtCurrencySymbol, 616}};
    // Checked in order: country, name, code, symbol. The first empty box is refused.
    for (const auto& r : required) {
        if (r.box->text().trimmed().isEmpty()) {
            ShowRefusal(r.message, r.box);
            return false;
        }
    }
    // Documents find a currency's symbol by the first three characters of its display text.
    if (txtCurrencyCode->text().trimmed().size() != 3) {
        BringToField(txtCurrencyCode);
        showFailure(QStringLiteral("The Currency Code must have three characters (e.g, USD).  "
                                   "Please input a three-character code."));
        return false;
    }
    // Written to the buffer at once. On failure the boxes keep their text so the user can try
    // again.
    if (const DbResult<void> added = OptionsCurrencyBuffer::appendAdd(
            MainConnection(), txtCurrencyCode->text(), txtCurrencyCountry->text(),
            txtCurrencyName->text(), txtCurrencySymbol->text());
        !added) {
        ReportDatabaseFailure(QStringLiteral("The currency cannot be added."), added.failure());
        return false;
    }
    const QString display = OptionsCurrencyBuffer::displayText(
        txtCurrencyCode->text(), txtCurrencyCountry->text(), txtCurrencyName->text());
    for (QLineEdit* box : {txtCurrencyCountry, txtCurrencyName, txtCurrencyCode, txtCurrencySymbol})
        box->clear();
    // Appended at the end, the new entry leaves every selection as it was.
    for (QComboBox* combo : {cboBaseCurrency, cboReportingCurrency, cboDeleteCurrency})
        combo->addItem(display);
    txtCurrencyCountry->setFocus();
    return true;
}

void frmOptions::deleteCurrency()
{
    const QString deleted = cboDeleteCurrency->currentText();
    if (deleted.trimmed().isEmpty()) {
        ShowMessage(617);
        return;
    }
    // Every document names a base and a reporting currency.
    if (cboDeleteCurrency->count() < 2) {
        showFailure(QStringLiteral("The last currency cannot be deleted.  Please add another "
                                   "currency before deleting this one."));
        return;
    }
    if (const DbResult<void> noted = OptionsCurrencyBuffer::appendDelete(MainConnection(), deleted);
        !noted) {
        ReportDatabaseFailure(QStringLiteral("The currency cannot be deleted."), noted.failure());
        return;
    }
    // Selections are kept. A drop-down with no selection stays that way, one on another currency
    // is reselected by its text, and one on the deleted currency falls to the first entry left.
    for (QComboBox* combo : {cboBaseCurrency, cboReportingCurrency}) {
        const QString noted = combo->currentText();
        const bool hadSelection = combo->currentIndex() >= 0;
        removeEntries(combo, deleted);
        if (!hadSelection)
            combo->setCurrentIndex(-1);
        else if (noted.compare(deleted, Qt::CaseInsensitive) != 0)
            selectEntry(combo, noted);
        else
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
    removeEntries(cboDeleteCurrency, deleted);
    cboDeleteCurrency->setCurrentIndex(cboDeleteCurrency->count() > 0 ? 0 : -1);
}

void frmOptions::queueLayoutDeletion(const OptionsLayoutKind& kind)
{
    auto* combo = static_cast<QComboBox*>(m_fieldControls.value(kind.settingField()));
    // Message 607 refuses when fewer than two layouts are listed, so each kind keeps one. With no
    // selection, nothing is queued.
    if (combo->count() < 2) {
        ShowMessage(607);
        return;
    }
    if (combo->currentIndex() < 0) {
        showFailure(QStringLiteral("Please select a layout first."));
        return;
    }
    // Only queued here; OptionsSaver carries out the deletion on the next successful save.
    m_layoutDeletions.add(kind, combo->currentText());
    combo->removeItem(combo->currentIndex());
    // The first remaining layout becomes the kind's default when the settings are saved.
    combo->setCurrentIndex(0);
}

void frmOptions::editLayout(const OptionsLayoutKind& kind)
{
    auto* combo = static_cast<QComboBox*>(m_fieldControls.value(kind.settingField()));
    const QString noted = combo->currentText();
    QWidget* editor = WindowRegistry::create(kLayoutEditor);
    if (!editor)
        return;
    // The editor gets its settings as named properties before it is shown modally.
    editor->setProperty("mconLayoutTableConnection", AppGlobals::OptionsConnectionName);
    editor->setProperty("msLayoutTableName", kind.table());
    editor->setProperty("msLayoutBufferTableName", QStringLiteral("tblLayoutBuffer"));
    editor->setProperty("msLayoutType", kind.type());
    editor->setProperty("msPrintLayoutName", noted);
    editor->setProperty("msDefautPrintLayoutName", kind.defaultLayoutName(OptionsRecord));
    ShowModalWindow(editor);

    // The editor may have saved the layout under a new name.
    const DbResult<QStringList> names = kind.layoutNames(OptionsConnection());
    if (!names) {
        ReportDatabaseFailure(QStringLiteral("The list of layouts cannot be read again."),
                              names.failure());
        return;
    }
    // After the editor closes, the names are read again. Layouts still queued for deletion are
    // removed from the new list, and the earlier name is selected again without regard to case; if
    // it is gone, the first layout is selected.
    combo->clear();
    combo->addItems(*names);
    m_layoutDeletions.removeQueuedLayoutsFromCombo(combo, kind.type());
    const int again = combo->findText(noted, Qt::MatchFixedString);
    combo->setCurrentIndex(again >= 0 ? again : (combo->count() > 0 ? 0 : -1));
}

void frmOptions::loadCompanyLogo()
{
    MessageService::FileRequest request;
    request.mode = MessageService::FileMode::Open;
    request.title = QStringLiteral("Load company logo image");
    request.filter = CompanyLogo::fileFilter();
    request.parent = this;
    const QString path = MessageService::instance().fileDialog(request);
    if (path.isEmpty())
        return;
    QString error;
    const QImage picture = CompanyLogo::read(path, &error);
    if (picture.isNull()) {
        showFailure(error);
        return;
    }
    // When the save fails, an empty image reaches showWrittenLogo, which shows the error and
    // leaves the current picture.
    showWrittenLogo(CompanyLogo::save(picture, AppGlobals::CompanyLogoPath, &error) ? picture
                                                                                    : QImage(),
                    error);
}

void frmOptions::clearCompanyLogo()
{
    QString error;
    // saveBlank's returned image goes straight to showWrittenLogo: a null image means the error is
    // shown.
    showWrittenLogo(CompanyLogo::saveBlank(AppGlobals::BlankCompanyLogoPath,
                                           AppGlobals::CompanyLogoPath, &error),
                    error);
}

void frmOptions::showWrittenLogo(const QImage& written, const QString& error)
{
    // A logo not written leaves the one in the file shown.
    if (written.isNull())
        showFailure(error);
    else
        imgCompanyDisplayLogo->setPixmap(QPixmap::fromImage(written));
}

void frmOptions::showFailure(const QString& text)
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                              MessageService::Icon::Exclamation);
}

void frmOptions::addsWith(const QList<QLineEdit*>& boxes, QPushButton* button,
                          std::function<bool()> add)
{
    // The button's result is discarded. The boxes are watched for Enter, and m_additions is shared
    // with addTypedEntries and eventFilter.
    connect(button, &QPushButton::clicked, this, add);
    for (QLineEdit* box : boxes)
        box->installEventFilter(this);
    m_additions.append({boxes, button, std::move(add)});
}

bool frmOptions::addTypedEntries()
{
    // Additions are tried in the order they were registered: payment method, payment terms,
    // shipping method, then currency. The first refusal stops the rest, and additions already made
    // stay in place.
    for (const Addition& a : std::as_const(m_additions)) {
        if (std::any_of(a.boxes.cbegin(), a.boxes.cend(), holdsTypedEntry) && !a.add())
            return false;
    }
    return true;
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the logo opens the same file dialog as Load.
    if (watched == imgCompanyDisplayLogo && event->type() == QEvent::MouseButtonDblClick) {
        loadCompanyLogo();
        return true;
    }
    // Enter in a box beside Add adds what the user typed there; in one that holds nothing
    // typed it is OK's, as in every other box.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const auto beside =
            std::find_if(m_additions.cbegin(), m_additions.cend(),
                         [box](const Addition& a) { return a.boxes.contains(box); });
        // Plain Enter, or keypad Enter, where the keypad modifier alone is allowed. Any other
        // modifier lets the key through untouched.
        if (beside != m_additions.cend() &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            (holdsTypedEntry(box) ? beside->button : cmdOK)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened on the company details, typing starts in the company name, its
    // text selected, as in the record windows: what is typed replaces it.
    if (!event->spontaneous() && tbsOptions->currentIndex() == 0)
        FocusFirstEntryBox(ReadingOrder(tbsOptions->currentWidget()));
}
