#include "CurrencyList.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "SqlIdentifier.h"

#include <QComboBox>

namespace {

const QString kCurrencyTable = QStringLiteral("tblSettings_Currency_Double_Value");

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

QString documentCurrencySymbol(const QString& table, const QString& keyField, const QString& key,
                               bool* ok)
{
    setOk(ok, true);
    if (key.isEmpty())
        return {};
    const std::optional<RecordSet> rows =
        GetADONumericRecordSet(MainConnection(), table, keyField, key);
    if (!rows) {
        setOk(ok, false);
        return {};
    }
    if (rows->isEmpty())
        return {};
    if (rows->isNull(QStringLiteral("ReportingCurrency"))) {
        reportDatabaseError(QStringLiteral("currency symbol of %1 %2").arg(table, key),
                            QStringLiteral("ReportingCurrency is Null"));
        setOk(ok, false);
        return {};
    }
    return GetCurrencySymbolByCode(rows->text(QStringLiteral("ReportingCurrency")).left(3), ok);
}

} // namespace

std::optional<QStringList> GetCurrencyList(const QSqlDatabase& db, const QString& table,
                                           const QString& column)
{
    std::optional<RecordSet> rows = GetADORecordSet(db, table, QString(), QVariant());
    if (!rows)
        return std::nullopt;
    if (!SqlIdentifier::isColumn(db, table, column)) {
        reportDatabaseError(QStringLiteral("currency list"),
                            QStringLiteral("no column '%1' in '%2'").arg(column, table));
        return std::nullopt;
    }
    rows->sortBy(column);
    QStringList result;
    result.reserve(rows->count());
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        if (rows->isNull(column)) {
            reportDatabaseError(QStringLiteral("currency list"),
                                QStringLiteral("a %1 of '%2' is Null").arg(column, table));
            return std::nullopt;
        }
        result.append(rows->text(column));
    }
    return result;
}

bool LoadCurrencyNameList(QString* error)
{
    const std::optional<QStringList> list =
        GetCurrencyList(MainConnection(), kCurrencyTable, QStringLiteral("CurrencyName"));
    if (!list) {
        if (error)
            *error = QStringLiteral("The currency list cannot be read: ") + lastDatabaseError();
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

QString GetCurrencySymbolByCode(const QString& code, bool* ok)
{
    setOk(ok, true);
    if (code.isEmpty())
        return {};
    const std::optional<RecordSet> rows =
        GetADORecordSet(MainConnection(), kCurrencyTable, QStringLiteral("CurrencyCode"), code);
    if (!rows) {
        setOk(ok, false);
        return {};
    }
    if (rows->isEmpty())
        return {};
    return rows->text(QStringLiteral("CurrencySymbol")) + QLatin1Char(' ');
}

QString GetInvoiceCurrencySymbol(const QString& invoiceKey, bool* ok)
{
    return documentCurrencySymbol(QStringLiteral("tblInvoice"),
                                  QStringLiteral("InvoiceInternalUniqueID"), invoiceKey, ok);
}

QString GetQuotationCurrencySymbol(const QString& quotationKey, bool* ok)
{
    return documentCurrencySymbol(QStringLiteral("tblQuotation"),
                                  QStringLiteral("QuotationInternalUniqueID"), quotationKey, ok);
}
