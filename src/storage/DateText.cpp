/*
 * Converts valid dates to and from the "yyyy/MM/dd" record text and its month and year prefixes,
 * giving "" for an invalid date, and turns such a text into a display form.
 */
#include "DateText.h"

QString DateText::fromDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString DateText::yearMonth(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM")) : QString();
}

QString DateText::year(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy")) : QString();
}

QDate DateText::toDate(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

QString FormatDateText(const QString& dateText)
{
    if (dateText.isEmpty())
        return {};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString pair = dateText.mid(5, 2);
    QString name;
    bool ok = false;
    const int m = pair.toInt(&ok);
    // toInt alone would accept " 3" or "+3", so the two-character and leading-digit checks are
    // needed; "2024/03/05" gives "03", 3 and months[2], "Mar".
    if (ok && pair.size() == 2 && pair.at(0).isDigit() && m >= 1 && m <= 12)
        name = QString::fromLatin1(months[m - 1]);
    return name + QLatin1Char(' ') + dateText.right(2) + QStringLiteral(", ") + dateText.left(4);
}
