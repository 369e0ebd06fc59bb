#pragma once

#include <QString>

class QWidget;

// Opening the customer and salesperson record windows on a record, finding
// one that is already open, and the customer's discount rate.

// Sets the action, key and opener-handle members of a new customer
// (salesperson) record window, in this order, and shows it, modal (returning
// once it has closed) or modeless. Returns the window's key as it stands when
// the show returns: after its start-up for a modeless window, after it closed
// for a modal one; "" when window is no such record window.
QString OpenCustomerEntryModifier(const QString& key, const QString& action, QWidget* window,
                                  int openerHandle, bool modal);
QString OpenSalesPersonEntryModifier(const QString& key, const QString& action, QWidget* window,
                                     int openerHandle, bool modal);

// True when a loaded customer (salesperson) record window shows that ID in
// its ID box, compared trimmed and without regard to case, whatever its mode.
bool IsCustomerEntryModifierOpen(const QString& id);
bool IsSalesPersonEntryModifierOpen(const QString& id);

// The CustomerDiscountRate of the customer with that internal key; 0 for an
// empty key, a key no customer has, or a customer without a rate. A read that
// fails is shown to the user and gives 0.
float GetCustomerDiscountRate(const QString& key);

// Registers the customer and salesperson record windows as window factories
// and the customer and salesperson lists' record operations (new, open, copy,
// open or copy by ID, delete, delete by ID) with the list command registry.
// Call once before the first list window is made.
void RegisterCustomerAndSalesPersonWindows();
