#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The modal dialog that edits one line of a quotation. The caller sets
// msQuotationInternalUniqueID and msHighlightedQuotationProductInternalUniqueID
// (properties by name) before showing it; the line loads when it is shown.
class frmQuotationProductEntryModifier : public QDialog
{
    Q_OBJECT

public:
    explicit frmQuotationProductEntryModifier(QWidget* parent = nullptr);

    // Checks and writes the boxes to the line; true when written.
    bool SaveQuotationProduct();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadQuotationProduct();

    bool m_loaded = false;
    QString m_imagePath;
    QLineEdit* txtBriefDescription = nullptr;
    QLineEdit* txtProductID = nullptr;
    QPlainTextEdit* txtDetailedDescription = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtUnitPrice = nullptr;
    QLineEdit* txtDiscountRate = nullptr;
    QLineEdit* txtTaxRate = nullptr;
    QLineEdit* txtPurchasedQuantity = nullptr;
    QLineEdit* txtSupplier = nullptr;
    QLineEdit* txtColor = nullptr;
    QLineEdit* txtSize = nullptr;
    QLineEdit* txtCategory = nullptr;
    QLineEdit* txtSubcategory = nullptr;
    QLineEdit* txtOthers = nullptr;
    QLabel* imgProductImage = nullptr;
    QLabel* lblProductImage = nullptr;
};
