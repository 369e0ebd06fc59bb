#pragma once

#include "Currency.h"
#include "DbResult.h"

#include <QString>
#include <optional>

// The arithmetic of an invoice: line sums in fixed point, amounts read from
// boxes and the balance due.
class DocumentFigures
{
public:
    struct LineSums
    {
        bool hasLines = false;
        // After each line's discount, unrounded.
        Currency subTotal;
        // Each line's tax on its discounted amount, unrounded.
        Currency tax;
        Currency totalCost;
        // A line's figure or a sum is beyond the amount range; the sums are void.
        bool overflow = false;
    };

    // Sums the lines of an invoice; a failure when they cannot be read.
    static DbResult<LineSums> lineSums(const QString& invoiceKey);
    // The same over another document's line table (a quotation's); the names
    // come from the program's code.
    static DbResult<LineSums> lineSums(const QString& lineTable, const QString& keyField,
                                       const QString& documentKey);

    // What a box shows, as an amount rounded to cents the way it displays
    // (halves away from zero), with the settings' number symbols; "" is 0.
    // None for text that is no number or out of range.
    static std::optional<Currency> readAmount(const QString& text);

    // "##,##0.00" with the settings' number symbols.
    static QString displayText(Currency amount);

    // subTotal + tax + freight + others - deposit, each rounded to cents first;
    // none on overflow.
    static std::optional<Currency> balanceDue(Currency subTotal, Currency tax, Currency freight,
                                              Currency others, Currency deposit);

    enum class NumberCheck
    {
        Valid,
        NotNumber,
        Negative,
        // Its nearest whole number does not fit a 32-bit signed integer.
        TooBig
    };
    // A box that must hold a non-negative number; "" is Valid (counts as 0).
    static NumberCheck checkNonNegative(const QString& text);

    // The number a rate box holds ("12.5"), none for text that is no number.
    static std::optional<double> readRate(const QString& text);
};
