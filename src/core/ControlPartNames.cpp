#include "ControlPartNames.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

void NameControlParts(QWidget* window)
{
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        QLineEdit* field = box->lineEdit();
        if (!field || !field->accessibleName().isEmpty())
            continue;
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box))
            field->setAccessibleName(a->text(QAccessible::Name));
    }
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->inherits("QToolBarExtension") && button->accessibleName().isEmpty())
                button->setAccessibleName(QStringLiteral("More commands"));
        }
    }
}
