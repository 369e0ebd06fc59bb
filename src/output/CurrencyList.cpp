/*
 * Reads the currency table, tblSettings_Currency_Double_Value on MainConnection, for two uses.
 * GetCurrencyList gives the sorted names that LoadCurrencyNameList stores in
 * AppGlobals::CurrencyNameList. FillCurrencyCombo later appends that list to a combo box, so
 * loading must come first for the box to get any entries. For a document, its internal key leads
 * through documentCurrencySymbol to the row's ReportingCurrency, and GetCurrencySymbolByCode then
 * makes a second read for the symbol.
 */
#include "CurrencyList.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DatabaseRefusal.h"
#include "SqlIdentifier.h"

#include <QComboBox>

namespace {

const QString kCurrencyTable = QStringLiteral("tblSettings_Currency_Double_Value");

DbResult<QString> documentCurrencySymbol(const QString& table, const QString& keyField,
                                         const QString& key)
{
    // An empty key answers "" without touching the database.
    if (key.isEmpty())
        return QString();
    const DbResult<RecordSet> rows = GetADONumericRecordSet(MainConnection(), table, keyField, key);
    if (!rows)
        return rows.failure();
    if (rows->isEmpty())
        return QString();
    // A document without a reporting currency (Null or empty) prints its amounts without a
    // symbol: its row was read, and it goes out as it is stored.
    return GetCurrencySymbolByCode(rows->text(QStringLiteral("ReportingCurrency")).left(3));
}

} // namespace

DbResult<QStringList> GetCurrencyList(const QSqlDatabase& db, const QString& table,
                                      const QString& column)
{
    // The whole table is read before the column is checked, so a table that cannot be read is
    // reported as such rather than as a missing column.
    DbResult<RecordSet> rows = GetADORecordSet(db, table, QString(), QVariant());
    if (!rows)
        return rows.failure();
    if (!SqlIdentifier::isColumn(db, table, column))
        return reportDatabaseError(QStringLiteral("currency list"),
                                   QStringLiteral("no column '%1' in '%2'").arg(column, table));
    rows->sortBy(column);
    QStringList result;
    result.reserve(rows->count());
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        // A single Null value fails the whole list; no partial list is returned.
        if (rows->isNull(column))
            return reportDatabaseError(QStringLiteral("currency list"),
                                       QStringLiteral("a %1 of '%2' is Null").arg(column, table));
        result.append(rows->text(column));
    }
    return result;
}

bool LoadCurrencyNameList(QString* error)
{
    const DbResult<QStringList> list =
        GetCurrencyList(MainConnection(), kCurrencyTable, QStringLiteral("CurrencyName"));
    // Trouble with the database file itself gets DatabaseRefusal's message built with the
    // database's name. Any other failure gets a plain prefix. In both cases
    // AppGlobals::CurrencyNameList is left untouched.
    if (!list) {
        if (error && DatabaseRefusal::isFileTrouble(list.failure()))
            *error = DatabaseRefusal::ofFailure(MainConnection().databaseName(), list.failure(),
                                                QStringLiteral("cannot be used"));
        else if (error)
            *error = QStringLiteral("The currency list cannot be read: ") + list.error();
        return false;
    }
    AppGlobals::CurrencyNameList = *list;
    return true;
}

void FillCurrencyCombo(QComboBox* comboBox)
{
    if (!comboBox)
        return;
    comboBox->addItems(AppGlobals::CurrencyNameList);
    comboBox->setVisible(true);
}

int FindCurrencyEntry(const QStringList& entries, const QString& typed)
{
    const QString named = typed.trimmed();
    if (named.isEmpty())
        return -1;
    for (qsizetype row = 0; row < entries.size(); ++row) {
        const QString& entry = entries.at(row);
        // section(" (", 0, 0) keeps what comes before the first " (", so "EUR (European Union
        // Euro)" gives "EUR", and an entry without " (" stays whole. A typed " eur " therefore
        // matches either way, and the first matching row wins.
        if (entry.compare(named, Qt::CaseInsensitive) == 0 ||
            entry.section(QStringLiteral(" ("), 0, 0).compare(named, Qt::CaseInsensitive) == 0)
            return static_cast<int>(row);
    }
    return -1;
}

DbResult<QString> GetCurrencySymbolByCode(const QString& code)
{
    if (code.isEmpty())
        return QString();
    const DbResult<RecordSet> rows =
        GetADORecordSet(MainConnection(), kCurrencyTable, QStringLiteral("CurrencyCode"), code);
    if (!rows)
        return rows.failure();
    if (rows->isEmpty())
        return QString();
    return rows->text(QStringLiteral("CurrencySymbol")) + QLatin1Char(' ');
}

DbResult<QString> GetInvoiceCurrencySymbol(const QString& invoiceKey)
{
    return documentCurrencySymbol(QStringLiteral("tblInvoice"),
                                  QStringLiteral("InvoiceInternalUniqueID"), invoiceKey);
}

DbResult<QString> GetQuotationCurrencySymbol(const QString& quotationKey)
{
    return documentCurrencySymbol(QStringLiteral("tblQuotation"),
                                  QStringLiteral("QuotationInternalUniqueID"), quotationKey);
}
