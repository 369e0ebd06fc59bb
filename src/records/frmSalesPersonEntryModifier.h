#pragma once

#include "RecordTable.h"
#include "RecordWindow.h"

#include <optional>

// The salesperson record window: one row of tblSalesPerson. Unlike the
// customer window it reports inserts and deletions to its opener, not updates.
class frmSalesPersonEntryModifier : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmSalesPersonEntryModifier(QWidget* parent = nullptr);

    static Definition salesPersonDefinition();

    void ClearRecordForm() override;

protected:
    void loadRecord(const QString& key) override;
    std::optional<QString> addRecord() override;
    bool updateRecord(const QString& key) override;
    QString historyName() const override;

private:
    // The save-time checks; shows the first failing check's message and
    // gives false then.
    bool validate();
};
