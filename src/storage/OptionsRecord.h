#pragma once

#include "DbResult.h"

#include <QString>

// The settings row of tblOptions as the program reads it. Filled by LoadOptions
// at start-up and after each save of the settings dialog; nothing else writes it.
struct OptionsRecordData
{
    QString CompanyName;
    QString CompanyAddressLine;
    QString CompanyCityLine;
    QString CompanyPhoneFaxLine;
    QString CompanyWebEmailLine;
    QString VATRegistrationNumber;
    QString DefaultScreenAfterSplash;
    QString DefaultActionBeforeClosing;
    QString DefaultActionBeforePrintingPreviewingExporting;
    QString DefaultActionForRecordDeletion;
    QString DefaultActionForInvoiceDeletion;
    QString DefaultPaymentMethod;
    QString DefaultShippingMethod;
    float DefaultProductDiscountRate = 0;
    float DefaultCollectiveDiscountRate = 0;
    float DefaultTaxRate = 0;
    qint16 DefaultProductReorderLevel = 0;
    QString DefaultFooter;
    QString DefaultQuotationFooter;
    QString DefaultQuotationSignatureText;
    QString DefaultInvoiceLayoutName;
    QString DefaultQuotationLayoutName;
    QString DefaultPOLayoutName;
    QString DefaultDeliveryNoteLayoutName;
    QString DefaultCreditNoteLayoutName;
    qint16 DefaultPaymentTerms = 0;
    QString DefaultBaseCurrency;
    QString DefaultReportingCurrency;
    QString DefaultProductDiscountMode;
    QString InvoiceLoadingMode;
    QString ProductLoadingMode;
    QString DecimalSymbol;
    QString ThousandSymbol;
    QString PaperSize;
};

extern OptionsRecordData OptionsRecord;

// Reads the settings row into OptionsRecord. An empty table leaves every member
// as it was. A row that cannot be read, or a numeric field that holds no
// number or one outside its range, fails with the reason; members then keep
// their previous values (the record is replaced whole or not at all).
DbResult<void> LoadOptions();
