#pragma once

#include <QString>

// The customer's discount rate, and the registration of the customer and
// salesperson record windows.

// The CustomerDiscountRate of the customer with that internal key; 0 for an
// empty key, a key no customer has, or a customer without a rate. A read that
// fails is shown to the user and gives 0.
float GetCustomerDiscountRate(const QString& key);

// Registers the customer and salesperson record windows as window factories
// and the customer and salesperson lists' record operations (new, open, copy,
// open or copy by ID, delete, delete by ID) with the list command registry.
// Call once before the first list window is made.
void RegisterCustomerAndSalesPersonWindows();
