#include "ButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcutEvent>
#include <QToolButton>

#include <algorithm>

namespace {

class EnterPressesButton : public KeyRule
{
public:
    bool take(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button ||
            !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)) ||
            !button->hasFocus() || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

// Takes over QAbstractButton's answer to its shortcut event, and QMessageBox's answer to a
// button's letter typed alone: both animateClick(), whose click comes from a timer 100 ms
// later.
class AccessKeyClicksAtOnce : public KeyRule
{
public:
    bool take(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return messageBoxLetter(watched, static_cast<const QKeyEvent*>(event));
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button)
            return false;
        const auto* shortcut = static_cast<const QShortcutEvent*>(event);
        // A key of someone else's, or one that several controls show: Qt's own answer.
        if (shortcut->isAmbiguous() || (shortcut->key() != QKeySequence::mnemonic(button->text()) &&
                                        shortcut->key() != button->shortcut()))
            return false;
        clickAtOnce(button);
        return true;
    }

private:
    // The key reaches the box's button with the focus, which hands a letter on to the box.
    static bool messageBoxLetter(QObject* watched, const QKeyEvent* key)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* box = widget ? qobject_cast<QMessageBox*>(widget->window()) : nullptr;
        if (!box || (widget != box && !qobject_cast<QAbstractButton*>(widget)) ||
            (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        const QList<QAbstractButton*> buttons = box->buttons();
        const auto button = std::find_if(buttons.cbegin(), buttons.cend(), [key](const auto* b) {
            const QKeySequence letter = b->shortcut();
            return !letter.isEmpty() && letter[0].key() == key->key();
        });
        if (button == buttons.cend())
            return false;
        clickAtOnce(*button);
        return true;
    }

    static void clickAtOnce(QAbstractButton* button)
    {
        // A click that Qt animates already comes by itself.
        if (!button->isEnabled() || button->isDown())
            return;
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    }
};

} // namespace

KeyRulePtr ButtonEnterKeyRule()
{
    return std::make_unique<EnterPressesButton>();
}

KeyRulePtr ButtonAccessKeysRule()
{
    return std::make_unique<AccessKeyClicksAtOnce>();
}
