#pragma once

#include "RecordTable.h"
#include "RecordWindow.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QTabWidget;

// The customer record window: one row of tblCustomer with its billing and
// shipping addresses.
class frmCustomerEntryModifier : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmCustomerEntryModifier(QWidget* parent = nullptr);

    static Definition customerDefinition();

    // How a typed discount rate reads.
    enum class RateCheck
    {
        Valid,
        NotNumber,
        OutOfRange,
        // Beyond a 32-bit whole number once rounded.
        TooBig
    };
    // Reads a discount rate: an optional sign, digits with at most one decimal
    // separator ("." or the settings' symbol), an optional exponent, blanks
    // around; valid from 0 to 100. The number is stored in *rate when valid.
    static RateCheck checkDiscountRate(const QString& text, double* rate = nullptr);

    // While the check box is set, the shipping boxes take the billing ones.
    void CopyBillingToShippingAddress();
    void ClearRecordForm() override;

    QComboBox* cboSalution = nullptr;
    QCheckBox* chkBillingShippingAddress = nullptr;
    QTabWidget* tabAddress = nullptr;

protected:
    void fillChoiceBoxes() override;
    int textLimit(const QWidget* box) const override;
    void loadRecord(const QString& key) override;
    std::optional<QString> addRecord() override;
    bool updateRecord(const QString& key) override;
    QString historyName() const override;

private:
    // The save-time checks; shows the first failing check's message and
    // gives false then. An empty discount rate becomes 0.
    bool validate();
    // The 32 columns as the boxes give them, trimmed.
    RecordTable::Values recordValues() const;
};
