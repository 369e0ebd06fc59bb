/*
 * Tests LoadOptions, which fills the global OptionsRecord from tblOptions on the options
 * connection. Each test builds fresh databases through DataTestDatabases, changes columns with
 * setOption, and then loads. The tests cover the shipped row, the company lines assembled from the
 * address, phone and web parts, an empty table, numbers that cannot be read, and rounding.
 */
#include "DataTestDatabases.h"
#include "OptionsRecord.h"
#include "ProgramState.h"

#include <QSqlQuery>
#include <QtTest>

class TestOptionsRecord : public QObject
{
    Q_OBJECT

private:
    // The column name is written into the SQL as a quoted identifier, while the value is bound.
    // With no WHERE clause, every row of tblOptions gets the value.
    static bool setOption(const QString& field, const QVariant& value)
    {
        QSqlQuery q(OptionsConnection());
        q.prepare(QStringLiteral("UPDATE tblOptions SET \"%1\" = ?").arg(field));
        q.addBindValue(value);
        return q.exec();
    }

private slots:
    void shippedRowLoads()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const auto loaded = LoadOptions();
        QVERIFY2(loaded, qPrintable(loaded ? QString() : loaded.error()));
        const QStringList lists = {QStringLiteral("quotation"),   QStringLiteral("invoice"),
                                   QStringLiteral("product"),     QStringLiteral("supplier"),
                                   QStringLiteral("salesperson"), QStringLiteral("customer")};
        // Compared in lower case, so the stored name may use any capitalisation.
        QVERIFY(lists.contains(OptionsRecord.DefaultScreenAfterSplash.toLower()));
        QVERIFY(!OptionsRecord.CompanyName.isEmpty());
        QVERIFY(!OptionsRecord.DecimalSymbol.isEmpty());
        QVERIFY(!OptionsRecord.DefaultInvoiceLayoutName.isEmpty());
    }

    void companyLines_data()
    {
        QTest::addColumn<QVariantList>("address");
        QTest::addColumn<QVariantList>("phoneFax");
        QTest::addColumn<QVariantList>("webEmail");
        QTest::addColumn<QString>("addressLine");
        QTest::addColumn<QString>("phoneFaxLine");
        QTest::addColumn<QString>("webEmailLine");
        // A null QVariant and an empty QString both count as a missing part.
        const QVariant null;
        // Address parts are joined with ", " and the gaps skipped: A, null, C gives "A, C". The
        // phone line keeps both labels when a part is missing, while the web line drops a missing
        // part together with its label.
        QTest::newRow("gap in the middle")
            << QVariantList{QStringLiteral("A"), null, QStringLiteral("C")}
            << QVariantList{QStringLiteral("P"), null}
            << QVariantList{QString(), QStringLiteral("E")} << QStringLiteral("A, C")
            << QStringLiteral("Phone: P\t\tFax: ") << QStringLiteral("E");
        QTest::newRow("last part only")
            << QVariantList{null, QString(), QStringLiteral("C")}
            << QVariantList{null, QStringLiteral("F")}
            << QVariantList{QStringLiteral("W"), QStringLiteral("E")} << QStringLiteral("C")
            << QStringLiteral("Phone: \t\tFax: F") << QStringLiteral("Web site: W\tEmail: E");
        // With all three address parts null, the address line is empty.
        QTest::newRow("web only") << QVariantList{null, null, null} << QVariantList{null, null}
                                  << QVariantList{QStringLiteral("W"), null} << QString()
                                  << QStringLiteral("Phone: \t\tFax: ")
                                  << QStringLiteral("Web site: W");
    }
    void companyLines()
    {
        QFETCH(QVariantList, address);
        QFETCH(QVariantList, phoneFax);
        QFETCH(QVariantList, webEmail);
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(setOption(QStringLiteral("Address1"), address[0]));
        QVERIFY(setOption(QStringLiteral("Address2"), address[1]));
        QVERIFY(setOption(QStringLiteral("Address3"), address[2]));
        QVERIFY(setOption(QStringLiteral("Phone"), phoneFax[0]));
        QVERIFY(setOption(QStringLiteral("Fax"), phoneFax[1]));
        QVERIFY(setOption(QStringLiteral("CompanyWebsiteAddress"), webEmail[0]));
        QVERIFY(setOption(QStringLiteral("DefaultEmailAddress"), webEmail[1]));
        // Loads only after every column is set, so the derived lines are built from the row as
        // written.
        QVERIFY(LoadOptions());
        QTEST(OptionsRecord.CompanyAddressLine, "addressLine");
        QTEST(OptionsRecord.CompanyPhoneFaxLine, "phoneFaxLine");
        QTEST(OptionsRecord.CompanyWebEmailLine, "webEmailLine");
    }

    void emptyTableKeepsTheRecord()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // Set before the load, so that the same value afterwards shows the empty table left the
        // record untouched.
        OptionsRecord.CompanyName = QStringLiteral("Kept");
        QVERIFY(QSqlQuery(OptionsConnection()).exec(QStringLiteral("DELETE FROM tblOptions")));
        QVERIFY(LoadOptions());
        QCOMPARE(OptionsRecord.CompanyName, QStringLiteral("Kept"));
    }

    void badNumberFailsAndChangesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text rate")
            << QStringLiteral("DefaultTaxRate") << QVariant(QStringLiteral("n/a"));
        QTest::newRow("text terms")
            << QStringLiteral("DefaultPaymentTerms") << QVariant(QStringLiteral("thirty"));
        // 40000 exceeds 32767, the largest value a qint16 field can hold.
        QTest::newRow("reorder level too big")
            << QStringLiteral("DefaultProductReorderLevel") << QVariant(40000);
    }
    void badNumberFailsAndChangesNothing()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        OptionsRecord.CompanyName = QStringLiteral("Before");
        QVERIFY(setOption(field, value));
        const auto loaded = LoadOptions();
        QVERIFY(!loaded);
        // The error names the column that failed, and CompanyName still equal to "Before" shows
        // that no field was assigned.
        QVERIFY(loaded.error().contains(field));
        QCOMPARE(OptionsRecord.CompanyName, QStringLiteral("Before"));
    }

    void reorderLevelRoundsHalfToEven()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // The value 2.5 lies halfway between 2 and 3; half-to-even rounding gives 2, where
        // rounding half up would give 3.
        QVERIFY(setOption(QStringLiteral("DefaultProductReorderLevel"), 2.5));
        QVERIFY(LoadOptions());
        QCOMPARE(OptionsRecord.DefaultProductReorderLevel, qint16(2));
    }
};

QTEST_MAIN(TestOptionsRecord)
#include "tst_OptionsRecord.moc"
