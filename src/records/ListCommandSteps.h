#pragma once

#include <QString>

#include <optional>

class ListWindow;

// Steps the record commands of the product, supplier, invoice and quotation
// lists share.

// The row the list's grid has selected; none, after message emptyMessage when
// the list has no rows or nothingSelectedMessage when no row is selected.
std::optional<int> SelectedListRow(const ListWindow& list, int emptyMessage,
                                   int nothingSelectedMessage);

// After a record window's start-up: the list reads its rows again and makes
// the window's record current (the list's own when the window has none yet).
void RefindListRecord(ListWindow& list, const QString& windowKey);

// The key of the row of table whose idField holds typed, exactly as typed;
// none for an empty (cancelled) typed, and after message badInputMessage when
// the look-up failed or notFoundMessage when no row has the ID.
std::optional<QString> LookUpTypedKey(const QString& table, const QString& idField,
                                      const QString& typed, const QString& keyField,
                                      int badInputMessage, int notFoundMessage);
