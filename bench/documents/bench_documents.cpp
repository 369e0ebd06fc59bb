// bench_documents [rows ...] [-r repetitions]
//
// For each size (default 10,000 and 100,000; 1000000 works too) generates a
// business database from the shipped schema with `rows` products and `rows`
// invoice lines on rows / 5 invoices, then times, in the same run:
//   save:     a new invoice whose 200 lines are in place saved with its stock
//             (InvoiceRecord::save), beside the same statements, each
//             prepared once, in one raw transaction on a connection of its own
//   add+save: 200 lines added one by one as the editor adds them
//             (DocumentLines::addProduct, one commit each) and then saved,
//             beside the same statements in one raw transaction
// and prints both times (median of the repetitions) and their ratio. Both
// sides write to the same file with synchronous=FULL.

#include "AppGlobals.h"
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "InvoiceRecord.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Lines on each test invoice. productOfLine spaces the lines' products by rows / kLines, and main
// refuses sizes under kLines * 5, so the 200 lines of an invoice always take 200 different product
// keys, none above rows.
constexpr int kLines = 200;

// Columns the save writes into the header, each from a bound value.
const QStringList kHeaderColumns = {QStringLiteral("InvoiceID"),
                                    QStringLiteral("PaymentMethod"),
                                    QStringLiteral("PaymentTerms"),
                                    QStringLiteral("ShippingMethod"),
                                    QStringLiteral("BaseCurrency"),
                                    QStringLiteral("SpotRate"),
                                    QStringLiteral("OrderDate"),
                                    QStringLiteral("OrderYearMonth"),
                                    QStringLiteral("OrderYear"),
                                    QStringLiteral("PaymentDate"),
                                    QStringLiteral("PaymentYearMonth"),
                                    QStringLiteral("PaymentYear"),
                                    QStringLiteral("ShippingDate"),
                                    QStringLiteral("ShippingYearMonth"),
                                    QStringLiteral("ShippingYear"),
                                    QStringLiteral("ReportingCurrency"),
                                    QStringLiteral("QuotationID"),
                                    QStringLiteral("POID"),
                                    QStringLiteral("DeliveryNoteID"),
                                    QStringLiteral("TrackID"),
                                    QStringLiteral("CreditNoteID"),
                                    QStringLiteral("ProductDiscountMode"),
                                    QStringLiteral("ProductUniversalDiscountRate"),
                                    QStringLiteral("PaymentSettled"),
                                    QStringLiteral("SubTotal"),
                                    QStringLiteral("Tax"),
                                    QStringLiteral("FreightCost"),
                                    QStringLiteral("Others"),
                                    QStringLiteral("Deposit"),
                                    QStringLiteral("InvoiceTotal"),
                                    QStringLiteral("InvoiceFooter"),
                                    QStringLiteral("LayoutName"),
                                    QStringLiteral("POLayoutName"),
                                    QStringLiteral("DeliveryNoteLayoutName")};

// Line columns copied from the product row.
const QStringList kLineColumns = {QStringLiteral("ProductID"),
                                  QStringLiteral("BriefDescription"),
                                  QStringLiteral("DetailedDescription"),
                                  QStringLiteral("ImagePath"),
                                  QStringLiteral("UnitCost"),
                                  QStringLiteral("UnitPrice"),
                                  QStringLiteral("TaxRate"),
                                  QStringLiteral("Color"),
                                  QStringLiteral("ProductSize"),
                                  QStringLiteral("Category"),
                                  QStringLiteral("Subcategory"),
                                  QStringLiteral("SupplierName"),
                                  QStringLiteral("SupplierInternalUniqueID"),
                                  QStringLiteral("Others")};

bool generate(const QString& folder, int rows)
{
    return bench::fillBusinessDatabase(
        folder,
        {bench::numbers(rows) +
             QStringLiteral("INSERT INTO tblProduct (ProductID, BriefDescription, UnitCost, "
                            "UnitPrice, TaxRate, Quantity, PurchasedQuantity, Category) "
                            "SELECT printf('P%07d', i), 'Item ' || i, i % 500, i % 700, 5, 1000, "
                            "0, 'Category ' || (i % 25) FROM n"),
         bench::numbers(rows / 5) +
             QStringLiteral("INSERT INTO tblInvoice (InvoiceID, OrderDate, InvoiceTotal) "
                            "SELECT printf('INV%07d', i), '2024/01/01', i FROM n"),
         bench::numbers(rows) +
             QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                            "ProductInternalUniqueID, ProductID, BriefDescription, UnitPrice, "
                            "PurchasedQuantity) SELECT 1 + (i - 1) / 5, i, printf('P%07d', i), "
                            "'Item ' || i, i % 700, 1 + i % 4 FROM n")});
}

// Products spread over the table, as a real invoice picks them.
qint64 productOfLine(int line, int rows)
{
    return 1 + qint64(line) * (rows / kLines);
}

// The header both sides save. RawTransaction::writeHeader reads only id and date from it; the
// other fields are read only by InvoiceRecord::save.
InvoiceRecord::Header header(const QString& id)
{
    InvoiceRecord::Header h;
    h.id = id;
    h.paymentMethod = QStringLiteral("Cash");
    h.spotRate = QStringLiteral("1");
    // Order, due and shipping dates are the same day. writeHeader binds h.date to each column
    // ending in Date, so all three columns get that one day.
    h.date = h.due = h.shippingDate = QDate(2025, 3, 14);
    h.subTotal = QStringLiteral("1,234.50");
    h.total = QStringLiteral("1,296.23");
    return h;
}

// Inserts an empty invoice header with the ID B followed by serial, and returns its key, or an
// empty string when insertHeader returns no value. runSize counts serials upward, so each header
// of a run has its own ID.
QString newHeader(int serial)
{
    const QDate d(2025, 3, 14);
    return DocumentRecord(DocumentKind::invoice())
        .insertHeader(QStringLiteral("B%1").arg(serial), d, d)
        .value_or(QString());
}

// The 200 lines of an invoice written at once, as a copy writes them.
bool placeLines(const QString& key, int rows)
{
    QVariantList products;
    QStringList marks;
    for (int i = 0; i < kLines; ++i) {
        products << productOfLine(i, rows);
        marks << QStringLiteral("?");
    }
    // Copies the kLineColumns of the 200 chosen products into new lines of invoice key in one
    // statement, each line with PurchasedQuantity 2. The key goes into the SQL text through %2,
    // while the product keys are bound to the 200 marks of the IN list. Returns true when
    // executeStatement returns a value.
    return executeStatement(
               MainConnection(),
               QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                              "ProductInternalUniqueID, %1, PurchasedQuantity) SELECT %2, "
                              "ProductInternalUniqueID, %1, 2 FROM tblProduct "
                              "WHERE ProductInternalUniqueID IN (%3)")
                   .arg(kLineColumns.join(QStringLiteral(", ")), key, marks.join(QLatin1Char(','))),
               products)
        .has_value();
}

// The statements of the program's paths, written out by hand on a plain
// connection: each prepared once, all in one transaction.
class RawTransaction
{
public:
    // Opens its own connection, named raw, on the path runSize passes, which is the file the
    // program's main connection opens. Both sides therefore write the same database.
    explicit RawTransaction(const QString& path) : m_connection(QStringLiteral("raw"), path) {}

    bool save(const QString& key, const InvoiceRecord::Header& h)
    {
        QSqlDatabase db = m_connection.database();
        // Header, then stock, in one transaction. The && chain stops at the first step that fails,
        // and commit runs only when both writes returned true.
        return db.transaction() && writeHeader(db, key, h) && moveStock(db, key) && db.commit();
    }

    // Adds the 200 lines and saves, all inside one transaction with a single commit. The program
    // side commits once for each added line.
    bool addAndSave(const QString& key, const InvoiceRecord::Header& h, int rows)
    {
        QSqlDatabase db = m_connection.database();
        if (!db.transaction())
            return false;
        // The three statements are prepared here, before the loop, so each of the 200 lines only
        // rebinds and executes them.
        QSqlQuery rate(db);
        QSqlQuery present(db);
        QSqlQuery add(db);
        rate.prepare(QStringLiteral(
            "SELECT DiscountRate FROM tblProduct WHERE ProductInternalUniqueID = ?"));
        present.prepare(
            QStringLiteral("SELECT 1 FROM tblInvoiceProduct WHERE "
                           "InvoiceInternalUniqueID = ? AND ProductInternalUniqueID = ?"));
        add.prepare(QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                                   "ProductInternalUniqueID, %1, DiscountRate, PurchasedQuantity) "
                                   "SELECT ?, ProductInternalUniqueID, %1, ?, ? FROM tblProduct "
                                   "WHERE ProductInternalUniqueID = ?")
                        .arg(kLineColumns.join(QStringLiteral(", "))));
        for (int i = 0; i < kLines; ++i) {
            const qint64 product = productOfLine(i, rows);
            rate.bindValue(0, product);
            present.bindValue(0, key.toLongLong());
            present.bindValue(1, product);
            // DiscountRate 0 and PurchasedQuantity 2, the same quantity that placeLines and the
            // program side's addProduct use.
            add.bindValue(0, key.toLongLong());
            add.bindValue(1, 0);
            add.bindValue(2, 2);
            add.bindValue(3, product);
            // A line is added only when its product has a rate row and the invoice has no line for
            // that product yet; either miss returns false. present runs before add on purpose: run
            // after it, present would find the row just inserted and fail every line.
            if (!rate.exec() || !rate.next() || !present.exec() || present.next() || !add.exec())
                return false;
        }
        // The same header and stock steps as save, so the one transaction opened above covers the
        // lines as well.
        return writeHeader(db, key, h) && moveStock(db, key) && db.commit();
    }

private:
    // Returns false when no invoice has this key. Otherwise it writes all 34 kHeaderColumns in one
    // UPDATE.
    static bool writeHeader(const QSqlDatabase& db, const QString& key,
                            const InvoiceRecord::Header& h)
    {
        QSqlQuery exists(db);
        exists.prepare(
            QStringLiteral("SELECT 1 FROM tblInvoice WHERE InvoiceInternalUniqueID = ?"));
        exists.addBindValue(key);
        if (!exists.exec() || !exists.next())
            return false;
        QSqlQuery update(db);
        // Joining the names with " = ?, " inside "%1 = ?" gives "InvoiceID = ?, PaymentMethod = ?,
        // ..., DeliveryNoteLayoutName = ?": one mark for each column, plus the key's mark in
        // WHERE, 35 marks in all.
        update.prepare(
            QStringLiteral("UPDATE tblInvoice SET %1 = ? WHERE InvoiceInternalUniqueID = ?")
                .arg(kHeaderColumns.join(QStringLiteral(" = ?, "))));
        // Binds in kHeaderColumns order, so each value meets its mark. InvoiceID gets h.id;
        // OrderDate, PaymentDate and ShippingDate get h.date as yyyy/MM/dd; the other 30 columns
        // get 0.
        for (const QString& column : kHeaderColumns) {
            if (column == QLatin1String("InvoiceID"))
                update.addBindValue(h.id);
            else if (column.endsWith(QLatin1String("Date")))
                update.addBindValue(h.date.toString(QStringLiteral("yyyy/MM/dd")));
            else
                update.addBindValue(0);
        }
        // The key is bound last, for the WHERE mark that follows all the SET marks.
        update.addBindValue(key);
        return update.exec();
    }

    // For each line of the invoice, subtracts its PurchasedQuantity from its product's Quantity
    // and adds it to the product's PurchasedQuantity.
    static bool moveStock(const QSqlDatabase& db, const QString& key)
    {
        QSqlQuery lines(db);
        lines.setForwardOnly(true);
        lines.prepare(QStringLiteral("SELECT ProductInternalUniqueID, PurchasedQuantity FROM "
                                     "tblInvoiceProduct WHERE InvoiceInternalUniqueID = ?"));
        lines.addBindValue(key);
        if (!lines.exec())
            return false;
        // All lines are read into moves before any update runs, so the updates to tblProduct start
        // only after the select has been stepped to its end.
        QList<QPair<qint64, qint64>> moves;
        while (lines.next())
            moves.append({lines.value(0).toLongLong(), lines.value(1).toLongLong()});
        QSqlQuery update(db);
        // COALESCE counts a NULL as 0. A product with Quantity 1000 and PurchasedQuantity 0, given
        // a line of 2, ends at 998 and 2; a NULL Quantity would end at -2.
        update.prepare(QStringLiteral("UPDATE tblProduct SET Quantity = COALESCE(Quantity, 0) - ?, "
                                      "PurchasedQuantity = COALESCE(PurchasedQuantity, 0) + ? "
                                      "WHERE ProductInternalUniqueID = ?"));
        for (const auto& [product, quantity] : moves) {
            update.bindValue(0, quantity);
            update.bindValue(1, quantity);
            update.bindValue(2, product);
            if (!update.exec())
                return false;
        }
        return true;
    }

    // Lives as long as the object, so every save and addAndSave of a size runs on this one
    // connection.
    bench::PlainConnection m_connection;
};

// Builds one database of rows products and runs repetitions rounds of both benchmarks on it, then
// prints their rows. Returns false when generating the database or any write fails.
bool runSize(int rows, int repetitions)
{
    QTemporaryDir dir;
    // Points the program's globals at dir. QTemporaryDir removes that folder when this call
    // returns, so each size starts from a file of its own.
    AppGlobals::setApplicationFolder(dir.path());
    AppGlobals::DatabaseFileName = AppGlobals::defaultDatabaseFileName();
    std::printf("\n%d products, %d invoice lines on %d invoices\n", rows, rows, rows / 5);
    std::fflush(stdout);
    if (!generate(AppGlobals::DatabaseFolder, rows))
        return false;
    // The program's saves find their connection through MainConnectionName. If the open fails,
    // value_or gives a default QSqlDatabase, and that object's name is stored instead.
    AppGlobals::MainConnectionName = OpenADOConnection(AppGlobals::DatabaseFileName, QString())
                                         .value_or(QSqlDatabase())
                                         .connectionName();
    bool ok = true;
    {
        // Kept inside its own block, so the raw connection closes before the main connection is
        // closed below.
        RawTransaction raw(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        bench::Times save;
        bench::Times addAndSave;
        int serial = 0;
        bench::printHeader("program ms");
        for (int r = 0; r < repetitions && ok; ++r) {
            // Each round makes four new headers: serials 1 to 4 in the first round, 5 to 8 in the
            // second. No invoice is saved twice; a and c serve the program, b and d the baseline.
            const QString a = newHeader(++serial);
            const QString b = newHeader(++serial);
            // The lines of a and b are placed before the timers start, so the save timings cover
            // only the save.
            ok = placeLines(a, rows) && placeLines(b, rows);
            // Each timed body tests ok first. Once a step fails, the rest of the round's bodies do
            // nothing, and the loop ends.
            save.program.push_back(
                bench::timed([&] { ok = ok && InvoiceRecord::save(a, header(a), true); }));
            save.baseline.push_back(bench::timed([&] { ok = ok && raw.save(b, header(b)); }));

            const QString c = newHeader(++serial);
            const QString d = newHeader(++serial);
            addAndSave.program.push_back(bench::timed([&] {
                // One addProduct call for each line, as the editor makes it, with the product key
                // as text and quantity 2. An empty result counts as NoProduct, and any result
                // other than Added sets ok to false and stops the loop.
                for (int i = 0; i < kLines && ok; ++i)
                    ok = DocumentLines::addProduct(DocumentKind::invoice(), c,
                                                   QString::number(productOfLine(i, rows)), 2,
                                                   QString(), 0)
                             .value_or(DocumentLines::AddResult::NoProduct) ==
                         DocumentLines::AddResult::Added;
                ok = ok && InvoiceRecord::save(c, header(c), true);
            }));
            addAndSave.baseline.push_back(
                bench::timed([&] { ok = ok && raw.addAndSave(d, header(d), rows); }));
        }
        // Times are printed only when every write of every round succeeded.
        if (ok) {
            bench::printRow("save a new 200-line invoice with stock", save);
            bench::printRow("add 200 lines one by one, then save", addAndSave);
        } else {
            // The database's reason is in the log above.
            std::fprintf(stderr, "a write failed\n");
        }
    }
    // Closed after raw's block has ended, so the next size opens a new main connection on its own
    // file.
    CloseADOConnection(AppGlobals::MainConnectionName);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Sizes default to 10,000 and 100,000 rows, with 9 repetitions each.
    const bench::Arguments given = bench::parseArguments(argc, argv, {10000, 100000}, 9);
    for (int rows : given.sizes) {
        // A size under 1,000 (kLines * 5) ends the run with 1, as a failed size does. This keeps
        // the step in productOfLine at 5 or more, so the lines of an invoice never share a
        // product.
        if (rows < kLines * 5 || !runSize(rows, given.repetitions))
            return 1;
    }
    return 0;
}
