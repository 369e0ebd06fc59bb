/*
 * Prepares fresh databases, report registration, company options and a printer hook for tests of
 * history windows and report previews, and removes every window when it ends. The constructor
 * stops early if the databases or the output folder are not valid, so isValid() stays false;
 * otherwise it sends each print to a numbered PDF in its own temporary folder and fills the rows.
 * Row helpers chain db.exec() calls with &&, so the first failed insert stops the rest. open()
 * builds a window with the properties its opener sets and loads it, and ids() reads back the
 * document IDs in listed order. ShownReport::capture() runs an action that shows a modal preview,
 * reads the preview as it appears and closes it, so the action can return.
 */
#pragma once

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "HistoryWindow.h"
#include "MessageService.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportPreviewWidget.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// Fresh databases with a few customers, salespersons, products, invoices and
// quotations; the report data source and definitions registered, a scripted
// message service, and prints going to PDF files. Every window is gone when
// it ends.
//
//   customers    1 C1 Ann Lee, 2 C2 Pat O'Brien, 3 C3 Cy "Kid" Dee (no documents)
//   salespersons 1 SP1 Zed Ray, 2 SP2 Kim Ho
//   products     1 P1 Widget, 2 P2 Bolt
//   invoices     INV001 2024/03/05 Ann Lee / Zed   P1 x2    total 110  profit 40
//                INV002 2024/01/10 Ann Lee / Kim   P2 x4    total 220  profit 160 settled
//                INV003 2024/02/01 Pat / Zed       P1 x1    total 55   profit 20
//                INV004 2023/12/01 Ann Smith (customer 1 under her former name) / Zed
//                                                  P1 x1 as "Widget (old)"  total 44  profit 20
//                                                  settled
//   quotations   Q001 2024/02/01 Ann Lee / Zed     total 88   profit 20
//                Q002 2024/03/01 Ann Lee / Kim     total 66   profit 40
//                Q003 2024/01/15 Pat / Zed         total 33   profit 20
class HistoryFixture
{
public:
    TestDatabases db;
    // Installed as the member is built, right after db; the destructor installs nullptr in its
    // place.
    ScriptedMessageService& messages = ScriptedMessageService::install();
    // printerAsks and printedFiles grow together, one entry for each print the hook serves.
    QList<bool> printerAsks;
    QStringList printedFiles;

    HistoryFixture()
    {
        // The output folder has to exist too, because every print is written into it.
        if (!db.isValid() || !m_out.isValid())
            return;
        RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        RegisterReportDefinitions();
        OptionsRecord.CompanyName = QStringLiteral("Quince & Co.");
        OptionsRecord.PaperSize = QStringLiteral("A4");
        // Cleared so that a report name left by an earlier test cannot carry into this one.
        AppGlobals::CurrentReportName.clear();
        setPrinterSetup([this](QPrinter& printer, bool askUser, QWidget*) {
            printerAsks << askUser;
            // The number is the count of earlier prints, taken before this file is added: the
            // first print goes to printed0.pdf, the second to printed1.pdf.
            printedFiles << m_out.filePath(
                QStringLiteral("printed%1.pdf").arg(printedFiles.size()));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printedFiles.last());
            return true;
        });
        // Stays false unless every row went in.
        m_valid = addRows();
    }

    ~HistoryFixture()
    {
        // Every window still loaded is unloaded, and then posted deferred deletes are delivered,
        // so windows scheduled with deleteLater are destroyed now, while the databases and output
        // folder still exist, instead of waiting for an event loop.
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Drops the hook that captures this, so no later print can reach a destroyed fixture.
        setPrinterSetup({});
        MessageService::install(nullptr);
    }

    bool isValid() const { return m_valid; }

    // An invoice of customer 1 (Ann Lee) and salesperson 1 (Zed Ray) with one line of product 1.
    bool addInvoice(const QString& id, const QString& date, double total) const
    {
        // The new line is tied to the highest invoice key, which is the invoice just inserted. The
        // invoice is unsettled and its line costs 1, sells at 1 and has quantity 1.
        return invoice(id, date, {1, "C1", "Ann", "Lee"}, {1, "SP1", "Zed", "Ray"}, total, 0) &&
               line(db.scalar("SELECT max(InvoiceInternalUniqueID) FROM tblInvoice").toInt(), 1,
                    "Widget", 1, 1, 1);
    }

    // The SQL text of a saved query.
    QString viewText(const QString& view) const
    {
        // sqlite_master keeps the CREATE statement of each named table, view or index in its sql
        // column.
        return db.scalar("SELECT sql FROM sqlite_master WHERE name = ?", {view}).toString();
    }

    // A history window as its opener leaves it, loaded.
    template <class Window>
    static Window* open(const QString& kind, const QString& key, const QString& name)
    {
        // msRetrievalMode is fixed to InternalUniqueId, so key must be an internal unique ID given
        // as text.
        auto* w = new Window;
        w->setProperty("msDataSource", kind);
        w->setProperty("msRetrievalMode", QStringLiteral("InternalUniqueId"));
        w->setProperty("msIdentificationID", key);
        w->setProperty("msSelectedItemName", name);
        w->loadHistory();
        return w;
    }

    // The document IDs (second column) in the order the window lists them.
    static QStringList ids(const HistoryWindow* w)
    {
        QStringList out;
        // Column index 1 is the second column, where the window shows the document ID.
        for (int r = 0; r < w->dataControl()->recordCount(); ++r)
            out << w->dataControl()->text(r, 1);
        return out;
    }

private:
    // key is the internal unique ID, id the visible code; first and last are joined with a space
    // to fill the name columns.
    struct Party
    {
        int key;
        const char* id;
        const char* first;
        const char* last;
    };

    // The total is split as if it included 10% tax: a total of 110 gives a subtotal of 100 and a
    // tax of 10. A settled value of 1 fills PaymentSettled, and every invoice ships by 'Courier'.
    bool invoice(const QString& id, const QString& date, const Party& c, const Party& s,
                 double total, int settled) const
    {
        return db.exec(
            "INSERT INTO tblInvoice (InvoiceID, OrderDate, CustomerInternalUniqueID, CustomerID, "
            "CustomerFirstName, CustomerLastName, CustomerName, SalesPersonInternalUniqueID, "
            "SalesPersonID, SalesPersonFirstName, SalesPersonLastName, SalesPersonName, SubTotal, "
            "Tax, InvoiceTotal, PaymentSettled, ShippingMethod) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Courier')",
            {id, date, c.key, c.id, c.first, c.last, QStringLiteral("%1 %2").arg(c.first, c.last),
             s.key, s.id, s.first, s.last, QStringLiteral("%1 %2").arg(s.first, s.last),
             total / 1.1, total - total / 1.1, total, settled});
    }

    bool line(int invoiceKey, int productKey, const QString& description, double cost, double price,
              double quantity) const
    {
        // The product code is "P" and the key, so product 2 is stored as "P2".
        return db.exec("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                       "ProductInternalUniqueID, ProductID, BriefDescription, UnitCost, UnitPrice, "
                       "PurchasedQuantity) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {invoiceKey, productKey, QStringLiteral("P%1").arg(productKey), description,
                        cost, price, quantity});
    }

    bool quotation(const QString& id, const QString& date, const Party& c, const Party& s,
                   double total, const QString& reference, int productKey, double cost,
                   double price, double quantity) const
    {
        // The line goes to the newest quotation through max(QuotationInternalUniqueID), so each
        // quotation must be inserted together with its line, as addRows does. Q001's line sells 2
        // at 40 against a cost of 30, for a profit of 20.
        return db.exec("INSERT INTO tblQuotation (QuotationID, QuotationDate, "
                       "CustomerInternalUniqueID, CustomerID, CustomerFirstName, CustomerLastName, "
                       "CustomerName, SalesPersonInternalUniqueID, SalesPersonID, "
                       "SalesPersonFirstName, SalesPersonLastName, SalesPersonName, SubTotal, Tax, "
                       "QuotationTotal, ReferenceNumber, ShippingMethod) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Post')",
                       {id, date, c.key, c.id, c.first, c.last,
                        QStringLiteral("%1 %2").arg(c.first, c.last), s.key, s.id, s.first, s.last,
                        QStringLiteral("%1 %2").arg(s.first, s.last), total / 1.1,
                        total - total / 1.1, total, reference}) &&
               db.exec("INSERT INTO tblQuotationProduct (QuotationInternalUniqueID, "
                       "ProductInternalUniqueID, ProductID, BriefDescription, UnitCost, UnitPrice, "
                       "PurchasedQuantity) VALUES ((SELECT max(QuotationInternalUniqueID) FROM "
                       "tblQuotation), ?, ?, 'Item', ?, ?, ?)",
                       {productKey, QStringLiteral("P%1").arg(productKey), cost, price, quantity});
    }

    // line() is given invoice keys 1 to 4, assuming a fresh table numbers the invoices in the
    // order they go in. annBefore shares Ann's key 1 under her former last name, so INV004 belongs
    // to the same customer. C3 gets no documents. Profit follows each line: INV001 sells 2 at 50
    // against a cost of 30, for 40.
    bool addRows() const
    {
        const Party ann{1, "C1", "Ann", "Lee"};
        const Party annBefore{1, "C1", "Ann", "Smith"};
        const Party pat{2, "C2", "Pat", "O'Brien"};
        const Party zed{1, "SP1", "Zed", "Ray"};
        const Party kim{2, "SP2", "Kim", "Ho"};
        return db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName) VALUES "
                       "('C1', 'Ann', 'Lee'), ('C2', 'Pat', 'O''Brien'), "
                       "('C3', 'Cy \"Kid\"', 'Dee')") &&
               db.exec("INSERT INTO tblSalesPerson (SalesPersonID, FirstName, LastName) VALUES "
                       "('SP1', 'Zed', 'Ray'), ('SP2', 'Kim', 'Ho')") &&
               db.exec("INSERT INTO tblProduct (ProductID, BriefDescription) VALUES "
                       "('P1', 'Widget'), ('P2', 'Bolt')") &&
               invoice("INV001", "2024/03/05", ann, zed, 110, 0) &&
               line(1, 1, "Widget", 30, 50, 2) &&
               invoice("INV002", "2024/01/10", ann, kim, 220, 1) && line(2, 2, "Bolt", 10, 50, 4) &&
               invoice("INV003", "2024/02/01", pat, zed, 55, 0) &&
               line(3, 1, "Widget", 30, 50, 1) &&
               invoice("INV004", "2023/12/01", annBefore, zed, 44, 1) &&
               line(4, 1, "Widget (old)", 20, 40, 1) &&
               quotation("Q001", "2024/02/01", ann, zed, 88, "R-1", 1, 30, 40, 2) &&
               quotation("Q002", "2024/03/01", ann, kim, 66, "R-2", 2, 10, 30, 2) &&
               quotation("Q003", "2024/01/15", pat, zed, 33, "R-3", 2, 10, 30, 1);
    }

    // Holds the printed PDFs and is removed with the fixture, after the destructor's body has
    // closed the windows.
    QTemporaryDir m_out;
    bool m_valid = false;
};

// What a modal report preview showed: capture() runs an action that is to
// show one; the preview is read as it appears and then closed.
struct ShownReport
{
    // Stays false if no visible modal preview appeared while the action ran.
    bool shown = false;
    QString reportName;
    int paperSize = 0;
    int orientation = 0;
    QString subreportTitle;
    std::shared_ptr<const ReportDocument> document;

    static ShownReport capture(const std::function<void()>& action)
    {
        ShownReport result;
        // A zero-interval timer fires on every pass of an event loop, including the local loop a
        // modal dialog's exec() runs, so the check below runs while action() is still blocked
        // showing the preview.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : WindowRegistry::windowsNamed(QStringLiteral("frmReportPreview"))) {
                auto* preview = qobject_cast<frmReportPreview*>(w);
                // Previews that are hidden or not modal are passed over, and the timer keeps
                // polling.
                if (!preview || !preview->isVisible() || !preview->isModal())
                    continue;
                poll.stop();
                result.shown = true;
                result.reportName = preview->reportName();
                if (ReportInstance* report = preview->report()) {
                    result.paperSize = report->paperSize();
                    result.orientation = report->orientation();
                }
                // The document is shared, so it outlives the preview closed on the next line.
                result.document = preview->crViewer->document();
                // Rejecting the dialog ends its modal loop, which lets action() return.
                preview->reject();
                return;
            }
        });
        poll.start();
        action();
        // Stops the timer for the case where no preview ever appeared.
        poll.stop();
        return result;
    }

    QStringList texts(const QString& objectName) const
    {
        QStringList out;
        if (document)
            for (const ReportPage& page : document->pages)
                out += page.textsOf(objectName);
        return out;
    }
    // The first text of that name, or an empty string when none was printed.
    QString text(const QString& objectName) const { return texts(objectName).value(0); }
};
