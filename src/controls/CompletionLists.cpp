#include "CompletionLists.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Seen before the completer's own look at the list's keys, which hands Enter to the box
// directly, past the box's window: a box that leaves Enter to its dialog's default button
// (the print dialog's output file) lost it.
class EnterChoosesEntry : public QObject
{
public:
    explicit EnterChoosesEntry(QCompleter* completer)
        : QObject(completer->popup()), m_completer(completer)
    {
        QAbstractItemView* list = completer->popup();
        list->installEventFilter(this);
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { noteChoice(current); });
        // The list refills (a reset, which leaves no entry current) as the folder's names and
        // types come in, and as the user types on.
        connect(completer->completionModel(), &QAbstractItemModel::modelReset, this,
                [this, list] { keepChoice(list); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* list = qobject_cast<QAbstractItemView*>(watched);
        if (!list)
            return false;
        if (event->type() == QEvent::Hide)
            m_chosen.clear();
        if (event->type() != QEvent::KeyPress || !list->isVisible())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (list->currentIndex().isValid()) {
            emit list->clicked(list->currentIndex());
            return true;
        }
        const bool choiceGone = !m_chosen.isEmpty();
        list->hide();
        // The entry the user was on has left the folder: its name is in the box, for the user
        // to look at before taking it.
        if (choiceGone)
            return true;
        // Nothing chosen in the list: Enter takes what was typed, as with no list shown. A key
        // of the program's own, so that the key rules, which have judged the typed one, let it
        // by.
        if (QWidget* box = m_completer->widget()) {
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
            QCoreApplication::sendEvent(box, &again);
        }
        return true;
    }

private:
    // What the entry puts in the box.
    QString nameOf(const QModelIndex& entry) const
    {
        const auto* shown = qobject_cast<const QAbstractProxyModel*>(entry.model());
        return shown ? m_completer->pathFromIndex(shown->mapToSource(entry)) : QString();
    }

    void noteChoice(const QModelIndex& current)
    {
        // Off the entries (Up or Down past the end): back to what was typed.
        m_chosen = current.isValid() ? nameOf(current) : QString();
        m_chosenFor = m_completer->completionPrefix();
    }

    // The entry the user was on stays current as the list refills for the same text.
    void keepChoice(QAbstractItemView* list)
    {
        if (m_chosen.isEmpty())
            return;
        if (m_completer->completionPrefix() != m_chosenFor) {
            m_chosen.clear();
            return;
        }
        const QAbstractItemModel* entries = m_completer->completionModel();
        for (int row = 0; row < entries->rowCount(); ++row) {
            const QModelIndex entry = entries->index(row, m_completer->completionColumn());
            if (nameOf(entry) == m_chosen) {
                list->setCurrentIndex(entry);
                return;
            }
        }
    }

    QCompleter* m_completer;
    // The name of the entry the user went to in the list, and the text it completed.
    QString m_chosen;
    QString m_chosenFor;
};

} // namespace

void EnterChoosesCompletion(QCompleter* completer)
{
    new EnterChoosesEntry(completer);
}
