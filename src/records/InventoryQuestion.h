#pragma once

// The stock question of an invoice deletion: true at once when the setting
// DefaultActionForInvoiceDeletion is "update inventory" (any case); otherwise
// asks message 152, titled with message 153, and is true for Yes.
bool ConfirmInventoryUpdate();
