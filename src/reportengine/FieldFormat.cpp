/*
 * Turns field values into printed text and into Excel number-format codes. fromPattern sorts a
 * pattern text into a type and its number settings. format converts the value with toNumber or
 * toDate and hands it to formatNumber or formatDate; when that conversion fails it falls back to
 * the value's own text, and for Auto it uses plainText. formatNumber builds the digits from a
 * scaled, rounded integer and inserts the configured symbols itself rather than asking a locale.
 * The spreadsheet functions turn the same settings into format codes, so exported cells show what
 * the printed text shows.
 */
#include "FieldFormat.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

// A pattern is numeric only if it holds at least one # or 0 and nothing else but commas, dots and
// blanks: "#,##0.00" qualifies, "yyyy" does not.
bool isNumberPattern(const QString& p)
{
    bool digit = false;
    for (QChar c : p) {
        if (c == u'#' || c == u'0')
            digit = true;
        else if (c != u',' && c != u'.' && c != u' ')
            return false;
    }
    return digit;
}

bool isNumericType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Powers of ten for 0 to 10 decimals; formatNumber clamps decimals into this range before
// indexing.
const double kPow10[] = {1.0, 10.0, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

} // namespace

FieldFormat FieldFormat::fromPattern(const QString& pattern)
{
    FieldFormat f;
    const QString p = pattern.trimmed();
    if (p.isEmpty()) {
        f.type = Type::Auto;
        return f;
    }
    if (p.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0) {
        f.type = Type::Text;
        return f;
    }
    if (isNumberPattern(p)) {
        f.type = Type::Number;
        f.thousands = p.contains(u',');
        const int dot = p.indexOf(u'.');
        // Every character after the first dot counts as a decimal: "##,##0.00" has size 9 and the
        // dot at 6, giving 9 - 6 - 1 = 2.
        f.decimals = dot < 0 ? 0 : int(p.size() - dot - 1);
        // With no 0 in the pattern, zero prints as nothing: "#,###" blanks it, while "#,##0"
        // prints "0".
        f.blankWhenZero = !p.contains(u'0');
        return f;
    }
    // Any other text is taken as a date pattern without checking it.
    f.type = Type::Date;
    f.datePattern = p;
    return f;
}

std::optional<double> FieldFormat::toNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (isNumericType(value))
        return value.toDouble();
    // A Bool counts as 1 or 0. Strings are parsed after trimming. Other types, dates among them,
    // hold no number.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

QDate FieldFormat::toDate(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString: {
        const QString s = value.toString();
        // Only a four-digit year with the same separator at positions 4 and 7 is read. An
        // impossible month or day gives an invalid QDate, which format treats as no date.
        if (s.size() >= 10 && (s[4] == u'/' || s[4] == u'-') && s[7] == s[4]) {
            bool a = false, b = false, c = false;
            const int y = QStringView(s).mid(0, 4).toInt(&a);
            const int m = QStringView(s).mid(5, 2).toInt(&b);
            const int d = QStringView(s).mid(8, 2).toInt(&c);
            if (a && b && c)
                return QDate(y, m, d);
        }
        return {};
    }
    default:
        return {};
    }
}

QString FieldFormat::plainText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole doubles below 1e15 print without a point or exponent (3.0 gives "3"); others use
        // up to 15 significant digits.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    default:
        return value.toString();
    }
}

QString FieldFormat::formatNumber(double value) const
{
    if (!std::isfinite(value))
        return QString();
    const int dec = std::clamp(decimals, 0, 10);
    bool negative = value < 0;
    const double a = std::fabs(value);
    // x is the value counted in units of the last decimal: 1234.567 with 2 decimals gives
    // 123456.7, which rounds to n = 123457 and splits into 1234 and 57.
    const double x = a * kPow10[dec];
    QString intDigits;
    QString fracDigits;
    // Below 9e15 the scaled value fits a qint64. Larger values are rounded by QString::number in
    // fixed notation instead.
    if (x < 9e15) {
        // The small relative nudge makes 1.005 (stored as 1.00499999...) round as written.
        const qint64 n = std::llround(x + x * 1e-13);
        // A value that rounds to zero is either blanked or printed without a sign, so -0.001 with
        // 2 decimals gives "0.00" rather than "-0.00".
        if (n == 0) {
            if (blankWhenZero)
                return QString();
            negative = false;
        }
        const qint64 scale = qint64(kPow10[dec]);
        intDigits = QString::number(n / scale);
        if (dec > 0)
            fracDigits = QString::number(n % scale).rightJustified(dec, u'0');
    } else {
        const QString s = QString::number(a, 'f', dec);
        const int dot = s.indexOf(u'.');
        intDigits = dot < 0 ? s : s.left(dot);
        if (dot >= 0)
            fracDigits = s.mid(dot + 1);
    }

    QString out;
    out.reserve(intDigits.size() + fracDigits.size() + 8);
    if (negative)
        out += negativeInParentheses ? QStringLiteral("(") : QStringLiteral("-");
    out += currencySymbol;
    // Groups are counted from the right, so the first group holds len % 3 digits, or 3: "1234567"
    // has length 7, first group 1, giving "1,234,567".
    if (thousands && intDigits.size() > 3) {
        const int len = int(intDigits.size());
        int first = len % 3;
        if (first == 0)
            first = 3;
        out += QStringView(intDigits).left(first);
        for (int i = first; i < len; i += 3) {
            out += thousandSymbol;
            out += QStringView(intDigits).mid(i, 3);
        }
    } else {
        out += intDigits;
    }
    if (dec > 0) {
        out += decimalSymbol;
        out += fracDigits;
    }
    if (negative && negativeInParentheses)
        out += u')';
    return out;
}

QString FieldFormat::formatDate(const QDate& date) const
{
    if (!date.isValid())
        return QString();
    // The C locale gives English month and day names whatever the system language, and needs no
    // per-value look-up.
    return QLocale::c().toString(date, datePattern);
}

QString FieldFormat::format(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (type) {
    case Type::Number: {
        const auto n = toNumber(value);
        // A value that holds no number is shown as its own text.
        return n ? formatNumber(*n) : value.toString();
    }
    case Type::Date: {
        const QDate d = toDate(value);
        return d.isValid() ? formatDate(d) : value.toString();
    }
    case Type::Boolean: {
        const auto n = toNumber(value);
        // A numeric value is true when nonzero; other values go by QVariant::toBool.
        const bool b = n ? *n != 0.0 : value.toBool();
        return b ? trueText : falseText;
    }
    case Type::Text:
        return value.toString();
    case Type::Auto:
        break;
    }
    return plainText(value);
}

QString FieldFormat::spreadsheetNumberFormat() const
{
    // Excel sections are separated by semicolons: positive;negative;zero.
    QString body = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        body += u'.' + QString(std::min(decimals, 10), u'0');
    if (!currencySymbol.isEmpty()) {
        QString sym = currencySymbol;
        // Double quotes are dropped from the symbol because the symbol is wrapped in quotes.
        sym.replace(u'"', QString());
        body = u'"' + sym + u'"' + body;
    }
    // With parentheses: "#,##0.00;(#,##0.00)".
    if (negativeInParentheses)
        body = body + u';' + u'(' + body + u')';
    if (blankWhenZero)
        body = negativeInParentheses ? body + u';' : body + u';' + u'-' + body + u';';
    return body;
}

QString FieldFormat::spreadsheetDateFormat() const
{
    // Qt's d, M and y runs become Excel's d, m and y; quoted and other characters are
    // shown as they are (escaped, so that "/" is not the reader's date separator).
    QString code;
    // Set when a d or M run is longer than two (ddd, MMMM), meaning day or month names.
    bool names = false;
    const QString& p = datePattern;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i];
        if (c == u'\'') {
            // An unclosed quote runs to the end of the pattern. Each quoted character is escaped
            // so Excel shows it as written.
            qsizetype end = p.indexOf(u'\'', i + 1);
            if (end < 0)
                end = p.size();
            const QStringView quoted = QStringView(p).mid(i + 1, end - i - 1);
            if (quoted.isEmpty() && end < p.size()) {
                code += QStringLiteral("\\'"); // '' is one quote
            } else {
                for (QChar q : quoted)
                    code += u'\\' + QString(q);
            }
            i = end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        if (c == u'd' || c == u'M') {
            // Runs of five or more have no Excel counterpart, so no code is given.
            if (run > 4)
                return QString();
            names = names || run > 2;
            code += QString(run, c == u'd' ? u'd' : u'm');
        } else if (c == u'y') {
            // Excel years are only yy or yyyy.
            if (run != 2 && run != 4)
                return QString();
            code += QString(run, u'y');
        } else if (c.isLetter()) {
            return QString(); // a time or other part: the printed text stays
        } else {
            for (qsizetype k = 0; k < run; ++k)
                code += c == u' ' || c == u',' || c == u'-' ? QString(c) : u'\\' + QString(c);
        }
        i += run;
    }
    if (code.isEmpty())
        return QString();
    // Month and day names as the program prints them, whatever the reader's language.
    return names ? QStringLiteral("[$-409]") + code : code;
}

// Auto, Text and Boolean cells get no format code.
QString FieldFormat::spreadsheetFormat() const
{
    switch (type) {
    case Type::Number:
        return spreadsheetNumberFormat();
    case Type::Date:
        return spreadsheetDateFormat();
    default:
        return QString();
    }
}
