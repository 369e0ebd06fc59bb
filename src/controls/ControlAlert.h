#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a control tells the user that it cannot take what was typed. The controls
// sit below the program's message service, which installs itself here, so that a
// control's word comes in the program's own box, title and all, and tests answer
// it from their script.
namespace ControlAlert {

using Teller = std::function<void(QWidget* control, const QString& text)>;

void setTeller(Teller teller);
// Returns once the user has read it.
void tell(QWidget* control, const QString& text);

} // namespace ControlAlert
