#pragma once

#include "SearchWindow.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLineEdit;

// What the invoice and quotation searches share: dates and amounts each with
// a comparison, the terms, currencies, discount mode and layout to choose
// from, and the salesperson and customer picked with their pickers.
class DocumentSearchWindow : public SearchWindow
{
    Q_OBJECT
public:
    // Also: comparisons on their first item, dates today, no people.
    void clearSearchCriteria() override;

protected:
    DocumentSearchWindow(SearchDefinition definition, QWidget* parent);

    // Date pickers, kept in m_dates, each after its comparison.
    void addDateRows(QWidget* parent, std::initializer_list<Row> rows, const RowPlaces& places);
    // The frame of the salesperson and the customer with their picker buttons.
    void addPeople(QWidget* parent, const QString& frameName, const QRect& twips);
    // Fills the choice lists and the comparisons; the layouts are those of
    // layoutTable under layoutKind.
    void loadLists(const QString& layoutTable, const QString& layoutKind);

    QList<QDateEdit*> m_dates;

private:
    QLineEdit* m_salesPerson = nullptr;
    QLineEdit* m_customer = nullptr;
};
