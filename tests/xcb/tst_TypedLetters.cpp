// Letters and commands typed through the X server into a customer's record window, with a
// German keyboard's dead key and AltGr: a letter stays a letter in its place, a command's key
// stays a command, whether the program reads each key as it comes or all of them at once
// after being busy.

#include "AccessKeyClashes.h"
#include "ProgramOnX.h"
#include "ProgramState.h"
#include "ProgramTestMain.h"
#include "RecordWindow.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>
#include <QtTest>

class tst_TypedLetters : public ProgramOnX
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        m_customer = storeCustomer("C1", "Lee", QString());
        QVERIFY(!m_customer.isEmpty());
        // AltGr+C types ¢, as on a German keyboard, where Alt+C is Save and Close.
        keys.putOnAltGr(QStringLiteral("c"), QStringLiteral("cent"));
        QWidget* window = openCustomer();
        QVERIFY(window);
        const QSet<QChar> taken = takenLetters(window);
        for (char letter = 'Z'; m_free.isEmpty() && letter >= 'A'; --letter) {
            if (!taken.contains(QLatin1Char(letter)))
                m_free = QString(QLatin1Char(letter)).toLower();
        }
        QVERIFY2(!m_free.isEmpty(), "the customer window takes every letter with Alt");
        ProgramTestFixture::unloadWindows();
    }

    // The box is typed into, then the keys tapped, the last one with its modifier held until
    // the window has done what it does with it (let go at once where it should do nothing).
    // Busy: the program reads all of them at once, as after half a second of work; else each
    // key as it comes. Then the box shows the text, and the window has saved it and closed, or
    // saved it, or has its File menu open, or did nothing and takes the next key typed.
    void aLetterStaysALetterAndACommandACommand_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        const QString free = QStringLiteral("alt+") + m_free;
        const QString last = QStringLiteral("txtLastName");
        for (const bool busy : {true, false}) {
            const char* when = busy ? "busy" : "idle";
            // The accented letter in its place, and the command after it as typed.
            QTest::addRow("%s: Andr, ´e, Alt+C", when) << last << "Andr"
                                                       << "dead_acute e alt+c" << busy << "André"
                                                       << "saved and closed";
            QTest::addRow("%s: Ivi, ´c, Alt+F", when) << last << "Ivi"
                                                      << "dead_acute c alt+f" << busy << "Ivić"
                                                      << "File menu";
            QTest::addRow("%s: Andr, ´e", when) << last << "Andr"
                                                << "dead_acute e" << busy << "André"
                                                << "nothing";
            // A command's key after a dead key is the command; the dead key is dropped.
            QTest::addRow("%s: ´, Alt+C", when) << last << "Lee"
                                                << "dead_acute alt+c" << busy << "Lee"
                                                << "saved and closed";
            QTest::addRow("%s: ´, Ctrl+S", when) << last << "Lee"
                                                 << "dead_acute ctrl+s" << busy << "Lee"
                                                 << "saved";
            QTest::addRow("%s: ´, Alt with a free letter", when)
                << last << "Lee"
                << "dead_acute " + free << busy << "Lee"
                << "nothing";
            // Alt with a letter no control takes types nothing, nor chooses an entry.
            QTest::addRow("%s: Alt with a free letter", when)
                << last << "Lee" << free << busy << "Lee"
                << "nothing";
            QTest::addRow("%s: Alt with a free letter, choice box", when)
                << "cboSalution"
                << "" << free << busy << ""
                << "nothing";
            // AltGr types its character and runs no command.
            QTest::addRow("%s: AltGr+C", when) << last << "Lee"
                                               << "altgr+c" << busy << "Lee¢"
                                               << "nothing";
        }
    }
    void aLetterStaysALetterAndACommandACommand()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, tapped);
        QFETCH(bool, busy);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        const QPointer<QWidget> window = openCustomer();
        QVERIFY(window);
        QWidget* field = window->findChild<QWidget*>(box);
        field->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
        const auto text = [&field] {
            if (auto* choice = qobject_cast<QComboBox*>(field))
                return choice->currentText();
            return qobject_cast<QLineEdit*>(field)->text();
        };

        const auto read = [busy] {
            if (!busy)
                QGuiApplication::sync();
        };
        keys.type(typed);
        read();
        QStringList chords = tapped.split(QLatin1Char(' '));
        QStringList held = chords.takeLast().split(QLatin1Char('+'));
        const QString key = held.takeLast();
        for (const QString& chord : std::as_const(chords)) {
            keys.tap(chord);
            read();
        }
        const QString modifiers = held.join(QLatin1Char('+'));
        if (!modifiers.isEmpty())
            keys.press(modifiers);
        keys.tap(key);

        if (after == QLatin1String("saved and closed")) {
            QTRY_VERIFY(!window);
        } else if (after == QLatin1String("saved")) {
            QTRY_COMPARE(storedLastName(), shown);
        } else if (after == QLatin1String("File menu")) {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            QCOMPARE(static_cast<QMenu*>(QApplication::activePopupWidget())->title(),
                     QStringLiteral("&File"));
        }
        if (!modifiers.isEmpty())
            keys.release(modifiers);
        if (after == QLatin1String("nothing")) {
            keys.type(QStringLiteral("."));
            QTRY_COMPARE(text(), shown + QLatin1Char('.'));
        } else if (window) {
            QCOMPARE(text(), shown);
        }
        const bool saved = after.startsWith(QLatin1String("saved"));
        QCOMPARE(storedLastName(), saved ? shown : QString());
        QCOMPARE(!window, after == QLatin1String("saved and closed"));
    }

private:
    // The customer's record window, up and active, the customer's last name blank.
    QWidget* openCustomer()
    {
        QSqlQuery q(MainConnection());
        if (!q.exec("UPDATE tblCustomer SET LastName = '' WHERE CustomerInternalUniqueID = " +
                    m_customer))
            return nullptr;
        auto* window = qobject_cast<RecordWindow*>(
            WindowRegistry::create(QStringLiteral("frmCustomerEntryModifier")));
        RecordWindow::open(window, m_customer, QStringLiteral("CustomerEdit"), 0, false);
        // As a window manager activates a new window.
        window->activateWindow();
        return activeWindowNamed(QStringLiteral("frmCustomerEntryModifier"));
    }

    QString storedLastName() const
    {
        return queryText("SELECT LastName FROM tblCustomer WHERE CustomerInternalUniqueID = ?",
                         {m_customer});
    }

    QString m_customer;
    // A letter that no control of the customer's window takes with Alt.
    QString m_free;
};

ZAP_TEST_MAIN(tst_TypedLetters)
#include "tst_TypedLetters.moc"
