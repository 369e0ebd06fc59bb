#include "FieldFocus.h"

#include "TextBoxes.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

void BringToField(QWidget* box)
{
    if (!box)
        return;
    for (QWidget* page = box; !page->isWindow(); page = page->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack)
            continue;
        // A tab widget's own stack follows its tabs, not the other way round.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    box->setFocus(Qt::OtherFocusReason);
    SelectAllText(box);
}
