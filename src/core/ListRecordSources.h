#pragma once

#include "DbResult.h"
#include "RecordSource.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class DataControl;

// Record sources of the list windows, pickers and search windows. The
// builders check every table and field name against the schema of `db` and
// quote it; values, the typed search text among them, are bound. In a search
// text % and _ are the wildcards of LIKE; quotes and backslashes are plain
// characters. A name that is not in the schema gives a failure with its reason.

// SELECT * FROM table [WHERE field = ?] [ORDER BY orderBy]. With an operator
// (=, <>, <, <=, >, >= or LIKE) the condition uses it; a LIKE value is a
// pattern. Field or value empty: no condition.
DbResult<RecordSource> filteredRecordSource(const QSqlDatabase& db, const QString& table,
                                            const QString& field, const QVariant& value,
                                            const QString& orderBy, const QString& comparison);

// The invoice and quotation lists: the view "unsettled" or "settled" (any
// case; other texts filter nothing), the rows whose searchField contains
// searchText, ordered by orderBy (a field, optionally followed by ASC or DESC).
DbResult<RecordSource> invoiceQuotationListSource(const QSqlDatabase& db, const QString& table,
                                                  const QString& view, const QString& searchField,
                                                  const QString& searchText,
                                                  const QString& orderBy);

// The product list: the views "backorders" and "below reorder level"; the
// order is descending unless sortOrder is "ascending" (any case).
DbResult<RecordSource> productListSource(const QSqlDatabase& db, const QString& table,
                                         const QString& view, const QString& searchField,
                                         const QString& searchText, const QString& orderBy,
                                         const QString& sortOrder);

// "%text%": the rows whose field contains text, its own % and _ acting as
// wildcards.
QString containsPattern(const QString& text);

// "(column LIKE ?)" for an already quoted column; the pattern is bound.
QString likeCondition(const QString& quotedColumn);

// Why SQLite cannot match a LIKE pattern as it stands, in words for the user;
// "" when it can. A NUL character would end the pattern early and so match
// too much, and SQLite refuses a pattern of more than 50,000 bytes.
QString likePatternProblem(const QString& pattern);

// Bind a data control to DatabaseFolder + databaseFileName and a source, then
// refresh it. False when the file, a name or the query fails; the reason is
// in the data control's lastError().
bool SetAdodcRecordSource(DataControl& dataControl, const QString& databaseFileName,
                          const RecordSource& source);
bool SetAdodcFilteredRecordSource(DataControl& dataControl, const QString& databaseFileName,
                                  const QString& table, const QString& field, const QVariant& value,
                                  const QString& orderBy, const QString& comparison);
bool SetInvoiceQuotationListSource(DataControl& dataControl, const QString& databaseFileName,
                                   const QString& table, const QString& view,
                                   const QString& searchField, const QString& searchText,
                                   const QString& orderBy);
bool SetProductListSource(DataControl& dataControl, const QString& databaseFileName,
                          const QString& table, const QString& view, const QString& searchField,
                          const QString& searchText, const QString& orderBy,
                          const QString& sortOrder);
