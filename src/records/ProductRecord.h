#pragma once

#include "DbResult.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class DbTransaction;

// One row of tblProduct as the product window's boxes hold it: every value
// as text, amounts and rates with the settings' number symbols. Load, check,
// insert, update and delete live here, so that they work without the window.
class ProductRecord
{
public:
    // What a save or a check found. Ok lets the save go on; a message number
    // is shown to the user; a failure means the database could not answer.
    static constexpr int Ok = 0;

    QString productId;
    QString briefDescription;
    QString detailedDescription;
    // Full path of the picture file, kept untrimmed; "" for none.
    QString imagePath;
    QString unitCost;
    QString unitPrice;
    QString discountRate;
    QString taxRate;
    QString quantity;
    QString purchasedQuantity;
    QString reorderQuantity;
    QString category;
    QString subcategory;
    QString color;
    QString productSize;
    QString supplierName;
    QString others;
    // tblSupplier key of the supplier; written only while supplierName shows one.
    QString supplierKey;

    // The stock as read from the table: an update moves the stock by what the
    // user changed, so that invoices saved meanwhile keep their movement.
    std::optional<qint64> loadedQuantity;

    // An empty product with the settings' default discount rate, tax rate
    // and reorder level.
    static ProductRecord withDefaults();

    // The product with that key; none when the key is empty, not a number or
    // has no row; a failure when its row cannot be read. A copy shows the sold
    // quantity "0" and keeps no loaded stock.
    static DbResult<std::optional<ProductRecord>> load(const QString& key, bool copy);

    // The checks of a save, in order. Fills empty numeric boxes first ("0",
    // the stock "1"); the fills stay whatever the outcome. Returns Ok, the
    // number of the first failing check's message, or a failure.
    // previousId is the ID an edited product had; keeping it (in any letter
    // case) is not a clash.
    DbResult<int> validate(const QString& action, const QString& previousId);
    // The field whose value the last validation's message refused; none when it passed.
    QString ProductRecord::*refused = nullptr;

    // Validates, then writes a new row: Ok with its key in newKey, a message
    // number, or a failure. After a write the numeric texts read as stored
    // ("1234.5" becomes "1,234.50").
    DbResult<int> insert(const QString& action, const QString& previousId, qint64* newKey);
    // Validates, then writes the row of key, as insert does. Ok, a message
    // number, MissingRow when the row is gone, or a failure.
    static constexpr int MissingRow = -2;
    DbResult<int> update(const QString& action, const QString& key, const QString& previousId);
    // Deletes the row of key; a failure for an empty key or a failed delete.
    static DbResult<void> remove(const QString& key);

    // True when a stock text is below 1 or no number: the box shows it in red.
    static bool isLowStock(const QString& quantityText);

private:
    struct Numbers;
    Numbers numbers() const;
    void showStored(const Numbers& stored);
    // What insert and update write alike: the IDs, texts, picture and
    // amounts, in the columns' order; then category, subcategory, color and size.
    QVariantList descriptionValues(const Numbers& n) const;
    QVariantList detailValues() const;
    // The start of insert and update: the transaction has begun and the
    // checks are run; Ok, the refusing message, or the failure.
    DbResult<int> checkedSave(const DbTransaction& transaction, const QString& action,
                              const QString& previousId);
};
