#pragma once

#include "DbResult.h"
#include "OpenDocuments.h"

#include <QString>

#include <optional>

// An invoice or quotation is opened, copied, printed and converted only whole: a
// page of the file that holds its header or one of its lines may be damaged while
// the rest of the file reads well, and a part of a document must never pass for it.
namespace StoredDocument {

enum class Part
{
    Header,
    Lines
};

struct Unreadable
{
    Part part;
    DbFailure failure;
};

// Reads the header and every value of every line of the document of key on
// MainConnection: none when all of it could be read, or when there is no such
// document; otherwise the part that could not be read and why.
std::optional<Unreadable> readWhole(OpenDocuments::Kind kind, const QString& key);

} // namespace StoredDocument
