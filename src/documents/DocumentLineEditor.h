#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

struct DocumentKind;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "<Kind> Product or Service Entry": edits one line of a document, the
// product data copied into its line row. The document editor sets the public
// members (properties by name) before each showing:
// msHighlighted<Kind>ProductInternalUniqueID (the line's product key) and
// ms<Kind>InternalUniqueID; a kind whose line editor is told the discount
// mode also sets msProductDiscountMode ("Collective", "Customer", "Product",
// "Zero" or "") and msngProductUniversalDiscountRate. Every showing loads the
// line afresh; Save & Close writes the row at once and nothing else.
class DocumentLineEditor : public QDialog
{
    Q_OBJECT
public:
    DocumentLineEditor(const DocumentKind& kind, QWidget* parent);

    // The line the members name loaded, the typing limits set.
    void loadWindow();
    // Shows the first failing check's message; the fills of empty boxes stay.
    bool validateInput();
    // True when the row was written; a database failure is shown.
    bool saveLine(const QString& documentKey, const QString& productKey);

    void saveAndClose();

    QString imagePath() const { return m_imagePath; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void loadLine(const QString& documentKey, const QString& productKey);
    void clearForm();
    void clearImage();
    void applyDiscountMode();
    void loadPicture();
    QString documentKey() const { return property(m_documentKeyMember).toString(); }
    QString productKey() const { return property(m_productKeyMember).toString(); }

    const DocumentKind& m_kind;
    const QByteArray m_productKeyMember;
    const QByteArray m_documentKeyMember;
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
