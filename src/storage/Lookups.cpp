/*
 * Reads the rows whose key matches through GetADORecordSet on MainConnection and answers with the
 * field's text, folding every outcome into a plain string; the failure itself is dropped, leaving
 * only "error".
 */
#include "Lookups.h"

#include "DatabaseHelpers.h"
#include "ProgramState.h"

QString LookupFieldValue(const QString& table, const QString& keyField, const QString& keyValue,
                         const QString& resultField)
{
    if (keyValue.isEmpty())
        return {};
    const DbResult<RecordSet> rows = GetADORecordSet(MainConnection(), table, keyField, keyValue);
    if (!rows)
        return QStringLiteral("error");
    if (rows->isEmpty())
        return QStringLiteral("not found");
    if (!rows->hasField(resultField) || rows->isNull(resultField))
        return {};
    return rows->text(resultField);
}
