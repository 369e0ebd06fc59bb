#include "UnsavedChangesOwner.h"

#include "Messages.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>

#include <optional>

bool UnsavedChangesOwner::settleByAnswer(QWidget* window, Settling settling,
                                         const AnswerActions& actions)
{
    const bool closing = settling == Settling::Closing;
    switch (ConfirmSaveChangesBeforeExit(window)) {
    case MessageService::Answer::Yes:
        return closing ? actions.saveAndClose() : actions.save();
    case MessageService::Answer::No:
        return closing ? actions.dropAndClose() : true;
    case MessageService::Answer::Cancel:
        break;
    }
    return false;
}

namespace {

const char* const kHeldValue = "heldValue";

// The value a control of the user shows, none for any other widget. Of the buttons that
// stay pressed, check boxes and option buttons hold values, the tool bar's overflow button
// none; a button with a menu of choices (the invoice's Payment) shows those checked in it.
std::optional<QString> controlValue(const QWidget* widget)
{
    if (const auto* text = qobject_cast<const QLineEdit*>(widget))
        return text->text();
    if (const auto* choice = qobject_cast<const QComboBox*>(widget))
        return choice->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return static_cast<const QAbstractButton*>(widget)->isChecked()
                   ? QStringLiteral("checked")
                   : QStringLiteral("unchecked");
    if (const auto* button = qobject_cast<const QToolButton*>(widget); button && button->menu()) {
        QStringList checked;
        for (const QAction* item : button->menu()->actions()) {
            if (item->isChecked())
                checked << item->text();
        }
        return checked.join(QLatin1Char('|'));
    }
    return std::nullopt;
}

// The controls of `parent` and of the plain widgets that hold them. The parts of a control
// (a choice box's edit field and list, a date box's calendar, a grid's cell editor) are
// the control's, and a window made over this one (a popup, a menu, a dialog) is not among
// its values. A widget that holds a value without showing one (a picture) counts with it.
void collectValues(const QWidget* parent, UnsavedChangesOwner::ControlValues& values)
{
    for (const QObject* child : parent->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        const std::optional<QString> shown = controlValue(widget);
        if (const QVariant held = widget->property(kHeldValue); shown || held.isValid())
            values.insert(widget, shown.value_or(QString()) + QChar(0x1f) + held.toString());
        if (!shown && !qobject_cast<const QAbstractItemView*>(widget) &&
            !qobject_cast<const QAbstractButton*>(widget))
            collectValues(widget, values);
    }
}

} // namespace

UnsavedChangesOwner::ControlValues UnsavedChangesOwner::controlValues(const QWidget* window)
{
    ControlValues values;
    collectValues(window, values);
    return values;
}

void UnsavedChangesOwner::setHeldValue(QWidget* control, const QString& value)
{
    control->setProperty(kHeldValue, value);
}

QString UnsavedChangesOwner::heldValue(const QWidget* control)
{
    return control->property(kHeldValue).toString();
}
