/*
 * Checks an editor's input in a fixed order and returns the first refusing message number, or 0
 * when all checks pass, with input.refused pointing at the refused box. Blank number boxes are
 * filled in place with "1" for the spot rate and "0" otherwise. The ID clash query runs only when
 * the ID differs from the loaded one.
 */
#include "DocumentValidation.h"

#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentRecord.h"

#include <vector>

DbResult<int> DocumentValidation::validate(const DocumentKind& kind, Input& input,
                                           const QString& loadedId, const QString& documentKey)
{
    // Cleared first so that a pass leaves no box marked from an earlier call.
    input.refused = nullptr;
    const auto refuse = [&input](QString Input::*box, int message) {
        input.refused = box;
        return message;
    };
    if (input.id.isEmpty())
        return refuse(&Input::id, kind.emptyIdMessage);
    if (input.baseCurrency.isEmpty())
        return refuse(&Input::baseCurrency, 164);
    if (input.reportingCurrency.isEmpty())
        return refuse(&Input::reportingCurrency, 165);

    struct NumberBox
    {
        QString Input::*text;
        int message;
        const char* whenEmpty;
    };
    std::vector<NumberBox> boxes = {{&Input::spotRate, 161, "1"},
                                    {&Input::freightCost, kind.freightMessage, "0"},
                                    {&Input::others, kind.othersMessage, "0"}};
    if (kind.hasDeposit)
        boxes.push_back({&Input::deposit, 122, "0"});
    for (const NumberBox& box : boxes) {
        // A reference, so the default written here stays in the caller's input.
        QString& text = input.*box.text;
        if (text.trimmed().isEmpty())
            text = QString::fromLatin1(box.whenEmpty);
        switch (DocumentFigures::checkNonNegative(text)) {
        case DocumentFigures::NumberCheck::NotNumber:
        case DocumentFigures::NumberCheck::Negative:
            return refuse(box.text, box.message);
        case DocumentFigures::NumberCheck::TooBig:
            return refuse(box.text, 902);
        case DocumentFigures::NumberCheck::Valid:
            break;
        }
    }

    const QString id = input.id.trimmed();
    // A blank-only ID passes the first check but is refused here with the taken message.
    if (id.isEmpty())
        return refuse(&Input::id, kind.idTakenMessage);
    // An ID that matches the loaded one, ignoring letter case, needs no database query.
    if (id.compare(loadedId.trimmed(), Qt::CaseInsensitive) == 0)
        return 0;
    const DbResult<bool> taken = DocumentRecord(kind).idTaken(id, documentKey);
    if (!taken)
        return taken.failure();
    return *taken ? refuse(&Input::id, kind.idTakenMessage) : 0;
}
