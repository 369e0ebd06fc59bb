/*
 * Writes the checked dialog values across two databases in a fixed order. The settings row becomes
 * one UPDATE, built only from fields in the four field lists, each converted by storedValue. In
 * the business database, the three choice lists are rewritten by category and the currency buffer
 * is replayed. save opens a transaction on each database, does every write, then commits the
 * business database first and the settings database second, so any failure before the first commit
 * is reported as nothing saved. It then reloads the currency list and the settings record.
 */
#include "OptionsSaver.h"

#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "LayoutDeletionQueue.h"
#include "OptionsCurrencyBuffer.h"
#include "OptionsNumber.h"
#include "OptionsRecord.h"
#include "SqlIdentifier.h"

namespace {

// Fields stored with the blanks around them removed.
const QStringList kTrimmedFields = {QStringLiteral("CompanyName"),
                                    QStringLiteral("Address1"),
                                    QStringLiteral("Address2"),
                                    QStringLiteral("Address3"),
                                    QStringLiteral("City"),
                                    QStringLiteral("State"),
                                    QStringLiteral("Country"),
                                    QStringLiteral("PostalCode"),
                                    QStringLiteral("Phone"),
                                    QStringLiteral("Fax"),
                                    QStringLiteral("DefaultEmailAddress"),
                                    QStringLiteral("CompanyWebsiteAddress"),
                                    QStringLiteral("VATRegistrationNumber"),
                                    QStringLiteral("DefaultPaymentMethod"),
                                    QStringLiteral("DefaultShippingMethod"),
                                    QStringLiteral("DefaultFooter"),
                                    QStringLiteral("DefaultQuotationFooter")};

// Fields stored exactly as their controls show them.
const QStringList kShownFields = {QStringLiteral("DefaultScreenAfterSplash"),
                                  QStringLiteral("InvoiceLoadingMode"),
                                  QStringLiteral("ProductLoadingMode"),
                                  QStringLiteral("DefaultActionBeforeClosing"),
                                  QStringLiteral("DefaultActionBeforePrintingPreviewingExporting"),
                                  QStringLiteral("DefaultActionForRecordDeletion"),
                                  QStringLiteral("DefaultActionForInvoiceDeletion"),
                                  QStringLiteral("DefaultBaseCurrency"),
                                  QStringLiteral("DefaultReportingCurrency"),
                                  QStringLiteral("PaperSize"),
                                  QStringLiteral("DefaultQuotationLayoutName"),
                                  QStringLiteral("DefaultPOLayoutName"),
                                  QStringLiteral("DefaultInvoiceLayoutName"),
                                  QStringLiteral("DefaultDeliveryNoteLayoutName"),
                                  QStringLiteral("ThousandSymbol"),
                                  QStringLiteral("DecimalSymbol")};

// Numeric fields: rates keep their decimals, counts are whole numbers.
const QStringList kRateFields = {QStringLiteral("DefaultProductDiscountRate"),
                                 QStringLiteral("DefaultCollectiveDiscountRate"),
                                 QStringLiteral("DefaultTaxRate")};
// DefaultPaymentTerms is here rather than in the trimmed list, so the chosen term is stored as a
// whole number.
const QStringList kWholeFields = {QStringLiteral("DefaultProductReorderLevel"),
                                  QStringLiteral("DefaultPaymentTerms")};

// The value a field is stored as; none for a number box that holds no number.
std::optional<QVariant> storedValue(const QString& field, const QString& text)
{
    // The lists are checked in this order, so a trimmed or shown field never reaches the number
    // parse.
    if (kTrimmedFields.contains(field))
        return QVariant(text.trimmed());
    if (kShownFields.contains(field))
        return QVariant(text);
    const std::optional<double> number = OptionsNumber::parse(text);
    if (!number)
        return std::nullopt;
    if (kRateFields.contains(field))
        return QVariant(*number);
    // Only kWholeFields fields reach this point. Example: "1,234.5" parses to 1234.5, which rounds
    // half to even to 1234.
    const std::optional<qint32> whole = OptionsNumber::whole(*number);
    if (!whole)
        return std::nullopt;
    return QVariant(*whole);
}

DbResult<void> writeSettingsRow(const QSqlDatabase& db, qint64 rowId,
                                const OptionsFormValues& values)
{
    QStringList assignments;
    QVariantList bound;
    for (auto it = values.fields.constBegin(); it != values.fields.constEnd(); ++it) {
        // Keys outside the four lists are skipped, so only known field names are spliced into the
        // UPDATE; the values themselves are bound.
        if (!kTrimmedFields.contains(it.key()) && !kShownFields.contains(it.key()) &&
            !kRateFields.contains(it.key()) && !kWholeFields.contains(it.key()))
            continue;
        const std::optional<QVariant> value = storedValue(it.key(), it.value());
        // One unstorable number fails the whole row before any statement runs.
        if (!value)
            return DbFailure(
                QStringLiteral("The setting %1 holds no number that can be stored: \"%2\".")
                    .arg(it.key(), it.value()));
        assignments << SqlIdentifier::quoted(it.key()) + QStringLiteral(" = ?");
        bound << *value;
    }
    // With no known fields there is nothing to update, and this counts as success.
    if (assignments.isEmpty())
        return {};
    // The row id binds to the last placeholder, after one value per assignment.
    bound << rowId;
    return executeStatement(db,
                            QStringLiteral("UPDATE tblOptions SET %1 WHERE rowid = ?")
                                .arg(assignments.join(QStringLiteral(", "))),
                            bound);
}

DbResult<void> writeChoiceList(const QSqlDatabase& db, const QString& category,
                               const QStringList& entries)
{
    // Each category's list is replaced whole: its old entries are deleted, then the entries are
    // inserted in display order, returning at the first failing statement.
    if (auto emptied = executeStatement(
            db, QStringLiteral("DELETE FROM tblSettings_Combox WHERE ComboxCategory = ?"),
            {category});
        !emptied)
        return emptied;
    for (const QString& entry : entries) {
        if (auto added =
                executeStatement(db,
                                 QStringLiteral("INSERT INTO tblSettings_Combox "
                                                "(ComboxCategory, ComboxItem) VALUES (?, ?)"),
                                 {category, entry});
            !added)
            return added;
    }
    return {};
}

DbResult<void> writeListsAndCurrencies(const QSqlDatabase& db, const OptionsFormValues& values)
{
    // The pairs hold references to the form's lists, which outlive this loop.
    const std::pair<QString, const QStringList&> lists[] = {
        {QStringLiteral("PaymentMethod"), values.paymentMethods},
        {QStringLiteral("PaymentTerms"), values.paymentTerms},
        {QStringLiteral("ShippingMethod"), values.shippingMethods}};
    for (const auto& [category, entries] : lists) {
        if (auto written = writeChoiceList(db, category, entries); !written)
            return written;
    }
    // Currency changes come last, on the same business connection as the lists.
    return OptionsCurrencyBuffer::replay(db);
}

// Keeps the saved flags already set in result and adds the user message and the cause.
OptionsSaver::Result failed(OptionsSaver::Result result, const QString& what,
                            const DbFailure& cause)
{
    result.failure = what;
    result.cause = cause;
    return result;
}

OptionsSaver::Result nothingSaved(const DbFailure& cause)
{
    return failed(OptionsSaver::Result(),
                  QStringLiteral("The settings could not be saved; nothing was changed."), cause);
}

} // namespace

OptionsSaver::Result OptionsSaver::save(const OptionsFormValues& values,
                                        const LayoutDeletionQueue& layoutDeletions)
{
    Result result;
    const QSqlDatabase options = OptionsConnection();
    const QSqlDatabase business = MainConnection();

    // Only the first tblOptions row by rowid is updated. An unreadable or empty table stops the
    // save before any transaction begins.
    const DbResult<RecordSet> row = readRecordSet(
        options, QStringLiteral("SELECT rowid FROM tblOptions ORDER BY rowid LIMIT 1"));
    if (!row)
        return nothingSaved(row.failure());
    if (row->isEmpty())
        return nothingSaved(DbFailure(QStringLiteral("The settings database holds no settings.")));
    const qint64 rowId = row->rows().first().value(0).toLongLong();

    DbTransaction settingsWork(options);
    DbTransaction listWork(business);
    // If a transaction did not start, the reported failure is the inactive one's; it is the
    // settings one when both failed.
    if (!settingsWork.isActive() || !listWork.isActive())
        return nothingSaved((settingsWork.isActive() ? listWork : settingsWork).begun().failure());
    if (const DbResult<void> written = writeSettingsRow(options, rowId, values); !written)
        return nothingSaved(written.failure());
    if (const DbResult<void> deleted = layoutDeletions.deleteQueuedLayouts(options); !deleted)
        return nothingSaved(deleted.failure());
    if (const DbResult<void> written = writeListsAndCurrencies(business, values); !written)
        return nothingSaved(written.failure());
    // The business database commits first. A failure here is still reported as nothing saved,
    // because the settings transaction has not committed.
    if (const DbResult<void> committed = listWork.commit(); !committed)
        return nothingSaved(committed.failure());
    result.listsSaved = true;
    QString error;
    // The currency list is read between the two commits. Its error is kept and reported only after
    // the settings commit succeeds.
    const bool currenciesRead = LoadCurrencyNameList(&error);
    // A failure here leaves listsSaved true and settingsSaved false, which tells the caller that
    // the business changes stayed.
    if (const DbResult<void> committed = settingsWork.commit(); !committed) {
        return failed(result,
                      QStringLiteral("The payment methods, payment terms, shipping methods and "
                                     "currencies were saved, but the other settings could not "
                                     "be saved."),
                      committed.failure());
    }
    result.settingsSaved = true;
    // Layout caches are purged only after the commit that deleted those layouts.
    layoutDeletions.removeQueuedLayoutsFromCaches();
    // If the currency list could not be read, LoadOptions is skipped and that stored error is
    // reported instead.
    const DbResult<void> loaded = currenciesRead ? LoadOptions() : DbFailure(error);
    if (!loaded)
        return failed(result,
                      QStringLiteral("The settings were saved, but could not be read back."),
                      loaded.failure());
    return result;
}
