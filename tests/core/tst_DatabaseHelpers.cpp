/*
 * Qt Test cases that check the shared database helpers against a fresh fixture database from
 * DataTestDatabases, built anew in each slot. Each case seeds rows with exec or addLine, calls a
 * helper, then judges it by the DbResult it returns (truth value, error text or SQLite code) and
 * by row counts read back through count. The cases cover bound values that hold SQL-special
 * characters, refusal of empty keys and unknown names, units of work built from DbTransaction
 * (including nested ones), replacing saved views, and opening or swapping connections. They also
 * cover commit durability and a file with damaged pages. Several cases touch shared state: named
 * QSqlDatabase connections they add and remove, and ProgramState::MainConnectionName, which one
 * case points at another file. A warning the helpers are expected to log is registered with
 * QTest::ignoreMessage before the call that logs it; if that warning never arrives, the case
 * fails.
 */
#include "DamagedPages.h"
#include "DataTestDatabases.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "Durability.h"
#include "ProgramState.h"
#include "ShippedDatabases.h"
#include "SqlIdentifier.h"

#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

// Each private slot is one test case run by QTEST_MAIN in declaration order; a slot ending in
// _data supplies rows for the slot of the same name.
class TestDatabaseHelpers : public QObject
{
    Q_OBJECT

private:
    // Adds one invoice line with quantity 1 through bound placeholders. QVERIFY inside a void
    // helper only returns from the helper, so a failed insert marks the calling case failed while
    // it goes on running.
    static void addLine(const DataTestDatabases& db, int invoice, int product, const QString& brief)
    {
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                                       "ProductInternalUniqueID, BriefDescription, "
                                       "PurchasedQuantity) VALUES (?, ?, ?, 1)"),
                        {invoice, product, brief}));
    }
    // Splices table and where into the text, so only fixed strings from these cases belong there;
    // values bind to any ? in where. For example, count(db, "tblInvoiceProduct",
    // "InvoiceInternalUniqueID = 12") runs "SELECT count(*) FROM tblInvoiceProduct WHERE
    // InvoiceInternalUniqueID = 12", and an empty where drops the WHERE clause.
    static int count(const DataTestDatabases& db, const QString& table, const QString& where = {},
                     const QVariantList& values = {})
    {
        return db
            .scalar(QStringLiteral("SELECT count(*) FROM ") + table +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                    values)
            .toInt();
    }

private slots:
    // A unit of work stops at its first failing step, whose reason it gives;
    // a transaction then rolls back whatever the earlier steps wrote.
    void stepsStopAtTheFirstFailure()
    {
        DataTestDatabases db;
        // QVERIFY2 prints the fixture's own error text when setup fails, so a broken fixture is
        // not mistaken for a helper failure.
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QStringList ran;
        // Registered before the broken DELETE runs, because the warning is logged during that
        // step; if the warning never comes, the case fails as well.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no such table")));
        {
            // Scoped to the inner block so that its destructor runs before the row count below;
            // the unit is never committed, because the commit step is never reached.
            DbTransaction transaction(db.main());
            // The steps are lambdas, so each one runs only when the one before it succeeded; the
            // first step is begun(), so a BEGIN that failed would also stop the chain before any
            // write.
            const DbResult<void> result = inOrder(
                [&] { return transaction.begun(); },
                [&] {
                    ran << QStringLiteral("insert");
                    return executeStatement(
                        db.main(),
                        QStringLiteral("INSERT INTO tblCustomer (CustomerID) VALUES (?)"),
                        {QStringLiteral("C1")});
                },
                [&] {
                    ran << QStringLiteral("broken");
                    return executeStatement(db.main(), QStringLiteral("DELETE FROM tblNothing"));
                },
                [&] {
                    ran << QStringLiteral("commit");
                    return transaction.commit();
                });
            QVERIFY(!result);
            QVERIFY2(result.error().contains(QStringLiteral("no such table")),
                     qPrintable(result.error()));
        }
        // "commit" is absent, which proves the fourth step never ran once the third failed.
        QCOMPARE(ran, (QStringList{QStringLiteral("insert"), QStringLiteral("broken")}));
        // Zero rows means the C1 insert from the second step was taken back when the uncommitted
        // transaction left scope.
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM tblCustomer")).toInt(), 0);
    }

    // Each row holds a character that SQL text treats specially: quotes end string literals, % and
    // _ are LIKE wildcards, and ; and -- end a statement or start a comment.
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
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // C_1 is a neighbour that a pattern reading of "C_01" or a loose match could hit; it must
        // survive to the end.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES "
                                       "('C1', 'a'), ('C2', 'b'), ('C_1', 'c')")));
        // The awkward text is written as C1's FirstName, then searched for as FirstName below;
        // exactly one row, C1, must come back, so the value was stored and compared character for
        // character.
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
        // Of three rows only the one renamed from C2 to the awkward value is deleted; C1 and C_1
        // remain, so the count is 2.
        QCOMPARE(count(db, QStringLiteral("tblCustomer")), 2);
        // After the "comment" row, tblCustomer must still exist, since the value never became part
        // of the statement.
        QVERIFY(SqlIdentifier::isTable(db.main(), QStringLiteral("tblCustomer")));
    }

    void readingFiltersOnlyWithFieldAndValue()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1','Ann'), ('c2','Bob')")));
        // An empty field name means no filter at all, so the value "anything" is ignored and both
        // rows come back.
        auto all = GetADORecordSet(db.main(), QStringLiteral("tblCustomer"), QString(),
                                   QStringLiteral("anything"));
        QVERIFY(all.has_value());
        QCOMPARE(all->count(), 2);
        auto one = GetADORecordSet(db.main(), QStringLiteral("tblCustomer"),
                                   QStringLiteral("CustomerID"), QStringLiteral("C2"));
        QVERIFY(one.has_value());
        QCOMPARE(one->count(), 1); // text compares without regard to case
        // The internal ID read back as text is handed to the numeric reader, which must find Bob's
        // row by it.
        const QString key = one->text(QStringLiteral("CustomerInternalUniqueID"));
        auto byKey = GetADONumericRecordSet(db.main(), QStringLiteral("tblCustomer"),
                                            QStringLiteral("CustomerInternalUniqueID"), key);
        QVERIFY(byKey.has_value());
        QCOMPARE(byKey->text(QStringLiteral("FirstName")), QStringLiteral("Bob"));
    }

    void failuresAreReportedNotSwallowed()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // An unknown table, an unknown field, a table name with a second statement appended, and a
        // numeric key that is not a number each give a result with no value instead of an empty
        // success.
        QVERIFY(!GetADORecordSet(db.main(), QStringLiteral("tblNoSuchTable"), QString(), {}));
        QVERIFY(!GetADORecordSet(db.main(), QStringLiteral("tblCustomer"),
                                 QStringLiteral("NoSuchField"), QStringLiteral("x")));
        QVERIFY(!GetADORecordSet(db.main(), QStringLiteral("tblCustomer; DROP TABLE tblProduct"),
                                 QString(), {}));
        // Spliced into SQL, "1 OR 1=1" would match every row; the numeric reader must refuse it
        // rather than read anything.
        QVERIFY(!GetADONumericRecordSet(db.main(), QStringLiteral("tblCustomer"),
                                        QStringLiteral("CustomerInternalUniqueID"),
                                        QStringLiteral("1 OR 1=1")));
        const DbResult<void> refused =
            updateRecordSet(db.main(), QStringLiteral("tblCustomer"), QStringLiteral("NoSuchField"),
                            1, QStringLiteral("CustomerID"), QStringLiteral("C1"));
        QVERIFY(!refused);
        // The refusal names both the column and the table, in exactly this text, and is decided
        // before anything is written.
        QCOMPARE(refused.error(), QStringLiteral("no column 'NoSuchField' in 'tblCustomer'"));
        // tblProduct still exists, so the appended DROP in the table name above never ran.
        QVERIFY(SqlIdentifier::isTable(db.main(), QStringLiteral("tblProduct")));
    }

    void emptyKeysNeverTouchTheWholeTable()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        addLine(db, 13, 1, QStringLiteral("b"));
        // An empty key field or an empty key value on delete, an empty key on update, and numeric
        // key 0 on update are each refused instead of reaching every row.
        QVERIFY(!DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"), QString(), {}));
        QVERIFY(!DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"),
                              QStringLiteral("InvoiceInternalUniqueID"), QString()));
        QVERIFY(!updateRecordSet(db.main(), QStringLiteral("tblInvoiceProduct"),
                                 QStringLiteral("BriefDescription"), QStringLiteral("x"), QString(),
                                 QString()));
        QVERIFY(!updateNumericRecordSet(db.main(), QStringLiteral("tblInvoiceProduct"),
                                        QStringLiteral("BriefDescription"), QStringLiteral("x"),
                                        QStringLiteral("InvoiceInternalUniqueID"), 0));
        // No row holds 'x', so none of the refused updates wrote anything; both lines are still
        // there, as the next check shows.
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct"),
                       QStringLiteral("BriefDescription = 'x'")),
                 0);
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct")), 2);

        // A non-empty key given as text, "12", deletes only invoice 12's line.
        QVERIFY(DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"),
                             QStringLiteral("InvoiceInternalUniqueID"), QStringLiteral("12")));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct")), 1);
        // EmptyTable is the one call here that may clear every row, and it leaves 0.
        QVERIFY(EmptyTable(db.main(), QStringLiteral("tblInvoiceProduct")));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct")), 0);
        // A qry name is refused by EmptyTable, as a tbl name is refused by SetStoredViewSQL below.
        QVERIFY(!EmptyTable(db.main(), QStringLiteral("qryListInvoices")));
    }

    // An empty table is left unwritten, so that emptying it cannot fail on a full disk or
    // a read-only file; a table with rows is emptied, or its refusal is said.
    void emptyingAnEmptyTableWritesNothing()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        // The connection name is kept so that removeDatabase can drop the connection after the
        // block.
        const QString name = QStringLiteral("read-only");
        {
            QSqlDatabase readOnly = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            readOnly.setDatabaseName(db.main().databaseName());
            // Opens the same file read-only, so any write through this handle fails with
            // SQLITE_READONLY.
            readOnly.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(readOnly.open());
            // The quotation-lines table is empty in the fixture, so emptying it succeeds on a
            // read-only connection only because nothing is written.
            QCOMPARE(count(db, QStringLiteral("tblQuotationProduct")), 0);
            QVERIFY(EmptyTable(readOnly, QStringLiteral("tblQuotationProduct")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("readonly")));
            const DbResult<void> refused =
                EmptyTable(readOnly, QStringLiteral("tblInvoiceProduct"));
            QVERIFY(!refused);
            // failure() carries the SQLite result code as well as the text, so callers can tell a
            // read-only file from other errors.
            QCOMPARE(refused.failure().sqliteCode(), SQLITE_READONLY);
        }
        QSqlDatabase::removeDatabase(name);
        // The line added before the read-only attempt survives through the main connection.
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProduct")), 1);
    }

    // A trigger that fails after the row is gone keeps the statement's own
    // changes; the unit around the deletion takes them back.
    void refusedDeleteRollsBackAndSaysWhy()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID) VALUES ('C1')")));
        // The AFTER DELETE trigger writes a supplier row, then raises with FAIL; SQLite keeps a
        // FAIL statement's earlier changes, so only the surrounding unit can undo both the
        // deletion and the supplier row.
        QVERIFY(db.exec(
            QStringLiteral("CREATE TRIGGER trgKeepCustomer AFTER DELETE ON tblCustomer BEGIN "
                           "INSERT INTO tblSupplier (SupplierID) VALUES ('left behind'); "
                           "SELECT RAISE(FAIL, 'customer C1 has open orders'); END")));
        const QVariant key =
            db.scalar(QStringLiteral("SELECT CustomerInternalUniqueID FROM tblCustomer"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("open orders")));
        // DeleteRecordInTransaction must wrap the delete in its own unit, return the trigger's
        // message, and roll back; the counts that follow show the customer back and no supplier
        // row.
        const DbResult<void> refused =
            DeleteRecordInTransaction(db.main(), QStringLiteral("tblCustomer"),
                                      QStringLiteral("CustomerInternalUniqueID"), key);
        QVERIFY(!refused);
        QVERIFY2(refused.error().contains(QStringLiteral("customer C1 has open orders")),
                 qPrintable(refused.error()));
        QCOMPARE(count(db, QStringLiteral("tblCustomer")), 1);
        QCOMPARE(count(db, QStringLiteral("tblSupplier")), 0);
        // A plain transaction can begin, so the failed helper left no transaction open on the
        // connection.
        QVERIFY(db.main().transaction());
        QVERIFY(db.main().commit());

        QVERIFY(db.exec(QStringLiteral("DROP TRIGGER trgKeepCustomer")));
        // With the trigger gone, the same call and key delete the customer.
        QVERIFY(DeleteRecordInTransaction(db.main(), QStringLiteral("tblCustomer"),
                                          QStringLiteral("CustomerInternalUniqueID"), key));
        QCOMPARE(count(db, QStringLiteral("tblCustomer")), 0);
    }

    void snapshotCopyAndRestore()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        addLine(db, 12, 2, QStringLiteral("b"));
        addLine(db, 13, 1, QStringLiteral("other"));
        // Copies invoice 12's lines into the buffer table, keeping 12 as their key; invoice 13's
        // line stays behind, so the buffer holds 2.
        QVERIFY(CopyRecordsToTableWithNewKey(db.main(), QStringLiteral("tblInvoiceProduct"),
                                             QStringLiteral("tblInvoiceProductBuffer"),
                                             QStringLiteral("InvoiceInternalUniqueID"), 12, 12));
        QCOMPARE(count(db, QStringLiteral("tblInvoiceProductBuffer")), 2);
        QVERIFY(DeleteRecord(db.main(), QStringLiteral("tblInvoiceProduct"),
                             QStringLiteral("InvoiceInternalUniqueID"), 12));
        // Restores the snapshot after the originals were deleted; invoice 12 again has two lines.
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
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        addLine(db, 12, 2, QStringLiteral("b"));
        // An open editor's snapshot of invoice 12 and another invoice's snapshot.
        QVERIFY(
            db.exec(QStringLiteral("INSERT INTO tblInvoiceProductBuffer (InvoiceInternalUniqueID, "
                                   "ProductInternalUniqueID, "
                                   "BriefDescription) VALUES (12, 1, 'old'), (99, 5, 'other')")));
        // Copies invoice 12's lines as new lines of invoice 40, passing the buffer as a scratch
        // table; the checks that follow require the originals for 12 to stay and the buffer's own
        // rows, 12 'old' and 99, to be untouched.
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
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1','Zed'), ('C2','Amy')")));
        // SqlIdentifier::literal quotes Amy as an SQL string literal; the view then lists only C2,
        // so the count is 1.
        QVERIFY(SetStoredViewSQL(db.main(), QStringLiteral("qryListCustomers"),
                                 QStringLiteral("SELECT * FROM tblCustomer WHERE FirstName = ") +
                                     SqlIdentifier::literal(QStringLiteral("Amy")) +
                                     QStringLiteral(";")));
        QCOMPARE(count(db, QStringLiteral("qryListCustomers")), 1);
        // The same text again writes nothing: the schema keeps its version.
        const auto schemaVersion = [&db] {
            // SQLite raises schema_version on every schema change, so an unchanged value proves no
            // view was dropped or created.
            return db.scalar(QStringLiteral("PRAGMA schema_version")).toInt();
        };
        const int version = schemaVersion();
        // This text differs from the saved one only by its trailing semicolon and is still treated
        // as the same, so nothing is written.
        QVERIFY(SetStoredViewSQL(db.main(), QStringLiteral("qryListCustomers"),
                                 QStringLiteral("SELECT * FROM tblCustomer WHERE FirstName = ") +
                                     SqlIdentifier::literal(QStringLiteral("Amy"))));
        QCOMPARE(schemaVersion(), version);
        // A different name does change the text, so the view is rewritten and the version rises.
        QVERIFY(SetStoredViewSQL(db.main(), QStringLiteral("qryListCustomers"),
                                 QStringLiteral("SELECT * FROM tblCustomer WHERE FirstName = ") +
                                     SqlIdentifier::literal(QStringLiteral("Zed"))));
        QVERIFY(schemaVersion() > version);
        QCOMPARE(count(db, QStringLiteral("qryListCustomers"), QStringLiteral("CustomerID = 'C1'")),
                 1);
        // A view over an unknown table is refused, and the previous Zed view still lists its one
        // row: the old text is kept whole.
        QVERIFY(!SetStoredViewSQL(db.main(), QStringLiteral("qryListCustomers"),
                                  QStringLiteral("SELECT * FROM tblNoSuchTable")));
        QCOMPARE(count(db, QStringLiteral("qryListCustomers")), 1);
        // A tbl name is refused, and tblCustomer stays a table rather than being replaced by a
        // view.
        QVERIFY(!SetStoredViewSQL(db.main(), QStringLiteral("tblCustomer"),
                                  QStringLiteral("SELECT 1")));
        QVERIFY(SqlIdentifier::isTable(db.main(), QStringLiteral("tblCustomer")));
    }

    // A saved query that another connection changed, or that a rolled-back transaction
    // wrote, is written again: what this connection saw before is no proof of its text.
    void savedQueryChangedElsewhereIsWrittenAgain()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES "
                                       "('C1','Zed'), ('C2','Amy'), ('C3','Bob')")));
        const QString view = QStringLiteral("qryListCustomers");
        // Builds the view text with the name quoted by hand; named("Amy") gives "SELECT * FROM
        // tblCustomer WHERE FirstName = 'Amy'".
        const auto named = [](const char* name) {
            return QStringLiteral("SELECT * FROM tblCustomer WHERE FirstName = '%1'")
                .arg(QLatin1String(name));
        };
        // Lists the IDs the view returns, joined by group_concat; Amy gives "C2", Zed "C1", Bob
        // "C3".
        const auto shown = [&db, &view] {
            return db.scalar(QStringLiteral("SELECT group_concat(CustomerID) FROM ") + view)
                .toString();
        };
        // An empty first argument and a file path open a second connection to the same file, used
        // only to change the view behind the main connection's back.
        const DbResult<QSqlDatabase> other = OpenADOConnection(QString(), db.main().databaseName());
        QVERIFY(other.has_value());
        // Drops and recreates the view through the second connection, so the main connection's
        // earlier write says nothing about the current text.
        const auto rewriteElsewhere = [&](const char* name) {
            QSqlQuery q(*other);
            QVERIFY(q.exec(QStringLiteral("DROP VIEW ") + view));
            QVERIFY(q.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(view, named(name))));
        };

        QVERIFY(SetStoredViewSQL(db.main(), view, named("Amy")));
        // The same text twice in a row on the same connection is the case where nothing needs
        // writing.
        QVERIFY(SetStoredViewSQL(db.main(), view, named("Amy")));
        rewriteElsewhere("Bob");
        // After the view was changed to Bob elsewhere, asking for Amy again must write Amy, shown
        // as C2.
        QVERIFY(SetStoredViewSQL(db.main(), view, named("Amy")));
        QCOMPARE(shown(), QStringLiteral("C2"));

        {
            // Zed is written inside a unit that is never committed, so leaving the block rolls the
            // view back to Amy.
            DbTransaction outer(db.main());
            QVERIFY(SetStoredViewSQL(db.main(), view, named("Zed")));
            QCOMPARE(shown(), QStringLiteral("C1"));
        }
        QCOMPARE(shown(), QStringLiteral("C2"));
        // The schema comes to the version the rolled-back text had, with another text.
        rewriteElsewhere("Bob");
        // Zed must still be written after the other connection's rewrite, even though a Zed write
        // was seen and then rolled back; C1 proves it landed.
        QVERIFY(SetStoredViewSQL(db.main(), view, named("Zed")));
        QCOMPARE(shown(), QStringLiteral("C1"));
        // Closes the second connection by name once the case is done with it.
        CloseADOConnection(other->connectionName());
    }

    void openingRefusesMissingFilesAndNonDatabases()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString missing = db.programFolder() + QStringLiteral("/Db/none.dat");
        // A missing path is refused and, as the next check shows, not created, although SQLite by
        // default creates a file it is asked to open.
        QVERIFY(!OpenADOConnection(QString(), missing).has_value());
        QVERIFY(!QFile::exists(missing));

        const QString text = db.programFolder() + QStringLiteral("/Db/notes.dat");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' carry no SQLite header, so the file is not a database.
        const QByteArray content(4096, 'x');
        f.write(content);
        f.close();
        QVERIFY(!OpenADOConnection(QString(), text).has_value());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The content is unchanged, so the refused open wrote nothing into the file.
        QCOMPARE(f.readAll(), content);
    }

    // The program's commits wait for the disk; only a fixture that asks for quick
    // commits lifts the wait, and only while it lives.
    void commitsWaitForTheDiskUnlessAFixtureLiftsIt()
    {
        const auto synchronous = [](const QSqlDatabase& connection) {
            // Reads SQLite's synchronous setting, where 2 is FULL and 0 is OFF.
            return queryScalar(connection, QStringLiteral("PRAGMA synchronous")).toInt();
        };
        constexpr int kFull = 2;
        // Checked before and after both fixtures: the program-wide wait for the disk holds outside
        // any fixture that lifts it.
        QVERIFY(Durability::waitsForDisk());
        {
            // A fixture asking for durable commits keeps FULL on both its main and options
            // connections.
            DataTestDatabases db(DataTestDatabases::Commits::Durable);
            QVERIFY2(db.isValid(), qPrintable(db.error()));
            QCOMPARE(synchronous(db.main()), kFull);
            QCOMPARE(synchronous(db.options()), kFull);
        }
        {
            DataTestDatabases db;
            QVERIFY2(db.isValid(), qPrintable(db.error()));
            // The default fixture turns the wait off on its main connection, and only while it
            // lives.
            QCOMPARE(synchronous(db.main()), 0);
        }
        QVERIFY(Durability::waitsForDisk());
    }

    // A script that fails part-way leaves neither the database nor its half-made file.
    void failedCreationLeavesNoFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString script = dir.filePath(QStringLiteral("broken.sql"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two statements succeed before the third names a missing table, so the script fails
        // part-way with writes already made.
        file.write("CREATE TABLE t (x); INSERT INTO t VALUES (1); INSERT INTO nowhere VALUES (2);");
        file.close();
        const DbResult<void> made =
            ShippedDatabases::createFromScript(dir.filePath(QStringLiteral("made.dat")), script);
        QVERIFY(!made);
        QVERIFY2(made.error().contains(QStringLiteral("nowhere")), qPrintable(made.error()));
        // Only the script is left in the folder: the half-made made.dat was not kept.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("broken.sql")});
    }

    void repeatedStatementsRunWithEachCallsOwnValues()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const QString add =
            QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                           "ProductInternalUniqueID, BriefDescription) "
                           "VALUES (?, ?, ?)");
        // Values bind in placeholder order; a null QVariant is stored as SQL NULL, which the read
        // below checks.
        QVERIFY(executeStatement(db.main(), add, {12, 1, QStringLiteral("first")}));
        QVERIFY(executeStatement(db.main(), add, {12, 2, QVariant()}));
        // Too few values fail: the last call's values are never used again.
        const DbResult<void> tooFew = executeStatement(db.main(), add, {12, 3});
        QVERIFY(!tooFew);
        QCOMPARE(tooFew.error(), QStringLiteral("Parameter count mismatch"));
        // A run that fails (the same line twice) leaves the next run sound.
        QVERIFY(!executeStatement(db.main(), add, {12, 1, QStringLiteral("again")}));
        // A new line for invoice 13 succeeds right after the failed duplicate, so the failure left
        // nothing behind that blocks the next run.
        QVERIFY(executeStatement(db.main(), add, {13, 1, QStringLiteral("other")}));

        const QString read = QStringLiteral("SELECT BriefDescription FROM tblInvoiceProduct "
                                            "WHERE InvoiceInternalUniqueID = ? "
                                            "ORDER BY ProductInternalUniqueID");
        // Reading with 12 bound gives its two lines ordered by product: "first", then the NULL
        // description.
        const auto twelve = readRecordSet(db.main(), read, {12});
        QVERIFY(twelve.has_value());
        QCOMPARE(twelve->count(), 2);
        QCOMPARE(twelve->rows().at(0).value(0).toString(), QStringLiteral("first"));
        QVERIFY(twelve->rows().at(1).value(0).isNull());
        const auto thirteen = readRecordSet(db.main(), read, {13});
        QVERIFY(thirteen.has_value());
        QCOMPARE(thirteen->count(), 1);
        QCOMPARE(thirteen->rows().at(0).value(0).toString(), QStringLiteral("other"));
        // A read with no value for its placeholder fails rather than reusing 13 from the call
        // before.
        QVERIFY(!readRecordSet(db.main(), read, {}).has_value());
    }

    void keptStatementsNeverHoldTheDatabase()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        addLine(db, 12, 2, QStringLiteral("b"));
        QVERIFY(executeStatement(db.main(), QStringLiteral("CREATE TABLE tblScratch (n INTEGER)")));
        QVERIFY(
            executeStatement(db.main(), QStringLiteral("INSERT INTO tblScratch VALUES (1), (2)")));
        // Runs a read on the scratch table and on the invoice lines, so that statements could stay
        // prepared on the connection afterwards.
        QVERIFY(readRecordSet(db.main(), QStringLiteral("SELECT n FROM tblScratch")).has_value());
        QVERIFY(GetADORecordSet(db.main(), QStringLiteral("tblInvoiceProduct"), QString(), {}));

        // A statement left running would lock its table and keep the log from being emptied.
        QVERIFY(executeStatement(db.main(), QStringLiteral("DROP TABLE tblScratch")));
        // A second connection from ProgramState::DatabaseFileName deletes and checkpoints through
        // another handle while the main one still holds its statements.
        const QString other =
            OpenADOConnection(ProgramState::DatabaseFileName, QString())->connectionName();
        QVERIFY(executeStatement(QSqlDatabase::database(other),
                                 QStringLiteral("DELETE FROM tblInvoiceProduct "
                                                "WHERE ProductInternalUniqueID = ?"),
                                 {2}));
        const auto checkpoint = readRecordSet(QSqlDatabase::database(other),
                                              QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // Closed before the checks, because a failing QCOMPARE returns from the slot and would
        // leave the connection open.
        CloseADOConnection(other);
        QVERIFY(checkpoint.has_value());
        QCOMPARE(checkpoint->rows().at(0).value(0).toInt(), 0); // not busy
        // The main connection's kept read sees the change.
        const auto lines =
            GetADORecordSet(db.main(), QStringLiteral("tblInvoiceProduct"), QString(), {});
        QVERIFY(lines.has_value());
        QCOMPARE(lines->count(), 1);
    }

    void statementsFollowTheConnectionWhenItIsReplaced()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        addLine(db, 12, 1, QStringLiteral("a"));
        const QString count = QStringLiteral("SELECT count(*) FROM tblInvoiceProduct");
        {
            // A copy of the main handle; closing it makes the next read fail, and after a reopen
            // the same read works, so statements prepared before the close are not reused.
            QSqlDatabase main = db.main();
            QCOMPARE(readRecordSet(main, count)->rows().at(0).value(0).toInt(), 1);
            main.close();
            QVERIFY(!readRecordSet(main, count).has_value());
            QVERIFY(main.open());
            QCOMPARE(readRecordSet(main, count)->rows().at(0).value(0).toInt(), 1);
        }

        // Another file in place of the business database, as an archive switch does.
        QTemporaryDir archiveDir;
        // Creates the shipped databases in a temporary folder to stand in as the archive file.
        const auto made = ShippedDatabases::ensure(archiveDir.path() + QLatin1Char('/'));
        // error() is read only when ensure failed; on success an empty message is shown.
        QVERIFY2(made, qPrintable(made ? QString() : made.error()));
        const QString archive =
            archiveDir.path() + QLatin1Char('/') + ProgramState::defaultDatabaseFileName();
        const QString previous = ProgramState::MainConnectionName;
        // Points the main connection name at a new connection on the archive file, then closes the
        // old one, so db.main() now reads the archive and counts 0 lines.
        ProgramState::MainConnectionName = OpenADOConnection(QString(), archive)->connectionName();
        CloseADOConnection(previous);
        QCOMPARE(readRecordSet(db.main(), count)->rows().at(0).value(0).toInt(), 0);
    }

    void nestedUnitsKeepOrDropTheirOwnWork()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        const auto add = [&db](int product) {
            return executeStatement(db.main(),
                                    QStringLiteral("INSERT INTO tblInvoiceProduct "
                                                   "(InvoiceInternalUniqueID, "
                                                   "ProductInternalUniqueID) VALUES (1, ?)"),
                                    {product});
        };
        {
            DbTransaction outer(db.main());
            // Product 1 is written in the outer unit, which is committed at the end of the block.
            QVERIFY(outer.isActive() && add(1));
            {
                // An inner unit dropped without a commit takes back only product 2.
                DbTransaction dropped(db.main());
                QVERIFY(dropped.isActive() && add(2));
            }
            {
                DbTransaction kept(db.main());
                // The inner commit keeps product 3 only as part of the outer unit, which still has
                // to commit.
                QVERIFY(kept.isActive() && add(3) && kept.commit());
            }
            QVERIFY(outer.commit());
        }
        {
            DbTransaction outer(db.main());
            QVERIFY(add(4));
            // Declared after outer, so its destructor runs first and its scope ends inside the
            // outer unit.
            DbTransaction inner(db.main());
            QVERIFY(add(5) && inner.commit());
            // The outer unit ends without a commit: the inner one's work goes with it.
        }
        const auto rows =
            readRecordSet(db.main(), QStringLiteral("SELECT ProductInternalUniqueID FROM "
                                                    "tblInvoiceProduct ORDER BY 1"));
        QVERIFY(rows.has_value());
        // Only products 1 and 3 remain: 2 was dropped, and 4 and 5 went with the uncommitted
        // second outer unit.
        QCOMPARE(rows->count(), 2);
        QCOMPARE(rows->rows().at(0).value(0).toInt(), 1);
        QCOMPARE(rows->rows().at(1).value(0).toInt(), 3);
        // Nothing is left open: a plain transaction can start.
        QVERIFY(db.main().transaction());
        QVERIFY(db.main().commit());
    }

    // A save that meets a damaged page of the file fails whole, and so does the commit that
    // ends its unit; the connection still takes later writes to the whole parts of the file.
    void aUnitThatMeetsDamageLeavesTheConnectionWritable()
    {
        DataTestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // The recursive CTE adds 3000 invoices, I0001 to I3000, so the InvoiceID index spans many
        // pages; row 1500 holds I1500.
        QVERIFY(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                       "FROM n WHERE i < 3000) INSERT INTO tblInvoice (InvoiceID) "
                                       "SELECT printf('I%04d', i) FROM n")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID, LastName) "
                                       "VALUES ('C1', 'Lee')")));
        // The lambda gets the database file and damages pages found from the root page of
        // idxInvoice_InvoiceID; reopenedAfter must report success for the case to go on.
        QVERIFY(reopenedAfter(
            ProgramState::MainConnectionName, QStringLiteral("damaged"), [](const QString& file) {
                return damagePages(file, QStringLiteral("SELECT rootpage FROM "
                                                        "sqlite_master WHERE name = "
                                                        "'idxInvoice_InvoiceID'"));
            }));
        // Changing row 1500's InvoiceID has to change the damaged index, so this UPDATE fails.
        const auto rename = [&db] {
            return executeStatement(db.main(),
                                    QStringLiteral("UPDATE tblInvoice SET InvoiceID = 'I9999' "
                                                   "WHERE InvoiceInternalUniqueID = 1500"));
        };
        {
            DbTransaction save(db.main());
            QVERIFY(save.isActive());
            QVERIFY(!rename());
            // The commit of a unit whose save failed fails too, rather than committing part of it.
            QVERIFY(!save.commit());
        }
        {
            DbTransaction save(db.main());
            QVERIFY(save.isActive());
            QVERIFY(!rename());
            // Dropped without a commit.
        }
        // A write to tblCustomer, whose pages were not damaged, must succeed after both failed
        // units.
        const DbResult<void> renamed = executeStatement(
            db.main(), QStringLiteral("UPDATE tblCustomer SET LastName = 'Ross' WHERE CustomerID = "
                                      "'C1'"));
        QVERIFY2(renamed, qPrintable(renamed ? QString() : renamed.failure().reason()));
        // Written to the file, not held in a transaction that the connection never ends.
        QSqlDatabase reader =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        reader.setDatabaseName(db.main().databaseName());
        QVERIFY(reader.open());
        QCOMPARE(queryScalar(reader, QStringLiteral("SELECT LastName FROM tblCustomer WHERE "
                                                    "CustomerID = 'C1'")),
                 QVariant(QStringLiteral("Ross")));
        // Invoice 1500 still reads I1500, so neither failed rename reached the file.
        QCOMPARE(queryScalar(reader, QStringLiteral("SELECT InvoiceID FROM tblInvoice WHERE "
                                                    "InvoiceInternalUniqueID = 1500")),
                 QVariant(QStringLiteral("I1500")));
        reader.close();
        // The handle is reset so that no reference remains when removeDatabase drops the
        // connection.
        reader = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    }
};

// QTEST_MAIN supplies main() and runs every slot; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestDatabaseHelpers)
#include "tst_DatabaseHelpers.moc"
