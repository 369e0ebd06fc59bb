/*
 * Provides the shared editor for one document of a kind (its tables, captions, messages and window
 * names all come from DocumentKind), with per-kind hooks such as addOwnTools, loadOwnFields and
 * processOwnCommand called at fixed points. The opener sets the action and key properties,
 * buildWindow builds the widgets, and the first show runs formLoad. For add and copy, formLoad
 * writes a header row at once so lines can attach to its key; for edit, it reads the row and
 * snapshots the lines. Typed values take effect through actOnEntry handlers when a box is left or
 * Return is pressed, and commitEntries forces them before every command. Saving validates and
 * writes the header, then informs the opening list. Leaving unsaved deletes a new row or restores
 * the snapshot, and keepAsUnchanged sets the baseline that hasUnsavedChanges compares with.
 */
#include "DocumentEditor.h"

#include "AccessKeys.h"
#include "AppGlobals.h"
#include "ChoiceBoxes.h"
#include "CommandGate.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "CurrencyList.h"
#include "CustomerAndSalesPersonPickers.h"
#include "CustomerAndSalesPersonWindows.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DateBoxes.h"
#include "DateText.h"
#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentLineGrid.h"
#include "DocumentLines.h"
#include "DocumentRules.h"
#include "DocumentServices.h"
#include "DocumentValidation.h"
#include "FailureReporter.h"
#include "HeldMessages.h"
#include "LayoutStore.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "PrintLayout.h"
#include "RecordIdProposal.h"
#include "RecordTable.h"
#include "Refusal.h"
#include "StandardMenus.h"
#include "StartUp.h"
#include "TabOrder.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "TypedEntry.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The key clearForm binds the lines grid to, so the grid shows no earlier document's lines until a
// real key is bound.
const QString kNoDocument = QStringLiteral("UWillNotGetMe");
// The property on txtID holding the document key; clearForm empties it and setDocumentKey sets it.
const char* const kTag = "Tag";

} // namespace

// The box's width follows the minimum content length of 8 characters, not the longest item, so
// long option lists do not widen the header.
QComboBox* DocumentEditor::choiceBox(const QString& name, bool editable)
{
    auto* box = editable ? NewEditableChoiceBox() : new QComboBox;
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

QLineEdit* DocumentEditor::textBox(const QString& name)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

QPushButton* DocumentEditor::button(const QString& name, const QString& text, const QString& tip)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(tip);
    return b;
}

DateBox* DocumentEditor::datePicker(const QString& name)
{
    auto* picker = new DateBox;
    picker->setObjectName(name);
    return picker;
}

namespace {

// Sorting the model can move the current row, so the text is restored afterwards. A non-editable
// box whose text is no longer an item keeps its selection unchanged.
void sortItems(QComboBox* box)
{
    const QString text = box->currentText();
    box->model()->sort(0);
    box->setCurrentText(text);
}

// Items are read from the tblSettings_Combox rows of that category. The box is left with no
// selection, so nothing shows until a default or stored value is set.
void fillChoices(QComboBox* box, const QString& category)
{
    FillComboBoxFromTable(box, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), category, QStringLiteral("ComboxItem"),
                          false);
    sortItems(box);
    box->setCurrentIndex(-1);
}

QStringList entriesOf(const QComboBox* box)
{
    QStringList entries;
    for (int row = 0; row < box->count(); ++row)
        entries << box->itemText(row);
    return entries;
}

// The terms list goes by the number of days (7 before 14), not as text.
void fillTerms(QComboBox* box)
{
    fillChoices(box, QStringLiteral("PaymentTerms"));
    const QStringList ordered = DocumentRules::termsInOrder(entriesOf(box));
    box->clear();
    box->addItems(ordered);
    box->setCurrentIndex(-1);
}

// Up and Down on the closed terms box choose the terms of the next higher or
// lower number of days, also from terms typed that are no entry (45 goes to 60
// and 30), where a choice box's own step goes to the first or last entry.
class TermsStepper : public QObject
{
public:
    // Parented to the box, so it is deleted with it.
    explicit TermsStepper(QComboBox* box) : QObject(box) { box->installEventFilter(this); }

    // Only keys without modifiers (the keypad flag aside) are taken, and only while the popup is
    // closed, so the open list and Shift+Up keep their usual behaviour. Down steps by +1 and Up by
    // -1, and returning true keeps the box's own stepping from running.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QComboBox*>(watched);
        if (event->type() != QEvent::KeyPress || box->view()->isVisible())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
            return false;
        StepToEntry(box, DocumentRules::steppedTerms(entriesOf(box), box->currentText(),
                                                     key->key() == Qt::Key_Down ? 1 : -1));
        return true;
    }
};

// An empty string when no ID can be proposed; each caller picks its own fallback.
QString nextId(const DocumentKind& kind)
{
    return ProposeNextRecordID(kind.headerTable, kind.keyField, kind.idField).value_or(QString());
}

// A prefix of "SalesPerson" reads SalesPersonFirstName and SalesPersonLastName; choosePerson
// passes an empty prefix to read a person row's own FirstName and LastName.
QString personName(const RecordSet& row, const QString& prefix)
{
    return row.text(prefix + QStringLiteral("FirstName")) + QLatin1Char(' ') +
           row.text(prefix + QStringLiteral("LastName"));
}

} // namespace

// The properties get empty and zero defaults, so action(), documentKey() and tellOpener read
// defined values until the opener sets them. No widgets are built here; buildWindow does that.
DocumentEditor::DocumentEditor(const DocumentKind& kind, QWidget* parent)
    : QMainWindow(parent), m_kind(kind)
{
    setObjectName(kind.editorWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(actionProperty(), QString());
    setProperty(keyProperty(), QString());
    setProperty(listHandleProperty(), 0);
}

// Only editingFinished connections to this editor are cut. Other signals of the boxes are left as
// they are.
DocumentEditor::~DocumentEditor()
{
    // The box with the focus reports its editing finished as the window's widgets go,
    // when this editor is no longer there to take it.
    for (const EntryBox& entry : m_entryBoxes)
        disconnect(entry.box, &QLineEdit::editingFinished, this, nullptr);
}

// Named after the kind: for "Invoice" this gives msInvoiceAction, the same property kRecordKinds
// sets on a new record window.
QByteArray DocumentEditor::actionProperty() const
{
    return QStringLiteral("ms%1Action").arg(m_kind.name).toLatin1();
}

QByteArray DocumentEditor::keyProperty() const
{
    return QStringLiteral("ms%1InternalUniqueID").arg(m_kind.name).toLatin1();
}

QByteArray DocumentEditor::listHandleProperty() const
{
    return QStringLiteral("ml%1ListHandle").arg(m_kind.name).toLatin1();
}

QString DocumentEditor::action() const
{
    return property(actionProperty()).toString();
}

QString DocumentEditor::documentKey() const
{
    return property(keyProperty()).toString();
}

void DocumentEditor::setAction(const QString& action)
{
    setProperty(actionProperty(), action);
}

void DocumentEditor::setDocumentKey(const QString& key)
{
    setProperty(keyProperty(), key);
    // The open-document check finds the editor of a document by this tag.
    txtID->setProperty(kTag, key);
}

// Add, copy and edit count as editing. The empty default action makes saveDocument and
// addPickedProduct do nothing.
bool DocumentEditor::isEditing() const
{
    const QString a = action();
    return a == m_kind.addNewAction() || a == m_kind.copyAction() || a == m_kind.editAction();
}

// The record key held on a read-only person box, while its text shows the person's name.
QString DocumentEditor::personKey(QLineEdit* box) const
{
    return heldValue(box);
}

// ---------------------------------------------------------------- the window

QLabel* DocumentEditor::buddyLabel(const QString& name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// Disabled when no frmOptions factory is registered. The button is made square by giving it a
// width equal to its height. After the settings window closes, the lists are refilled and the
// focus returns to the box the button serves.
QPushButton* DocumentEditor::optionButton(const QString& name, const QString& tip,
                                          const QString& category, const QString& option,
                                          QWidget* focus)
{
    QPushButton* add = button(name, QStringLiteral("+"), tip);
    add->setAccessibleName(tip);
    add->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmOptions")));
    add->setFixedWidth(add->sizeHint().height());
    connectCommand(add, &QPushButton::clicked,
                   [this, category, option, focus] { openSettings(category, option, focus); });
    return add;
}

// The bars are built first, so ctbToolBar exists when the tab chain is set. The header frames
// share the width in the ratio 6015:4695. buildOwnParts runs once the shared widgets and layouts
// it may extend exist.
void DocumentEditor::buildWindow()
{
    setWindowTitle(m_kind.name + QStringLiteral(" Record"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    buildBars();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->addWidget(buildLeftFrame(), 6015);
    header->addWidget(buildRightFrame(), 4695);
    layout->addLayout(header);
    layout->addWidget(buildLinesAndFigures(), 1);
    setCentralWidget(central);
    buildOwnParts();
    // The keyboard reads the window as the eye does.
    ChainTabOrder(ReadingOrder(ctbToolBar) + ReadingOrder(central));
}

void DocumentEditor::buildBars()
{
    // Every menu item passes its command string to menuTriggered. The second argument of
    // addMenuItem is that command, which processMenuCommand matches in lower case.
    m_menus = new StandardMenus(this, [this](const QString& command) { menuTriggered(command); });
    QMenu* file = m_menus->addMenu(QStringLiteral("&File"));
    m_menus->addNewMenu(file, QStringLiteral("Ne&w"));
    addMenuItem(file, QStringLiteral("Save"), QStringLiteral("Save"))
        ->setShortcut(QKeySequence::Save);
    addMenuItem(file, QStringLiteral("Save and New"), QStringLiteral("Save and New"));
    addMenuItem(file, QStringLiteral("Save and Close"), QStringLiteral("Save and Close"));
    file->addSeparator();
    addMenuItem(file, QStringLiteral("Export..."), QStringLiteral("Export"));
    addOwnFileItems(file, FilePlace::AfterExport);
    file->addSeparator();
    addOwnFileItems(file, FilePlace::BeforePreview);
    addMenuItem(file, QStringLiteral("Print Preview"), QStringLiteral("Print Preview"));
    addMenuItem(file, QStringLiteral("Print"), QStringLiteral("Print"))
        ->setShortcut(QKeySequence::Print);
    file->addSeparator();
    addMenuItem(file, QStringLiteral("Close"), QStringLiteral("Close"));
    QMenu* deletion = m_menus->addMenu(QStringLiteral("&Delete"));
    addMenuItem(deletion, QStringLiteral("Current ") + m_kind.name,
                QStringLiteral("Delete Current ") + m_kind.name);
    m_menus->addViewMenu();
    m_menus->addHelpMenu();

    // Kept from moving or floating, so the tool bar stays first in the reading order used for the
    // tab chain.
    ctbToolBar = addToolBar(m_kind.name);
    ctbToolBar->setObjectName(QStringLiteral("ctbToolBar"));
    ctbToolBar->setMovable(false);
    ctbToolBar->setFloatable(false);
    m_menus->setToolBar(ctbToolBar);
    addTool(QStringLiteral("&Save and New"), QStringLiteral("Save and New"));
    addTool(QStringLiteral("Save and &Close"), QStringLiteral("Save and Close"));
    addTool(QString(), QStringLiteral("Delete Current ") + m_kind.name, QStyle::SP_TrashIcon);
    ctbToolBar->addSeparator();
    addTool(QString(), QStringLiteral("Print Preview ") + m_kind.name,
            QStyle::SP_FileDialogContentsView);
    addTool(QString(), QStringLiteral("Print ") + m_kind.name, QStyle::SP_ComputerIcon);
    ctbToolBar->addSeparator();
    addTool(QString(), QStringLiteral("Export"), QStyle::SP_DialogSaveButton);
    ctbToolBar->addSeparator();
    addOwnTools(ctbToolBar);
    ctbToolBar->addSeparator();
    // Enabled only when a layout editor factory is registered.
    addTool(QStringLiteral("Edit Print Layout"),
            QStringLiteral("Edit the chosen Print Layout of this ") + m_kind.name)
        ->setEnabled(WindowRegistry::hasFactory(QStringLiteral("frmLayoutEditor")));
    cboPrintLayoutName = choiceBox(QStringLiteral("cboPrintLayoutName"), false);
    const QString layoutName = QStringLiteral("Print layout of the ") + m_kind.name.toLower();
    cboPrintLayoutName->setAccessibleName(layoutName);
    cboPrintLayoutName->setToolTip(layoutName);
    cboPrintLayoutName->setMinimumContentsLength(24);
    ctbToolBar->addWidget(cboPrintLayoutName);
    // activated fires only on a user's choice, so the program's own setCurrentText calls do not
    // reload the layout.
    connect(cboPrintLayoutName, &QComboBox::activated, this, [this] { printLayoutChosen(); });
    ReachToolBarByTab(ctbToolBar);
}

QAction* DocumentEditor::addMenuItem(QMenu* menu, const QString& caption, const QString& command)
{
    return m_menus->addItem(menu, caption, command);
}

QAction* DocumentEditor::addTool(const QString& caption, const QString& text,
                                 QStyle::StandardPixmap icon)
{
    // SP_CustomBase gives a text-only tool showing the caption. Any other value gives an icon
    // tool. Either way, the text becomes the tool tip and the command that processToolBarCommand
    // matches in lower case, for example "Delete Current Invoice".
    QAction* action = icon == QStyle::SP_CustomBase
                          ? ctbToolBar->addAction(caption)
                          : ctbToolBar->addAction(style()->standardIcon(icon), text);
    // The tool button shows the caption's access key.
    if (!caption.isEmpty())
        action->setIconText(caption);
    action->setToolTip(text);
    action->setData(text);
    connect(action, &QAction::triggered, this, [this, text] { processToolBarCommand(text); });
    return action;
}

// Each field takes two grid rows, its label above its box. m_headerGrid is kept so kind hooks can
// add fields to the same grid.
QWidget* DocumentEditor::buildLeftFrame()
{
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("fme") + m_kind.name);
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    m_headerGrid = grid;

    txtID = textBox(QStringLiteral("txt%1ID").arg(m_kind.name));
    txtID->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    auto* idLabel =
        buddyLabel(QStringLiteral("lbl%1ID").arg(m_kind.name), m_kind.name + " ID", txtID);
    auto* required = new QLabel(QStringLiteral("(*)"));
    required->setObjectName(QStringLiteral("lbl%1IDRequired").arg(m_kind.name));
    required->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    MarkRequired(txtID, required);
    auto* idCaption = new QHBoxLayout;
    idCaption->addWidget(idLabel);
    idCaption->addWidget(required);
    idCaption->addStretch();
    grid->addLayout(idCaption, 0, 0);
    grid->addWidget(txtID, 1, 0);

    dtpDate = datePicker(m_kind.dateBox);
    // Label names and stored column names both drop the first three letters of the box name:
    // "dtpX" gives the label "lblX", and loadRecord reads column "X".
    grid->addWidget(
        buddyLabel(QStringLiteral("lbl") + m_kind.dateBox.mid(3), m_kind.dateCaption, dtpDate), 0,
        1);
    grid->addWidget(dtpDate, 1, 1);

    // Puts a box and its "+" button on one line, with the box taking the spare width.
    const auto withButton = [grid](QWidget* box, QPushButton* add, int row, int column) {
        auto* line = new QHBoxLayout;
        line->addWidget(box, 1);
        line->addWidget(add);
        grid->addLayout(line, row, column);
    };
    // Places the label at row and the box with its "+" button at row + 1, and names them "cbo",
    // "lbl" and "cmdAdd" plus the field or option.
    const auto choice = [&](QComboBox*& box, const QString& field, const QString& caption,
                            const QString& tip, const QString& option, int row, int column) {
        box = choiceBox(QStringLiteral("cbo") + field, true);
        grid->addWidget(buddyLabel(QStringLiteral("lbl") + field, caption, box), row, column);
        withButton(box,
                   optionButton(QStringLiteral("cmdAdd") + option, tip,
                                QStringLiteral("DefaultInput"), field, box),
                   row + 1, column);
    };
    choice(cboPaymentMethod, QStringLiteral("PaymentMethod"), QStringLiteral("Payment Method"),
           QStringLiteral("Add More Payment Method Options"),
           QStringLiteral("PaymentMethodOptions"), 2, 0);
    choice(cboPaymentTerms, QStringLiteral("PaymentTerms"), QStringLiteral("Terms (Days)"),
           QStringLiteral("Add More Payment Terms Options"), QStringLiteral("PaymentTerms"), 2, 1);
    choice(cboShippingMethod, QStringLiteral("ShippingMethod"), QStringLiteral("Shipping Method"),
           QStringLiteral("Add More Shipping Method Options"),
           QStringLiteral("ShippingMethodOptions"), 4, 0);
    dtpDue = datePicker(m_kind.dueBox);
    grid->addWidget(
        buddyLabel(QStringLiteral("lbl") + m_kind.dueBox.mid(3), m_kind.dueCaption, dtpDue), 4, 1);
    grid->addWidget(dtpDue, 5, 1);

    cboBaseCurrency = choiceBox(QStringLiteral("cboBaseCurrency"), true);
    cboReportingCurrency = choiceBox(QStringLiteral("cboReportingCurrency"), true);
    // Currency names are long ("United States Dollar"); they show whole.
    for (QComboBox* currency : {cboBaseCurrency, cboReportingCurrency})
        currency->setMinimumContentsLength(20);
    grid->addWidget(buddyLabel(QStringLiteral("lblBaseCurrency"), QStringLiteral("Base Currency"),
                               cboBaseCurrency),
                    6, 0);
    withButton(cboBaseCurrency,
               optionButton(QStringLiteral("cmdAddCurrency"), QStringLiteral("Add More Currencies"),
                            QStringLiteral("CurrencySettings"), QStringLiteral("BaseCurrency"),
                            cboBaseCurrency),
               7, 0);
    grid->addWidget(buddyLabel(QStringLiteral("lblReportingCurrency"),
                               QStringLiteral("Reporting Currency"), cboReportingCurrency),
                    8, 0);
    grid->addWidget(cboReportingCurrency, 9, 0);
    txtSpotRate = textBox(QStringLiteral("txtSpotRate"));
    grid->addWidget(buddyLabel(QStringLiteral("lblSpotRate"), QStringLiteral("Rate"), txtSpotRate),
                    8, 1);
    grid->addWidget(txtSpotRate, 9, 1);

    // Only a date the user changed moves the due date: the program's own never does.
    connect(dtpDate, &DateBox::dateEdited, this, [this] { followTerms(); });
    // The stepper filter is installed first and WatchListChoices after it; the existing note
    // explains why that order matters.
    new TermsStepper(cboPaymentTerms);
    // Watched last, so that it sees a key before the stepper takes it.
    WatchListChoices(cboPaymentTerms);
    // An entry chosen from the opened list sets the due date from the terms,
    // also the entry the box shows: that is how a due date set by hand goes
    // back to the order date plus the terms. Qt reports as activated also
    // leaving the box, or Return in it, on a text equal to an entry other than
    // the current one (the state of every terms text the program sets): that
    // moves the due date only for another number of days.
    connect(cboPaymentTerms, &QComboBox::activated, this, [this] {
        if (ChosenFromList(cboPaymentTerms))
            followTerms();
        else
            paymentTermsChanged(false);
    });
    // When typed terms are left, they are checked, and may be reset to the default with a message,
    // before the due date follows them.
    actOnEntry(cboPaymentTerms->lineEdit(), [this] { return paymentTermsChanged(true); });
    for (QComboBox* currency : {cboBaseCurrency, cboReportingCurrency}) {
        connect(currency, &QComboBox::activated, this, [this] { currencyChosen(); });
        // A currency typed by its code ("eur") is that currency, as if chosen from the list.
        actOnEntry(currency->lineEdit(), [currency] {
            // Runs when a typed currency is left. It replaces the text with the list's own entry
            // only when FindCurrencyEntry found one that reads differently. The handler always
            // returns true, so the entry is never refused.
            const int row = FindCurrencyEntry(entriesOf(currency), currency->currentText());
            if (row >= 0 && currency->itemText(row) != currency->currentText())
                ChooseEntry(currency, row);
            return true;
        });
    }
    // Kinds without this check leave the spot rate to the validation run on save.
    if (m_kind.spotRateCheckedAtOnce)
        actOnEntry(txtSpotRate, [this] { return spotRateChanged(); });
    return frame;
}

QWidget* DocumentEditor::buildRightFrame()
{
    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("fmeAssociated"));
    m_rightFrame = new QVBoxLayout(frame);
    m_rightFrame->setSpacing(4);

    auto* people = new QGridLayout;
    // The person box is read-only and takes no focus, so it is reached through its button. It
    // holds the record key as a held value, while its text shows the name. Row 1 is the customer,
    // which decides what the history button shows.
    const auto person = [&](int row, const QString& who, const QString& caption, QLineEdit*& box,
                            const QString& tip, const QString& historyTip) {
        auto* choose = button(QStringLiteral("cmd") + who, caption, tip);
        box = textBox(QStringLiteral("txt") + who);
        box->setReadOnly(true);
        setHeldValue(box, QString());
        box->setAccessibleName(QString(caption).remove(QLatin1Char('.')));
        box->setFocusPolicy(Qt::NoFocus);
        auto* historyButton =
            button(QStringLiteral("cmd%1History").arg(who), QStringLiteral("..."), historyTip);
        historyButton->setAccessibleName(historyTip);
        historyButton->setFixedWidth(historyButton->sizeHint().height());
        people->addWidget(choose, row, 0);
        people->addWidget(box, row, 1);
        people->addWidget(historyButton, row, 2);
        connectCommand(historyButton, &QPushButton::clicked,
                       [this, row] { showHistory(row == 1); });
        return choose;
    };
    // Quotations show quotation history; every other kind shows transaction history.
    const QString historyOf = m_kind.name == QLatin1String("Quotation")
                                  ? QStringLiteral("Quotation")
                                  : QStringLiteral("Transaction");
    cmdSalesPerson = person(0, QStringLiteral("SalesPerson"), QStringLiteral("Salesperson..."),
                            txtSalesPerson, QStringLiteral("Select salesperson"),
                            QStringLiteral("Retrieve Salesperson's %1 History").arg(historyOf));
    cmdCustomer = person(1, QStringLiteral("Customer"), QStringLiteral("Customer..."), txtCustomer,
                         QStringLiteral("Select customer"),
                         QStringLiteral("Retrieve Customer's %1 History").arg(historyOf));
    connectCommand(cmdSalesPerson, &QPushButton::clicked, [this] { chooseSalesPerson(); });
    connectCommand(cmdCustomer, &QPushButton::clicked, [this] { chooseCustomer(); });
    m_rightFrame->addLayout(people);

    auto* discount = new QHBoxLayout;
    cboProductDiscountMode = choiceBox(QStringLiteral("cboProductDiscountMode"), false);
    cboProductDiscountMode->setMinimumContentsLength(22);
    txtProductUniversalDiscountRate = textBox(QStringLiteral("txtProductUniversalDiscountRate"));
    txtProductUniversalDiscountRate->setAccessibleName(QStringLiteral("Discount rate (%)"));
    txtProductUniversalDiscountRate->setMaximumWidth(Twips::toPixels(800));
    discount->addWidget(buddyLabel(QStringLiteral("lblProductDiscountMode"),
                                   QStringLiteral("Discount (%) using"), cboProductDiscountMode));
    discount->addWidget(cboProductDiscountMode, 1);
    discount->addWidget(txtProductUniversalDiscountRate);
    m_rightFrame->addLayout(discount);
    WatchListChoices(cboProductDiscountMode);
    connect(cboProductDiscountMode, &QComboBox::activated, this, [this] { discountModeChosen(); });
    // Leaving the box without typing keeps the lines' rates, also a rate
    // typed for a single line in the line editor.
    actOnEntry(txtProductUniversalDiscountRate, [this] { return universalRateChanged(); });
    return frame;
}

// Each box is appended at the next free row of m_figures, so the order of calls sets the order on
// screen. Editable boxes recompute the total quietly on every keystroke and with messages when an
// entry ends.
QLineEdit* DocumentEditor::amountBox(const QString& name, const QString& label, bool readOnly)
{
    QLineEdit* box = textBox(name);
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(readOnly);
    box->setText(QStringLiteral("0"));
    if (readOnly)
        box->setFocusPolicy(Qt::NoFocus);
    QLabel* caption = buddyLabel(QStringLiteral("lbl") + name.mid(3), label, box);
    if (name == QLatin1String("txtTotalProfit"))
        lblTotalProfit = caption;
    // m_figures must already exist; buildLinesAndFigures creates it before the first call.
    const int row = m_figures->rowCount();
    m_figures->addWidget(caption, row, 0, Qt::AlignRight);
    m_figures->addWidget(box, row, 1);
    if (!readOnly) {
        connect(box, &QLineEdit::textChanged, this, [this] { updateTotalOnChargeChange(false); });
        actOnEntry(box, [this] { return updateTotalOnChargeChange(true); });
    }
    return box;
}

// The lines span all four columns. The item buttons and the footer take columns 0 to 1, and the
// figures take columns 2 to 3 beside them. Row 3 stretches, so the footer takes the spare height.
QWidget* DocumentEditor::buildLinesAndFigures()
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);

    // The grid is owned by the editor.
    m_lines = new DocumentLineGrid(m_kind, this);
    grid->addWidget(m_lines->view(), 0, 0, 1, 4);
    connectCommand(m_lines, &DocumentLineGrid::editRequested, [this] { editLine(); });
    connectCommand(m_lines, &DocumentLineGrid::deleteRequested, [this] { deleteLine(); });

    const QString lower = m_kind.name.toLower();
    cmdSelectProduct = button(QStringLiteral("cmdSelectProduct"), QStringLiteral("&Add Item..."),
                              QStringLiteral("Add product item to ") + lower);
    auto* edit = button(QStringLiteral("cmdEditProduct"), QStringLiteral("&Edit Item..."),
                        QStringLiteral("Edit product item selected"));
    auto* remove = button(QStringLiteral("cmdDeleteProduct"), m_kind.deleteItemCaption,
                          QStringLiteral("Delete product item selected"));
    auto* items = new QHBoxLayout;
    items->addWidget(cmdSelectProduct);
    items->addWidget(edit);
    items->addWidget(remove);
    items->addStretch();
    grid->addLayout(items, 1, 0, 1, 2);
    connectCommand(cmdSelectProduct, &QPushButton::clicked, [this] { openProductPicker(); });
    connectCommand(edit, &QPushButton::clicked, [this] { editLine(); });
    connectCommand(remove, &QPushButton::clicked, [this] { deleteLine(); });

    txtFooter = new MultiLineBox;
    txtFooter->setObjectName(QStringLiteral("txt%1Footer").arg(m_kind.name));
    txtFooter->setTabChangesFocus(true);
    auto* footerCaption = new QHBoxLayout;
    footerCaption->addWidget(buddyLabel(QStringLiteral("lbl%1Footer").arg(m_kind.name),
                                        QStringLiteral("Footer Text of the ") + m_kind.name,
                                        txtFooter));
    footerCaption->addWidget(
        optionButton(QStringLiteral("cmdAddDefaultFooterText"),
                     QStringLiteral("Modify default %1 footer text").arg(lower),
                     QStringLiteral("Print"), m_kind.footerOption, txtFooter));
    footerCaption->addStretch();
    grid->addLayout(footerCaption, 2, 0, 1, 2);
    grid->addWidget(txtFooter, 3, 0, 1, 2);

    // The column of amounts is read after the lines and the footer beside it.
    auto* figures = new QWidget;
    figures->setObjectName(QStringLiteral("fmeFigures"));
    m_figures = new QGridLayout(figures);
    m_figures->setContentsMargins(0, 0, 0, 0);
    m_figures->setVerticalSpacing(2);
    txtSubTotal = amountBox(m_kind.subTotalBox, QStringLiteral("Subtotal"), true);
    txtTax = amountBox(QStringLiteral("txtTax"), QStringLiteral("Tax"), true);
    txtFreightCost =
        amountBox(QStringLiteral("txtFreightCost"), QStringLiteral("Shp && Handling"), false);
    txtOthers = amountBox(QStringLiteral("txtOthers"), QStringLiteral("Others"), false);
    // txtDeposit stays null for kinds without a deposit, and every later use of it checks for
    // null.
    if (m_kind.hasDeposit)
        txtDeposit = amountBox(QStringLiteral("txtDeposit"), QStringLiteral("Deposit"), false);
    txtTotal = amountBox(QStringLiteral("txt%1Total").arg(m_kind.name), m_kind.totalCaption, true);
    txtTotalProfit = amountBox(QStringLiteral("txtTotalProfit"),
                               QStringLiteral("Profit (Subtotal - Prod. Cost)"), true);
    grid->addWidget(figures, 1, 2, 3, 2);
    grid->setRowStretch(3, 1);
    return area;
}

// ---------------------------------------------------------------- opening

void DocumentEditor::setVisible(bool visible)
{
    // m_loaded is set before formLoad runs, so a show reached again during loading does not load a
    // second time.
    if (visible && !m_loaded) {
        m_loaded = true;
        // No editor on a document whose row was not written or cannot be read: its commands
        // would write lines for no document, and a save would fail in turn.
        if (!formLoad()) {
            closeWithoutQuestion();
            return;
        }
    }
    QMainWindow::setVisible(visible);
}

// Called again by refreshOptionLists, so it fills boxes that have just been cleared.
void DocumentEditor::fillChoiceLists()
{
    fillChoices(cboPaymentMethod, QStringLiteral("PaymentMethod"));
    fillTerms(cboPaymentTerms);
    fillChoices(cboShippingMethod, QStringLiteral("ShippingMethod"));
    FillCurrencyCombo(cboBaseCurrency);
    FillCurrencyCombo(cboReportingCurrency);
}

void DocumentEditor::fillPrintLayoutNames()
{
    FillPrintLayoutNameCombo(OptionsConnection(), LayoutTableName(m_kind.layoutKind),
                             QStringLiteral("LayoutName"), LayoutTypeName(m_kind.layoutKind),
                             cboPrintLayoutName);
    sortItems(cboPrintLayoutName);
}

// Refuses before anything is built or written when an opened or copied document cannot be read.
// m_loading then holds back total calculation and writes of rates until all values are in, because
// each box set below would otherwise trigger them.
bool DocumentEditor::formLoad()
{
    const QString a = action();
    // Only a document that can be read whole is opened or copied; a copy is read before
    // anything of it is written.
    if ((a == m_kind.editAction() || a == m_kind.copyAction()) &&
        !CheckDocumentReadable(m_kind.openKind, documentKey(),
                               a == m_kind.copyAction() ? QStringLiteral("copied")
                                                        : QStringLiteral("opened")))
        return false;
    m_loading = true;
    // The window is placed and sized before it is filled, and before it first shows.
    PlaceRecordWindow(this);
    fitToScreen();
    fillChoiceLists();
    fillPrintLayoutNames();
    fillOwnChoiceLists();
    fillChoices(cboProductDiscountMode, QStringLiteral("ProductDiscountRate"));
    // The first mode is selected, and its rate box is set up, before stored or default values
    // replace it.
    cboProductDiscountMode->setCurrentIndex(0);
    discountModeChosen();

    // The general limit of 50 characters is set first, so the longer limits for the ID and the
    // footer that follow take precedence.
    SetFormTextBoxMaxLength(this, 50);
    SetTextBoxMaxLength(txtID, 20);
    SetTextBoxMaxLength(txtFooter, 255);

    if (a == m_kind.addNewAction()) {
        // A proposed ID that comes back empty is replaced by "New " plus the kind name, for
        // example "New Invoice", which the user has to change.
        clearForm();
        const QString id = nextId(m_kind);
        txtID->setText(id.isEmpty() ? QStringLiteral("New ") + m_kind.name : id);
        txtID->setEnabled(true);
        m_loadedId = txtID->text();
        cboPaymentMethod->setCurrentText(OptionsRecord.DefaultPaymentMethod);
        cboShippingMethod->setCurrentText(OptionsRecord.DefaultShippingMethod);
        cboPaymentTerms->setCurrentText(QString::number(OptionsRecord.DefaultPaymentTerms));
        followTerms();
        cboBaseCurrency->setCurrentText(OptionsRecord.DefaultBaseCurrency);
        cboReportingCurrency->setCurrentText(OptionsRecord.DefaultReportingCurrency);
        txtSpotRate->setText(QStringLiteral("1"));
        cboProductDiscountMode->setCurrentText(OptionsRecord.DefaultProductDiscountMode);
        txtFooter->setPlainText(defaultFooter());
        m_layoutHeld = defaultLayoutName();
        m_layout = GetPrintLayout(m_kind.layoutKind, m_layoutHeld);
        setOwnDefaults();
        // The header row is written before the lines are bound, so the grid and every line command
        // work against a key that exists.
        if (!insertHeader())
            return false;
        bindLines(documentKey());
        setWindowTitle(QStringLiteral("New ") + m_kind.name);
    } else if (a == m_kind.copyAction()) {
        // The source key must be read before insertHeader replaces documentKey with the new row's
        // key.
        const QString source = documentKey();
        txtID->setText(nextId(m_kind));
        txtID->setEnabled(true);
        m_loadedId = txtID->text();
        if (!insertHeader(source))
            return false;
        const QString copy = documentKey();
        const bool read = loadRecord(source, copy);
        setDocumentKey(copy);
        if (!read) {
            // The copy's row was written; without its source it goes again.
            removeDocument();
            return false;
        }
        setWindowTitle(QStringLiteral("New %1 Copy").arg(m_kind.name));
    } else if (a == m_kind.editAction()) {
        // The key is set again only so that setDocumentKey tags txtID with it for the
        // open-document check.
        setDocumentKey(documentKey());
        if (!loadRecord(documentKey(), QString()))
            return false;
        m_loadedId = txtID->text();
        txtID->setEnabled(false);
        setWindowTitle(m_kind.name + QLatin1Char(' ') + m_loadedId);
    }
    // Covers an edit whose row read back empty, where loadRecord returned without choosing a
    // layout.
    if (!m_layout) {
        m_layoutHeld = defaultLayoutName();
        m_layout = GetPrintLayout(m_kind.layoutKind, m_layoutHeld);
    }
    showLayoutName(cboPrintLayoutName, *m_layout, m_layoutHeld);
    applyCaptions();
    loadFinished();
    m_loading = false;
    // The loaded mode reaches the lines as it does when chosen: a new
    // document takes its default mode's rates.
    if (a == m_kind.addNewAction())
        discountModeChosen();
    calculateTotal();
    focusFirstEntryBox();
    // The baseline is taken last, after totals, focus and defaults, so a freshly loaded document
    // counts as unchanged.
    keepAsUnchanged();
    return true;
}

void DocumentEditor::focusFirstEntryBox()
{
    FocusFirstEntryBox(ReadingOrder(centralWidget()));
}

// With a source key, the header row is written together with copies of that document's lines. A
// failure is reported as saving a "new <kind>".
bool DocumentEditor::insertHeader(const QString& linesOf)
{
    const auto key = record().insertHeader(txtID->text(), dtpDate->date(), dtpDue->date(), linesOf);
    if (!key) {
        reportFailure(Failure::Save, QStringLiteral("new ") + kindWord(), key.failure());
        return false;
    }
    setDocumentKey(*key);
    return true;
}

// An empty key, or a row that reads back empty, returns true with the form unchanged. Only a
// failed read returns false.
bool DocumentEditor::loadRecord(const QString& key, const QString& copyKey)
{
    if (key.isEmpty())
        return true;
    const DbResult<RecordSet> rows = record().readHeader(key);
    if (!rows) {
        reportFailure(Failure::Read, kindWord(), rows.failure());
        return false;
    }
    if (rows->isEmpty())
        return true;
    const RecordSet& row = *rows;
    const bool copy = !copyKey.isEmpty();
    cboPaymentMethod->setCurrentText(row.text(QStringLiteral("PaymentMethod")));
    cboShippingMethod->setCurrentText(row.text(QStringLiteral("ShippingMethod")));
    cboBaseCurrency->setCurrentText(row.text(QStringLiteral("BaseCurrency")));
    txtSpotRate->setText(row.text(QStringLiteral("SpotRate")));
    cboReportingCurrency->setCurrentText(row.text(QStringLiteral("ReportingCurrency")));
    {
        // The stored due date is kept, not recomputed from the terms.
        cboPaymentTerms->setCurrentText(row.text(QStringLiteral("PaymentTerms")));
        // Stored terms that are empty or no days at all give way to the
        // default terms, with the message, as typed ones do.
        checkPaymentTerms();
        // A stored due date that cannot be read follows the stored order date.
        const QDate date = DateText::toDate(row.text(m_kind.dateBox.mid(3)));
        if (date.isValid())
            dtpDate->setDate(date);
        // The due date is first derived from the stored date and terms, and then the stored due
        // date, if readable, overrides it.
        followTerms();
        const QDate due = DateText::toDate(row.text(m_kind.dueBox.mid(3)));
        if (due.isValid())
            dtpDue->setDate(due);
    }
    m_loadedMode = row.text(QStringLiteral("ProductDiscountMode"));
    m_loadedRate = row.value(QStringLiteral("ProductUniversalDiscountRate")).toDouble();
    cboProductDiscountMode->setCurrentText(m_loadedMode);
    txtSalesPerson->setText(personName(row, QStringLiteral("SalesPerson")));
    setHeldValue(txtSalesPerson, row.text(QStringLiteral("SalesPersonInternalUniqueID")));
    txtCustomer->setText(personName(row, QStringLiteral("Customer")));
    setHeldValue(txtCustomer, row.text(QStringLiteral("CustomerInternalUniqueID")));
    m_layoutHeld = row.text(QStringLiteral("LayoutName"));
    m_layout = GetPrintLayout(m_kind.layoutKind, m_layoutHeld);
    loadOwnFields(row);

    // A copy's lines were copied with its row.
    const QString linesKey = copy ? copyKey : key;
    // A copy keeps its newly proposed ID and takes no snapshot, because discarding a copy deletes
    // its row instead.
    if (!copy) {
        txtID->setText(row.text(m_kind.idField));
        // Without the snapshot, leaving without saving could not put the lines back.
        if (const DbResult<void> kept = record().takeSnapshot(documentKey()); !kept) {
            ReportDatabaseFailure(QStringLiteral("The %1 cannot be opened.").arg(kindWord()),
                                  kept.failure());
            return false;
        }
    }
    // The lines take the rates of the mode the document was stored in, as
    // choosing that mode gives them: a line added with its product's own rate
    // follows the mode from now on, and a copy in the Product mode takes the
    // rates its kind gives a copy. The snapshot keeps them as stored.
    const QString code = discountModeCode();
    // A rate from openingLineRate is written to every line. The Product mode applies each line's
    // own rate instead. Any other mode leaves the lines alone.
    if (const auto rate = DocumentRules::openingLineRate(code, m_loadedRate)) {
        if (const DbResult<void> set = DocumentLines::setDiscountRateOfAll(m_kind, linesKey, *rate);
            !set)
            reportFailure(Failure::Save, QStringLiteral("discount rates"), set.failure());
    } else if (code == QLatin1String("Product")) {
        applyIndividualRates(linesKey, copy ? m_kind.copyAction() : m_kind.editAction());
    }
    bindLines(linesKey);
    // A kind without a deposit has a null txtDeposit, which is skipped. An amount Currency cannot
    // hold shows as 0.
    for (const auto& [box, column] : {std::pair{txtFreightCost, QStringLiteral("FreightCost")},
                                      std::pair{txtOthers, QStringLiteral("Others")},
                                      std::pair{txtDeposit, QStringLiteral("Deposit")}}) {
        if (!box)
            continue;
        const auto amount = Currency::fromDouble(row.value(column).toDouble());
        box->setText(DocumentFigures::displayText(amount.value_or(Currency())));
    }
    txtFooter->setPlainText(row.text(m_kind.name + QStringLiteral("Footer")));

    // The stored rate, not the default of the mode, goes with the loaded mode.
    const auto change = DocumentRules::switchMode(code, true, m_loadedRate, 0, 0);
    // Passing true for "loaded" makes switchMode propose the stored rate. A mode switchMode does
    // not know shows the stored rate and keeps its rate box visible.
    if (change.known)
        txtProductUniversalDiscountRate->setText(change.rateText);
    else
        txtProductUniversalDiscountRate->setText(DocumentRules::rateText(m_loadedRate));
    showRateBox(!change.known || change.rateBoxShown);
    return true;
}

// Dates are reset to today, people are cleared, lines are bound to no document, and amounts are
// set to 0. Choice boxes are left untouched, so saveAndNew carries over the saved document's
// methods, terms and currencies.
void DocumentEditor::clearForm()
{
    txtID->clear();
    txtID->setProperty(kTag, QString());
    dtpDate->setDate(QDate::currentDate());
    dtpDue->setDate(QDate::currentDate());
    for (QLineEdit* person : {txtSalesPerson, txtCustomer}) {
        person->clear();
        setHeldValue(person, QString());
    }
    clearOwnFields();
    bindLines(kNoDocument);
    txtFooter->clear();
    for (QLineEdit* box :
         {txtDeposit, txtSubTotal, txtTax, txtFreightCost, txtOthers, txtTotal, txtTotalProfit}) {
        if (box)
            box->setText(QStringLiteral("0"));
    }
    setDocumentKey(QString());
    m_loadedId.clear();
}

// The typed or chosen text of each box is kept across the refill, since clearing the boxes would
// lose it and the text may not be among the new entries.
void DocumentEditor::refreshOptionLists()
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

// The settings window runs modally. The lists are refilled afterwards because their options may
// have changed there.
void DocumentEditor::openSettings(const QString& category, const QString& option, QWidget* focus)
{
    QWidget* settings = WindowRegistry::create(QStringLiteral("frmOptions"));
    if (!settings)
        return;
    settings->setProperty("msOptionCategory", category);
    settings->setProperty("msDefaultInputOptionName", option);
    ShowModalWindow(settings);
    refreshOptionLists();
    focus->setFocus();
}

void DocumentEditor::applyCaptions()
{
    // Captions come from the layout first, because the access keys are chosen from the letters of
    // those captions.
    ApplyLayoutPrintOutNames(this, *m_layout);
    // The controls both kinds show keep one key in either editor, whatever the
    // layouts call them, so that a key learnt in one does the same in the
    // other. The letters suit the captions of the shipped layouts; the
    // controls of one kind take what these, the menus, the tool bar and the
    // line buttons leave.
    AssignAccessKeys(this, {{txtID, u'N'},
                            {dtpDate, u'O'},
                            {dtpDue, u'U'},
                            {cboPaymentMethod, u'P'},
                            {cboPaymentTerms, u'T'},
                            {cboShippingMethod, u'I'},
                            {cboBaseCurrency, u'B'},
                            {cboReportingCurrency, u'Y'},
                            {cmdSalesPerson, u'R'},
                            {cmdCustomer, u'M'},
                            {cboProductDiscountMode, u'G'},
                            {txtFooter, u'X'}});
    NameControlsByCaptions(this);
}

// Example: the size hint is raised to at least 11025 by 8400 twips, capped at the available screen
// minus the frame allowance, and never made smaller than minimumSizeHint.
void DocumentEditor::fitToScreen()
{
    // The lines take what the header leaves; the window, title bar and
    // borders included, never outgrows the screen.
    const QRect screen = this->screen()->availableGeometry();
    // The allowance for the window frame and title bar, which resize and move do not include.
    const QSize decoration(16, 48);
    const QSize size = sizeHint()
                           .expandedTo(Twips::toPixels(QSize(11025, 8400)))
                           .boundedTo(screen.size() - decoration)
                           .expandedTo(minimumSizeHint());
    resize(size);
    // A window that its smallest size keeps larger than the screen starts at its top-left.
    const auto onScreen = [](int at, int first, int last) { return qMax(first, qMin(at, last)); };
    // Clamps each coordinate into [first, last]. With screen left 0, right 1919, width 1000 and
    // allowance 16, last is 904, so x = 1900 becomes 904. When last falls below first, qMax leaves
    // the window at first.
    move(onScreen(x(), screen.left(), screen.right() + 1 - size.width() - decoration.width()),
         onScreen(y(), screen.top(), screen.bottom() + 1 - size.height() - decoration.height()));
}

// ---------------------------------------------------------------- lines

void DocumentEditor::bindLines(const QString& key)
{
    // A failed bind is reported as a failure to read the document's items.
    if (const DbResult<void> bound = m_lines->bind(key); !bound)
        reportFailure(Failure::Read, itemsWord(), bound.failure());
}

// Only one picker may show at a time. The editor's handle is passed under the property name
// mlInvoiceEntryModifierHandle for every kind, and the picker opens 3000 by 1600 twips from the
// editor.
void DocumentEditor::openProductPicker()
{
    if (m_picker && m_picker->isVisible())
        return;
    QWidget* picker = WindowRegistry::create(m_kind.pickerWindow);
    if (!picker)
        return;
    m_picker = picker;
    picker->setProperty("mlInvoiceEntryModifierHandle", WindowRegistry::handleOf(this));
    WindowRegistry::moveTo(picker, WindowRegistry::positionOf(this) + QPoint(3000, 1600));
    ShowModalWindow(picker);
}

// Needs an editing action and a live picker, from whose property the product key is read. The line
// takes the current mode and rate, with 0 when the rate box cannot be read.
void DocumentEditor::addPickedProduct(int quantity)
{
    if (!isEditing() || !m_picker)
        return;
    const QString product = m_picker->property(m_kind.pickerProductKey.toLatin1()).toString();
    if (product.isEmpty())
        return;
    const double rate =
        DocumentFigures::readRate(txtProductUniversalDiscountRate->text()).value_or(0);
    const DbResult<DocumentLines::AddResult> added = DocumentLines::addProduct(
        m_kind, documentKey(), product, quantity, discountModeCode(), rate);
    if (!added) {
        reportFailure(Failure::Save, QStringLiteral("item"), added.failure());
        return;
    }
    // A product already on the document gets a message but still leads to a rebind. NoProduct
    // returns without touching the grid.
    switch (*added) {
    case DocumentLines::AddResult::AlreadyOnDocument:
        ShowMessage(104, false);
        break;
    case DocumentLines::AddResult::NoProduct:
        return;
    case DocumentLines::AddResult::Added:
        break;
    }
    bindLines(documentKey());
    calculateTotal();
}

// Gives nullopt, after a message, when there are no lines or when none is selected. The caller
// passes the message for "nothing selected".
std::optional<int> DocumentEditor::lineToWorkOn(int nothingSelectedMessage) const
{
    if (!HasRowsToWorkOn(*m_lines->rows(), 130, itemsWord()))
        return std::nullopt;
    const int line = m_lines->selectedLine();
    if (line < 0) {
        ShowMessage(nothingSelectedMessage, false);
        return std::nullopt;
    }
    return line;
}

// The line editor receives the document key and the selected product's key. Kinds with
// lineEditorGetsMode also receive the mode code and the universal rate. After the editor closes,
// the same product is selected again and the totals are redone, unless this editor closed
// meanwhile.
void DocumentEditor::editLine()
{
    const std::optional<int> line = lineToWorkOn(131);
    if (!line)
        return;
    QWidget* editor = WindowRegistry::create(m_kind.lineEditorWindow);
    if (!editor)
        return;
    const QString product = m_lines->productKey(*line);
    editor->setProperty(keyProperty(), documentKey());
    editor->setProperty(
        QStringLiteral("msHighlighted%1ProductInternalUniqueID").arg(m_kind.name).toLatin1(),
        product);
    if (m_kind.lineEditorGetsMode) {
        editor->setProperty("msProductDiscountMode", discountModeCode());
        editor->setProperty(
            "msngProductUniversalDiscountRate",
            DocumentFigures::readRate(txtProductUniversalDiscountRate->text()).value_or(0));
    }
    ShowModalWindow(editor);
    if (HasClosed(this))
        return;
    bindLines(documentKey());
    m_lines->selectProduct(product);
    calculateTotal();
    updateTotalOnChargeChange(true);
}

void DocumentEditor::deleteLine()
{
    const std::optional<int> line = lineToWorkOn(132);
    if (!line)
        return;
    if (const DbResult<void> deleted =
            DocumentLines::deleteLine(m_kind, documentKey(), m_lines->productKey(*line));
        !deleted)
        reportFailure(Failure::Delete, QStringLiteral("item"), deleted.failure());
    // The grid is rebound and the figures recomputed even after a failed delete, so they show what
    // is actually stored.
    bindLines(documentKey());
    calculateSubtotalTaxAndProfit();
    updateTotalOnChargeChange(true);
}

// ---------------------------------------------------------------- figures

void DocumentEditor::calculateSubtotalTaxAndProfit()
{
    // On overflow, the boxes keep their old figures. With no lines, all three show 0. Profit is
    // the subtotal rounded to cents minus the total cost: 100.456 minus 80 gives 20.46. The profit
    // label turns red only for a negative profit.
    const auto sums = DocumentFigures::lineSums(m_kind.linesTable, m_kind.keyField, documentKey());
    if (!sums) {
        reportFailure(Failure::Read, itemsWord(), sums.failure());
        return;
    }
    if (sums->overflow) {
        ShowOverflowMessage();
        return;
    }
    if (!sums->hasLines) {
        txtSubTotal->setText(QStringLiteral("0"));
        txtTax->setText(QStringLiteral("0"));
        txtTotalProfit->setText(QStringLiteral("0"));
    } else {
        txtSubTotal->setText(DocumentFigures::displayText(sums->subTotal));
        txtTax->setText(DocumentFigures::displayText(sums->tax));
        const auto profit = Currency::subtract(sums->subTotal.roundedToCents(), sums->totalCost);
        txtTotalProfit->setText(profit ? DocumentFigures::displayText(*profit)
                                       : QStringLiteral("0"));
    }
    const auto profit = DocumentFigures::readAmount(txtTotalProfit->text());
    const bool loss = profit && *profit < Currency();
    lblTotalProfit->setStyleSheet(loss ? QStringLiteral("color: rgb(255, 0, 0);")
                                       : QStringLiteral("color: rgb(0, 0, 255);"));
}

void DocumentEditor::calculateTotal()
{
    // Skipped during loading. formLoad calls it once all values are in.
    if (m_loading)
        return;
    calculateSubtotalTaxAndProfit();
    updateTotalOnChargeChange(false);
}

// The editable charges are checked first. In quiet mode, a bad charge leaves the total as it was.
// With messages, a bad charge is reset to 0 and the total is recomputed, yet false is returned so
// the caller knows the entry was refused. A missing deposit box counts as zero.
bool DocumentEditor::updateTotalOnChargeChange(bool withMessages)
{
    if (m_loading)
        return false;
    struct Charge
    {
        QLineEdit* box;
        int message;
    };
    const Charge charges[] = {{txtFreightCost, m_kind.freightMessage},
                              {txtOthers, m_kind.othersMessage},
                              {txtDeposit, 122}};
    for (const Charge& charge : charges) {
        if (!charge.box)
            continue;
        switch (DocumentFigures::checkNonNegative(charge.box->text())) {
        case DocumentFigures::NumberCheck::Valid:
            break;
        case DocumentFigures::NumberCheck::TooBig:
            if (withMessages)
                ShowOverflowMessage();
            return false;
        case DocumentFigures::NumberCheck::NotNumber:
        case DocumentFigures::NumberCheck::Negative:
            if (!withMessages)
                return false;
            ShowMessage(charge.message, false);
            charge.box->setText(QStringLiteral("0"));
            // The reset value "0" passes the check, so this recursion runs only once.
            updateTotalOnChargeChange(true);
            return false;
        }
    }
    std::optional<Currency> parts[5];
    QLineEdit* boxes[5] = {txtSubTotal, txtTax, txtFreightCost, txtOthers, txtDeposit};
    for (int i = 0; i < 5; ++i) {
        parts[i] = boxes[i] ? DocumentFigures::readAmount(boxes[i]->text()) : Currency();
        if (!parts[i]) {
            if (withMessages)
                ShowOverflowMessage();
            return false;
        }
    }
    // balanceDue fails when the sum overflows, and the old total then stays in place.
    const auto total =
        DocumentFigures::balanceDue(*parts[0], *parts[1], *parts[2], *parts[3], *parts[4]);
    if (!total) {
        if (withMessages)
            ShowOverflowMessage();
        return false;
    }
    txtTotal->setText(DocumentFigures::displayText(*total));
    return true;
}

// ---------------------------------------------------------------- discount and rates

QString DocumentEditor::discountModeCode() const
{
    // The code, not the caption, decides the behaviour, so layouts may rename the modes.
    return GetProductDiscountModeCode(cboProductDiscountMode->currentText());
}

// The rate box is hidden and disabled together, so a hidden rate can be neither typed nor reached.
void DocumentEditor::showRateBox(bool shown)
{
    txtProductUniversalDiscountRate->setVisible(shown);
    txtProductUniversalDiscountRate->setEnabled(shown);
}

// Whether the chosen mode is the stored one is decided case-insensitively. The customer's rate is
// looked up only in the Customer mode. A mode switchMode does not know changes nothing.
// Universal-rate modes go through setUniversalRateText, which writes to the lines. Per-line modes
// are written here, except during loading or when there is no document key.
void DocumentEditor::discountModeChosen()
{
    const QString code = discountModeCode();
    const bool loadedMode =
        cboProductDiscountMode->currentText().compare(m_loadedMode, Qt::CaseInsensitive) == 0;
    const double customerRate =
        code == QLatin1String("Customer") ? GetCustomerDiscountRate(personKey(txtCustomer)) : 0;
    const auto change = DocumentRules::switchMode(
        code, loadedMode, m_loadedRate, OptionsRecord.DefaultCollectiveDiscountRate, customerRate);
    if (!change.known)
        return;
    showRateBox(change.rateBoxShown);
    if (!change.applyIndividualRates) {
        // A mode chosen from the opened list takes the focus on to its rate;
        // Up and Down leave it in the box, to step through every mode. The
        // focus goes first: a screen reader that hears the box's text change
        // before the focus takes the box for the focus already.
        if (change.rateBoxShown && ChosenFromList(cboProductDiscountMode))
            txtProductUniversalDiscountRate->setFocus();
        setUniversalRateText(change.rateText);
        // What is typed next replaces the rate proposed, as in every box the
        // program moves the focus to with a value of its own.
        if (txtProductUniversalDiscountRate->hasFocus())
            txtProductUniversalDiscountRate->selectAll();
        return;
    }
    txtProductUniversalDiscountRate->setText(change.rateText);
    if (m_loading || documentKey().isEmpty())
        return;
    if (!applyIndividualRates(documentKey(), action()))
        return;
    bindLines(documentKey());
    calculateTotal();
}

// Returns false when the plan changes nothing, so the caller skips the rebind. Returns true once a
// change was attempted, even if the write failed and was reported.
bool DocumentEditor::applyIndividualRates(const QString& linesKey, const QString& action)
{
    const auto plan =
        DocumentRules::individualRates(m_kind, action, GetProductDiscountModeCode(m_loadedMode),
                                       OptionsRecord.DefaultProductDiscountRate);
    if (!plan.change)
        return false;
    if (const DbResult<void> applied = DocumentLines::applyIndividualRates(
            m_kind, linesKey, plan.fromSnapshot, plan.fallbackRate);
        !applied)
        reportFailure(Failure::Save, QStringLiteral("discount rates"), applied.failure());
    return true;
}

// Writing a rate equal to the shown one is skipped, so choosing the same mode again does not
// rewrite the lines.
void DocumentEditor::setUniversalRateText(const QString& text)
{
    if (txtProductUniversalDiscountRate->text() == text)
        return;
    txtProductUniversalDiscountRate->setText(text);
    universalRateChanged();
}

// A rate percentage rejects gets message 160 and is reset to 0, and the recursion then writes that
// 0. Lines are rewritten only outside loading, with a document key, and in a mode that applies one
// rate to all lines.
bool DocumentEditor::universalRateChanged()
{
    const auto rate = DocumentRules::percentage(txtProductUniversalDiscountRate->text());
    if (!rate) {
        ShowMessage(160, false);
        txtProductUniversalDiscountRate->setText(QStringLiteral("0"));
        universalRateChanged();
        return false;
    }
    if (m_loading || documentKey().isEmpty() ||
        !DocumentRules::modeAppliesUniversalRate(discountModeCode()))
        return true;
    const DbResult<void> set = DocumentLines::setDiscountRateOfAll(m_kind, documentKey(), *rate);
    if (!set)
        reportFailure(Failure::Save, QStringLiteral("discount rates"), set.failure());
    bindLines(documentKey());
    calculateTotal();
    return static_cast<bool>(set);
}

// The due date moves only when the terms differ from those it last followed: after following "30",
// leaving the box on "30" keeps a due date set by hand.
bool DocumentEditor::paymentTermsChanged(bool check)
{
    const bool accepted = !check || checkPaymentTerms();
    if (DocumentRules::termsChanged(m_followedTerms, cboPaymentTerms->currentText()))
        followTerms();
    return accepted;
}

// Invalid terms are replaced by the default terms before the message shows, so the box is valid
// again when the user returns to it.
bool DocumentEditor::checkPaymentTerms()
{
    if (DocumentRules::paymentTerms(cboPaymentTerms->currentText()))
        return true;
    cboPaymentTerms->setCurrentText(QString::number(OptionsRecord.DefaultPaymentTerms));
    ShowMessage(159, false);
    return false;
}

// The terms are recorded even when no due date can be derived from them, so the same text does not
// trigger again.
void DocumentEditor::followTerms()
{
    m_followedTerms = cboPaymentTerms->currentText();
    if (const auto due = DocumentRules::dueDate(dtpDate->date(), m_followedTerms))
        dtpDue->setDate(*due);
}

// Equal currencies, in any case, force a rate of 1. Different ones leave the rate for the user.
void DocumentEditor::currencyChosen()
{
    if (cboBaseCurrency->currentText().compare(cboReportingCurrency->currentText(),
                                               Qt::CaseInsensitive) == 0)
        txtSpotRate->setText(QStringLiteral("1"));
}

// The spot rate is validated by the same percentage rule as the discount rate. A rejected rate is
// reset to 1 after message 161.
bool DocumentEditor::spotRateChanged()
{
    if (DocumentRules::percentage(txtSpotRate->text()))
        return true;
    ShowMessage(161, false);
    txtSpotRate->setText(QStringLiteral("1"));
    return false;
}

// The box and its handler are kept for commitEntries and the destructor. The lambda holds its own
// copy of the entry, so it does not depend on where the element stays in m_entryBoxes.
void DocumentEditor::actOnEntry(QLineEdit* box, std::function<bool()> handler)
{
    m_entryBoxes.push_back({box, std::move(handler)});
    const EntryBox& entry = m_entryBoxes.back();
    WatchTypedEntry(box, this, [this, entry](EntryEnd end) {
        if (end != EntryEnd::Left)
            return runEntry(entry);
        // Qt is still moving the focus: the entry takes effect now, its message once Qt is done.
        const HeldMessages held(entry.box);
        return runEntry(entry);
    });
}

// The modified flag is cleared before the handler runs, so a handler whose message box takes the
// focus does not run a second time.
bool DocumentEditor::runEntry(const EntryBox& entry)
{
    // Only text typed since the box was last handled or set counts: leaving
    // it again for the same entry (Return, then the focus going to the
    // message box its handler shows) finds nothing to do.
    if (m_closing || !entry.box->isModified())
        return true;
    entry.box->setModified(false);
    return entry.handler();
}

// Stops at the first entry that is refused. Callers then abandon their command.
bool DocumentEditor::commitEntries()
{
    for (const EntryBox& entry : m_entryBoxes) {
        if (!TakeTypedEntry(entry.box))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- customer and salesperson

void DocumentEditor::choosePerson(QLineEdit* box, bool customer)
{
    // An empty key means no choice was made. If a name is shown, its held key is read again so the
    // name is refreshed; an empty box stays empty.
    QString key =
        customer ? ChooseCustomer(this, personKey(box)) : ChooseSalesPerson(this, personKey(box));
    // The customer's discount rate would be written into the lines of a document left.
    if (HasClosed(this))
        return;
    if (key.isEmpty()) {
        // A cancel with a name shown reads that record again.
        if (box->text().trimmed().isEmpty())
            return;
        key = personKey(box);
    }
    // The key is kept even when the read below fails, and the box's text then stays as it was.
    setHeldValue(box, key);
    const QString person = customer ? QStringLiteral("Customer") : QStringLiteral("SalesPerson");
    QSqlRecord row;
    const DbResult<RecordTable::Result> read = RecordTable::readRow(
        QStringLiteral("tbl") + person, person + QStringLiteral("InternalUniqueID"), key, &row);
    if (!read || *read != RecordTable::Result::Done)
        return;
    const RecordSet rows(QList<QSqlRecord>{row});
    box->setText(personName(rows, QString()));
    if (!customer)
        return;
    // For a customer, the kind's hook runs first, and then, in the Customer mode, the customer's
    // rate is written to the lines, as the existing note explains.
    customerChosen(rows);
    if (discountModeCode() == QLatin1String("Customer")) {
        // The customer's rate reaches the lines even when the box shows it already.
        txtProductUniversalDiscountRate->setText(
            DocumentRules::rateText(GetCustomerDiscountRate(key)));
        universalRateChanged();
    }
}

void DocumentEditor::chooseCustomer()
{
    choosePerson(txtCustomer, true);
}

void DocumentEditor::chooseSalesPerson()
{
    choosePerson(txtSalesPerson, false);
}

// Without a chosen person, the kind's message for the customer or the salesperson shows instead.
// The history window opens 300 twips right and down from the editor.
void DocumentEditor::showHistory(bool customer)
{
    QLineEdit* box = customer ? txtCustomer : txtSalesPerson;
    const QString key = personKey(box);
    if (key.isEmpty()) {
        ShowMessage(customer ? m_kind.customerHistoryMessage : m_kind.salesPersonHistoryMessage,
                    false);
        return;
    }
    QWidget* history = WindowRegistry::create(m_kind.historyWindow);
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

QString DocumentEditor::kindWord() const
{
    return m_kind.name.toLower();
}

QString DocumentEditor::itemsWord() const
{
    return QStringLiteral("items of the ") + kindWord();
}

// A thin wrapper that passes the failure on to ReportFailure.
void DocumentEditor::reportFailure(Failure failure, const QString& subject,
                                   const DbFailure& dbFailure) const
{
    ReportFailure(failure, subject, dbFailure);
}

// Handle 0 means the editor was opened from no list, and a closed list gives nullptr; either case
// does nothing. deleteCurrent passes an empty key.
void DocumentEditor::tellOpener(const QString& key)
{
    const int handle = property(listHandleProperty()).toInt();
    if (handle == 0)
        return;
    if (QWidget* opener = GetFormByHandle(handle))
        opener->setProperty("msCurrentProductInternalUniqueID", key);
}

// The order matters: editing action, typed entries committed, date boxes holding dates, then the
// write. Each step returns false before the opening list is told anything.
bool DocumentEditor::saveDocument()
{
    if (!isEditing() || !commitEntries() || !DateBoxesHoldDates(this))
        return false;
    if (!writeDocument())
        return false;
    tellOpener(documentKey());
    return true;
}

// After saving, the editor switches to edit mode, so a new or copied document is from then on
// edited in place.
bool DocumentEditor::saveAndStay()
{
    if (!saveDocument())
        return false;
    switchToEditMode();
    return true;
}

// Validation may normalise the amounts and the rate, so they are written back into the boxes
// before any refusal shows and before the header uses them.
bool DocumentEditor::writeDocument()
{
    // The stored figures follow the lines as they are now.
    calculateTotal();
    QLineEdit* deposit = depositBox();
    DocumentValidation::Input input{txtID->text(),
                                    cboBaseCurrency->currentText(),
                                    cboReportingCurrency->currentText(),
                                    txtSpotRate->text(),
                                    txtFreightCost->text(),
                                    txtOthers->text(),
                                    deposit ? deposit->text() : QString()};
    const DbResult<int> checked =
        DocumentValidation::validate(m_kind, input, loadedId(), documentKey());
    // A failed check gives message 0 here, so a refusal is handled before a database failure.
    const int message = checked.value_or(0);
    txtSpotRate->setText(input.spotRate);
    txtFreightCost->setText(input.freightCost);
    txtOthers->setText(input.others);
    if (deposit)
        deposit->setText(input.deposit);
    if (message != 0) {
        using Input = DocumentValidation::Input;
        ShowRefusal(message, input.refused,
                    {{&Input::id, txtID},
                     {&Input::baseCurrency, cboBaseCurrency},
                     {&Input::reportingCurrency, cboReportingCurrency},
                     {&Input::spotRate, txtSpotRate},
                     {&Input::freightCost, txtFreightCost},
                     {&Input::others, txtOthers},
                     {&Input::deposit, deposit}});
        return false;
    }
    if (!checked) {
        reportFailure(Failure::Read, kindWord() + QStringLiteral(" IDs"), checked.failure());
        return false;
    }

    DocumentRecord::Header h;
    h.id = txtID->text();
    h.date = dtpDate->date();
    h.due = dtpDue->date();
    h.paymentMethod = cboPaymentMethod->currentText();
    h.paymentTerms = cboPaymentTerms->currentText();
    h.shippingMethod = cboShippingMethod->currentText();
    h.baseCurrency = cboBaseCurrency->currentText();
    h.spotRate = txtSpotRate->text();
    h.reportingCurrency = cboReportingCurrency->currentText();
    h.productDiscountMode = cboProductDiscountMode->currentText();
    h.productUniversalDiscountRate = txtProductUniversalDiscountRate->text();
    // A person key is stored only while a name shows. Otherwise the header field is left at its
    // default.
    if (!txtSalesPerson->text().trimmed().isEmpty())
        h.salesPersonKey = personKey(txtSalesPerson);
    if (!txtCustomer->text().trimmed().isEmpty())
        h.customerKey = personKey(txtCustomer);
    h.subTotal = txtSubTotal->text();
    h.tax = txtTax->text();
    h.freightCost = txtFreightCost->text();
    h.others = txtOthers->text();
    h.total = txtTotal->text();
    h.footer = txtFooter->toPlainText();
    h.layoutName = cboPrintLayoutName->currentText();
    if (const DbResult<void> stored = storeHeader(h); !stored) {
        reportFailure(Failure::Save, kindWord(), stored.failure());
        return false;
    }
    return true;
}

// A failed delete is reported, and returning false lets closing keep the window.
bool DocumentEditor::removeDocument()
{
    if (const DbResult<void> deleted = deleteRecord(); !deleted) {
        reportFailure(Failure::Delete, kindWord(), deleted.failure());
        return false;
    }
    return true;
}

// Edit mode keeps the saved ID as loadedId for the validation of later saves, and takes a fresh
// snapshot as the restore point.
void DocumentEditor::switchToEditMode()
{
    setAction(m_kind.editAction());
    m_loadedId = txtID->text();
    // The ID box keeps its state: a document created here may still change its ID.
    setWindowTitle(m_kind.name + QLatin1Char(' ') + m_loadedId);
    // Without the snapshot of the saved lines, leaving later changes unsaved could not put
    // those lines back: the saved document is left as saved.
    if (const DbResult<void> kept = record().takeSnapshot(documentKey()); !kept) {
        ReportDatabaseFailure(
            QStringLiteral("The %1 has been saved, but it cannot stay open for more changes.")
                .arg(kindWord()),
            kept.failure());
        closeWithoutQuestion();
        return;
    }
    keepAsUnchanged();
}

// m_closing is set before unload, so closeEvent's commitEntries and confirmSaveBeforeClosing pass
// without asking anything.
void DocumentEditor::closeWithoutQuestion()
{
    m_closing = true;
    WindowRegistry::unload(this);
}

void DocumentEditor::saveAndClose()
{
    if (!saveDocument())
        return;
    closeWithoutQuestion();
}

// The save comes first. The new header row is then written with the carried-over terms applied to
// today's date.
void DocumentEditor::saveAndNew()
{
    if (!saveDocument())
        return;
    clearForm();
    txtID->setText(nextId(m_kind));
    m_loadedId = txtID->text();
    txtID->setEnabled(true);
    // The new row is inserted first: a failed insert leaves no window on a saved document.
    setAction(m_kind.addNewAction());
    // clearForm set the order date to today, so the due date is derived from today and the
    // carried-over terms.
    followTerms();
    // The saved document is left as saved; the editor does not stay on a document never written.
    if (!insertHeader()) {
        closeWithoutQuestion();
        return;
    }
    bindLines(documentKey());
    setWindowTitle(QStringLiteral("New ") + m_kind.name);
    calculateTotal();
    focusFirstEntryBox();
    keepAsUnchanged();
}

// A new or copied document's row is deleted. An edit restores the lines from the snapshot. Any
// other action has nothing to undo.
bool DocumentEditor::discardChanges()
{
    const QString a = action();
    if (a == m_kind.addNewAction() || a == m_kind.copyAction())
        return removeDocument();
    if (a != m_kind.editAction())
        return true;
    if (const DbResult<void> restored = record().restoreSnapshot(documentKey()); !restored) {
        reportFailure(Failure::Restore, itemsWord(), restored.failure());
        return false;
    }
    return true;
}

// Skipped once closing is under way. A true answer saves; otherwise the changes are discarded.
bool DocumentEditor::confirmSaveBeforeClosing()
{
    if (m_closing)
        return true;
    if (ConfirmSaveChanges())
        return saveDocument();
    return discardChanges();
}

// Typed entries are taken first, so a value refused there keeps the window open before any
// question is asked.
void DocumentEditor::closeEvent(QCloseEvent* event)
{
    // While the closing asks, the window takes no command.
    const CommandGate closing(this);
    // A save that fails keeps the window, so the user can put the input right
    // instead of losing the document or leaving its lines half saved.
    if (!commitEntries() || !confirmSaveBeforeClosing()) {
        event->ignore();
        return;
    }
    // Set only once the close is certain, so later entry handlers and settle calls do nothing.
    m_closing = true;
    event->accept();
}

// When the lines cannot be read, the baseline is an empty list.
void DocumentEditor::keepAsUnchanged()
{
    m_unchangedValues = controlValues(this);
    m_unchangedLines = record().lineRows(documentKey()).value_or(QStringList());
}

// Actions other than editing never count as unsaved.
bool DocumentEditor::hasUnsavedChanges() const
{
    if (!isEditing())
        return false;
    // A copy always counts as unsaved, because its row exists only until it is saved or discarded.
    // A failed read of the lines also counts as a change.
    if (action() == m_kind.copyAction() || controlValues(this) != m_unchangedValues)
        return true;
    const DbResult<QStringList> lines = record().lineRows(documentKey());
    return !lines || *lines != m_unchangedLines;
}

// Nothing is asked once closing or before loading. The three answers are save and stay, save and
// close, and discard and close; closedAfter closes only when its step succeeded.
bool DocumentEditor::settleUnsavedWork(Settling settling)
{
    if (m_closing || !m_loaded)
        return true;
    // A value typed and not yet left takes effect first, as it does before any command.
    if (!commitEntries())
        return false;
    if (!hasUnsavedChanges())
        return true;
    const auto closedAfter = [this](bool done) {
        if (done)
            closeWithoutQuestion();
        return done;
    };
    return settleByAnswer(this, settling,
                          {[this] { return saveAndStay(); },
                           [&] { return closedAfter(saveDocument()); },
                           [&] { return closedAfter(discardChanges()); }});
}

void DocumentEditor::discardUnsavedChanges()
{
    if (m_closing || !m_loaded)
        return;
    discardChanges();
    // Closing is marked even when the discard fails, so no later close asks again.
    m_closing = true;
}

// The HasClosed test stops the delete when the window closed while the confirmation was open.
void DocumentEditor::deleteCurrent()
{
    if (!ConfirmRecordDeletion() || HasClosed(this) || !removeDocument())
        return;
    tellOpener(QString());
    closeWithoutQuestion();
}

// ---------------------------------------------------------------- commands

void DocumentEditor::menuTriggered(const QString& text)
{
    // The gate refuses a command that arrives while another one, or a closing question, is still
    // running.
    const CommandGate gate(this);
    if (gate.refused())
        return;
    const QString lower = text.toLower();
    // When entries were refused, the command does not run. The window is checked for closure
    // before m_menus is touched.
    const bool committed = commitEntries();
    if (committed)
        processMenuCommand(text);
    if (HasClosed(this))
        return;
    m_menus->pause();
    if (!committed)
        return;
    // Close, Save and Close, and Delete are handled here after processMenuCommand. The program
    // exits when the closing leaves no registered window.
    if (lower == QLatin1String("close") || lower == QLatin1String("save and close")) {
        if (lower == QLatin1String("close"))
            close();
        else
            saveAndClose();
        if (CountOpenForms() == 0)
            ExitApplication();
    } else if (lower == QLatin1String("delete current ") + m_kind.name.toLower()) {
        deleteCurrent();
    }
}

// The kind's own commands are tried first, so a kind can take over any shared command name.
void DocumentEditor::processMenuCommand(const QString& text)
{
    if (!commitEntries())
        return;
    const QString lower = text.toLower();
    if (processOwnCommand(lower))
        return;
    if (lower == QLatin1String("save")) {
        saveAndStay();
    } else if (lower == QLatin1String("save and new")) {
        saveAndNew();
    } else if (lower == QLatin1String("export")) {
        outputCommand(Output::Export);
    } else if (lower == QLatin1String("print preview")) {
        outputCommand(Output::Preview);
    } else if (lower == QLatin1String("print")) {
        outputCommand(Output::PrintWithDialog);
    } else {
        StandardMenus::runSharedCommand(text, this);
    }
}

// Tool commands carry the kind name, for example "print invoice". The tool Print prints without
// the print dialog that the menu's Print uses.
void DocumentEditor::processToolBarCommand(const QString& text)
{
    const CommandGate gate(this);
    if (gate.refused() || !commitEntries())
        return;
    const QString lower = text.toLower();
    const QString kindName = m_kind.name.toLower();
    if (lower == QLatin1String("save and new"))
        saveAndNew();
    else if (lower == QLatin1String("save and close"))
        saveAndClose();
    else if (lower == QLatin1String("delete current ") + kindName)
        deleteCurrent();
    else if (lower == QLatin1String("print preview ") + kindName)
        outputCommand(Output::Preview);
    else if (lower == QLatin1String("print ") + kindName)
        outputCommand(Output::Print);
    else if (lower == QLatin1String("export"))
        outputCommand(Output::Export);
    else if (lower == QLatin1String("edit the chosen print layout of this ") + kindName)
        editPrintLayout(m_kind.layoutKind, cboPrintLayoutName, defaultLayoutName());
    else
        processOwnCommand(lower);
}

void DocumentEditor::outputCommand(Output output)
{
    outputCommand(output, m_kind.layoutKind);
}

// The document is saved before output, after asking. Because it is then saved, the editor switches
// to edit mode unless it closed during the output.
void DocumentEditor::outputCommand(Output output, LayoutKind layoutKind)
{
    if (!ConfirmSaveBeforePrinting(m_kind.outputSaveQuestion) || HasClosed(this) || !saveDocument())
        return;
    OutputDocument(m_kind, documentKey(), layoutKind, output, txtID->text(), this);
    if (!HasClosed(this))
        switchToEditMode();
}

// The captions and access keys follow the newly chosen layout before the kind's layoutChosen hook
// runs.
void DocumentEditor::printLayoutChosen()
{
    m_layout = GetPrintLayout(m_kind.layoutKind, cboPrintLayoutName->currentText());
    applyCaptions();
    layoutChosen();
}

// The layout's own name is used, or the held one when the layout has none. Matching ignores case.
// A name not in the list is added, so a stored layout name that was since removed still shows. An
// empty name with no match leaves the selection alone.
void DocumentEditor::showLayoutName(QComboBox* names, const PrintLayout& layout,
                                    const QString& held)
{
    const QString name = layout.LayoutName.isEmpty() ? held : layout.LayoutName;
    int item = names->findText(name, Qt::MatchFixedString);
    if (item < 0 && !name.isEmpty()) {
        names->addItem(name);
        item = names->count() - 1;
    }
    if (item >= 0)
        names->setCurrentIndex(item);
}

// An empty layout name opens nothing. After editing, the editor's own list is refilled because
// names may have changed, and the shown name is put back. For the editor's own box, the layout is
// then read again and the captions reapplied.
void DocumentEditor::editPrintLayout(LayoutKind layoutKind, QComboBox* names,
                                     const QString& defaultName)
{
    const QString shown = names->currentText();
    if (shown.isEmpty())
        return;
    QWidget* editor = WindowRegistry::create(QStringLiteral("frmLayoutEditor"));
    if (!editor)
        return;
    editor->setProperty("msLayoutTableName", LayoutTableName(layoutKind));
    editor->setProperty("msLayoutBufferTableName", QStringLiteral("tblLayoutBuffer"));
    editor->setProperty("msLayoutType", LayoutTypeName(layoutKind));
    editor->setProperty("msPrintLayoutName", shown);
    editor->setProperty("msDefautPrintLayoutName", defaultName);
    ShowModalWindow(editor);
    if (names == cboPrintLayoutName) {
        names->clear();
        fillPrintLayoutNames();
    }
    names->setCurrentText(shown);
    if (names == cboPrintLayoutName)
        printLayoutChosen();
}
