/*
 * Keeps the run's one message service in a function-local static and creates a QtMessageService on
 * the first instance() call unless install() put another there first. install(nullptr) empties it,
 * so the next call makes a Qt one again. showMessageBox shows a box at once only when HeldMessages
 * does not keep it back.
 */
#include "MessageService.h"

#include "AppGlobals.h"
#include "ControlAlert.h"
#include "HeldMessages.h"
#include "QtMessageService.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<MessageService>& installedService()
{
    static std::unique_ptr<MessageService> service;
    return service;
}

// The controls tell their words through the service in use.
void tellControlAlertsThroughService()
{
    // The teller calls instance() on each alert, so an alert goes to whichever service is
    // installed at that moment.
    ControlAlert::setTeller([](QWidget*, const QString& text) {
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                                  MessageService::Icon::Exclamation);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(tellControlAlertsThroughService)

void MessageService::showMessageBox(const QString& title, const QString& text, Icon icon)
{
    if (!HeldMessages::hold(title, text, icon))
        showMessageBoxNow(title, text, icon);
}

MessageService& MessageService::instance()
{
    std::unique_ptr<MessageService>& service = installedService();
    if (!service)
        service = std::make_unique<QtMessageService>();
    return *service;
}

void MessageService::install(std::unique_ptr<MessageService> service)
{
    installedService() = std::move(service);
}
