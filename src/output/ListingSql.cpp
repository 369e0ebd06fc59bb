#include "ListingSql.h"

#include "SqlIdentifier.h"

#include <QByteArray>

namespace {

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

} // namespace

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

std::optional<QString> ListingSql::inlineValues(const QString& sql, const QVariantList& values)
{
    QString out;
    out.reserve(sql.size() + 16 * values.size());
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (opensQuote(c)) {
            const qsizetype end = skipQuoted(sql, i);
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'?') {
            if (used == values.size())
                return std::nullopt;
            out += literal(values.at(used++));
        } else {
            out += c;
        }
        ++i;
    }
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

    QString out;
    out.reserve(sql.size() + 16);
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (opensQuote(c)) {
            const qsizetype end = skipQuoted(sql, i);
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        const bool wordStart = i == 0 || !isNameChar(sql.at(i - 1));
        if (wordStart && QStringView(sql).mid(i).startsWith(quoted)) {
            out += replacement;
            i += quoted.size();
            continue;
        }
        if (wordStart && QStringView(sql).mid(i).startsWith(plain)) {
            const qsizetype end = i + plain.size();
            if (end == sql.size() || !isNameChar(sql.at(end))) {
                out += replacement;
                i = end;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}
