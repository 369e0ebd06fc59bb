#pragma once

#include "XKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QtTest>

// Keys as a screen reader's accessibility bridge (Qt's AT-SPI bridge, with the reader
// listening) hands them to the program: it puts its filter on the application after the
// program's, takes every key the window system delivers and posts a copy without its time to
// the same receiver once the reader has seen it. For as long as it lives.
class ScreenReaderKeys : public QObject
{
public:
    // The reader listens before the user types: Shift is typed into a window of the test's
    // since, as a user's first key. `ready` tells whether the key came.
    explicit ScreenReaderKeys(XKeyboard& keys)
    {
        qApp->installEventFilter(this);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Screen reader"));
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return;
        keys.tap(QStringLiteral("shift"));
        ready = QTest::qWaitFor([this] { return m_taken >= 2; });
    }
    ~ScreenReaderKeys() override { qApp->removeEventFilter(this); }
    ScreenReaderKeys(const ScreenReaderKeys&) = delete;
    ScreenReaderKeys& operator=(const ScreenReaderKeys&) = delete;

    bool ready = false;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        ++m_taken;
        const auto* key = static_cast<const QKeyEvent*>(event);
        QCoreApplication::postEvent(receiver,
                                    new QKeyEvent(key->type(), key->key(), key->modifiers(),
                                                  key->nativeScanCode(), key->nativeVirtualKey(),
                                                  key->nativeModifiers(), key->text(),
                                                  key->isAutoRepeat(), key->count()));
        return true;
    }

private:
    int m_taken = 0;
};
