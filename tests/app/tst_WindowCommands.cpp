#include "AltKeys.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "MessageBoxUser.h"
#include "MessageService.h"
#include "OpenedWindows.h"
#include "ProgramState.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"
#include "StoredRecords.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Offscreen there is no window manager to give the activation to the window below when the
// active one closes; it is given as a window manager does.
void giveTheActivationTo(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QToolButton* toolButton(QWidget* window, const QString& command)
{
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("ctbToolBar"));
    for (QAction* action : bar->actions()) {
        if (action->data().toString() == command)
            return qobject_cast<QToolButton*>(bar->widgetForAction(action));
    }
    return nullptr;
}

// Answers the question that comes up, once `ready` holds: the question waits meanwhile, as
// a user reading it does.
class LateAnswer : public ModalWindowWatch
{
public:
    QStringList texts;

    LateAnswer(QMessageBox::StandardButton answer, std::function<bool()> ready)
        : ModalWindowWatch(true, [this, answer, ready](QWidget* window) {
              auto* box = qobject_cast<QMessageBox*>(window);
              if (!box)
                  return;
              texts << box->text();
              // A test that goes wrong still gets its answer.
              if (!QTest::qWaitFor(ready, 5000))
                  texts << QStringLiteral("answered before the late click");
              box->button(answer)->click();
          })
    {
    }
};

} // namespace

// The commands of record windows and editors act at once, and never go on with a window
// that has gone.
class tst_WindowCommands : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        m_customer = storeCustomer("CUS9", "Ivan", "Petrov");
        QVERIFY(!m_customer.isEmpty());
        QSqlQuery q(MainConnection());
        QVERIFY(q.exec(QStringLiteral(
            "INSERT INTO tblProduct (ProductID, BriefDescription) VALUES ('P1', 'Stapler')")));
        m_product = q.lastInsertId().toString();
        // The program's own message boxes, answered here as a user does.
        MessageService::install(nullptr);
    }
    void cleanup()
    {
        // A window that a failed test left open asks its closing question.
        MessageBoxUser user;
        ProgramTestCase::cleanup();
    }

    void keysAfterSaveAndCloseMissTheRecord_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("busy");
        QTest::newRow("customer, typed at once") << "Customer" << false;
        QTest::newRow("customer, program busy") << "Customer" << true;
        QTest::newRow("new invoice, typed at once") << "Invoice" << false;
        QTest::newRow("new invoice, program busy") << "Invoice" << true;
    }
    // Alt+C, then "Ani" and Enter at once, over a box whose text is selected to be typed
    // over: the record is saved as it was and the window closes; the keys go to the list
    // that takes the focus next. Typed at once, the keys go where the focus is once Alt+C
    // has been handled; with the program busy, they were typed before it got to Alt+C and
    // come addressed to the box that had the focus then.
    void keysAfterSaveAndCloseMissTheRecord()
    {
        QFETCH(QString, kind);
        QFETCH(bool, busy);
        const bool invoice = kind == QLatin1String("Invoice");
        ListWindow* list = showList(kind.toLower());
        QVERIFY(list);
        QPointer<QWidget> window = invoice ? openRecordWindow(kind, "AddNew", QString(), list)
                                           : openRecordWindow(kind, "Edit", m_customer, list);
        QVERIFY(window);
        auto* box = window->findChild<QLineEdit*>(invoice ? QStringLiteral("txtInvoiceID")
                                                          : QStringLiteral("txtFirstName"));
        const QString shown = box->text();
        QVERIFY(!shown.isEmpty());
        box->setFocus();
        box->selectAll();
        QTRY_VERIFY(box->hasFocus());
        MessageBoxUser unexpected;

        pressAlt(window, QStringLiteral("Save and &Close"));
        if (!busy && !QApplication::focusWidget())
            giveTheActivationTo(list);
        for (const char key : {'A', 'n', 'i', '\r'})
            QTest::keyClick(busy ? box : QApplication::focusWidget(), key);
        QTRY_VERIFY(!window);
        if (invoice)
            QCOMPARE(queryText("SELECT COUNT(*) FROM tblInvoice WHERE InvoiceID = ?", {shown}),
                     "1");
        else
            QCOMPARE(queryText("SELECT FirstName FROM tblCustomer WHERE "
                               "CustomerInternalUniqueID = ?",
                               {m_customer}),
                     shown);

        giveTheActivationTo(list);
        QTRY_COMPARE(list->searchBox()->text(), QStringLiteral("Ani"));
        QCOMPARE(unexpected.texts, QStringList());
    }

    // A click that comes late (Qt animates a button's click for a tenth of a second) and
    // Ctrl+P given meanwhile: the late Save and Close comes while the question before
    // printing waits, and is refused; No to the question leaves the invoice open, unsaved.
    void lateSaveAndCloseDuringThePrintQuestion()
    {
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        QPointer<QWidget> editor = openRecordWindow("Invoice", "AddNew", QString(), list);
        QVERIFY(editor);
        QAbstractButton* saveAndClose = toolButton(editor, QStringLiteral("Save and Close"));
        QSignalSpy lateClicks(saveAndClose, &QAbstractButton::clicked);
        LateAnswer answer(QMessageBox::No, [&] { return lateClicks.count() > 0; });

        saveAndClose->animateClick();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(answer.texts.size(), 1);
        QVERIFY2(answer.texts.first().contains(QStringLiteral("saved before being printed")),
                 qPrintable(answer.texts.first()));
        QCOMPARE(lateClicks.count(), 1);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->windowTitle(), QStringLiteral("New Invoice"));
    }

    // The late Save and Close comes while the deletion question of a product waits: Yes
    // deletes the product and closes its window.
    void lateSaveAndCloseDuringTheDeletionQuestion()
    {
        ListWindow* list = showList(QStringLiteral("product"));
        QVERIFY(list);
        QPointer<QWidget> window = openRecordWindow("Product", "Edit", m_product, list);
        QVERIFY(window);
        QAbstractButton* saveAndClose = toolButton(window, QStringLiteral("Save and Close"));
        QSignalSpy lateClicks(saveAndClose, &QAbstractButton::clicked);
        LateAnswer answer(QMessageBox::Yes, [&] { return lateClicks.count() > 0; });

        saveAndClose->animateClick();
        QTest::mouseClick(toolButton(window, QStringLiteral("Delete Current Product")),
                          Qt::LeftButton);
        QCOMPARE(answer.texts.size(), 1);
        QCOMPARE(lateClicks.count(), 1);
        QTRY_VERIFY(!window);
        QCOMPARE(queryText("SELECT COUNT(*) FROM tblProduct WHERE ProductInternalUniqueID = ?",
                           {m_product}),
                 "0");
    }

private:
    QString m_customer;
    QString m_product;
};

ZAP_TEST_MAIN(tst_WindowCommands)
#include "tst_WindowCommands.moc"
