#include "Refusal.h"

#include "FieldFocus.h"
#include "Messages.h"

void ShowRefusal(int messageNumber, QWidget* box)
{
    // The box is shown first, so that the message is read beside it; the focus comes
    // back to it when the message closes.
    BringToField(box);
    ShowMessage(messageNumber, false);
}
