/*
 * Tests Currency, a fixed-point amount held as a qint64 raw value in ten-thousandths, so 1,234.50
 * is 12345000. It covers parsing with given separators, display rounded to cents, checked
 * arithmetic and conversion from double. It also tests the DateText and FormatDateText helpers,
 * which write dates as yyyy/MM/dd and with short month names.
 */
#include "Currency.h"
#include "DateText.h"

#include <QtTest>

class TestMoneyAndDates : public QObject
{
    Q_OBJECT

private slots:
    void parseAndDisplay_data()
    {
        // Each row gives the text, its decimal and thousand separators, the raw value it parses
        // to, and how it displays with the same separators.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("thousand");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("display");
        QTest::newRow("grouped") << "1,234.50"
                                 << "."
                                 << "," << qint64(12345000) << "1,234.50";
        QTest::newRow("european") << "1.234,5"
                                  << ","
                                  << "." << qint64(12345000) << "1.234,50";
        // -0.005 is -50 raw. Display rounds half away from zero, giving -0.01, and 2.345 likewise
        // gives 2.35.
        QTest::newRow("negative") << "-0.005"
                                  << "."
                                  << "," << qint64(-50) << "-0.01";
        QTest::newRow("half cent up") << "2.345"
                                      << "."
                                      << "," << qint64(23450) << "2.35";
        // A fifth decimal is rounded into the fourth, half to even. So 1.23445 stays 12344, while
        // 1.234451 is past half and becomes 12345. Both display as 1.23, since .45 of a cent
        // rounds down.
        QTest::newRow("fifth decimal half to even") << "1.23445"
                                                    << "."
                                                    << "," << qint64(12344) << "1.23";
        QTest::newRow("fifth decimal above half") << "1.234451"
                                                  << "."
                                                  << "," << qint64(12345) << "1.23";
        QTest::newRow("millions") << "1234567"
                                  << "."
                                  << "," << qint64(12345670000) << "1,234,567.00";
        // The largest raw value, the qint64 maximum, still parses and displays.
        QTest::newRow("largest") << "922337203685477.5807"
                                 << "."
                                 << "," << std::numeric_limits<qint64>::max()
                                 << "922,337,203,685,477.58";
    }
    void parseAndDisplay()
    {
        QFETCH(QString, text);
        QFETCH(QString, decimal);
        QFETCH(QString, thousand);
        QFETCH(qint64, raw);
        const auto c = Currency::parse(text, decimal, thousand);
        QVERIFY(c.has_value());
        QCOMPARE(c->raw(), raw);
        QTEST(c->toDisplayText(decimal, thousand), "display");
    }

    void parseRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "12a";
        QTest::newRow("two signs") << "--1";
        // One more than the largest whole part, 922337203685477, is refused.
        QTest::newRow("too big") << "922337203685478";
        QTest::newRow("far too big") << "99999999999999999999999";
        QTest::newRow("lone point") << ".";
    }
    void parseRefuses()
    {
        QFETCH(QString, text);
        // This calls parse with its default separators.
        QVERIFY(!Currency::parse(text).has_value());
    }

    void rounding_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<qint64>("whole");
        // roundedToCents rounds half away from zero, so 0.125 becomes 0.13 and -0.125 becomes
        // -0.13. toWholeHalfEven rounds halves to the even whole number: 2.5 to 2, 3.5 to 4, -2.5
        // to -2.
        QTest::newRow("2.5") << qint64(25000) << qint64(25000) << qint64(2);
        QTest::newRow("3.5") << qint64(35000) << qint64(35000) << qint64(4);
        QTest::newRow("-2.5") << qint64(-25000) << qint64(-25000) << qint64(-2);
        QTest::newRow("0.125") << qint64(1250) << qint64(1300) << qint64(0);
        QTest::newRow("-0.125") << qint64(-1250) << qint64(-1300) << qint64(0);
        QTest::newRow("0.1249") << qint64(1249) << qint64(1200) << qint64(0);
    }
    void rounding()
    {
        QFETCH(qint64, raw);
        const Currency c = Currency::fromRaw(raw);
        QTEST(c.roundedToCents().raw(), "cents");
        QTEST(c.toWholeHalfEven(), "whole");
    }

    void checkedArithmetic()
    {
        const Currency max = Currency::fromRaw(std::numeric_limits<qint64>::max());
        // Each operation returns an empty optional when the result would not fit in a qint64.
        QVERIFY(!Currency::add(max, Currency::fromRaw(1)).has_value());
        QVERIFY(!Currency::subtract(Currency::fromRaw(std::numeric_limits<qint64>::min()),
                                    Currency::fromRaw(1))
                     .has_value());
        QVERIFY(!Currency::multiply(max, 2.0).has_value());
        // 10.00 × 0.175 is 1.75, which is 17500 raw.
        QCOMPARE(Currency::multiply(*Currency::parse("10.00"), 0.175)->raw(), qint64(17500));
        QCOMPARE(Currency::fromDouble(0.03125)->raw(), qint64(312)); // halves to even
        // 0.09375 is 937.5 raw units, and rounding half to even gives 938.
        QCOMPARE(Currency::fromDouble(0.09375)->raw(), qint64(938));
        QCOMPARE(Currency::fromDouble(1234.5)->raw(), qint64(12345000));
        // 1e300 is far outside the qint64 range, so fromDouble gives no value.
        QVERIFY(!Currency::fromDouble(1e300).has_value());
    }

    void dateTexts()
    {
        const QDate d(2003, 12, 31);
        QCOMPARE(DateText::fromDate(d), QStringLiteral("2003/12/31"));
        QCOMPARE(DateText::yearMonth(d), QStringLiteral("2003/12"));
        QCOMPARE(DateText::year(d), QStringLiteral("2003"));
        QCOMPARE(DateText::toDate(QStringLiteral("2004/01/01")), QDate(2004, 1, 1));
        // Only the slash form parses; the dash form gives an invalid date.
        QVERIFY(!DateText::toDate(QStringLiteral("2004-01-01")).isValid());
        // Zero-padded, year-first text sorts in date order.
        QVERIFY(DateText::fromDate(d) < DateText::fromDate(QDate(2004, 1, 1)));
    }

    void formatDateText_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("march") << "2024/03/05"
                               << "Mar 05, 2024";
        QTest::newRow("december") << "1999/12/31"
                                  << "Dec 31, 1999";
        // An unknown month gives an empty month name but keeps the rest, and an empty date gives
        // empty text.
        QTest::newRow("no such month") << "2024/13/05"
                                       << " 05, 2024";
        QTest::newRow("empty") << ""
                               << "";
    }
    void formatDateText()
    {
        QFETCH(QString, date);
        QTEST(FormatDateText(date), "text");
    }
};

QTEST_MAIN(TestMoneyAndDates)
#include "tst_MoneyAndDates.moc"
