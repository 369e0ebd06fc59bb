#pragma once

#include <QString>
#include <optional>

struct DocumentKind;

// True when a loaded editor of the kind works on the document with that key.
bool IsDocumentKeyOpen(const DocumentKind& kind, const QString& documentKey);

// The key of the document with that ID (any case); none when the ID is empty,
// or after saying why: no document has the ID, or the documents cannot be read.
std::optional<QString> LookUpDocumentKey(const DocumentKind& kind, const QString& documentId);

// Hands key, action and the opener's handle to a new editor of the kind and
// shows it modeless; the editor's key once it has loaded ("" when no editor is
// registered).
QString OpenDocumentEditor(const DocumentKind& kind, const QString& key, const QString& action,
                           int listHandle);

// Opens the stored document with that ID for editing in a new editor, or says
// why not: an ID nobody has, documents that cannot be read, already open in an editor.
void OpenDocumentByID(const DocumentKind& kind, const QString& documentId);
