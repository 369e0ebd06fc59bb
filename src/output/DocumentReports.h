#pragma once

#include "DbResult.h"
#include "LayoutStore.h"
#include "ReportRun.h"

#include <QString>

#include <functional>
#include <memory>

class PrintLayout;
class ReportInstance;

// Preparing the two document definitions for one document, before it is
// previewed, printed or exported: crpInvoiceBrief prints an invoice (as
// invoice, purchase order or delivery note, by the layout given) and
// crpQuotationProductDetails a quotation. Both read the document's header and
// lines through the data source "riVororerOvezod" with the document's
// internal key as parameter 1.

// The layout of that name a document is sent out in, as ReadPrintLayout reads it; nullptr
// after telling that the document ("invoice", "purchase order") cannot be <deed>
// ("printed") because its layout cannot be read.
std::shared_ptr<PrintLayout> DocumentLayout(LayoutKind kind, const QString& layoutName,
                                            const QString& document, const QString& deed);

// Sets the header texts of a crpInvoiceBrief instance from the tblInvoice row of
// the key: IDs, dates as "Mar 05, 2024", the customer's and recipient's names and
// addresses (address parts that are not empty joined with ", "), the salesperson,
// the terms and today's date as the print date. A date that is Null keeps its
// text. A key without a row sets nothing. A failure when the row cannot be read.
DbResult<void> FillInvoiceReportHeader(const QString& invoiceKey, ReportInstance& report);
// The same for a crpQuotationProductDetails instance from the tblQuotation row.
DbResult<void> FillQuotationReportHeader(const QString& quotationKey, ReportInstance& report);

// Prepares a crpInvoiceBrief instance to print the invoice under the layout: the
// layout takes the invoice's currency symbol and the settings' number symbols, is
// applied, sets the paper (portrait, no margins) and the logo; the header texts
// are filled and the key becomes parameter 1. The layout keeps the symbols
// written into it. A failure when the invoice's currency or row cannot be read:
// the report, prepared all the same with the texts the layout gives, is then no
// document to send out.
DbResult<void> PrepareInvoiceReport(ReportInstance& report, const QString& invoiceKey,
                                    const std::shared_ptr<PrintLayout>& layout);
// The same for a crpQuotationProductDetails instance and a quotation.
DbResult<void> PrepareQuotationReport(ReportInstance& report, const QString& quotationKey,
                                      const std::shared_ptr<PrintLayout>& layout);

// PrepareInvoiceReport or PrepareQuotationReport.
using DocumentReportPreparer = DbResult<void> (*)(ReportInstance&, const QString&,
                                                  const std::shared_ptr<PrintLayout>&);
// The step of a report job that prepares the document of the key under the layout. A
// document that cannot be read fails the job, which then sends nothing out: "The invoice
// cannot be exported: it cannot be read from the database." (document "invoice", deed
// "exported") above the database's reason.
std::function<ReportStepResult(ReportInstance&)>
DocumentPreparation(DocumentReportPreparer prepare, const QString& key,
                    const std::shared_ptr<PrintLayout>& layout, const QString& document,
                    const QString& deed);
