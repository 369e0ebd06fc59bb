#include "DatabaseHelpers.h"
#include "SqlIdentifier.h"
#include "TestDatabases.h"

#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>
#include <QtTest>

#include "ControlFillers.h"

class TestDatabaseHelpers : public QObject
{
    Q_OBJECT

private:
    static void addLine(const TestDatabases& db, int invoice, int product, const QString& brief)
    {
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                                       "ProductInternalUniqueID, BriefDescription, "
                                       "PurchasedQuantity) VALUES (?, ?, ?, 1)"),
                        {invoice, product, brief}));
    }
    static int count(const TestDatabases& db, const QString& table, const QString& where = {},
                     const QVariantList& values = {})
    {
        return db
            .scalar(QStringLiteral("SELECT count(*) FROM ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                    values)
            .toInt();
    }

private slots:
    void awkwardValuesAreStoredAndFoundAsTyped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("double quote") << QStringLiteral("12\" Pizza");
        QTest::newRow("single quote") << QStringLiteral("O'Brien");
        QTest::newRow("percent") << QStringLiteral("100%");
        QTest::newRow("underscore") << QStringLiteral("C_01");
        QTest::newRow("comment") << QStringLiteral("x'); DROP TABLE tblCustomer; --");
    }
    void awkwardValuesAreStoredAndFoundAsTyped()
    {
        QFETCH(QString, value);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES "
                                       "('C1', 'a'), ('C2', 'b'), ('C_1', 'c')")));
        QVERIFY(updateRecordSet(db.main(), QStringLiteral("tblCustomer"),
                                QStringLiteral("FirstName"), value, QStringLiteral("CustomerID"),
                                QStringLiteral("C1")));
        auto rs = GetADORecordSet(db.main(), QStringLiteral("tblCustomer"),
                                  QStringLiteral("FirstName"), value);
        QVERIFY(rs.has_value());
        QCOMPARE(rs->count(), 1);
        QCOMPARE(rs->text(QStringLiteral("CustomerID")), QStringLiteral("C1"));

        // As a key: only the exact record goes, never one the text would match as a pattern.
        QVERIFY(updateRecordSet(db.main(), QStringLiteral("tblCustomer"),
                                QStringLiteral("CustomerID"), value, QStringLiteral("CustomerID"),
                                QStringLiteral("C2")));
        QVERIFY(DeleteRecord(db.main(), QStringLiteral("tblCustomer"), QStringLiteral("CustomerID"),
                             value));
        QCOMPARE(count(db, QStringLiteral("tblCustomer")), 2);
        QVERIFY(SqlIdentifier::isTable(db.main(), QStringLiteral("tblCustomer")));
    }

    void readingFiltersOnlyWithFieldAndValue()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1','Ann'), ('c2','Bob')")));
        auto all = GetADORecordSet(db.main(), QStringLiteral("tblCustomer"), QString(),
                                   QStringLiteral("anything"));
        QVERIFY(all.has_value());
        QCOMPARE(all->count(), 2);
        auto one = GetADORecordSet(db.main(), QStringLiteral("tblCustomer"),
                                   QStringLiteral("CustomerID"), QStringLiteral("C2"));
        QVERIFY(one.has_value());
        QCOMPARE(one->count(), 1); // text compares without regard to case
        const QString key = one->text(QStringLiteral("CustomerInternalUniqueID"));
        auto byKey = GetADONumericRecordSet(db.main(), QStringLiteral("tblCustomer"),
                                            QStringLiteral("CustomerInternalUniqueID"), key);
        QVERIFY(byKey.has_value());
        QCOMPARE(byKey->text(QStringLiteral("FirstName")), QStringLiteral("Bob"));
    }

    void failuresAreReportedNotSwallowed()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(!GetADORecordSet(db.main(), QStringLiteral("tblNoSuchTable"), QString(), {}));
        QVERIFY(!GetADORecordSet(db.main(), QStringLiteral("tblCustomer"),
                                 QStringLiteral("NoSuchField"), QStringLiteral("x")));
        QVERIFY(!GetADORecordSet(db.main(), QStringLiteral("tblCustomer; DROP TABLE tblProduct"),
                                 QString(), {}));
        QVERIFY(!GetADONumericRecordSet(db.main(), QStringLiteral("tblCustomer"),
                                        QStringLiteral("CustomerInternalUniqueID"),
                                        QStringLiteral("1 OR 1=1")));
        QVERIFY(!updateRecordSet(db.main(), QStringLiteral("tblCustomer"),
                                 QStringLiteral("NoSuchField"), 1, QStringLiteral("CustomerID"),
                                 QStringLiteral("C1")));
        QVERIFY(!lastDatabaseError().isEmpty());
        QVERIFY(SqlIdentifier::isTable(db.main(), QStringLiteral("tblProduct")));
    }

    void emptyKeysNeverTouchTheWholeTable()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        addLine(db, 13, 1, QStringLiteral("b"));
        QVERIFY(!DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"), QString(), {}));
        QVERIFY(!DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"),
                              QStringLiteral("InvoiceInternalUniqueID"), QString()));
        QVERIFY(!updateRecordSet(db.main(), QStringLiteral("tblInvoiceProduct"),
                                 QStringLiteral("BriefDescription"), QStringLiteral("x"), QString(),
                                 QString()));
        QVERIFY(!updateNumericRecordSet(db.main(), QStringLiteral("tblInvoiceProduct"),
                                        QStringLiteral("BriefDescription"), QStringLiteral("x"),
                                        QStringLiteral("InvoiceInternalUniqueID"), 0));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct"),
                       QStringLiteral("BriefDescription = 'x'")),
                 0);
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct")), 2);

        QVERIFY(DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"),
                             QStringLiteral("InvoiceInternalUniqueID"), QStringLiteral("12")));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct")), 1);
        QVERIFY(EmptyTable(db.main(), QStringLiteral("tblInvoiceProduct")));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct")), 0);
        QVERIFY(!EmptyTable(db.main(), QStringLiteral("qryListInvoices")));
    }

    void snapshotCopyAndRestore()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        addLine(db, 12, 2, QStringLiteral("b"));
        addLine(db, 13, 1, QStringLiteral("other"));
        QVERIFY(CopyRecordsToTableWithNewKey(db.main(), QStringLiteral("tblInvoiceProduct"),
                                             QStringLiteral("tblInvoiceProductBuffer"),
                                             QStringLiteral("InvoiceInternalUniqueID"), 12, 12));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProductBuffer")), 2);
        QVERIFY(DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"),
                             QStringLiteral("InvoiceInternalUniqueID"), 12));
        QVERIFY(CopyRecordsToTableWithNewKey(db.main(), QStringLiteral("tblInvoiceProductBuffer"),
                                             QStringLiteral("tblInvoiceProduct"),
                                             QStringLiteral("InvoiceInternalUniqueID"), 12, 12));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct"),
                       QStringLiteral("InvoiceInternalUniqueID = 12")),
                 2);
        // The whole copy fails when a table is unknown, and nothing is half copied.
        QVERIFY(!CopyRecordsToTableWithNewKey(db.main(), QStringLiteral("tblInvoiceProduct"),
                                              QStringLiteral("tblNoSuchTable"),
                                              QStringLiteral("InvoiceInternalUniqueID"), 12, 12));
    }

    void duplicateLeavesTheScratchTableAlone()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        addLine(db, 12, 2, QStringLiteral("b"));
        // An open editor's snapshot of invoice 12 and another invoice's snapshot.
        QVERIFY(
            db.exec(QStringLiteral("INSERT INTO tblInvoiceProductBuffer (InvoiceInternalUniqueID, "
                                   "ProductInternalUniqueID, "
                                   "BriefDescription) VALUES (12, 1, 'old'), (99, 5, 'other')")));
        QVERIFY(DuplicateRecordsWithNewKey(db.main(), QStringLiteral("tblInvoiceProduct"),
                                           QStringLiteral("tblInvoiceProductBuffer"),
                                           QStringLiteral("InvoiceInternalUniqueID"), 12, 40));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct"),
                       QStringLiteral("InvoiceInternalUniqueID = 40")),
                 2);
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct"),
                       QStringLiteral("InvoiceInternalUniqueID = 12")),
                 2);
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProductBuffer")), 2);
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProductBuffer"),
                       QStringLiteral("InvoiceInternalUniqueID = 12 AND BriefDescription = 'old'")),
                 1);
    }

    void savedQueryIsReplacedWholeOrNotAtAll()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1','Zed'), ('C2','Amy')")));
        QVERIFY(SetStoredViewSQL(db.main(), QStringLiteral("qryListCustomers"),
                                 QStringLiteral("SELECT * FROM tblCustomer WHERE FirstName = ") +
                                     SqlIdentifier::literal(QStringLiteral("Amy")) +
                                     QStringLiteral(";")));
        QCOMPARE(count(db, QStringLiteral("qryListCustomers")), 1);
        QVERIFY(!SetStoredViewSQL(db.main(), QStringLiteral("qryListCustomers"),
                                  QStringLiteral("SELECT * FROM tblNoSuchTable")));
        QCOMPARE(count(db, QStringLiteral("qryListCustomers")), 1);
        QVERIFY(!SetStoredViewSQL(db.main(), QStringLiteral("tblCustomer"),
                                  QStringLiteral("SELECT 1")));
        QVERIFY(SqlIdentifier::isTable(db.main(), QStringLiteral("tblCustomer")));
    }

    void openingRefusesMissingFilesAndNonDatabases()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString missing = db.programFolder() + QStringLiteral("/Db/none.dat");
        QVERIFY(!OpenADOConnection(QString(), missing).isOpen());
        QVERIFY(!QFile::exists(missing));

        const QString text = db.programFolder() + QStringLiteral("/Db/notes.dat");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray content(4096, 'x');
        f.write(content);
        f.close();
        QVERIFY(!OpenADOConnection(QString(), text).isOpen());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }

    void fillersAppendRows()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1','Ann'), ('C2','Bob')")));
        QComboBox combo;
        combo.addItem(QStringLiteral("kept"));
        QVERIFY(FillComboBoxWithItemData(&combo, db.main(), QStringLiteral("tblCustomer"),
                                         QString(), {}, QStringLiteral("FirstName"),
                                         QStringLiteral("CustomerInternalUniqueID"), true));
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentIndex(), 0);
        QVERIFY(combo.itemData(2).toLongLong() > 0);

        QListWidget list;
        QVERIFY(FillListBoxFromTable(&list, db.main(), QStringLiteral("tblCustomer"),
                                     QStringLiteral("CustomerID"), QStringLiteral("c2"),
                                     QStringLiteral("FirstName"), true));
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.item(0)->text(), QStringLiteral("Bob"));

        QComboBox months;
        months.setEditable(true);
        FillComboBoxWithNumberRange(&months, 1, 12, false);
        QCOMPARE(months.count(), 12);
        QCOMPARE(months.itemText(11), QStringLiteral("12"));
        QCOMPARE(months.currentText(), QStringLiteral("Please Select or Input"));
    }
};

QTEST_MAIN(TestDatabaseHelpers)
#include "tst_DatabaseHelpers.moc"
