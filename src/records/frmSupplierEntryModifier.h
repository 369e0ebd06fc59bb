#pragma once

#include "RecordWindow.h"
#include "SupplierRecord.h"

#include <QHash>

#include <optional>

class QComboBox;

// The supplier record window: one row of tblSupplier, in three frames. Like
// the salesperson window it reports inserts and deletions to its opener, not
// updates; its picture button opens the products-supplied window. The data
// side is SupplierRecord.
class frmSupplierEntryModifier : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmSupplierEntryModifier(QWidget* parent = nullptr);

    static Definition supplierDefinition();

    void ClearRecordForm() override;

protected:
    void fillChoiceBoxes() override;
    void loadRecord(const QString& key) override;
    std::optional<QString> addRecord() override;
    bool updateRecord(const QString& key) override;
    QString historyName() const override;

private:
    SupplierRecord::Values boxValues() const;
    void showValues(const SupplierRecord::Values& values);
    // The save-time checks; false, with the reason shown, when one fails.
    bool validateSupplierRecord();
    // The boxes show what was stored.
    void showStoredValues();

    QHash<QString, QLineEdit*> m_boxes;
    QComboBox* cboSalution = nullptr;
};
