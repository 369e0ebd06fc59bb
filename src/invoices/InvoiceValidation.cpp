/*
 * Runs the pre-save checks in a fixed order and returns the first failing message number. It fills
 * empty number boxes in the caller's input as a side effect, and it reads stored IDs only when the
 * ID has changed.
 */
#include "InvoiceValidation.h"

#include "DocumentFigures.h"
#include "InvoiceRecord.h"

int InvoiceValidation::validate(Input& input, const QString& loadedId, const QString& invoiceKey,
                                bool* readOk)
{
    if (readOk)
        *readOk = true;
    if (input.invoiceId.isEmpty())
        return 101;
    if (input.baseCurrency.isEmpty())
        return 164;
    if (input.reportingCurrency.isEmpty())
        return 165;

    struct NumberBox
    {
        QString* text;
        int message;
        const char* whenEmpty;
    };
    // Each number box is paired with its own message and the text an empty box takes; for example,
    // a blank deposit becomes "0", passes, and stays in the input.
    const NumberBox boxes[] = {{&input.spotRate, 161, "1"},
                               {&input.freightCost, 103, "0"},
                               {&input.others, 158, "0"},
                               {&input.deposit, 122, "0"}};
    for (const NumberBox& box : boxes) {
        // A box of blanks only counts as empty and is overwritten too.
        if (box.text->trimmed().isEmpty())
            *box.text = QString::fromLatin1(box.whenEmpty);
        switch (DocumentFigures::checkNonNegative(*box.text)) {
        case DocumentFigures::NumberCheck::NotNumber:
        case DocumentFigures::NumberCheck::Negative:
            return box.message;
        case DocumentFigures::NumberCheck::TooBig:
            return 902;
        case DocumentFigures::NumberCheck::Valid:
            break;
        }
    }

    // The first ID test caught only an exactly empty string, so "  " gets past it and fails here
    // with 102.
    const QString id = input.invoiceId.trimmed();
    if (id.isEmpty())
        return 102;
    if (id.compare(loadedId, Qt::CaseInsensitive) == 0)
        return 0;
    // An empty optional means the stored IDs could not be read; the check passes with readOk
    // false, and the caller decides what to do.
    const auto taken = InvoiceRecord::idTaken(id, invoiceKey);
    if (!taken) {
        if (readOk)
            *readOk = false;
        return 0;
    }
    return *taken ? 102 : 0;
}
