#pragma once

#include "ProductRecord.h"
#include "RecordWindow.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Product or Service Record": adds, copies, edits and deletes one product on
// the record-window frame. Openers set msProductAction ("ProductAddNew",
// "ProductCopy", "ProductEdit"), msProductInternalUniqueID and
// mlProductListHandle as properties by name before showing it.
//
// Where it differs from the frame: the settings' default discount rate, tax
// rate and reorder level fill their boxes before any action; the product's
// picture is loaded, cleared and shown (with the not-found picture for a
// missing file); the supplier is chosen in the supplier picker and its key
// kept beside the name shown; three buttons open the settings dialog at a
// default; the one history is the invoices that contain the product.
class frmProductEntryModifier : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmProductEntryModifier(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmProductEntryModifier"); }

    // The boxes as a record, and a record shown in the boxes.
    ProductRecord recordFromBoxes() const;
    void showRecord(const ProductRecord& record);

    // The file of the picture shown; kept when it cannot be shown, so that a save writes it
    // back unchanged.
    QString picturePath() const;
    // The key of the supplier whose name the supplier box shows.
    QString supplierKey() const;
    bool showsPicture() const;

    // "Load": a picture file chosen in the file dialog.
    void cmdLoadProductImage_Click();
    // "Clear": no picture and no picture path.
    void ClearProductImage();
    // "Select Supplier...": the supplier picker, then chooseSupplier with its result.
    void cmdSelectSupplier_Click();
    // Takes the picker's result: a supplier key, or "" when the user cancelled
    // (a supplier shown before then stays, its name read again).
    void chooseSupplier(const QString& pickerKey);
    // The three set-default buttons: the settings dialog at that default.
    void openDefaultSetting(const QString& optionName);

    void ClearRecordForm() override;

protected:
    void fillChoiceBoxes() override;
    int textLimit(const QWidget* box) const override;
    void loadRecord(const QString& key) override;
    std::optional<QString> addRecord() override;
    bool updateRecord(const QString& key) override;
    QString historyName() const override;

private:
    void buildBoxes();
    QLineEdit* lineBox(const QString& name);
    QPlainTextEdit* textBox(const QString& name);
    QToolButton* defaultButton(const QString& name, const QString& tip, const QString& option,
                               QLineEdit* box);
    void showPicture(const QString& path);
    void showSaveRefusal(const DbResult<int>& result, const ProductRecord& record);

    // The stock as loaded, so that a save moves it by the user's change only.
    std::optional<qint64> m_loadedQuantity;

    QLineEdit* m_briefDescription = nullptr;
    QLineEdit* m_productId = nullptr;
    QPlainTextEdit* m_detailedDescription = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pictureCaption = nullptr;
    QLineEdit* m_unitCost = nullptr;
    QLineEdit* m_unitPrice = nullptr;
    QLineEdit* m_discountRate = nullptr;
    QLineEdit* m_taxRate = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_purchasedQuantity = nullptr;
    QLineEdit* m_reorderQuantity = nullptr;
    QLineEdit* m_supplier = nullptr;
    QLineEdit* m_category = nullptr;
    QLineEdit* m_subcategory = nullptr;
    QLineEdit* m_color = nullptr;
    QLineEdit* m_size = nullptr;
    QPlainTextEdit* m_others = nullptr;
};
