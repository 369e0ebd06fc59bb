#pragma once

#include <QString>

class QWidget;
struct RecordSource;

// The listing reports: a saved listing query is rewritten with the rows to
// list, then its report definition is previewed (modal) or printed, titled
// with the title and the company name and set to the settings' paper in
// landscape. A query that cannot be rewritten shows why and lists nothing,
// so a listing never shows the rows of an earlier query under a new title.

enum class ListingKind
{
    Invoice,
    Quotation,
    Product,
    Supplier,
    SalesPerson,
    Customer
};

// The ten listing commands of the Report menu ("listing of all invoices" ...
// "listing of all customers", any case) preview their listing. False for
// another text, and when the listing could not be shown.
bool PrintListingReport(const QString& command);

// The listing procedures. sql is the listing's query; every "BY <default
// order field>" in it is ordered by sortField instead (a column of the
// listed rows; any other name keeps the default order). Preview shows the
// listing modal, otherwise it is printed (through the printer dialog when
// printerDialog is true). True when it was shown or printed.
bool PrintInvoiceListing(const QString& title, bool preview, const QString& sql, bool printerDialog,
                         const QString& sortField);
bool PrintProductListing(const QString& title, bool preview, const QString& sql, bool printerDialog,
                         const QString& sortField);
bool PrintCustomerListing(const QString& title, bool preview, const QString& sql,
                          bool printerDialog, const QString& sortField);

// The title of a master list's listing for its list status ("Normal",
// "search", the product views), compared in lower case.
QString CurrentListTitle(ListingKind kind, const QString& listStatus);

// "print preview current list" / "print current list" of a master list: the
// rows of its record source (search included, bound values written in),
// ordered by sortColumn in place of the list's default order field.
bool PrintCurrentList(ListingKind kind, const QString& listStatus, const RecordSource& source,
                      const QString& sortColumn, bool preview, bool printerDialog, QWidget* parent);

// "export current list": asks for a file (offering the title as its name),
// rewrites the listing query as PrintCurrentList does and exports the
// listing report to the file without the viewer; a failure names the listing by
// its title. True when written.
bool ExportCurrentList(ListingKind kind, const QString& listStatus, const RecordSource& source,
                       const QString& sortColumn, QWidget* parent);
