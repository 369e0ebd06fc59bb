/*
 * Builds the dialog from a Setup: tool bar, sort box, title band and grid. Subclasses supply the
 * commands, opening, sorting and formatting through the pure virtual methods. The grid's selection
 * and the data control's current row are kept in step both ways. A user's move sets the data
 * control's row, and the data control's currentRowChanged makes syncSelectedRow select that row
 * and store its key in kCurrentKey, with m_syncing keeping the grid's own signal from feeding the
 * move back. Each rows reset calls formatGrid, and each new sort choice calls sortRows.
 */
#include "SelectedItemWindow.h"

#include "DataControl.h"
#include "Messages.h"
#include "RecordGrid.h"
#include "Twips.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

SelectedItemWindow::SelectedItemWindow(const Setup& setup, QWidget* parent)
    : QDialog(parent), m_keyField(setup.keyField), m_rowsWords(setup.rowsWords)
{
    // This makes a tool window with a title bar and a close button only, since CustomizeWindowHint
    // turns off the other title-bar buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(setup.caption);
    WindowRegistry::registerWindow(this, setup.windowName);
    // Each member the opener sets exists as an empty string from the start, so member() gives ""
    // for any that is not yet set.
    for (const char* name :
         {kDataSource, kRetrievalMode, kIdentificationID, kSelectedItemName, kCurrentKey})
        setProperty(name, QString());

    m_rows = new DataControl(this);
    m_rows->setObjectName(setup.dataControlName);
    m_rows->setKeyField(setup.keyField);
    m_rows->setAmountFields(setup.amountFields);
    m_rows->setYesNoFields(setup.yesNoFields);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout;
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ctbToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QStyle* style = QApplication::style();
    for (const Command& command : setup.commands) {
        if (command.text.isEmpty()) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_toolBar->addAction(style->standardIcon(command.picture), command.text);
        action->setObjectName(command.text);
        // The text serves as object name, data and tool tip. It is copied into the lambda so that
        // processToolBarCommand still receives it after command is gone.
        action->setData(command.text);
        action->setToolTip(command.text);
        const QString text = command.text;
        connect(action, &QAction::triggered, this, [this, text] { processToolBarCommand(text); });
        // The window has no menu: its buttons take the focus by Tab.
        m_toolBar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    }
    top->addWidget(m_toolBar);
    top->addStretch(1);

    auto* sortedBy = new QLabel(QStringLiteral("Sorted &by"), this);
    m_sortBox = new QComboBox(this);
    m_sortBox->setObjectName(QStringLiteral("cboSortOrder"));
    sortedBy->setBuddy(m_sortBox);
    top->addWidget(sortedBy);
    top->addWidget(m_sortBox);
    layout->addLayout(top);

    m_title = new QLabel(setup.title, this);
    m_title->setObjectName(setup.titleName);
    m_title->setAutoFillBackground(true);
    QFont titleFont = designFont(QStringLiteral("Tahoma"), 14.25);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::Window, setup.titleColor);
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(titlePalette);
    layout->addWidget(m_title);

    m_grid = new RecordGrid(this);
    m_grid->setObjectName(setup.gridName);
    m_grid->setAccessibleName(setup.gridWords);
    const QFont headerFont = setUpRecordGrid(m_grid, m_rows->model());
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header is one and a half lines of the header font plus 4 pixels, in integer arithmetic:
    // a 13-pixel font gives 13 * 3 / 2 + 4 = 23.
    header->setFixedHeight(QFontMetrics(headerFont).height() * 3 / 2 + 4);
    m_grid->setFrameShape(QFrame::NoFrame);
    setLightGridLines(m_grid);
    // The size is given in twips and converted by Twips::toPixels. Being fixed, it is not
    // stretched by the layout.
    m_grid->setFixedSize(Twips::toPixels(QSize(8760, 5160)));
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid);

    connect(m_grid, &QTableView::doubleClicked, this, [this] { openSelected(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The row check stops a selection that already matches the data control from
                // setting its row again.
                if (!m_syncing && current.isValid() && current.row() != m_rows->currentRow())
                    m_rows->setCurrentRow(current.row());
            });
    connect(m_rows, &DataControl::currentRowChanged, this, &SelectedItemWindow::syncSelectedRow);
    // The grid builds its columns anew whenever the rows are read again.
    connect(m_rows, &DataControl::rowsReset, this, [this] { formatGrid(); });
    connect(m_sortBox, &QComboBox::currentIndexChanged, this, [this] { sortRows(); });
}

QString SelectedItemWindow::titleText() const
{
    return m_title->text();
}

QString SelectedItemWindow::member(const char* name) const
{
    return property(name).toString();
}

int SelectedItemWindow::column(const QString& field) const
{
    const QStringList fields = m_rows->fieldNames();
    for (int c = 0; c < fields.size(); ++c) {
        if (fields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

bool SelectedItemWindow::hasRows(int emptyMessage) const
{
    return HasRowsToWorkOn(*m_rows, emptyMessage, m_rowsWords);
}

int SelectedItemWindow::selectedRow(int emptyMessage, int noRowMessage) const
{
    if (!hasRows(emptyMessage))
        return -1;
    // The checks run in order: empty list, then no selection, then an unreadable row, each saying
    // its message and giving -1. Only the first selected row is taken.
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        ShowMessage(noRowMessage, false);
        return -1;
    }
    const int row = selected.first().row();
    return CheckRowReadable(*m_rows, row, m_rowsWords) ? row : -1;
}

QVariant SelectedItemWindow::keyValue(const QString& key)
{
    bool ok = false;
    const qint64 number = key.trimmed().toLongLong(&ok);
    // " 42 " binds as the number 42, while "A42" stays text and binds unchanged.
    return ok ? QVariant(number) : QVariant(key);
}

// The selection holds the current row alone, and its key is remembered.
void SelectedItemWindow::syncSelectedRow(int row)
{
    if (row < 0)
        return;
    m_syncing = true;
    // The second column is made current, and ClearAndSelect with Rows leaves this row the only one
    // selected.
    const QModelIndex index = m_rows->model()->index(row, 1);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
    m_syncing = false;
    const QString key = m_rows->text(row, column(m_keyField));
    // An empty key leaves the key stored before in place.
    if (!key.isEmpty())
        setProperty(kCurrentKey, key);
}

bool SelectedItemWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openSelected();
            return true;
        default:
            // Navigation keys go to NavigateRecordByKey with the data control, and the key is
            // consumed. Other keys go on to the dialog's default filtering.
            if (const int code = NavigationKeyCode(key)) {
                NavigateRecordByKey(*m_rows, code);
                return true;
            }
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
