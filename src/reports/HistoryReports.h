#pragma once

#include <QString>

class QWidget;

// The history reports of one customer, salesperson or product over all dates.
// Each saves the entity's totals (HistoryReportSql.h) as the query that its
// brief definition reads, then shows its detail definition: the totals as a
// subreport, followed by the entity's documents under one group. Preview
// shows the report modal above parent; otherwise it is printed at once,
// without the printer dialog. The documents are ordered by sortField when it
// is one of their columns, else by date. A query that cannot be saved shows
// why and shows no report, so a report never carries another entity's
// totals. True when the report was shown or printed.

// "Customer Activity Report": the invoices of a customer.
bool GenerateCustomerActivityReport(const QString& customerKey, const QString& sortField,
                                    bool preview, QWidget* parent = nullptr);
// "Salesperson Sales Report": the invoices of a salesperson.
bool GenerateSalesPersonSalesReport(const QString& salesPersonKey, const QString& sortField,
                                    bool preview, QWidget* parent = nullptr);
// "Product Sales Report": the invoice lines of a product.
bool GenerateProductSalesReport(const QString& productKey, const QString& sortField, bool preview,
                                QWidget* parent = nullptr);
// "Customer Quotation Report": the quotations of a customer.
bool GenerateCustomerQuotationReport(const QString& customerKey, const QString& sortField,
                                     bool preview, QWidget* parent = nullptr);
// "Salesperson Quotation Report": the quotations of a salesperson.
bool GenerateSalesPersonQuotationReport(const QString& salesPersonKey, const QString& sortField,
                                        bool preview, QWidget* parent = nullptr);
