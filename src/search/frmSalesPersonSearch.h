#pragma once

#include "SearchWindow.h"

#include <QList>

class QLineEdit;

// "Advanced Salesperson Search": salespersons by ID, names, phone and fax
// (from their start), e-mail and address, ordered by first name. The
// salesperson list and picker open it; each leaves its handle in
// mlSalesPersonListHandle and owns adoSalesPersonList.
class frmSalesPersonSearch : public SearchWindow
{
    Q_OBJECT
public:
    explicit frmSalesPersonSearch(QWidget* parent = nullptr);

    // Empties all thirteen boxes.
    void clearSearchCriteria() override;

private:
    void buildWindow();

    QList<QLineEdit*> m_textBoxes;
};
