#include "DocumentPartyCopy.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"

DbResult<void> CopySalesPersonToDocument(const QString& table, const QString& keyField,
                                         const QString& documentKey, const QString& salesPersonKey)
{
    const DbResult<void> keyed =
        executeStatement(MainConnection(),
                         QStringLiteral("UPDATE %1 SET SalesPersonInternalUniqueID = ? "
                                        "WHERE %2 = ?")
                             .arg(table, keyField),
                         {salesPersonKey.toLongLong(), documentKey});
    if (!keyed)
        return keyed;
    return executeStatement(
        MainConnection(),
        QStringLiteral("UPDATE %1 SET SalesPersonID = TRIM(COALESCE(s.SalesPersonID, '')), "
                       "SalesPersonFirstName = TRIM(COALESCE(s.FirstName, '')), "
                       "SalesPersonLastName = TRIM(COALESCE(s.LastName, '')), "
                       "SalesPersonName = TRIM(COALESCE(s.FirstName, '')) || ' ' || "
                       "TRIM(COALESCE(s.LastName, '')) "
                       "FROM tblSalesPerson AS s WHERE s.SalesPersonInternalUniqueID = ? "
                       "AND %1.%2 = ?")
            .arg(table, keyField),
        {salesPersonKey.toLongLong(), documentKey});
}

DbResult<void> CopyCustomerToDocument(const QString& table, const QString& keyField,
                                      const QString& documentKey, const QString& customerKey)
{
    const DbResult<void> keyed =
        executeStatement(MainConnection(),
                         QStringLiteral("UPDATE %1 SET CustomerInternalUniqueID = ? "
                                        "WHERE %2 = ?")
                             .arg(table, keyField),
                         {customerKey.toLongLong(), documentKey});
    if (!keyed)
        return keyed;
    return executeStatement(
        MainConnection(),
        QStringLiteral(
            "UPDATE %1 SET CustomerFirstName = c.FirstName, "
            "CustomerLastName = c.LastName, "
            "CustomerName = TRIM(COALESCE(c.FirstName, '')) || ' ' || "
            "TRIM(COALESCE(c.LastName, '')), "
            "CustomerID = c.CustomerID, CustomerSalution = c.Salution, "
            "CustomerTitle = c.Title, CustomerCompanyName = c.CompanyName, "
            "CustomerPhone = c.Phone, CustomerFax = c.Fax, "
            "CustomerEmailAddress = c.EmailAddress, "
            "CustomerWebsiteAddress = c.WebsiteAddress, "
            "CustomerVATRegistrationNumber = c.CustomerVATRegistrationNumber, "
            "CustomerOthers = c.Others, RecipientFirstName = c.RecipientFirstName, "
            "RecipientLastName = c.RecipientLastName, RecipientTitle = c.RecipientTitle, "
            "RecipientCompanyName = c.RecipientCompanyName, "
            "CustomerBAAddress1 = c.BAAddress1, CustomerBAAddress2 = c.BAAddress2, "
            "CustomerBAAddress3 = c.BAAddress3, CustomerBACity = c.BACity, "
            "CustomerBARegion = c.BARegion, CustomerBACountry = c.BACountry, "
            "CustomerBAPostalCode = c.BAPostalCode, "
            "CustomerSAAddress1 = c.SAAddress1, CustomerSAAddress2 = c.SAAddress2, "
            "CustomerSAAddress3 = c.SAAddress3, CustomerSACity = c.SACity, "
            "CustomerSARegion = c.SARegion, CustomerSACountry = c.SACountry, "
            "CustomerSAPostalCode = c.SAPostalCode, "
            "CustomerSAShippingZone = c.SAShippingZone "
            "FROM tblCustomer AS c WHERE c.CustomerInternalUniqueID = ? "
            "AND %1.%2 = ?")
            .arg(table, keyField),
        {customerKey.toLongLong(), documentKey});
}
