#pragma once

#include "DocumentServices.h"

#include <QString>

// Small services that the invoice editor shares with the lists, the history
// windows and the quotation editor.

// True when a loaded invoice editor shows the invoice with that ID.
bool IsInvoiceEntryModifierOpen(const QString& invoiceId);

// Hands key, action and the opener's handle to a new editor and shows it.
// Returns the editor's invoice key once it has loaded ("" when no editor
// window is available or it could not load).
QString OpenInvoiceEntryModifier(const QString& key, const QString& action, int listHandle,
                                 bool modal);

// Opens the invoice with that ID in a new editor, or says why not (142 not
// found, the invoices cannot be read, 127 already open).
void OpenInvoiceByID(const QString& invoiceId);
