#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

// The currency list and currency symbols. Currencies are rows of
// tblSettings_Currency_Double_Value in the business database (an open archive's
// own table while one is open).

// The values of `column` of every row of `table`, sorted ascending without
// regard to case; empty for a table without rows. A failure when the table
// cannot be read or a value is Null.
DbResult<QStringList> GetCurrencyList(const QSqlDatabase& db, const QString& table,
                                      const QString& column);

// Fills AppGlobals::CurrencyNameList with the CurrencyName values of the
// currency table on MainConnection, as start-up and the settings dialog do.
// On failure the list stays as it was and `error` tells why.
bool LoadCurrencyNameList(QString* error = nullptr);

// Appends every entry of AppGlobals::CurrencyNameList to the combo box (which
// is not emptied first) and makes it visible. An empty list appends nothing.
void FillCurrencyCombo(QComboBox* comboBox);

// The row of `entries` (currency display texts, "EUR (European Union Euro)") that a typed
// text names: the entry itself or its code ("eur"), without regard to case or the blanks
// around; -1 when it names none.
int FindCurrencyEntry(const QStringList& entries, const QString& typed);

// The symbol of the currency whose CurrencyCode is `code` (without regard to
// case) followed by one blank ("$ "; a single blank for an empty symbol); ""
// for an empty code or one that no row has. A failure when it cannot be read.
DbResult<QString> GetCurrencySymbolByCode(const QString& code);

// The symbol of a document's reporting currency: the first three characters
// of ReportingCurrency of the invoice (quotation) with that internal key, as
// GetCurrencySymbolByCode gives it. "" for an empty key or one that matches no
// row or has no ReportingCurrency. A key that is no number or a failed read is a
// failure.
DbResult<QString> GetInvoiceCurrencySymbol(const QString& invoiceKey);
DbResult<QString> GetQuotationCurrencySymbol(const QString& quotationKey);
