#include "TypedEntry.h"

#include "FieldFocus.h"
#include "TextBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QToolButton>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

const char* const kWatchName = "zapTypedEntryWatch";

// A click that opens a menu or runs a command: on the menu bar or a tool bar button.
bool opensMenuOrCommand(QObject* receiver, const QWidget* window)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && widget->window() == window &&
           (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolButton*>(widget));
}

// The user back in a box whose value was refused, the value put back selected, unless the
// program has put the box away meanwhile. While a list or a menu is open over it, the focus
// comes back to the box when that closes.
void returnToBox(QLineEdit* box)
{
    if (box->isHidden() || !box->isEnabled() || !box->window()->isVisible())
        return;
    if (QApplication::activePopupWidget())
        SelectAllText(box);
    else
        BringToField(box);
}

class EntryWatch : public QObject
{
public:
    EntryWatch(QLineEdit* box, QObject* context, std::function<bool(EntryEnd)> check)
        : QObject(box), m_box(box), m_context(context), m_check(std::move(check))
    {
        setObjectName(QLatin1String(kWatchName));
        // A choice box keeps the focus itself and hands its line edit the focus events
        // directly, past the line edit's filters.
        for (QWidget* part = box; part; part = part->focusProxy())
            part->installEventFilter(this);
        // The end of the editing that Qt reports while the focus goes is handled as the focus
        // goes; the rest is Return.
        QObject::connect(box, &QLineEdit::editingFinished, context, [this] {
            if (!m_focusGoing)
                this->check(EntryEnd::Confirmed);
        });
    }

    static EntryWatch* of(QWidget* focus)
    {
        QLineEdit* box = qobject_cast<QLineEdit*>(focus);
        if (auto* choice = qobject_cast<QComboBox*>(focus))
            box = choice->lineEdit();
        return box ? static_cast<EntryWatch*>(box->findChild<QObject*>(QLatin1String(kWatchName),
                                                                       Qt::FindDirectChildrenOnly))
                   : nullptr;
    }

    bool typedText() const { return m_box->isModified(); }

    // Runs the check on text typed and not yet handled; false when it refused it.
    bool check(EntryEnd end)
    {
        if (!m_context || !m_box->isModified())
            return true;
        if (end != EntryEnd::Left) {
            if (m_check(end))
                return true;
            returnToBox(m_box);
            return false;
        }
        // Qt is still moving the focus: the user goes back once it is done. Asked for first, so
        // that it comes before the check's message, which waits as long.
        const auto refused = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            m_box,
            [box = m_box, refused] {
                if (*refused)
                    returnToBox(box);
            },
            Qt::QueuedConnection);
        *refused = !m_check(end);
        return !*refused;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            // A box that goes takes its text with it (Qt takes the focus from a widget that is
            // being deleted, when it is a line edit or a choice box no longer).
            if (!qobject_cast<QLineEdit*>(watched) && !qobject_cast<QComboBox*>(watched))
                break;
            // The line edit reports the end of the editing while it handles this event.
            m_focusGoing = true;
            QMetaObject::invokeMethod(
                this, [this] { m_focusGoing = false; }, Qt::QueuedConnection);
            focusGone(static_cast<const QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusIn:
            m_focusGoing = false;
            QObject::disconnect(m_awaitedActivation);
            break;
        case QEvent::KeyPress:
            m_focusGoing = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void focusGone(Qt::FocusReason reason)
    {
        // A window on its way out leaves no entry to take.
        if (!m_box->window()->isVisible() || reason == Qt::MenuBarFocusReason)
            return;
        // The box's own list of completions, as the line edit has it.
        const QWidget* popup = QApplication::activePopupWidget();
        if (reason == Qt::PopupFocusReason && popup && popup->parentWidget() == m_box)
            return;
        if (reason == Qt::ActiveWindowFocusReason) {
            const QWidget* active = QApplication::activeWindow();
            if (!active) {
                awaitActivation();
                return;
            }
            if (active == m_box->window())
                return;
        }
        check(EntryEnd::Left);
    }

    // Another application has the activation: the box is left when another window of the
    // program takes it before the box's own window does.
    void awaitActivation()
    {
        QObject::disconnect(m_awaitedActivation);
        m_awaitedActivation =
            QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
                const QWidget* active = QApplication::activeWindow();
                if (!active)
                    return;
                QObject::disconnect(m_awaitedActivation);
                if (active != m_box->window())
                    focusGone(Qt::ActiveWindowFocusReason);
            });
    }

    QLineEdit* m_box;
    QPointer<QObject> m_context;
    std::function<bool(EntryEnd)> m_check;
    bool m_focusGoing = false;
    QMetaObject::Connection m_awaitedActivation;
};

// Holds back a shortcut, or a click on the menu bar or a tool bar button, until the typed entry
// of the box with the focus has been checked; one the check refuses goes no further.
class CommandsAfterEntry : public KeyRule
{
public:
    bool take(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut && event->type() != QEvent::MouseButtonPress)
            return false;
        QWidget* focus = QApplication::focusWidget();
        EntryWatch* watch = focus ? EntryWatch::of(focus) : nullptr;
        if (!watch || !watch->typedText())
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            if (!opensMenuOrCommand(watched, focus->window()))
                return false;
        } else if (auto* label = qobject_cast<QLabel*>(watched); label && label->buddy() == focus) {
            // The box's own label key only selects the box's text.
            return false;
        }
        return !watch->check(EntryEnd::BeforeCommand);
    }
};

} // namespace

void WatchTypedEntry(QLineEdit* box, QObject* context, std::function<bool(EntryEnd)> check)
{
    new EntryWatch(box, context, std::move(check));
}

KeyRulePtr EntryChecksBeforeCommandsRule()
{
    return std::make_unique<CommandsAfterEntry>();
}

bool TakeTypedEntry(QLineEdit* box)
{
    EntryWatch* watch = EntryWatch::of(box);
    return !watch || watch->check(EntryEnd::BeforeCommand);
}
