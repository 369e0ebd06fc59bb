#include "TypedEntry.h"

#include "ApplicationFilters.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QToolButton>

#include <optional>
#include <utility>

namespace {

const char* const kWatchName = "zapTypedEntryWatch";

// Whether the focus going away for that reason leaves the box. The menu bar taking the keys
// (Alt alone) and another window becoming the active one give the focus back to the box as
// the user left it, and a command chosen meanwhile handles the entry first. A list or a menu
// opened over the box (its own list, a tool bar menu) is left as the box is: what the entry
// sets follows at once.
bool leavesBox(Qt::FocusReason reason)
{
    return reason != Qt::MenuBarFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// A click that opens a menu or runs a command: on the menu bar or a tool bar button.
bool opensMenuOrCommand(QObject* receiver, const QWidget* window)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && widget->window() == window &&
           (qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolButton*>(widget));
}

class EntryWatch : public QObject
{
public:
    EntryWatch(QLineEdit* box, QObject* context, std::function<bool(EntryEnd)> check)
        : QObject(box), m_box(box), m_check(std::move(check))
    {
        setObjectName(QLatin1String(kWatchName));
        // A choice box keeps the focus itself and hands its line edit the focus events
        // directly, past the line edit's filters.
        for (QWidget* part = box; part; part = part->focusProxy())
            part->installEventFilter(this);
        QObject::connect(box, &QLineEdit::editingFinished, context, [this] { editingFinished(); });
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

    QLineEdit* box() const { return m_box; }
    bool typedText() const { return m_box->isModified(); }
    bool check(EntryEnd end) { return m_check(end); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            // The line edit reports the end of the editing while it handles this event; the
            // reason is forgotten once it has.
            m_leaving = static_cast<const QFocusEvent*>(event)->reason();
            QMetaObject::invokeMethod(
                this, [this] { m_leaving.reset(); }, Qt::QueuedConnection);
            break;
        case QEvent::FocusIn:
        case QEvent::KeyPress:
            m_leaving.reset();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void editingFinished()
    {
        const std::optional<Qt::FocusReason> leaving = std::exchange(m_leaving, std::nullopt);
        if (!leaving)
            m_check(EntryEnd::Confirmed);
        else if (leavesBox(*leaving))
            m_check(EntryEnd::Left);
    }

    QLineEdit* m_box;
    std::function<bool(EntryEnd)> m_check;
    std::optional<Qt::FocusReason> m_leaving;
};

// Holds back a shortcut, or a click on the menu bar or a tool bar button, until the typed entry
// of the box with the focus has been checked; one the check refuses goes no further.
class CommandsAfterEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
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

void InstallEntryChecksBeforeCommands()
{
    InstallApplicationFilter<CommandsAfterEntry>();
}
