#include "ComposedLetters.h"

#include "KeyboardHistory.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QObject>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <algorithm>

namespace {

// Qt's xcb platform reads the X server's keys in batches: each key is queued for the program,
// which gets the batch once it is all read, but the compose input method is asked about each
// key as it is read, and sends the letter it completes to the focused box at once. Seeing the
// keys as X gives them, before Qt reads them, tells which key completes a letter and with
// which modifiers it was typed.
class ComposedLetters : public QObject, public KeyRule
{
public:
    ComposedLetters()
    {
        WatchKeyStrokes(this, [this](const KeyStroke& stroke) {
            if (!stroke.press)
                return;
            m_read = stroke;
            // As GTK's and ibus's own composing do: Alt (Mod1), Ctrl and the logo key (Mod4)
            // make a command's key. AltGr (Mod5) types characters, composed ones too.
            if (stroke.state & (XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4))
                QGuiApplication::inputMethod()->reset();
        });
    }

    // The input method's letter, sent while Qt reads the key that completed it (the one read
    // last), goes into the queue behind the keys read before it, as that key typing it.
    bool take(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::InputMethod)
            return false;
        const auto* input = static_cast<const QInputMethodEvent*>(event);
        const QString letter = input->commitString();
        QWindow* window = windowOf(m_read.window);
        if (letter.isEmpty() || !input->preeditString().isEmpty() ||
            !input->attributes().isEmpty() || !window)
            return false;
        const int key =
            letter.size() == 1 ? int(letter.at(0).toUpper().unicode()) : Qt::Key_unknown;
        const Qt::KeyboardModifiers shift =
            m_read.state & XCB_MOD_MASK_SHIFT ? Qt::ShiftModifier : Qt::NoModifier;
        QWindowSystemInterface::handleExtendedKeyEvent(window, m_read.time, QEvent::KeyPress, key,
                                                       shift, m_read.code, 0, m_read.state, letter);
        return true;
    }

private:
    static QWindow* windowOf(quint32 id)
    {
        const QWindowList windows = QGuiApplication::allWindows();
        const auto found = std::find_if(windows.cbegin(), windows.cend(), [id](QWindow* window) {
            return window->handle() && window->winId() == id;
        });
        return found == windows.cend() ? nullptr : *found;
    }

    // The key press Qt reads now or read last.
    KeyStroke m_read;
};

bool composesOnX()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const QPlatformInputContext* context =
        QGuiApplicationPrivate::platformIntegration()->inputContext();
    return context && context->inherits("QComposeInputContext");
}

} // namespace

KeyRulePtr ComposedLettersRule()
{
    if (!composesOnX())
        return nullptr;
    return std::make_unique<ComposedLetters>();
}
