#include "MessageService.h"

#include "QtMessageService.h"

namespace {

std::unique_ptr<MessageService>& installedService()
{
    static std::unique_ptr<MessageService> service;
    return service;
}

} // namespace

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
