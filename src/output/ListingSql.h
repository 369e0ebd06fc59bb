#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// The text of a saved listing query made from a record source. A view cannot
// take parameters, so bound values are written into its text as literals, and
// the listing's sort column takes the place of the default order field.
// Quoted texts ('...') and names ("...", [...], `...`) are never touched.
class ListingSql
{
public:
    // sql with each ? placeholder replaced by the literal of the next value;
    // none when the number of placeholders and values differ.
    static std::optional<QString> inlineValues(const QString& sql, const QVariantList& values);

    // A value as SQL text: NULL, a number, X'..' for bytes, otherwise a quoted
    // text (SqlIdentifier::literal).
    static QString literal(const QVariant& value);

    // Every "BY field" and BY "field" (exact case, a whole name) becomes
    // BY "sortField". An empty sortField, or the field itself, changes nothing.
    static QString replaceOrderField(const QString& sql, const QString& field,
                                     const QString& sortField);
};
