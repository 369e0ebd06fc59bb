#pragma once

#include "DocumentReports.h"
#include "LayoutStore.h"
#include "Messages.h"
#include "OpenDocuments.h"

#include <memory>

#include <QString>

class PrintLayout;
class ReportInstance;

// What sets an invoice apart from a quotation where both share the behaviour:
// the tables and fields, the message numbers and a few named rules. The shared
// editor code asks its kind instead of being written twice.
struct DocumentKind
{
    // How a product added as a line gets its discount rate.
    enum class NewLineRate
    {
        // By the discount mode shown: the universal rate, the product's own rate or 0.
        FollowsMode,
        // The product's own rate, whatever mode is shown.
        ProductOwn
    };
    // When the grid narrows its Product ID column to leave room for the scroll bar.
    enum class Narrowing
    {
        // When the rows no longer fit: (grid height div row height) - 2 < rows.
        WhenRowsDoNotFit,
        // From the eleventh line on.
        FromElevenLines
    };
    // Where the individual rates of the Product mode come from.
    enum class IndividualRates
    {
        // From the mode the document was loaded with alone (nothing for a new one).
        ByLoadedMode,
        // By the editor's action as well: a new document takes the products' rates.
        ByActionAndLoadedMode
    };

    QString name;         // "Invoice", "Quotation"
    QString headerTable;  // tblInvoice
    QString linesTable;   // tblInvoiceProduct
    QString bufferTable;  // tblInvoiceProductBuffer
    QString keyField;     // InvoiceInternalUniqueID
    QString idField;      // InvoiceID
    QString editorWindow; // frmInvoiceEntryModifier
    LayoutKind layoutKind;

    NewLineRate newLineRate;
    Narrowing narrowing;
    IndividualRates individualRates;
    // The spot rate is checked as it is typed (else only when saving).
    bool spotRateCheckedAtOnce;
    // The line editor is told the discount mode and universal rate.
    bool lineEditorGetsMode;

    // A deposit box among the charges (it is taken off the total).
    bool hasDeposit;

    // Controls that have their own names and captions in each kind.
    QString dateBox;          // dtpOrderDate
    QString dateCaption;      // "&Order Date (M/D/YY)"
    QString dueBox;           // dtpPaymentDate
    QString dueCaption;       // "Payment D&ue Date  (M/D/YY)"
    QString subTotalBox;      // txtSubtotal
    QString totalCaption;     // "Balance Due"
    QString footerOption;     // the settings' name of the default footer
    QString historyWindow;    // frmHistory
    QString pickerWindow;     // frmInvoiceProductSelectionList
    QString pickerProductKey; // the picker's member holding the chosen product
    QString lineEditorWindow; // frmInvoiceProductEntryModifier
    QString lineEditorFrameCaption;
    QString deleteItemCaption; // "De&lete Item"

    // Messages that say the same for either kind under their own numbers.
    int freightMessage; // a charge box holds no non-negative number
    int othersMessage;
    int salesPersonHistoryMessage;
    int customerHistoryMessage;
    int alreadyOpenMessage;
    int idNotFoundMessage;
    int emptyIdMessage; // no ID typed
    int idTakenMessage; // another document has the ID
    // The question before a save for printing, previewing or exporting.
    SaveBeforeOutput outputSaveQuestion;

    // The header's date columns: prefix + "Date", "YearMonth", "Year".
    QString datePrefix; // "Order"
    QString duePrefix;  // "Payment"
    OpenDocuments::Kind openKind;
    // The report definition that prints the kind and how it is prepared for one document.
    QString reportName;
    DocumentReportPreparer prepareReport;

    QString addNewAction() const { return name + QStringLiteral("AddNew"); }
    QString copyAction() const { return name + QStringLiteral("Copy"); }
    QString editAction() const { return name + QStringLiteral("Edit"); }

    static const DocumentKind& invoice();
    static const DocumentKind& quotation();
};
