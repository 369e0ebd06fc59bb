#pragma once

#include <QStyledItemDelegate>

// Shows a yes/no column as "Yes", "No", or nothing for Null.
class YesNoDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
};
