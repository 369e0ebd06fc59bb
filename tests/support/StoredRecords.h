#pragma once

// Records a test stores straight into the program's business database, and what is stored
// there read back.

#include "OptionsRecord.h"
#include "ProgramState.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The first column of the first row of a query, its placeholders bound to `values` in order;
// "(no row)" when there is none.
inline QString queryText(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(MainConnection());
    q.prepare(sql);
    for (const QVariant& value : values)
        q.addBindValue(value);
    return q.exec() && q.next() ? q.value(0).toString() : QStringLiteral("(no row)");
}

// The internal key of the record of that kind ("Customer", "Invoice") and ID.
inline QString keyOf(const QString& kind, const QString& id)
{
    return queryText(
        QStringLiteral("SELECT %1InternalUniqueID FROM tbl%1 WHERE %1ID = ?").arg(kind), {id});
}

// A customer of that ID and name, its recipient the customer; its internal key, "" when it
// could not be stored.
inline QString storeCustomer(const QString& id, const QString& firstName, const QString& lastName)
{
    QSqlQuery q(MainConnection());
    q.prepare(QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName, LastName, "
                             "RecipientFirstName) VALUES (?, ?, ?, ?)"));
    for (const QString& value : {id, firstName, lastName, firstName})
        q.addBindValue(value);
    return q.exec() ? q.lastInsertId().toString() : QString();
}

// An invoice of that ID in the default currencies, which its editor saves as it is; its
// internal key, "" when it could not be stored.
inline QString storeInvoice(const QString& id)
{
    QSqlQuery q(MainConnection());
    q.prepare(
        QStringLiteral("INSERT INTO tblInvoice (InvoiceID, OrderDate, OrderYearMonth, OrderYear, "
                       "PaymentDate, PaymentYearMonth, PaymentYear, PaymentTerms, BaseCurrency, "
                       "ReportingCurrency, SpotRate) VALUES (?, '2026/01/05', '2026/01', '2026', "
                       "'2026/02/04', '2026/02', '2026', '30', ?, ?, 1)"));
    q.addBindValue(id);
    q.addBindValue(OptionsRecord.DefaultBaseCurrency);
    q.addBindValue(OptionsRecord.DefaultReportingCurrency);
    return q.exec() ? q.lastInsertId().toString() : QString();
}

// Every invoice and quotation stored so far put in the default currencies, as their editors
// save them, so that an editor saves one as it is; false when that could not be done.
inline bool giveDocumentsTheDefaultCurrencies()
{
    QSqlQuery q(MainConnection());
    for (const char* table : {"tblInvoice", "tblQuotation"}) {
        q.prepare(QStringLiteral("UPDATE %1 SET BaseCurrency = ?, ReportingCurrency = ?, "
                                 "SpotRate = 1")
                      .arg(QLatin1String(table)));
        q.addBindValue(OptionsRecord.DefaultBaseCurrency);
        q.addBindValue(OptionsRecord.DefaultReportingCurrency);
        if (!q.exec())
            return false;
    }
    return true;
}
