#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The periods the report dialogs offer: "for" a named period ending today,
// "on" one day, "between" two days. Named periods are rolling spans ending at
// their last day ("This Week" is that day and the six before it).
class ReportPeriod
{
public:
    // "Today", "This Week", "This Month", "This Quarter", "This Year".
    static QStringList periodNames();
    // "for", "on", "between".
    static QStringList criteria();

    // Days before the end date at which a named period (any case) starts:
    // 0, 6, 30, 91, 364; -1 for any other text.
    static int daysBack(const QString& periodName);
    // The first day of a named period ending at endDate, as "yyyy/mm/dd";
    // "" for an unknown name or an end date that is no date.
    static QString startDate(const QString& periodName, const QString& endDate);

    // True when both texts are "yyyy/mm/dd" dates and the start is not after
    // the end; otherwise tells the user why and returns false.
    static bool checkRange(const QString& startDate, const QString& endDate);
    // The message checkRange shows for a start after the end.
    static QString reversedRangeText();
};
