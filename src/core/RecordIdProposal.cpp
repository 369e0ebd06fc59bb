#include "RecordIdProposal.h"

#include "MessageService.h"
#include "ProgramState.h"
#include "RecordIds.h"

std::optional<QString> ProposeNextRecordID(const QString& table, const QString& orderField,
                                           const QString& idField)
{
    const DbResult<QString> next = GetNextRecordID(table, orderField, idField);
    if (next)
        return *next;
    MessageService::instance().showMessageBox(
        ProgramState::applicationTitle(),
        QStringLiteral("The next free ID cannot be proposed because the records cannot be "
                       "read. Please type the ID yourself.\n\n") +
            next.error(),
        MessageService::Icon::Exclamation);
    return std::nullopt;
}
