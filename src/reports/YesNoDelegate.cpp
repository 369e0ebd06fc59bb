/*
 * Shows "Yes" for a nonzero number, "No" otherwise, and nothing for null or empty.
 */
#include "YesNoDelegate.h"

QString YesNoDelegate::displayText(const QVariant& value, const QLocale&) const
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return QString();
    return value.toDouble() != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}
