/*
 * Tests record ID numbering at three levels. NumericTailLength decides which trailing characters
 * count as the number. NextRecordIdAfter steps that number, or appends one, and asks a lookup
 * whether each candidate is already taken. GetLatestFieldValue and GetNextRecordID read the newest
 * row, ordered by the internal key, from a test database and apply the same numbering. DbResult
 * carries either a value or an error text. A failed database read or an undecided lookup ends with
 * no value and a reason, never with a guessed ID.
 */
#include "DataTestDatabases.h"
#include "DatabaseHelpers.h"
#include "RecordIds.h"
#include "SqliteHandle.h"

#include <QSet>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Builds a taken-check for NextRecordIdAfter from a fixed list. Each ID is case-folded once into a
// set, so "abc1" makes "ABC1" taken. The lambda never returns nullopt, so the search only stops at
// a free candidate.
auto takenAmong(const QStringList& ids)
{
    QSet<QString> folded;
    for (const QString& id : ids)
        folded.insert(id.toCaseFolded());
    return [folded](const QString& candidate) -> std::optional<bool> {
        return folded.contains(candidate.toCaseFolded());
    };
}

// Drops the error text and keeps only whether a value came back, so QCOMPARE can compare against a
// plain std::optional.
std::optional<QString> asOptional(const DbResult<QString>& result)
{
    return result ? std::optional<QString>(*result) : std::nullopt;
}

} // namespace

class TestRecordIds : public QObject
{
    Q_OBJECT

private:
    // Inserts the IDs in list order, so the last one gets the newest internal key. A null QVariant
    // stores SQL NULL. The loop stops at the first failed insert, and the IDs after it are not
    // added.
    static bool addCustomers(DataTestDatabases& db, const QList<QVariant>& ids)
    {
        for (const QVariant& id : ids) {
            if (!db.exec(QStringLiteral(
                             "INSERT INTO tblCustomer (CustomerID, FirstName) VALUES (?, 'x')"),
                         {id}))
                return false;
        }
        return true;
    }

private slots:
    // The tail is the run of ASCII digits at the end plus at most one sign just before them.
    // "Q-0007" gives "-0007", which is 5 characters. "A--5" counts only the last minus. A sign
    // with no digits after it, a trailing blank, and Arabic-Indic digits all give 0.
    void numericTail_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("length");
        QTest::newRow("INV0099") << QStringLiteral("INV0099") << 4;
        QTest::newRow("whole ID") << QStringLiteral("0099") << 4;
        QTest::newRow("blank ends the tail") << QStringLiteral("INV 12") << 2;
        QTest::newRow("trailing blank") << QStringLiteral("INV12 ") << 0;
        QTest::newRow("no digits") << QStringLiteral("ABC") << 0;
        QTest::newRow("minus sign") << QStringLiteral("Q-0007") << 5;
        QTest::newRow("plus sign") << QStringLiteral("A+5") << 2;
        QTest::newRow("whole signed ID") << QStringLiteral("-10") << 3;
        QTest::newRow("two signs") << QStringLiteral("A--5") << 2;
        QTest::newRow("sign alone") << QStringLiteral("A-") << 0;
        QTest::newRow("decimal point ends the tail") << QStringLiteral("V1.5") << 1;
        QTest::newRow("non-ASCII digits") << QStringLiteral("A\u0661\u0662") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void numericTail()
    {
        QFETCH(QString, id);
        QFETCH(int, length);
        QCOMPARE(NumericTailLength(id), length);
    }

    // The new number is zero-padded to the old tail's full length, sign included, and grows only
    // on a carry. For "Q-0007" the tail "-0007" is 5 characters and -7 + 1 = -6, so the result is
    // "-00006". When there is no tail, 1, 2, … are appended until a candidate is not taken.
    void nextIdAfter_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("next");
        const QStringList none;
        // The documented numbering examples.
        QTest::newRow("INV0099") << QStringLiteral("INV0099") << none << QStringLiteral("INV0100");
        QTest::newRow("INV9") << QStringLiteral("INV9") << none << QStringLiteral("INV10");
        QTest::newRow("INV99") << QStringLiteral("INV99") << none << QStringLiteral("INV100");
        QTest::newRow("0099") << QStringLiteral("0099") << none << QStringLiteral("0100");
        QTest::newRow("INV 12") << QStringLiteral("INV 12") << none << QStringLiteral("INV 13");
        QTest::newRow("ABC") << QStringLiteral("ABC") << none << QStringLiteral("ABC1");
        QTest::newRow("ABC, ABC1 taken")
            << QStringLiteral("ABC") << QStringList{QStringLiteral("ABC1")}
            << QStringLiteral("ABC2");
        QTest::newRow("ABC, abc1 and Abc2 taken")
            << QStringLiteral("ABC") << QStringList{QStringLiteral("abc1"), QStringLiteral("Abc2")}
            << QStringLiteral("ABC3");
        QTest::newRow("Q-0007: the sign is part of the number")
            << QStringLiteral("Q-0007") << none << QStringLiteral("Q-00006");
        QTest::newRow("INV0099, INV0100 and INV0101 taken")
            << QStringLiteral("INV0099")
            << QStringList{QStringLiteral("INV0100"), QStringLiteral("INV0101")}
            << QStringLiteral("INV0102");
        QTest::newRow("C001") << QStringLiteral("C001") << none << QStringLiteral("C002");
        QTest::newRow("C009") << QStringLiteral("C009") << none << QStringLiteral("C010");
        QTest::newRow("C999") << QStringLiteral("C999") << none << QStringLiteral("C1000");
        // Exact beyond 15 significant digits: no lost digit, no endless loop.
        QTest::newRow("20 digits") << QStringLiteral("12345678901234567890") << none
                                   << QStringLiteral("12345678901234567891");
        QTest::newRow("20 digits, next two taken")
            << QStringLiteral("INV12345678901234567890")
            << QStringList{QStringLiteral("INV12345678901234567891"),
                           QStringLiteral("inv12345678901234567892")}
            << QStringLiteral("INV12345678901234567893");
        QTest::newRow("20 nines") << QStringLiteral("INV99999999999999999999") << none
                                  << QStringLiteral("INV100000000000000000000");
        QTest::newRow("30 digits with zeros")
            << QStringLiteral("X000000000000000000000000000009") << none
            << QStringLiteral("X000000000000000000000000000010");
        // Signs and zero.
        QTest::newRow("minus one becomes zero")
            << QStringLiteral("A-1") << none << QStringLiteral("A00");
        QTest::newRow("minus zero") << QStringLiteral("A-0") << none << QStringLiteral("A01");
        QTest::newRow("minus ten") << QStringLiteral("-10") << none << QStringLiteral("-009");
        QTest::newRow("negative, next taken")
            << QStringLiteral("Q-0007") << QStringList{QStringLiteral("Q-00006")}
            << QStringLiteral("Q-00005");
        QTest::newRow("counting through zero")
            << QStringLiteral("A-1") << QStringList{QStringLiteral("A00")} << QStringLiteral("A01");
        // "+5" steps to 6 and is padded to the tail's 2 characters, which gives "06" and leaves
        // out the plus sign.
        QTest::newRow("plus sign is dropped")
            << QStringLiteral("A+5") << none << QStringLiteral("A06");
        QTest::newRow("two signs") << QStringLiteral("A--5") << none << QStringLiteral("A--04");
        QTest::newRow("decimal point") << QStringLiteral("V1.5") << none << QStringLiteral("V1.6");
        // The trailing blank leaves no tail, so "1" is appended after the blank.
        QTest::newRow("trailing blank")
            << QStringLiteral("INV12 ") << none << QStringLiteral("INV12 1");
        // An empty latest ID gives an empty ID, which is a value and not nullopt.
        QTest::newRow("empty") << QString() << none << QString();
    }
    void nextIdAfter()
    {
        QFETCH(QString, latest);
        QFETCH(QStringList, taken);
        QFETCH(QString, next);
        QCOMPARE(NextRecordIdAfter(latest, takenAmong(taken)), std::optional<QString>(next));
    }

    // The lookup says "taken" twice and then cannot tell on the third question. The search must
    // then stop with nullopt instead of skipping that candidate. For "INV9" the questions are
    // INV10, INV11 and INV12; for "ABC" they are ABC1 to ABC3. The count of 3 shows that no fourth
    // candidate is tried.
    void aLookupThatCannotTellEndsTheSearch()
    {
        for (const QString& latest : {QStringLiteral("INV9"), QStringLiteral("ABC")}) {
            // The counter is declared inside the loop, so each starting ID begins at zero.
            int asked = 0;
            const auto failsThirdTime = [&asked](const QString&) -> std::optional<bool> {
                if (++asked == 3)
                    return std::nullopt;
                return true;
            };
            QCOMPARE(NextRecordIdAfter(latest, failsThirdTime), std::nullopt);
            QCOMPARE(asked, 3);
        }
    }

    // The lookup of a candidate with letters beyond ASCII compares lengths;
    // the database refuses that read here.
    void aFailedReadEndsTheSearchWithItsReason()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(addCustomers(db, {QStringLiteral("\u00c41")}));
        // The authorizer refuses only calls of the SQL function length, in any letter case, and
        // allows every other action. The read can therefore fail only at that comparison.
        sqlite3_set_authorizer(
            sqliteHandle(db.main()),
            [](void*, int action, const char*, const char* function, const char*, const char*) {
                return action == SQLITE_FUNCTION && qstricmp(function, "length") == 0 ? SQLITE_DENY
                                                                                      : SQLITE_OK;
            },
            nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        const DbResult<QString> next = GetNextRecordID(QStringLiteral("tblCustomer"),
                                                       QStringLiteral("CustomerInternalUniqueID"),
                                                       QStringLiteral("CustomerID"));
        // The authorizer is removed right after the call and before any check that could end the
        // test early.
        sqlite3_set_authorizer(sqliteHandle(db.main()), nullptr, nullptr);
        QVERIFY(!next.has_value());
        QVERIFY2(next.error().contains(QStringLiteral("not authorized")), qPrintable(next.error()));
    }

    // An empty table is not a failure. Both the latest value and the next ID come back as empty
    // text.
    void emptyTableGivesEmptyText()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QCOMPARE(asOptional(GetLatestFieldValue(QStringLiteral("tblCustomer"),
                                                QStringLiteral("CustomerInternalUniqueID"),
                                                QStringLiteral("CustomerID"))),
                 std::optional<QString>(QString()));
        QCOMPARE(asOptional(GetNextRecordID(QStringLiteral("tblCustomer"),
                                            QStringLiteral("CustomerInternalUniqueID"),
                                            QStringLiteral("CustomerID"))),
                 std::optional<QString>(QString()));
    }

    // The newest row decides, not the largest ID: after X5 then A1 the next is A2. For the
    // 20-digit row the next number, 99999999999999999999, exists, so the search carries on to the
    // 21-digit 100000000000000000000. An empty newest ID gives empty text, and a NULL in an older
    // row does no harm.
    void fromTheDatabase_data()
    {
        QTest::addColumn<QVariantList>("ids"); // in the order created; the last is the newest
        QTest::addColumn<QString>("next");
        QTest::newRow("C001") << QVariantList{QStringLiteral("C001")} << QStringLiteral("C002");
        QTest::newRow("newest, not largest")
            << QVariantList{QStringLiteral("X5"), QStringLiteral("A1")} << QStringLiteral("A2");
        QTest::newRow("existence test ignores case")
            << QVariantList{QStringLiteral("inv0100"), QStringLiteral("INV0099")}
            << QStringLiteral("INV0101");
        QTest::newRow("ignores case beyond ASCII")
            << QVariantList{QStringLiteral("\u00e4bc1"), QStringLiteral("\u00c4BC")}
            << QStringLiteral("\u00c4BC2");
        QTest::newRow("ABC with ABC1 taken")
            << QVariantList{QStringLiteral("ABC1"), QStringLiteral("ABC")}
            << QStringLiteral("ABC2");
        QTest::newRow("20 digits, next taken")
            << QVariantList{QStringLiteral("99999999999999999999"),
                            QStringLiteral("99999999999999999998")}
            << QStringLiteral("100000000000000000000");
        QTest::newRow("newest ID empty")
            << QVariantList{QStringLiteral("C001"), QStringLiteral("")} << QString();
        QTest::newRow("Null IDs elsewhere are no IDs")
            << QVariantList{QVariant(), QStringLiteral("C001")} << QStringLiteral("C002");
    }
    void fromTheDatabase()
    {
        QFETCH(QVariantList, ids);
        QFETCH(QString, next);
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(addCustomers(db, ids));
        QCOMPARE(asOptional(GetNextRecordID(QStringLiteral("tblCustomer"),
                                            QStringLiteral("CustomerInternalUniqueID"),
                                            QStringLiteral("CustomerID"))),
                 std::optional<QString>(next));
    }

    // Runs the same checks on each ID-bearing table, each with its own internal key and ID column.
    void everyKind_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<QString>("insert");
        QTest::newRow("invoice") << QStringLiteral("tblInvoice")
                                 << QStringLiteral("InvoiceInternalUniqueID")
                                 << QStringLiteral("InvoiceID")
                                 << QStringLiteral("INSERT INTO tblInvoice (InvoiceID) VALUES (?)");
        QTest::newRow("quotation")
            << QStringLiteral("tblQuotation") << QStringLiteral("QuotationInternalUniqueID")
            << QStringLiteral("QuotationID")
            << QStringLiteral("INSERT INTO tblQuotation (QuotationID) VALUES (?)");
        QTest::newRow("product") << QStringLiteral("tblProduct")
                                 << QStringLiteral("ProductInternalUniqueID")
                                 << QStringLiteral("ProductID")
                                 << QStringLiteral("INSERT INTO tblProduct (ProductID) VALUES (?)");
        QTest::newRow("customer") << QStringLiteral("tblCustomer")
                                  << QStringLiteral("CustomerInternalUniqueID")
                                  << QStringLiteral("CustomerID")
                                  << QStringLiteral(
                                         "INSERT INTO tblCustomer (CustomerID) VALUES (?)");
        QTest::newRow("salesperson")
            << QStringLiteral("tblSalesPerson") << QStringLiteral("SalesPersonInternalUniqueID")
            << QStringLiteral("SalesPersonID")
            << QStringLiteral("INSERT INTO tblSalesPerson (SalesPersonID) VALUES (?)");
        QTest::newRow("supplier") << QStringLiteral("tblSupplier")
                                  << QStringLiteral("SupplierInternalUniqueID")
                                  << QStringLiteral("SupplierID")
                                  << QStringLiteral(
                                         "INSERT INTO tblSupplier (SupplierID) VALUES (?)");
    }
    void everyKind()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, idField);
        QFETCH(QString, insert);
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // Clears the table first, so the three inserts below are the only rows and the last one is
        // the newest.
        QVERIFY(db.exec(QStringLiteral("DELETE FROM %1").arg(table)));
        QVERIFY(db.exec(insert, {QStringLiteral("K0009")}));
        QVERIFY(db.exec(insert, {QStringLiteral("k0010")}));
        QVERIFY(db.exec(insert, {QStringLiteral("K0008")}));
        // K0008 was inserted last, so it is the latest ID. K0009 is taken, and K0010 is taken
        // through the case-insensitive match with k0010, so the next ID is K0011.
        QCOMPARE(asOptional(GetLatestFieldValue(table, key, idField)),
                 std::optional<QString>(QStringLiteral("K0008")));
        QCOMPARE(asOptional(GetNextRecordID(table, key, idField)),
                 std::optional<QString>(QStringLiteral("K0011")));
    }

    // Each row must make GetNextRecordID fail: a NULL newest ID, or a table or field name the
    // database does not know. The name that holds a second SQL statement must be refused as a name
    // and not run.
    void failuresReachTheCaller_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("orderField");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<bool>("nullId");
        const QString t = QStringLiteral("tblCustomer");
        const QString k = QStringLiteral("CustomerInternalUniqueID");
        const QString f = QStringLiteral("CustomerID");
        QTest::newRow("newest ID is Null") << t << k << f << true;
        QTest::newRow("no such table") << QStringLiteral("tblNothing") << k << f << false;
        QTest::newRow("no such order field") << t << QStringLiteral("Nothing") << f << false;
        QTest::newRow("no such ID field") << t << k << QStringLiteral("Nothing") << false;
        QTest::newRow("SQL in a name")
            << QStringLiteral("tblCustomer; DROP TABLE tblCustomer") << k << f << false;
    }
    void failuresReachTheCaller()
    {
        QFETCH(QString, table);
        QFETCH(QString, orderField);
        QFETCH(QString, idField);
        QFETCH(bool, nullId);
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(addCustomers(db, {QStringLiteral("C001")}));
        if (nullId)
            QVERIFY(addCustomers(db, {QVariant()}));
        // Every failure is expected to log one warning, whatever its text.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        const DbResult<QString> next = GetNextRecordID(table, orderField, idField);
        QVERIFY(!next.has_value());
        QVERIFY(!next.error().isEmpty());
        // The row count proves that nothing was dropped or deleted. It stays 1, or 2 when the NULL
        // row was added.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tblCustomer")).toInt(),
                 nullId ? 2 : 1);
    }
};

QTEST_GUILESS_MAIN(TestRecordIds)
#include "tst_RecordIds.moc"
