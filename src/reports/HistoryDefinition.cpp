/*
 * Builds history definitions and entity kinds from names by convention, with RecordNames giving
 * the key, data control, grid and list names of a document or record. named fills the texts,
 * commands, view and editor members; the title colour, date field, messages, kinds, columns and
 * output members keep their defaults for the caller to set.
 */
#include "HistoryDefinition.h"

#include "RecordNames.h"

HistoryDefinition HistoryDefinition::named(const QString& windowName, const QString& document,
                                           const QString& history)
{
    HistoryDefinition d;
    d.windowName = windowName;
    d.caption = history;
    // For document "Invoice" and history "Transaction History": title " TRANSACTION HISTORY", grid
    // words "Invoices", view "qryInvoiceFigureBy" plus the key, editor "frmInvoiceEntryModifier".
    d.designTitle = QLatin1Char(' ') + history.toUpper();
    d.dataControlName = RecordNames::dataControl(document);
    d.gridName = RecordNames::grid(document);
    d.gridWords = document + QLatin1Char('s');
    d.documentKey = RecordNames::keyField(document);
    d.documentsView = QStringLiteral("qry") + document + QStringLiteral("FigureBy") + d.documentKey;
    d.amountFields = {document + QStringLiteral("Total")};
    d.openCommand = QStringLiteral("Open ") + document;
    d.previewCommand = QStringLiteral("Print Preview ") + document;
    d.printCommand = QStringLiteral("Print ") + document;
    d.previewReportCommand = QStringLiteral("Print Preview ") + history + QStringLiteral(" Report");
    d.printReportCommand = QStringLiteral("Print ") + history + QStringLiteral(" Report");
    d.editorWindow = QStringLiteral("frm") + document + QStringLiteral("EntryModifier");
    d.editorActionMember = QStringLiteral("ms") + document + QStringLiteral("Action");
    d.editorKeyMember = QStringLiteral("ms") + d.documentKey;
    d.editorHandleMember =
        QStringLiteral("ml") + RecordNames::list(document) + QStringLiteral("Handle");
    d.editAction = document + QStringLiteral("Edit");
    return d;
}

// The kind's name is the record in lower case to match the lowered data source; its line table and
// line key stay empty because the documents carry the key. Record "SalesPerson" with words "Sales"
// gets the title " Sales history of salesperson ".
HistoryDefinition::Kind HistoryDefinition::personKind(const QString& record,
                                                      const QString& sortPrefix,
                                                      const QString& titleWords, int overflowWidth,
                                                      decltype(Kind::report) report)
{
    const QString name = record.toLower();
    return {name,
            RecordNames::keyField(record),
            QString(),
            QString(),
            sortPrefix + record,
            QLatin1Char(' ') + titleWords + QStringLiteral(" history of ") + name +
                QLatin1Char(' '),
            overflowWidth,
            std::move(report)};
}
