#pragma once

#include "RecordSource.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class DataControl;

// Record sources of the list windows, pickers and search windows. The
// builders check every table and field name against the schema of `db` and
// quote it; values, the typed search text among them, are bound. A search
// text is found literally: its %, _ and \ are escaped for LIKE ... ESCAPE '\'.
// A name that is not in the schema gives no source (the reason is in
// lastDatabaseError()).

// SELECT * FROM table [WHERE field = ?] [ORDER BY orderBy]. With an operator
// (=, <>, <, <=, >, >= or LIKE) the condition uses it; a LIKE value is a
// pattern whose backslash escapes the next character. Field or value empty:
// no condition.
std::optional<RecordSource> filteredRecordSource(const QSqlDatabase& db, const QString& table,
                                                 const QString& field, const QVariant& value,
                                                 const QString& orderBy, const QString& comparison);

// The invoice and quotation lists: the view "unsettled" or "settled" (any
// case; other texts filter nothing), the rows whose searchField contains
// searchText, ordered by orderBy (a field, optionally followed by ASC or DESC).
std::optional<RecordSource> invoiceQuotationListSource(const QSqlDatabase& db, const QString& table,
                                                       const QString& view,
                                                       const QString& searchField,
                                                       const QString& searchText,
                                                       const QString& orderBy);

// The product list: the views "backorders" and "below reorder level"; the
// order is descending unless sortOrder is "ascending" (any case).
std::optional<RecordSource> productListSource(const QSqlDatabase& db, const QString& table,
                                              const QString& view, const QString& searchField,
                                              const QString& searchText, const QString& orderBy,
                                              const QString& sortOrder);

// "%text%" for a LIKE condition that finds text literally.
QString containsPattern(const QString& text);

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
