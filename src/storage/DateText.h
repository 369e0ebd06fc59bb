#pragma once

#include <QDate>
#include <QString>

// Dates as records, SQL and reports carry them: "yyyy/mm/dd" with the month
// "yyyy/mm" and the year "yyyy" as companions.
class DateText
{
public:
    static QString fromDate(const QDate& date);
    static QString yearMonth(const QDate& date);
    static QString year(const QDate& date);
    // The date of a "yyyy/mm/dd" text; invalid for anything else.
    static QDate toDate(const QString& text);

    // The pair that stands for all dates.
    static QString allDatesFrom() { return QStringLiteral("1000/01/01"); }
    static QString allDatesTo() { return QStringLiteral("3000/12/31"); }
};

// "Mar 05, 2024" for "2024/03/05"; an unknown month leaves its name empty.
QString FormatDateText(const QString& dateText);
