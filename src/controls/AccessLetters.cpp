#include "AccessLetters.h"

#include "ControlPartNames.h"
#include "MenuLetters.h"
#include "TextBoxes.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// The caption the menu pass gave an item, key and all.
const char* const kGivenCaption = "zapGivenCaption";

// Alt (or Meta) with a character is a command's key, never text. AltGr types
// characters and is no command: Qt's xcb gives it as GroupSwitchModifier, Windows
// as Ctrl+Alt.
bool isCommandCharacter(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    const QString text = key->text();
    return (modifiers & (Qt::AltModifier | Qt::MetaModifier)) &&
           !(modifiers & Qt::ControlModifier) && !text.isEmpty() && text.at(0).isPrint();
}

// Whether a key press goes into a box: one that takes typing, or a drop-down list,
// which chooses the entry that starts with a typed letter. An open completion list
// hands its box the keys it does not use.
bool goesIntoBox(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget && widget->isWindow() && widget->focusProxy())
        widget = widget->focusProxy();
    return widget && (TakesTyping(widget) || qobject_cast<QComboBox*>(widget));
}

// Sees every key before the shortcuts do: the access key of a label whose box has
// the focus selects the box's text, and the label's shortcut then runs as ever. A
// key press comes only after the shortcuts, the labels, buttons, tabs and the menu
// bar have let it pass: Alt with a character then goes into no box, as a key on a
// page not shown, or a letter no control has, is meant for none.
//
// The menu bar that Alt alone (or a menu's key) gives the focus to takes a box's selection
// with it, and gives the focus back without it: what is typed next would go in after the
// text it was to replace. The box gets its selection back with the focus.
class BoxAccessKeys : public KeyRule
{
public:
    bool take(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) &&
            static_cast<const QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason)
            return keepSelectionOverMenuBar(watched, event);
        if (event->type() == QEvent::KeyPress) {
            if (!isCommandCharacter(static_cast<const QKeyEvent*>(event)) || !goesIntoBox(watched))
                return false;
            event->accept();
            return true;
        }
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        // The key is meant for the focused control, whichever widget is asked first
        // (the window system asks the focused one, on up to its window). A line edit, a
        // number box or a choice box, whose text field is part of it, not the focus.
        QWidget* box = QApplication::focusWidget();
        if (!box || !(qobject_cast<QLineEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box) ||
                      qobject_cast<QComboBox*>(box)))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
        if (!(modifiers & Qt::AltModifier))
            return false;
        const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key->key())));
        const QList<QLabel*> labels = box->window()->findChildren<QLabel*>();
        if (std::any_of(labels.cbegin(), labels.cend(), [box, &pressed](const QLabel* label) {
                return label->buddy() == box && QKeySequence::mnemonic(label->text()) == pressed;
            }))
            SelectAllText(box);
        return false;
    }

private:
    // The text field of a box that shows one line: the box itself, or the field inside a
    // choice or number box.
    static QLineEdit* lineOf(QObject* box)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line;
        if (auto* combo = qobject_cast<QComboBox*>(box))
            return combo->lineEdit();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
            return spin->findChild<QLineEdit*>();
        return nullptr;
    }

    bool keepSelectionOverMenuBar(QObject* watched, QEvent* event)
    {
        QLineEdit* line = lineOf(watched);
        if (!line)
            return false;
        if (event->type() == QEvent::FocusOut) {
            m_left = {line, line->text(), line->selectionStart(), int(line->selectedText().size())};
            return false;
        }
        const Left left = std::exchange(m_left, {});
        // Unless a command has changed the text meanwhile.
        if (left.line != line || left.text != line->text() || left.length == 0)
            return false;
        watched->event(event);
        line->setSelection(left.start, left.length);
        return true;
    }

    // The box that the menu bar took the focus from, with its text and selection then.
    struct Left
    {
        QPointer<QLineEdit> line;
        QString text;
        int start = -1;
        int length = 0;
    };
    Left m_left;
};

} // namespace

QChar accessKeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toUpper();
        ++i;
    }
    return {};
}

qsizetype accessLetterFor(const QString& plain, const std::function<bool(QChar upper)>& fits)
{
    for (const bool wordStartOnly : {true, false}) {
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            const bool wordStart = i == 0 || !plain.at(i - 1).isLetterOrNumber();
            if (c.isLetter() && (wordStart || !wordStartOnly) && fits(c.toUpper()))
                return i;
        }
    }
    return -1;
}

QString withAccessKeyAt(const QString& plain, qsizetype at)
{
    QString result;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == at)
            result += QLatin1Char('&');
        result += plain.at(i);
        if (plain.at(i) == QLatin1Char('&'))
            result += QLatin1Char('&');
    }
    return result;
}

void GiveMenuItemsAccessKeys(QMenu* menu)
{
    QSet<QChar> taken;
    QList<QAction*> toKey;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || item->text().isEmpty())
            continue;
        if (QMenu* submenu = item->menu())
            GiveMenuItemsAccessKeys(submenu);
        const QString text = item->text();
        const QChar own = accessKeyOf(text);
        if (!own.isNull() && item->property(kGivenCaption).toString() != text)
            taken.insert(own);
        else
            toKey.append(item);
    }
    const auto give = [&taken](QAction* item, const QString& plain, qsizetype at) {
        const QString caption = withAccessKeyAt(plain, at);
        item->setProperty(kGivenCaption, caption);
        item->setText(caption);
        if (at >= 0)
            taken.insert(plain.at(at).toUpper());
    };
    // The table's letters go first, so that no other item takes one of them.
    QList<QAction*> byRule;
    for (QAction* item : std::as_const(toKey)) {
        const QString plain = withoutAccessKey(item->text());
        const QChar letter = MenuLetterOf(plain);
        const qsizetype at =
            letter.isNull() || taken.contains(letter)
                ? -1
                : accessLetterFor(plain, [letter](QChar c) { return c == letter; });
        if (at >= 0)
            give(item, plain, at);
        else
            byRule.append(item);
    }
    for (QAction* item : std::as_const(byRule)) {
        const QString plain = withoutAccessKey(item->text());
        give(item, plain,
             accessLetterFor(plain, [&taken](QChar upper) { return !taken.contains(upper); }));
    }
}

void KeyMenuItemsWhenShown(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { GiveMenuItemsAccessKeys(menu); });
}

KeyRulePtr BoxAccessKeysRule()
{
    return std::make_unique<BoxAccessKeys>();
}
