#include "UnsavedChangesOwner.h"

#include "Messages.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool UnsavedChangesOwner::settleByAnswer(QWidget* window, const std::function<bool()>& saveAndClose,
                                         const std::function<bool()>& dropAndClose)
{
    switch (ConfirmSaveChangesBeforeExit(window)) {
    case MessageService::Answer::Yes:
        return saveAndClose();
    case MessageService::Answer::No:
        return dropAndClose();
    case MessageService::Answer::Cancel:
        break;
    }
    return false;
}

QStringList UnsavedChangesOwner::shownValues(const QWidget* window)
{
    QStringList values;
    for (const QWidget* box : window->findChildren<QWidget*>()) {
        QString value;
        if (const auto* text = qobject_cast<const QLineEdit*>(box))
            value = text->text();
        else if (const auto* choice = qobject_cast<const QComboBox*>(box))
            value = choice->currentText();
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
            value = spin->text();
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
            value = plain->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(box))
            value = rich->toPlainText();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(box);
                 button && button->isCheckable())
            value = button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        else
            continue;
        values << box->objectName() + QLatin1Char('=') + value;
    }
    return values;
}
