#pragma once

#include "DocumentEditor.h"
#include "InvoiceProductTarget.h"

// The record window of one quotation: the shared document editor with what
// only a quotation has (valid-until date, reference number, the customer's
// addresses as the quotation keeps them, conversion into an invoice).
// Quotations never move stock.
class frmQuotationEntryModifier : public DocumentEditor, public InvoiceProductTarget
{
    Q_OBJECT

public:
    explicit frmQuotationEntryModifier(QWidget* parent = nullptr);
    ~frmQuotationEntryModifier() override;

    QString msQuotationAction() const { return action(); }
    QString msQuotationInternalUniqueID() const { return documentKey(); }

    // The product picker's additions.
    void SelectProduct(int lPurchasedQuantity) override;

    bool SaveQuotation() { return saveDocument(); }
    // Saves (after the question) and turns the quotation into a new invoice,
    // which opens in its editor; false when nothing was converted.
    bool ConvertToInvoice();

protected:
    void addOwnFileItems(QMenu* file, FilePlace place) override;
    void addOwnTools(QToolBar* bar) override;
    void buildOwnParts() override;
    void loadOwnFields(const RecordSet& row) override;
    void clearOwnFields() override;
    void customerChosen(const RecordSet& row) override;
    QString defaultFooter() const override;
    QString defaultLayoutName() const override;
    DbResult<void> storeHeader(DocumentRecord::Header& header) override;
    bool processOwnCommand(const QString& lowerText) override;

private:
    void showAddresses(const RecordSet& row, const QString& prefix);

    QLineEdit* txtReferenceNumber = nullptr;
    QPlainTextEdit* txtBillingAddress = nullptr;
    QPlainTextEdit* txtShippingAddress = nullptr;
};
