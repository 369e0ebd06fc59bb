/*
 * Tests what the invoice and quotation editors do with entries they refuse. Discount rate,
 * freight, other charges, payment terms and spot rate are typed in and left by Tab, Return, a
 * click or Ctrl+S. The tests check that each refusal shows one message, that the box falls back to
 * a set value, and that totals and due dates follow. Some tests swap the scripted message service
 * for real message boxes answered by a watcher, to see focus and the clipboard behave as with a
 * user. Stored documents whose terms are no number of days must open with the default terms, keep
 * their stored dates and save what they show.
 */
#include "EditorTyping.h"

#include "DateBoxes.h"
#include "MessageBoxUser.h"
#include "Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>

// What the user types into the editors, checked at once, and what stored values that are
// refused give way to.
class tst_DocumentEditorEntries : public QObject
{
    Q_OBJECT

private slots:
    void typedRatesAndChargesAreCheckedAtOnce_data() { addKinds(); }
    void typedRatesAndChargesAreCheckedAtOnce()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        const QString a = f.addProduct("A", 5);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        f.addLine(editor, a);
        // The rate box starts at the default collective rate of 10.
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");

        // Letters are refused with message 160, and both the box and the line drop to 0, not back
        // to 10.
        typeInto(rate, "abc");
        QCOMPARE(f.lastMessage(), MessageText(160));
        QCOMPARE(rate->text(), QString("0"));
        QCOMPARE(f.rates(key), QString("0"));
        // A rate above 100 gets the same handling: a second message, and the box again at 0.
        typeInto(rate, "101");
        QCOMPARE(f.messages.messageTexts().size(), 2);
        QCOMPARE(rate->text(), QString("0"));

        auto* freight = child<QLineEdit>(editor, "txtFreightCost");
        auto* total = child<QLineEdit>(editor, QStringLiteral("txt%1Total").arg(f.kind.name));
        typeInto(freight, "-0.2");
        QCOMPARE(f.lastMessage(), MessageText(f.kind.freightMessage));
        QCOMPARE(freight->text(), QString("0"));
        // 10.50 fits one unit at 10 with no discount plus the product's tax rate of 5; the refused
        // freight adds nothing.
        QCOMPARE(total->text(), QString("10.50"));
        typeInto(child<QLineEdit>(editor, "txtOthers"), "x");
        // A refused other charge leaves the total as it was.
        QCOMPARE(f.lastMessage(), MessageText(158));
        QCOMPARE(total->text(), QString("10.50"));

        // A rate typed for one line stays when the box is left untouched.
        f.db.exec(QStringLiteral("UPDATE %1 SET DiscountRate = 3").arg(f.kind.linesTable));
        // Emitted without setModified, so the box counts as left untouched and the lines keep the
        // 3 written straight into the table.
        emit rate->editingFinished();
        QCOMPARE(f.rates(key), QString("3"));
    }

    void paymentTermsAreCheckedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("terms");
        for (const char* kind : {"invoice", "quotation"}) {
            QTest::addRow("%s, letters", kind) << QString::fromLatin1(kind) << "abc";
            QTest::addRow("%s, negative", kind) << QString::fromLatin1(kind) << "-3";
            QTest::addRow("%s, empty", kind) << QString::fromLatin1(kind) << "";
        }
    }
    void paymentTermsAreCheckedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, terms);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        auto* box = child<QComboBox>(editor, "cboPaymentTerms");
        auto* date = child<DateBox>(editor, f.kind.dateBox);
        // The date is typed and left with Tab, so the date box handles its own entry before the
        // terms are touched.
        typeWithoutLeaving(editor, date, QStringLiteral("1/31/24"));
        QTest::keyClick(date, Qt::Key_Tab);
        typeInto(box->lineEdit(), terms);
        // Every kind of bad terms gives message 159 and puts back the default of 30.
        QCOMPARE(f.lastMessage(), MessageText(159));
        QCOMPARE(box->currentText(), QString("30"));
        // The due date comes from the default terms: 31 January 2024 plus 30 days is 1 March,
        // since February has 29 days.
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->date(), QDate(2024, 3, 1));
    }

    // A refused entry shows its message once, however the box is left, with
    // message boxes that take the focus as the real ones do.
    void refusedEntryShowsOneMessage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("after");
        for (const char* kind : {"invoice", "quotation"}) {
            const QString k = QString::fromLatin1(kind);
            // The freight message number depends on the kind, as the Fixture's kind also carries
            // it.
            const int freight = k == QLatin1String("invoice") ? 103 : 703;
            QTest::addRow("%s, negative freight, Tab", kind) << k << "txtFreightCost"
                                                             << "-0.4"
                                                             << "Tab" << freight << "0";
            QTest::addRow("%s, negative freight, Return", kind) << k << "txtFreightCost"
                                                                << "-0.4"
                                                                << "Return" << freight << "0";
            QTest::addRow("%s, negative freight, click into others", kind)
                << k << "txtFreightCost"
                << "-0.4"
                << "click txtOthers" << freight << "0";
            QTest::addRow("%s, letters in others, Tab", kind) << k << "txtOthers"
                                                              << "abc"
                                                              << "Tab" << 158 << "0";
            // A freight that is too big gets its own message, but the text stays as typed.
            QTest::addRow("%s, freight too big, Tab", kind) << k << "txtFreightCost"
                                                            << "3000000000"
                                                            << "Tab" << 902 << "3000000000";
            QTest::addRow("%s, rate above 100, Return", kind)
                << k << "txtProductUniversalDiscountRate"
                << "101"
                << "Return" << 160 << "0";
            QTest::addRow("%s, letters in terms, Return", kind) << k << "cboPaymentTerms"
                                                                << "abc"
                                                                << "Return" << 159 << "30";
            // A save does not go on over an entry it has just refused.
            QTest::addRow("%s, rate above 100, Ctrl+S", kind)
                << k << "txtProductUniversalDiscountRate"
                << "101"
                << "Ctrl+S" << 160 << "0";
            QTest::addRow("%s, freight too big, Ctrl+S", kind) << k << "txtFreightCost"
                                                               << "3000000000"
                                                               << "Ctrl+S" << 902 << "3000000000";
        }
        // Only invoices have a spot rate box, so this row is not repeated for quotations; the box
        // falls back to 1.
        QTest::newRow("invoice, spot rate above 100, Return") << "invoice"
                                                              << "txtSpotRate"
                                                              << "150"
                                                              << "Return" << 161 << "1";
    }
    void refusedEntryShowsOneMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(int, message);
        // Declared before the Fixture so it is destroyed after it, and it can still answer any box
        // that comes up while the Fixture unloads the windows.
        MessageBoxUser user;
        Fixture f(kind);
        // Removes the scripted service the Fixture installed, so messages come up as real boxes
        // for the user object to record.
        MessageService::install(nullptr);
        DocumentEditor* editor = f.open("AddNew");
        QLineEdit* entry = entryBox(editor, box);
        typeWithoutLeaving(editor, entry, typed);
        if (leave == QLatin1String("Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (leave == QLatin1String("Return"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (leave == QLatin1String("Ctrl+S"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(child<QLineEdit>(editor, leave.section(' ', 1)), Qt::LeftButton);
        QTRY_VERIFY(!user.texts.isEmpty());
        // A second box would come up as the first one goes, or from what that posts.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Runs events posted after the last box closed, so a late second message is counted before
        // the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(user.texts, QStringList{MessageText(message)});
        QTEST(entry->text(), "after");
        // The editor is still in its add-new action after every way of leaving.
        QCOMPARE(editor->action(), f.kind.addNewAction());
    }

    // Ctrl+C in the message that refuses a rate, Enter, then Ctrl+V in the footer. Qt's
    // message box copies nothing here, and the clipboard holds what X gives when no program
    // holds it, data of no format: Qt's own multi-line box read the first of its formats
    // and ended the program. The footer keeps its text; a text copied then goes in.
    void aMessageBoxCopyPastedIntoTheFooter()
    {
        // The clipboard starts out holding data with no format, before the message box's Ctrl+C.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QStringList shown;
        ModalWindowWatch user(true, [&shown](QWidget* window) {
            // Only message boxes are handled; other modal windows are left alone.
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box)
                return;
            shown << box->text();
            // The keys go to the focused widget, which is inside the box while it holds the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // Invoice only, because the footer control is named for invoices.
        Fixture f(QStringLiteral("invoice"));
        MessageService::install(nullptr);
        DocumentEditor* editor = f.open("AddNew");
        QLineEdit* rate = entryBox(editor, "txtProductUniversalDiscountRate");
        // A slash is refused as a rate, which brings up the box handled above.
        typeWithoutLeaving(editor, rate, QStringLiteral("/"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(shown, QStringList{MessageText(160)});
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The click into the footer gives the editor the activation back, as a window
        // manager does.
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));

        auto* footer = child<QPlainTextEdit>(editor, "txtInvoiceFooter");
        // A plain text edit takes its mouse input on its viewport, so the click goes there.
        QTest::mouseClick(footer->viewport(), Qt::LeftButton);
        QTRY_VERIFY(footer->hasFocus());
        // With the cursor at the end, a paste appends, so the texts before and after can be
        // compared directly.
        footer->moveCursor(QTextCursor::End);
        const QString before = footer->toPlainText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // Nothing from the format-less clipboard goes into the footer.
        QCOMPARE(footer->toPlainText(), before);
        QGuiApplication::clipboard()->setText(QStringLiteral(" Thank you."));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(footer->toPlainText(), before + QStringLiteral(" Thank you."));
    }

    // Stored terms that are no days (empty, letters, below zero) open as the
    // default terms with message 159, in a stored and in a copied document;
    // the dates stay as stored, and a save keeps what the window shows.
    void storedTermsThatAreNoDaysGiveWayToTheDefault_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown");
        for (const char* kind : {"invoice", "quotation"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::addRow("%s, empty, stored", kind) << k << ""
                                                     << "Edit"
                                                     << "30";
            QTest::addRow("%s, empty, copied", kind) << k << ""
                                                     << "Copy"
                                                     << "30";
            QTest::addRow("%s, letters", kind) << k << "abc"
                                               << "Edit"
                                               << "30";
            QTest::addRow("%s, below zero", kind) << k << "-3"
                                                  << "Edit"
                                                  << "30";
            QTest::addRow("%s, days", kind) << k << "45"
                                            << "Edit"
                                            << "45";
        }
    }
    void storedTermsThatAreNoDaysGiveWayToTheDefault()
    {
        QFETCH(QString, kind);
        QFETCH(QString, stored);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        Fixture f(kind);
        const QString key = f.storedDocument(
            QStringLiteral("PaymentTerms = ?, %date = '2026/12/01', %due = '2027/01/10'"),
            {stored});
        // Drops the messages from creating and saving the document, so only those from opening
        // count.
        f.messages.clear();

        DocumentEditor* editor = f.open(action, key);
        QCOMPARE(f.messages.messageTexts(),
                 shown == stored ? QStringList() : QStringList{MessageText(159)});
        QCOMPARE(child<QComboBox>(editor, "cboPaymentTerms")->currentText(), shown);
        QCOMPARE(child<DateBox>(editor, f.kind.dateBox)->date(), QDate(2026, 12, 1));
        // The due date is not recomputed from the default terms: 1 December 2026 plus 30 days
        // would be 31 December, yet 10 January stays.
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->date(), QDate(2027, 1, 10));
        // The save writes the terms the window shows, so a bad stored value becomes 30 and 45
        // stays 45.
        editor->processMenuCommand("Save");
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT PaymentTerms FROM %1 WHERE %2 = ?")
                                 .arg(f.kind.headerTable, f.kind.keyField),
                             {editor->documentKey().toLongLong()})
                     .toString(),
                 shown);
    }
};

// Builds the application object and runs every slot, once for each data row.
QTEST_MAIN(tst_DocumentEditorEntries)
#include "tst_DocumentEditorEntries.moc"
