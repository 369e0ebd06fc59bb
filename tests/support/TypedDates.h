#pragma once

#include "DateBoxes.h"

#include <QStringList>

// A date as a user types it into a date box: its parts in the box's order and
// without leading zeros, the month by its number, the year with as many digits
// as the box shows, a "/" between them. The day need not be in the month.
inline QString typedDate(const DateBox* box, int year, int month, int day)
{
    const DateLayout layout(box->displayFormat());
    QStringList parts;
    for (int i = 0; i < layout.count(); ++i) {
        switch (layout.part(i).unit) {
        case DateLayout::Unit::Day:
            parts << QString::number(day);
            break;
        case DateLayout::Unit::Month:
            parts << QString::number(month);
            break;
        case DateLayout::Unit::Year:
            parts << QString::number(layout.part(i).digits == 2 ? year % 100 : year);
            break;
        }
    }
    return parts.join(QLatin1Char('/'));
}
