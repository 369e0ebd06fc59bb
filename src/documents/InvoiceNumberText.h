#pragma once

#include "Currency.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// Numbers typed into the boxes of the invoice windows, read and shown with
// the settings' decimal and thousand symbols.
class InvoiceNumberText
{
public:
    struct Parsed
    {
        std::optional<Currency> value;
        // Written as a number, but beyond what an amount can hold.
        bool overflow = false;
    };

    static Parsed parse(const QString& text);
    // The nearest whole number, halves to the even neighbour; none when it
    // does not fit a 32-bit signed integer.
    static std::optional<qint32> wholeNumber(Currency value);
    // A stored number in its plain form ("12.5", "3"), with the settings'
    // decimal symbol; "" for Null.
    static QString plainText(const QVariant& stored);
};
