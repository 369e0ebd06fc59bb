#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What the settings dialog holds when it is checked and saved, apart from the
// pending currency changes (in their buffer table) and the layout deletions.
struct OptionsFormValues
{
    // tblOptions field -> the text of its control exactly as shown. A choice
    // with nothing selected has no entry: its field keeps the stored value.
    QMap<QString, QString> fields;
    // The three choice lists in display order; the selected entry of each is
    // in `fields` under DefaultPaymentMethod, DefaultPaymentTerms and
    // DefaultShippingMethod.
    QStringList paymentMethods;
    QStringList paymentTerms;
    QStringList shippingMethods;
};
