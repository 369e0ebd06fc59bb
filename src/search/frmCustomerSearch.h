#pragma once

#include "SearchWindow.h"

#include <QList>

class QComboBox;
class QLineEdit;

// "Advanced Customer Search": customers by their IDs, names, contact
// details, discount rate, remarks and billing and shipping addresses, ordered
// by first name. The customer list and the customer picker open it; each
// leaves its handle in mlCustomerListHandle and owns adoCustomerList.
class frmCustomerSearch : public SearchWindow
{
    Q_OBJECT
public:
    explicit frmCustomerSearch(QWidget* parent = nullptr);

    // Empties every box; the salutation shows the prompt.
    void clearSearchCriteria() override;

private:
    void buildWindow();

    QList<QLineEdit*> m_textBoxes;
    QComboBox* m_salution = nullptr;
};
