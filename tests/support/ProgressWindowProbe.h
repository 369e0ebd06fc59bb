#pragma once

#include "ModalProgress.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>

#include <functional>

// Watches a command for the modal progress window, which appears at once while the
// probe lives: it notes the window's text, whether it is the modal window and the
// furthest its bar came. Any other modal window goes to `otherModal`.
class ProgressWindowProbe
{
public:
    explicit ProgressWindowProbe(std::function<void(QWidget*)> otherModal = {})
        : m_delay(ModalProgress::showDelay()), m_otherModal(std::move(otherModal))
    {
        ModalProgress::setShowDelay(0);
        arm();
    }
    ~ProgressWindowProbe() { ModalProgress::setShowDelay(m_delay); }
    ProgressWindowProbe(const ProgressWindowProbe&) = delete;
    ProgressWindowProbe& operator=(const ProgressWindowProbe&) = delete;

    QString text;
    // Every text the window showed, in turn.
    QStringList texts;
    bool modal = false;
    int furthest = -1;

    // True when no progress window is left on screen.
    static bool gone()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("ModalProgressWindow") && w->isVisible())
                return false;
        return true;
    }

private:
    void arm()
    {
        QTimer::singleShot(0, &m_context, [this] {
            QWidget* active = QApplication::activeModalWidget();
            if (active && active->objectName() == QLatin1String("ModalProgressWindow")) {
                text = active->findChild<QLabel*>()->text();
                if (texts.value(texts.size() - 1) != text)
                    texts << text;
                modal = active->isModal();
                const auto* bar = active->findChild<QProgressBar*>();
                furthest = qMax(furthest, bar->maximum() > 0 ? bar->value() : 0);
                arm();
            } else if (active && m_otherModal) {
                m_otherModal(active);
            } else if (!active && ModalProgress::current()) {
                arm();
            }
        });
    }

    int m_delay;
    // Its end drops a timer still pending.
    QObject m_context;
    std::function<void(QWidget*)> m_otherModal;
};
