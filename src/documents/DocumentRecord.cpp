#include "DocumentRecord.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DbTransaction.h"
#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentPartyCopy.h"
#include "OpenDocuments.h"

#include <QStringList>

QVariant DocumentRecord::amountValue(const QString& text)
{
    const auto amount = DocumentFigures::readAmount(text);
    return amount ? QVariant(amount->toDouble()) : QVariant(0);
}

QVariant DocumentRecord::rateValue(const QString& text)
{
    const auto rate = DocumentFigures::readRate(text);
    return rate ? QVariant(*rate) : QVariant(0);
}

DocumentRecord::Columns DocumentRecord::dateColumns(const QString& prefix, const QDate& date)
{
    return {{prefix + QStringLiteral("Date"), DateText::fromDate(date)},
            {prefix + QStringLiteral("YearMonth"), DateText::yearMonth(date)},
            {prefix + QStringLiteral("Year"), DateText::year(date)}};
}

bool DocumentRecord::run(const QString& sql, const QVariantList& values) const
{
    return executeStatement(MainConnection(), sql, values);
}

bool DocumentRecord::deleteRows(const QString& table, const QString& key) const
{
    return run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, m_kind.keyField),
               {key.toLongLong()});
}

bool DocumentRecord::copyRows(const QString& from, const QString& to, const QString& key) const
{
    return run(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE %3 = ?")
                   .arg(to, from, m_kind.keyField),
               {key.toLongLong()});
}

bool DocumentRecord::writeHeader(const QString& key, const Header& h) const
{
    Columns columns = {{m_kind.idField, h.id.trimmed()}};
    columns += dateColumns(m_kind.datePrefix, h.date);
    columns += dateColumns(m_kind.duePrefix, h.due);
    columns += Columns{
        {QStringLiteral("PaymentMethod"), h.paymentMethod.trimmed()},
        {QStringLiteral("PaymentTerms"), h.paymentTerms.trimmed()},
        {QStringLiteral("ShippingMethod"), h.shippingMethod.trimmed()},
        {QStringLiteral("BaseCurrency"), h.baseCurrency.trimmed()},
        {QStringLiteral("SpotRate"), rateValue(h.spotRate)},
        {QStringLiteral("ReportingCurrency"), h.reportingCurrency.trimmed()},
        {QStringLiteral("ProductDiscountMode"), h.productDiscountMode.trimmed()},
        {QStringLiteral("ProductUniversalDiscountRate"), rateValue(h.productUniversalDiscountRate)},
        {QStringLiteral("SubTotal"), amountValue(h.subTotal)},
        {QStringLiteral("Tax"), amountValue(h.tax)},
        {QStringLiteral("FreightCost"), amountValue(h.freightCost)},
        {QStringLiteral("Others"), amountValue(h.others)},
        {m_kind.name + QStringLiteral("Total"), amountValue(h.total)},
        {m_kind.name + QStringLiteral("Footer"), h.footer.trimmed()},
        {QStringLiteral("LayoutName"), h.layoutName}};
    columns += h.own;
    QStringList sets;
    QVariantList values;
    for (const auto& [name, value] : std::as_const(columns)) {
        sets << name + QStringLiteral(" = ?");
        values << value;
    }
    values << key.toLongLong();
    return run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(m_kind.headerTable, sets.join(QStringLiteral(", ")), m_kind.keyField),
               values);
}

std::optional<QString> DocumentRecord::insertHeader(const QString& id, const QDate& date,
                                                    const QDate& due) const
{
    Columns columns = {{m_kind.idField, id.trimmed()}};
    columns += dateColumns(m_kind.datePrefix, date);
    columns += dateColumns(m_kind.duePrefix, due);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : std::as_const(columns)) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    DbTransaction transaction(MainConnection());
    if (!transaction.isActive() ||
        !run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(m_kind.headerTable, names.join(QStringLiteral(", ")),
                      marks.join(QStringLiteral(", "))),
             values))
        return std::nullopt;
    const auto key = readRecordSet(MainConnection(), QStringLiteral("SELECT last_insert_rowid()"));
    if (!key || key->isEmpty() ||
        !OpenDocuments::noteOpened(m_kind.openKind, key->rows().first().value(0), false) ||
        !transaction.commit())
        return std::nullopt;
    return key->rows().first().value(0).toString();
}

bool DocumentRecord::save(const QString& key, const Header& header, bool neverSaved,
                          const Step& ownStep) const
{
    DbTransaction transaction(MainConnection());
    if (!transaction.isActive())
        return false;
    const auto exists = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_kind.headerTable, m_kind.keyField),
        {key.toLongLong()});
    if (!exists || exists->isEmpty() || !writeHeader(key, header))
        return false;
    if (!header.salesPersonKey.isEmpty() &&
        !CopySalesPersonToDocument(m_kind.headerTable, m_kind.keyField, key, header.salesPersonKey))
        return false;
    if (!header.customerKey.isEmpty() &&
        !CopyCustomerToDocument(m_kind.headerTable, m_kind.keyField, key, header.customerKey))
        return false;
    if (ownStep && !ownStep())
        return false;
    if (!neverSaved && !deleteRows(m_kind.bufferTable, key))
        return false;
    return OpenDocuments::noteClosed(m_kind.openKind, key) && transaction.commit();
}

bool DocumentRecord::remove(const QString& key, const Step& ownStep) const
{
    DbTransaction transaction(MainConnection());
    return transaction.isActive() && (!ownStep || ownStep()) &&
           deleteRows(m_kind.headerTable, key) && deleteRows(m_kind.linesTable, key) &&
           deleteRows(m_kind.bufferTable, key) && OpenDocuments::noteClosed(m_kind.openKind, key) &&
           transaction.commit();
}

bool DocumentRecord::takeSnapshot(const QString& key) const
{
    DbTransaction transaction(MainConnection());
    return transaction.isActive() && deleteRows(m_kind.bufferTable, key) &&
           copyRows(m_kind.linesTable, m_kind.bufferTable, key) &&
           OpenDocuments::noteOpened(m_kind.openKind, key, true) && transaction.commit();
}

bool DocumentRecord::restoreSnapshot(const QString& key) const
{
    DbTransaction transaction(MainConnection());
    return transaction.isActive() && deleteRows(m_kind.linesTable, key) &&
           copyRows(m_kind.bufferTable, m_kind.linesTable, key) &&
           deleteRows(m_kind.bufferTable, key) && OpenDocuments::noteClosed(m_kind.openKind, key) &&
           transaction.commit();
}

bool DocumentRecord::dropSnapshot(const QString& key) const
{
    return deleteRows(m_kind.bufferTable, key);
}

bool DocumentRecord::duplicateLines(const QString& sourceKey, const QString& targetKey) const
{
    return DuplicateRecordsWithNewKey(MainConnection(), m_kind.linesTable, m_kind.bufferTable,
                                      m_kind.keyField, sourceKey.toLongLong(),
                                      targetKey.toLongLong());
}

std::optional<bool> DocumentRecord::idTaken(const QString& id, const QString& ownKey) const
{
    const auto rows = readRecordSet(MainConnection(),
                                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 <> ?")
                                        .arg(m_kind.headerTable, m_kind.idField, m_kind.keyField),
                                    {id.trimmed(), ownKey.toLongLong()});
    if (!rows)
        return std::nullopt;
    return !rows->isEmpty();
}
