#include "DocumentEditorFixture.h"

#include "DateBoxes.h"
#include "DateText.h"
#include "DocumentFigures.h"
#include "MessageBoxUser.h"
#include "Messages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QToolBar>

namespace {

// A saved document of two lines at the rate 5, open again in its editor.
void reopenSavedDocument(Fixture& f, DocumentEditor*& editor, QString& key)
{
    editor = f.open("AddNew");
    key = editor->documentKey();
    f.addLine(editor, f.addProduct("A"));
    f.addLine(editor, f.addProduct("B"));
    typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "5");
    editor->processMenuCommand("Save");
    f.closeAnswering(editor, false);
    editor = f.open("Edit", key);
    QCOMPARE(f.rates(key), QString("5/5"));
}

// The editor active with the focus in box, as after a click into it, and text
// typed over what it showed; the box is not left.
void typeWithoutLeaving(DocumentEditor* editor, QLineEdit* box, const QString& text)
{
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    box->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);
}

QLineEdit* entryBox(DocumentEditor* editor, const QString& name)
{
    if (auto* combo = editor->findChild<QComboBox*>(name))
        return combo->lineEdit();
    return child<QLineEdit>(editor, name);
}

void clickTool(DocumentEditor* editor, const QString& text)
{
    auto* bar = child<QToolBar>(editor, "ctbToolBar");
    for (QAction* action : bar->actions()) {
        if (action->data().toString() == text) {
            QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable("no tool " + text));
}

// The stored header against its own lines and dates, and against the window
// when it is still open on the document.
void checkStoredDocumentAgrees(const Fixture& f, const QString& key, DocumentEditor* open)
{
    const DocumentKind& k = f.kind;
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
    const double rate = header("ProductUniversalDiscountRate").toDouble();
    QCOMPARE(lines("COUNT(*)").toInt(), 2);
    QCOMPARE(lines("MIN(DiscountRate)").toDouble(), rate);
    QCOMPARE(lines("MAX(DiscountRate)").toDouble(), rate);
    const double subTotal =
        lines("ROUND(SUM(UnitPrice * PurchasedQuantity * (100 - DiscountRate) / 100.0), 2)")
            .toDouble();
    const double tax = lines("ROUND(SUM(UnitPrice * PurchasedQuantity * (100 - DiscountRate) / "
                             "100.0 * TaxRate / 100.0), 2)")
                           .toDouble();
    QCOMPARE(header("SubTotal").toDouble(), subTotal);
    QCOMPARE(header("Tax").toDouble(), tax);
    const double deposit = k.hasDeposit ? header("Deposit").toDouble() : 0;
    QCOMPARE(header(k.name + "Total").toDouble(), subTotal + tax +
                                                      header("FreightCost").toDouble() +
                                                      header("Others").toDouble() - deposit);
    const QDate date = DateText::toDate(header(k.datePrefix + "Date").toString());
    const QDate due = DateText::toDate(header(k.duePrefix + "Date").toString());
    QCOMPARE(due, date.addDays(header("PaymentTerms").toInt()));
    if (!open || open->documentKey() != key)
        return;
    QCOMPARE(DocumentFigures::readAmount(child<QLineEdit>(open, k.subTotalBox)->text())->toDouble(),
             subTotal);
    QCOMPARE(child<QLineEdit>(open, "txtProductUniversalDiscountRate")->text().toDouble(), rate);
    QCOMPARE(child<DateBox>(open, k.dueBox)->date(), due);
}

} // namespace

// What the user types into the editors: checked at once, in effect before
// every command, and what stored values that are refused give way to.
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
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");

        typeInto(rate, "abc");
        QCOMPARE(f.lastMessage(), MessageText(160));
        QCOMPARE(rate->text(), QString("0"));
        QCOMPARE(f.rates(key), QString("0"));
        typeInto(rate, "101");
        QCOMPARE(f.messages.messageTexts().size(), 2);
        QCOMPARE(rate->text(), QString("0"));

        auto* freight = child<QLineEdit>(editor, "txtFreightCost");
        auto* total = child<QLineEdit>(editor, QStringLiteral("txt%1Total").arg(f.kind.name));
        typeInto(freight, "-0.2");
        QCOMPARE(f.lastMessage(), MessageText(f.kind.freightMessage));
        QCOMPARE(freight->text(), QString("0"));
        QCOMPARE(total->text(), QString("10.50"));
        typeInto(child<QLineEdit>(editor, "txtOthers"), "x");
        QCOMPARE(f.lastMessage(), MessageText(158));
        QCOMPARE(total->text(), QString("10.50"));

        // A rate typed for one line stays when the box is left untouched.
        f.db.exec(QStringLiteral("UPDATE %1 SET DiscountRate = 3").arg(f.kind.linesTable));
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
        typeWithoutLeaving(editor, date, QStringLiteral("1/31/24"));
        QTest::keyClick(date, Qt::Key_Tab);
        typeInto(box->lineEdit(), terms);
        QCOMPARE(f.lastMessage(), MessageText(159));
        QCOMPARE(box->currentText(), QString("30"));
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->date(), QDate(2024, 3, 1));
    }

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

        typeWithoutLeaving(editor, entryBox(editor, box), typed);
        QPointer<DocumentEditor> window = editor;
        if (way == QLatin1String("Ctrl+S")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else if (way == QLatin1String("menu Save")) {
            editor->findChild<QAction*>("Save")->trigger();
        } else if (way == QLatin1String("Yes to the close question")) {
            f.messages.yesNoAnswers << true;
            editor->close();
        } else {
            clickTool(editor, way.mid(QStringLiteral("tool bar ").size()));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.messages.messageTexts().isEmpty());
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT PaymentTerms FROM %1 WHERE %2 = ?")
                                 .arg(f.kind.headerTable, f.kind.keyField),
                             {key.toLongLong()})
                     .toString(),
                 chosen);
        checkStoredDocumentAgrees(f, key, editor);
    }

    // The terms list goes by the number of days, and Down and Up choose the
    // next higher and lower number, also from terms typed that are no entry.
    void termsStepByTheNumberOfDays_data() { addKinds(); }
    void termsStepByTheNumberOfDays()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        auto* terms = child<QComboBox>(editor, "cboPaymentTerms");
        const QDate date = child<DateBox>(editor, f.kind.dateBox)->date();
        auto* due = child<DateBox>(editor, f.kind.dueBox);
        QStringList entries;
        for (int row = 0; row < terms->count(); ++row)
            entries << terms->itemText(row);
        QCOMPARE(entries, QStringList({"0", "7", "14", "30", "60", "90"}));
        for (const auto& [key, chosen] :
             {std::pair{Qt::Key_Down, "60"}, std::pair{Qt::Key_Up, "30"}}) {
            typeWithoutLeaving(editor, terms->lineEdit(), "45");
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(terms->currentText(), QString::fromLatin1(chosen));
            QCOMPARE(due->date(), date.addDays(QString::fromLatin1(chosen).toInt()));
        }
        QVERIFY(f.messages.log.isEmpty());
    }

    // Terms typed that are no entry stay when the user opens the list to look
    // and closes it again with Enter or Esc: the due date follows the typed
    // terms, and the save keeps them.
    void typedTermsOutlastALookAtTheList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("closing");
        for (const char* kind : {"invoice", "quotation"}) {
            QTest::addRow("%s, Enter", kind) << kind << int(Qt::Key_Return);
            QTest::addRow("%s, Esc", kind) << kind << int(Qt::Key_Escape);
        }
    }
    void typedTermsOutlastALookAtTheList()
    {
        QFETCH(QString, kind);
        QFETCH(int, closing);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        auto* terms = child<QComboBox>(editor, "cboPaymentTerms");
        const QDate date = child<DateBox>(editor, f.kind.dateBox)->date();
        auto* due = child<DateBox>(editor, f.kind.dueBox);
        typeWithoutLeaving(editor, terms->lineEdit(), "45");
        QTest::keyClick(terms->lineEdit(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(terms->view()->isVisible());
        QTest::keyClick(terms->view(), Qt::Key(closing));
        QTRY_VERIFY(!terms->view()->isVisible());
        QCOMPARE(terms->currentText(), QStringLiteral("45"));
        QCOMPARE(due->date(), date.addDays(45));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.messages.log.isEmpty());
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT PaymentTerms FROM %1 WHERE %2 = ?")
                                 .arg(f.kind.headerTable, f.kind.keyField),
                             {key.toLongLong()})
                     .toString(),
                 QStringLiteral("45"));
        QCOMPARE(due->date(), date.addDays(45));
    }

    // A currency typed by its code is that currency, as if chosen from the
    // list, when the box is left and when a save comes first; any other text
    // stays as typed.
    void aCurrencyTypedByItsCodeIsThatCurrency_data() { addKinds(); }
    void aCurrencyTypedByItsCodeIsThatCurrency()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        auto* base = child<QComboBox>(editor, "cboBaseCurrency");
        auto* reporting = child<QComboBox>(editor, "cboReportingCurrency");
        const auto entry = [base](const char* code) {
            return base->itemText(base->findText(QString::fromLatin1(code), Qt::MatchStartsWith));
        };
        QVERIFY(entry("EUR").startsWith(QStringLiteral("EUR (")));
        child<QLineEdit>(editor, "txtSpotRate")->setText(QStringLiteral("2"));

        typeWithoutLeaving(editor, base->lineEdit(), "eur");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(base->currentText(), entry("EUR"));
        typeWithoutLeaving(editor, reporting->lineEdit(), "Eur");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(reporting->currentText(), entry("EUR"));
        // The same currency in both boxes, as when chosen from the lists.
        QCOMPARE(child<QLineEdit>(editor, "txtSpotRate")->text(), QStringLiteral("1"));
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT BaseCurrency || '/' || ReportingCurrency "
                                            "FROM %1 WHERE %2 = ?")
                                 .arg(f.kind.headerTable, f.kind.keyField),
                             {key.toLongLong()})
                     .toString(),
                 entry("EUR") + QLatin1Char('/') + entry("EUR"));

        typeWithoutLeaving(editor, base->lineEdit(), "Euro");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(base->currentText(), QStringLiteral("Euro"));
        QVERIFY(f.messages.log.isEmpty());
    }

    // Dates typed into an editor's date boxes over the date chosen are the
    // dates saved by Ctrl+S. A day that its month lacks is told, the box keeps
    // the focus with the text chosen, and the date saved before stays until a
    // date is typed.
    void typedDatesAreSaved_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        for (const char* kind : {"invoice", "quotation"}) {
            const DocumentKind& k = QLatin1String(kind) == QLatin1String("invoice")
                                        ? DocumentKind::invoice()
                                        : DocumentKind::quotation();
            QStringList boxes{k.dateBox, k.dueBox};
            if (k.name == QLatin1String("Invoice"))
                boxes << QStringLiteral("dtpShippingDate");
            for (const QString& box : boxes)
                QTest::addRow("%s %s", kind, qPrintable(box)) << QString::fromLatin1(kind) << box;
        }
    }
    void typedDatesAreSaved()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        auto* date = child<DateBox>(editor, box);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        date->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(date->hasFocus());
        // Ctrl+S, once the menus take keys again after the last command.
        const auto save = [editor] {
            QTRY_VERIFY(child<QMenuBar>(editor, "ctbMenu")->isEnabled());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        };
        const auto typeAndSave = [&save](const QString& text) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), text);
            save();
        };
        const auto stored = [&] {
            return f.db
                .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(box.mid(3), f.kind.headerTable, f.kind.keyField),
                        {key.toLongLong()})
                .toString();
        };
        const struct
        {
            const char* typed;
            const char* stored;
        } cases[] = {{"12/05/26", "2026/12/05"}, {"3/15/26", "2026/03/15"},
                     {"11/30/26", "2026/11/30"}, {"1/5/27", "2027/01/05"},
                     {"12/5/26", "2026/12/05"},  {"9/17/2077", "2077/09/17"},
                     {"121526", "2026/12/15"}};
        for (const auto& c : cases) {
            typeAndSave(QString::fromLatin1(c.typed));
            QCOMPARE(stored(), QString::fromLatin1(c.stored));
        }
        QVERIFY(f.messages.log.isEmpty());

        typeAndSave(QStringLiteral("2/30/26"));
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{QStringLiteral(
                     "\"2/30/26\" is not a date: the days of February 2026 are 1 to 28.")});
        QCOMPARE(stored(), QStringLiteral("2026/12/15"));
        QVERIFY(date->hasFocus());
        QCOMPARE(date->selectedText(), QStringLiteral("2/30/26"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2/28/26"));
        save();
        QCOMPARE(stored(), QStringLiteral("2026/02/28"));
        QCOMPARE(f.messages.log.size(), 1);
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
        MessageBoxUser user;
        Fixture f(kind);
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
        QCoreApplication::processEvents();
        QCOMPARE(user.texts, QStringList{MessageText(message)});
        QTEST(entry->text(), "after");
        QCOMPARE(editor->action(), f.kind.addNewAction());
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
        f.messages.clear();

        DocumentEditor* editor = f.open(action, key);
        QCOMPARE(f.messages.messageTexts(),
                 shown == stored ? QStringList() : QStringList{MessageText(159)});
        QCOMPARE(child<QComboBox>(editor, "cboPaymentTerms")->currentText(), shown);
        QCOMPARE(child<DateBox>(editor, f.kind.dateBox)->date(), QDate(2026, 12, 1));
        QCOMPARE(child<DateBox>(editor, f.kind.dueBox)->date(), QDate(2027, 1, 10));
        editor->processMenuCommand("Save");
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT PaymentTerms FROM %1 WHERE %2 = ?")
                                 .arg(f.kind.headerTable, f.kind.keyField),
                             {editor->documentKey().toLongLong()})
                     .toString(),
                 shown);
    }
};

QTEST_MAIN(tst_DocumentEditorEntries)
#include "tst_DocumentEditorEntries.moc"
