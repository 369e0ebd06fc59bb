#pragma once

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"

#include <QStringList>

// Five invoices around the period 2024/03/01 - 2024/03/07: one on each
// border day, two inside, one the day before and one the day after.
//
//   INV1 2024/03/01 Alpha (C1) / Ann (SP1)  P1 2 x 30 (cost 10)  profit  40
//   INV2 2024/03/07 Beta  (C2) / Bob (SP2)  P2 1 x 100 (cost 50) profit  50
//   INV3 2024/03/07 Alpha (C1) / Bob (SP2)  P1 1 x 30            profit  20
//   INV4 2024/02/29 Beta  (C2) / Ann (SP1)  P2 10 x 100          profit 500
//   INV5 2024/03/08 Gamma (C3) / Ann (SP1)  P3 1 x 70 (cost 20)  profit  50
struct AnalysisFixture
{
    TestDatabases db;
    ScriptedMessageService& messages;

    AnalysisFixture() : messages(ScriptedMessageService::install())
    {
        if (!db.isValid())
            return;
        RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        RegisterReportDefinitions();
        OptionsRecord.CompanyName = QStringLiteral("Quince & Co.");
        OptionsRecord.PaperSize = QStringLiteral("A4");
        OptionsRecord.DecimalSymbol = QStringLiteral(".");
        OptionsRecord.ThousandSymbol = QStringLiteral(",");
        invoice(1, "INV1", "2024/03/01", 1, "C1", "Alpha", 1, "SP1", "Ann", 60, 6, 5);
        line(1, 1, "P1", "Pen", "Office", 10, 30, 2);
        invoice(2, "INV2", "2024/03/07", 2, "C2", "Beta", 2, "SP2", "Bob", 100, 10, 0);
        line(2, 2, "P2", "Desk", "Furniture", 50, 100, 1);
        invoice(3, "INV3", "2024/03/07", 1, "C1", "Alpha", 2, "SP2", "Bob", 30, 3, 2.5);
        line(3, 1, "P1", "Pen", "Office", 10, 30, 1);
        invoice(4, "INV4", "2024/02/29", 2, "C2", "Beta", 1, "SP1", "Ann", 1000, 100, 0);
        line(4, 2, "P2", "Desk", "Furniture", 50, 100, 10);
        invoice(5, "INV5", "2024/03/08", 3, "C3", "Gamma", 1, "SP1", "Ann", 70, 7, 0);
        line(5, 3, "P3", "Lamp", "Office", 20, 70, 1);
    }

    void invoice(int key, const char* id, const char* date, int customerKey, const char* customerId,
                 const char* customer, int salesPersonKey, const char* salesPersonId,
                 const char* salesPerson, double subTotal, double tax, double freight)
    {
        const QString d = QString::fromLatin1(date);
        db.exec(QStringLiteral(
                    "INSERT INTO tblInvoice (InvoiceInternalUniqueID, InvoiceID, OrderDate, "
                    "OrderYearMonth, OrderYear, CustomerInternalUniqueID, CustomerID, "
                    "CustomerName, SalesPersonInternalUniqueID, SalesPersonID, SalesPersonName, "
                    "SubTotal, Tax, FreightCost, InvoiceTotal) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {key, id, d, d.left(7), d.left(4), customerKey, customerId, customer,
                 salesPersonKey, salesPersonId, salesPerson, subTotal, tax, freight,
                 subTotal + tax + freight});
    }

    void line(int invoiceKey, int productKey, const char* productId, const char* description,
              const char* category, double cost, double price, double quantity)
    {
        db.exec(QStringLiteral("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                               "ProductInternalUniqueID, ProductID, BriefDescription, Category, "
                               "UnitCost, UnitPrice, PurchasedQuantity) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {invoiceKey, productKey, productId, description, category, cost, price, quantity});
    }
};

// The texts of the objects of that name, page after page.
inline QStringList printedTexts(const ReportInstance::RunResult& run, const QString& objectName)
{
    QStringList out;
    if (!run.document)
        return out;
    for (const ReportPage& page : run.document->pages)
        out += page.textsOf(objectName);
    return out;
}
