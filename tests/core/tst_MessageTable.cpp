/*
 * Checks the message table against a fixed list of ids. The table must hold exactly those ids in
 * ascending order, each with non-blank text. Ids beside a range or in a gap between ranges must
 * have no text, and a sample of texts must match word for word. Both overloads of MessageText, by
 * int and by number string, are compared with MessageTable::text so the three lookups agree.
 */
#include "MessageTable.h"

#include <QtTest>

namespace {

// Exactly the ids the program uses.
QList<int> listedIds()
{
    // The list is built in ascending order from inclusive ranges and single ids, because the
    // comparison with MessageTable::ids() depends on order.
    QList<int> ids;
    auto range = [&ids](int from, int to) {
        for (int i = from; i <= to; ++i)
            ids << i;
    };
    range(101, 166);
    range(201, 212);
    range(301, 318);
    range(401, 414);
    ids << 417;
    range(501, 515);
    range(601, 617);
    range(701, 703);
    range(705, 707);
    ids << 722;
    range(725, 727);
    ids << 729;
    range(740, 743);
    range(745, 754);
    range(801, 804);
    range(901, 916);
    range(1101, 1104);
    range(1201, 1208);
    ids << 1301;
    return ids;
}

} // namespace

class TestMessageTable : public QObject
{
    Q_OBJECT

private slots:
    void holdsExactlyTheListedIds()
    {
        // Comparing QLists checks order and duplicates too, so ids() must return each id once, in
        // ascending order.
        QCOMPARE(MessageTable::ids(), listedIds());
        // This guards the helper itself: 66 ids from 101 to 166 plus the other ranges and single
        // ids add up to 201, so a mistyped bound shows up here.
        QCOMPARE(listedIds().size(), 201);
    }

    void everyListedIdHasText()
    {
        for (int id : listedIds()) {
            QVERIFY2(MessageTable::contains(id), qPrintable(QString::number(id)));
            // Trimming first means text made only of blanks counts as missing.
            QVERIFY2(!MessageTable::text(id).trimmed().isEmpty(), qPrintable(QString::number(id)));
        }
    }

    void idsOutsideTheTableHaveNoText_data()
    {
        QTest::addColumn<int>("id");
        // Each id sits just outside a range or in a gap between ranges, for example 704 between
        // 703 and 705, or 415 and 416 between 414 and 417. 0 and 1000 fall in no range at all.
        for (int id : {0, 100, 167, 213, 415, 416, 704, 708, 721, 728, 744, 755, 917, 1000, 1302})
            QTest::newRow(qPrintable(QString::number(id))) << id;
    }
    void idsOutsideTheTableHaveNoText()
    {
        QFETCH(int, id);
        QVERIFY(!MessageTable::contains(id));
        QVERIFY(MessageTable::text(id).isEmpty());
        // The int overload of MessageText must also give an empty string for an id the table
        // lacks.
        QVERIFY(MessageText(id).isEmpty());
    }

    void textsAsWorded_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // Row names point at wording that must stay exactly as it is, such as a missing full stop,
        // two blanks after a stop, a blank before a question mark or a leading comma. QCOMPARE
        // fails if any single character differs.
        QTest::newRow("132 without full stop")
            << 132 << QStringLiteral("Please select an item to delete");
        QTest::newRow("135") << 135
                             << QStringLiteral(
                                    "Do you want to save changes made since last saving?");
        QTest::newRow("136 double blank")
            << 136
            << QStringLiteral("The invoice should be saved before being printed, previewed or "
                              "exported.  Proceed to save?");
        QTest::newRow("137") << 137 << QStringLiteral("Invoice Saving");
        QTest::newRow("138 blank before ?")
            << 138 << QStringLiteral("Do you want to delete the selected record ?");
        QTest::newRow("139") << 139 << QStringLiteral("Invoice Deletion");
        QTest::newRow("104 inner quotes")
            << 104
            << QStringLiteral("The selected product item has been added to the invoice / quotation "
                              "before.  To edit the quantity of this added product, please click "
                              "\"Edit Item\" on the invoice / quotation screen.");
        QTest::newRow("605 ends in a quote")
            << 605 << QStringLiteral("Please input a Payment Method before clicking \"Add\"");
        QTest::newRow("702 as quoted")
            << 702
            << QStringLiteral("The Quotation ID\" used is used by another quotation found in the "
                              "database.  Please input another Quotatin ID.");
        QTest::newRow("901")
            << 901
            << QStringLiteral("Records can be navigated by clicking the arrows, |<, <, > or >|");
        QTest::newRow("902")
            << 902
            << QStringLiteral("The value you entered is too big.  Please enter smaller value.");
        QTest::newRow("904") << 904 << QStringLiteral("The program is already running.");
        QTest::newRow("909 leading comma")
            << 909 << QStringLiteral(", please close the current data record.");
        QTest::newRow("1103 single blank")
            << 1103
            << QStringLiteral(
                   "This field is aligned justified in the printout. However, on screen, "
                   "the text is shown aligned left.");
        QTest::newRow("1301") << 1301 << QStringLiteral("The Sample List cannot be found");
    }
    void textsAsWorded()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QCOMPARE(MessageTable::text(id), text);
        // The string overload looks the message up from the decimal text of the id and must give
        // the same text.
        QCOMPARE(MessageText(QString::number(id)), text);
    }
};

QTEST_GUILESS_MAIN(TestMessageTable)
#include "tst_MessageTable.moc"
