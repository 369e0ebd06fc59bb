#include "TextBoxes.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const char* const kMaxLengthProperty = "zapMaxLength";
// A limit of 0 or less means no limit, as the original boxes' MaxLength 0.
const int kLineEditLimit = 32767;

void limitLineEdit(QLineEdit* edit, int maxLength)
{
    edit->setMaxLength(maxLength > 0 ? maxLength : kLineEditLimit);
}

// A line edit that belongs to a combo box, spin box or date picker.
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

// Cuts the text of a multi-line box to its limit, keeping the cursor at the end of the cut.
template <typename Edit> void enforceLimit(Edit* edit)
{
    const int limit = edit->property(kMaxLengthProperty).toInt();
    const QString text = edit->toPlainText();
    if (limit <= 0 || text.size() <= limit)
        return;
    QTextCursor cursor = edit->textCursor();
    const int position = qMin(cursor.position(), limit);
    cursor.setPosition(limit);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
}

template <typename Edit> void limitMultiLine(Edit* edit, int maxLength)
{
    const bool connected = edit->property(kMaxLengthProperty).isValid();
    edit->setProperty(kMaxLengthProperty, maxLength);
    if (!connected)
        QObject::connect(edit, &Edit::textChanged, edit, [edit] { enforceLimit(edit); });
    enforceLimit(edit);
}

} // namespace

void SelectAllText(QWidget* textBox)
{
    if (auto* edit = qobject_cast<QLineEdit*>(textBox)) {
        edit->setSelection(0, static_cast<int>(edit->text().size()));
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
