/*
 * Reads one customer's discount rate from tblCustomer, and registers the customer and salesperson
 * record windows and their list commands.
 */
#include "CustomerAndSalesPersonWindows.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "RecordListCommands.h"
#include "RecordTable.h"
#include "WindowRegistry.h"
#include "frmCustomerEntryModifier.h"
#include "frmSalesPersonEntryModifier.h"

#include <QSqlRecord>

float GetCustomerDiscountRate(const QString& key)
{
    if (key.isEmpty())
        return 0;
    QSqlRecord row;
    // readRow fills row and reports whether the key matched. It tells a failed read apart from a
    // missing row, so only the failure is reported to the user.
    const DbResult<RecordTable::Result> read = RecordTable::readRow(
        QStringLiteral("tblCustomer"), QStringLiteral("CustomerInternalUniqueID"), key, &row);
    if (!read) {
        ReportFailure(Failure::Read, QStringLiteral("customer's discount rate"), read.failure());
        return 0;
    }
    if (*read == RecordTable::Result::Missing)
        return 0;
    // QVariant::toFloat gives 0 for a null or non-numeric field, which covers a customer with no
    // rate.
    return row.value(QStringLiteral("CustomerDiscountRate")).toFloat();
}

void RegisterCustomerAndSalesPersonWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmCustomerEntryModifier"),
                                    [] { return new frmCustomerEntryModifier; });
    WindowRegistry::registerFactory(QStringLiteral("frmSalesPersonEntryModifier"),
                                    [] { return new frmSalesPersonEntryModifier; });
    // Each list is keyed by its window name, and the record name "Customer" or "SalesPerson" is
    // passed to RecordListCommands.
    RegisterRecordCommands(QStringLiteral("frmCustomerList"),
                           RecordListCommands(QStringLiteral("Customer")));
    RegisterRecordCommands(QStringLiteral("frmSalesPersonList"),
                           RecordListCommands(QStringLiteral("SalesPerson")));
}
