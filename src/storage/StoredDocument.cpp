#include "StoredDocument.h"

#include "DatabaseHelpers.h"
#include "ProgramState.h"

namespace StoredDocument {

std::optional<Unreadable> readWhole(OpenDocuments::Kind kind, const QString& key)
{
    const OpenDocuments::Tables t = OpenDocuments::tablesOf(kind);
    // Every column of every row is read, so that no page of the document goes unread.
    const QString rows = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?");
    const QVariantList values = {key.toLongLong()};
    if (const auto header = readRecordSet(MainConnection(), rows.arg(t.header, t.key), values);
        !header)
        return Unreadable{Part::Header, header.failure()};
    if (const auto lines = readRecordSet(MainConnection(), rows.arg(t.lines, t.key), values);
        !lines)
        return Unreadable{Part::Lines, lines.failure()};
    return std::nullopt;
}

} // namespace StoredDocument
