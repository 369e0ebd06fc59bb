#include "ChoiceBoxes.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Up and Down on the closed box. Qt steps from the box's current entry, which
// a typed text or one the program set leaves where it was: the step would
// land on the entry already shown, or past the end, and change nothing.
class EntryStepper : public QObject
{
public:
    explicit EntryStepper(QComboBox* box) : QObject(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QComboBox*>(watched);
        if (!box || event->type() != QEvent::KeyPress || box->view()->isVisible())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers != Qt::NoModifier || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
            return false;
        StepToEntry(box, stepped(box, key->key() == Qt::Key_Down ? 1 : -1));
        return true;
    }

private:
    // The enabled entry a step away from the shown one, -1 for none.
    static int stepped(const QComboBox* box, int step)
    {
        const int shown =
            box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        int row = shown >= 0 ? shown + step : (step > 0 ? 0 : box->count() - 1);
        const QAbstractItemModel* model = box->model();
        while (row >= 0 && row < box->count() &&
               !(model->flags(model->index(row, box->modelColumn(), box->rootModelIndex())) &
                 Qt::ItemIsEnabled))
            row += step;
        return row >= 0 && row < box->count() ? row : -1;
    }
};

// The list opens on the entry the box shows, also where that text was typed
// or set by the program, which leave Qt's current entry behind: Return there
// chooses the entry shown, not the list's first. A text that is no entry
// opens the list with none chosen, so that Return, like Esc, closes it on the
// text as it was; the arrow keys then go to the entries.
class ShownEntryMarker : public QObject
{
public:
    explicit ShownEntryMarker(QComboBox* box) : QObject(box), m_box(box)
    {
        box->view()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The list has events also while the box is being destroyed: the box is read only
        // when the list shows and on a key.
        Q_UNUSED(watched)
        if (event->type() == QEvent::Show) {
            const int shown =
                m_box->findText(m_box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            // None is set on the list itself too: its focus would put its first entry there.
            m_box->view()->setCurrentIndex(
                shown >= 0
                    ? m_box->model()->index(shown, m_box->modelColumn(), m_box->rootModelIndex())
                    : QModelIndex());
        } else if (event->type() == QEvent::ShortcutOverride &&
                   !m_box->view()->currentIndex().isValid()) {
            // Qt's list takes Return only on an entry and stays open otherwise.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_box->hidePopup();
                return true;
            }
        }
        return false;
    }

private:
    QComboBox* m_box;
};

} // namespace

QComboBox* NewEditableChoiceBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The completer would put an entry in place of what is typed, and its
    // inline completion sets the text as if the program had, so the box no
    // longer counts as typed in.
    box->setCompleter(nullptr);
    new EntryStepper(box);
    new ShownEntryMarker(box);
    return box;
}

void ChooseEntry(QComboBox* box, int row)
{
    if (row == box->currentIndex())
        box->lineEdit()->setText(box->itemText(row));
    else
        box->setCurrentIndex(row);
    box->hidePopup();
    emit box->activated(row);
    emit box->textActivated(box->itemText(row));
}

void StepToEntry(QComboBox* box, int row)
{
    if (row < 0)
        return;
    if (box->itemText(row) != box->currentText())
        ChooseEntry(box, row);
    // Selected, as an entry reached by Tab: a key typed next replaces it
    // instead of running on from its end ("609" days from 60).
    if (box->lineEdit())
        box->lineEdit()->selectAll();
}

namespace {

// A choice from the list ends with the focus coming back to the box from the
// closed list, just before Qt reports the entry; every other activation
// follows a key, a click, the wheel or the focus leaving the box.
class ListChoiceWatch : public QObject
{
public:
    explicit ListChoiceWatch(QComboBox* box) : QObject(box)
    {
        setObjectName(name());
        box->installEventFilter(this);
    }

    static QString name() { return QStringLiteral("listChoiceWatch"); }
    bool backFromList() const { return m_backFromList; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched)
        switch (event->type()) {
        case QEvent::FocusIn:
            m_backFromList = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
            break;
        case QEvent::FocusOut:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            m_backFromList = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_backFromList = false;
};

const ListChoiceWatch* watchOf(const QComboBox* box)
{
    return static_cast<const ListChoiceWatch*>(
        box->findChild<QObject*>(ListChoiceWatch::name(), Qt::FindDirectChildrenOnly));
}

} // namespace

void WatchListChoices(QComboBox* box)
{
    if (!watchOf(box))
        new ListChoiceWatch(box);
}

bool ChosenFromList(const QComboBox* box)
{
    const ListChoiceWatch* watch = watchOf(box);
    return watch && watch->backFromList();
}
