-- Business database riVororerOvezod.dat: schema and shipped rows.
-- Executed whole on an empty file when the database is missing.
-- Later schema changes are numbered migrations; never edit a shipped
-- version of this script in place.

PRAGMA user_version = 1;

-- Conventions:
--   * internal keys        INTEGER PRIMARY KEY AUTOINCREMENT (never reused)
--   * references to keys   INTEGER
--   * texts                TEXT COLLATE NOCASE (the program compares without case)
--   * yes/no               INTEGER 0/1
--   * amounts, rates, qty  NUMERIC
--   * dates                TEXT "yyyy/mm/dd", with month "yyyy/mm" and year "yyyy"

------------------------------------------------------------------------
-- Master records
------------------------------------------------------------------------

-- Customers. The key comes first and the user-visible ID second: the
-- list windows show the table's columns in this order.
CREATE TABLE tblCustomer (
    CustomerInternalUniqueID        INTEGER PRIMARY KEY AUTOINCREMENT,
    CustomerID                      TEXT COLLATE NOCASE,
    FirstName                       TEXT COLLATE NOCASE,
    LastName                        TEXT COLLATE NOCASE,
    Salution                        TEXT COLLATE NOCASE,
    Title                           TEXT COLLATE NOCASE,
    CompanyName                     TEXT COLLATE NOCASE,
    Phone                           TEXT COLLATE NOCASE,
    Fax                             TEXT COLLATE NOCASE,
    WebsiteAddress                  TEXT COLLATE NOCASE,
    EmailAddress                    TEXT COLLATE NOCASE,
    CustomerDiscountRate            NUMERIC DEFAULT 0,
    CustomerVATRegistrationNumber   TEXT COLLATE NOCASE,
    Others                          TEXT COLLATE NOCASE,
    -- billing address
    BAAddress1                      TEXT COLLATE NOCASE,
    BAAddress2                      TEXT COLLATE NOCASE,
    BAAddress3                      TEXT COLLATE NOCASE,
    BACity                          TEXT COLLATE NOCASE,
    BARegion                        TEXT COLLATE NOCASE,
    BAPostalCode                    TEXT COLLATE NOCASE,
    BACountry                       TEXT COLLATE NOCASE,
    -- recipient of deliveries
    RecipientFirstName              TEXT COLLATE NOCASE,
    RecipientLastName               TEXT COLLATE NOCASE,
    RecipientTitle                  TEXT COLLATE NOCASE,
    RecipientCompanyName            TEXT COLLATE NOCASE,
    -- shipping address
    SAAddress1                      TEXT COLLATE NOCASE,
    SAAddress2                      TEXT COLLATE NOCASE,
    SAAddress3                      TEXT COLLATE NOCASE,
    SACity                          TEXT COLLATE NOCASE,
    SARegion                        TEXT COLLATE NOCASE,
    SAPostalCode                    TEXT COLLATE NOCASE,
    SACountry                       TEXT COLLATE NOCASE,
    SAShippingZone                  TEXT COLLATE NOCASE
);
CREATE INDEX idxCustomer_CustomerID ON tblCustomer (CustomerID);
CREATE INDEX idxCustomer_FirstName  ON tblCustomer (FirstName);
CREATE INDEX idxCustomer_LastName   ON tblCustomer (LastName);

-- Salespersons.
CREATE TABLE tblSalesPerson (
    SalesPersonInternalUniqueID     INTEGER PRIMARY KEY AUTOINCREMENT,
    SalesPersonID                   TEXT COLLATE NOCASE,
    FirstName                       TEXT COLLATE NOCASE,
    LastName                        TEXT COLLATE NOCASE,
    Phone                           TEXT COLLATE NOCASE,
    Fax                             TEXT COLLATE NOCASE,
    EmailAddress                    TEXT COLLATE NOCASE,
    Address1                        TEXT COLLATE NOCASE,
    Address2                        TEXT COLLATE NOCASE,
    Address3                        TEXT COLLATE NOCASE,
    City                            TEXT COLLATE NOCASE,
    Region                          TEXT COLLATE NOCASE,
    PostalCode                      TEXT COLLATE NOCASE,
    Country                         TEXT COLLATE NOCASE
);
CREATE INDEX idxSalesPerson_SalesPersonID ON tblSalesPerson (SalesPersonID);
CREATE INDEX idxSalesPerson_FirstName     ON tblSalesPerson (FirstName);

-- Suppliers: the supplier, one contact person and one postal address.
CREATE TABLE tblSupplier (
    SupplierInternalUniqueID        INTEGER PRIMARY KEY AUTOINCREMENT,
    SupplierID                      TEXT COLLATE NOCASE,
    SupplierName                    TEXT COLLATE NOCASE,
    Phone                           TEXT COLLATE NOCASE,
    Fax                             TEXT COLLATE NOCASE,
    WebsiteAddress                  TEXT COLLATE NOCASE,
    ContactFirstName                TEXT COLLATE NOCASE,
    ContactLastName                 TEXT COLLATE NOCASE,
    ContactSalution                 TEXT COLLATE NOCASE,
    ContactTitle                    TEXT COLLATE NOCASE,
    ContactEmailAddress             TEXT COLLATE NOCASE,
    Address1                        TEXT COLLATE NOCASE,
    Address2                        TEXT COLLATE NOCASE,
    Address3                        TEXT COLLATE NOCASE,
    City                            TEXT COLLATE NOCASE,
    Region                          TEXT COLLATE NOCASE,
    PostalCode                      TEXT COLLATE NOCASE,
    Country                         TEXT COLLATE NOCASE,
    AvailableForSelection           INTEGER DEFAULT 1
);
CREATE INDEX idxSupplier_SupplierID   ON tblSupplier (SupplierID);
CREATE INDEX idxSupplier_SupplierName ON tblSupplier (SupplierName);

-- Products and services with their stock. Quantity is the stock on hand
-- (below 0: back-ordered), PurchasedQuantity the quantity sold so far,
-- ReorderQuantity the reorder level. SupplierName is a copy of the
-- supplier's name taken when the supplier was chosen.
CREATE TABLE tblProduct (
    ProductInternalUniqueID         INTEGER PRIMARY KEY AUTOINCREMENT,
    ProductID                       TEXT COLLATE NOCASE,
    BriefDescription                TEXT COLLATE NOCASE,
    DetailedDescription             TEXT COLLATE NOCASE,
    ImagePath                       TEXT COLLATE NOCASE,
    UnitCost                        NUMERIC DEFAULT 0,
    UnitPrice                       NUMERIC DEFAULT 0,
    DiscountRate                    NUMERIC DEFAULT 0,
    TaxRate                         NUMERIC DEFAULT 0,
    Quantity                        NUMERIC DEFAULT 0,
    PurchasedQuantity               NUMERIC DEFAULT 0,
    ReorderQuantity                 NUMERIC DEFAULT 0,
    Category                        TEXT COLLATE NOCASE,
    Subcategory                     TEXT COLLATE NOCASE,
    Color                           TEXT COLLATE NOCASE,
    ProductSize                     TEXT COLLATE NOCASE,
    SupplierInternalUniqueID        INTEGER,
    SupplierName                    TEXT COLLATE NOCASE,
    Others                          TEXT COLLATE NOCASE
);
CREATE INDEX idxProduct_ProductID                ON tblProduct (ProductID);
CREATE INDEX idxProduct_BriefDescription         ON tblProduct (BriefDescription);
CREATE INDEX idxProduct_Category                 ON tblProduct (Category);
CREATE INDEX idxProduct_SupplierInternalUniqueID ON tblProduct (SupplierInternalUniqueID);

------------------------------------------------------------------------
-- Invoices
------------------------------------------------------------------------

-- Invoice header. The customer and salesperson columns are copies taken
-- at the last save. Amounts are numbers (never display text).
CREATE TABLE tblInvoice (
    InvoiceInternalUniqueID         INTEGER PRIMARY KEY AUTOINCREMENT,
    InvoiceID                       TEXT COLLATE NOCASE,
    -- terms and currencies
    PaymentMethod                   TEXT COLLATE NOCASE,
    PaymentTerms                    TEXT COLLATE NOCASE,
    ShippingMethod                  TEXT COLLATE NOCASE,
    BaseCurrency                    TEXT COLLATE NOCASE,
    SpotRate                        NUMERIC DEFAULT 1,
    -- dates with their month and year
    OrderDate                       TEXT COLLATE NOCASE,
    OrderYearMonth                  TEXT COLLATE NOCASE,
    OrderYear                       TEXT COLLATE NOCASE,
    PaymentDate                     TEXT COLLATE NOCASE,
    PaymentYearMonth                TEXT COLLATE NOCASE,
    PaymentYear                     TEXT COLLATE NOCASE,
    ShippingDate                    TEXT COLLATE NOCASE,
    ShippingYearMonth               TEXT COLLATE NOCASE,
    ShippingYear                    TEXT COLLATE NOCASE,
    ReportingCurrency               TEXT COLLATE NOCASE,
    -- associated documents
    QuotationID                     TEXT COLLATE NOCASE,
    POID                            TEXT COLLATE NOCASE,
    DeliveryNoteID                  TEXT COLLATE NOCASE,
    TrackID                         TEXT COLLATE NOCASE,
    CreditNoteID                    TEXT COLLATE NOCASE,
    -- discount mode and its collective or customer rate
    ProductDiscountMode             TEXT COLLATE NOCASE,
    ProductUniversalDiscountRate    NUMERIC DEFAULT 0,
    -- salesperson (copy)
    SalesPersonInternalUniqueID     INTEGER,
    SalesPersonID                   TEXT COLLATE NOCASE,
    SalesPersonFirstName            TEXT COLLATE NOCASE,
    SalesPersonLastName             TEXT COLLATE NOCASE,
    SalesPersonName                 TEXT COLLATE NOCASE,
    -- customer (copy)
    CustomerInternalUniqueID        INTEGER,
    CustomerFirstName               TEXT COLLATE NOCASE,
    CustomerLastName                TEXT COLLATE NOCASE,
    CustomerName                    TEXT COLLATE NOCASE,
    CustomerID                      TEXT COLLATE NOCASE,
    CustomerSalution                TEXT COLLATE NOCASE,
    CustomerTitle                   TEXT COLLATE NOCASE,
    CustomerCompanyName             TEXT COLLATE NOCASE,
    CustomerPhone                   TEXT COLLATE NOCASE,
    CustomerFax                     TEXT COLLATE NOCASE,
    CustomerEmailAddress            TEXT COLLATE NOCASE,
    CustomerWebsiteAddress          TEXT COLLATE NOCASE,
    CustomerVATRegistrationNumber   TEXT COLLATE NOCASE,
    CustomerOthers                  TEXT COLLATE NOCASE,
    RecipientFirstName              TEXT COLLATE NOCASE,
    RecipientLastName               TEXT COLLATE NOCASE,
    RecipientTitle                  TEXT COLLATE NOCASE,
    RecipientCompanyName            TEXT COLLATE NOCASE,
    CustomerBAAddress1              TEXT COLLATE NOCASE,
    CustomerBAAddress2              TEXT COLLATE NOCASE,
    CustomerBAAddress3              TEXT COLLATE NOCASE,
    CustomerBACity                  TEXT COLLATE NOCASE,
    CustomerBARegion                TEXT COLLATE NOCASE,
    CustomerBACountry               TEXT COLLATE NOCASE,
    CustomerBAPostalCode            TEXT COLLATE NOCASE,
    CustomerSAAddress1              TEXT COLLATE NOCASE,
    CustomerSAAddress2              TEXT COLLATE NOCASE,
    CustomerSAAddress3              TEXT COLLATE NOCASE,
    CustomerSACity                  TEXT COLLATE NOCASE,
    CustomerSARegion                TEXT COLLATE NOCASE,
    CustomerSACountry               TEXT COLLATE NOCASE,
    CustomerSAPostalCode            TEXT COLLATE NOCASE,
    CustomerSAShippingZone          TEXT COLLATE NOCASE,
    -- settlement and figures
    PaymentSettled                  INTEGER DEFAULT 0,
    SubTotal                        NUMERIC DEFAULT 0,
    Tax                             NUMERIC DEFAULT 0,
    FreightCost                     NUMERIC DEFAULT 0,
    Others                          NUMERIC DEFAULT 0,
    Deposit                         NUMERIC DEFAULT 0,
    InvoiceTotal                    NUMERIC DEFAULT 0,
    -- printing
    InvoiceFooter                   TEXT COLLATE NOCASE,
    LayoutName                      TEXT COLLATE NOCASE,
    POLayoutName                    TEXT COLLATE NOCASE,
    DeliveryNoteLayoutName          TEXT COLLATE NOCASE
);
CREATE INDEX idxInvoice_InvoiceID                   ON tblInvoice (InvoiceID);
CREATE INDEX idxInvoice_OrderDate                   ON tblInvoice (OrderDate);
CREATE INDEX idxInvoice_PaymentDate                 ON tblInvoice (PaymentDate);
CREATE INDEX idxInvoice_CustomerInternalUniqueID    ON tblInvoice (CustomerInternalUniqueID);
CREATE INDEX idxInvoice_SalesPersonInternalUniqueID ON tblInvoice (SalesPersonInternalUniqueID);
CREATE INDEX idxInvoice_QuotationID                 ON tblInvoice (QuotationID);

-- Invoice lines: one row per product on an invoice, a copy of the
-- product's values when it was added. The column order is significant
-- (the line grid shows the columns in table order).
CREATE TABLE tblInvoiceProduct (
    InvoiceInternalUniqueID         INTEGER,
    ProductInternalUniqueID         INTEGER,
    ProductID                       TEXT COLLATE NOCASE,
    BriefDescription                TEXT COLLATE NOCASE,
    DetailedDescription             TEXT COLLATE NOCASE,
    ImagePath                       TEXT COLLATE NOCASE,
    UnitCost                        NUMERIC DEFAULT 0,
    UnitPrice                       NUMERIC DEFAULT 0,
    DiscountRate                    NUMERIC DEFAULT 0,
    TaxRate                         NUMERIC DEFAULT 0,
    Color                           TEXT COLLATE NOCASE,
    ProductSize                     TEXT COLLATE NOCASE,
    Category                        TEXT COLLATE NOCASE,
    Subcategory                     TEXT COLLATE NOCASE,
    SupplierName                    TEXT COLLATE NOCASE,
    SupplierInternalUniqueID        INTEGER,
    Others                          TEXT COLLATE NOCASE,
    PurchasedQuantity               NUMERIC DEFAULT 0
);
-- one line per product on an invoice
CREATE UNIQUE INDEX idxInvoiceProduct_Line ON tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID);
CREATE INDEX idxInvoiceProduct_ProductInternalUniqueID ON tblInvoiceProduct (ProductInternalUniqueID);

-- Snapshot of the lines of each invoice an editor holds open, as at the
-- last save; also the scratch table for copying lines. Exactly the
-- columns of tblInvoiceProduct, in the same order (INSERT ... SELECT *).
CREATE TABLE tblInvoiceProductBuffer (
    InvoiceInternalUniqueID         INTEGER,
    ProductInternalUniqueID         INTEGER,
    ProductID                       TEXT COLLATE NOCASE,
    BriefDescription                TEXT COLLATE NOCASE,
    DetailedDescription             TEXT COLLATE NOCASE,
    ImagePath                       TEXT COLLATE NOCASE,
    UnitCost                        NUMERIC DEFAULT 0,
    UnitPrice                       NUMERIC DEFAULT 0,
    DiscountRate                    NUMERIC DEFAULT 0,
    TaxRate                         NUMERIC DEFAULT 0,
    Color                           TEXT COLLATE NOCASE,
    ProductSize                     TEXT COLLATE NOCASE,
    Category                        TEXT COLLATE NOCASE,
    Subcategory                     TEXT COLLATE NOCASE,
    SupplierName                    TEXT COLLATE NOCASE,
    SupplierInternalUniqueID        INTEGER,
    Others                          TEXT COLLATE NOCASE,
    PurchasedQuantity               NUMERIC DEFAULT 0
);
CREATE INDEX idxInvoiceProductBuffer_Invoice ON tblInvoiceProductBuffer (InvoiceInternalUniqueID, ProductInternalUniqueID);

------------------------------------------------------------------------
-- Quotations
------------------------------------------------------------------------

-- Quotation header; same copy rules as the invoice header.
CREATE TABLE tblQuotation (
    QuotationInternalUniqueID       INTEGER PRIMARY KEY AUTOINCREMENT,
    QuotationID                     TEXT COLLATE NOCASE,
    -- dates with their month and year
    QuotationDate                   TEXT COLLATE NOCASE,
    QuotationYearMonth              TEXT COLLATE NOCASE,
    QuotationYear                   TEXT COLLATE NOCASE,
    QuotationValidDate              TEXT COLLATE NOCASE,
    QuotationValidYearMonth         TEXT COLLATE NOCASE,
    QuotationValidYear              TEXT COLLATE NOCASE,
    -- terms and currencies
    PaymentMethod                   TEXT COLLATE NOCASE,
    PaymentTerms                    TEXT COLLATE NOCASE,
    ShippingMethod                  TEXT COLLATE NOCASE,
    BaseCurrency                    TEXT COLLATE NOCASE,
    SpotRate                        NUMERIC DEFAULT 1,
    ReportingCurrency               TEXT COLLATE NOCASE,
    ReferenceNumber                 TEXT COLLATE NOCASE,
    -- discount mode and its collective or customer rate
    ProductDiscountMode             TEXT COLLATE NOCASE,
    ProductUniversalDiscountRate    NUMERIC DEFAULT 0,
    -- salesperson (copy)
    SalesPersonInternalUniqueID     INTEGER,
    SalesPersonID                   TEXT COLLATE NOCASE,
    SalesPersonFirstName            TEXT COLLATE NOCASE,
    SalesPersonLastName             TEXT COLLATE NOCASE,
    SalesPersonName                 TEXT COLLATE NOCASE,
    -- customer (copy)
    CustomerInternalUniqueID        INTEGER,
    CustomerFirstName               TEXT COLLATE NOCASE,
    CustomerLastName                TEXT COLLATE NOCASE,
    CustomerName                    TEXT COLLATE NOCASE,
    CustomerID                      TEXT COLLATE NOCASE,
    CustomerSalution                TEXT COLLATE NOCASE,
    CustomerTitle                   TEXT COLLATE NOCASE,
    CustomerCompanyName             TEXT COLLATE NOCASE,
    CustomerPhone                   TEXT COLLATE NOCASE,
    CustomerFax                     TEXT COLLATE NOCASE,
    CustomerEmailAddress            TEXT COLLATE NOCASE,
    CustomerWebsiteAddress          TEXT COLLATE NOCASE,
    CustomerVATRegistrationNumber   TEXT COLLATE NOCASE,
    CustomerOthers                  TEXT COLLATE NOCASE,
    RecipientFirstName              TEXT COLLATE NOCASE,
    RecipientLastName               TEXT COLLATE NOCASE,
    RecipientTitle                  TEXT COLLATE NOCASE,
    RecipientCompanyName            TEXT COLLATE NOCASE,
    CustomerBAAddress1              TEXT COLLATE NOCASE,
    CustomerBAAddress2              TEXT COLLATE NOCASE,
    CustomerBAAddress3              TEXT COLLATE NOCASE,
    CustomerBACity                  TEXT COLLATE NOCASE,
    CustomerBARegion                TEXT COLLATE NOCASE,
    CustomerBACountry               TEXT COLLATE NOCASE,
    CustomerBAPostalCode            TEXT COLLATE NOCASE,
    CustomerSAAddress1              TEXT COLLATE NOCASE,
    CustomerSAAddress2              TEXT COLLATE NOCASE,
    CustomerSAAddress3              TEXT COLLATE NOCASE,
    CustomerSACity                  TEXT COLLATE NOCASE,
    CustomerSARegion                TEXT COLLATE NOCASE,
    CustomerSACountry               TEXT COLLATE NOCASE,
    CustomerSAPostalCode            TEXT COLLATE NOCASE,
    CustomerSAShippingZone          TEXT COLLATE NOCASE,
    -- figures
    SubTotal                        NUMERIC DEFAULT 0,
    Tax                             NUMERIC DEFAULT 0,
    FreightCost                     NUMERIC DEFAULT 0,
    Others                          NUMERIC DEFAULT 0,
    QuotationTotal                  NUMERIC DEFAULT 0,
    -- printing
    QuotationFooter                 TEXT COLLATE NOCASE,
    LayoutName                      TEXT COLLATE NOCASE,
    -- no quotation code writes it; the settled views filter on it
    PaymentSettled                  INTEGER DEFAULT 0
);
CREATE INDEX idxQuotation_QuotationID                 ON tblQuotation (QuotationID);
CREATE INDEX idxQuotation_QuotationDate               ON tblQuotation (QuotationDate);
CREATE INDEX idxQuotation_CustomerInternalUniqueID    ON tblQuotation (CustomerInternalUniqueID);
CREATE INDEX idxQuotation_SalesPersonInternalUniqueID ON tblQuotation (SalesPersonInternalUniqueID);

-- Quotation lines: one row per product quoted; column order significant.
CREATE TABLE tblQuotationProduct (
    QuotationInternalUniqueID       INTEGER,
    ProductInternalUniqueID         INTEGER,
    ProductID                       TEXT COLLATE NOCASE,
    BriefDescription                TEXT COLLATE NOCASE,
    DetailedDescription             TEXT COLLATE NOCASE,
    ImagePath                       TEXT COLLATE NOCASE,
    UnitCost                        NUMERIC DEFAULT 0,
    UnitPrice                       NUMERIC DEFAULT 0,
    DiscountRate                    NUMERIC DEFAULT 0,
    TaxRate                         NUMERIC DEFAULT 0,
    Color                           TEXT COLLATE NOCASE,
    ProductSize                     TEXT COLLATE NOCASE,
    Category                        TEXT COLLATE NOCASE,
    Subcategory                     TEXT COLLATE NOCASE,
    SupplierName                    TEXT COLLATE NOCASE,
    SupplierInternalUniqueID        INTEGER,
    Others                          TEXT COLLATE NOCASE,
    PurchasedQuantity               NUMERIC DEFAULT 0
);
-- one line per product on a quotation
CREATE UNIQUE INDEX idxQuotationProduct_Line ON tblQuotationProduct (QuotationInternalUniqueID, ProductInternalUniqueID);
CREATE INDEX idxQuotationProduct_ProductInternalUniqueID ON tblQuotationProduct (ProductInternalUniqueID);

-- Snapshot of the lines of each quotation an editor holds open; exactly
-- the columns of tblQuotationProduct, in the same order.
CREATE TABLE tblQuotationProductBuffer (
    QuotationInternalUniqueID       INTEGER,
    ProductInternalUniqueID         INTEGER,
    ProductID                       TEXT COLLATE NOCASE,
    BriefDescription                TEXT COLLATE NOCASE,
    DetailedDescription             TEXT COLLATE NOCASE,
    ImagePath                       TEXT COLLATE NOCASE,
    UnitCost                        NUMERIC DEFAULT 0,
    UnitPrice                       NUMERIC DEFAULT 0,
    DiscountRate                    NUMERIC DEFAULT 0,
    TaxRate                         NUMERIC DEFAULT 0,
    Color                           TEXT COLLATE NOCASE,
    ProductSize                     TEXT COLLATE NOCASE,
    Category                        TEXT COLLATE NOCASE,
    Subcategory                     TEXT COLLATE NOCASE,
    SupplierName                    TEXT COLLATE NOCASE,
    SupplierInternalUniqueID        INTEGER,
    Others                          TEXT COLLATE NOCASE,
    PurchasedQuantity               NUMERIC DEFAULT 0
);
CREATE INDEX idxQuotationProductBuffer_Quotation ON tblQuotationProductBuffer (QuotationInternalUniqueID, ProductInternalUniqueID);

------------------------------------------------------------------------
-- Choice lists and currencies
------------------------------------------------------------------------

-- Plain choice lists (start pages, confirmation answers, payment methods,
-- ...). Entries are shown in the order the rows were inserted.
CREATE TABLE tblSettings_Combox (
    ComboxCategory                  TEXT COLLATE NOCASE,
    ComboxItem                      TEXT COLLATE NOCASE
);
CREATE INDEX idxSettingsCombox_Category ON tblSettings_Combox (ComboxCategory);

-- Field choices of the sort, history and import lists: the text shown
-- and the column (or table) name it stands for. "Index" is a keyword in
-- SQL and must be quoted.
CREATE TABLE tblSettings_ComboBox_Double_Value (
    "Index"                         INTEGER PRIMARY KEY,
    DataFieldCategory               TEXT COLLATE NOCASE,
    DataFieldExternalName           TEXT COLLATE NOCASE,
    DataFieldInternalName           TEXT COLLATE NOCASE
);
CREATE INDEX idxSettingsComboBoxDoubleValue_Category ON tblSettings_ComboBox_Double_Value (DataFieldCategory);

-- Currencies. CurrencyName is the display text "USD (United States Dollar)":
-- the code, " (", the country and currency name, ")".
CREATE TABLE tblSettings_Currency_Double_Value (
    CurrencyCode                    TEXT COLLATE NOCASE,
    Currency                        TEXT COLLATE NOCASE,
    CurrencyName                    TEXT COLLATE NOCASE,
    CurrencySymbol                  TEXT COLLATE NOCASE
);
CREATE INDEX idxCurrency_CurrencyCode ON tblSettings_Currency_Double_Value (CurrencyCode);

-- Pending currency changes of the open settings dialog: the currency
-- columns plus the action ("Add" or "Delete").
CREATE TABLE tblSettings_Currency_Double_Value_Buffer (
    CurrencyCode                    TEXT COLLATE NOCASE,
    Currency                        TEXT COLLATE NOCASE,
    CurrencyName                    TEXT COLLATE NOCASE,
    CurrencySymbol                  TEXT COLLATE NOCASE,
    DatabaseAction                  TEXT COLLATE NOCASE
);

------------------------------------------------------------------------
-- Saved queries: per-document figures (never rewritten by the program)
------------------------------------------------------------------------
-- Line figures: net amount = UnitPrice * PurchasedQuantity * (100 - DiscountRate) / 100,
-- cost = UnitCost * PurchasedQuantity, profit = net amount - cost.

-- One row per invoice: every header column (key and InvoiceID first)
-- followed by the figures summed over its lines.
CREATE VIEW qryInvoiceFigureByInvoiceInternalUniqueID AS
SELECT
    i.*,
    COALESCE((SELECT SUM(l.PurchasedQuantity)
                FROM tblInvoiceProduct l
               WHERE l.InvoiceInternalUniqueID = i.InvoiceInternalUniqueID), 0) AS TotalProductQuantity,
    COALESCE((SELECT SUM(l.UnitCost * l.PurchasedQuantity)
                FROM tblInvoiceProduct l
               WHERE l.InvoiceInternalUniqueID = i.InvoiceInternalUniqueID), 0) AS TotalProductCost,
    COALESCE((SELECT SUM(l.UnitPrice * l.PurchasedQuantity * (100 - l.DiscountRate) / 100.0)
                FROM tblInvoiceProduct l
               WHERE l.InvoiceInternalUniqueID = i.InvoiceInternalUniqueID), 0) AS TotalProductRevenue,
    COALESCE((SELECT SUM(l.UnitPrice * l.PurchasedQuantity * (100 - l.DiscountRate) / 100.0
                         - l.UnitCost * l.PurchasedQuantity)
                FROM tblInvoiceProduct l
               WHERE l.InvoiceInternalUniqueID = i.InvoiceInternalUniqueID), 0) AS Profit
FROM tblInvoice i;

-- One row per quotation: every header column (key and QuotationID first)
-- followed by the figures; a quotation keeps no deposit, so Deposit is 0.
CREATE VIEW qryQuotationFigureByQuotationInternalUniqueID AS
SELECT
    q.*,
    0 AS Deposit,
    COALESCE((SELECT SUM(l.PurchasedQuantity)
                FROM tblQuotationProduct l
               WHERE l.QuotationInternalUniqueID = q.QuotationInternalUniqueID), 0) AS TotalProductQuantity,
    COALESCE((SELECT SUM(l.UnitCost * l.PurchasedQuantity)
                FROM tblQuotationProduct l
               WHERE l.QuotationInternalUniqueID = q.QuotationInternalUniqueID), 0) AS TotalProductCost,
    COALESCE((SELECT SUM(l.UnitPrice * l.PurchasedQuantity * (100 - l.DiscountRate) / 100.0)
                FROM tblQuotationProduct l
               WHERE l.QuotationInternalUniqueID = q.QuotationInternalUniqueID), 0) AS TotalProductRevenue,
    COALESCE((SELECT SUM(l.UnitPrice * l.PurchasedQuantity * (100 - l.DiscountRate) / 100.0
                         - l.UnitCost * l.PurchasedQuantity)
                FROM tblQuotationProduct l
               WHERE l.QuotationInternalUniqueID = q.QuotationInternalUniqueID), 0) AS Profit
FROM tblQuotation q;

-- One row per order date with the day's figures.
CREATE VIEW qryInvoiceFigureByDate AS
SELECT
    f.OrderDate                         AS OrderDate,
    f.OrderYearMonth                    AS OrderYearMonth,
    f.OrderYear                         AS OrderYear,
    SUM(f.SubTotal)                     AS DailySubTotal,
    SUM(f.Tax)                          AS DailyTax,
    SUM(f.FreightCost)                  AS DailyFreightCost,
    SUM(f.Deposit)                      AS DailyDeposit,
    SUM(f.InvoiceTotal)                 AS DailyInvoiceTotal,
    SUM(f.TotalProductQuantity)         AS DailyProductQuantity,
    SUM(f.TotalProductCost)             AS DailyProductCost,
    SUM(f.Profit)                       AS DailyProfit,
    COUNT(f.InvoiceInternalUniqueID)    AS DailyTransactionNumber
FROM qryInvoiceFigureByInvoiceInternalUniqueID f
GROUP BY f.OrderDate, f.OrderYearMonth, f.OrderYear;

-- The products sold, per product, order date and deal (invoice). An
-- invoice holds one line per product, so each row is one invoice line.
CREATE VIEW qryProductFigureByProductInternalUniqueID_Date_Deal AS
SELECT
    l.ProductInternalUniqueID           AS ProductInternalUniqueID,
    l.ProductID                         AS ProductID,
    l.BriefDescription                  AS BriefDescription,
    l.Category                          AS Category,
    l.Subcategory                       AS Subcategory,
    i.OrderDate                         AS OrderDate,
    i.OrderYearMonth                    AS OrderYearMonth,
    i.OrderYear                         AS OrderYear,
    i.InvoiceInternalUniqueID           AS InvoiceInternalUniqueID,
    i.InvoiceID                         AS InvoiceID,
    i.CustomerName                      AS CustomerName,
    i.SalesPersonName                   AS SalesPersonName,
    l.UnitCost                          AS UnitCost,
    l.UnitPrice                         AS UnitPrice,
    l.DiscountRate                      AS DiscountRate,
    l.TaxRate                           AS TaxRate,
    l.PurchasedQuantity                 AS TotalProductQuantity,
    l.UnitCost * l.PurchasedQuantity    AS TotalProductCost,
    l.UnitPrice * l.PurchasedQuantity * (100 - l.DiscountRate) / 100.0
                                        AS TotalProductRevenue,
    l.UnitPrice * l.PurchasedQuantity * (100 - l.DiscountRate) / 100.0
        - l.UnitCost * l.PurchasedQuantity
                                        AS Profit
FROM tblInvoiceProduct l
JOIN tblInvoice i ON i.InvoiceInternalUniqueID = l.InvoiceInternalUniqueID;

------------------------------------------------------------------------
-- Saved queries rewritten by the program before each run. These are
-- their initial texts: all dates ("1000/01/01" to "3000/12/31") in
-- place of the report's start and end date.
------------------------------------------------------------------------

-- Performance ranking of customers.
CREATE VIEW qryPerReportCustomerRecordBrief AS
SELECT DISTINCT
    f.CustomerFirstName, f.CustomerLastName, f.CustomerName,
    f.CustomerInternalUniqueID, f.CustomerID,
    COUNT(f.InvoiceInternalUniqueID)    AS TotalTransactionNumber,
    SUM(f.SubTotal)                     AS TotalSubTotal,
    SUM(f.Tax)                          AS TotalTax,
    SUM(f.FreightCost)                  AS TotalFreightCost,
    SUM(f.Deposit)                      AS TotalDeposit,
    SUM(f.InvoiceTotal)                 AS TotalInvoiceTotal,
    SUM(f.TotalProductQuantity)         AS TotalTotalProductQuantity,
    SUM(f.TotalProductCost)             AS TotalTotalProductCost,
    SUM(f.Profit)                       AS TotalProfit
FROM qryInvoiceFigureByInvoiceInternalUniqueID f
WHERE (f.OrderDate >= '1000/01/01') AND (f.OrderDate <= '3000/12/31') AND (f.CustomerName <> '')
GROUP BY f.CustomerFirstName, f.CustomerLastName, f.CustomerName,
         f.CustomerInternalUniqueID, f.CustomerID
ORDER BY SUM(f.Profit) DESC
LIMIT 10;

-- Performance ranking of salespersons.
CREATE VIEW qryPerReportSalesPersonRecordBrief AS
SELECT DISTINCT
    f.SalesPersonFirstName, f.SalesPersonLastName, f.SalesPersonName,
    f.SalesPersonInternalUniqueID, f.SalesPersonID,
    COUNT(f.InvoiceInternalUniqueID)    AS TotalTransactionNumber,
    SUM(f.SubTotal)                     AS TotalSubTotal,
    SUM(f.Tax)                          AS TotalTax,
    SUM(f.FreightCost)                  AS TotalFreightCost,
    SUM(f.Deposit)                      AS TotalDeposit,
    SUM(f.InvoiceTotal)                 AS TotalInvoiceTotal,
    SUM(f.TotalProductQuantity)         AS TotalTotalProductQuantity,
    SUM(f.TotalProductCost)             AS TotalTotalProductCost,
    SUM(f.Profit)                       AS TotalProfit
FROM qryInvoiceFigureByInvoiceInternalUniqueID f
WHERE (f.OrderDate >= '1000/01/01') AND (f.OrderDate <= '3000/12/31') AND (f.SalesPersonName <> '')
GROUP BY f.SalesPersonFirstName, f.SalesPersonLastName, f.SalesPersonName,
         f.SalesPersonInternalUniqueID, f.SalesPersonID
ORDER BY SUM(f.Profit) DESC
LIMIT 10;

-- Performance ranking of order dates.
CREATE VIEW qryPerReportDateRecordBrief AS
SELECT DISTINCT
    f.OrderDate,
    COUNT(f.InvoiceInternalUniqueID)    AS DailyTransactionNumber,
    SUM(f.SubTotal)                     AS DailySubTotal,
    SUM(f.Tax)                          AS DailyTax,
    SUM(f.FreightCost)                  AS DailyFreightCost,
    SUM(f.Deposit)                      AS DailyDeposit,
    SUM(f.InvoiceTotal)                 AS DailyInvoiceTotal,
    SUM(f.TotalProductQuantity)         AS DailyProductQuantity,
    SUM(f.TotalProductCost)             AS DailyProductCost,
    SUM(f.Profit)                       AS DailyProfit
FROM qryInvoiceFigureByInvoiceInternalUniqueID f
WHERE (f.OrderDate >= '1000/01/01') AND (f.OrderDate <= '3000/12/31')
GROUP BY f.OrderDate
ORDER BY SUM(f.Profit) DESC
LIMIT 10;

-- Performance ranking of order months.
CREATE VIEW qryPerReportMonthRecordBrief AS
SELECT DISTINCT
    d.OrderYearMonth,
    SUM(d.DailySubTotal)                AS MonthlySubTotal,
    SUM(d.DailyTax)                     AS MonthlyTax,
    SUM(d.DailyFreightCost)             AS MonthlyFreightCost,
    SUM(d.DailyDeposit)                 AS MonthlyDeposit,
    SUM(d.DailyInvoiceTotal)            AS MonthlyInvoiceTotal,
    SUM(d.DailyProductQuantity)         AS MonthlyProductQuantity,
    SUM(d.DailyProductCost)             AS MonthlyProductCost,
    SUM(d.DailyProfit)                  AS MonthlyProfit,
    SUM(d.DailyTransactionNumber)       AS MonthlyTransactionNumber
FROM qryInvoiceFigureByDate d
WHERE (d.OrderDate >= '1000/01/01') AND (d.OrderDate <= '3000/12/31')
GROUP BY d.OrderYearMonth
ORDER BY SUM(d.DailyProfit) DESC
LIMIT 10;

-- Performance ranking of products; also the one-product figures that the
-- product history writes (read by qryHistoryProductToInvoice).
CREATE VIEW qryPerReportProductRecordBrief AS
SELECT DISTINCT
    p.ProductInternalUniqueID, p.ProductID, p.BriefDescription,
    SUM(p.TotalProductQuantity)         AS TotalTotalProductQuantity,
    SUM(p.TotalProductCost)             AS TotalTotalProductCost,
    SUM(p.TotalProductRevenue)          AS TotalTotalProductRevenue,
    SUM(p.Profit)                       AS TotalProfit
FROM qryProductFigureByProductInternalUniqueID_Date_Deal p
WHERE (p.OrderDate >= '1000/01/01') AND (p.OrderDate <= '3000/12/31')
GROUP BY p.ProductInternalUniqueID, p.ProductID, p.BriefDescription
ORDER BY SUM(p.Profit) DESC
LIMIT 10;

-- Performance ranking of product categories.
CREATE VIEW qryPerReportProductCategoryRecordBrief AS
SELECT DISTINCT
    p.Category,
    SUM(p.TotalProductQuantity)         AS TotalTotalProductQuantity,
    SUM(p.TotalProductCost)             AS TotalTotalProductCost,
    SUM(p.TotalProductRevenue)          AS TotalTotalProductRevenue,
    SUM(p.Profit)                       AS TotalProfit
FROM qryProductFigureByProductInternalUniqueID_Date_Deal p
WHERE (p.OrderDate >= '1000/01/01') AND (p.OrderDate <= '3000/12/31')
GROUP BY p.Category
ORDER BY SUM(p.Profit) DESC
LIMIT 10;

-- Quotation totals of customers (no deposit column).
CREATE VIEW qryQuotationReportCustomerRecordBrief AS
SELECT DISTINCT
    f.CustomerFirstName, f.CustomerLastName, f.CustomerName,
    f.CustomerInternalUniqueID, f.CustomerID,
    COUNT(f.QuotationInternalUniqueID)  AS TotalTransactionNumber,
    SUM(f.SubTotal)                     AS TotalSubTotal,
    SUM(f.Tax)                          AS TotalTax,
    SUM(f.FreightCost)                  AS TotalFreightCost,
    SUM(f.QuotationTotal)               AS TotalQuotationTotal,
    SUM(f.TotalProductQuantity)         AS TotalTotalProductQuantity,
    SUM(f.TotalProductCost)             AS TotalTotalProductCost,
    SUM(f.Profit)                       AS TotalProfit
FROM qryQuotationFigureByQuotationInternalUniqueID f
WHERE (f.QuotationDate >= '1000/01/01') AND (f.QuotationDate <= '3000/12/31') AND (f.CustomerName <> '')
GROUP BY f.CustomerFirstName, f.CustomerLastName, f.CustomerName,
         f.CustomerInternalUniqueID, f.CustomerID
ORDER BY SUM(f.Profit) DESC
LIMIT 10;

-- Quotation totals of salespersons.
CREATE VIEW qryQuotationReportSalesPersonRecordBrief AS
SELECT DISTINCT
    f.SalesPersonFirstName, f.SalesPersonLastName, f.SalesPersonName,
    f.SalesPersonInternalUniqueID, f.SalesPersonID,
    COUNT(f.QuotationInternalUniqueID)  AS TotalTransactionNumber,
    SUM(f.SubTotal)                     AS TotalSubTotal,
    SUM(f.Tax)                          AS TotalTax,
    SUM(f.FreightCost)                  AS TotalFreightCost,
    SUM(f.Deposit)                      AS TotalDeposit,
    SUM(f.QuotationTotal)               AS TotalQuotationTotal,
    SUM(f.TotalProductQuantity)         AS TotalTotalProductQuantity,
    SUM(f.TotalProductCost)             AS TotalTotalProductCost,
    SUM(f.Profit)                       AS TotalProfit
FROM qryQuotationFigureByQuotationInternalUniqueID f
WHERE (f.QuotationDate >= '1000/01/01') AND (f.QuotationDate <= '3000/12/31') AND (f.SalesPersonName <> '')
GROUP BY f.SalesPersonFirstName, f.SalesPersonLastName, f.SalesPersonName,
         f.SalesPersonInternalUniqueID, f.SalesPersonID
ORDER BY SUM(f.Profit) DESC
LIMIT 10;

-- The invoices holding the product(s) whose figures
-- qryPerReportProductRecordBrief holds (never rewritten itself).
CREATE VIEW qryHistoryProductToInvoice AS
SELECT f.*
FROM qryInvoiceFigureByInvoiceInternalUniqueID f
WHERE f.InvoiceInternalUniqueID IN (
    SELECT l.InvoiceInternalUniqueID
    FROM tblInvoiceProduct l
    WHERE l.ProductInternalUniqueID IN (
        SELECT b.ProductInternalUniqueID FROM qryPerReportProductRecordBrief b))
ORDER BY f.OrderDate;

-- Listing queries: rewritten before every listing or list export.
CREATE VIEW qryListInvoices AS
SELECT * FROM qryInvoiceFigureByInvoiceInternalUniqueID ORDER BY InvoiceID;

CREATE VIEW qryListQuotation AS
SELECT * FROM qryQuotationFigureByQuotationInternalUniqueID ORDER BY QuotationID;

CREATE VIEW qryListProducts AS
SELECT * FROM tblProduct ORDER BY BriefDescription;

CREATE VIEW qryListSuppliers AS
SELECT * FROM tblSupplier ORDER BY SupplierName;

CREATE VIEW qryListSalesPersons AS
SELECT * FROM tblSalesPerson ORDER BY FirstName;

CREATE VIEW qryListCustomers AS
SELECT * FROM tblCustomer ORDER BY FirstName;

------------------------------------------------------------------------
-- Shipped rows: plain choice lists
------------------------------------------------------------------------

INSERT INTO tblSettings_Combox (ComboxCategory, ComboxItem) VALUES
    -- list opened at start-up
    ('DefaultScreen', 'invoice'),
    ('DefaultScreen', 'quotation'),
    ('DefaultScreen', 'product'),
    ('DefaultScreen', 'customer'),
    ('DefaultScreen', 'salesperson'),
    ('DefaultScreen', 'supplier'),
    -- start view of the invoice list ("unsettled", "settled", other = all)
    ('InvoiceLoadingMode', 'all'),
    ('InvoiceLoadingMode', 'unsettled'),
    ('InvoiceLoadingMode', 'settled'),
    -- start view of the product list ("backorders", "below reorder level", other = all)
    ('ProductLoadingMode', 'all products'),
    ('ProductLoadingMode', 'backorders'),
    ('ProductLoadingMode', 'below reorder level'),
    -- confirmations: the second entry of each answers the question in advance
    ('DefaultActionBeforeClosing', 'ask before saving'),
    ('DefaultActionBeforeClosing', 'save immediately'),
    ('DefaultActionBeforePrintingPreviewingExporting', 'ask before saving'),
    ('DefaultActionBeforePrintingPreviewingExporting', 'save immediately'),
    ('DefaultActionForRecordDeletion', 'ask before deleting'),
    ('DefaultActionForRecordDeletion', 'delete immediately'),
    ('DefaultActionForInvoiceDeletion', 'ask before updating inventory'),
    ('DefaultActionForInvoiceDeletion', 'update inventory'),
    -- paper sizes that printing and the layout editor know
    ('PaperSize', 'A4'),
    ('PaperSize', 'Letter'),
    -- edited in the settings dialog
    ('PaymentMethod', 'Cash'),
    ('PaymentMethod', 'Cheque'),
    ('PaymentMethod', 'Credit Card'),
    ('PaymentMethod', 'Bank Transfer'),
    ('PaymentTerms', '0'),
    ('PaymentTerms', '7'),
    ('PaymentTerms', '14'),
    ('PaymentTerms', '30'),
    ('PaymentTerms', '60'),
    ('PaymentTerms', '90'),
    ('ShippingMethod', 'Mail'),
    ('ShippingMethod', 'Courier'),
    ('ShippingMethod', 'Freight'),
    ('ShippingMethod', 'Pick-up'),
    -- discount modes of invoices and quotations
    ('ProductDiscountRate', 'individual product rate'),
    ('ProductDiscountRate', 'this collective rate ->'),
    ('ProductDiscountRate', 'this preset customer rate ->'),
    ('ProductDiscountRate', 'zero discount'),
    -- comparison operators of the search windows
    ('NumericQueryOperator', '<='),
    ('NumericQueryOperator', '='),
    ('NumericQueryOperator', '<'),
    ('NumericQueryOperator', '>'),
    ('NumericQueryOperator', '>='),
    ('NumericQueryOperator', '<>'),
    -- sort direction of the reports' transaction detail
    ('ReportSortDirection', 'in ascending order'),
    ('ReportSortDirection', 'in descending order'),
    -- salutations
    ('Salution', 'Mr.'),
    ('Salution', 'Mrs.'),
    ('Salution', 'Ms.'),
    ('Salution', 'Miss'),
    ('Salution', 'Dr.'),
    ('Salution', 'Prof.');

------------------------------------------------------------------------
-- Shipped rows: field choices
------------------------------------------------------------------------

INSERT INTO tblSettings_ComboBox_Double_Value ("Index", DataFieldCategory, DataFieldExternalName, DataFieldInternalName) VALUES
    -- invoice list (tblInvoice)
    (1,   'Invoice', 'Invoice ID',            'InvoiceID'),
    (2,   'Invoice', 'Order Date',            'OrderDate'),
    (3,   'Invoice', 'Payment Due Date',      'PaymentDate'),
    (4,   'Invoice', 'Shipping Date',         'ShippingDate'),
    (5,   'Invoice', 'Customer Name',         'CustomerName'),
    (6,   'Invoice', 'Customer ID',           'CustomerID'),
    (7,   'Invoice', 'Customer Company',      'CustomerCompanyName'),
    (8,   'Invoice', 'Salesperson',           'SalesPersonName'),
    (9,   'Invoice', 'Balance Due',           'InvoiceTotal'),
    (10,  'Invoice', 'Quotation ID',          'QuotationID'),
    (11,  'Invoice', 'PO ID',                 'POID'),
    -- quotation list (tblQuotation)
    (21,  'Quotation', 'Quotation ID',        'QuotationID'),
    (22,  'Quotation', 'Quotation Date',      'QuotationDate'),
    (23,  'Quotation', 'Valid Until',         'QuotationValidDate'),
    (24,  'Quotation', 'Customer Name',       'CustomerName'),
    (25,  'Quotation', 'Customer ID',         'CustomerID'),
    (26,  'Quotation', 'Customer Company',    'CustomerCompanyName'),
    (27,  'Quotation', 'Salesperson',         'SalesPersonName'),
    (28,  'Quotation', 'Quotation Total',     'QuotationTotal'),
    (29,  'Quotation', 'Reference Number',    'ReferenceNumber'),
    -- customer list and picker (tblCustomer); the second is the start sort
    (41,  'Customer', 'Customer ID',          'CustomerID'),
    (42,  'Customer', 'First Name',           'FirstName'),
    (43,  'Customer', 'Last Name',            'LastName'),
    (44,  'Customer', 'Company Name',         'CompanyName'),
    (45,  'Customer', 'City',                 'BACity'),
    (46,  'Customer', 'Country',              'BACountry'),
    (47,  'Customer', 'Phone',                'Phone'),
    -- salesperson list and picker (tblSalesPerson)
    (61,  'SalesPerson', 'Salesperson ID',    'SalesPersonID'),
    (62,  'SalesPerson', 'First Name',        'FirstName'),
    (63,  'SalesPerson', 'Last Name',         'LastName'),
    (64,  'SalesPerson', 'City',              'City'),
    (65,  'SalesPerson', 'Country',           'Country'),
    -- supplier list and picker (tblSupplier)
    (81,  'Supplier', 'Supplier ID',          'SupplierID'),
    (82,  'Supplier', 'Supplier Name',        'SupplierName'),
    (83,  'Supplier', 'Contact First Name',   'ContactFirstName'),
    (84,  'Supplier', 'Contact Last Name',    'ContactLastName'),
    (85,  'Supplier', 'City',                 'City'),
    (86,  'Supplier', 'Country',              'Country'),
    -- product list, pickers and products supplied (tblProduct)
    (101, 'Product', 'Product ID',            'ProductID'),
    (102, 'Product', 'Brief Description',     'BriefDescription'),
    (103, 'Product', 'Category',              'Category'),
    (104, 'Product', 'Subcategory',           'Subcategory'),
    (105, 'Product', 'Supplier',              'SupplierName'),
    (106, 'Product', 'Unit Price',            'UnitPrice'),
    (107, 'Product', 'Quantity (Inventory)',  'Quantity'),
    (108, 'Product', 'Reorder Level',         'ReorderQuantity'),
    -- transaction history (qryInvoiceFigureByInvoiceInternalUniqueID); the second is the start sort
    (121, 'HistoryCustomer', 'Invoice ID',    'InvoiceID'),
    (122, 'HistoryCustomer', 'Order Date',    'OrderDate'),
    (123, 'HistoryCustomer', 'Salesperson',   'SalesPersonName'),
    (124, 'HistoryCustomer', 'Balance Due',   'InvoiceTotal'),
    (125, 'HistoryCustomer', 'Profit',        'Profit'),
    (131, 'HistorySalesPerson', 'Invoice ID', 'InvoiceID'),
    (132, 'HistorySalesPerson', 'Order Date', 'OrderDate'),
    (133, 'HistorySalesPerson', 'Customer',   'CustomerName'),
    (134, 'HistorySalesPerson', 'Balance Due','InvoiceTotal'),
    (135, 'HistorySalesPerson', 'Profit',     'Profit'),
    -- product history: columns of both qryHistoryProductToInvoice and
    -- qryProductFigureByProductInternalUniqueID_Date_Deal
    (141, 'HistoryProduct', 'Invoice ID',     'InvoiceID'),
    (142, 'HistoryProduct', 'Order Date',     'OrderDate'),
    (143, 'HistoryProduct', 'Customer',       'CustomerName'),
    (144, 'HistoryProduct', 'Salesperson',    'SalesPersonName'),
    -- quotation history (qryQuotationFigureByQuotationInternalUniqueID); the third is the start sort
    (151, 'QuotationHistoryCustomer', 'Quotation ID',     'QuotationID'),
    (152, 'QuotationHistoryCustomer', 'Reference Number', 'ReferenceNumber'),
    (153, 'QuotationHistoryCustomer', 'Quotation Date',   'QuotationDate'),
    (154, 'QuotationHistoryCustomer', 'Salesperson',      'SalesPersonName'),
    (155, 'QuotationHistoryCustomer', 'Quotation Total',  'QuotationTotal'),
    (161, 'QuotationHistorySalesPerson', 'Quotation ID',     'QuotationID'),
    (162, 'QuotationHistorySalesPerson', 'Reference Number', 'ReferenceNumber'),
    (163, 'QuotationHistorySalesPerson', 'Quotation Date',   'QuotationDate'),
    (164, 'QuotationHistorySalesPerson', 'Customer',         'CustomerName'),
    (165, 'QuotationHistorySalesPerson', 'Quotation Total',  'QuotationTotal'),
    -- transaction detail of the performance reports
    (201, 'PerReportCustomerSortOrder', 'Order Date',     'OrderDate'),
    (202, 'PerReportCustomerSortOrder', 'Invoice ID',     'InvoiceID'),
    (203, 'PerReportCustomerSortOrder', 'Salesperson',    'SalesPersonName'),
    (204, 'PerReportCustomerSortOrder', 'Balance Due',    'InvoiceTotal'),
    (205, 'PerReportCustomerSortOrder', 'Profit',         'Profit'),
    (211, 'PerReportSalesPersonSortOrder', 'Order Date',  'OrderDate'),
    (212, 'PerReportSalesPersonSortOrder', 'Invoice ID',  'InvoiceID'),
    (213, 'PerReportSalesPersonSortOrder', 'Customer',    'CustomerName'),
    (214, 'PerReportSalesPersonSortOrder', 'Balance Due', 'InvoiceTotal'),
    (215, 'PerReportSalesPersonSortOrder', 'Profit',      'Profit'),
    (221, 'PerReportProductSortOrder', 'Order Date',      'OrderDate'),
    (222, 'PerReportProductSortOrder', 'Invoice ID',      'InvoiceID'),
    (223, 'PerReportProductSortOrder', 'Customer',        'CustomerName'),
    (224, 'PerReportProductSortOrder', 'Quantity',        'TotalProductQuantity'),
    (225, 'PerReportProductSortOrder', 'Revenue',         'TotalProductRevenue'),
    (226, 'PerReportProductSortOrder', 'Profit',          'Profit'),
    (231, 'PerReportProductCategorySortOrder', 'Order Date',        'OrderDate'),
    (232, 'PerReportProductCategorySortOrder', 'Product ID',        'ProductID'),
    (233, 'PerReportProductCategorySortOrder', 'Brief Description', 'BriefDescription'),
    (234, 'PerReportProductCategorySortOrder', 'Quantity',          'TotalProductQuantity'),
    (235, 'PerReportProductCategorySortOrder', 'Revenue',           'TotalProductRevenue'),
    (236, 'PerReportProductCategorySortOrder', 'Profit',            'Profit'),
    (241, 'PerReportDateSortOrder', 'Invoice ID',         'InvoiceID'),
    (242, 'PerReportDateSortOrder', 'Customer',           'CustomerName'),
    (243, 'PerReportDateSortOrder', 'Salesperson',        'SalesPersonName'),
    (244, 'PerReportDateSortOrder', 'Balance Due',        'InvoiceTotal'),
    (245, 'PerReportDateSortOrder', 'Profit',             'Profit'),
    (251, 'PerReportMonthSortOrder', 'Order Date',        'OrderDate'),
    (252, 'PerReportMonthSortOrder', 'Daily Balance Due', 'DailyInvoiceTotal'),
    (253, 'PerReportMonthSortOrder', 'Daily Profit',      'DailyProfit'),
    (254, 'PerReportMonthSortOrder', 'Number of Invoices','DailyTransactionNumber'),
    -- transaction detail of the sales report
    (261, 'SalesReportSortOrder', 'Order Date',           'OrderDate'),
    (262, 'SalesReportSortOrder', 'Invoice ID',           'InvoiceID'),
    (263, 'SalesReportSortOrder', 'Customer',             'CustomerName'),
    (264, 'SalesReportSortOrder', 'Salesperson',          'SalesPersonName'),
    (265, 'SalesReportSortOrder', 'Balance Due',          'InvoiceTotal'),
    (266, 'SalesReportSortOrder', 'Profit',               'Profit'),
    -- targets of the CSV import (table names)
    (301, 'ImportWizardDataList', 'Customer List',        'tblCustomer'),
    (302, 'ImportWizardDataList', 'Product List',         'tblProduct'),
    (303, 'ImportWizardDataList', 'Salesperson List',     'tblSalesPerson'),
    (304, 'ImportWizardDataList', 'Supplier List',        'tblSupplier');

------------------------------------------------------------------------
-- Shipped rows: currencies
------------------------------------------------------------------------

INSERT INTO tblSettings_Currency_Double_Value (CurrencyCode, Currency, CurrencyName, CurrencySymbol) VALUES
    ('USD', 'United States Dollar',  'USD (United States Dollar)',  '$'),
    ('EUR', 'European Union Euro',   'EUR (European Union Euro)',   '€'),
    ('GBP', 'United Kingdom Pound',  'GBP (United Kingdom Pound)',  '£'),
    ('JPY', 'Japan Yen',             'JPY (Japan Yen)',             '¥'),
    ('CHF', 'Switzerland Franc',     'CHF (Switzerland Franc)',     'CHF'),
    ('CAD', 'Canada Dollar',         'CAD (Canada Dollar)',         'C$'),
    ('AUD', 'Australia Dollar',      'AUD (Australia Dollar)',      'A$'),
    ('HKD', 'Hong Kong Dollar',      'HKD (Hong Kong Dollar)',      'HK$'),
    ('CNY', 'China Yuan Renminbi',   'CNY (China Yuan Renminbi)',   '¥');
