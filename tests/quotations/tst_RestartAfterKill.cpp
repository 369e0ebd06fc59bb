/*
 * Simulates a kill of the program with invoice and quotation editors open, then reruns RunStartUp
 * and checks what the databases hold. The kill is staged by writing line rows straight into the
 * line tables, then dropping both connections and releasing the instance lock with no editor
 * closed. Every helper in the anonymous namespace goes through MainConnection(), so helpers work
 * only between a RunStartUp and the next dropConnections. Each test gets the temporary folder as
 * its program folder, and cleanup removes its Db subfolder so the next init does not meet the
 * previous test's files.
 */
#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "InvoiceRecord.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"
#include "StartUp.h"
#include "TestDatabases.h"

#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Each test leaves the databases as a kill would (connections dropped with
// editors open, nothing cleaned up) and then runs the program's start-up.
namespace {

using Lines = QMap<qint64, double>; // product key -> quantity

// Runs the query on the main connection through queryScalar, binding values in order to the ?
// placeholders, and returns the single value.
QVariant scalar(const QString& sql, const QVariantList& values = {})
{
    return queryScalar(MainConnection(), sql, values);
}

DbResult<void> exec(const QString& sql, const QVariantList& values = {})
{
    return executeStatement(MainConnection(), sql, values);
}

// last_insert_rowid is per connection, so it must run on the same connection as the insert; the
// returned key is what the line helpers and stockOf take as the product.
qint64 addProduct(const QString& id, int quantity)
{
    exec(QStringLiteral("INSERT INTO tblProduct (ProductID, Quantity) VALUES (?, ?)"),
         {id, quantity});
    return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

// What an editor's line window writes: the line, at once, without stock.
void setLine(const QString& lineTable, const QString& keyField, const QString& key, qint64 product,
             double quantity)
{
    // Table and field names go in through arg because placeholders can only bind values. Deleting
    // first means a product has at most one line per document from this helper, so calling it
    // again replaces the quantity instead of adding a second row.
    exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND ProductInternalUniqueID = ?")
             .arg(lineTable, keyField),
         {key, product});
    // A zero quantity leaves no line at all, which is how the tests remove one, as in
    // setQuotationLine(quotation, p1, 0).
    if (quantity != 0)
        exec(QStringLiteral("INSERT INTO %1 (%2, ProductInternalUniqueID, PurchasedQuantity) "
                            "VALUES (?, ?, ?)")
                 .arg(lineTable, keyField),
             {key, product, quantity});
}

void setInvoiceLine(const QString& key, qint64 product, double quantity)
{
    setLine(QStringLiteral("tblInvoiceProduct"), QStringLiteral("InvoiceInternalUniqueID"), key,
            product, quantity);
}

void setQuotationLine(const QString& key, qint64 product, double quantity)
{
    setLine(QStringLiteral("tblQuotationProduct"), QStringLiteral("QuotationInternalUniqueID"), key,
            product, quantity);
}

Lines linesOf(const QString& lineTable, const QString& keyField, const QString& key)
{
    Lines lines;
    QSqlQuery q(MainConnection());
    q.prepare(QStringLiteral("SELECT ProductInternalUniqueID, PurchasedQuantity FROM %1 "
                             "WHERE %2 = ?")
                  .arg(lineTable, keyField));
    q.addBindValue(key);
    if (q.exec()) {
        // Quantities are summed per product, so two rows for one product show as one entry with
        // their total; a query that fails to run yields an empty map, the same as a document with
        // no lines.
        while (q.next())
            lines[q.value(0).toLongLong()] += q.value(1).toDouble();
    }
    return lines;
}

Lines invoiceLines(const QString& key)
{
    return linesOf(QStringLiteral("tblInvoiceProduct"), QStringLiteral("InvoiceInternalUniqueID"),
                   key);
}

Lines quotationLines(const QString& key)
{
    return linesOf(QStringLiteral("tblQuotationProduct"),
                   QStringLiteral("QuotationInternalUniqueID"), key);
}

bool exists(const QString& table, const QString& keyField, const QString& key)
{
    return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, keyField),
                  {key})
               .toInt() > 0;
}

int stockOf(qint64 product)
{
    return scalar(
               QStringLiteral("SELECT Quantity FROM tblProduct WHERE ProductInternalUniqueID = ?"),
               {product})
        .toInt();
}

// Returns the new header's key, or an empty string when insertHeader gives no value; callers check
// isEmpty where it matters.
QString newInvoice()
{
    return DocumentRecord(DocumentKind::invoice())
        .insertHeader(QStringLiteral("INV"), QDate(2026, 1, 5), QDate(2026, 2, 5))
        .value_or(QString());
}

QString newQuotation()
{
    return DocumentRecord(DocumentKind::quotation())
        .insertHeader(QStringLiteral("Q"), QDate(2026, 1, 5), QDate(2026, 2, 5))
        .value_or(QString());
}

// The third argument marks a first save; the tests expect saves to take stock for the saved lines,
// so justSaved ends with p2 at 100 − 4.
DbResult<void> saveInvoice(const QString& key, bool neverSaved)
{
    InvoiceRecord::Header header;
    header.id = QStringLiteral("INV") + key;
    return InvoiceRecord::save(key, header, neverSaved);
}

// An invoice saved with one line and open again in its editor.
QString reopenedInvoice(qint64 product, double quantity)
{
    // Takes a snapshot right after the first save, so the snapshot holds the saved lines; returns
    // an empty key if either the save or the snapshot fails.
    const QString key = newInvoice();
    if (quantity != 0)
        setInvoiceLine(key, product, quantity);
    if (!saveInvoice(key, true) || !DocumentRecord(DocumentKind::invoice()).takeSnapshot(key))
        return {};
    return key;
}

// The flag is inverted here: edited false passes true as the third argument of save, the position
// saveInvoice fills with neverSaved.
DbResult<void> saveQuotation(const QString& key, bool edited)
{
    DocumentRecord::Header header;
    header.id = QStringLiteral("Q") + key;
    return DocumentRecord(DocumentKind::quotation()).save(key, header, !edited);
}

// Closes both connections and clears their names without saving or closing any editor, then
// releases the instance lock before the next RunStartUp.
void dropConnections()
{
    CloseADOConnection(AppGlobals::MainConnectionName);
    CloseADOConnection(AppGlobals::OptionsConnectionName);
    AppGlobals::MainConnectionName.clear();
    AppGlobals::OptionsConnectionName.clear();
    releaseInstanceLock();
}

int rowCount(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

} // namespace

class TestRestartAfterKill : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void init()
    {
        // Installed before start-up so that any prompt RunStartUp raises is answered by the
        // scripted service rather than a dialog.
        ScriptedMessageService::install();
        QVERIFY(m_dir.isValid());
        setProgramFolder(m_dir.path());
        QVERIFY(RunStartUp({}, 0));
    }
    void cleanup()
    {
        // Connections are dropped before the Db folder is removed, and the message service is
        // uninstalled last.
        dropConnections();
        QDir(m_dir.path() + QStringLiteral("/Db")).removeRecursively();
        MessageService::install(nullptr);
    }

    void everyDocumentIsBackAsLastSavedWithItsStock()
    {
        const qint64 p1 = addProduct(QStringLiteral("P1"), 100);
        const qint64 p2 = addProduct(QStringLiteral("P2"), 100);

        // Saved at 1, then edited to 50 with a second line added.
        const QString edited = reopenedInvoice(p1, 1);
        QVERIFY(!edited.isEmpty());
        // These changes come after the snapshot and are never saved, so start-up is expected to
        // bring back the snapshot's single p1 line at 1.
        setInvoiceLine(edited, p1, 50);
        setInvoiceLine(edited, p2, 3);

        // Saved with no line, then given one: its snapshot is empty.
        const QString savedEmpty = reopenedInvoice(p2, 0);
        QVERIFY(!savedEmpty.isEmpty());
        setInvoiceLine(savedEmpty, p2, 7);

        // Never saved.
        const QString neverSaved = newInvoice();
        setInvoiceLine(neverSaved, p1, 5);

        // Killed right after its first save, before the editor took the snapshot.
        const QString justSaved = newInvoice();
        setInvoiceLine(justSaved, p2, 4);
        // No snapshot follows this save; start-up still keeps its p2 line at 4 and the stock it
        // took.
        QVERIFY(saveInvoice(justSaved, true));

        // Deleted from its editor: the snapshot stays until the window is gone.
        const QString deleted = reopenedInvoice(p1, 2);
        QVERIFY(!deleted.isEmpty());
        QVERIFY(InvoiceRecord::remove(deleted, true, QStringLiteral("InvoiceEdit")));

        const QString quotation = newQuotation();
        setQuotationLine(quotation, p1, 8);
        QVERIFY(saveQuotation(quotation, false));
        QVERIFY(DocumentRecord(DocumentKind::quotation()).takeSnapshot(quotation));
        // The saved quotation loses its p1 line and gains p2 at 9, all after its snapshot;
        // start-up must return it to p1 at 8.
        setQuotationLine(quotation, p1, 0);
        setQuotationLine(quotation, p2, 9);
        const QString newQuote = newQuotation();
        setQuotationLine(newQuote, p2, 1);

        dropConnections();
        // Start-up is expected to restore snapshotted documents, delete never-saved ones with
        // their lines, and leave both buffer tables and tblOpenDocument empty.
        QVERIFY(RunStartUp({}, 0));

        QCOMPARE(invoiceLines(edited), (Lines{{p1, 1}}));
        QCOMPARE(invoiceLines(savedEmpty), Lines());
        QCOMPARE(invoiceLines(justSaved), (Lines{{p2, 4}}));
        for (const QString& gone : {neverSaved, deleted}) {
            QVERIFY(!exists(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceInternalUniqueID"),
                            gone));
            QCOMPARE(invoiceLines(gone), Lines());
        }
        QCOMPARE(quotationLines(quotation), (Lines{{p1, 8}}));
        QVERIFY(!exists(QStringLiteral("tblQuotation"), QStringLiteral("QuotationInternalUniqueID"),
                        newQuote));
        QCOMPARE(quotationLines(newQuote), Lines());

        // Stock: 100 less what the saved invoices hold.
        QCOMPARE(stockOf(p1), 100 - 1);
        // Only edited's 1 of p1 and justSaved's 4 of p2 count: the deleted invoice's 2, every
        // unsaved line and both quotations' lines leave stock untouched, so a saved quotation line
        // at 8 never moved p1.
        QCOMPARE(stockOf(p2), 100 - 4);
        for (const QString& table :
             {QStringLiteral("tblInvoiceProductBuffer"),
              QStringLiteral("tblQuotationProductBuffer"), QStringLiteral("tblOpenDocument")})
            QCOMPARE(rowCount(table), 0);

        // The recovered invoice edits and saves as usual afterwards.
        QVERIFY(DocumentRecord(DocumentKind::invoice()).takeSnapshot(edited));
        setInvoiceLine(edited, p1, 6);
        // The third argument is false since the invoice was saved before; stock then follows the
        // new quantity, 100 − 6, not 100 − 1 − 6.
        QVERIFY(saveInvoice(edited, false));
        QCOMPARE(stockOf(p1), 100 - 6);
    }

    void aFileOfSchemaVersion1IsUpgradedAndItsSnapshotsComeBack()
    {
        const qint64 p1 = addProduct(QStringLiteral("P1"), 10);
        const QString invoice = reopenedInvoice(p1, 2);
        QVERIFY(!invoice.isEmpty());
        // The unsaved 9 is what start-up must discard in favour of the snapshot's 2.
        setInvoiceLine(invoice, p1, 9);
        // What a file of schema version 1 holds: no journal, the snapshot alone.
        QVERIFY(exec(QStringLiteral("DROP TABLE tblOpenDocument")));
        // Marking the file as version 1 makes start-up upgrade it; the test then expects
        // user_version 2 and an empty tblOpenDocument.
        QVERIFY(exec(QStringLiteral("PRAGMA user_version = 1")));

        dropConnections();
        QVERIFY(RunStartUp({}, 0));

        QCOMPARE(scalar(QStringLiteral("PRAGMA user_version")).toInt(), 2);
        QCOMPARE(rowCount(QStringLiteral("tblOpenDocument")), 0);
        // Even without the journal table the snapshot alone brings back the saved line at 2, and
        // stock stays at 10 − 2.
        QCOMPARE(invoiceLines(invoice), (Lines{{p1, 2}}));
        QCOMPARE(stockOf(p1), 10 - 2);
    }
};

QTEST_MAIN(TestRestartAfterKill)
#include "tst_RestartAfterKill.moc"
