#pragma once

#include "LayoutStore.h"

#include <QString>

#include <functional>

class ListWindow;
struct DocumentKind;
class QWidget;

// How one document leaves the program: the editors and the lists share it.
enum class DocumentOutput
{
    Preview,
    PrintWithDialog,
    Print,
    Export
};

// Prepares the kind's report for the stored document of the key under the layout
// of layoutKind that the stored document names (for an invoice also its purchase
// order or delivery note layout) and previews it in a modeless viewer of its own,
// prints it, or exports it to a file asked for with defaultFileName offered; a
// cancelled file dialog writes nothing. A document that cannot be read whole or whose
// layout cannot be read goes nowhere; that, and a report that cannot be loaded,
// printed or written, is reported to the user, the last naming the document.
void OutputDocument(const DocumentKind& kind, const QString& documentKey, LayoutKind layoutKind,
                    DocumentOutput output, const QString& defaultFileName, QWidget* parent);

// Registers a document list's six output operations for listWindow:
// ProcessPreviewDocumentCommand, ProcessPrintDocumentCommand (through the
// printer dialog when the command asks for it) and ProcessExportDocumentCommand,
// each also ...ByIDCommand. output sends out the selected document, or one
// the user types the ID of when byId.
void RegisterDocumentOutputCommands(
    const QString& listWindow,
    const std::function<void(ListWindow& list, DocumentOutput output, bool byId)>& output);
