#pragma once

#include "MessageService.h"

#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

// Messages for the user asked for while Qt is in the middle of something, such as a box's
// check run as the focus leaves it. A box that waits for the user, opened from there, lets Qt
// go on afterwards with state the wait changed (a menu that was opening, a window that was being
// activated). While a HeldMessages lives, a box with only an OK button asked for
// (MessageService::showMessageBox) is queued in the outermost one; they are shown, in the order
// asked, once Qt has finished and the user can read them: the window of `control` is the active
// window, with no menu open, no other window waiting for the user and no button of it half-way
// through a click. They go with `control`.
//
// A question wants its answer at once, and is asked at once.
class HeldMessages
{
public:
    explicit HeldMessages(QWidget* control);
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Queues the box when a HeldMessages lives; false when none does and it is to be shown now.
    static bool hold(const QString& title, const QString& text, MessageService::Icon icon);

private:
    struct Box
    {
        QString title;
        QString text;
        MessageService::Icon icon;
    };

    QPointer<QWidget> m_control;
    QList<Box> m_boxes;
    bool m_outermost = false;
};
