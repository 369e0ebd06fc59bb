/*
 * Copies a sales person's or a customer's data into a document header row. Both public functions
 * go through copyPerson, which runs two UPDATEs. The first writes the person's key into the key
 * column. The second joins the person table as p on that key and applies the assignment list. The
 * second runs only if the first succeeded, and the two are separate statements.
 */
#include "DocumentPartyCopy.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"

namespace {

// Writes the person's key into the document, then the copies that assignments names, read
// from the person's row in source (as p) by that key.
DbResult<void> copyPerson(const QString& table, const QString& keyField, const QString& documentKey,
                          const QString& keyColumn, const QString& personKey, const QString& source,
                          const QString& assignments)
{
    // The person key is bound as an integer, while the document key is bound as the string it
    // arrived as.
    const DbResult<void> keyed = executeStatement(
        MainConnection(),
        QStringLiteral("UPDATE %1 SET %3 = ? WHERE %2 = ?").arg(table, keyField, keyColumn),
        {personKey.toLongLong(), documentKey});
    if (!keyed)
        return keyed;
    // Placeholders: %1 is the table, %2 the document key field, %3 the person table, %4 the key
    // column and %5 the assignments. If no person row matches, no row is updated and the copied
    // fields keep their old values.
    return executeStatement(
        MainConnection(),
        QStringLiteral("UPDATE %1 SET %5 FROM %3 AS p WHERE p.%4 = ? AND %1.%2 = ?")
            .arg(table, keyField, source, keyColumn, assignments),
        {personKey.toLongLong(), documentKey});
}

} // namespace

DbResult<void> CopySalesPersonToDocument(const QString& table, const QString& keyField,
                                         const QString& documentKey, const QString& salesPersonKey)
{
    // Every sales person field is trimmed, with NULL turned into ''. SalesPersonName joins first
    // and last name with one space, so first name A and last name B give "A B", and an empty last
    // name leaves a trailing space.
    return copyPerson(table, keyField, documentKey, QStringLiteral("SalesPersonInternalUniqueID"),
                      salesPersonKey, QStringLiteral("tblSalesPerson"),
                      QStringLiteral("SalesPersonID = TRIM(COALESCE(p.SalesPersonID, '')), "
                                     "SalesPersonFirstName = TRIM(COALESCE(p.FirstName, '')), "
                                     "SalesPersonLastName = TRIM(COALESCE(p.LastName, '')), "
                                     "SalesPersonName = TRIM(COALESCE(p.FirstName, '')) || ' ' || "
                                     "TRIM(COALESCE(p.LastName, ''))"));
}

DbResult<void> CopyCustomerToDocument(const QString& table, const QString& keyField,
                                      const QString& documentKey, const QString& customerKey)
{
    // Customer fields are copied unchanged, so NULL stays NULL. Only CustomerName is coalesced and
    // trimmed, joined the same way as the sales person's name. The BA and SA address columns map
    // one to one.
    return copyPerson(
        table, keyField, documentKey, QStringLiteral("CustomerInternalUniqueID"), customerKey,
        QStringLiteral("tblCustomer"),
        QStringLiteral(
            "CustomerFirstName = p.FirstName, "
            "CustomerLastName = p.LastName, "
            "CustomerName = TRIM(COALESCE(p.FirstName, '')) || ' ' || "
            "TRIM(COALESCE(p.LastName, '')), "
            "CustomerID = p.CustomerID, CustomerSalution = p.Salution, "
            "CustomerTitle = p.Title, CustomerCompanyName = p.CompanyName, "
            "CustomerPhone = p.Phone, CustomerFax = p.Fax, "
            "CustomerEmailAddress = p.EmailAddress, "
            "CustomerWebsiteAddress = p.WebsiteAddress, "
            "CustomerVATRegistrationNumber = p.CustomerVATRegistrationNumber, "
            "CustomerOthers = p.Others, RecipientFirstName = p.RecipientFirstName, "
            "RecipientLastName = p.RecipientLastName, RecipientTitle = p.RecipientTitle, "
            "RecipientCompanyName = p.RecipientCompanyName, "
            "CustomerBAAddress1 = p.BAAddress1, CustomerBAAddress2 = p.BAAddress2, "
            "CustomerBAAddress3 = p.BAAddress3, CustomerBACity = p.BACity, "
            "CustomerBARegion = p.BARegion, CustomerBACountry = p.BACountry, "
            "CustomerBAPostalCode = p.BAPostalCode, "
            "CustomerSAAddress1 = p.SAAddress1, CustomerSAAddress2 = p.SAAddress2, "
            "CustomerSAAddress3 = p.SAAddress3, CustomerSACity = p.SACity, "
            "CustomerSARegion = p.SARegion, CustomerSACountry = p.SACountry, "
            "CustomerSAPostalCode = p.SAPostalCode, "
            "CustomerSAShippingZone = p.SAShippingZone"));
}
