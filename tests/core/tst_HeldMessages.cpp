/*
 * Tests that messages asked for while a HeldMessages object guards the line edit wait until the
 * user is free of a menu, a focused menu bar, a half-clicked button or another window, and are
 * then shown once and in order. Yes/no questions are still asked at once. Messages held for a
 * control are dropped when that control is deleted. init builds a main window holding the box, a
 * Save button and a File menu, and installs the scripted message service whose recorded requests
 * and texts every check reads.
 */
#include "HeldMessages.h"
#include "Messages.h"
#include "ScriptedMessageService.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

// Messages asked for in the middle of Qt's handling wait until the user can read them.
class tst_HeldMessages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Installed before each row, so ShowMessage and ConfirmRecordDeletion reach the scripted
        // service whose records the checks compare.
        m_messages = &ScriptedMessageService::install();
        m_window = std::make_unique<QMainWindow>();
        auto* boxes = new QWidget;
        m_box = new QLineEdit;
        m_button = new QPushButton(QStringLiteral("Save"));
        auto* layout = new QVBoxLayout(boxes);
        layout->addWidget(m_box);
        layout->addWidget(m_button);
        m_window->setCentralWidget(boxes);
        m_menu = m_window->menuBar()->addMenu(QStringLiteral("&File"));
        m_menu->addAction(QStringLiteral("Open"));
        m_window->show();
        m_window->activateWindow();
        // The main window must be active first, or the "other window" row would not change which
        // window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_box->setFocus();
    }
    void cleanup()
    {
        // The dialog is destroyed before the main window.
        m_other.reset();
        m_window.reset();
    }

    // Shown once, in the order asked, when what kept the user from reading them is over, and
    // told by its own event; a question is asked at once.
    void shownOnceNothingHoldsThem_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::newRow("a menu open") << "menu";
        QTest::newRow("the menu bar with the keys") << "menu bar";
        QTest::newRow("a button half-way through a click") << "button";
        QTest::newRow("another window active") << "other window";
        QTest::newRow("a modal window up") << "modal window";
    }
    void shownOnceNothingHoldsThem()
    {
        QFETCH(QString, holder);
        const std::function<void()> release = hold(holder);
        // An empty function means the holder never came up; failing here keeps the row from
        // passing without anything holding the messages.
        QVERIFY(release);
        // The scripted answer to the one question, so ConfirmRecordDeletion returns true.
        m_messages->yesNoAnswers << true;
        {
            // The scope ends before the checks: the messages must stay held after the guard is
            // gone, for as long as the holder is up.
            const HeldMessages held(m_box);
            ShowMessage(161);
            QVERIFY(ConfirmRecordDeletion());
            ShowMessage(103);
        }
        // Exactly one yes/no request was already made while the holder was up.
        QCOMPARE(m_messages->requests(ScriptedMessageService::Kind::YesNo).size(), 1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Flushing posted events and running the loop still shows nothing while the holder is up.
        QVERIFY(m_messages->messageTexts().isEmpty());

        release();
        const QStringList shown{MessageText(161), MessageText(103)};
        // Polls while processing events until 161 and then 103 appear, in the order asked.
        QTRY_COMPARE(m_messages->messageTexts(), shown);
        // Another round of events must not show them a second time.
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
        // m_box is a QPointer, so it reads null afterwards.
        delete m_box;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(m_messages->messageTexts().isEmpty());
        // With no guard and no box, this message is shown straight away.
        ShowMessage(103);
        QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(103)});
    }

private:
    // Puts the holder up; returns what takes it away, nothing when it did not come up.
    std::function<void()> hold(const QString& holder)
    {
        if (holder == QLatin1String("menu")) {
            m_menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
            // The popup may take time to become the active popup.
            if (!QTest::qWaitFor([this] { return QApplication::activePopupWidget() == m_menu; }))
                return {};
            return [this] { m_menu->hide(); };
        }
        if (holder == QLatin1String("menu bar")) {
            m_window->menuBar()->setFocus(Qt::MenuBarFocusReason);
            if (QApplication::focusWidget() != m_window->menuBar())
                return {};
            return [this] { m_box->setFocus(Qt::MenuBarFocusReason); };
        }
        if (holder == QLatin1String("button")) {
            QTest::mousePress(m_button, Qt::LeftButton);
            // The button counts as holding only when it is both down and focused.
            if (!m_button->isDown() || !m_button->hasFocus())
                return {};
            return [this] { QTest::mouseRelease(m_button, Qt::LeftButton); };
        }
        m_other = std::make_unique<QDialog>();
        // Both window rows use one dialog, which differs only in being modal.
        m_other->setModal(holder == QLatin1String("modal window"));
        m_other->show();
        m_other->activateWindow();
        if (!QTest::qWaitForWindowActive(m_other.get()))
            return {};
        return [this] {
            // Only the modal dialog is hidden; the other stays open while the main window is
            // activated again.
            if (m_other->isModal())
                m_other->hide();
            m_window->activateWindow();
        };
    }

    ScriptedMessageService* m_messages = nullptr;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<QDialog> m_other;
    QPointer<QLineEdit> m_box;
    QPushButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
};

QTEST_MAIN(tst_HeldMessages)
#include "tst_HeldMessages.moc"
