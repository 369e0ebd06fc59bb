#pragma once

class ListWindow;

// Preview, print and export of one invoice from the invoice list: the selected
// row, or an invoice whose ID the user types. Each invoice goes out under its
// own print layout (the settings' default when it names none that is stored).
class InvoiceListOutput
{
public:
    static void processPreviewDocumentCommand(ListWindow& list);
    // promptUser: through the printer dialog (menu) or at once (tool bar).
    static void processPrintDocumentCommand(ListWindow& list, bool promptUser);
    static void processExportDocumentCommand(ListWindow& list);
    static void processPreviewDocumentByIDCommand(ListWindow& list);
    static void processPrintDocumentByIDCommand(ListWindow& list, bool promptUser);
    static void processExportDocumentByIDCommand(ListWindow& list);
};

// Registers the six output operations above for frmInvoiceList. Call once at
// start-up, before the first list window is made.
void RegisterInvoiceListOutput();
