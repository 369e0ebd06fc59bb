#pragma once

#include "SelectedItemWindow.h"

#include <QString>

// "Product Supplied": the products of one supplier, sorted as the user
// chooses; opens a product in its record window and previews or prints the
// list. Its opener sets the public members msDataSource ("Supplier"),
// msRetrievalMode ("InternalUniqueId"), msIdentificationID (the supplier's
// key) and msSelectedItemName (its name) as properties by name before
// showing it modal. A product window opened here reports to it through
// msCurrentProductInternalUniqueID and the data control adoProductList.
class frmProductSupplied : public SelectedItemWindow
{
    Q_OBJECT
public:
    explicit frmProductSupplied(QWidget* parent = nullptr);

    // Opens the window on a supplier, modal, 300 twips right of and below
    // the opener; message 513 for a supplier that has no key yet.
    static void showForSupplier(QWidget* opener, const QString& key, const QString& name);

    // The width in pixels of a grid column of that field, 0 for a hidden one.
    static int columnWidth(const QString& field, int rowCount);

    void processToolBarCommand(const QString& command) override;
    void openSelectedProduct();
    // Previews (modal) or prints at once the listing of the products shown.
    void printProductsSupplied(bool preview);

protected:
    void showEvent(QShowEvent* event) override;
    void openSelected() override { openSelectedProduct(); }
    void sortRows() override;
    void formatGrid() override { formatProductSuppliedGrid(); }

private:
    void loadWindow();
    void formatProductSuppliedGrid();

    bool m_loaded = false;
};
