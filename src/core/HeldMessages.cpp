#include "HeldMessages.h"

#include "MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

struct HeldBox
{
    QString title;
    QString text;
    MessageService::Icon icon;
};

// Keeps the message boxes back and passes everything else on to the service in use.
class HoldingService final : public MessageService
{
public:
    HoldingService(MessageService& service, QWidget* control)
        : m_service(service), m_control(control)
    {
    }

    QWidget* control() const { return m_control; }
    QList<HeldBox> takeBoxes() { return std::exchange(m_boxes, {}); }

    void showMessageBox(const QString& title, const QString& text, Icon icon) override
    {
        m_boxes.append({title, text, icon});
    }
    bool askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault) override
    {
        return m_service.askYesNo(title, text, icon, yesIsDefault);
    }
    Answer askYesNoCancel(const QString& title, const QString& text, Icon icon,
                          QWidget* window) override
    {
        return m_service.askYesNoCancel(title, text, icon, window);
    }
    QString inputBox(const QString& prompt, const QString& title) override
    {
        return m_service.inputBox(prompt, title);
    }
    QString fileDialog(const FileRequest& request) override
    {
        return m_service.fileDialog(request);
    }
    bool openWithShell(const QString& target, const QString& failureText,
                       std::function<void()> answered) override
    {
        return m_service.openWithShell(target, failureText, std::move(answered));
    }

private:
    MessageService& m_service;
    QPointer<QWidget> m_control;
    QList<HeldBox> m_boxes;
};

std::unique_ptr<HoldingService>& holding()
{
    static std::unique_ptr<HoldingService> service;
    return service;
}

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

// The messages kept back, shown once they can be read. Nothing tells when a menu has closed or
// a button has come up again: it looks again every little while.
class HeldWords : public QObject
{
public:
    HeldWords(QWidget* control, QList<HeldBox> boxes)
        : QObject(control), m_control(control), m_boxes(std::move(boxes))
    {
        m_lookAgain.setInterval(kLookAgain);
        connect(&m_lookAgain, &QTimer::timeout, this, &HeldWords::showWhenReadable);
        QMetaObject::invokeMethod(this, &HeldWords::showWhenReadable, Qt::QueuedConnection);
    }

private:
    static constexpr int kLookAgain = 50;

    void showWhenReadable()
    {
        if (!readable(m_control)) {
            m_lookAgain.start();
            return;
        }
        m_lookAgain.stop();
        const QList<HeldBox> boxes = std::exchange(m_boxes, {});
        deleteLater();
        // This may go with its control while a box waits: nothing of it is used from here on.
        for (const HeldBox& box : boxes)
            MessageService::instance().showMessageBox(box.title, box.text, box.icon);
    }

    QWidget* m_control;
    QList<HeldBox> m_boxes;
    QTimer m_lookAgain;
};

} // namespace

HeldMessages::HeldMessages(QWidget* control)
{
    if (holding())
        return;
    m_outermost = true;
    holding() = std::make_unique<HoldingService>(MessageService::instance(), control);
}

HeldMessages::~HeldMessages()
{
    if (!m_outermost)
        return;
    const std::unique_ptr<HoldingService> held = std::move(holding());
    QList<HeldBox> boxes = held->takeBoxes();
    if (!boxes.isEmpty() && held->control())
        new HeldWords(held->control(), std::move(boxes));
}

MessageService* HeldMessages::holdingService()
{
    return holding().get();
}
