/*
 * Decides whether an invoice deletion also updates stock, taking the answer from a setting or from
 * the user.
 */
#include "InventoryQuestion.h"

#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"

bool ConfirmInventoryUpdate()
{
    if (OptionsRecord.DefaultActionForInvoiceDeletion.toLower() ==
        QLatin1String("update inventory"))
        return true;
    // The setting is read on every call, so a change takes effect at the next deletion.
    return MessageService::instance().askYesNo(MessageText(153), MessageText(152),
                                               MessageService::Icon::Exclamation, true,
                                               MessageService::NoDrops::Nothing);
}
