-- Business database, version 1 -> 2: the documents that an editor holds open.
-- Start-up reads it after a kill to tell a never-saved document (removed, as
-- if the user had answered No) from a saved one whose line snapshot in
-- tblInvoiceProductBuffer / tblQuotationProductBuffer holds its saved lines.

CREATE TABLE tblOpenDocument (
    DocumentTable                   TEXT COLLATE NOCASE NOT NULL,
    DocumentInternalUniqueID        INTEGER NOT NULL,
    -- 1 when the snapshot holds the last saved lines, 0 when never saved
    Saved                           INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (DocumentTable, DocumentInternalUniqueID)
);

PRAGMA user_version = 2;
