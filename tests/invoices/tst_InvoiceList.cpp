/*
 * Checks the invoice list's open, copy and delete commands, run by name on a list that
 * DocumentListFixture fills with INV-1, INV-2 and INV-3. The invoice comes from the selected row
 * or a typed ID; typed IDs match ignoring case and surrounding blanks, and an invoice open in an
 * editor can be copied but not opened again or deleted. Input and yes/no answers are queued on the
 * scripted message service beforehand, and refusals are checked by the exact message texts logged.
 */
#include "DocumentListFixture.h"
#include "InvoiceServices.h"
#include "InvoiceWindows.h"
#include "Messages.h"
#include "ProgramTestMain.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Passes the invoice kind, the three IDs the list starts with and the function that registers the
// invoice windows.
struct InvoiceListFixture : DocumentListFixture
{
    InvoiceListFixture()
        : DocumentListFixture(DocumentKind::invoice(), {"INV-1", "INV-2", "INV-3"},
                              &RegisterInvoiceWindows)
    {
    }
};

} // namespace

class tst_InvoiceList : public QObject
{
    Q_OBJECT

private slots:
    // An invoice opens once, whether from the selected row or by its ID.
    void openingRefusesAnInvoiceAlreadyOpen()
    {
        InvoiceListFixture f;
        QVERIFY(f.list);
        f.select("INV-1");
        f.run("Open Selected Item");
        QCOMPARE(f.editors(), 1);
        QVERIFY(IsInvoiceEntryModifierOpen("INV-1"));
        QCOMPARE(f.messages.messageTexts(), QStringList{});

        f.select("INV-1");
        f.run("Open Selected Item");
        // One answer per run: inv-1 names the open invoice in another case (127 again), nope names
        // none (142), and " INV-2 " opens after trimming.
        f.messages.inputAnswers << "inv-1"
                                << "nope"
                                << " INV-2 ";
        f.run("Open Item by ID");
        f.run("Open Item by ID");
        QCOMPARE(f.editors(), 1);
        QCOMPARE(f.messages.messageTexts(),
                 (QStringList{MessageText(127), MessageText(127), MessageText(142)}));

        f.run("Open Item by ID");
        QCOMPARE(f.editors(), 2);
        QVERIFY(IsInvoiceEntryModifierOpen("INV-2"));
    }

    // A copy starts from the chosen invoice, also one that is open.
    void copyingOpensTheEditorOnACopy()
    {
        InvoiceListFixture f;
        f.select("INV-1");
        f.run("Open Selected Item");
        f.select("INV-1");
        f.run("Copy Selected Item");
        f.messages.inputAnswers << "INV-2"
                                << "nope";
        f.run("Copy Item by ID");
        f.run("Copy Item by ID");
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(142)});
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::Input).first().title,
                 QStringLiteral("Copy an invoice"));

        // Copies are found among registered editors by their InvoiceCopy action; INV-1 and INV-2
        // keep one line each.
        QStringList copies;
        for (QWidget* editor : WindowRegistry::windowsNamed("frmInvoiceEntryModifier")) {
            if (editor->property("msInvoiceAction").toString() == QLatin1String("InvoiceCopy"))
                copies << editor->property("msInvoiceInternalUniqueID").toString();
        }
        QCOMPARE(copies.size(), 2);
        QVERIFY(IsInvoiceEntryModifierOpen("INV-1"));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoiceProduct WHERE "
                          "InvoiceInternalUniqueID IN (SELECT InvoiceInternalUniqueID FROM "
                          "tblInvoice WHERE InvoiceID IN ('INV-1', 'INV-2'))"),
                 2);
    }

    // A deletion takes the lines with it and gives their stock back when the
    // user says so; an open invoice is not deleted.
    void deletingGivesTheStockBackWhenAsked()
    {
        InvoiceListFixture f;
        // Only Quantity of the first product row returned is read; it stays 13 after the second
        // deletion because that deletion keeps the stock as it is.
        const auto stock = [&f] {
            return f.scalar("SELECT CAST(Quantity AS INTEGER) FROM tblProduct");
        };
        // The key is formatted into the SQL as an integer.
        const auto lines = [&f](const char* id) {
            return f.scalar(QStringLiteral("SELECT COUNT(*) FROM tblInvoiceProduct WHERE "
                                           "InvoiceInternalUniqueID = %1")
                                .arg(f.key(QString::fromLatin1(id)).toInt()));
        };

        f.select("INV-1");
        f.messages.yesNoAnswers << false; // not deleted after all
        f.run("Delete Selected Item");
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice"), 3);

        f.select("INV-1");
        f.messages.yesNoAnswers << true << true; // delete, and give the stock back
        f.run("Delete Selected Item");
        QVERIFY(!f.key("INV-1").isValid());
        QCOMPARE(stock(), 13);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoiceProduct"), 2);
        QCOMPARE(f.list->dataControl()->recordCount(), 2);

        // A tab, a trailing blank and a lower-case ID still find INV-2.
        f.messages.inputAnswers << "\tinv-2 ";
        f.messages.yesNoAnswers << true << false; // delete, keep the stock as it is
        f.run("Delete Item by ID");
        QVERIFY(!f.key("INV-2").isValid());
        QCOMPARE(stock(), 13);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoiceProduct"), 1);

        f.select("INV-3");
        f.run("Open Selected Item");
        // Cleared so only what follows is compared: the open INV-3 is refused as selected and as
        // typed (149 both times), and nope gives 142; its line and the stock stay.
        f.messages.clear();
        f.select("INV-3");
        f.run("Delete Selected Item");
        f.messages.inputAnswers << "INV-3"
                                << "nope";
        f.run("Delete Item by ID");
        f.run("Delete Item by ID");
        QCOMPARE(f.messages.messageTexts(),
                 (QStringList{MessageText(149), MessageText(149), MessageText(142)}));
        QCOMPARE(lines("INV-3"), 1);
        QCOMPARE(stock(), 13);
    }

    // With no row to work on, each command says why and does nothing.
    void commandsNeedARow_data()
    {
        // Rows give the command, whether the list is emptied first and the one message expected.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<int>("message");
        QTest::newRow("open, nothing selected") << "Open Selected Item" << false << 107;
        QTest::newRow("copy, nothing selected") << "Copy Selected Item" << false << 105;
        QTest::newRow("delete, nothing selected") << "Delete Selected Item" << false << 106;
        QTest::newRow("open, empty list") << "Open Selected Item" << true << 129;
        QTest::newRow("delete, empty list") << "Delete Selected Item" << true << 129;
    }
    void commandsNeedARow()
    {
        QFETCH(QString, command);
        QFETCH(bool, emptyList);
        QFETCH(int, message);
        InvoiceListFixture f;
        // A quick search for text no invoice contains leaves the list with no rows.
        if (emptyList) {
            f.list->searchBox()->setText("no such invoice");
            f.list->quickSearch();
        }
        f.list->grid()->clearSelection();
        f.run(command);
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(message)});
        QCOMPARE(f.editors(), 0);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice"), 3);
    }
};

ZAP_TEST_MAIN(tst_InvoiceList)
#include "tst_InvoiceList.moc"
