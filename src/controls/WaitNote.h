#pragma once

#include <QLabel>

// A short note at the foot of a window that tells what the program waits for
// outside itself ("Opening the User's Guide..."), where the user sees it
// whatever the pointer is over, the busy pointer showing only over the
// program's windows. It takes neither the focus nor a click, so the window
// stays usable, and a screen reader says it when it shows. It goes with its
// window, or when the one who showed it deletes it.
class WaitNote : public QLabel
{
    Q_OBJECT
public:
    WaitNote(QWidget* window, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
};
