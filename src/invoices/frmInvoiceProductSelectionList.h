#pragma once

#include "PickerWindow.h"

#include <QString>

#include <optional>

class QPushButton;

// "Select Product and Service": the modal window from which the user adds
// products, one after another, to the invoice open in an invoice editor. It
// stays open until OK; each addition goes straight to the editor, which
// writes the new line at once.
//
// Public members (properties by name): msCurrentProductInternalUniqueID (the
// row the last record command acted on; the product record window writes
// it), msHighlightedInvoiceProductInternalUniqueID (the product being added,
// read by the editor) and mlInvoiceEntryModifierHandle (the editor's window
// handle, set by the editor before each showing). Its data control is
// adoProductList: the product record window refreshes it and the product
// search window rebinds it.
class frmInvoiceProductSelectionList : public PickerWindow
{
    Q_OBJECT
public:
    explicit frmInvoiceProductSelectionList(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmInvoiceProductSelectionList"); }

    // What a typed quantity comes to: the whole number to add, or the message
    // to show and the text the box is left with.
    struct QuantityCheck
    {
        std::optional<qint32> quantity;
        int message = 0;
        QString boxText;
    };
    // An empty box means one unit; halves go to the even neighbour; below 1
    // or no number is message 117, too big for a 32-bit integer 902.
    static QuantityCheck checkPurchasedQuantity(const QString& text);

    QLineEdit* quantityBox() const { return m_quantity; }
    QString currentProductKey() const { return currentKey(); }
    QString highlightedProductKey() const;

    void ResetPurchasedQuantity();
    // "(+) Add to Invoice" and Enter in the quantity box.
    void addToInvoice();
    // "OK": forgets the two keys and closes.
    void confirmAndClose();

protected:
    // The picker of one document's editor ("Quotation"): its window name
    // and add caption follow the document; the editor reads the product it
    // is handed from highlightedMember.
    frmInvoiceProductSelectionList(const QString& document, const QString& highlightedMember,
                                   QWidget* parent);

    void rowsSearched() override;
    void searchWindowClosed() override;

private:
    static PickerDefinition productPicker(const QString& document,
                                          const QString& highlightedMember);

    QLineEdit* m_quantity = nullptr;
};
