#pragma once

#include <QString>

#include <memory>

class PrintLayout;
class QWidget;

// How one invoice leaves the program: the editor and the invoice list share it.
enum class InvoiceOutput
{
    Preview,
    PrintWithDialog,
    Print,
    Export
};

// Prepares crpInvoiceBrief for the stored invoice of the key under the layout
// (invoice, purchase order or delivery note) and previews it in a modeless
// viewer of its own, prints it, or exports it to a file asked for with
// defaultFileName offered; a cancelled file dialog writes nothing. A report
// that cannot be loaded, printed or written is reported to the user.
void OutputInvoice(const QString& invoiceKey, const std::shared_ptr<PrintLayout>& layout,
                   InvoiceOutput output, const QString& defaultFileName, QWidget* parent);
