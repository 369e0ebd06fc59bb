#pragma once

#include "DocumentSearchWindow.h"

class QComboBox;

// "Advanced Quotation Search": the quotations of the quotation list by ID,
// dates, terms, reference, people, amounts, currencies, layout and footer.
// The opener leaves its handle in mlQuotationListHandle and owns adoQuotationList.
class frmQuotationSearch : public DocumentSearchWindow
{
    Q_OBJECT
public:
    explicit frmQuotationSearch(QWidget* parent = nullptr);

    // Every criterion to its opening state: boxes empty, the quotation date
    // compared by the first comparison and the valid-until date by the fifth
    // (on or before, and on or after, today with the shipped list), choices
    // showing the prompt, no people.
    void clearSearchCriteria() override;

private:
    void buildWindow();

    QComboBox* m_validDateOperator = nullptr;
};
