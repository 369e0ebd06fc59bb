#include "ProgramOnX.h"

#include "ListCommandDispatcher.h"
#include "ListWindow.h"
#include "ScriptedMessageService.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

bool ProgramOnX::startProgram()
{
    if (!keys.isValid()) {
        QTest::qFail(qPrintable(keys.error()), __FILE__, __LINE__);
        return false;
    }
    return ProgramTestCase::startProgram();
}

void ProgramOnX::chooseLater(ListWindow* list, const QString& command)
{
    QTimer::singleShot(0, list, [list, command] { list->commands()->menuItemChosen(command); });
}

bool ProgramOnX::typeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    if (!QTest::qWaitFor([box] { return box->hasFocus(); }))
        return false;
    keys.tap(QStringLiteral("ctrl+a"));
    keys.type(text);
    return QTest::qWaitFor([&] { return box->text() == text; });
}

void ProgramOnX::initTestCase()
{
    startProgram();
}

void ProgramOnX::cleanup()
{
    // A key that a failed test left held down.
    keys.releaseAll();
    // What a failed test left up: its popups and modal windows, then the program's windows.
    for (int i = 0;
         i < 20 && (QApplication::activePopupWidget() || QApplication::activeModalWidget()); ++i) {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        QCoreApplication::processEvents();
    }
    // Questions the windows ask as they unload are answered from a script, and the next test
    // starts with a log of its own.
    ScriptedMessageService::install();
    ProgramTestCase::cleanup();
    ScriptedMessageService::install();
}

UserSteps& UserSteps::when(const QString& what, std::function<bool()> ready,
                           std::function<void()> act)
{
    m_steps.append({what, std::move(ready), std::move(act)});
    return *this;
}

UserSteps& UserSteps::inWindow(const QString& name, std::function<void(QWidget*)> act)
{
    return when(
        name + QStringLiteral(" up and active"), [name] { return windowWithTheKeys(name); },
        [name, act] { act(windowWithTheKeys(name)); });
}

bool UserSteps::run(QString* stuck)
{
    qsizetype next = 0;
    bool failed = false;
    QDeadlineTimer deadline(30000);
    // A timer's steps come also while a modal window's own loop runs.
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (failed) {
            // Every loop that a step opened ends, so that the run can end.
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        if (next < m_steps.size() && m_steps[next].ready()) {
            const Step& step = m_steps[next++];
            if (step.act)
                step.act();
            deadline.setRemainingTime(30000);
        } else if (next < m_steps.size() && deadline.hasExpired()) {
            failed = true;
            *stuck = m_steps[next].what;
        }
    });
    ticks.start(10);
    const bool ended = QTest::qWaitFor(
        [&] {
            return next == m_steps.size() || (failed && !QApplication::activePopupWidget() &&
                                              !QApplication::activeModalWidget());
        },
        int(m_steps.size() + 1) * 31000);
    if (!ended && stuck->isEmpty())
        *stuck = QStringLiteral("the steps' own time");
    return ended && !failed && next == m_steps.size();
}

void ProgramOnXAndReader::initTestCase_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::newRow("keyboard") << false;
    QTest::newRow("screen reader") << true;
}

void ProgramOnXAndReader::init()
{
    QFETCH_GLOBAL(bool, screenReader);
    if (screenReader) {
        // A reader that answers at once, as Orca does on a machine that has time for it.
        m_reader.emplace(keys, 20);
        QVERIFY2(m_reader->isValid(), qPrintable(m_reader->error()));
    }
}

void ProgramOnXAndReader::cleanup()
{
    m_reader.reset();
    ProgramOnX::cleanup();
}
