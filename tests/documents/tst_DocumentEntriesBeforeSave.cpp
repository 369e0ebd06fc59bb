/*
 * Checks that a value still being typed into a box of an invoice or quotation editor is stored
 * when the document is saved, whichever way the save is reached: Ctrl+S, the Save menu command, a
 * tool bar button, or answering yes to the close question. Each row first saves a two-line
 * document at rate 5 and reopens it for editing. It then types into one box without leaving it and
 * saves the chosen way. Finally it reads the header and lines back from the database and checks
 * that they agree with each other and with the window, if one is still open. Because a failing
 * QCOMPARE inside a helper returns only from that helper, the tests check QTest::currentTestFailed
 * after each helper call.
 */
#include "EditorTyping.h"

#include "DateBoxes.h"
#include "DateText.h"
#include "DocumentFigures.h"

#include <QApplication>
#include <QToolBar>

namespace {

// A saved document of two lines at the rate 5, open again in its editor.
void reopenSavedDocument(Fixture& f, DocumentEditor*& editor, QString& key)
{
    // The key is read from the new document so that the same row can be opened again with "Edit"
    // once it is saved.
    editor = f.open("AddNew");
    key = editor->documentKey();
    f.addLine(editor, f.addProduct("A"));
    f.addLine(editor, f.addProduct("B"));
    typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "5");
    editor->processMenuCommand("Save");
    // Closing before reopening makes the "Edit" editor load the stored rows rather than carry over
    // this window's state.
    f.closeAnswering(editor, false);
    editor = f.open("Edit", key);
    // Both lines take the header rate 5, so the reopened document starts as "5/5"; on a mismatch
    // only this helper returns.
    QCOMPARE(f.rates(key), QString("5/5"));
}

void clickTool(DocumentEditor* editor, const QString& text)
{
    // Looks up the tool bar action by its data text, for example "Save and Close" taken from the
    // way "tool bar Save and Close", and clicks its widget so the button's own click path runs.
    auto* bar = child<QToolBar>(editor, "ctbToolBar");
    for (QAction* action : bar->actions()) {
        if (action->data().toString() == text) {
            QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
            return;
        }
    }
    // No action carries that data text, so the row fails instead of passing without saving.
    QFAIL(qPrintable("no tool " + text));
}

// The stored header against its own lines and dates, and against the window
// when it is still open on the document.
void checkStoredDocumentAgrees(const Fixture& f, const QString& key, DocumentEditor* open)
{
    const DocumentKind& k = f.kind;
    // The document key is bound as a 64-bit integer parameter, and the column or expression is put
    // into the SQL text.
    const QVariantList keyValue{key.toLongLong()};
    const auto header = [&](const QString& column) {
        return f.db.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, k.headerTable, k.keyField),
            keyValue);
    };
    const auto lines = [&](const QString& expression) {
        return f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(expression, k.linesTable, k.keyField),
                           keyValue);
    };
    // Every line must carry the header rate, so both the lowest and the highest DiscountRate are
    // compared with it.
    const double rate = header("ProductUniversalDiscountRate").toDouble();
    QCOMPARE(lines("COUNT(*)").toInt(), 2);
    QCOMPARE(lines("MIN(DiscountRate)").toDouble(), rate);
    QCOMPARE(lines("MAX(DiscountRate)").toDouble(), rate);
    // Each line's discounted amount is summed and then rounded to cents; for example, price 10,
    // quantity 3 and rate 5 give 30 × 95 / 100 = 28.5.
    const double subTotal =
        lines("ROUND(SUM(UnitPrice * PurchasedQuantity * (100 - DiscountRate) / 100.0), 2)")
            .toDouble();
    // Tax is charged on each line's discounted amount at that line's TaxRate, summed, then rounded
    // once.
    const double tax = lines("ROUND(SUM(UnitPrice * PurchasedQuantity * (100 - DiscountRate) / "
                             "100.0 * TaxRate / 100.0), 2)")
                           .toDouble();
    QCOMPARE(header("SubTotal").toDouble(), subTotal);
    QCOMPARE(header("Tax").toDouble(), tax);
    // Only kinds with a deposit subtract one; for the others the deposit counts as 0.
    const double deposit = k.hasDeposit ? header("Deposit").toDouble() : 0;
    QCOMPARE(header(k.name + "Total").toDouble(), subTotal + tax +
                                                      header("FreightCost").toDouble() +
                                                      header("Others").toDouble() - deposit);
    const QDate date = DateText::toDate(header(k.datePrefix + "Date").toString());
    const QDate due = DateText::toDate(header(k.duePrefix + "Date").toString());
    // The due date must be the document date moved forward by the stored payment terms in days.
    QCOMPARE(due, date.addDays(header("PaymentTerms").toInt()));
    // The window checks are skipped when the window is gone or now shows a different document, as
    // after "Save and New".
    if (!open || open->documentKey() != key)
        return;
    QCOMPARE(DocumentFigures::readAmount(child<QLineEdit>(open, k.subTotalBox)->text())->toDouble(),
             subTotal);
    QCOMPARE(child<QLineEdit>(open, "txtProductUniversalDiscountRate")->text().toDouble(), rate);
    QCOMPARE(child<DateBox>(open, k.dueBox)->date(), due);
}

} // namespace

// The box being typed in takes effect before every way of saving the document.
class tst_DocumentEntriesBeforeSave : public QObject
{
    Q_OBJECT

private slots:
    // Whichever way a save is reached, the box being typed in takes effect
    // first: the stored header, its lines, its figures and dates agree. Terms
    // that are an entry of the list, or the start of one, are the user's too.
    void typedValueTakesEffectBeforeTheSave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("way");
        // The discount rate box is tried with every way of saving; the terms and freight boxes are
        // tried with Ctrl+S and Save and Close only.
        const struct
        {
            const char* box;
            const char* typed;
            const char* column;
            QStringList ways;
        } cases[] = {
            {"txtProductUniversalDiscountRate",
             "9",
             "ProductUniversalDiscountRate",
             {"tool bar Save and Close", "Ctrl+S", "menu Save", "tool bar Save and New",
              "Yes to the close question", "tool bar Export"}},
            {"cboPaymentTerms", "45", "PaymentTerms", {"Ctrl+S", "tool bar Save and Close"}},
            {"cboPaymentTerms", "60", "PaymentTerms", {"Ctrl+S", "tool bar Save and Close"}},
            {"cboPaymentTerms", "6", "PaymentTerms", {"Ctrl+S", "tool bar Save and Close"}},
            {"txtFreightCost", "7", "FreightCost", {"Ctrl+S", "tool bar Save and Close"}},
        };
        // One row is added for each kind, case and way, named after all three.
        for (const char* kind : {"invoice", "quotation"}) {
            for (const auto& c : cases) {
                for (const QString& way : c.ways) {
                    QTest::addRow("%s, %s %s, %s", kind, c.box, c.typed, qPrintable(way))
                        << QString::fromLatin1(kind) << c.box << c.typed << c.column << way;
                }
            }
        }
    }
    void typedValueTakesEffectBeforeTheSave()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, way);
        Fixture f(kind);
        DocumentEditor* editor = nullptr;
        QString key;
        reopenSavedDocument(f, editor, key);
        if (QTest::currentTestFailed())
            return;

        // Focus stays in the box, so only the save itself can carry the typed value into the
        // document.
        typeWithoutLeaving(editor, entryBox(editor, box), typed);
        // The guarded pointer becomes null if a way of saving closes and deletes the window, which
        // the later checks rely on.
        QPointer<DocumentEditor> window = editor;
        if (way == QLatin1String("Ctrl+S")) {
            // The key goes to whichever widget has focus, which is the box still being typed in.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else if (way == QLatin1String("menu Save")) {
            editor->findChild<QAction*>("Save")->trigger();
        } else if (way == QLatin1String("Yes to the close question")) {
            // Queues a yes answer for the question the close raises.
            f.messages.yesNoAnswers << true;
            editor->close();
        } else {
            // Strips the "tool bar " prefix, leaving the action's data text.
            clickTool(editor, way.mid(QStringLiteral("tool bar ").size()));
        }
        // Runs pending deferred deletions so that a window closed by the save is really deleted
        // and the guarded pointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every typed value here is accepted, so no message may have been shown.
        QVERIFY(f.messages.messageTexts().isEmpty());
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(column, f.kind.headerTable, f.kind.keyField),
                             {key.toLongLong()})
                     .toDouble(),
                 typed.toDouble());
        checkStoredDocumentAgrees(f, key, window);
        if (QTest::currentTestFailed())
            return;
        // Whatever the window does as it closes or goes on, the stored document stays so.
        if (window)
            f.closeAnswering(window, false);
        checkStoredDocumentAgrees(f, key, nullptr);
    }

    // An entry chosen from the terms list with the keyboard takes effect as
    // a typed one does.
    void chosenTermsTakeEffectBeforeTheSave_data() { addKinds(); }
    void chosenTermsTakeEffectBeforeTheSave()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = nullptr;
        QString key;
        reopenSavedDocument(f, editor, key);
        if (QTest::currentTestFailed())
            return;
        auto* terms = child<QComboBox>(editor, "cboPaymentTerms");
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        terms->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(terms->hasFocus());
        // Down chooses the entry after the one shown.
        const QString chosen = terms->itemText(terms->findText(terms->currentText()) + 1);
        QVERIFY(!chosen.isEmpty() && chosen != terms->currentText());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(terms->currentText(), chosen);
        // Ctrl+S is sent while the terms list still has focus, so the save must take the chosen
        // entry.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.messages.messageTexts().isEmpty());
        // Terms are compared as text, because the chosen entry is an item of the list.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT PaymentTerms FROM %1 WHERE %2 = ?")
                                 .arg(f.kind.headerTable, f.kind.keyField),
                             {key.toLongLong()})
                     .toString(),
                 chosen);
        checkStoredDocumentAgrees(f, key, editor);
    }
};

QTEST_MAIN(tst_DocumentEntriesBeforeSave)
#include "tst_DocumentEntriesBeforeSave.moc"
