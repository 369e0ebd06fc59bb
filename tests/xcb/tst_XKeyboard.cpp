// The keyboard the xcb tests type with reaches the program as a user's does.

#include "XKeyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

class tst_XKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY2(m_keys.isValid(), qPrintable(m_keys.error()));
        m_box = std::make_unique<QLineEdit>();
        m_box->show();
        m_box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_box.get()));
    }

    void cleanup() { m_box.reset(); }

    // Shift where a character needs it, and a key the keyboard lacks put on a free key.
    void typesText()
    {
        m_keys.type(QStringLiteral("Ab 1!ü"));
        QTRY_COMPARE(m_box->text(), QStringLiteral("Ab 1!ü"));
    }

    // AltGr with a key types the symbol put there, the key alone what it did.
    void typesWithAltGr()
    {
        m_keys.putOnAltGr(QStringLiteral("q"), QStringLiteral("at"));
        m_keys.tap(QStringLiteral("altgr+q q shift+q"));
        QTRY_COMPARE(m_box->text(), QStringLiteral("@qQ"));
    }

    // The server repeats a key held down.
    void holdsKey()
    {
        QVERIFY(m_keys.hold(QStringLiteral("x"), 3));
        QTRY_VERIFY(m_box->text().size() >= 4);
        QCOMPARE(m_box->text(), QString(m_box->text().size(), QLatin1Char('x')));
    }

    // A dead key and its letter make the accented letter, through the compose input method.
    void composesDeadKey()
    {
        m_keys.tap(QStringLiteral("dead_acute e"));
        QTRY_COMPARE(m_box->text(), QStringLiteral("é"));
    }

private:
    XKeyboard m_keys;
    std::unique_ptr<QLineEdit> m_box;
};

QTEST_MAIN(tst_XKeyboard)
#include "tst_XKeyboard.moc"
