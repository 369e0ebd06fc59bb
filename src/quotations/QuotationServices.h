#pragma once

#include <QString>
#include <optional>

// True when a loaded quotation editor shows the quotation with that key.
bool IsQuotationKeyOpen(const QString& quotationKey);

// Hands key, action and the opener's handle to a new quotation editor and
// shows it modeless; the editor's quotation key once it has loaded ("" when
// no editor is registered).
QString OpenQuotationEntryModifier(const QString& key, const QString& action, int listHandle);

// The key of the quotation with that ID (any case); none when it is empty, or
// after saying why: message 742 when no quotation has it, or the quotations
// cannot be read.
std::optional<QString> LookUpQuotationKey(const QString& quotationId);

// Converts the stored quotation into an invoice and opens that in the invoice
// editor; a failure is shown. False when nothing was converted.
bool ConvertQuotationAndOpenInvoice(const QString& quotationKey);
