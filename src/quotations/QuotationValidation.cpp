/*
 * Runs the save checks in a fixed order and returns at the first failure: required text first,
 * then the three number boxes, then whether the ID is already taken.
 */
#include "QuotationValidation.h"

#include "DocumentFigures.h"
#include "QuotationRecord.h"

int QuotationValidation::validate(Input& input, const QString& loadedId,
                                  const QString& quotationKey, bool* readOk)
{
    if (readOk)
        *readOk = true;
    if (input.quotationId.isEmpty())
        return 701;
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
    // Each box carries its message number and the text written into it when blank. A blank spot
    // rate, for example, becomes "1" and passes, and the fill stays in input even if a later check
    // fails.
    const NumberBox boxes[] = {
        {&input.spotRate, 161, "1"}, {&input.freightCost, 703, "0"}, {&input.others, 158, "0"}};
    for (const NumberBox& box : boxes) {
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

    // The first isEmpty check sees untrimmed text, so an ID of blanks only gets past it and is
    // caught here as 702.
    const QString id = input.quotationId.trimmed();
    if (id.isEmpty())
        return 702;
    // Matching the loaded ID needs no database read.
    if (id.compare(loadedId.trimmed(), Qt::CaseInsensitive) == 0)
        return 0;
    const auto taken = QuotationRecord::idTaken(id, quotationKey);
    // Returns 0 with readOk set to false, so a caller must check readOk as well as the result.
    if (!taken) {
        if (readOk)
            *readOk = false;
        return 0;
    }
    return *taken ? 702 : 0;
}
