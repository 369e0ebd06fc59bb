#pragma once

#include "SearchWindow.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLineEdit;

// "Advanced Quotation Search": the quotations of the quotation list by ID,
// dates, terms, reference, people, amounts, currencies, layout and footer.
// The opener leaves its handle in mlQuotationListHandle and owns adoQuotationList.
class frmQuotationSearch : public SearchWindow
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
    void loadLists();

    QList<QLineEdit*> m_textBoxes;
    QList<QComboBox*> m_amountOperators;
    QComboBox* m_dateOperator = nullptr;
    QComboBox* m_validDateOperator = nullptr;
    QList<QDateEdit*> m_dates;
    QList<QComboBox*> m_choices;
    QLineEdit* m_salesPerson = nullptr;
    QLineEdit* m_customer = nullptr;
};
