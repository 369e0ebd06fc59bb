#pragma once

#include <QString>

// The text of resultField of the first row of table (business database) whose
// keyField equals keyValue, compared without regard to case.
// Never fails; its special results are:
//   ""          keyValue is "", or the value is empty (Null), or resultField is no column;
//   "not found" no row has that key;
//   "error"     the rows could not be read (no such table or key field).
QString LookupFieldValue(const QString& table, const QString& keyField, const QString& keyValue,
                         const QString& resultField);
