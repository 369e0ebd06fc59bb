#pragma once

#include "HistoryDefinition.h"
#include "RecordSource.h"

#include <QString>
#include <QVariant>

// The texts that the history reports save as the queries their brief
// definitions read: the totals of one customer, salesperson or product over
// its documents dated "1000/01/01" to "3000/12/31". Each text yields one row
// for the entity, whose totals cover every document of its key and whose
// names are those of its latest document, so that the documents made before a
// customer was renamed still count. A view takes no parameters, so the key
// stands in the text as an escaped literal.

// Invoices of a customer: CustomerFirstName, CustomerLastName, CustomerName,
// CustomerInternalUniqueID, CustomerID, TotalTransactionNumber, TotalSubTotal,
// TotalTax, TotalFreightCost, TotalDeposit, TotalInvoiceTotal,
// TotalTotalProductQuantity, TotalTotalProductCost, TotalProfit.
QString BuildCustomerActivitySQL(const QString& customerKey);
// Invoices of a salesperson: the same with the five salesperson columns.
QString BuildSalesPersonSalesSQL(const QString& salesPersonKey);
// Quotations of a customer: as the invoices, without TotalDeposit and with
// TotalQuotationTotal for TotalInvoiceTotal.
QString BuildCustomerQuotationSQL(const QString& customerKey);
// Quotations of a salesperson: as the customer's, with TotalDeposit after
// TotalFreightCost.
QString BuildSalesPersonQuotationSQL(const QString& salesPersonKey);
// Invoice lines of a product: ProductInternalUniqueID, ProductID,
// BriefDescription, TotalTotalProductQuantity, TotalTotalProductCost,
// TotalTotalProductRevenue, TotalProfit.
QString BuildProductSalesSQL(const QString& productKey);

// The documents of one entity of the kind, by date; a product's are those
// with a line of it.
RecordSource HistoryDocumentsSource(const HistoryDefinition& definition,
                                    const HistoryDefinition::Kind& kind, const QVariant& key);
