/*
 * Counts the SQLite commits that reach the disk while invoice and quotation paths write their
 * lines, so each path can be held to a fixed number of transactions. CommitCounter hooks the raw
 * handle beneath the Qt connection and counts write-ahead-log callbacks. init builds a test
 * database opened with Commits::Durable, holding kLines products and an invoice and a quotation
 * that each carry one line per product. manyLinesOneCommit runs each data row's write on those two
 * keys and compares the count, and eachAddedLineIsOneCommit adds lines one at a time. Every data
 * row and test function gets a fresh database from init and loses it in cleanup.
 */
#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "DocumentRecord.h"
#include "InvoiceRecord.h"
#include "QuotationConversion.h"
#include "TestDatabases.h"

#include <QSqlDriver>
#include <QtTest>

#include <sqlite3.h>

#include <functional>

// A write on the fixture's invoice and quotation keys.
using LineWrite = std::function<DbResult<void>(const QString& invoice, const QString& quotation)>;
// Registering the std::function type lets QTest::addColumn and QFETCH carry each row's lambda as
// test data.
Q_DECLARE_METATYPE(LineWrite)

namespace {

// Counts the transactions that reach the disk on a connection: SQLite calls
// the log hook once for each commit that wrote.
class CommitCounter
{
public:
    // The Qt SQLite driver exposes its connection as a QVariant holding a sqlite3 pointer, so
    // constData is read as a pointer to that pointer and dereferenced once; this works only on a
    // connection opened by that driver.
    explicit CommitCounter(const QSqlDatabase& db)
        : m_handle(*static_cast<sqlite3* const*>(db.driver()->handle().constData()))
    {
        // Setting this hook replaces SQLite's own automatic-checkpoint hook on the connection, so
        // no checkpoints run while the counter lives.
        sqlite3_wal_hook(m_handle, &CommitCounter::count, this);
    }
    // sqlite3_wal_autocheckpoint re-registers SQLite's own hook with its usual 1000-page limit.
    // That brings checkpointing back and detaches count before this object is gone.
    ~CommitCounter() { sqlite3_wal_autocheckpoint(m_handle, 1000); }
    // The hook holds this object's address, so a copy's destructor would detach the hook while the
    // original still expects its count.
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;

    int commits() const { return m_commits; }

private:
    // The callback also receives the connection, the database name and the page count in the log,
    // none of which matter here. Returning anything but SQLITE_OK would make the committing
    // statement report an error.
    static int count(void* self, sqlite3*, const char*, int)
    {
        ++static_cast<CommitCounter*>(self)->m_commits;
        return SQLITE_OK;
    }

    // Borrowed from the QSqlDatabase and never closed here, so the connection must stay open as
    // long as the counter.
    sqlite3* m_handle;
    int m_commits = 0;
};

} // namespace

// Paths that write many lines do it in one transaction (one wait for the
// disk); a line added in the editor costs exactly one.
class TestLineWriteCommits : public QObject
{
    Q_OBJECT

private:
    // The number of products, and so of lines on each document; eachAddedLineIsOneCommit expects
    // exactly this many commits.
    static constexpr int kLines = 5;

    TestDatabases* m_db = nullptr;
    QString m_invoice;
    QString m_quotation;

    // The table name fills %1 and the id prefix fills %2, so tblInvoice with "Invoice" inserts
    // InvoiceID 'Invoice1'. The largest key is then read back as the new row's key, which relies
    // on keys growing with each insert.
    QString header(const QString& table, const QString& key, const QString& id) const
    {
        m_db->exec(QStringLiteral("INSERT INTO %1 (%2ID) VALUES (?)").arg(table, id), {id + "1"});
        return m_db->scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(key, table)).toString();
    }

private slots:
    void init()
    {
        m_db = new TestDatabases(TestDatabases::Commits::Durable);
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        // The recursive CTE yields 1 to kLines, giving products P1 to P5 with 100 in stock each.
        QVERIFY(m_db->exec(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO tblProduct (ProductID, Quantity, PurchasedQuantity) "
                "SELECT 'P' || i, 100, 0 FROM n")
                .arg(kLines)));
        m_invoice = header(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceInternalUniqueID"),
                           QStringLiteral("Invoice"));
        m_quotation =
            header(QStringLiteral("tblQuotation"), QStringLiteral("QuotationInternalUniqueID"),
                   QStringLiteral("Quotation"));
        // Both %1 placeholders take the document name, and each document gets one line of quantity
        // 2 for every product.
        for (const QString& table : {QStringLiteral("Invoice"), QStringLiteral("Quotation")}) {
            QVERIFY(
                m_db->exec(QStringLiteral("INSERT INTO tbl%1Product (%1InternalUniqueID, "
                                          "ProductInternalUniqueID, PurchasedQuantity) "
                                          "SELECT ?, ProductInternalUniqueID, 2 FROM tblProduct")
                               .arg(table),
                           {table == QLatin1String("Invoice") ? m_invoice : m_quotation}));
        }
    }
    void cleanup()
    {
        delete m_db;
        m_db = nullptr;
    }

    // The snapshot rows make two calls, a take and then a restore. Two commits therefore mean each
    // call is one transaction, however many lines it moves.
    void manyLinesOneCommit_data()
    {
        QTest::addColumn<LineWrite>("write");
        QTest::addColumn<int>("commits");
        QTest::newRow("save with stock") << LineWrite([](const QString& invoice, const QString&) {
            return InvoiceRecord::save(invoice, {}, true);
        }) << 1;
        QTest::newRow("invoice snapshot taken and restored")
            << LineWrite([](const QString& invoice, const QString&) {
                   const DocumentRecord record(DocumentKind::invoice());
                   return inOrder([&] { return record.takeSnapshot(invoice); },
                                  [&] { return record.restoreSnapshot(invoice); });
               })
            << 2;
        QTest::newRow("invoice lines copied")
            << LineWrite([](const QString& invoice, const QString&) {
                   return DocumentRecord(DocumentKind::invoice())
                       .duplicateLines(invoice, QStringLiteral("900"));
               })
            << 1;
        QTest::newRow("quotation lines copied")
            << LineWrite([](const QString&, const QString& quotation) {
                   return DocumentRecord(DocumentKind::quotation())
                       .duplicateLines(quotation, QStringLiteral("900"));
               })
            << 1;
        QTest::newRow("quotation snapshot taken and restored")
            << LineWrite([](const QString&, const QString& quotation) {
                   const DocumentRecord record(DocumentKind::quotation());
                   return inOrder([&] { return record.takeSnapshot(quotation); },
                                  [&] { return record.restoreSnapshot(quotation); });
               })
            << 2;
        QTest::newRow("quotation converted")
            << LineWrite([](const QString&, const QString& quotation) -> DbResult<void> {
                   // The new invoice key is dropped and a failure is passed on as DbFailure, so
                   // the lambda fits LineWrite.
                   const DbResult<QString> invoice = QuotationConversion::convert(quotation);
                   if (!invoice)
                       return DbFailure(invoice.error());
                   return {};
               })
            << 1;
    }
    void manyLinesOneCommit()
    {
        QFETCH(LineWrite, write);
        QFETCH(int, commits);
        // Created after init's writes, so only the write under test is counted.
        CommitCounter counter(m_db->main());
        const DbResult<void> written = write(m_invoice, m_quotation);
        // error() is read only when the write failed.
        QVERIFY2(written, qPrintable(written ? QString() : written.error()));
        QCOMPARE(counter.commits(), commits);
    }

    void eachAddedLineIsOneCommit()
    {
        // The invoice's lines are removed first so every product can be added again. group_concat
        // returns all product keys as one comma list, which is then split.
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM tblInvoiceProduct")));
        const QStringList products =
            m_db->scalar(QStringLiteral("SELECT group_concat(ProductInternalUniqueID) "
                                        "FROM tblProduct"))
                .toString()
                .split(QLatin1Char(','));
        // Counting starts after the delete, so it sees only the additions.
        CommitCounter counter(m_db->main());
        for (const QString& product : products) {
            QCOMPARE(*DocumentLines::addProduct(DocumentKind::invoice(), m_invoice, product, 1,
                                                QString(), 0),
                     DocumentLines::AddResult::Added);
        }
        QCOMPARE(counter.commits(), kLines);
        // A refused line writes nothing.
        QCOMPARE(*DocumentLines::addProduct(DocumentKind::invoice(), m_invoice, products.first(), 1,
                                            QString(), 0),
                 DocumentLines::AddResult::AlreadyOnDocument);
        QCOMPARE(counter.commits(), kLines);
    }
};

// QTEST_MAIN builds main around this class; the moc output included below is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestLineWriteCommits)
#include "tst_LineWriteCommits.moc"
