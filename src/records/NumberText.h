#pragma once

#include "Currency.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <initializer_list>
#include <optional>
#include <span>

// Numbers typed into the boxes of the product and invoice windows, read and
// shown with the settings' decimal and thousand symbols.
class NumberText
{
public:
    enum class Range
    {
        Any,
        NonNegative,
        Percentage, // 0 to 100
        AtLeastOne  // its whole number
    };
    // A box's text to check as a number, what an empty box is filled with
    // ("" leaves it empty and unchecked), and the message when it fails.
    struct Check
    {
        QString* text;
        QString fill;
        int message;
        Range range;
    };

    struct Parsed
    {
        std::optional<Currency> value;
        // Written as a number, but beyond what an amount can hold.
        bool overflow = false;
    };

    // The settings' symbols: "." and "," unless they say otherwise; no
    // thousand symbol when it is the decimal symbol too.
    static QString decimalSymbol();
    static QString thousandSymbol();

    static Parsed parse(const QString& text);
    // The nearest whole number, halves to the even neighbour; none when it
    // does not fit a 32-bit signed integer.
    static std::optional<qint32> wholeNumber(Currency value);
    // A stored number in its plain form ("12.5", "3"), with the settings'
    // decimal symbol; "" for Null.
    static QString plainText(const QVariant& stored);
    // Fills the empty texts and checks them in order: 0 when all pass, else
    // the message of the first that fails, 902 for a number beyond what an
    // amount or its whole number can hold. The typed value itself is
    // checked against its range, not its whole number: 100.4 is no
    // percentage and -0.4 no cost. refused, when given, gets the text of the
    // check that failed.
    static int check(std::span<const Check> checks, const QString** refused = nullptr);
    // The field of `record`, among `fields`, that holds `text`; none when none does.
    template <typename Record>
    static QString Record::*fieldHolding(const Record& record, const QString* text,
                                         std::initializer_list<QString Record::*> fields)
    {
        for (QString Record::*field : fields) {
            if (&(record.*field) == text)
                return field;
        }
        return nullptr;
    }
    // The checks of the four amounts every product and document line has:
    // unit cost, unit price, discount rate and tax rate, each filled with 0.
    static std::array<Check, 4> amountChecks(QString* unitCost, QString* unitPrice,
                                             QString* discountRate, QString* taxRate);
};
