#pragma once

#include "PickerWindow.h"

// "Select Supplier": the modal window in which the user picks the supplier of
// a product. Its result is the public member msCurrentSupplierInternalUniqueID
// (a property by name): the key of the supplier chosen with Select, "" after
// Cancel or Escape; the title-bar button leaves it as it stands. Each showing
// starts afresh with an empty key and all suppliers.
class frmProductSupplierSelectionList : public PickerWindow
{
    Q_OBJECT
public:
    explicit frmProductSupplierSelectionList(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmProductSupplierSelectionList"); }

    QString currentSupplierKey() const { return currentKey(); }
    void setCurrentSupplierKey(const QString& key) { setCurrentKey(key); }

    void selectSupplier() { selectRecord(); }
};
