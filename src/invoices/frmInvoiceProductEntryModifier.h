#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Invoice Product or Service Entry": edits one line of an invoice, the
// product data copied into its tblInvoiceProduct row. The invoice editor
// sets the public members (properties by name) before each showing:
// msHighlightedInvoiceProductInternalUniqueID (the line's product key),
// msInvoiceInternalUniqueID, msProductDiscountMode ("Collective",
// "Customer", "Product", "Zero" or "") and msngProductUniversalDiscountRate.
// Save & Close writes the row at once; nothing else is touched.
class frmInvoiceProductEntryModifier : public QDialog
{
    Q_OBJECT
public:
    explicit frmInvoiceProductEntryModifier(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmInvoiceProductEntryModifier"); }

    // Loads the line the members name, then runs the window modal.
    int exec() override;

    // The start of every showing: the line loaded, the typing limits set.
    void loadWindow();
    void LoadInvoiceProduct(const QString& invoiceKey, const QString& productKey);
    // Shows the first failing check's message; the fills of empty boxes stay.
    bool ValidateInvoiceProductInput();
    // True when the row was written; a database failure is shown.
    bool SaveInvoiceProduct(const QString& invoiceKey, const QString& productKey);
    void ClearInvoiceProductForm();
    void ClearInvoiceProductImage();

    void saveAndClose();

    QString imagePath() const { return m_imagePath; }

private:
    void buildWindow();
    void applyDiscountMode();
    void loadPicture();

    QString m_imagePath;
    QLineEdit* m_briefDescription = nullptr;
    QLineEdit* m_productId = nullptr;
    QPlainTextEdit* m_detailedDescription = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureCaption = nullptr;
    QLineEdit* m_unitCost = nullptr;
    QLineEdit* m_unitPrice = nullptr;
    QLabel* m_discountLabel = nullptr;
    QLineEdit* m_discountRate = nullptr;
    QLineEdit* m_taxRate = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_supplier = nullptr;
    QLineEdit* m_category = nullptr;
    QLineEdit* m_subcategory = nullptr;
    QLineEdit* m_color = nullptr;
    QLineEdit* m_size = nullptr;
    QPlainTextEdit* m_others = nullptr;
    QPushButton* m_saveAndClose = nullptr;
    QPushButton* m_close = nullptr;
};
