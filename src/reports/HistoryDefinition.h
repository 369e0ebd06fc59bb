#pragma once

#include "DocumentReports.h"
#include "LayoutStore.h"
#include "OpenDocuments.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class PrintLayout;
class QWidget;
class ReportInstance;

// What makes the transaction history differ from the quotation history: the
// documents listed, the kinds of entity, the grid, the texts and messages,
// the editor that opens a document and the report that prints one.
struct HistoryDefinition
{
    // One kind of entity whose documents the window lists.
    struct Kind
    {
        // Compared with the opener's msDataSource in lower case.
        QString name;
        // The column of the documents that holds the entity's key; empty when
        // the documents are found through their lines instead.
        QString keyField;
        // The line table whose lines carry the entity's key in lineKeyField.
        QString lineTable;
        QString lineKeyField;
        QString sortCategory;
        QString titleText;
        // The second grid column's width once the list needs a scroll bar.
        int overflowWidth;
        // The history report of one entity (HistoryReports.h).
        std::function<bool(const QString& key, const QString& sortField, bool preview,
                           QWidget* parent)>
            report;
    };

    struct Column
    {
        QString field;
        QString caption;
        // Pixels per kind, in the order of kinds; 0 hides the column.
        QList<int> widths;
        bool yesNo = false;
    };

    QString windowName;
    QString caption;
    QColor titleColor;
    QString designTitle;
    QString dataControlName;
    QString gridName;
    QString gridWords;

    // The documents: a view of one row per document, its key, ID and date.
    QString documentsView;
    QString documentKey;
    QString documentDate;
    // Columns shown as amounts.
    QStringList amountFields;

    // The tool bar: open, preview and print of the selected document, then
    // preview and print of the history report.
    QString openCommand;
    QString previewCommand;
    QString printCommand;
    QString previewReportCommand;
    QString printReportCommand;

    // The numbers of the messages: the list is empty; no row to open,
    // preview or print; the document is open in its editor.
    struct Messages
    {
        int emptyList = 0;
        int noRowToOpen = 0;
        int noRowToPreview = 0;
        int noRowToPrint = 0;
        int alreadyOpen = 0;
    } messages;

    // The sort item selected when the window loads.
    int startSortItem = 0;

    QList<Kind> kinds;
    QList<Column> columns;

    // The editor of a document and the members its opener sets.
    QString editorWindow;
    QString editorActionMember;
    QString editorKeyMember;
    QString editorHandleMember;
    QString editAction;

    // Output of the selected document under its own print layout.
    OpenDocuments::Kind documentKind = OpenDocuments::Kind::Invoice;
    LayoutKind layoutKind = LayoutKind::Invoice;
    QString documentReport;
    DocumentReportPreparer prepareDocument = nullptr;

    // A definition with what a history derives from its documents' name
    // ("Invoice") and its own ("Transaction History"): its caption and title,
    // the grid, the documents' view and key, the commands and the editor.
    static HistoryDefinition named(const QString& windowName, const QString& document,
                                   const QString& history);
    // A customer or salesperson ("SalesPerson"), whose documents carry its
    // key, with its sort list (sortPrefix + record) and the title's text,
    // " <titleWords> history of salesperson ".
    static Kind personKind(const QString& record, const QString& sortPrefix,
                           const QString& titleWords, int overflowWidth,
                           decltype(Kind::report) report);
};
