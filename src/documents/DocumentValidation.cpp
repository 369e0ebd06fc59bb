#include "DocumentValidation.h"

#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentRecord.h"

#include <vector>

DbResult<int> DocumentValidation::validate(const DocumentKind& kind, Input& input,
                                           const QString& loadedId, const QString& documentKey)
{
    if (input.id.isEmpty())
        return kind.emptyIdMessage;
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
    std::vector<NumberBox> boxes = {{&input.spotRate, 161, "1"},
                                    {&input.freightCost, kind.freightMessage, "0"},
                                    {&input.others, kind.othersMessage, "0"}};
    if (kind.hasDeposit)
        boxes.push_back({&input.deposit, 122, "0"});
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

    const QString id = input.id.trimmed();
    if (id.isEmpty())
        return kind.idTakenMessage;
    if (id.compare(loadedId.trimmed(), Qt::CaseInsensitive) == 0)
        return 0;
    const DbResult<bool> taken = DocumentRecord(kind).idTaken(id, documentKey);
    if (!taken)
        return taken.failure();
    return *taken ? kind.idTakenMessage : 0;
}
