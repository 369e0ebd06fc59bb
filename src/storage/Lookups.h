#pragma once

#include "DbResult.h"

#include <QString>

#include <optional>

// The text of resultField of the first row of table (business database) whose
// keyField equals keyValue, compared without regard to case.
// Never fails; its special results are:
//   ""          keyValue is "", or the value is empty (Null), or resultField is no column;
//   "not found" no row has that key;
//   "error"     the rows could not be read (no such table or key field).
QString LookupFieldValue(const QString& table, const QString& keyField, const QString& keyValue,
                         const QString& resultField);

// The same look-up with a failed read told apart from a missing row: the text of
// resultField ("" for Null or no such column), none when keyValue is "" or no row has
// it, and the failure when the rows could not be read (a damaged file is no unknown key).
DbResult<std::optional<QString>> FindFieldValue(const QString& table, const QString& keyField,
                                                const QString& keyValue,
                                                const QString& resultField);
