/*
 * Fills the invoice and quotation tables with thousands of padded rows, fakes what a killed run
 * leaves in the open-document journal and the product buffer tables, then runs
 * OpenDocuments::restoreLastSaved on a fresh connection while a StatementLog records every
 * statement SQLite executes. The log is closed before the checks begin, so the later EXPLAIN QUERY
 * PLAN queries are not logged themselves. Any plan step that touches a large table without a key
 * lookup fails the test, and SQLite's cache-miss counter bounds the pages the restore read. Last,
 * the test checks which lines were restored and that the journal and buffers are empty.
 */
#include "DataTestDatabases.h"
#include "DatabaseHelpers.h"
#include "OpenDocuments.h"
#include "SqliteHandle.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Every statement that SQLite runs on a connection, with its values filled in.
class StatementLog
{
public:
    explicit StatementLog(sqlite3* db) : m_db(db)
    {
        // The callback receives this object's address, so the object must stay where it is while
        // tracing is on; the deleted copy operations below keep it from being copied.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementLog::traced, this);
    }
    // Unregisters the callback so SQLite never calls into a destroyed log.
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    QStringList statements;

private:
    static int traced(unsigned, void* self, void* statement, void* text)
    {
        // Statements of triggers come as comments; the statement itself is logged.
        if (static_cast<const char*>(text)[0] == '-')
            return 0;
        // Takes the SQL with its bound values written in, so that each statement can be run again
        // later under EXPLAIN QUERY PLAN without bindings; the buffer belongs to SQLite and must
        // be freed with sqlite3_free.
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        static_cast<StatementLog*>(self)->statements << QString::fromUtf8(sql);
        sqlite3_free(sql);
        return 0;
    }
    sqlite3* m_db;
};

// Reads the counter without resetting it (last argument 0); the high-water value is ignored.
int cacheMisses(sqlite3* db)
{
    int misses = 0;
    int highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    return misses;
}

} // namespace

class TestOpenDocuments : public QObject
{
    Q_OBJECT

private slots:
    // The restore after a kill reaches the documents through the journal and the
    // snapshots only: its work does not grow with the documents the file holds.
    void restoreReadsOnlyTheDocumentsThatWereOpen()
    {
        DataTestDatabases d;
        QVERIFY2(d.isValid(), qPrintable(d.error()));
        // SQLite's printf repeats the character to a width of 400, which pads every row so the
        // tables span thousands of pages.
        const QString filler = QStringLiteral("printf('%.400c', 'x')");
        for (const char* kind : {"Invoice", "Quotation"}) {
            const QString k = QLatin1String(kind);
            // Inserts 3000 documents of each kind, with IDs from 'D1' to 'D3000'.
            QVERIFY(d.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                          "FROM n WHERE i < 3000) INSERT INTO tbl%1 (%1ID, "
                                          "CustomerName) SELECT 'D' || i, %2 FROM n")
                               .arg(k, filler)));
            // Gives every document two lines, products 1 and 2, so an untouched document reads
            // back as "1,2".
            QVERIFY(d.exec(QStringLiteral("INSERT INTO tbl%1Product (%1InternalUniqueID, "
                                          "ProductInternalUniqueID, BriefDescription, "
                                          "PurchasedQuantity) SELECT %1InternalUniqueID, p, %2, 1 "
                                          "FROM tbl%1, (SELECT 1 AS p UNION ALL SELECT 2)")
                               .arg(k, filler)));
        }
        // A kill left invoice 10 never saved, invoice 20 and quotation 30 saved, their
        // saved lines in the snapshots; invoice 40 has a snapshot but no journal row.
        QVERIFY(d.exec("INSERT INTO tblOpenDocument VALUES ('tblInvoice', 10, 0), "
                       "('tblInvoice', 20, 1), ('tblQuotation', 30, 1)"));
        QVERIFY(
            d.exec("INSERT INTO tblInvoiceProductBuffer (InvoiceInternalUniqueID, "
                   "ProductInternalUniqueID, PurchasedQuantity) VALUES (20, 7, 5), (40, 8, 6)"));
        QVERIFY(d.exec("INSERT INTO tblQuotationProductBuffer (QuotationInternalUniqueID, "
                       "ProductInternalUniqueID, PurchasedQuantity) VALUES (30, 9, 2)"));
        // Measured before the restore so that it can be compared with the pages the restore read.
        const int pages = d.scalar("PRAGMA page_count").toInt();

        const QString path = d.main().databaseName();
        // Matches whole words only: in tblInvoiceProductBuffer, no word boundary follows
        // "tblInvoiceProduct", so the buffer tables may be scanned.
        const QRegularExpression bigTable(QStringLiteral(
            "\\b(tblInvoice|tblInvoiceProduct|tblQuotation|tblQuotationProduct)\\b"));
        // Only an equality SEARCH through the integer primary key or an index counts as a key
        // lookup; SCAN steps and other searches fall through to wholeTableReads.
        const QRegularExpression byKey(QStringLiteral(
            "^SEARCH (\\w+) USING (INTEGER PRIMARY KEY|(COVERING )?INDEX \\w+) \\(\\w+=\\?"));
        QStringList statements;
        QStringList wholeTableReads;
        int misses = 0;
        QString name;
        {
            const DbResult<QSqlDatabase> fresh = OpenADOConnection(QString(), path);
            QVERIFY(fresh);
            name = fresh->connectionName();
            sqlite3* handle = sqliteHandle(*fresh);
            {
                StatementLog log(handle);
                // Resets the miss counter (last argument 1) so that only the restore's reads are
                // counted.
                sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_MISS, &misses, &misses, 1);
                const DbResult<void> restored = OpenDocuments::restoreLastSaved(*fresh);
                QVERIFY2(restored, qPrintable(restored ? QString() : restored.error()));
                misses = cacheMisses(handle);
                statements = log.statements;
            }
            for (const QString& sql : statements) {
                QSqlQuery plan(*fresh);
                QVERIFY2(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql), qPrintable(sql));
                while (plan.next()) {
                    // Column 3 of EXPLAIN QUERY PLAN holds the step's text, such as "SCAN
                    // tblInvoice".
                    const QString step = plan.value(3).toString();
                    if (bigTable.match(step).hasMatch() && !byKey.match(step).hasMatch())
                        wholeTableReads << step + QStringLiteral(" in ") + sql;
                }
            }
        }
        // Runs after the block that held fresh, so no copy of the connection remains open when it
        // is closed by name.
        CloseADOConnection(name);
        // Guards against an empty log, with which the plan check would pass trivially.
        QVERIFY(statements.size() > 4);
        QCOMPARE(wholeTableReads, QStringList());
        // The schema and a few pages for each key; the file has thousands.
        QVERIFY2(pages > 2000 && misses < 100,
                 qPrintable(QStringLiteral("%1 of %2 pages read").arg(misses).arg(pages)));

        // What was restored.
        const auto lines = [&d](const char* kind, int key) {
            // Sorting inside the subquery gives group_concat a fixed order, e.g. "1,2".
            return d
                .scalar(QStringLiteral("SELECT group_concat(ProductInternalUniqueID) FROM "
                                       "(SELECT ProductInternalUniqueID FROM tbl%1Product "
                                       "WHERE %1InternalUniqueID = ? ORDER BY 1)")
                            .arg(QLatin1String(kind)),
                        {key})
                .toString();
        };
        // Invoice 10 was never saved, so the restore removes it together with its lines.
        QCOMPARE(
            d.scalar("SELECT count(*) FROM tblInvoice WHERE InvoiceInternalUniqueID = 10").toInt(),
            0);
        QCOMPARE(lines("Invoice", 10), QString());
        QCOMPARE(lines("Invoice", 20), QStringLiteral("7"));
        QCOMPARE(lines("Invoice", 40), QStringLiteral("8"));
        // Invoice 50 appears in neither the journal nor the buffers and keeps the lines it was
        // filled with.
        QCOMPARE(lines("Invoice", 50), QStringLiteral("1,2"));
        QCOMPARE(lines("Quotation", 30), QStringLiteral("9"));
        // After the restore, the journal and both snapshot tables are empty.
        for (const char* table :
             {"tblOpenDocument", "tblInvoiceProductBuffer", "tblQuotationProductBuffer"})
            QCOMPARE(
                d.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt(),
                0);
    }
};

QTEST_GUILESS_MAIN(TestOpenDocuments)
#include "tst_OpenDocuments.moc"
