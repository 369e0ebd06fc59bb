/*
 * Lists one entity's documents in a SelectedItemWindow built entirely from a HistoryDefinition.
 * The constructor builds the frame (commands, grid, title band) from the definition. loadHistory
 * runs once, on exec or on first show: it picks the definition's kind from the opener's members,
 * binds the data control to that kind's documents and fills the sort box. Every sort and refresh
 * ends in formatHistoryGrid, which sizes, captions, hides and orders the columns for the kind.
 * Toolbar commands are ignored until the load has succeeded.
 */
#include "HistoryWindow.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "DataControl.h"
#include "DocumentReports.h"
#include "FailureReporter.h"
#include "HistoryReportSql.h"
#include "ListRecordSources.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportRun.h"
#include "Twips.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

HistoryWindow::HistoryWindow(HistoryDefinition definition, QWidget* parent)
    : SelectedItemWindow(frame(definition), parent), m_definition(std::move(definition))
{
    sortBox()->setFixedWidth(Twips::toPixels(2175));
    titleBand()->setFixedHeight(Twips::toPixels(360));
    // The grid keeps its designed size; the window fits around it.
    setFixedSize(sizeHint());
}

SelectedItemWindow::Setup HistoryWindow::frame(const HistoryDefinition& d)
{
    // Columns flagged yesNo are handed to the frame by field name.
    QStringList yesNoFields;
    for (const HistoryDefinition::Column& column : d.columns) {
        if (column.yesNo)
            yesNoFields << column.field;
    }
    return {d.windowName,
            d.caption,
            d.dataControlName,
            d.documentKey,
            d.amountFields,
            yesNoFields,
            {{d.openCommand, QStyle::SP_DialogOpenButton},
             {d.previewCommand, QStyle::SP_FileDialogContentsView},
             {d.printCommand, QStyle::SP_ComputerIcon},
             {},
             {d.previewReportCommand, QStyle::SP_FileDialogDetailedView},
             {d.printReportCommand, QStyle::SP_DriveFDIcon}},
            QStringLiteral("lblInvoiceListTitle"),
            d.designTitle,
            d.titleColor,
            d.gridName,
            d.gridWords,
            QStringLiteral("documents")};
}

int HistoryWindow::exec()
{
    // A refused load returns Rejected without the dialog ever being shown.
    if (!loadHistory())
        return QDialog::Rejected;
    return QDialog::exec();
}

void HistoryWindow::setVisible(bool visible)
{
    // Only showing is gated by the load; hiding always goes through.
    if (visible && !loadHistory())
        return;
    QDialog::setVisible(visible);
}

bool HistoryWindow::loadHistory()
{
    // Later calls return the first outcome without reading the members again.
    if (m_load != Load::NotYet)
        return m_load == Load::Loaded;
    // The member is lower-cased but kind names are compared exactly, so only lower-case kind names
    // can match. With no break, the last matching kind wins. m_kind points into
    // m_definition.kinds, so that list must not change afterwards.
    const QString kind = member(kDataSource).toLower();
    for (int i = 0; i < m_definition.kinds.size(); ++i) {
        if (m_definition.kinds.at(i).name == kind) {
            m_kind = &m_definition.kinds.at(i);
            m_kindIndex = i;
        }
    }
    if (!m_kind) {
        m_load = Load::Refused;
        ShowMessage(903, true);
        return false;
    }
    // Set before binding, so a failed bind is reported but the window still opens and accepts
    // commands.
    m_load = Load::Loaded;

    toolBar()
        ->findChild<QAction*>(m_definition.openCommand)
        ->setEnabled(WindowRegistry::hasFactory(m_definition.editorWindow));
    if (!bindDocuments())
        ReportFailure(Failure::Read, QStringLiteral("documents"), dataControl()->lastFailure());
    {
        // Signals stay blocked while the box fills, so no sort runs before the title and starting
        // index are set; sortRows is called once explicitly below.
        const QSignalBlocker blocker(sortBox());
        FillComboBoxFromSettings(sortBox(), m_kind->sortCategory);
    }
    titleBand()->setText(m_kind->titleText + QLatin1Char('"') + member(kSelectedItemName) +
                         QLatin1Char('"'));
    // Clamped to the last item: startSortItem 3 with two items selects index 1; an empty box gives
    // -1.
    sortBox()->setCurrentIndex(std::min(m_definition.startSortItem, int(sortBox()->count()) - 1));
    sortRows();
    grid()->setFocus();
    return true;
}

bool HistoryWindow::bindDocuments()
{
    return SetAdodcRecordSource(
        *dataControl(), AppGlobals::DatabaseFileName,
        HistoryDocumentsSource(m_definition, *m_kind, keyValue(member(kIdentificationID))));
}

void HistoryWindow::sortRows()
{
    // Rows always sort ascending by the selected field; the formatting is then applied again.
    dataControl()->setSort(GetSelectedSettingFieldName(sortBox()), Qt::AscendingOrder);
    formatHistoryGrid();
}

void HistoryWindow::formatHistoryGrid()
{
    // Nothing is formatted until loadHistory has chosen a kind.
    if (m_kindIndex < 0)
        return;
    QAbstractItemModel* model = dataControl()->model();
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c) {
        // A column is known by its field name until it has been given its caption.
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        const HistoryDefinition::Column* found = nullptr;
        for (const HistoryDefinition::Column& column : m_definition.columns) {
            // A column matches a definition entry by field or by caption, ignoring case, so it is
            // still found after a previous pass has renamed its header.
            if (caption.compare(column.field, Qt::CaseInsensitive) == 0 ||
                caption.compare(column.caption, Qt::CaseInsensitive) == 0) {
                found = &column;
                break;
            }
        }
        // A column with no entry, or a kind index past its widths list, gets width 0 and is
        // hidden.
        const int width = found ? found->widths.value(m_kindIndex) : 0;
        grid()->setColumnHidden(c, width == 0);
        if (width == 0)
            continue;
        grid()->setColumnWidth(c, width);
        model->setHeaderData(c, Qt::Horizontal, found->caption);
    }
    // With more rows than kRowsWithoutScrollBar, column 1, when shown, takes the kind's
    // overflowWidth instead of its listed width.
    if (dataControl()->hasMoreRowsThan(kRowsWithoutScrollBar) && columns > 1 &&
        !grid()->isColumnHidden(1))
        grid()->setColumnWidth(1, m_kind->overflowWidth);
    // The columns read in the order of the table, whatever the order of the view.
    QHeaderView* header = grid()->horizontalHeader();
    int place = 0;
    // Columns the model lacks are skipped without taking a place, so found columns fill visual
    // positions 0, 1, 2… in definition order.
    for (const HistoryDefinition::Column& shown : m_definition.columns) {
        const int c = column(shown.field);
        if (c >= 0)
            header->moveSection(header->visualIndex(c), place++);
    }
}

bool HistoryWindow::isEditorOpen(const QString& key) const
{
    // Keys are compared ignoring case, as the editor's key property is read back as text.
    for (const QWidget* editor : WindowRegistry::windowsNamed(m_definition.editorWindow)) {
        if (editor->property(m_definition.editorKeyMember.toLatin1().constData())
                .toString()
                .compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void HistoryWindow::openSelectedDocument()
{
    // Silent return, as the open command is already disabled when the editor cannot be created.
    if (!WindowRegistry::hasFactory(m_definition.editorWindow))
        return;
    // selectedRow shows the empty-list or no-row message and returns a negative row.
    const int row = selectedRow(m_definition.messages.emptyList, m_definition.messages.noRowToOpen);
    if (row < 0)
        return;
    const QString key = dataControl()->text(row, column(m_definition.documentKey));
    if (isEditorOpen(key)) {
        ShowMessage(m_definition.messages.alreadyOpen, false);
        return;
    }
    // Stored before the editor opens so the editor can overwrite it with the key it saved, or ""
    // after a delete.
    setProperty(kCurrentKey, key);
    QWidget* editor = WindowRegistry::create(m_definition.editorWindow);
    if (!editor)
        return;
    editor->setProperty(m_definition.editorActionMember.toLatin1().constData(),
                        m_definition.editAction);
    editor->setProperty(m_definition.editorKeyMember.toLatin1().constData(), key);
    editor->setProperty(m_definition.editorHandleMember.toLatin1().constData(),
                        WindowRegistry::handleOf(this));
    ShowModalWindow(editor);

    // The editor may have changed or deleted the document: read the rows
    // again, in the order chosen, and go back to the document it saved.
    const QString saved = member(kCurrentKey);
    grid()->clearSelection();
    dataControl()->refresh();
    // An empty key, a deleted document, leaves the position where the refresh put it.
    if (!saved.isEmpty())
        dataControl()->moveToKey(keyValue(saved));
    formatHistoryGrid();
}

void HistoryWindow::previewSelectedDocument()
{
    outputSelectedDocument(true);
}

void HistoryWindow::printSelectedDocument()
{
    outputSelectedDocument(false);
}

void HistoryWindow::outputSelectedDocument(bool preview)
{
    const int row =
        selectedRow(m_definition.messages.emptyList, preview ? m_definition.messages.noRowToPreview
                                                             : m_definition.messages.noRowToPrint);
    if (row < 0)
        return;
    const QString key = dataControl()->text(row, column(m_definition.documentKey));
    // Recorded as the current row's key for this window, as when opening.
    setProperty(kCurrentKey, key);
    const QString deed = preview ? QStringLiteral("previewed") : QStringLiteral("printed");
    // Stops when the document cannot be read; the check receives the deed ("previewed" or
    // "printed").
    if (!CheckDocumentReadable(m_definition.documentKind, key, deed))
        return;
    // The layout is chosen by the row's LayoutName value; no layout means no output.
    const std::shared_ptr<PrintLayout> layout = DocumentLayout(
        m_definition.layoutKind, dataControl()->text(row, column(QStringLiteral("LayoutName"))),
        DocumentWord(m_definition.documentKind), deed);
    if (!layout)
        return;
    ReportJob job;
    job.reportName = m_definition.documentReport;
    job.prepare = DocumentPreparation(m_definition.prepareDocument, key, layout,
                                      DocumentWord(m_definition.documentKind), deed);
    // The grid is disabled for the whole preview and re-enabled and refocused only afterwards;
    // printing leaves it enabled.
    if (preview)
        grid()->setEnabled(false);
    RunReport(job, PreviewOrPrint(preview, false), this);
    if (preview) {
        grid()->setEnabled(true);
        grid()->setFocus();
    }
    formatHistoryGrid();
}

void HistoryWindow::printHistoryReport(bool preview)
{
    // No report for an empty list; hasRows shows the definition's empty-list message.
    if (!hasRows(m_definition.messages.emptyList))
        return;
    // The kind's report gets the entity key, not a document key, plus the selected sort field,
    // which the report uses only if the detail has that field.
    m_kind->report(member(kIdentificationID), GetSelectedSettingFieldName(sortBox()), preview,
                   this);
}

void HistoryWindow::processToolBarCommand(const QString& command)
{
    // Until a successful load m_kind may be null, so every command is dropped here.
    if (m_load != Load::Loaded)
        return;
    const auto is = [&command](const QString& text) {
        return command.compare(text, Qt::CaseInsensitive) == 0;
    };
    // Commands match ignoring case; if two commands share a text, the earlier branch wins.
    if (is(m_definition.openCommand))
        openSelectedDocument();
    else if (is(m_definition.previewCommand))
        previewSelectedDocument();
    else if (is(m_definition.printCommand))
        printSelectedDocument();
    else if (is(m_definition.previewReportCommand))
        printHistoryReport(true);
    else if (is(m_definition.printReportCommand))
        printHistoryReport(false);
}
