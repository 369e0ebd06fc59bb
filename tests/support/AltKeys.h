#pragma once

#include <QApplication>
#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <QtTest>

// Presses Alt and the access key a caption shows ("&New", "Save and &Close") where the
// focus is, as the user does; on the window itself when nothing has the focus.
inline void pressAlt(QWidget* window, const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    QVERIFY2(!key.isEmpty(), qPrintable(caption));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key[0].key(), Qt::AltModifier);
}
