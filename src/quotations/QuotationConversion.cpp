/*
 * Turns a quotation into a new invoice inside one DbTransaction on the main connection. It reads
 * the quotation's payment terms, takes the next invoice ID, inserts the invoice header by copying
 * tblQuotation's row with its dates bound as parameters, reads the new row's key, then copies the
 * lines, updates stock and commits. Each step returns its failure at once, before commit, leaving
 * the transaction uncommitted. The quotation's own rows are only read.
 */
#include "QuotationConversion.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DbTransaction.h"
#include "DocumentRules.h"
#include "InventoryReconciliation.h"
#include "OptionsRecord.h"
#include "RecordIds.h"

DbResult<QString> QuotationConversion::convert(const QString& quotationKey, const QDate& today)
{
    const QSqlDatabase db = MainConnection();
    DbTransaction transaction(db);
    // begun() holds the reason the transaction could not start.
    if (!transaction.isActive())
        return transaction.begun().failure();
    // The terms are read inside the transaction, and the read also confirms that the quotation
    // still exists.
    const auto quotation = readRecordSet(
        db,
        QStringLiteral("SELECT PaymentTerms FROM tblQuotation WHERE QuotationInternalUniqueID = ?"),
        {quotationKey.toLongLong()});
    if (!quotation)
        return quotation.failure();
    // An empty result means the key matches no quotation; the failure comes before anything is
    // written.
    if (quotation->isEmpty())
        return DbFailure(QStringLiteral("the quotation is no longer in the database"));

    const DbResult<QString> nextId =
        GetNextRecordID(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceInternalUniqueID"),
                        QStringLiteral("InvoiceID"));
    // The ID lookup's failure is returned as it is, since it is already a DbResult<QString>.
    if (!nextId)
        return nextId;
    // An empty next ID, as with no invoice yet, gives the placeholder "New Invoice".
    const QString invoiceId = nextId->isEmpty() ? QStringLiteral("New Invoice") : *nextId;

    // Terms that are no number of days (a row whose editor never saved it) give today.
    const QDate due = DocumentRules::dueDate(today, quotation->rows().first().value(0).toString())
                          .value_or(today);

    // The 15 placeholders bind in order: the invoice ID; nine date values, namely order date,
    // year-month and year from today, payment date, year-month and year from the due date, and
    // shipping date, year-month and year from today; the footer and the three layout names from
    // the settings; and last the quotation key in WHERE. PaymentSettled and Deposit start at 0,
    // InvoiceTotal takes QuotationTotal, and POID, DeliveryNoteID, TrackID and CreditNoteID start
    // as empty strings.
    const DbResult<void> inserted = executeStatement(
        db,
        QStringLiteral(
            "INSERT INTO tblInvoice (InvoiceID, PaymentMethod, PaymentTerms, ShippingMethod, "
            "BaseCurrency, SpotRate, ReportingCurrency, OrderDate, OrderYearMonth, OrderYear, "
            "PaymentDate, PaymentYearMonth, PaymentYear, ShippingDate, ShippingYearMonth, "
            "ShippingYear, QuotationID, POID, DeliveryNoteID, TrackID, CreditNoteID, "
            "ProductDiscountMode, ProductUniversalDiscountRate, SalesPersonInternalUniqueID, "
            "SalesPersonID, SalesPersonFirstName, SalesPersonLastName, SalesPersonName, "
            "CustomerInternalUniqueID, CustomerFirstName, CustomerLastName, CustomerName, "
            "CustomerID, CustomerSalution, CustomerTitle, CustomerCompanyName, CustomerPhone, "
            "CustomerFax, CustomerEmailAddress, CustomerWebsiteAddress, "
            "CustomerVATRegistrationNumber, CustomerOthers, RecipientFirstName, "
            "RecipientLastName, RecipientTitle, RecipientCompanyName, CustomerBAAddress1, "
            "CustomerBAAddress2, CustomerBAAddress3, CustomerBACity, CustomerBARegion, "
            "CustomerBACountry, CustomerBAPostalCode, CustomerSAAddress1, CustomerSAAddress2, "
            "CustomerSAAddress3, CustomerSACity, CustomerSARegion, CustomerSACountry, "
            "CustomerSAPostalCode, CustomerSAShippingZone, PaymentSettled, SubTotal, Tax, "
            "FreightCost, Others, Deposit, InvoiceTotal, InvoiceFooter, LayoutName, "
            "POLayoutName, DeliveryNoteLayoutName) "
            "SELECT ?, COALESCE(PaymentMethod, ''), COALESCE(PaymentTerms, ''), "
            "COALESCE(ShippingMethod, ''), COALESCE(BaseCurrency, ''), SpotRate, "
            "COALESCE(ReportingCurrency, ''), ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "COALESCE(QuotationID, ''), '', '', '', '', COALESCE(ProductDiscountMode, ''), "
            "ProductUniversalDiscountRate, SalesPersonInternalUniqueID, "
            "TRIM(COALESCE(SalesPersonID, '')), TRIM(COALESCE(SalesPersonFirstName, '')), "
            "TRIM(COALESCE(SalesPersonLastName, '')), TRIM(COALESCE(SalesPersonName, '')), "
            "CustomerInternalUniqueID, CustomerFirstName, CustomerLastName, "
            "TRIM(COALESCE(CustomerName, '')), CustomerID, CustomerSalution, CustomerTitle, "
            "CustomerCompanyName, CustomerPhone, CustomerFax, CustomerEmailAddress, "
            "CustomerWebsiteAddress, CustomerVATRegistrationNumber, CustomerOthers, "
            "RecipientFirstName, RecipientLastName, RecipientTitle, RecipientCompanyName, "
            "CustomerBAAddress1, CustomerBAAddress2, CustomerBAAddress3, CustomerBACity, "
            "CustomerBARegion, CustomerBACountry, CustomerBAPostalCode, CustomerSAAddress1, "
            "CustomerSAAddress2, CustomerSAAddress3, CustomerSACity, CustomerSARegion, "
            "CustomerSACountry, CustomerSAPostalCode, CustomerSAShippingZone, 0, SubTotal, Tax, "
            "FreightCost, Others, 0, QuotationTotal, ?, ?, ?, ? "
            "FROM tblQuotation WHERE QuotationInternalUniqueID = ?"),
        {invoiceId, DateText::fromDate(today), DateText::yearMonth(today), DateText::year(today),
         DateText::fromDate(due), DateText::yearMonth(due), DateText::year(due),
         DateText::fromDate(today), DateText::yearMonth(today), DateText::year(today),
         OptionsRecord.DefaultFooter, OptionsRecord.DefaultInvoiceLayoutName,
         OptionsRecord.DefaultPOLayoutName, OptionsRecord.DefaultDeliveryNoteLayoutName,
         quotationKey.toLongLong()});
    if (!inserted)
        return inserted.failure();
    // last_insert_rowid() is per connection and is read straight after the insert on the same
    // connection, so it gives the new invoice's row.
    const auto key = readRecordSet(db, QStringLiteral("SELECT last_insert_rowid()"));
    if (!key)
        return key.failure();
    // That SELECT always yields one row, so first() has a row to read.
    const QString invoiceKey = key->rows().first().value(0).toString();

    // The commit is the last of the three steps, after the line copy and the stock update, so any
    // failure reported before it leaves nothing committed.
    const DbResult<void> copied = inOrder(
        [&] {
            // Lines are copied column for column, discount rates and quantities included, and
            // keyed to the new invoice.
            return executeStatement(
                db,
                QStringLiteral(
                    "INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                    "ProductInternalUniqueID, ProductID, BriefDescription, DetailedDescription, "
                    "ImagePath, UnitCost, UnitPrice, DiscountRate, TaxRate, Color, ProductSize, "
                    "Category, Subcategory, SupplierName, SupplierInternalUniqueID, Others, "
                    "PurchasedQuantity) "
                    "SELECT ?, ProductInternalUniqueID, ProductID, BriefDescription, "
                    "DetailedDescription, ImagePath, UnitCost, UnitPrice, DiscountRate, TaxRate, "
                    "Color, ProductSize, Category, Subcategory, SupplierName, "
                    "SupplierInternalUniqueID, Others, PurchasedQuantity FROM tblQuotationProduct "
                    "WHERE QuotationInternalUniqueID = ?"),
                {invoiceKey.toLongLong(), quotationKey.toLongLong()});
        },
        [&] {
            // Runs after the lines are copied into tblInvoiceProduct under the new invoice's key.
            return UpdateInventoryForInvoice(invoiceKey, QStringLiteral("InvoiceAddNew"), false);
        },
        [&] { return transaction.commit(); });
    if (!copied)
        return copied.failure();
    // The key is returned as the text read from last_insert_rowid().
    return invoiceKey;
}
