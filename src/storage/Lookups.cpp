#include "Lookups.h"

#include "DatabaseHelpers.h"
#include "ProgramState.h"

QString LookupFieldValue(const QString& table, const QString& keyField, const QString& keyValue,
                         const QString& resultField)
{
    if (keyValue.isEmpty())
        return {};
    const DbResult<std::optional<QString>> found =
        FindFieldValue(table, keyField, keyValue, resultField);
    if (!found)
        return QStringLiteral("error");
    return found->value_or(QStringLiteral("not found"));
}

DbResult<std::optional<QString>> FindFieldValue(const QString& table, const QString& keyField,
                                                const QString& keyValue, const QString& resultField)
{
    if (keyValue.isEmpty())
        return std::optional<QString>();
    const DbResult<RecordSet> rows = GetADORecordSet(MainConnection(), table, keyField, keyValue);
    if (!rows)
        return rows.failure();
    if (rows->isEmpty())
        return std::optional<QString>();
    if (!rows->hasField(resultField) || rows->isNull(resultField))
        return std::optional<QString>(QString());
    return std::optional<QString>(rows->text(resultField));
}
