#pragma once

#include "DocumentEditor.h"
#include "InvoiceProductTarget.h"

class QTabBar;

// The record window of one invoice: the shared document editor with what only
// an invoice has (shipping date, the quotation, purchase order, delivery note
// and credit note it goes with, the deposit, the payment flag) and the stock
// that saving and deleting move.
class frmInvoiceEntryModifier : public DocumentEditor, public InvoiceProductTarget
{
    Q_OBJECT

public:
    explicit frmInvoiceEntryModifier(QWidget* parent = nullptr);
    ~frmInvoiceEntryModifier() override;

    QString msInvoiceAction() const { return action(); }
    QString msInvoiceInternalUniqueID() const { return documentKey(); }

    // The product picker's additions; ignored outside the three editing modes.
    void SelectProduct(int lPurchasedQuantity) override;
    void AddInvoiceProductForEditedInvoice(int lPurchasedQuantity);

protected:
    void addOwnFileItems(QMenu* file, FilePlace place) override;
    void addOwnTools(QToolBar* bar) override;
    void buildOwnParts() override;
    void fillOwnChoiceLists() override;
    void setOwnDefaults() override;
    void loadOwnFields(const RecordSet& row) override;
    void clearOwnFields() override;
    QString defaultFooter() const override;
    QString defaultLayoutName() const override;
    DbResult<void> storeHeader(DocumentRecord::Header& header) override;
    DbResult<void> deleteRecord() override;
    QLineEdit* depositBox() const override { return txtDeposit; }
    bool processOwnCommand(const QString& lowerText) override;
    void loadFinished() override;

private:
    QWidget* buildAssociatedDocuments();
    void associatedDocumentPanel(QWidget* panel, QLineEdit* id, const QString& idCaption,
                                 QComboBox* names, LayoutKind layoutKind, const QString& what,
                                 const QString& suffix);
    void showAssociatedDocument(int index);
    void openQuotation();
    void openCreditNote();
    void setPaymentSettled(bool settled);

    // The names of the two layouts the invoice holds, or was given as a new one.
    QString m_poLayoutHeld;
    QString m_deliveryNoteLayoutHeld;
    QAction* m_settledItem = nullptr;
    QAction* m_notSettledItem = nullptr;
    DateBox* dtpShippingDate = nullptr;
    QTabBar* tbsAssociatedDocument = nullptr;
    QWidget* picAssociatedDocument[4] = {};
    QLineEdit* txtQuotationID = nullptr;
    QLineEdit* txtPOID = nullptr;
    QComboBox* cboPOPrintLayoutName = nullptr;
    QLineEdit* txtDeliveryNoteID = nullptr;
    QLineEdit* txtTrackID = nullptr;
    QComboBox* cboDeliveryNotePrintLayoutName = nullptr;
    QLineEdit* txtCreditNoteID = nullptr;
};
