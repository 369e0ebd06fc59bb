#include "EditorTyping.h"

#include "DateBoxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenuBar>

// The payment terms, currencies and dates of the editors as the user types and chooses them.
class tst_DocumentTermsAndDates : public QObject
{
    Q_OBJECT

private slots:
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
};

QTEST_MAIN(tst_DocumentTermsAndDates)
#include "tst_DocumentTermsAndDates.moc"
