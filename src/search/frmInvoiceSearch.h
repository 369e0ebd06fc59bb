#pragma once

#include "SearchWindow.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// "Advanced Invoice Search": the invoices of the invoice list by their IDs,
// dates, terms, people, amounts, currencies, layout, footer and settlement.
// The opener leaves its handle in mlInvoiceListHandle and owns adoInvoiceList.
class frmInvoiceSearch : public SearchWindow
{
    Q_OBJECT
public:
    explicit frmInvoiceSearch(QWidget* parent = nullptr);

    // Every criterion to its opening state: boxes empty, comparisons on their
    // first item, dates today, choices showing the prompt, both scopes ticked.
    void clearSearchCriteria() override;

private:
    void buildWindow();
    void loadLists();

    QList<QLineEdit*> m_textBoxes;
    QList<QComboBox*> m_operators;
    QList<QDateEdit*> m_dates;
    QList<QComboBox*> m_choices;
    QLineEdit* m_salesPerson = nullptr;
    QLineEdit* m_customer = nullptr;
    QCheckBox* m_unsettled = nullptr;
    QCheckBox* m_settled = nullptr;
};
