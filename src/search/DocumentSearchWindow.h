#pragma once

#include "SearchWindow.h"

#include <QList>

class QComboBox;
class QLineEdit;

// What the invoice and quotation searches share: dates and amounts each with
// a comparison, the terms, currencies, discount mode and layout to choose
// from, and the salesperson and customer picked with their pickers.
class DocumentSearchWindow : public SearchWindow
{
    Q_OBJECT
public:
    // Also: comparisons on their first item, no people.
    void clearSearchCriteria() override;

protected:
    DocumentSearchWindow(SearchDefinition definition, QWidget* parent);

    // The subtotal, tax, shipping and other charges, then the totals, each
    // with its comparison, from 360 twips down.
    void addAmountRows(QWidget* parent, const QList<Row>& totals);
    // The currencies, the discount mode and the print layout to choose from,
    // from 360 twips down on the right.
    void addCurrencyAndLayoutRows(QWidget* parent);
    // The frame of the salesperson and the customer with their picker buttons.
    void addPeople(QWidget* parent, const QString& frameName, const QRect& twips);
    // Fills the choice lists and the comparisons; the layouts are those of
    // layoutTable under layoutKind.
    void loadLists(const QString& layoutTable, const QString& layoutKind);

private:
    QLineEdit* m_salesPerson = nullptr;
    QLineEdit* m_customer = nullptr;
};
