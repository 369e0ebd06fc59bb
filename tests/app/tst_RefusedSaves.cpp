/*
 * Checks that a save refused for one value leaves the focus in that value's box with its whole
 * text selected, in each record window and the invoice line editor. Each data row names the
 * opening command, the window, the values to type, the expected message number and the box it
 * concerns. The test opens the window and types the values. It asks for a save with real message
 * boxes up, checks that exactly that one message came, then reactivates the window and inspects
 * the focused box. initTestCase first stores the rows that the ID-taken and line-editor cases
 * depend on.
 */
#include "DocumentKind.h"
#include "FocusedControls.h"
#include "MessageBoxUser.h"
#include "Messages.h"
#include "ProgramState.h"
#include "ProgramTestCase.h"
#include "ProgramTestMain.h"
#include "frmInvoiceProductEntryModifier.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Sets what a box shows, as the user leaves it typed.
void show(QWidget* box, const QString& text)
{
    // An editable combo gets the text as its edit text. Any other box is taken to be a line edit.
    if (auto* choice = qobject_cast<QComboBox*>(box))
        choice->setEditText(text);
    else
        static_cast<QLineEdit*>(box)->setText(text);
}

// The program's own message boxes, answered by a user, for as long as it lives.
struct RealMessageBoxes
{
    // Being a member, the user is built before the constructor body swaps the service and
    // destroyed after the destructor restores it, so it covers the whole time real boxes can
    // appear.
    MessageBoxUser user;
    // With no service installed, the program's message boxes come up for real. The destructor puts
    // the scripted service back so later tests get scripted answers again.
    RealMessageBoxes() { MessageService::install(nullptr); }
    ~RealMessageBoxes() { ScriptedMessageService::install(); }
};

} // namespace

// A save refused for a value brings the user to the box that holds it, on whatever tab it
// stands, in every record window and editor: once its message has gone, the box has the
// focus with its text selected, for what is typed to replace it.
class tst_RefusedSaves : public ProgramTestCase
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without a started program there is no connection to seed, so the inserts are skipped.
        if (!startProgram())
            return;
        // SP-1 is stored in capitals while the salesperson row types sp-1. The line's ids 7 and 3
        // are the ones the line editor is given as properties before it loads.
        QSqlQuery query(MainConnection());
        // An ID taken, and the line a line editor opens on.
        for (const char* sql :
             {"INSERT INTO tblSalesPerson (SalesPersonID, FirstName) VALUES ('SP-1', 'Sam')",
              "INSERT INTO tblQuotation (QuotationID) VALUES ('Q-1')",
              "INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID, "
              "ProductID, BriefDescription, UnitPrice, PurchasedQuantity) "
              "VALUES (7, 3, 'P-3', 'Stapler', 12, 2)"})
            QVERIFY2(query.exec(QString::fromLatin1(sql)), qPrintable(query.lastError().text()));
    }

    // The window the command opens takes the values typed ("box=text", the focus left in
    // the first box), and its save is refused with the message at the field.
    void theRefusedFieldIsShownWithTheFocus_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("field");
        // Taken from the quotation kind rather than written as a number like the other rows.
        const int quotationIdTaken = DocumentKind::quotation().idTakenMessage;
        QTest::newRow("customer: a name only, the recipient on the shipping tab")
            << "new customer"
            << "frmCustomerEntryModifier" << QStringList{"txtFirstName=Ann", "txtCustomerID=C 1"}
            << 307 << "txtRecipientFirstName";
        QTest::newRow("customer: a rate that is no number")
            << "new customer"
            << "frmCustomerEntryModifier"
            << QStringList{"txtFirstName=Ann", "txtCustomerID=C 1", "txtRecipientFirstName=Ann",
                           "txtCustomerDiscountRate=ten"}
            << 317 << "txtCustomerDiscountRate";
        QTest::newRow("salesperson: an ID taken")
            << "new salesperson"
            << "frmSalesPersonEntryModifier"
            << QStringList{"txtFirstName=Bo", "txtSalesPersonID=sp-1"} << 403 << "txtSalesPersonID";
        QTest::newRow("supplier: no name")
            << "new supplier"
            << "frmSupplierEntryModifier" << QStringList{"txtPhone=555", "txtSupplierName= "} << 501
            << "txtSupplierName";
        QTest::newRow("product: a stock that is no number")
            << "new product"
            << "frmProductEntryModifier"
            << QStringList{"txtBriefDescription=Pen", "txtProductID=P 1", "txtQuantity=x"} << 201
            << "txtQuantity";
        QTest::newRow("product: a cost too big")
            << "new product"
            << "frmProductEntryModifier"
            << QStringList{"txtBriefDescription=Pen", "txtProductID=P 1", "txtUnitCost=3000000000"}
            << 902 << "txtUnitCost";
        // An empty value after '=' leaves the currency box blank.
        QTest::newRow("invoice: no base currency")
            << "new invoice"
            << "frmInvoiceEntryModifier" << QStringList{"txtFreightCost=2", "cboBaseCurrency="}
            << 164 << "cboBaseCurrency";
        QTest::newRow("quotation: an ID taken")
            << "new quotation"
            << "frmQuotationEntryModifier" << QStringList{"txtOthers=1", "txtQuotationID=Q-1"}
            << quotationIdTaken << "txtQuotationID";
        QTest::newRow("invoice line: no quantity")
            << "line editor"
            << "frmInvoiceProductEntryModifier"
            << QStringList{"txtBriefDescription=Stapler", "txtPurchasedQuantity=0"} << 113
            << "txtPurchasedQuantity";
    }
    void theRefusedFieldIsShownWithTheFocus()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(int, message);
        QFETCH(QString, field);
        QPointer<QWidget> shown;
        if (command == QLatin1String("line editor")) {
            // The line editor has no opening command, so it is built and loaded directly.
            // WA_DeleteOnClose lets the QPointer go null once it closes.
            auto* line = new frmInvoiceProductEntryModifier;
            line->setAttribute(Qt::WA_DeleteOnClose);
            line->setProperty("msHighlightedInvoiceProductInternalUniqueID", "3");
            line->setProperty("msInvoiceInternalUniqueID", "7");
            line->loadWindow();
            line->show();
            shown = line;
        } else {
            OpenNewRecordWindow(command);
            // value(0) yields null when no such window is open, which the next check catches.
            shown = WindowRegistry::windowsNamed(window).value(0);
        }
        QVERIFY(shown);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QWidget* start = nullptr;
        for (const QString& entry : typed) {
            // The name comes before the first '='. section(…, 1) with no end keeps everything
            // after it, so "txtSupplierName= " types a single space.
            auto* box = shown->findChild<QWidget*>(entry.section(QLatin1Char('='), 0, 0));
            QVERIFY2(box, qPrintable(entry));
            show(box, entry.section(QLatin1Char('='), 1));
            // Only the first box found is kept; it holds the focus when the save is asked for.
            start = start ? start : box;
        }
        start->setFocus();
        QTRY_VERIFY(start->hasFocus());

        RealMessageBoxes boxes;
        // The line editor is committed with Alt+C, the record windows with Ctrl+S.
        if (command == QLatin1String("line editor"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!boxes.user.texts.isEmpty());
        // Waiting for the message box to leave, and not just for its text, ensures the focus is
        // judged only after the message has gone.
        QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        QCOMPARE(boxes.user.texts, QStringList{MessageText(message)});

        // The window active again, as a window manager makes it.
        QVERIFY(shown);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        auto* box = shown->findChild<QWidget*>(field);
        QTRY_COMPARE(focusedControl(), box);
        QVERIFY(box->isVisible());
        auto* text = qobject_cast<QLineEdit*>(box);
        text = text ? text : static_cast<QComboBox*>(box)->lineEdit();
        // A full selection means typing replaces the value. For the blank currency both sides are
        // empty.
        QCOMPARE(text->selectedText(), text->text());
    }
};

ZAP_TEST_MAIN(tst_RefusedSaves)
#include "tst_RefusedSaves.moc"
