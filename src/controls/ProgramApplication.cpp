#include "ProgramApplication.h"

#include "DesktopTheme.h"

#include <QEvent>
#include <QThread>

namespace {

// The events some rule acts on; every other passes at the cost of this test.
bool mayConcernKeys(QEvent::Type type)
{
    switch (type) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::InputMethod:
    // A window opening or going, which the keys typed meanwhile are meant for.
    case QEvent::Show:
    case QEvent::Hide:
        return true;
    default:
        return false;
    }
}

} // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    AdoptDesktopTheme();
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    if (mayConcernKeys(event->type()) && !m_rules.empty() && QThread::currentThread() == thread()) {
        for (const KeyRulePtr& rule : m_rules) {
            if (rule->take(receiver, event))
                return true;
        }
    }
    return QApplication::notify(receiver, event);
}

void ProgramApplication::setKeyRules(std::vector<KeyRulePtr> rules)
{
    m_rules = std::move(rules);
}
