/*
 * Defers OK-only message boxes while a HeldMessages lives. hold appends to the outermost live
 * instance through g_holding. That instance's destructor clears g_holding and passes the queue to
 * whenReady with readable as its test, so the boxes appear in order once the control's window can
 * take them.
 */
#include "HeldMessages.h"

#include "ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

#include <utility>

namespace {

// The outermost live instance; nested instances leave it in place, so all their boxes join one
// queue.
HeldMessages* g_holding = nullptr;

// Whether the user can read a message about `control` now.
bool readable(const QWidget* control)
{
    const QWidget* window = control->window();
    if (!window->isVisible() || !window->isActiveWindow() || QApplication::activePopupWidget())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<const QMenuBar*>(focus))
        return false;
    const auto* button = qobject_cast<const QAbstractButton*>(focus);
    return !(button && button->isDown());
}

} // namespace

HeldMessages::HeldMessages(QWidget* control) : m_control(control)
{
    if (g_holding)
        return;
    m_outermost = true;
    g_holding = this;
}

HeldMessages::~HeldMessages()
{
    if (!m_outermost)
        return;
    g_holding = nullptr;
    // Read once from the QPointer: null when the control has gone, and then the queued boxes are
    // dropped.
    QWidget* control = m_control;
    if (m_boxes.isEmpty() || !control)
        return;
    whenReady(
        control, [control] { return readable(control); },
        [boxes = std::move(m_boxes)] {
            for (const Box& box : boxes)
                MessageService::instance().showMessageBox(box.title, box.text, box.icon);
        });
}

bool HeldMessages::hold(const QString& title, const QString& text, MessageService::Icon icon)
{
    if (!g_holding)
        return false;
    g_holding->m_boxes.append({title, text, icon});
    return true;
}
