#include "CompletionLists.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>

namespace {

// Seen before the completer's own look at the list's keys, which hands Enter to the box.
class EnterChoosesEntry : public QObject
{
public:
    explicit EnterChoosesEntry(QAbstractItemView* list) : QObject(list)
    {
        list->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* list = qobject_cast<QAbstractItemView*>(watched);
        if (!list || event->type() != QEvent::KeyPress || !list->isVisible())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The list may have lost its entry under the cursor as it filled (a folder read late):
        // the list closes, and what was typed stays in the box.
        if (list->currentIndex().isValid())
            emit list->clicked(list->currentIndex());
        else
            list->hide();
        return true;
    }
};

} // namespace

void EnterChoosesCompletion(QCompleter* completer)
{
    new EnterChoosesEntry(completer->popup());
}
