#pragma once

#include <QString>

class QWidget;

// Opening the supplier and product record windows on a record, and finding
// one that is already open. A record window keeps its public members as
// properties by name: the action (msSupplierAction, msProductAction), the
// key (msSupplierInternalUniqueID, msProductInternalUniqueID) and the
// opener's handle (mlSupplierListHandle, mlProductListHandle); it reads them
// when it loads, so they are set before it is shown.

// Sets the three members of a new supplier record window and shows it, modal
// (returning once it has closed) or modeless. Returns the window's key as it
// stands when the show returns: after its start-up for a modeless window,
// after it closed for a modal one.
QString OpenSupplierEntryModifier(const QString& key, const QString& action, QWidget* window,
                                  int openerHandle, bool modal);
QString OpenProductEntryModifier(const QString& key, const QString& action, QWidget* window,
                                 int openerHandle, bool modal);

// True when a loaded supplier (product) record window shows that ID in its
// ID box, compared trimmed and without regard to case, whatever its mode.
bool IsSupplierEntryModifierOpen(const QString& id);
bool IsProductEntryModifierOpen(const QString& id);
