/*
 * Asks GetNextRecordID for the next free ID and passes it on. When the records cannot be read, it
 * reports why and returns no value.
 */
#include "RecordIdProposal.h"

#include "FailureReporter.h"
#include "RecordIds.h"

std::optional<QString> ProposeNextRecordID(const QString& table, const QString& orderField,
                                           const QString& idField)
{
    const DbResult<QString> next = GetNextRecordID(table, orderField, idField);
    if (next)
        return *next;
    // The failure itself goes along with the message.
    ReportDatabaseFailure(QStringLiteral("The next free ID cannot be proposed because the records "
                                         "cannot be read. Please type the ID yourself."),
                          next.failure());
    return std::nullopt;
}
