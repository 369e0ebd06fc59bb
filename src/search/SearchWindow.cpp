/*
 * Holds the shared part of the search windows. The constructor fixes the dialog's size and centres
 * it. Subclasses then build their controls through the add* helpers, which place each control in
 * twips, tie it to its label and keep it in m_textBoxes, m_choices, m_dates or m_comparisons so
 * that clearSearchCriteria can reset it. criteria() reads every control the definition names, plus
 * every check box, into a SearchCriteria. search() hands that to SearchQuery::build and, on
 * success, installs the record source on the opener's data control, found by handle and then by
 * name, before calling accept. Person boxes keep the picked record's key in the keyProperty
 * dynamic property, which criteria() sends for key-matched fields.
 */
#include "SearchWindow.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "ChoiceBoxes.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DateBoxes.h"
#include "DateText.h"
#include "FailureReporter.h"
#include "ListRecordSources.h"
#include "MessageService.h"
#include "Messages.h"
#include "RecordGrid.h"
#include "SearchQuery.h"
#include "TextBoxes.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// The heading of every refusal search() shows, whether the query builder refused the search or the
// database did.
const QString kRefusedSearch = QStringLiteral("The search cannot be run.");

// Names a new control and places it, in twips.
template <typename W> W* placed(W* control, const QString& name, const QRect& twips)
{
    control->setObjectName(name);
    // Every add* helper goes through here, so callers give geometry in twips and set the object
    // name that criteria() and findChild look up.
    control->setGeometry(Twips::toPixels(twips));
    return control;
}

} // namespace

SearchWindow::SearchWindow(SearchDefinition definition, const QSize& sizeTwips, QWidget* parent)
    : QDialog(parent), m_definition(std::move(definition))
{
    setObjectName(m_definition.windowName);
    setWindowTitle(m_definition.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Set before any control exists, so the children the subclass creates later inherit this font
    // from the window.
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    // The size must be final before the centring below, which uses rect().
    setFixedSize(Twips::toPixels(sizeTwips));
    // Centres on the primary screen's available area; with no screen, the window stays where Qt
    // places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

SearchCriteria SearchWindow::criteria() const
{
    SearchCriteria c;
    // Only controls named by the definition's fields are read here; check boxes are the one
    // exception, handled below.
    for (const SearchField& f : m_definition.fields) {
        // Found by object name. An absent control gives null and sets no text, but the field's
        // operator box is still read.
        QWidget* control = findChild<QWidget*>(f.control);
        // A date box is a text box too: its date is the criterion, not its text.
        if (auto* picker = qobject_cast<DateBox*>(control)) {
            c.setText(f.control, DateText::fromDate(picker->date()));
        } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
            // A plain field gives the text as typed. A key field, such as a person box, gives the
            // stored key instead of the shown name, and only while the box shows something; an
            // empty box sets nothing for that field.
            if (f.match != SearchField::Match::Key)
                c.setText(f.control, box->text());
            else if (!box->text().trimmed().isEmpty())
                c.setText(f.control, box->property(keyProperty()).toString());
        } else if (auto* choice = qobject_cast<QComboBox*>(control)) {
            // The edit text, so both a typed value and the choice prompt reach the builder exactly
            // as shown.
            c.setText(f.control, choice->currentText());
        }
        // The comparison is stored under the operator box's own name, beside the field's value.
        if (const auto* op = findChild<QComboBox*>(f.operatorControl))
            c.setText(f.operatorControl, op->currentText());
    }
    // Every check box of the window is recorded by name with its state, whether or not the
    // definition lists it.
    for (const QCheckBox* box : findChildren<QCheckBox*>())
        c.setChecked(box->objectName(), box->isChecked());
    return c;
}

void SearchWindow::search()
{
    // Checked before the busy pointer appears; on failure nothing is built.
    if (!DateBoxesHoldDates(this))
        return;
    // The pointer is released by hand before every message and before accept, so no message box
    // shows under a busy pointer.
    BusyPointer busy;
    const SearchResult result = SearchQuery::build(MainConnection(), m_definition, criteria());
    if (!result.isValid()) {
        busy.release();
        // Each error picks its message. None cannot arrive here because isValid() was false; it
        // shares the Refused branch only so that the switch covers every enumerator.
        switch (result.error) {
        case SearchResult::Error::DataType:
            ShowMessage(121, false);
            break;
        case SearchResult::Error::Overflow:
            ShowMessage(902, false);
            break;
        case SearchResult::Error::NoScope:
            // The no-scope text comes from the definition, so each window can word it for its own
            // scope boxes.
            ShowMessage(m_definition.noScopeMessage, false);
            break;
        case SearchResult::Error::Refused:
        case SearchResult::Error::None:
            reportRefusedSearch(result.reason);
            break;
        }
        return;
    }

    // The opener stored its handle in a dynamic property of this window named by handleMember, for
    // example mlCustomerListHandle; if that property is missing, toInt() gives 0.
    const QWidget* opener =
        GetFormByHandle(property(m_definition.handleMember.toLatin1().constData()).toInt());
    // A closed opener and an opener without the named data control both end in the refusal below.
    DataControl* rows =
        opener ? opener->findChild<DataControl*>(m_definition.dataControlName) : nullptr;
    if (!rows) {
        busy.release();
        reportRefusedSearch(QStringLiteral("The window that opened this search is closed."));
        return;
    }
    // A query the database refuses leaves the opener showing what it showed.
    const RecordSource previous = rows->recordSource();
    if (!SetAdodcRecordSource(*rows, AppGlobals::DatabaseFileName, result.source)) {
        // Read before the restore, because the restoring call below may overwrite the failure.
        const DbFailure failure = rows->lastFailure();
        // An opener that had no query yet is left as the failed call left it.
        if (!previous.sql.isEmpty())
            SetAdodcRecordSource(*rows, AppGlobals::DatabaseFileName, previous);
        busy.release();
        ReportDatabaseFailure(kRefusedSearch, failure);
        return;
    }
    busy.release();
    // The modal window closes only once the opener holds the new rows.
    accept();
}

void SearchWindow::reportRefusedSearch(const QString& reason)
{
    // The heading and the reason, separated by a blank line, under the application's title.
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(),
                                              kRefusedSearch + QStringLiteral("\n\n") + reason,
                                              MessageService::Icon::Exclamation);
}

// The invoice editor's picker of a kind of person ("SalesPerson", "Customer")
// and the record it names, all named after the kind.
SearchWindow::PersonPicker SearchWindow::personPicker(const QString& kind)
{
    // For the kind "Customer" this gives frmInvoiceCustomerSelectionList, msCustomerAction,
    // CustomerSelect, msCurrentCustomerInternalUniqueID, tblCustomer and CustomerInternalUniqueID.
    return {QStringLiteral("frmInvoice%1SelectionList").arg(kind),
            QStringLiteral("ms%1Action").arg(kind),
            kind + QStringLiteral("Select"),
            QStringLiteral("msCurrent%1InternalUniqueID").arg(kind),
            QStringLiteral("tbl") + kind,
            kind + QStringLiteral("InternalUniqueID")};
}

void SearchWindow::pickPerson(QLineEdit* box, const PersonPicker& picker)
{
    QWidget* window = WindowRegistry::create(picker.window);
    // A name the registry does not know gives null, and the box is left unchanged.
    if (!window)
        return;
    // Both properties are set before the picker is shown modally, so they are in place for its
    // whole run.
    window->setProperty("mlInvoiceEntryModifierHandle", WindowRegistry::handleOf(this));
    window->setProperty(picker.actionMember.toLatin1().constData(), picker.action);
    // If the picker is deleted while it is shown, the QPointer becomes null and the key read below
    // is skipped instead of touching a dead object.
    QPointer<QWidget> guard = window;
    ShowModalWindow(window);
    QString key =
        guard ? guard->property(picker.keyMember.toLatin1().constData()).toString() : QString();
    // No key was picked: an empty box stays empty; otherwise the earlier key is reused, so the
    // name is read from the table again.
    if (key.isEmpty()) {
        if (box->text().trimmed().isEmpty())
            return;
        key = box->property(keyProperty()).toString();
    }
    // Stored before the lookup, so the key stays even when no record is found.
    box->setProperty(keyProperty(), key);
    const auto person =
        GetADONumericRecordSet(MainConnection(), picker.table, picker.keyField, key);
    // The box shows the first name, a space and the last name; the key is taken back from the
    // record itself.
    if (person && !person->isEmpty()) {
        box->setText(person->text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                     person->text(QStringLiteral("LastName")));
        box->setProperty(keyProperty(), person->text(picker.keyField));
    }
}

void SearchWindow::clearPerson(QLineEdit* box)
{
    // Text and key are cleared together, so the box and its key never disagree.
    box->clear();
    box->setProperty(keyProperty(), QString());
}

QGroupBox* SearchWindow::addFrame(QWidget* parent, const QString& name, const QString& caption,
                                  const QRect& twips)
{
    return placed(new QGroupBox(caption, parent), name, twips);
}

QLabel* SearchWindow::addLabel(QWidget* parent, const QString& text, const QRect& twips)
{
    // Labels are left unnamed.
    return placed(new QLabel(text, parent), QString(), twips);
}

void SearchWindow::nameAfter(QWidget* control, QLabel* label)
{
    // The first control tied to a label becomes its buddy. In a compared row the operator box has
    // already taken the buddy, so the value box gets the label's text, without its access key, as
    // its accessible name.
    if (!label->buddy())
        label->setBuddy(control);
    else
        control->setAccessibleName(withoutAccessKey(label->text()));
}

QLineEdit* SearchWindow::addTextBox(QWidget* parent, const QString& name, QLabel* label,
                                    const QRect& twips)
{
    auto* box = placed(new QLineEdit(parent), name, twips);
    nameAfter(box, label);
    return box;
}

QLineEdit* SearchWindow::addIdBox(QWidget* parent, const QString& name, QLabel* label,
                                  const QRect& twips)
{
    QLineEdit* box = addTextBox(parent, name, label, twips);
    // Copies the palette and changes only the text colour to RGB (0, 128, 0); the other roles stay
    // as inherited.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, QColor(0, 128, 0));
    box->setPalette(palette);
    return box;
}

QLineEdit* SearchWindow::addPersonBox(QWidget* parent, const QString& name,
                                      const QString& accessibleName, const QRect& twips)
{
    auto* box = placed(new QLineEdit(parent), name, twips);
    // Read-only, so only pickPerson and clearPerson change what the box holds; the key starts as
    // an empty string.
    box->setReadOnly(true);
    box->setAccessibleName(accessibleName);
    box->setProperty(keyProperty(), QString());
    return box;
}

QComboBox* SearchWindow::addOperatorBox(QWidget* parent, const QString& name, QLabel* label,
                                        const QRect& twips)
{
    auto* box = placed(new QComboBox(parent), name, twips);
    // Named by the operator it shows, the field's caption its label.
    box->setAccessibleDescription(QStringLiteral("comparison"));
    // Takes the buddy, so the value box added after it is named through nameAfter instead.
    label->setBuddy(box);
    return box;
}

QComboBox* SearchWindow::addChoiceBox(QWidget* parent, const QString& name, QLabel* label,
                                      const QRect& twips)
{
    // What the user types is the criterion, a typed 3 beside the item 30 too.
    auto* box = placed(NewEditableChoiceBox(parent), name, twips);
    nameAfter(box, label);
    return box;
}

DateBox* SearchWindow::addDatePicker(QWidget* parent, const QString& name, QLabel* label,
                                     const QRect& twips)
{
    auto* picker = placed(new DateBox(parent), name, twips);
    // The year comes first, then the month and the day, separated by slashes.
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    nameAfter(picker, label);
    return picker;
}

QCheckBox* SearchWindow::addCheckBox(QWidget* parent, const QString& name, const QString& text,
                                     const QRect& twips)
{
    return placed(new QCheckBox(text, parent), name, twips);
}

QPushButton* SearchWindow::addButton(QWidget* parent, const QString& name, const QString& text,
                                     const QRect& twips)
{
    return placed(new QPushButton(text, parent), name, twips);
}

void SearchWindow::addSearchButtons(int top)
{
    // Three buttons 1575 twips wide with left edges at 3000, 4680 and 6360: 3000 + 1575 = 4575,
    // which leaves a 105-twip gap before each next button.
    cmdSearch = addButton(this, QStringLiteral("cmdSearch"), QStringLiteral("&Search"),
                          QRect(3000, top, 1575, 375));
    // As the dialog's default button, Search is pressed by Enter in any box.
    cmdSearch->setDefault(true);
    cmdClearAll = addButton(this, QStringLiteral("cmdClearAll"), QStringLiteral("&Clear All"),
                            QRect(4680, top, 1575, 375));
    cmdClose = addButton(this, QStringLiteral("cmdClose"), QStringLiteral("C&lose"),
                         QRect(6360, top, 1575, 375));
    connect(cmdSearch, &QPushButton::clicked, this, &SearchWindow::search);
    connect(cmdClearAll, &QPushButton::clicked, this, &SearchWindow::clearSearchCriteria);
    // Close and the title bar's close button are the only ways out without searching, because
    // keyPressEvent swallows Escape.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

template <typename Box>
void SearchWindow::addRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places,
                           Box* (SearchWindow::*addBox)(QWidget*, const QString&, QLabel*,
                                                        const QRect&),
                           QList<Box*>& kept)
{
    // A zero boxHeight makes the box as tall as the label. For example, the invoice date rows give
    // a height of 315 and no boxHeight, so their boxes are 315 twips tall.
    const int boxHeight = places.boxHeight > 0 ? places.boxHeight : places.height;
    int top = places.top;
    for (const Row& row : rows) {
        QLabel* label = addLabel(parent, row.label,
                                 QRect(places.labelLeft, top, places.labelWidth, places.height));
        // Only rows with a comparison name get an operator box. It is added before the value box
        // so that it takes the label as buddy.
        if (!row.comparison.isEmpty())
            m_comparisons << addOperatorBox(parent, row.comparison, label,
                                            QRect(places.comparisonLeft, top, 615, places.height));
        // The member pointer chooses the kind of box; the new box joins the caller's list so that
        // Clear All reaches it.
        kept << (this->*addBox)(parent, row.box, label,
                                QRect(places.boxLeft, top, places.boxWidth, boxHeight));
        // With top 240 and step 360, the rows sit at 240, 600, 960 and so on.
        top += places.step;
    }
}

void SearchWindow::addTextRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places)
{
    addRows(parent, rows, places, &SearchWindow::addTextBox, m_textBoxes);
}

void SearchWindow::addIdRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places)
{
    addRows(parent, rows, places, &SearchWindow::addIdBox, m_textBoxes);
}

void SearchWindow::addChoiceRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places)
{
    addRows(parent, rows, places, &SearchWindow::addChoiceBox, m_choices);
}

void SearchWindow::addDateRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places)
{
    addRows(parent, rows, places, &SearchWindow::addDatePicker, m_dates);
}

int SearchWindow::addAddressRows(QWidget* parent, const QString& prefix,
                                 const QString& postalCodeLabel, const RowPlaces& places)
{
    const QString box = QStringLiteral("txt") + prefix;
    const QList<Row> rows = {{QStringLiteral("Address 1"), box + QStringLiteral("Address1")},
                             {QStringLiteral("Address 2"), box + QStringLiteral("Address2")},
                             {QStringLiteral("Address 3"), box + QStringLiteral("Address3")},
                             {QStringLiteral("City"), box + QStringLiteral("City")},
                             {QStringLiteral("Region / State"), box + QStringLiteral("Region")},
                             {QStringLiteral("Country"), box + QStringLiteral("Country")},
                             {postalCodeLabel, box + QStringLiteral("PostalCode")}};
    addTextRows(parent, rows, places);
    // The top below the seven rows: top 240 and step 360 give 240 + 360 × 7 = 2760.
    return places.top + places.step * int(rows.size());
}

void SearchWindow::addSalutionRow(QWidget* parent, const QRect& labelTwips, const QRect& boxTwips)
{
    QLabel* label = addLabel(parent, QStringLiteral("Salution"), labelTwips);
    QComboBox* box = addChoiceBox(parent, QStringLiteral("cboSalution"), label, boxTwips);
    // Kept in m_choices, so Clear All shows the prompt here.
    m_choices << box;
    FillComboBoxFromTable(box, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("Salution"),
                          QStringLiteral("ComboxItem"), false);
    // Nothing is selected and the edit text is emptied, so the box starts blank rather than on the
    // first salutation.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void SearchWindow::limitLengths(std::initializer_list<std::pair<const char*, int>> own)
{
    // The window-wide limit comes first, so the named boxes' own lengths override it.
    SetFormTextBoxMaxLength(this, 50);
    for (const auto& [name, length] : own)
        SetTextBoxMaxLength(findChild<QLineEdit*>(QLatin1String(name)), length);
}

void SearchWindow::clearSearchCriteria()
{
    // Only boxes kept in these lists are reset; the comparison boxes in m_comparisons keep their
    // choice.
    for (QLineEdit* box : std::as_const(m_textBoxes))
        box->clear();
    for (QComboBox* choice : std::as_const(m_choices))
        showPrompt(choice);
    for (DateBox* date : std::as_const(m_dates))
        date->setDate(QDate::currentDate());
}

void SearchWindow::fillOperatorBox(QComboBox* box)
{
    // Passes true where fillChoiceBox passes false, so the operator box starts on its first
    // comparison rather than blank.
    FillComboBoxFromTable(box, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), QStringLiteral("NumericQueryOperator"),
                          QStringLiteral("ComboxItem"), true);
}

void SearchWindow::fillChoiceBox(QComboBox* box, const QString& category)
{
    FillComboBoxFromTable(box, MainConnection(), QStringLiteral("tblSettings_Combox"),
                          QStringLiteral("ComboxCategory"), category, QStringLiteral("ComboxItem"),
                          false);
    sortItems(box);
}

void SearchWindow::sortItems(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    // Case-insensitive ordering, so "bank" sorts beside "Bank" rather than after every capitalised
    // item.
    std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Saved before clear() empties the box and restored as edit text, so a prompt or a typed value
    // survives the reordering.
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

void SearchWindow::showPrompt(QComboBox* box)
{
    // The index is set to -1 first, so no item stays selected behind the prompt text.
    box->setCurrentIndex(-1);
    box->setEditText(pleaseSelectText());
}

void SearchWindow::showEvent(QShowEvent* event)
{
    // Every control is built and named by now.
    NameControlsByCaptions(this);
    // Runs on every show, before the base handler.
    QDialog::showEvent(event);
}

void SearchWindow::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape leaves the criteria alone.
    if (event->key() == Qt::Key_Escape)
        return;
    // Every other key, Enter included, goes to QDialog, which presses the default Search button on
    // Enter.
    QDialog::keyPressEvent(event);
}
