/*
 * Tests ListingSql, which rewrites SQL text for the saved listing views. inlineValues writes bound
 * values into ? placeholders as literals, and literal renders one QVariant as SQL text.
 * replaceOrderField swaps a sort column name. The cases show how single-quoted literals,
 * double-quoted and bracketed names are skipped while placeholders or names are searched for.
 */
#include "ListingSql.h"

#include <QtTest>

class TestListingSql : public QObject
{
    Q_OBJECT

private slots:
    void inlineValues_data();
    void inlineValues();
    void valuesThatDoNotMatchAreRefused();
    void literals_data();
    void literals();
    void replaceOrderField_data();
    void replaceOrderField();
};

// Only a ? outside single quotes, double quotes and square brackets counts as a placeholder, and a
// doubled quote inside a literal does not end it.
void TestListingSql::inlineValues_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no placeholders") << "SELECT * FROM t" << QVariantList{} << "SELECT * FROM t";
    // The value's quote is doubled and its backslash kept, giving '%O''B\%%' in place of the ?.
    QTest::newRow("search pattern with quote and percent")
        << R"(SELECT * FROM "tblCustomer" WHERE ("FirstName" LIKE ? ESCAPE '\') ORDER BY "FirstName")"
        << QVariantList{QStringLiteral("%O'B\\%%")}
        << R"(SELECT * FROM "tblCustomer" WHERE ("FirstName" LIKE '%O''B\%%' ESCAPE '\') ORDER BY "FirstName")";
    QTest::newRow("question marks in quotes stay")
        << R"(SELECT '?' AS a, "b?" FROM t WHERE x = ? AND [c?] = ?)"
        << QVariantList{7, QStringLiteral("?")}
        << R"(SELECT '?' AS a, "b?" FROM t WHERE x = 7 AND [c?] = '?')";
    // A null QVariant is written as NULL.
    QTest::newRow("doubled quote inside a literal")
        << "SELECT 'it''s ?' WHERE a = ?" << QVariantList{QVariant()}
        << "SELECT 'it''s ?' WHERE a = NULL";
}

void TestListingSql::inlineValues()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    const std::optional<QString> text = ListingSql::inlineValues(sql, values);
    QVERIFY(text);
    QCOMPARE(*text, expected);
}

void TestListingSql::valuesThatDoNotMatchAreRefused()
{
    // No result comes back when placeholders and values differ in number. That includes a ? that
    // sits only inside a literal, which gives zero placeholders against one value.
    QVERIFY(!ListingSql::inlineValues(QStringLiteral("SELECT ? , ?"), {1}));
    QVERIFY(!ListingSql::inlineValues(QStringLiteral("SELECT ?"), {1, 2}));
    QVERIFY(!ListingSql::inlineValues(QStringLiteral("SELECT '?'"), {1}));
}

// Text is single-quoted with inner quotes doubled, true becomes 1 and bytes become X'..' hex. In
// the injection row the doubling keeps the whole input one literal.
void TestListingSql::literals_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << QVariant(QStringLiteral("a'b")) << "'a''b'";
    QTest::newRow("null") << QVariant() << "NULL";
    QTest::newRow("integer") << QVariant(qint64(-12)) << "-12";
    QTest::newRow("double") << QVariant(2.5) << "2.5";
    QTest::newRow("bool") << QVariant(true) << "1";
    QTest::newRow("bytes") << QVariant(QByteArray("\x01\xff", 2)) << "X'01ff'";
    QTest::newRow("injection stays a text")
        << QVariant(QStringLiteral("x'); DROP TABLE tblCustomer; --"))
        << "'x''); DROP TABLE tblCustomer; --'";
}

void TestListingSql::literals()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(ListingSql::literal(value), expected);
}

// Every row replaces FirstName, as the test function passes it. Only a name after BY outside a
// literal is replaced, with exact case and the whole name, and the new field is written
// double-quoted.
void TestListingSql::replaceOrderField_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sortField");
    QTest::addColumn<QString>("expected");

    const QString plain = QStringLiteral("SELECT * FROM tblCustomer ORDER BY FirstName");
    QTest::newRow("plain name") << plain << "LastName"
                                << R"(SELECT * FROM tblCustomer ORDER BY "LastName")";
    QTest::newRow("quoted name") << R"(SELECT * FROM "tblCustomer" WHERE (x) ORDER BY "FirstName")"
                                 << "LastName"
                                 << R"(SELECT * FROM "tblCustomer" WHERE (x) ORDER BY "LastName")";
    QTest::newRow("same field changes nothing") << plain << "FirstName" << plain;
    QTest::newRow("empty sort field changes nothing") << plain << "" << plain;
    QTest::newRow("other letter case is not replaced") << "SELECT * FROM t ORDER BY firstname"
                                                       << "LastName"
                                                       << "SELECT * FROM t ORDER BY firstname";
    QTest::newRow("longer name is not replaced") << "SELECT * FROM t ORDER BY FirstNameX"
                                                 << "LastName"
                                                 << "SELECT * FROM t ORDER BY FirstNameX";
    QTest::newRow("no order clause") << "SELECT * FROM t"
                                     << "LastName"
                                     << "SELECT * FROM t";
    // GROUP BY counts as well as ORDER BY, and so does a nested query. The BY FirstName inside the
    // string literal is left alone.
    QTest::newRow("every occurrence, none inside a searched text")
        << "SELECT * FROM (SELECT * FROM t ORDER BY FirstName) WHERE a = 'x BY FirstName' "
           "GROUP BY FirstName"
        << "LastName"
        << R"(SELECT * FROM (SELECT * FROM t ORDER BY "LastName") WHERE a = 'x BY FirstName' )"
           R"(GROUP BY "LastName")";
    // A double quote in the new field is doubled inside the quoted name.
    QTest::newRow("sort field with a quote is quoted")
        << plain << R"(Last"Name)"
        << R"(SELECT * FROM tblCustomer ORDER BY "Last""Name")";
}

void TestListingSql::replaceOrderField()
{
    QFETCH(QString, sql);
    QFETCH(QString, sortField);
    QFETCH(QString, expected);
    QCOMPARE(ListingSql::replaceOrderField(sql, QStringLiteral("FirstName"), sortField), expected);
}

QTEST_GUILESS_MAIN(TestListingSql)
#include "tst_ListingSql.moc"
