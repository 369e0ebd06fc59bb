#pragma once

#include "DocumentKind.h"
#include "DocumentLineEditor.h"

// The line editor of an invoice; it is told the invoice's discount mode.
class frmInvoiceProductEntryModifier : public DocumentLineEditor
{
public:
    explicit frmInvoiceProductEntryModifier(QWidget* parent = nullptr)
        : DocumentLineEditor(DocumentKind::invoice(), parent)
    {
    }

    static QString windowName() { return DocumentKind::invoice().lineEditorWindow; }

    bool ValidateInvoiceProductInput() { return validateInput(); }
    bool SaveInvoiceProduct(const QString& invoiceKey, const QString& productKey)
    {
        return saveLine(invoiceKey, productKey);
    }
};
