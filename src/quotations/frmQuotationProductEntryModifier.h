#pragma once

#include "DocumentKind.h"
#include "DocumentLineEditor.h"

// The line editor of a quotation; its discount rate is editable in every mode.
class frmQuotationProductEntryModifier : public DocumentLineEditor
{
public:
    explicit frmQuotationProductEntryModifier(QWidget* parent = nullptr)
        : DocumentLineEditor(DocumentKind::quotation(), parent)
    {
    }

    static QString windowName() { return DocumentKind::quotation().lineEditorWindow; }

    bool SaveQuotationProduct(const QString& quotationKey, const QString& productKey)
    {
        return saveLine(quotationKey, productKey);
    }
};
