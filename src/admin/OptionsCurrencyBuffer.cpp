/*
 * Records the settings dialog's currency additions and deletions as rows of a buffer table, then
 * replays them in rowid order against the currency table. appendAdd and appendDelete both go
 * through the local append, which tags each row "Add" or "Delete". A deletion is identified by the
 * display text that displayText builds and splitDisplayText takes apart again. replay stops at the
 * first failing statement and returns its failure; it empties the buffer through clear only after
 * every row has been applied.
 */
#include "OptionsCurrencyBuffer.h"

#include "DatabaseHelpers.h"

namespace {

const QString kBuffer = QStringLiteral("tblSettings_Currency_Double_Value_Buffer");
const QString kCurrencies = QStringLiteral("tblSettings_Currency_Double_Value");

// Inserts one buffer row. DatabaseAction holds the action word, which replay later compares
// without regard to case.
DbResult<void> append(const QSqlDatabase& db, const OptionsCurrencyBuffer::Row& row,
                      const QString& action)
{
    return executeStatement(
        db,
        QStringLiteral("INSERT INTO tblSettings_Currency_Double_Value_Buffer "
                       "(CurrencyCode, Currency, CurrencyName, "
                       "CurrencySymbol, DatabaseAction) VALUES (?, ?, ?, ?, ?)"),
        {row.code, row.currency, row.name, row.symbol, action});
}

} // namespace

QString OptionsCurrencyBuffer::displayText(const QString& code, const QString& country,
                                           const QString& name)
{
    // Example: code " USD", country "U.S. " and name "Dollars" give "USD (U.S. Dollars)".
    return QStringLiteral("%1 (%2 %3)").arg(code.trimmed(), country.trimmed(), name.trimmed());
}

OptionsCurrencyBuffer::Row OptionsCurrencyBuffer::splitDisplayText(const QString& displayText)
{
    Row row;
    row.name = displayText;
    // A deletion row carries this symbol, but replay's delete branch reads only CurrencyName.
    row.symbol = QStringLiteral("$");
    const qsizetype open = displayText.indexOf(QStringLiteral(" ("));
    if (open < 0) {
        row.code = displayText;
        return row;
    }
    row.code = displayText.left(open);
    // Example: in "USD (U.S. Dollars)" the " (" starts at 3, so code is "USD"; mid(5) gives "U.S.
    // Dollars)", and chop then drops its last character.
    row.currency = displayText.mid(open + 2);
    row.currency.chop(1);
    return row;
}

DbResult<void> OptionsCurrencyBuffer::clear(const QSqlDatabase& db)
{
    return EmptyTable(db, kBuffer);
}

DbResult<void> OptionsCurrencyBuffer::appendAdd(const QSqlDatabase& db, const QString& code,
                                                const QString& country, const QString& name,
                                                const QString& symbol)
{
    Row row;
    row.code = code.trimmed();
    // Currency joins country and name with one space, as inside the display text's parentheses. So
    // for a code without " (" in it, splitDisplayText of row.name gives back the same code and
    // currency.
    row.currency = country.trimmed() + QLatin1Char(' ') + name.trimmed();
    row.name = displayText(code, country, name);
    row.symbol = symbol.trimmed();
    return append(db, row, QStringLiteral("Add"));
}

DbResult<void> OptionsCurrencyBuffer::appendDelete(const QSqlDatabase& db,
                                                   const QString& displayText)
{
    return append(db, splitDisplayText(displayText), QStringLiteral("Delete"));
}

DbResult<void> OptionsCurrencyBuffer::replay(const QSqlDatabase& db)
{
    const DbResult<RecordSet> changes = readRecordSet(
        db, QStringLiteral("SELECT CurrencyCode, Currency, CurrencyName, CurrencySymbol, "
                           "DatabaseAction FROM tblSettings_Currency_Double_Value_Buffer "
                           "ORDER BY rowid"));
    if (!changes)
        return changes.failure();
    for (const QSqlRecord& change : changes->rows()) {
        const QString name = change.value(QStringLiteral("CurrencyName")).toString();
        // Any other action word, in any letter case, is treated as a deletion.
        const bool add = change.value(QStringLiteral("DatabaseAction")).toString().toLower() ==
                         QLatin1String("add");
        const DbResult<void> done =
            add ? executeStatement(db,
                                   QStringLiteral("INSERT INTO tblSettings_Currency_Double_Value "
                                                  "(CurrencyCode, Currency, CurrencyName, "
                                                  "CurrencySymbol) VALUES (?, ?, ?, ?)"),
                                   {change.value(QStringLiteral("CurrencyCode")),
                                    change.value(QStringLiteral("Currency")), name,
                                    change.value(QStringLiteral("CurrencySymbol"))})
                : DeleteRecord(db, kCurrencies, QStringLiteral("CurrencyName"), name);
        // The first failure returns at once and skips clear, so every pending row stays in the
        // buffer.
        if (!done)
            return done;
    }
    // The buffer is emptied only after every change has been applied.
    return clear(db);
}
