/*
 * Builds the shared setting for listing and report tests. The scripted message service is
 * installed first. If the test databases and the output folder exist, the constructor registers
 * the data source and report definitions, sets company options and installs a printer hook that
 * sends each print to a numbered PDF. It then inserts a small fixed set of records, and isValid
 * reports whether every insert succeeded. The destructor unloads every registered window and
 * removes the hooks, so the next fixture starts with an empty registry.
 */
#include "ListingFixture.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "OptionsRecord.h"
#include "ReportOutput.h"
#include "ScriptedMessageService.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>

ListingFixture::ListingFixture() : messages(ScriptedMessageService::install())
{
    // Without databases or an output folder nothing else is set up and m_valid stays false,
    // although the message service is already installed.
    if (!db.isValid() || !m_out.isValid())
        return;
    RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
    RegisterReportDefinitions();
    OptionsRecord.CompanyName = QStringLiteral("Quince & Co.");
    OptionsRecord.PaperSize = QStringLiteral("A4");
    AppGlobals::CurrentReportName.clear();
    // Stands in for the printer choice: it records whether the user would have been asked and
    // sends each print to the next numbered file, e.g. printed1.pdf for the first print and
    // printed2.pdf for the second. Returning true lets the print proceed.
    setPrinterSetup([this](QPrinter& printer, bool askUser, QWidget*) {
        printerAsks << askUser;
        const QString file = outPath(QStringLiteral("printed%1.pdf").arg(printedFiles.size() + 1));
        printedFiles << file;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });

    const QString invoice =
        QStringLiteral("INSERT INTO tblInvoice (InvoiceID, OrderDate, PaymentDate, CustomerName, "
                       "SalesPersonName, SubTotal, Tax, InvoiceTotal, PaymentSettled) "
                       "VALUES (?, ?, '2024/04/05', ?, 'Ann Lee', ?, ?, ?, ?)");
    const QString quotation = QStringLiteral(
        "INSERT INTO tblQuotation (QuotationID, QuotationDate, CustomerName, SubTotal, Tax, "
        "QuotationTotal) VALUES (?, '2024/02/01', ?, ?, 0, ?)");
    const QString product = QStringLiteral(
        "INSERT INTO tblProduct (ProductID, BriefDescription, Quantity, ReorderQuantity, "
        "UnitPrice) VALUES (?, ?, ?, ?, 1.5)");
    // The && chain stops at the first failed insert, leaving later rows out and m_valid false. The
    // products give P2 a negative quantity and P3 a quantity below its reorder level.
    m_valid =
        db.exec(invoice, {"INV001", "2024/03/05", "Alice", 100, 10, 110, 0}) &&
        db.exec(invoice, {"INV002", "2024/03/06", "Bob", 200, 20, 220, 1}) &&
        db.exec(invoice, {"INV003", "2024/03/07", "Carol", 1000, 100, 1100, 0}) &&
        db.exec(quotation, {"Q001", "Alice", 50, 50}) &&
        db.exec(quotation, {"Q002", "Bob", 70, 70}) && db.exec(product, {"P1", "Widget", 10, 5}) &&
        db.exec(product, {"P2", "Bolt", -3, 0}) && db.exec(product, {"P3", "Nut", 2, 5}) &&
        db.exec(
            "INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES ('S1', 'Zeta Supplies')") &&
        db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES ('S2', 'Acme')") &&
        db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName) VALUES ('SP1', 'Zed')") &&
        db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName) VALUES ('SP2', 'Ann')") &&
        addCustomer("C1", "Bob", "Young") && addCustomer("C2", "Carol", "Adams");
}

ListingFixture::~ListingFixture()
{
    // Unloading every registered window and then delivering posted DeferredDelete events makes any
    // deleteLater posted during unloading take effect before the fixture is gone.
    for (QWidget* w : WindowRegistry::loadedWindows())
        WindowRegistry::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty printer setup and a null message service remove the hooks the constructor
    // installed.
    setPrinterSetup({});
    MessageService::install(nullptr);
    AppGlobals::CurrentReportName.clear();
}

QString ListingFixture::outPath(const QString& name) const
{
    return QDir(m_out.path()).filePath(name);
}

QString ListingFixture::viewText(const QString& view) const
{
    // Reads the saved query's SQL text from SQLite's catalogue, where views keep their CREATE
    // statement.
    return db.scalar("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?", {view})
        .toString();
}

bool ListingFixture::addCustomer(const QString& id, const QString& first, const QString& last) const
{
    return db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName) VALUES (?, ?, ?)",
                   {id, first, last});
}
