#include "WaitNote.h"

#include <QEvent>

namespace {

// Pixels between the note and the window's foot.
constexpr int kGap = 12;

} // namespace

WaitNote::WaitNote(QWidget* window, const QString& text) : QLabel(text, window)
{
    setObjectName(QStringLiteral("WaitNote"));
    setAccessibleName(text);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawn as a tool tip is, so that it stands out from the window's own controls.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameShape(QFrame::Box);
    setMargin(6);
    adjustSize();
    window->installEventFilter(this);
    place();
    raise();
    show();
}

bool WaitNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void WaitNote::place()
{
    const QWidget* window = parentWidget();
    move((window->width() - width()) / 2, window->height() - height() - kGap);
}
