/*
 * Maps each listing kind to its saved query, report definition, default order field and listed
 * rows, and turns menu commands and master-list requests into report jobs. Every entry point goes
 * through listingJob, which applies an optional sort field, names the saved query that holds the
 * SQL and adds a prepare step that titles the report. runListing hands that job to RunReport for
 * preview or print, while ExportCurrentList sends it to a file. Master-list requests first write
 * the record source's bound values into its SQL, and stop with a shown failure when the two do not
 * match.
 */
#include "ListingReports.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "FileDialogs.h"
#include "ListingSql.h"
#include "OptionsRecord.h"
#include "RecordSource.h"
#include "ReportError.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportRun.h"
#include "SqlIdentifier.h"

#include <optional>

namespace {

// Everything listingJob needs for one listing kind: the saved query that receives the SQL, the
// report definition, and the default order field and listed rows that a sort field is checked
// against.
struct Listing
{
    QString savedQuery;
    QString reportName;
    // The field that "BY <field>" names in the listing queries of this kind.
    QString orderField;
    // The rows listed, whose columns a sort field must be one of.
    QString rows;
};

// Returns one static entry per kind; Customer, and any value the switch does not name, falls
// through to the customer entry.
const Listing& listing(ListingKind kind)
{
    static const Listing invoice{QStringLiteral("qryListInvoices"),
                                 QStringLiteral("crpListInvoice"), QStringLiteral("InvoiceID"),
                                 QStringLiteral("qryInvoiceFigureByInvoiceInternalUniqueID")};
    static const Listing quotation{QStringLiteral("qryListQuotation"),
                                   QStringLiteral("crpListQuotation"),
                                   QStringLiteral("QuotationID"),
                                   QStringLiteral("qryQuotationFigureByQuotationInternalUniqueID")};
    static const Listing product{QStringLiteral("qryListProducts"),
                                 QStringLiteral("crpListProduct"),
                                 QStringLiteral("BriefDescription"), QStringLiteral("tblProduct")};
    static const Listing supplier{QStringLiteral("qryListSuppliers"),
                                  QStringLiteral("crpListSupplier"), QStringLiteral("SupplierName"),
                                  QStringLiteral("tblSupplier")};
    static const Listing salesPerson{QStringLiteral("qryListSalesPersons"),
                                     QStringLiteral("crpListSalesPerson"),
                                     QStringLiteral("FirstName"), QStringLiteral("tblSalesPerson")};
    static const Listing customer{QStringLiteral("qryListCustomers"),
                                  QStringLiteral("crpListCustomer"), QStringLiteral("FirstName"),
                                  QStringLiteral("tblCustomer")};
    switch (kind) {
    case ListingKind::Invoice:
        return invoice;
    case ListingKind::Quotation:
        return quotation;
    case ListingKind::Product:
        return product;
    case ListingKind::Supplier:
        return supplier;
    case ListingKind::SalesPerson:
        return salesPerson;
    case ListingKind::Customer:
        break;
    }
    return customer;
}

// One Report-menu command: its lower-case text, the SQL it lists, the report title, the sort field
// and the kind. Each sortField equals its kind's order field, so listingJob leaves these SQL texts
// in their own ORDER BY.
struct ListingCommand
{
    const char* command;
    const char* sql;
    const char* title;
    const char* sortField;
    ListingKind kind;
};

constexpr ListingCommand kListingCommands[] = {
    {"listing of all invoices",
     "SELECT * FROM qryInvoiceFigureByInvoiceInternalUniqueID ORDER BY InvoiceID",
     "Listing of All Invoices", "InvoiceID", ListingKind::Invoice},
    {"listing of invoices (unsettled)",
     "SELECT * FROM qryInvoiceFigureByInvoiceInternalUniqueID WHERE (PaymentSettled = 0) "
     "ORDER BY InvoiceID",
     "Listing of Invoices (unsetted)", "InvoiceID", ListingKind::Invoice},
    {"listing of invoices (settled)",
     "SELECT * FROM qryInvoiceFigureByInvoiceInternalUniqueID WHERE (PaymentSettled <> 0) "
     "ORDER BY InvoiceID",
     "Listing of Invoices (settled)", "InvoiceID", ListingKind::Invoice},
    {"listing of all quotation",
     "SELECT * FROM qryQuotationFigureByQuotationInternalUniqueID ORDER BY QuotationID",
     "Listing of All Quotation", "QuotationID", ListingKind::Quotation},
    {"listing of all products", "SELECT * FROM tblProduct ORDER BY BriefDescription",
     "Listing of All Products", "BriefDescription", ListingKind::Product},
    {"listing of products (backorders)",
     "SELECT * FROM tblProduct WHERE (Quantity < 0) ORDER BY BriefDescription",
     "Listing of Products with Backorders ", "BriefDescription", ListingKind::Product},
    {"listing of products (requiring reordering)",
     "SELECT * FROM tblProduct WHERE (Quantity <= ReorderQuantity) ORDER BY BriefDescription",
     "Listing of Products Requiring Reordering", "BriefDescription", ListingKind::Product},
    {"listing of all suppliers", "SELECT * FROM tblSupplier ORDER BY SupplierName",
     "Listing of All Suppliers", "SupplierName", ListingKind::Supplier},
    {"listing of all salespersons", "SELECT * FROM tblSalesPerson ORDER BY FirstName",
     "Listing of All Salespersons", "FirstName", ListingKind::SalesPerson},
    {"listing of all customers", "SELECT * FROM tblCustomer ORDER BY FirstName",
     "Listing of All Customers", "FirstName", ListingKind::Customer},
};

struct ListTitle
{
    ListingKind kind;
    // Lower case; "" stands for any other status.
    const char* status;
    const char* title;
};

// Tested in this order, the first match giving the title.
constexpr ListTitle kListTitles[] = {
    {ListingKind::Customer, "normal", "Listing of All Customers"},
    {ListingKind::Customer, "", "Customers meeting the search criteria"},
    {ListingKind::SalesPerson, "normal", "Listing of All Salespersons"},
    {ListingKind::SalesPerson, "", "Salespersons meeting the search criteria"},
    {ListingKind::Supplier, "normal", "Listing of All Suppliers"},
    {ListingKind::Supplier, "", "Suppliers meeting the search criteria"},
    {ListingKind::Product, "backorders", "Listing of Products with Backorders"},
    {ListingKind::Product, "below reorder level", "Listing of Products Requiring Reordering"},
    {ListingKind::Product, "all products", "Listing of All Products"},
    {ListingKind::Product, "", "Products meeting the search criteria"},
};

// The listing's rows with its saved query to hold them. A sort field that is
// no column of the listed rows keeps the query's own order.
ReportJob listingJob(const Listing& l, const QString& title, const QString& sql,
                     const QString& sortField)
{
    ReportJob job;
    job.reportName = l.reportName;
    job.savedQuery = l.savedQuery;
    job.querySql = sql;
    // An empty sort field or the default order field leaves the SQL as given. Otherwise the field
    // must be a column of the listed rows on the main connection; for example, a product listing
    // sorted by Quantity has each "BY BriefDescription" replaced by "BY " and the quoted Quantity.
    // A field that is not a column is reported as a database error, and the listing still runs in
    // its default order.
    if (!sortField.isEmpty() && sortField != l.orderField) {
        if (SqlIdentifier::isColumn(MainConnection(), l.rows, sortField))
            job.querySql = ListingSql::replaceOrderField(sql, l.orderField, sortField);
        else
            reportDatabaseError(QStringLiteral("listing order"),
                                QStringLiteral("no field '%1' in '%2'").arg(sortField, l.rows));
    }
    // The text RunReport is given for a failure to store querySql in the saved query.
    job.queryFailure = QStringLiteral("The listing cannot be made: its query could not be saved.");
    // Runs later, when the report is prepared, so title is captured by value. It fills the company
    // name and title fields and applies the settings' paper size in landscape, returning an empty
    // step result.
    job.prepare = [title](ReportInstance& report) -> ReportStepResult {
        report.setText(QStringLiteral("txtCompanyName"), OptionsRecord.CompanyName);
        report.setText(QStringLiteral("txtTitle"), title);
        SetReportPaperSizeAndOrientation(report, OptionsRecord.PaperSize,
                                         QStringLiteral("Landscape"));
        return std::nullopt;
    };
    return job;
}

// The shared print and preview path: the kind's entry supplies the report and order field, and
// PreviewOrPrint turns the two flags into the destination.
bool runListing(ListingKind kind, const QString& title, bool preview, const QString& sql,
                bool printerDialog, const QString& sortField, QWidget* parent)
{
    return RunReport(listingJob(listing(kind), title, sql, sortField),
                     PreviewOrPrint(preview, printerDialog), parent);
}

// A count mismatch between the placeholders and the values gives no SQL and shows the failure
// here, so callers only need to stop and return false.
std::optional<QString> currentListSql(const RecordSource& source)
{
    std::optional<QString> sql = ListingSql::inlineValues(source.sql, source.values);
    if (!sql)
        ShowReportFailure(QStringLiteral("The listing cannot be made: the list's query does not "
                                         "match its values."),
                          ReportError());
    return sql;
}

} // namespace

// The command texts are already lower case, so comparing the lowered command ignores its case. A
// match previews with no printer dialog and no parent; unknown text returns false and shows
// nothing.
bool PrintListingReport(const QString& command)
{
    const QString lower = command.toLower();
    for (const ListingCommand& c : kListingCommands) {
        if (lower == QLatin1String(c.command))
            return runListing(c.kind, QString::fromLatin1(c.title), true,
                              QString::fromLatin1(c.sql), false, QString::fromLatin1(c.sortField),
                              nullptr);
    }
    return false;
}

// Lists caller-given SQL under a caller-given title; the sort field still passes listingJob's
// column check.
bool PrintInvoiceListing(const QString& title, bool preview, const QString& sql, bool printerDialog,
                         const QString& sortField)
{
    return runListing(ListingKind::Invoice, title, preview, sql, printerDialog, sortField, nullptr);
}

bool PrintProductListing(const QString& title, bool preview, const QString& sql, bool printerDialog,
                         const QString& sortField)
{
    return runListing(ListingKind::Product, title, preview, sql, printerDialog, sortField, nullptr);
}

bool PrintCustomerListing(const QString& title, bool preview, const QString& sql,
                          bool printerDialog, const QString& sortField)
{
    return runListing(ListingKind::Customer, title, preview, sql, printerDialog, sortField,
                      nullptr);
}

// Walks kListTitles in order. An entry with an empty status matches any status, so each kind's
// specific statuses must come before its catch-all entry. For example, Product with "Backorders"
// lowers to "backorders" and gives "Listing of Products with Backorders", while Product with
// "search" reaches "Products meeting the search criteria". Invoice and Quotation have no entries
// and get an empty title.
QString CurrentListTitle(ListingKind kind, const QString& listStatus)
{
    const QString status = listStatus.toLower();
    for (const ListTitle& t : kListTitles) {
        if (t.kind == kind && (t.status[0] == '\0' || status == QLatin1String(t.status)))
            return QString::fromLatin1(t.title);
    }
    return QString();
}

bool PrintCurrentList(ListingKind kind, const QString& listStatus, const RecordSource& source,
                      const QString& sortColumn, bool preview, bool printerDialog, QWidget* parent)
{
    // The SQL is built before anything is shown; on a mismatch the failure has already been shown
    // and nothing is listed.
    const std::optional<QString> sql = currentListSql(source);
    if (!sql)
        return false;
    return runListing(kind, CurrentListTitle(kind, listStatus), preview, *sql, printerDialog,
                      sortColumn, parent);
}

bool ExportCurrentList(ListingKind kind, const QString& listStatus, const RecordSource& source,
                       const QString& sortColumn, QWidget* parent)
{
    const QString title = CurrentListTitle(kind, listStatus);
    // The file is asked for first, so an empty path returns false before the record source is
    // read.
    const QString path = ShowExportFileDialog(parent, title);
    if (path.isEmpty())
        return false;
    const std::optional<QString> sql = currentListSql(source);
    if (!sql)
        return false;
    ReportJob job = listingJob(listing(kind), title, *sql, sortColumn);
    job.exportPath = path;
    // The title, wrapped in double quotes, becomes the subject; for example, "Listing of All
    // Customers" gives "\"Listing of All Customers\"".
    job.subject = QStringLiteral("\"%1\"").arg(title);
    return RunReport(job, ReportDestination::Export, parent);
}
