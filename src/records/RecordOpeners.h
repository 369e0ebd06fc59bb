#pragma once

#include <QString>

class QWidget;

// Opening the customer, salesperson, supplier and product record windows on a
// record, and finding one that is already open.

// Sets the action, key and opener-handle members of a new record window of
// that kind, in this order, and shows it, modal (returning once it has
// closed) or modeless. Returns the window's key as it stands when the show
// returns: after its start-up for a modeless window, after it closed for a
// modal one; "" when window is no such record window.
QString OpenCustomerEntryModifier(const QString& key, const QString& action, QWidget* window,
                                  int openerHandle, bool modal);
QString OpenSalesPersonEntryModifier(const QString& key, const QString& action, QWidget* window,
                                     int openerHandle, bool modal);
QString OpenSupplierEntryModifier(const QString& key, const QString& action, QWidget* window,
                                  int openerHandle, bool modal);
QString OpenProductEntryModifier(const QString& key, const QString& action, QWidget* window,
                                 int openerHandle, bool modal);

// True when a loaded record window of that kind shows that ID in its ID box,
// compared trimmed and without regard to case, whatever its mode.
bool IsCustomerEntryModifierOpen(const QString& id);
bool IsSalesPersonEntryModifierOpen(const QString& id);
bool IsSupplierEntryModifierOpen(const QString& id);
bool IsProductEntryModifierOpen(const QString& id);
