#pragma once

#include "DbResult.h"

#include <QDate>
#include <QString>
#include <optional>

// Turns a stored quotation into a new invoice: the next invoice ID ("New
// Invoice" for the first), the quotation's header and customer and
// salesperson copies, dated today with the due date the payment terms later
// (terms that are no whole number of days count as 0), the settings' footer
// and layouts, every line unchanged, and the lines' quantities taken out of
// stock. One transaction; the quotation itself is never written.
class QuotationConversion
{
public:
    // The new invoice's key; a failure when the quotation is gone or a step
    // failed, in which case nothing was written.
    static DbResult<QString> convert(const QString& quotationKey,
                                     const QDate& today = QDate::currentDate());
};
