#include "HeldMessages.h"
#include "Messages.h"
#include "ScriptedMessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

// Messages asked for in the middle of Qt's handling wait until the user can read them.
class tst_HeldMessages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_messages = &ScriptedMessageService::install();
        m_window = std::make_unique<QMainWindow>();
        m_box = new QLineEdit;
        m_window->setCentralWidget(m_box);
        m_menu = m_window->menuBar()->addMenu(QStringLiteral("&File"));
        m_menu->addAction(QStringLiteral("Open"));
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    // Shown once, in the order asked, when the menu that was open has closed; a question
    // is asked at once.
    void shownOnceTheMenuHasClosed()
    {
        m_menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
        QTRY_COMPARE(QApplication::activePopupWidget(), m_menu);
        m_messages->yesNoAnswers << true;
        {
            const HeldMessages held(m_box);
            ShowMessage(161);
            QVERIFY(ConfirmRecordDeletion());
            ShowMessage(103);
        }
        QCOMPARE(m_messages->requests(ScriptedMessageService::Kind::YesNo).size(), 1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(m_messages->messageTexts().isEmpty());

        m_menu->hide();
        const QStringList shown{MessageText(161), MessageText(103)};
        QTRY_COMPARE(m_messages->messageTexts(), shown);
        QCoreApplication::processEvents();
        QCOMPARE(m_messages->messageTexts(), shown);
    }

    // The messages about a box go with it.
    void goWithTheirControl()
    {
        {
            const HeldMessages held(m_box);
            ShowMessage(161);
        }
        delete m_box;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(m_messages->messageTexts().isEmpty());
        ShowMessage(103);
        QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(103)});
    }

private:
    ScriptedMessageService* m_messages = nullptr;
    std::unique_ptr<QMainWindow> m_window;
    QPointer<QLineEdit> m_box;
    QMenu* m_menu = nullptr;
};

QTEST_MAIN(tst_HeldMessages)
#include "tst_HeldMessages.moc"
