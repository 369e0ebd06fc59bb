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
        const int row = stepped(box, key->key() == Qt::Key_Down ? 1 : -1);
        if (row >= 0 && box->itemText(row) != box->currentText())
            ChooseEntry(box, row);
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
