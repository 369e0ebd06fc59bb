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

    void LoadSalesPersonRecord(const QString& key);
    // Shows the first failing check's message; false then.
    bool ValidateSalesPersonRecord(const QString& action, const QString& storedId);
    // The new row's key; none when nothing was written (the reason has been shown).
    std::optional<QString> AddSalesPersonRecord(const QString& action, const QString& storedId);
    bool UpdateSalesPersonRecord(const QString& action, const QString& key,
                                 const QString& storedId);
    void ClearRecordForm() override;

protected:
    void loadRecord(const QString& key) override;
    std::optional<QString> addRecord() override;
    bool updateRecord(const QString& key) override;
    QString historyName() const override;

private:
    // The 13 columns as the boxes give them, trimmed.
    RecordTable::Values recordValues() const;
};
