/*
 * Moves product stock for one invoice. quantities sums each product's whole quantity in a line
 * table; UpdateInventoryForInvoice picks the lines, the tblInvoiceProductBuffer snapshot, or both,
 * with signs set by the action and reverse. It then applies every nonzero net to tblProduct in one
 * transaction, begun only after all reads.
 */
#include "InventoryReconciliation.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"

#include <QMap>

#include <cmath>

namespace {

// Quantities per product key; fractions become the nearest whole number, a half the even one.
DbResult<QMap<qint64, qint64>> quantities(const QString& table, const QString& invoiceKey)
{
    const auto rows =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT ProductInternalUniqueID, PurchasedQuantity FROM %1 "
                                     "WHERE InvoiceInternalUniqueID = ?")
                          .arg(table),
                      {invoiceKey});
    if (!rows)
        return rows.failure();
    QMap<qint64, qint64> result;
    for (const QSqlRecord& row : rows->rows()) {
        // A Null product key reads as 0; rows of the same product add up.
        const qint64 product = row.value(0).toLongLong();
        // nearbyint under the default rounding mode takes halves to the even neighbour: 2.5 gives
        // 2, 3.5 gives 4.
        result[product] += static_cast<qint64>(std::nearbyint(row.value(1).toDouble()));
    }
    return result;
}

} // namespace

DbResult<void> UpdateInventoryForInvoice(const QString& invoiceKey, const QString& action,
                                         bool reverse)
{
    // "InvoiceEdit" must match exactly, while the deletion action matches in any case.
    const bool edit = action == QLatin1String("InvoiceEdit");
    const bool deletionFromList =
        action.compare(QLatin1String("InvoiceDeletionFromList"), Qt::CaseInsensitive) == 0;
    // Returns before any read, so nothing is touched.
    if (reverse && !edit && !deletionFromList)
        return {};

    const auto lines = quantities(QStringLiteral("tblInvoiceProduct"), invoiceKey);
    if (!lines)
        return lines.failure();
    // Stays empty unless editing, so any other forward action moves the full line quantities.
    QMap<qint64, qint64> snapshot;
    if (edit) {
        const auto saved = quantities(QStringLiteral("tblInvoiceProductBuffer"), invoiceKey);
        if (!saved)
            return saved.failure();
        snapshot = *saved;
    }

    // How much of each product goes out of stock (negative: comes back).
    QMap<qint64, qint64> outOfStock;
    // Forward edit: a line of 5 with a snapshot of 3 sends 2 out; a product only in the snapshot
    // at 4 gives -4, so 4 come back.
    if (!reverse) {
        for (auto it = lines->cbegin(); it != lines->cend(); ++it)
            outOfStock[it.key()] += it.value();
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
            outOfStock[it.key()] -= it.value();
    } else if (edit) {
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
            outOfStock[it.key()] -= it.value();
    } else {
        for (auto it = lines->cbegin(); it != lines->cend(); ++it)
            outOfStock[it.key()] -= it.value();
    }

    DbTransaction transaction(MainConnection());
    if (!transaction.isActive())
        return transaction.begun();
    for (auto it = outOfStock.cbegin(); it != outOfStock.cend(); ++it) {
        // A zero net is skipped: an edit that changed no quantity writes nothing.
        if (it.value() == 0)
            continue;
        // The same amount leaves Quantity and joins PurchasedQuantity; a negative amount reverses
        // both, and a Null column counts as 0.
        const DbResult<void> moved = executeStatement(
            MainConnection(),
            QStringLiteral("UPDATE tblProduct SET "
                           "Quantity = COALESCE(Quantity, 0) - ?, "
                           "PurchasedQuantity = COALESCE(PurchasedQuantity, 0) + ? "
                           "WHERE ProductInternalUniqueID = ?"),
            {it.value(), it.value(), it.key()});
        // Returns before commit, leaving the transaction uncommitted.
        if (!moved)
            return moved;
    }
    return transaction.commit();
}
