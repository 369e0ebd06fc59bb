#include "HistoryWindow.h"

#include "AppGlobals.h"
#include "ControlFillers.h"
#include "DataControl.h"
#include "HistoryReportSql.h"
#include "ListRecordSources.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "RecordGrid.h"
#include "ReportInstance.h"
#include "ReportRun.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const char* const kDataSource = "msDataSource";
const char* const kRetrievalMode = "msRetrievalMode";
const char* const kIdentificationID = "msIdentificationID";
const char* const kSelectedItemName = "msSelectedItemName";
const char* const kCurrentDocument = "msCurrentProductInternalUniqueID";

// Beyond this many rows the grid shows a scroll bar, and the ID column makes room for it.
constexpr int kRowsWithoutScrollBar = 19;

// Keys are bound as the numbers they are, so that the indexes on them serve.
QVariant keyValue(const QString& key)
{
    bool ok = false;
    const qint64 number = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(key);
}

} // namespace

HistoryWindow::HistoryWindow(HistoryDefinition definition, QWidget* parent)
    : QDialog(parent), m_definition(std::move(definition))
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(m_definition.caption);
    WindowRegistry::registerWindow(this, m_definition.windowName);
    for (const char* name :
         {kDataSource, kRetrievalMode, kIdentificationID, kSelectedItemName, kCurrentDocument})
        setProperty(name, QString());

    m_rows = new DataControl(this);
    m_rows->setObjectName(m_definition.dataControlName);
    m_rows->setKeyField(m_definition.documentKey);
    m_rows->setAmountFields(m_definition.amountFields);
    QStringList yesNoFields;
    for (const HistoryDefinition::Column& column : m_definition.columns) {
        if (column.yesNo)
            yesNoFields << column.field;
    }
    m_rows->setYesNoFields(yesNoFields);

    buildWindow();
    // The grid keeps its designed size; the window fits around it.
    setFixedSize(sizeHint());
}

QString HistoryWindow::member(const char* name) const
{
    return property(name).toString();
}

QString HistoryWindow::titleText() const
{
    return lblInvoiceListTitle->text();
}

void HistoryWindow::buildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    ctbToolBar = new QToolBar(this);
    ctbToolBar->setObjectName(QStringLiteral("ctbToolBar"));
    ctbToolBar->setIconSize(QSize(16, 16));
    ctbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QStyle* style = QApplication::style();
    const auto addCommand = [&](const QString& command, QStyle::StandardPixmap icon) {
        QAction* action = ctbToolBar->addAction(style->standardIcon(icon), command);
        action->setObjectName(command);
        action->setToolTip(command);
        connect(action, &QAction::triggered, this,
                [this, command] { processToolBarCommand(command); });
        // The window has no menu: its buttons take the focus by Tab.
        ctbToolBar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    };
    addCommand(m_definition.openCommand, QStyle::SP_DialogOpenButton);
    addCommand(m_definition.previewCommand, QStyle::SP_FileDialogContentsView);
    addCommand(m_definition.printCommand, QStyle::SP_ComputerIcon);
    ctbToolBar->addSeparator();
    addCommand(m_definition.previewReportCommand, QStyle::SP_FileDialogDetailedView);
    addCommand(m_definition.printReportCommand, QStyle::SP_DriveFDIcon);
    top->addWidget(ctbToolBar);
    top->addStretch(1);

    auto* sortedBy = new QLabel(QStringLiteral("Sorted &by"), this);
    cboSortOrder = new QComboBox(this);
    cboSortOrder->setObjectName(QStringLiteral("cboSortOrder"));
    cboSortOrder->setAccessibleName(QStringLiteral("Sorted by"));
    cboSortOrder->setFixedWidth(Twips::toPixels(2175));
    sortedBy->setBuddy(cboSortOrder);
    top->addWidget(sortedBy);
    top->addWidget(cboSortOrder);
    layout->addLayout(top);

    lblInvoiceListTitle = new QLabel(m_definition.designTitle, this);
    lblInvoiceListTitle->setObjectName(QStringLiteral("lblInvoiceListTitle"));
    lblInvoiceListTitle->setAutoFillBackground(true);
    lblInvoiceListTitle->setFixedHeight(Twips::toPixels(360));
    QFont titleFont = designFont(QStringLiteral("Tahoma"), 14.25);
    titleFont.setBold(true);
    lblInvoiceListTitle->setFont(titleFont);
    QPalette titlePalette = lblInvoiceListTitle->palette();
    titlePalette.setColor(QPalette::Window, m_definition.titleColor);
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    lblInvoiceListTitle->setPalette(titlePalette);
    layout->addWidget(lblInvoiceListTitle);

    m_grid = new QTableView(this);
    m_grid->setObjectName(m_definition.gridName);
    m_grid->setAccessibleName(m_definition.gridWords);
    const QFont headerFont = setUpRecordGrid(m_grid, m_rows->model());
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(QFontMetrics(headerFont).height() * 3 / 2 + 4);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
    m_grid->setFixedSize(Twips::toPixels(QSize(8760, 5160)));
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid);

    connect(m_grid, &QTableView::doubleClicked, this, &HistoryWindow::openSelectedDocument);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_syncing && current.isValid() && current.row() != m_rows->currentRow())
                    m_rows->setCurrentRow(current.row());
            });
    connect(m_rows, &DataControl::currentRowChanged, this, &HistoryWindow::syncSelectedHistoryRow);
    // A grid gets fresh columns whenever the rows are read again.
    connect(m_rows, &DataControl::rowsReset, this, &HistoryWindow::formatHistoryGrid);
    connect(cboSortOrder, &QComboBox::currentIndexChanged, this, &HistoryWindow::sortDocuments);
}

int HistoryWindow::exec()
{
    if (!loadHistory())
        return QDialog::Rejected;
    return QDialog::exec();
}

void HistoryWindow::setVisible(bool visible)
{
    if (visible && !loadHistory())
        return;
    QDialog::setVisible(visible);
}

bool HistoryWindow::loadHistory()
{
    if (m_load != Load::NotYet)
        return m_load == Load::Loaded;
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
    m_load = Load::Loaded;

    ctbToolBar->findChild<QAction*>(m_definition.openCommand)
        ->setEnabled(WindowRegistry::hasFactory(m_definition.editorWindow));
    if (!bindDocuments())
        MessageService::instance().showMessageBox(
            AppGlobals::applicationTitle(),
            QStringLiteral("The documents cannot be read from the database.\n\n") +
                m_rows->lastError(),
            MessageService::Icon::Exclamation);
    {
        const QSignalBlocker blocker(cboSortOrder);
        FillComboBoxFromSettings(cboSortOrder, m_kind->sortCategory);
    }
    lblInvoiceListTitle->setText(m_kind->titleText + QLatin1Char('"') + member(kSelectedItemName) +
                                 QLatin1Char('"'));
    cboSortOrder->setCurrentIndex(
        std::min(m_definition.startSortItem, int(cboSortOrder->count()) - 1));
    sortDocuments();
    m_grid->setFocus();
    return true;
}

bool HistoryWindow::bindDocuments()
{
    return SetAdodcRecordSource(
        *m_rows, AppGlobals::DatabaseFileName,
        HistoryDocumentsSource(m_definition, *m_kind, keyValue(member(kIdentificationID))));
}

void HistoryWindow::sortDocuments()
{
    m_rows->setSort(GetSelectedSettingFieldName(cboSortOrder), Qt::AscendingOrder);
    formatHistoryGrid();
}

void HistoryWindow::formatHistoryGrid()
{
    if (m_kindIndex < 0)
        return;
    QAbstractItemModel* model = m_rows->model();
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c) {
        // A column is known by its field name until it has been given its caption.
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        const HistoryDefinition::Column* found = nullptr;
        for (const HistoryDefinition::Column& column : m_definition.columns) {
            if (caption.compare(column.field, Qt::CaseInsensitive) == 0 ||
                caption.compare(column.caption, Qt::CaseInsensitive) == 0) {
                found = &column;
                break;
            }
        }
        const int width = found ? found->widths.value(m_kindIndex) : 0;
        m_grid->setColumnHidden(c, width == 0);
        if (width == 0)
            continue;
        m_grid->setColumnWidth(c, width);
        model->setHeaderData(c, Qt::Horizontal, found->caption);
    }
    if (m_rows->recordCount() > kRowsWithoutScrollBar && columns > 1 && !m_grid->isColumnHidden(1))
        m_grid->setColumnWidth(1, m_kind->overflowWidth);
    // The columns read in the order of the table, whatever the order of the view.
    QHeaderView* header = m_grid->horizontalHeader();
    int place = 0;
    for (const HistoryDefinition::Column& shown : m_definition.columns) {
        const int c = column(shown.field);
        if (c >= 0)
            header->moveSection(header->visualIndex(c), place++);
    }
}

void HistoryWindow::syncSelectedHistoryRow(int row)
{
    if (row < 0)
        return;
    m_syncing = true;
    const QModelIndex index = m_rows->model()->index(row, 1);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
    m_syncing = false;
    const QString key = m_rows->text(row, column(m_definition.documentKey));
    if (!key.isEmpty())
        setProperty(kCurrentDocument, key);
}

int HistoryWindow::column(const QString& field) const
{
    const QStringList fields = m_rows->fieldNames();
    for (int c = 0; c < fields.size(); ++c) {
        if (fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int HistoryWindow::selectedRow(int noRowMessage) const
{
    if (m_rows->recordCount() == 0) {
        ShowMessage(m_definition.messages.emptyList, false);
        return -1;
    }
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        ShowMessage(noRowMessage, false);
        return -1;
    }
    return selected.first().row();
}

bool HistoryWindow::isEditorOpen(const QString& key) const
{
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
    if (!WindowRegistry::hasFactory(m_definition.editorWindow))
        return;
    const int row = selectedRow(m_definition.messages.noRowToOpen);
    if (row < 0)
        return;
    const QString key = m_rows->text(row, column(m_definition.documentKey));
    if (isEditorOpen(key)) {
        ShowMessage(m_definition.messages.alreadyOpen, false);
        return;
    }
    setProperty(kCurrentDocument, key);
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
    const QString saved = member(kCurrentDocument);
    m_grid->clearSelection();
    m_rows->refresh();
    if (!saved.isEmpty())
        m_rows->moveToKey(keyValue(saved));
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
    const int row = selectedRow(preview ? m_definition.messages.noRowToPreview
                                        : m_definition.messages.noRowToPrint);
    if (row < 0)
        return;
    const QString key = m_rows->text(row, column(m_definition.documentKey));
    setProperty(kCurrentDocument, key);
    const QString layoutName = m_rows->text(row, column(QStringLiteral("LayoutName")));
    std::shared_ptr<PrintLayout> layout;
    ReportJob job;
    job.reportName = m_definition.documentReport;
    job.source = [&] {
        layout = GetPrintLayout(m_definition.layoutKind, layoutName);
        return QString();
    };
    job.prepare = [&](ReportInstance& report) {
        m_definition.prepareDocument(report, key, layout);
        return QString();
    };
    if (preview)
        m_grid->setEnabled(false);
    RunReport(job, PreviewOrPrint(preview, false), this);
    if (preview) {
        m_grid->setEnabled(true);
        m_grid->setFocus();
    }
    formatHistoryGrid();
}

void HistoryWindow::printHistoryReport(bool preview)
{
    if (m_rows->recordCount() == 0) {
        ShowMessage(m_definition.messages.emptyList, false);
        return;
    }
    m_kind->report(member(kIdentificationID), GetSelectedSettingFieldName(cboSortOrder), preview,
                   this);
}

void HistoryWindow::processToolBarCommand(const QString& command)
{
    if (m_load != Load::Loaded)
        return;
    const auto is = [&command](const QString& text) {
        return command.compare(text, Qt::CaseInsensitive) == 0;
    };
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

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openSelectedDocument();
            return true;
        default:
            if (const int code = NavigationKeyCode(key)) {
                NavigateRecordByKey(*m_rows, code);
                return true;
            }
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
