#include "AccessibleInterfaces.h"
#include "AnswerKeys.h"

#include "ChoiceBoxes.h"
#include "ControlPartNames.h"
#include "LinkLabel.h"
#include "RecordGrid.h"
#include "StateButton.h"
#include "WaitNote.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

// The text a combo box shows: what is typed, the chosen entry, or the
// placeholder while none is chosen.
QString textShownBy(const QComboBox* box)
{
    if (box->isEditable())
        return box->lineEdit()->text();
    return box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
}

// Announces a change of the entry a closed box shows as a change of its text
// (see AccessibleComboBox and AnnounceTextChange). An editable box's field
// announces its own text.
//
// An entry chosen in the open list is heard once, with the box when it takes
// the focus back: a box says nothing of the change it makes then. Qt sets an
// editable box's field after the focus is back, even to the text it shows, so
// its screen reader would say the entry again: there an entry chosen by
// Return or Enter is taken here as Qt takes it, its text set while the list
// still has the focus, when the field's text passes unheard.
class ChoiceAnnouncer : public QObject
{
public:
    explicit ChoiceAnnouncer(QComboBox* box)
        : QObject(box), m_list(box->view()), m_announced(textShownBy(box))
    {
        setObjectName(name());
        m_list->installEventFilter(this);
        WatchListChoices(box);
        connect(box, &QComboBox::currentTextChanged, this, [this] { announce(); });
    }

    static QString name() { return QStringLiteral("choiceAnnouncer"); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the box is being destroyed it is no combo box any more, and
        // its events (and those of its list) are no choice.
        if (!box())
            return false;
        const bool key =
            event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        if (watched == m_list && box()->isEditable() && key) {
            const int pressed = static_cast<QKeyEvent*>(event)->key();
            const QModelIndex chosen = box()->view()->currentIndex();
            if ((pressed == Qt::Key_Return || pressed == Qt::Key_Enter) && chosen.isValid() &&
                chosen.flags().testFlag(Qt::ItemIsEnabled)) {
                // Qt takes the entry on both events, setting the field twice.
                event->accept();
                if (event->type() == QEvent::KeyPress)
                    ChooseEntry(box(), chosen.row());
                return true;
            }
        }
        return false;
    }

private:
    QComboBox* box() const { return qobject_cast<QComboBox*>(parent()); }
    void announce()
    {
        const QString shown = textShownBy(box());
        const QString old = std::exchange(m_announced, shown);
        if (box()->isEditable() || ChosenFromList(box()) || shown == old)
            return;
        AnnounceTextChange(box(), old, shown);
    }

    QPointer<QObject> m_list;
    QString m_announced;
};

// The text a control shows or stands for, as a read-only text: where a
// screen reader finds a value that is no number. It is selected while the
// control has the focus: a screen reader says inserted text that is
// selected, which is how a change is heard (see AnnounceTextChange). Nothing
// here is typed.
class ShownText : public QAccessibleTextInterface
{
public:
    explicit ShownText(QWidget* control) : m_control(control) {}

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = selectionIndex == 0 && selectionCount() == 1 ? characterCount() : 0;
    }
    int selectionCount() const override
    {
        return shownTextSelected() && characterCount() > 0 ? 1 : 0;
    }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = shownText();
        if (endOffset < 0 || endOffset > shown.size())
            endOffset = int(shown.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = shownText();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        const QRect field = textField();
        const QFontMetrics metrics = m_control->fontMetrics();
        const int left = field.left() + metrics.horizontalAdvance(shown.left(offset));
        const int top = field.top() + (field.height() - metrics.height()) / 2;
        return QRect(m_control->mapToGlobal(QPoint(left, top)),
                     QSize(metrics.horizontalAdvance(shown.at(offset)), metrics.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    // The character at the offset, or the word or sentence that holds it (at the end of the
    // text, the last one), as Qt's own finds them, but always coming back: Qt 6.4's never
    // returns for a word at the start of a text that starts with no letter (" Type Invoice
    // ID...", "<="), nor for a word or sentence at the end of one, where a screen reader
    // asks for it at the caret.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        QTextBoundaryFinder::BoundaryType type;
        switch (boundaryType) {
        case QAccessible::CharBoundary:
            type = QTextBoundaryFinder::Grapheme;
            break;
        case QAccessible::WordBoundary:
            type = QTextBoundaryFinder::Word;
            break;
        case QAccessible::SentenceBoundary:
            type = QTextBoundaryFinder::Sentence;
            break;
        default:
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        }
        const QString shown = shownText();
        const int size = int(shown.size());
        if (offset == -1)
            offset = size;
        *startOffset = *endOffset = -1;
        if (size == 0 || offset < 0 || offset > size ||
            (offset == size && type == QTextBoundaryFinder::Grapheme))
            return QString();
        const auto startsOrEnds = [](const QTextBoundaryFinder& at) {
            return bool(at.boundaryReasons() &
                        (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
        };
        QTextBoundaryFinder finder(type, shown);
        finder.setPosition(std::min(offset, size - 1));
        while (finder.position() > 0 && !startsOrEnds(finder))
            finder.toPreviousBoundary();
        *startOffset = finder.position();
        int end = finder.toNextBoundary();
        while (end > 0 && end < size && !startsOrEnds(finder))
            end = finder.toNextBoundary();
        *endOffset = end < 0 ? size : end;
        return shown.mid(*startOffset, *endOffset - *startOffset);
    }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

protected:
    virtual QString shownText() const = 0;
    virtual bool shownTextSelected() const = 0;
    // Where the text stands, in the control's coordinates.
    virtual QRect textField() const = 0;

private:
    QWidget* m_control;
};

// A combo box as Qt and GTK give one on Linux: where a caption label names
// it (the labelled-by relation), it is named by the text it shows, or by that
// caption while it shows nothing; a box without a caption label on screen
// keeps the name the window gave it. Beyond them, the shown text is also a
// read-only text, announced when it changes, which is where a screen reader
// finds a combo box's value: on reaching the box, on "where am I", and after
// Down or Up on the closed box. The box says that it opens (expandable),
// whether it is open, and whether its text can be typed.
class AccessibleComboBox : public QAccessibleWidget, public ShownText
{
public:
    explicit AccessibleComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox), ShownText(box)
    {
        if (!box->findChild<QObject*>(ChoiceAnnouncer::name(), Qt::FindDirectChildrenOnly))
            new ChoiceAnnouncer(box);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText();
        // A tool tip that repeats the name is no description.
        if (t == QAccessible::Description) {
            const QString description = QAccessibleWidget::text(t);
            return description == text(QAccessible::Name) ? QString() : description;
        }
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString shown = shownText();
        if (const QAccessibleInterface* label = captionLabel())
            return shown.isEmpty() ? label->text(QAccessible::Name) : shown;
        const QString own = QAccessibleWidget::text(t);
        return own.isEmpty() ? shown : own;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    // The list of entries, and the edit field of an editable box.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* field = box()->lineEdit();
        if (field && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (box()->view()->isVisible()) {
            box()->hidePopup();
        } else {
            box()->showPopup();
        }
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
    QString shownText() const override { return textShownBy(box()); }
    // The chosen entry while the box has the focus. Selected text elsewhere a
    // screen reader would read with the focused control's; an editable box's
    // field has a selection of its own.
    bool shownTextSelected() const override { return !box()->isEditable() && box()->hasFocus(); }
    QRect textField() const override
    {
        QStyleOptionComboBox option;
        option.initFrom(box());
        option.editable = box()->isEditable();
        return box()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, box());
    }
    // The label that names the box on screen; a group box around it, which a
    // screen reader takes for no label of its own, is none.
    QAccessibleInterface* captionLabel() const
    {
        for (const auto& [label, relation] : relations(QAccessible::Label)) {
            const auto* widget = qobject_cast<const QWidget*>(label->object());
            if (widget && !widget->isAncestorOf(box()))
                return label;
        }
        return nullptr;
    }
};

// A control that says its state in words (it has a stateWords property, as a
// StateButton has): the words are its text, selected while it has the focus,
// which the control announces as they change (AnnounceTextChange).
class AccessibleStateWords : public QAccessibleWidget, public ShownText
{
public:
    explicit AccessibleStateWords(QWidget* control, QAccessible::Role role = QAccessible::Client)
        : QAccessibleWidget(control, role), ShownText(control)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

private:
    QString shownText() const override { return object()->property("stateWords").toString(); }
    bool shownTextSelected() const override { return widget()->hasFocus(); }
    QRect textField() const override { return widget()->rect(); }
};

// What a push button of the program's tells a screen reader beside what its kind tells: its
// caption without the access key's mark as its name, that key, and the press that clicks it.
template <typename Base> class AccessibleButtonOf : public Base
{
public:
    using Base::Base;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return withoutAccessKey(button()->text());
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{Base::pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == Base::pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        const QKeySequence key = QKeySequence::mnemonic(button()->text());
        if (action == Base::pressAction() && !key.isEmpty())
            return {key.toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(this->object()); }
};

// A button that says its state (StateButton): a push button whose state
// words are its text.
class AccessibleStateButton : public AccessibleButtonOf<AccessibleStateWords>
{
public:
    explicit AccessibleStateButton(StateButton* button)
        : AccessibleButtonOf<AccessibleStateWords>(button, QAccessible::Button)
    {
    }
};

// A message box's button: told as unavailable while the box does not take keys yet
// (TakeKeysOnceRead). A screen reader's press answers at once, as a click does.
class AccessibleQuestionButton : public AccessibleButtonOf<QAccessibleWidget>
{
public:
    explicit AccessibleQuestionButton(QAbstractButton* button)
        : AccessibleButtonOf<QAccessibleWidget>(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const auto* push = qobject_cast<const QPushButton*>(button());
            push && push->isDefault())
            state.defaultButton = true;
        state.pressed = button()->isDown();
        state.disabled = state.disabled || AwaitsKeys(*button());
        return state;
    }
};

// A part of a grid that is no widget of its own: a header cell or a cell,
// read-only and without parts.
class GridPart : public QAccessibleInterface
{
public:
    explicit GridPart(RecordGrid* grid) : m_grid(grid) {}

    const RecordGrid* grid() const { return m_grid; }

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_grid);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<RecordGrid> m_grid;
};

// The header cell of a shown column.
class GridHeaderCell : public GridPart
{
public:
    GridHeaderCell(RecordGrid* grid, int column) : GridPart(grid), m_column(column) {}

    int column() const { return m_column; }

    bool isValid() const override
    {
        return m_grid && m_grid->model() && m_column < m_grid->model()->columnCount();
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        const QAbstractItemModel* model = m_grid->model();
        if (t == QAccessible::Description)
            return model->headerData(m_column, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                .toString();
        if (t != QAccessible::Name)
            return QString();
        const QString spoken =
            model->headerData(m_column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? model->headerData(m_column, Qt::Horizontal).toString() : spoken;
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QHeaderView* header = m_grid->horizontalHeader();
        const QPoint origin = header->mapToGlobal(QPoint(0, 0));
        return QRect(origin.x() + header->sectionViewportPosition(m_column), origin.y(),
                     header->sectionSize(m_column), header->height());
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = !isValid();
        s.invisible = !isValid() || !m_grid->horizontalHeader()->isVisible();
        return s;
    }

private:
    int m_column;
};

class GridTable;

// A cell of a shown column, read as the grid paints it. Its table (the grid's interface) is
// the one that screen readers meet, which need not be the GridTable that made it and holds its
// header cells.
class GridCell : public GridPart,
                 public QAccessibleTableCellInterface,
                 public QAccessibleActionInterface
{
public:
    GridCell(RecordGrid* grid, const GridTable* maker, const QModelIndex& index)
        : GridPart(grid), m_maker(maker), m_index(index)
    {
    }

    const QPersistentModelIndex& index() const { return m_index; }

    bool isValid() const override { return m_grid && m_index.isValid(); }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Description)
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return QString();
        const QString spoken = m_index.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? shownText() : spoken;
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_grid->visualRect(m_index);
        return r.isNull() ? r : r.translated(m_grid->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QWidget* viewport = m_grid->viewport();
        s.invisible =
            !QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()).intersects(rect());
        s.selected = isSelected();
        const QModelIndex current = m_grid->currentIndex();
        s.focused = current.row() == m_index.row() &&
                    m_grid->shownColumnFor(current.column()) == m_index.column();
        s.selectable = s.focusable = bool(m_index.flags() & Qt::ItemIsSelectable);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel()->isSelected(m_index);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override
    {
        return isValid() ? int(m_grid->shownColumns().indexOf(m_index.column())) : -1;
    }
    int rowIndex() const override { return m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Toggling a cell chooses its row, as a click does.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override
    {
        QAccessibleInterface* grid = table();
        if (action == toggleAction() && !isSelected() && grid && grid->tableInterface())
            grid->tableInterface()->selectRow(m_index.row());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QString shownText() const
    {
        const QVariant value = m_index.data(Qt::DisplayRole);
        const auto* delegate =
            qobject_cast<const QStyledItemDelegate*>(m_grid->itemDelegateForIndex(m_index));
        return delegate ? delegate->displayText(value, m_grid->locale()) : value.toString();
    }

    // The GridTable deletes its cells before it goes.
    const GridTable* m_maker;
    QPersistentModelIndex m_index;
};

// A record grid as a table of the columns the user sees, in their order on
// the screen. Its children are the header cells of those columns, then the
// cells of each row in them; the grid has no row headers.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit GridTable(RecordGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridTable() override { forgetChildren(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override
    {
        const int columns = columnCount();
        return columns == 0 ? 0 : (rowCount() + 1) * columns;
    }
    QAccessibleInterface* child(int index) const override
    {
        const QList<int> shown = grid()->shownColumns();
        if (index < 0 || shown.isEmpty())
            return nullptr;
        const int row = int(index / shown.size()) - 1;
        const int column = shown.at(index % shown.size());
        return row < 0 ? headerCell(column) : cell(row, column);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<int> shown = grid()->shownColumns();
        if (const auto* header = dynamic_cast<const GridHeaderCell*>(child))
            return int(shown.indexOf(header->column()));
        const auto* c = dynamic_cast<const GridCell*>(child);
        if (!c || !c->isValid() || c->grid() != grid())
            return -1;
        const qsizetype at = shown.indexOf(c->index().column());
        return at < 0 ? -1 : int((c->index().row() + 1) * shown.size() + at);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QList<int> shown = grid()->shownColumns();
        const QPoint inViewport = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        if (grid()->viewport()->rect().contains(inViewport)) {
            const QModelIndex index = grid()->indexAt(inViewport);
            return index.isValid() && shown.contains(index.column())
                       ? cell(index.row(), index.column())
                       : nullptr;
        }
        const QHeaderView* header = grid()->horizontalHeader();
        const QPoint inHeader = header->mapFromGlobal(QPoint(x, y));
        const int column = header->logicalIndexAt(inHeader);
        return header->isVisible() && header->rect().contains(inHeader) && shown.contains(column)
                   ? headerCell(column)
                   : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = grid()->currentIndex();
        const int column = grid()->shownColumnFor(current.column());
        return current.isValid() && column >= 0 ? cell(current.row(), column) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> shown = grid()->shownColumns();
        if (row < 0 || row >= rowCount() || column < 0 || column >= shown.size())
            return nullptr;
        return cell(row, shown.at(column));
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        const QList<int> shown = grid()->shownColumns();
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : grid()->selectionModel()->selectedIndexes()) {
            if (shown.contains(index.column()))
                cells << cell(index.row(), index.column());
        }
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const int logical = grid()->shownColumns().value(column, -1);
        return logical < 0 ? QString() : headerCell(logical)->text(QAccessible::Name);
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return int(grid()->shownColumns().size()); }
    int rowCount() const override
    {
        return grid()->model() ? grid()->model()->rowCount(grid()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override
    {
        const QList<int> shown = grid()->shownColumns();
        QList<int> columns;
        for (int at = 0; at < shown.size(); ++at) {
            if (isColumnSelected(at))
                columns << at;
        }
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        const int logical = grid()->shownColumns().value(column, -1);
        return logical >= 0 &&
               grid()->selectionModel()->isColumnSelected(logical, grid()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return grid()->selectionModel()->isRowSelected(row, grid()->rootIndex());
    }
    // A row is chosen as a click chooses it; the grids select whole rows, one
    // at a time, and the user cannot take the selection away.
    bool selectRow(int row) override
    {
        const int column = grid()->shownColumnFor(grid()->currentIndex().column());
        if (row < 0 || row >= rowCount() || column < 0)
            return false;
        grid()->selectionModel()->setCurrentIndex(
            grid()->model()->index(row, column, grid()->rootIndex()),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Cells are known by their row and column, which such a change moves.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetChildren();
    }

    QAccessibleInterface* headerCell(int column) const
    {
        const Key key{-1, column};
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(m_children.value(key))) {
            if (known->isValid())
                return known;
            forget(key);
        }
        return remember(key, new GridHeaderCell(grid(), column));
    }

private:
    using Key = std::pair<int, int>;

    RecordGrid* grid() const { return static_cast<RecordGrid*>(object()); }

    QAccessibleInterface* cell(int row, int column) const
    {
        const QModelIndex index = grid()->model()
                                      ? grid()->model()->index(row, column, grid()->rootIndex())
                                      : QModelIndex();
        if (!index.isValid())
            return nullptr;
        const Key key{row, column};
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(m_children.value(key))) {
            // A cell follows its row when rows come and go before it.
            if (static_cast<GridCell*>(known)->index() == index)
                return known;
            forget(key);
        }
        return remember(key, new GridCell(grid(), this, index));
    }
    QAccessibleInterface* remember(const Key& key, QAccessibleInterface* child) const
    {
        m_children.insert(key, QAccessible::registerAccessibleInterface(child));
        return child;
    }
    void forget(const Key& key) const
    {
        QAccessible::deleteAccessibleInterface(m_children.take(key));
    }
    void forgetChildren()
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
        m_children.clear();
    }

    mutable QHash<Key, QAccessible::Id> m_children;
};

QList<QAccessibleInterface*> GridCell::columnHeaderCells() const
{
    if (!isValid())
        return {};
    return {m_maker->headerCell(m_index.column())};
}

// What a view's table gives for a cell outside it: a row past its end or before its start, a
// column past its last or before its first. It is never valid, so that Qt's bridge names it to
// no screen reader; it spans no row and no column, stands at none, is not selected and has no
// headers.
class NoCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    explicit NoCell(QAccessibleInterface* table) : m_table(table) {}

    bool isValid() const override { return false; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_table; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invalid = true;
        s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return m_table; }

private:
    QAccessibleInterface* m_table;
};

// An item view's table as Qt gives it (GridTable for a record grid), answering every question
// about a row, column, cell or child outside it. Qt 6.4's AT-SPI bridge takes the cell that
// cellAt gives for GetRowExtentAt, GetColumnExtentAt, IsSelected and GetRowColumnExtentsAtIndex
// without asking whether there is one, and Qt's tables give none outside them: Orca asks row by
// row up to a count it read before a search, a deletion or a refresh took rows away, and the
// program died. Here such a cell is a NoCell (of which GetIndexAt says -1). A table without
// columns has neither rows nor children: Qt's gives a table view's row headers as its children
// then, and the bridge divides by the column count for a row header (GetRowAtIndex). A child
// at a negative index is none (Qt's table makes up a header cell for one).
//
// Everything else is the inner table's: the view's changes reach it through modelChange, and
// its cells name this table as theirs, since they ask Qt for the view's interface. Qt's cache
// holds both for the view (this one is found first, as the newer) and deletes both when the
// view goes, or when the program ends, in either order: this one owns the inner table all the
// same, so that neither outlives the other, and its object is its own, since the cache asks it
// after deleting the inner one at the end.
class BoundedTable : public QAccessibleInterface, public QAccessibleTableInterface
{
public:
    explicit BoundedTable(QAccessibleInterface* inner)
        : m_inner(inner), m_innerId(QAccessible::uniqueId(inner)), m_view(inner->object())
    {
    }
    ~BoundedTable() override
    {
        if (m_noCell && QAccessible::accessibleInterface(m_noCell) == m_noCellInterface)
            QAccessible::deleteAccessibleInterface(m_noCell);
        if (QAccessible::accessibleInterface(m_innerId) == m_inner)
            QAccessible::deleteAccessibleInterface(m_innerId);
    }

    bool isValid() const override { return m_inner->isValid(); }
    QObject* object() const override { return m_view; }
    QWindow* window() const override { return m_inner->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_inner->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_inner->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return m_inner->childAt(x, y); }
    QAccessibleInterface* parent() const override { return m_inner->parent(); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && hasColumns() ? m_inner->child(index) : nullptr;
    }
    int childCount() const override { return hasColumns() ? m_inner->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child == QAccessible::accessibleInterface(m_noCell))
            return -1;
        return m_inner->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return m_inner->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { m_inner->setText(t, text); }
    QRect rect() const override { return m_inner->rect(); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QAccessible::State state() const override { return m_inner->state(); }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return inner() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
        return m_inner->interface_cast(type);
    }
    void virtual_hook(int id, void* data) override { m_inner->virtual_hook(id, data); }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row >= 0 && column >= 0 && row < rowCount() && column < columnCount()) {
            QAccessibleInterface* cell = inner()->cellAt(row, column);
            if (cell && cell->tableCellInterface())
                return cell;
        }
        return noCell();
    }
    int rowCount() const override { return hasColumns() ? inner()->rowCount() : 0; }
    int columnCount() const override { return inner()->columnCount(); }
    QAccessibleInterface* caption() const override { return inner()->caption(); }
    QAccessibleInterface* summary() const override { return inner()->summary(); }
    int selectedCellCount() const override { return inner()->selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override { return inner()->selectedCells(); }
    QString columnDescription(int column) const override
    {
        return inner()->columnDescription(column);
    }
    QString rowDescription(int row) const override { return inner()->rowDescription(row); }
    int selectedColumnCount() const override { return inner()->selectedColumnCount(); }
    int selectedRowCount() const override { return inner()->selectedRowCount(); }
    QList<int> selectedColumns() const override { return inner()->selectedColumns(); }
    QList<int> selectedRows() const override { return inner()->selectedRows(); }
    bool isColumnSelected(int column) const override { return inner()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return inner()->isRowSelected(row); }
    bool selectRow(int row) override { return inner()->selectRow(row); }
    bool selectColumn(int column) override { return inner()->selectColumn(column); }
    bool unselectRow(int row) override { return inner()->unselectRow(row); }
    bool unselectColumn(int column) override { return inner()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        inner()->modelChange(event);
    }

private:
    QAccessibleTableInterface* inner() const { return m_inner->tableInterface(); }
    bool hasColumns() const { return !inner() || inner()->columnCount() > 0; }
    QAccessibleInterface* noCell() const
    {
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(m_noCell))
            return known;
        m_noCellInterface = new NoCell(const_cast<BoundedTable*>(this));
        m_noCell = QAccessible::registerAccessibleInterface(m_noCellInterface);
        return m_noCellInterface;
    }

    QAccessibleInterface* m_inner;
    QAccessible::Id m_innerId;
    QPointer<QObject> m_view;
    mutable QAccessible::Id m_noCell = 0;
    mutable QAccessibleInterface* m_noCellInterface = nullptr;
};

// A text box (a date box, the field of an editable combo box among them),
// named by its label, its text its value. Qt's own view of a text box gives
// each character a text run of no length, so that a screen reader leaves out
// the last character of a line it reads: "12/14/2" for 12/14/26, "New
// Invoic" for New Invoice. Here the one run holds the whole text. A password
// box gives its length in stars, as Qt's does.
class AccessibleTextBox : public QAccessibleWidget,
                          public ShownText,
                          public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleTextBox(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText), ShownText(box)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText();
        const QString text = QAccessibleWidget::text(t);
        return text.isEmpty() && t == QAccessible::Description ? box()->placeholderText() : text;
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !box()->isReadOnly())
            box()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = box()->isReadOnly();
        s.editable = !box()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        return s;
    }

    // The selection and the caret are the box's own.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = int(box()->selectionStart());
            *endOffset = *startOffset + int(box()->selectedText().size());
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }

    // Typing by an assistive program.
    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (box()->isReadOnly())
            return;
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(object()); }
    // The text as a reader may have it.
    QString shownText() const override
    {
        switch (box()->echoMode()) {
        case QLineEdit::Normal:
            return box()->text();
        case QLineEdit::NoEcho:
            return QString();
        default:
            return QString(box()->text().size(), QLatin1Char('*'));
        }
    }
    bool shownTextSelected() const override { return box()->hasSelectedText(); }
    // Near enough for a magnifier: the text as if it were not scrolled.
    QRect textField() const override
    {
        return box()->contentsRect().marginsRemoved(box()->textMargins());
    }
};

// A scroll area as Qt gives one: its viewport, the containers of the scroll bars that
// show, and its corner widget. Qt 6.4's own reads past its list of them for an index beyond
// it, and a screen reader asks for one: its bridge answers a request sent before a scroll
// bar went (the report preview's page zoomed to the whole page, or its window closing) after
// it, with the count it had read before. Here that child is none.
class AccessibleScrollArea : public QAccessibleWidget
{
public:
    explicit AccessibleScrollArea(QAbstractScrollArea* area)
        : QAccessibleWidget(area, QAccessible::Client)
    {
    }

    bool isValid() const override { return QAccessibleWidget::isValid() && area()->viewport(); }
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList shown = parts();
        return index >= 0 && index < shown.size()
                   ? QAccessible::queryAccessibleInterface(shown.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!area()->isVisible())
            return nullptr;
        for (QWidget* part : parts()) {
            if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(part);
        }
        return nullptr;
    }

private:
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(object()); }
    QWidgetList parts() const
    {
        QWidgetList shown;
        if (QWidget* viewport = area()->viewport())
            shown << viewport;
        for (const QScrollBar* bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()}) {
            if (bar && bar->isVisible())
                shown << bar->parentWidget();
        }
        if (QWidget* corner = area()->cornerWidget(); corner && corner->isVisible())
            shown << corner;
        return shown;
    }
};

// The item view whose interface is being asked of Qt, or of this factory, for a BoundedTable.
QObject* g_viewInside = nullptr;

// The classes whose tables Qt's own factory gives, and the program's record grid.
bool isTableViewClass(const QString& className)
{
    return className == QLatin1String("QTableView") || className == QLatin1String("QListView") ||
           className == QLatin1String("QTreeView") || className == QLatin1String("RecordGrid");
}

// The view's table as Qt (or, for a record grid, this factory) would give it, bounded.
QAccessibleInterface* boundedTable(QObject* view)
{
    QObject* const outer = std::exchange(g_viewInside, view);
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(view);
    g_viewInside = outer;
    return inner ? new BoundedTable(inner) : nullptr;
}

QAccessibleInterface* programInterface(const QString& className, QObject* object)
{
    if (object != g_viewInside && isTableViewClass(className) &&
        qobject_cast<QAbstractItemView*>(object))
        return boundedTable(object);
    // Reached only by a scroll area that no view of its own (a table's, a text box's) takes.
    if (className == QLatin1String("QScrollArea") ||
        className == QLatin1String("QAbstractScrollArea")) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(object))
            return new AccessibleScrollArea(area);
    }
    if (className == QLatin1String("QComboBox")) {
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new AccessibleComboBox(box);
    }
    // Every text box, a date box or the field of an editable combo box among them.
    if (className == QLatin1String("QLineEdit")) {
        if (auto* box = qobject_cast<QLineEdit*>(object))
            return new AccessibleTextBox(box);
    }
    if (object->metaObject()->indexOfProperty("stateWords") >= 0) {
        if (auto* button = qobject_cast<StateButton*>(object))
            return new AccessibleStateButton(button);
        if (auto* control = qobject_cast<QWidget*>(object))
            return new AccessibleStateWords(control);
    }
    // Every message box's buttons: Qt asks for them, with a screen reader, as the box adds
    // them, before the box can be made one that takes keys only once read. A button of a box
    // not so made is told as ever.
    if (className == QLatin1String("QPushButton")) {
        auto* button = qobject_cast<QPushButton*>(object);
        if (button && qobject_cast<QMessageBox*>(button->window()))
            return new AccessibleQuestionButton(button);
    }
    if (className == QLatin1String("LinkLabel")) {
        if (auto* link = qobject_cast<LinkLabel*>(object))
            return new QAccessibleWidget(link, QAccessible::Link);
    }
    // Said when it shows, as a desktop's notifications are.
    if (className == QLatin1String("WaitNote")) {
        if (auto* note = qobject_cast<WaitNote*>(object))
            return new QAccessibleWidget(note, QAccessible::Notification);
    }
    if (className == QLatin1String("RecordGrid")) {
        if (auto* grid = qobject_cast<RecordGrid*>(object))
            return new GridTable(grid);
    }
    return nullptr;
}

// The control whose own accessibility events are held back, and the handler that takes
// everyone else's.
QObject* g_quietControl = nullptr;
QAccessible::UpdateHandler g_otherHandler = nullptr;

void holdBackQuietControl(QAccessibleEvent* event)
{
    if (event->object() == g_quietControl)
        return;
    QAccessible::installUpdateHandler(g_otherHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(holdBackQuietControl);
}

} // namespace

void ReplaceTextAsOneChange(QWidget* control, const std::function<void()>& edit)
{
    // Without a screen reader nothing is told; within a replacement the outer one tells it.
    if (!QAccessible::isActive() || g_quietControl) {
        edit();
        return;
    }
    QAccessibleTextInterface* text = nullptr;
    if (QAccessibleInterface* view = QAccessible::queryAccessibleInterface(control))
        text = view->textInterface();
    const auto shown = [text] { return text ? text->text(0, text->characterCount()) : QString(); };
    const QString before = shown();
    g_quietControl = control;
    g_otherHandler = QAccessible::installUpdateHandler(holdBackQuietControl);
    edit();
    QAccessible::installUpdateHandler(g_otherHandler);
    g_quietControl = nullptr;
    AnnounceTextChange(control, before, shown());
}

void AnnounceTextChange(QWidget* control, const QString& before, const QString& now)
{
    if (!now.isEmpty()) {
        QAccessibleTextInsertEvent inserted(control, 0, now);
        QAccessible::updateAccessibility(&inserted);
    }
    if (!before.isEmpty() && before != now) {
        QAccessibleTextRemoveEvent removed(control, int(now.size()), before);
        QAccessible::updateAccessibility(&removed);
    }
}

void InstallAccessibleInterfaces()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programInterface);
}
