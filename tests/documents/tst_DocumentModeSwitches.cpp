#include "EditorTyping.h"

// Every discount mode of the invoice and quotation editors chosen after every other.
class tst_DocumentModeSwitches : public QObject
{
    Q_OBJECT

private slots:
    // Every mode chosen after every other: the lines follow the mode, never
    // the text another mode left in the box.
    void modeSwitchFromEachMode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("rates");
        const QString modes[] = {kCollective, kCustomerMode, kProductMode, kZero};
        // Lines of products A and B (own rates 5 and 7) on a new document whose
        // rate box shows the collective rate 10; no customer. The lines change
        // only when the box's text does; a new invoice has no individual rates
        // to go back to, a new quotation takes its products' rates.
        const char* const expected[2][4][4] = {{{"5/7", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "0/0", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "0/0", "0/0"}},
                                               {{"5/7", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"}}};
        for (int k = 0; k < 2; ++k) {
            const char* kind = k == 0 ? "invoice" : "quotation";
            for (int from = 0; from < 4; ++from) {
                for (int to = 0; to < 4; ++to) {
                    QTest::addRow("%s: %s to %s", kind, qPrintable(modes[from]),
                                  qPrintable(modes[to]))
                        << QString::fromLatin1(kind) << modes[from] << modes[to]
                        << QString::fromLatin1(expected[k][from][to]);
                }
            }
        }
    }
    void modeSwitchFromEachMode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f(kind);
        const QString a = f.addProduct("A", 5);
        const QString b = f.addProduct("B", 7);
        DocumentEditor* editor = f.open("AddNew");
        f.addLine(editor, a);
        f.addLine(editor, b);
        chooseMode(editor, from);
        chooseMode(editor, to);
        QTEST(f.rates(editor->documentKey()), "rates");
        QVERIFY(f.messages.log.isEmpty());
    }
};

QTEST_MAIN(tst_DocumentModeSwitches)
#include "tst_DocumentModeSwitches.moc"
