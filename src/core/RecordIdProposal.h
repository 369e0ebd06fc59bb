#pragma once

#include <QString>

#include <optional>

// The ID proposed for a new record (GetNextRecordID). When the records cannot
// be read the user is told why and none comes back: the ID box then stays
// empty for the user to fill.
std::optional<QString> ProposeNextRecordID(const QString& table, const QString& orderField,
                                           const QString& idField);
