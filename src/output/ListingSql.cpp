/*
 * Rewrites listing SQL outside quoted runs: each ? placeholder is replaced by a literal bound
 * value, and an ORDER BY field is swapped for another. Both rewrites go through rewriteUnquoted,
 * which copies quoted text untouched, finding its end with skipQuoted, and lets a step function
 * replace what it recognizes elsewhere.
 */
#include "ListingSql.h"

#include "SqlIdentifier.h"

#include <QByteArray>

#include <algorithm>

namespace {

// Lets "BY" and the field match only as whole words; $ and _ count as name characters besides
// letters and digits.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The index just past a quoted run that starts at `start` (its opening
// character); a doubled closing character stays inside the run.
qsizetype skipQuoted(const QString& sql, qsizetype start)
{
    const QChar open = sql.at(start);
    const QChar close = open == u'[' ? QChar(u']') : open;
    qsizetype i = start + 1;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            // Brackets close at the first ']', while other quotes read a doubled closing character
            // as an escaped one, so 'it''s' stays one run; an unclosed run extends to the end of
            // the text.
            if (close != u']' && i + 1 < sql.size() && sql.at(i + 1) == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

bool opensQuote(QChar c)
{
    return c == u'\'' || c == u'"' || c == u'[' || c == u'`';
}

// Copies sql, quoted runs as they are. Elsewhere `step(i, out)` appends what the text
// at i stands for and returns the characters it took: 0 copies one as it is, -1 gives up.
template <typename Step>
std::optional<QString> rewriteUnquoted(const QString& sql, qsizetype extra, Step step)
{
    QString out;
    out.reserve(sql.size() + extra);
    qsizetype i = 0;
    while (i < sql.size()) {
        if (opensQuote(sql.at(i))) {
            const qsizetype end = skipQuoted(sql, i);
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        const qsizetype taken = step(i, out);
        if (taken < 0)
            return std::nullopt;
        if (taken == 0)
            out += sql.at(i);
        // A positive count skips the matched characters the step has already replaced; 0 advances
        // one character after copying it.
        i += std::max<qsizetype>(taken, 1);
    }
    return out;
}

} // namespace

// NULL for an invalid or null value, and 1 or 0 for a bool. ULongLong is read unsigned so values
// above the signed range keep their digits, and doubles use 17 significant digits so they read
// back unchanged. Byte arrays become hex, e.g. 0x01 0xAB gives X'01ab'.
QString ListingSql::literal(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QStringLiteral("X'") + QString::fromLatin1(value.toByteArray().toHex()) +
               QLatin1Char('\'');
    default:
        return SqlIdentifier::literal(value.toString());
    }
}

// Each unquoted ? takes the next value in order; a ? inside quotes, as in 'Who?', is copied and
// uses no value. Surplus placeholders give up at the first extra one, and unused values are caught
// by the count check after the rewrite.
std::optional<QString> ListingSql::inlineValues(const QString& sql, const QVariantList& values)
{
    qsizetype used = 0;
    auto out = rewriteUnquoted(sql, 16 * values.size(), [&](qsizetype i, QString& text) {
        if (sql.at(i) != u'?')
            return qsizetype(0);
        if (used == values.size())
            return qsizetype(-1);
        text += literal(values.at(used++));
        return qsizetype(1);
    });
    if (used != values.size())
        return std::nullopt;
    return out;
}

QString ListingSql::replaceOrderField(const QString& sql, const QString& field,
                                      const QString& sortField)
{
    if (sortField.isEmpty() || sortField == field || field.isEmpty())
        return sql;
    const QString plain = QStringLiteral("BY ") + field;
    const QString quoted = QStringLiteral("BY ") + SqlIdentifier::quoted(field);
    const QString replacement = QStringLiteral("BY ") + SqlIdentifier::quoted(sortField);
    // Matches only where i starts a word. The quoted field form is tried first, and the plain form
    // only when no name character follows it, so "BY InvoiceID" matches but "BY InvoiceIDs" does
    // not. Matching is case sensitive and needs exactly one space after BY.
    const auto taken = [&](qsizetype i) -> qsizetype {
        if (i > 0 && isNameChar(sql.at(i - 1)))
            return 0;
        const QStringView rest = QStringView(sql).mid(i);
        if (rest.startsWith(quoted))
            return quoted.size();
        const qsizetype end = i + plain.size();
        if (rest.startsWith(plain) && (end == sql.size() || !isNameChar(sql.at(end))))
            return plain.size();
        return 0;
    };
    // The step never returns -1, so the optional always holds text. A quoted field is still caught
    // because the step sees the B before the opening quote is reached.
    return *rewriteUnquoted(sql, 16, [&](qsizetype i, QString& text) {
        const qsizetype n = taken(i);
        if (n > 0)
            text += replacement;
        return n;
    });
}
