#include "EveryWindow.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"
#include "SpokenWords.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

namespace {

// A control the user can reach: itself not hidden, nor any container on the
// way up but the unshown pages of a tab or stack, which a click brings up.
bool isReachable(const QWidget* control, const QWidget* window)
{
    for (const QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
        return true;
    default:
        return false;
    }
}

// An editable combo box's edit field, which has no name, as in Qt's and GTK's
// boxes: a screen reader would say the name as the box's value while the
// field is empty. The box takes the focus for it.
bool isEditField(const QWidget* w)
{
    const auto* box = qobject_cast<const QComboBox*>(w->parentWidget());
    return box && box->lineEdit() == w;
}

QString described(const QWidget* w)
{
    return QStringLiteral("%1 '%2' in %3")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
             w->parentWidget() ? w->parentWidget()->objectName() : QString());
}

// "class objectName" of each control a screen reader would find without a name.
QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!isReachable(w, window) || isEditField(w))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !isControl(a->role()))
            continue;
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << described(w);
    }
    return unnamed;
}

// Each stop of the window's Tab order that a screen reader would announce
// without a name.
QStringList unnamedTabStops(QWidget* window)
{
    QStringList unnamed;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->window() != window ||
            !isReachable(w, window))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("Tab stop ") + described(w);
    }
    return unnamed;
}

// The caption as the user sees it: an access-key "&" is not shown, "&&" shows one "&".
QString shownCaption(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

bool showsText(const QAbstractButton* button)
{
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (!tool || tool->icon().isNull())
        return true;
    Qt::ToolButtonStyle style = tool->toolButtonStyle();
    if (style == Qt::ToolButtonFollowStyle)
        style = Qt::ToolButtonStyle(tool->style()->styleHint(QStyle::SH_ToolButtonStyle));
    return style != Qt::ToolButtonIconOnly;
}

// Words, not a symbol such as "+" or "...".
bool inWords(const QString& caption)
{
    return std::any_of(caption.begin(), caption.end(),
                       [](QChar c) { return c.isLetterOrNumber(); });
}

// Whether the name holds the caption as words: "X" in "X (left)", not "W" in "Width".
bool holdsCaption(const QString& name, const QString& caption)
{
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber(); };
    for (qsizetype at = name.indexOf(caption); at >= 0; at = name.indexOf(caption, at + 1)) {
        const qsizetype end = at + caption.size();
        const bool startsApart =
            at == 0 || !wordChar(caption.front()) || !wordChar(name.at(at - 1));
        const bool endsApart =
            end == name.size() || !wordChar(caption.back()) || !wordChar(name.at(end));
        if (startsApart && endsApart)
            return true;
    }
    return false;
}

// "class 'objectName': name lacks caption" of each control whose spoken
// caption lacks the caption the user sees on it or on its label, so that voice
// control would not answer to the caption.
QStringList captionsNotInNames(QWidget* window)
{
    QStringList wrong;
    const auto check = [&](QWidget* control, const QString& caption) {
        if (!isReachable(control, window) || !inWords(caption))
            return;
        const QString name = spokenCaption(control);
        if (!holdsCaption(name, caption))
            wrong << QStringLiteral("%1 '%2': \"%3\" lacks \"%4\"")
                         .arg(QLatin1String(control->metaObject()->className()),
                              control->objectName(), name, caption);
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (showsText(button))
            check(button, shownCaption(button->text()).trimmed());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy() || !isReachable(label, window))
            continue;
        // A label marks its access key in rich text too.
        QString caption =
            shownCaption(Qt::mightBeRichText(label->text())
                             ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                             : label->text());
        // The mark of a required box is no word of its caption.
        caption.remove(QStringLiteral("(*)"));
        check(label->buddy(), caption.trimmed());
    }
    return wrong;
}

// "grid: reads ..., shows ..." of each grid whose columns a screen reader
// finds otherwise than the user sees them: hidden ones offered, or the shown
// ones out of their order on the screen.
QStringList columnsNotAsShown(QWidget* window)
{
    QStringList wrong;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!isReachable(grid, window) || !grid->model())
            continue;
        QStringList shown;
        const QHeaderView* header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int c = header->logicalIndex(visual);
            if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
                shown << grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        QStringList read;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface* table = a ? a->tableInterface() : nullptr;
        for (int c = 0; table && c < table->columnCount(); ++c)
            read << table->columnDescription(c);
        if (read != shown)
            wrong << QStringLiteral("%1: reads %2; shows %3")
                         .arg(grid->objectName(), read.join(QLatin1String(", ")),
                              shown.join(QLatin1String(", ")));
    }
    return wrong;
}

// The text a label shows, as plain text.
QString plainText(const QLabel* label)
{
    return Qt::mightBeRichText(label->text())
               ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
               : label->text();
}

// The label on screen whose buddy the control is.
QLabel* captionLabel(QWidget* control, QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

// "box: ..." of each choice box not heard as Qt and GTK give one, with its
// value: named by the text it shows (its caption while it shows nothing),
// its caption label labelling it; a box with no caption label on screen named
// by its caption; an editable box's field unnamed. Its text gives the value;
// it opens, is open while its list shows, and is editable when its text can
// be typed.
QStringList choiceBoxesNotAsHeard(QWidget* window)
{
    QStringList wrong;
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!isReachable(box, window))
            continue;
        QString shown = box->isEditable() ? box->lineEdit()->text() : box->currentText();
        if (!box->isEditable() && box->currentIndex() < 0)
            shown = box->placeholderText();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QStringList faults;
        QString name;
        const QAccessibleInterface* label = spokenLabel(box);
        if (const QLabel* caption = captionLabel(box, window)) {
            if (!label || label->object() != caption)
                faults << QStringLiteral("not labelled by \"%1\"").arg(plainText(caption));
            else
                name = shown.isEmpty() ? label->text(QAccessible::Name) : shown;
        } else {
            if (label)
                faults << QStringLiteral("labelled by \"%1\", which is no caption label")
                              .arg(label->text(QAccessible::Name));
            name = box->accessibleName();
            if (name.isEmpty())
                faults << QStringLiteral("no caption");
        }
        if (!name.isEmpty() && a->text(QAccessible::Name) != name)
            faults
                << QStringLiteral("named \"%1\", not \"%2\"").arg(a->text(QAccessible::Name), name);
        // A name of the field would be heard as the value while it is empty.
        if (box->lineEdit() && !QAccessible::queryAccessibleInterface(box->lineEdit())
                                    ->text(QAccessible::Name)
                                    .isEmpty())
            faults << QStringLiteral("its field has a name");
        QAccessibleTextInterface* text = a->textInterface();
        if (!text || text->text(0, text->characterCount()) != shown)
            faults << QStringLiteral("its text is not \"%1\"").arg(shown);
        const QAccessible::State closed = a->state();
        if (!closed.expandable || closed.expanded || closed.editable != box->isEditable())
            faults << QStringLiteral("states expandable %1, expanded %2, editable %3")
                          .arg(closed.expandable)
                          .arg(closed.expanded)
                          .arg(closed.editable);
        if (box->count() > 0) {
            box->showPopup();
            if (!a->state().expanded)
                faults << QStringLiteral("not expanded while open");
            box->hidePopup();
        }
        if (!faults.isEmpty())
            wrong << box->objectName() + QStringLiteral(": ") + faults.join(QLatin1String("; "));
    }
    return wrong;
}

bool describedAsRequired(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)
        ->text(QAccessible::Description)
        .startsWith(QLatin1String("required"));
}

// What is wrong in the window's required fields as a screen reader says them:
// a label showing the mark "(*)" says "required" instead, and each marked
// control, the mark on its label or beside it, is described as required.
QStringList requiredNotHeard(QWidget* window)
{
    QStringList wrong;
    int marks = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!isReachable(label, window) || !plainText(label).contains(QLatin1String("(*)")))
            continue;
        ++marks;
        const QString name = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        if (name.contains(QLatin1String("(*)")) || !name.contains(QLatin1String("required")))
            wrong << QStringLiteral("a mark reads \"%1\"").arg(name);
        if (label->buddy() && !describedAsRequired(label->buddy()))
            wrong << described(label->buddy()) + QStringLiteral(" not described as required");
    }
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    const auto required = std::count_if(controls.cbegin(), controls.cend(), describedAsRequired);
    if (required != marks)
        wrong << QStringLiteral("%1 marks, %2 controls described as required")
                     .arg(marks)
                     .arg(required);
    return wrong;
}

using Check = std::function<QStringList(QWidget*)>;

// What the check finds wrong in the window, shown, and in what opens only over
// it (the layout editor's field chooser).
QStringList wrongIn(const QString& window, const Check& check)
{
    const QList<QWidget*> shown = showWindow(window);
    QStringList wrong;
    for (QWidget* w : shown)
        wrong += check(w);
    delete shown.first();
    return wrong;
}

} // namespace

class tst_AccessibleNames : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        QAccessible::setActive(true);
    }

    void everyControlHasAName_data() { addWindowRows(); }
    void choiceBoxesSayCaptionAndValue_data() { addWindowRows(); }
    void requiredFieldsSayRequired_data() { addWindowRows(); }

    // Every control a screen reader finds has a name, every stop of the Tab
    // order too; a control that shows a caption is heard with that caption as
    // the user sees it, and a grid offers the columns the user sees, no
    // hidden one.
    void everyControlHasAName()
    {
        QFETCH(QString, window);
        const QStringList wrong = wrongIn(window, [](QWidget* w) {
            return unnamedControls(w) + unnamedTabStops(w) + captionsNotInNames(w) +
                   columnsNotAsShown(w);
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Every choice box is heard with its caption, its role and the value it
    // shows.
    void choiceBoxesSayCaptionAndValue()
    {
        QFETCH(QString, window);
        const QStringList wrong = wrongIn(window, choiceBoxesNotAsHeard);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // Every field marked "(*)" is heard as required, the mark as the word.
    void requiredFieldsSayRequired()
    {
        QFETCH(QString, window);
        const QStringList wrong = wrongIn(window, requiredNotHeard);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

ZAP_TEST_MAIN(tst_AccessibleNames)
#include "tst_AccessibleNames.moc"
