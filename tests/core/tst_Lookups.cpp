/*
 * Checks LookupFieldValue against two invoice rows in a fresh DataTestDatabases, one row per case.
 * A match returns the field's text. An empty key, a NULL value or an unknown result field return
 * an empty string. A key with no match returns "not found", and an unknown table or key field
 * returns "error" together with a logged warning.
 */
#include "DataTestDatabases.h"
#include "Lookups.h"

#include <QtTest>

class TestLookups : public QObject
{
    Q_OBJECT

private slots:
    void lookupFieldValue_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QString>("keyValue");
        QTest::addColumn<QString>("resultField");
        QTest::addColumn<QString>("result");
        // t, k and r are shorthand for the table, key field and result field that most rows share.
        const QString t = QStringLiteral("tblInvoice");
        const QString k = QStringLiteral("InvoiceID");
        const QString r = QStringLiteral("InvoiceInternalUniqueID");
        QTest::newRow("found") << t << k << QStringLiteral("INV0001") << r << QStringLiteral("1");
        // The key is matched without regard to case: inv0002 finds INV0002.
        QTest::newRow("found without regard to case")
            << t << k << QStringLiteral("inv0002") << r << QStringLiteral("2");
        QTest::newRow("another field") << t << k << QStringLiteral("INV0001")
                                       << QStringLiteral("TrackID") << QStringLiteral("T-1");
        // An empty key gives an empty result, not "not found".
        QTest::newRow("empty key") << t << k << QString() << r << QString();
        QTest::newRow("not found")
            << t << k << QStringLiteral("INV9999") << r << QStringLiteral("not found");
        // The quotes and OR 1=1 are treated as part of the key value, so nothing matches.
        QTest::newRow("key with a quote, not found")
            << t << k << QStringLiteral("a\"b' OR 1=1") << r << QStringLiteral("not found");
        QTest::newRow("no such table") << QStringLiteral("tblNothing") << k
                                       << QStringLiteral("INV0001") << r << QStringLiteral("error");
        QTest::newRow("no such key field")
            << t << QStringLiteral("Nothing") << QStringLiteral("INV0001") << r
            << QStringLiteral("error");
        // INV0002 was inserted without a TrackID, so its NULL comes back empty.
        QTest::newRow("Null result")
            << t << k << QStringLiteral("INV0002") << QStringLiteral("TrackID") << QString();
        // Unlike a bad table or key field, an unknown result field gives an empty string and no
        // warning.
        QTest::newRow("no such result field")
            << t << k << QStringLiteral("INV0001") << QStringLiteral("Nothing") << QString();
    }
    void lookupFieldValue()
    {
        QFETCH(QString, table);
        QFETCH(QString, keyField);
        QFETCH(QString, keyValue);
        QFETCH(QString, resultField);
        QFETCH(QString, result);
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(
            db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, "
                                   "TrackID) VALUES (1, 'INV0001', 'T-1')")));
        QVERIFY(
            db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID) "
                                   "VALUES (2, 'INV0002')")));
        // Expecting a warning on error rows keeps it out of the log and fails the row if no
        // warning is logged.
        if (result == QLatin1String("error"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QCOMPARE(LookupFieldValue(table, keyField, keyValue, resultField), result);
    }
};

// Runs with a QCoreApplication, since the lookups need no GUI.
QTEST_GUILESS_MAIN(TestLookups)
#include "tst_Lookups.moc"
