#pragma once

// The side of the invoice editor that the product picker talks to. The
// picker finds the editor by its window handle and casts it to this; so the
// picker never needs the editor's class.
//
// Before each call the picker stores the chosen product's key in its public
// member msHighlightedInvoiceProductInternalUniqueID; the editor reads it
// from its own picker object and writes the new invoice line at once.
class InvoiceProductTarget
{
public:
    virtual ~InvoiceProductTarget() = default;

    // The quantity is already a whole number of at least 1 (the picker rounds
    // halves to the even neighbour and refuses anything else).
    virtual void SelectProduct(int lPurchasedQuantity) = 0;
};
