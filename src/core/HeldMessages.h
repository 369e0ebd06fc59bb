#pragma once

class MessageService;
class QWidget;

// Messages for the user asked for while Qt is in the middle of something, such as a box's
// check run as the focus leaves it. A box that waits for the user, opened from there, lets Qt
// go on afterwards with state the wait changed (a menu that was opening, a window that was being
// activated). While a HeldMessages lives, message boxes with only an OK button are kept back;
// they are shown, in the order asked, once Qt has finished and the user can read them: the
// window of `control` is the active window, with no menu open, no other window waiting for the
// user and no button of it half-way through a click. They go with `control`.
//
// A question wants its answer at once, and is asked at once.
class HeldMessages
{
public:
    explicit HeldMessages(QWidget* control);
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // The service that keeps the messages back while one lives; null when none does.
    static MessageService* holdingService();

private:
    bool m_outermost = false;
};
