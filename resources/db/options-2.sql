-- Settings database, version 1 -> 2: the layout objects that print a
-- document's value carry a placeholder beginning with "*", which locks them
-- against typing in the layout editor; the objects that print the layout's
-- own text (the company block, the title, the labels) stay editable.

CREATE TEMP TABLE tmpLayoutValueObject (Name TEXT COLLATE NOCASE PRIMARY KEY);
INSERT INTO tmpLayoutValueObject (Name) VALUES
    -- header texts that the document output fills
    ('txtInvoiceID'), ('txtOrderDate'), ('txtCustomerBAName'), ('txtCustomerBATitle'),
    ('txtCustomerBACompanyName'), ('txtCustomerBillingAddress'),
    ('txtCustomerBACityRegionStateCountry'), ('txtCustomerPhone'), ('txtCustomerFax'),
    ('txtCustomerVATRegistrationNumber'), ('txtCustomerSAName'), ('txtCustomerSATitle'),
    ('txtCustomerSACompanyName'), ('txtCustomerShippingAddress'),
    ('txtCustomerSACityRegionStateCountry'), ('txtCustomerSAShippingZone'), ('txtPrintDate'),
    ('txtSalesPerson'), ('txtPOID'), ('txtQuotationID'), ('txtQuotationDate'),
    ('txtDeliveryNoteID'), ('txtTrackID'), ('txtShippingMethod'), ('txtShippingDate'),
    ('txtPaymentMethod'), ('txtQuotationValidDate'), ('txtPaymentDueDate'), ('txtPaymentTerms'),
    -- fields of the lines, totals, footer and page number
    ('txtItemNo'), ('txtProductID'), ('txtProductDescription'), ('txtProductDetails'),
    ('txtrUnitPrice'), ('txtQuantity'), ('txtrDiscount'), ('txtrTax'), ('txtTaxRate'),
    ('txtrBeforeDiscountTaxAmount'), ('txtrBeforeTaxAmount'), ('txtrSubtotalOfBeforeTaxAmount'),
    ('txtrTotalTax'), ('txtrShippingAndHandling'), ('txtrOthers'), ('txtrQuotationTotal'),
    ('txtrDeposit'), ('txtrBalanceDue'), ('txtrSubTotalOfBeforeDiscountTaxAmount'),
    ('txtrTotalDiscount'), ('txtTotalQuantity'), ('txtQuotationFooter'), ('txtInvoiceFooter'),
    ('txtPageNofM');

UPDATE tblInvoiceLayout SET DataFieldPrintOutName = '*' || COALESCE(DataFieldPrintOutName, '')
 WHERE DataFieldInternalName IN (SELECT Name FROM tmpLayoutValueObject)
   AND COALESCE(DataFieldPrintOutName, '') NOT LIKE '*%';
UPDATE tblQuotationLayout SET DataFieldPrintOutName = '*' || COALESCE(DataFieldPrintOutName, '')
 WHERE DataFieldInternalName IN (SELECT Name FROM tmpLayoutValueObject)
   AND COALESCE(DataFieldPrintOutName, '') NOT LIKE '*%';
UPDATE tblPOLayout SET DataFieldPrintOutName = '*' || COALESCE(DataFieldPrintOutName, '')
 WHERE DataFieldInternalName IN (SELECT Name FROM tmpLayoutValueObject)
   AND COALESCE(DataFieldPrintOutName, '') NOT LIKE '*%';
UPDATE tblDeliveryNoteLayout SET DataFieldPrintOutName = '*' || COALESCE(DataFieldPrintOutName, '')
 WHERE DataFieldInternalName IN (SELECT Name FROM tmpLayoutValueObject)
   AND COALESCE(DataFieldPrintOutName, '') NOT LIKE '*%';

DROP TABLE tmpLayoutValueObject;

PRAGMA user_version = 2;
