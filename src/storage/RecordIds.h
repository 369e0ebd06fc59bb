#pragma once

#include "DbResult.h"

#include <QString>

#include <functional>
#include <optional>

// Record-ID numbering. Callers pass the kind's table, its internal
// key as orderField and its user-visible ID as idField, e.g. ("tblInvoice",
// "InvoiceInternalUniqueID", "InvoiceID"); the names are checked against the
// business database's schema.

// The idField of the newest row (greatest orderField) of table on
// MainConnection; "" when the table has no row. A failure when a name is not
// in the schema, the read fails or that ID is Null.
DbResult<QString> GetLatestFieldValue(const QString& table, const QString& orderField,
                                      const QString& idField);

// The ID proposed for a new record: the number at the end of the newest ID
// plus one, kept at its width ("INV0099" -> "INV0100", "Q-0007" -> "Q-00006":
// a sign in front of the digits is part of the number), or the newest ID with
// 1, 2, 3, ... appended when it ends in no number ("ABC" -> "ABC1"). IDs that
// a row already has, compared without regard to case, are skipped. "" when
// the table has no row or its newest ID is empty; a failure as
// GetLatestFieldValue's or when the table's IDs cannot be read.
DbResult<QString> GetNextRecordID(const QString& table, const QString& orderField,
                                  const QString& idField);

// The numbering itself, without a database: the first proposal after `latest`
// that `isTaken` does not report as taken. The arithmetic is exact on decimal text, so a
// tail of any length counts up by one (no rounding, no endless loop). An
// isTaken that cannot tell (none: its read failed) ends the search with none.
std::optional<QString>
NextRecordIdAfter(const QString& latest,
                  const std::function<std::optional<bool>(const QString&)>& isTaken);

// The length of the numeric tail of an ID: ASCII digits, optionally led by one
// plus or minus sign; a blank or any other character ends it. 0 when the ID
// does not end in a digit.
int NumericTailLength(const QString& id);
