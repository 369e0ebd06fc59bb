/*
 * Keeps one process-wide teller and hands each alert to it; with none set, a warning box titled
 * with the application's name opens over the control's window.
 */
#include "ControlAlert.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

ControlAlert::Teller& installedTeller()
{
    // Built on first use and empty until setTeller, so tell falls back to the box.
    static ControlAlert::Teller teller;
    return teller;
}

} // namespace

void ControlAlert::setTeller(Teller teller)
{
    installedTeller() = std::move(teller);
}

void ControlAlert::tell(QWidget* control, const QString& text)
{
    if (const Teller& teller = installedTeller()) {
        teller(control, text);
        return;
    }
    // A null control gives the box no parent window.
    QMessageBox::warning(control ? control->window() : nullptr,
                         QApplication::applicationDisplayName(), text);
}
