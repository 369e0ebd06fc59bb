#include "TextBoxes.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const char* const kMaxLengthProperty = "zapMaxLength";
const char* const kLengthProperty = "zapTextLength";
// A limit of 0 or less means no limit: stored settings use 0 for a box without one.
const int kLineEditLimit = 32767;

// The limit holds what the user types; a longer text already in the box (a
// record loaded before the limit was set) is kept whole, never cut.
void limitLineEdit(QLineEdit* edit, int maxLength)
{
    edit->setMaxLength(maxLength > 0 ? qMax(maxLength, static_cast<int>(edit->text().size()))
                                     : kLineEditLimit);
}

// A line edit that belongs to a combo box or a spin box.
bool isPartOfOtherControl(const QLineEdit* edit)
{
    for (const QObject* p = edit->parent(); p; p = p->parent()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
        if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow())
            break;
    }
    return false;
}

// Takes back what was just typed or pasted beyond the limit: the surplus ends
// at the cursor. Text that was already longer (loaded by the program) stays.
template <typename Edit> void enforceLimit(Edit* edit)
{
    const int limit = edit->property(kMaxLengthProperty).toInt();
    const int before = edit->property(kLengthProperty).toInt();
    const int now = static_cast<int>(edit->toPlainText().size());
    const int allowed = qMax(limit, before);
    if (limit > 0 && now > allowed) {
        QTextCursor cursor = edit->textCursor();
        const int end = cursor.position();
        cursor.setPosition(qMax(0, end - (now - allowed)));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
    }
    edit->setProperty(kLengthProperty, static_cast<int>(edit->toPlainText().size()));
}

template <typename Edit> void limitMultiLine(Edit* edit, int maxLength)
{
    const bool connected = edit->property(kMaxLengthProperty).isValid();
    edit->setProperty(kMaxLengthProperty, maxLength);
    edit->setProperty(kLengthProperty, static_cast<int>(edit->toPlainText().size()));
    if (!connected)
        QObject::connect(edit, &Edit::textChanged, edit, [edit] { enforceLimit(edit); });
}

} // namespace

MultiLineBox::MultiLineBox(QWidget* parent) : QPlainTextEdit(parent) {}

void MultiLineBox::insertFromMimeData(const QMimeData* source)
{
    // Qt's own rule for a box of plain text, less the list of formats it reads first.
    if (!(textInteractionFlags() & Qt::TextEditable) || !source)
        return;
    // Nothing to put in leaves a selection as it is.
    const QString text = source->text();
    if (!text.isEmpty())
        insertPlainText(text);
    ensureCursorVisible();
}

bool TakesTyping(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable() && !combo->lineEdit()->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return !plain->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return !text->isReadOnly();
    return false;
}

void SelectAllText(QWidget* textBox)
{
    if (auto* edit = qobject_cast<QLineEdit*>(textBox)) {
        edit->setSelection(0, static_cast<int>(edit->text().size()));
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(textBox)) {
        spin->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(textBox)) {
        if (combo->lineEdit())
            SelectAllText(combo->lineEdit());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(textBox)) {
        rich->selectAll();
    }
}

void SetTextBoxMaxLength(QWidget* textBox, int maxLength)
{
    if (auto* edit = qobject_cast<QLineEdit*>(textBox))
        limitLineEdit(edit, maxLength);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox))
        limitMultiLine(plain, maxLength);
    else if (auto* rich = qobject_cast<QTextEdit*>(textBox))
        limitMultiLine(rich, maxLength);
}

void SetFormTextBoxMaxLength(QWidget* window, int maxLength)
{
    if (!window)
        return;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!isPartOfOtherControl(edit))
            limitLineEdit(edit, maxLength);
    }
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>())
        limitMultiLine(edit, maxLength);
    for (QTextEdit* edit : window->findChildren<QTextEdit*>())
        limitMultiLine(edit, maxLength);
}

void ShowTextsFromStart(QWidget* window)
{
    // A line edit keeps its cursor at the end of a text set by the program, which
    // scrolls a long value out of sight from its start.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
}
