#pragma once

#include "DocumentSearchWindow.h"

class QCheckBox;

// "Advanced Invoice Search": the invoices of the invoice list by their IDs,
// dates, terms, people, amounts, currencies, layout, footer and settlement.
// The opener leaves its handle in mlInvoiceListHandle and owns adoInvoiceList.
class frmInvoiceSearch : public DocumentSearchWindow
{
    Q_OBJECT
public:
    explicit frmInvoiceSearch(QWidget* parent = nullptr);

    // Every criterion to its opening state: boxes empty, comparisons on their
    // first item, dates today, choices showing the prompt, both scopes ticked.
    void clearSearchCriteria() override;

private:
    void buildWindow();

    QCheckBox* m_unsettled = nullptr;
    QCheckBox* m_settled = nullptr;
};
