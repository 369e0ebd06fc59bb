/*
 * Turns named periods into start dates counted back from an end date. It also checks a start and
 * end date text before a report runs, and a message box tells the user why a pair is refused.
 */
#include "ReportPeriod.h"

#include "AppGlobals.h"
#include "DateText.h"
#include "MessageService.h"

namespace {

struct NamedPeriod
{
    const char* name;
    int daysBack;
};

// The count runs back from the end date, which is included: This Week spans 7 days, This Month 31,
// This Quarter 92, This Year 365, Today the end day alone.
constexpr NamedPeriod kPeriods[] = {
    {"Today", 0}, {"This Week", 6}, {"This Month", 30}, {"This Quarter", 91}, {"This Year", 364}};

void refuse(const QString& text)
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                              MessageService::Icon::Exclamation);
}

} // namespace

QStringList ReportPeriod::periodNames()
{
    QStringList names;
    for (const NamedPeriod& p : kPeriods)
        names << QString::fromLatin1(p.name);
    return names;
}

QStringList ReportPeriod::criteria()
{
    return {QStringLiteral("for"), QStringLiteral("on"), QStringLiteral("between")};
}

// Names match in any case; -1 marks an unknown name.
int ReportPeriod::daysBack(const QString& periodName)
{
    for (const NamedPeriod& p : kPeriods) {
        if (periodName.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return p.daysBack;
    }
    return -1;
}

// Empty for an unknown period or an end text that DateText cannot read.
QString ReportPeriod::startDate(const QString& periodName, const QString& endDate)
{
    const int days = daysBack(periodName);
    const QDate end = DateText::toDate(endDate);
    if (days < 0 || !end.isValid())
        return QString();
    return DateText::fromDate(end.addDays(-days));
}

bool ReportPeriod::checkRange(const QString& startDate, const QString& endDate)
{
    const QDate start = DateText::toDate(startDate);
    const QDate end = DateText::toDate(endDate);
    if (!start.isValid() || !end.isValid()) {
        refuse(QStringLiteral("The report cannot be made: \"%1\" to \"%2\" is not a period of "
                              "dates.")
                   .arg(startDate, endDate));
        return false;
    }
    // Equal dates pass as a one-day period.
    if (start > end) {
        refuse(reversedRangeText());
        return false;
    }
    return true;
}

QString ReportPeriod::reversedRangeText()
{
    return QStringLiteral("The start date is later than the end date. Please choose a start "
                          "date on or before the end date.");
}
