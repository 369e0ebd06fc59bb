#pragma once

#include "QtMessageService.h"
#include "ScriptedMessageService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <type_traits>

// The program's own file dialog, run offscreen and answered as a user answers it.
namespace RealFileDialog {

using User = std::function<void(QFileDialog&)>;

// The test function and row that run now.
inline QByteArray currentRow()
{
    return QByteArray(QTest::currentTestFunction()) + ':' + QByteArray(QTest::currentDataTag());
}

// Looks every 20 ms, ten seconds long.
inline constexpr int kLooks = 500;

template <class Window>
void lookFor(const QByteArray& row, const std::function<void(Window&)>& user, int triesLeft)
{
    QTimer::singleShot(triesLeft == kLooks ? 0 : 20, [row, user, triesLeft] {
        // The row that waited for the window has ended (a check failed before it came):
        // what user would act on is gone, and a window up now is another row's.
        if (currentRow() != row)
            return;
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            const QPointer<Window> shown = window;
            user(*window);
            // A failed check leaves the window up: closing it lets the test end and report.
            if (QTest::currentTestFailed() && shown && shown->isVisible())
                shown->close();
        } else if (triesLeft > 0)
            lookFor<Window>(row, user, triesLeft - 1);
    });
}

// Runs `user` on the modal window of that kind once it is up in the current row (it waits in
// a loop of its own): the file dialog, or a box it asks.
template <class Window = QFileDialog>
void whenShown(const std::type_identity_t<std::function<void(Window&)>>& user)
{
    lookFor<Window>(currentRow(), user, kLooks);
}

// Picks a type in the type box (unless `filter` is empty), types `name` over the
// name box (unless it is null, which keeps the name offered) and presses Enter.
inline void chooseTypeAndName(QFileDialog& dialog, const QString& filter, const QString& name)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(types && nameBox);
    // The dialog is the active window, as for a user who types in it: a name box without the
    // focus takes the name of a file that the names typed so far select in the list.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    if (!filter.isEmpty()) {
        // From the open list, as with the mouse: only the type chosen is applied.
        const int row = types->findText(filter);
        QVERIFY2(row >= 0, qPrintable(filter));
        types->showPopup();
        QAbstractItemView* list = types->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Home);
        while (list->currentIndex().row() < row)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(types->currentText(), filter);
    }
    nameBox->setFocus();
    if (!name.isNull()) {
        nameBox->selectAll();
        // Letters beyond ASCII come as text, as from a keyboard layout that has them.
        for (const QChar c : name) {
            if (c.unicode() < 0x80)
                QTest::keyClick(nameBox, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, nameBox, Qt::Key_unknown, QString(c), {});
        }
    }
    QTest::keyClick(nameBox, Qt::Key_Return);
}

// Sends each file question of a scripted service to the real dialog, where `user` answers it.
inline void answerScriptedQuestions(ScriptedMessageService& messages, const User& user)
{
    messages.whileFileQuestionOpen = [&messages, user](const MessageService::FileRequest& asked) {
        whenShown(user);
        messages.fileAnswers.prepend(QtMessageService().fileDialog(asked));
    };
}

} // namespace RealFileDialog
