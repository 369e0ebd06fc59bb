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

QString OpenCustomerEntryModifier(const QString& key, const QString& action, QWidget* window,
                                  int openerHandle, bool modal)
{
    auto* record = qobject_cast<frmCustomerEntryModifier*>(window);
    return record ? RecordWindow::open(record, key, action, openerHandle, modal) : QString();
}

QString OpenSalesPersonEntryModifier(const QString& key, const QString& action, QWidget* window,
                                     int openerHandle, bool modal)
{
    auto* record = qobject_cast<frmSalesPersonEntryModifier*>(window);
    return record ? RecordWindow::open(record, key, action, openerHandle, modal) : QString();
}

bool IsCustomerEntryModifierOpen(const QString& id)
{
    const RecordWindow::Definition d = frmCustomerEntryModifier::customerDefinition();
    return RecordWindow::isOpen(d.windowName, d.idBoxName, id);
}

bool IsSalesPersonEntryModifierOpen(const QString& id)
{
    const RecordWindow::Definition d = frmSalesPersonEntryModifier::salesPersonDefinition();
    return RecordWindow::isOpen(d.windowName, d.idBoxName, id);
}

float GetCustomerDiscountRate(const QString& key)
{
    if (key.isEmpty())
        return 0;
    QSqlRecord row;
    const DbResult<RecordTable::Result> read = RecordTable::readRow(
        QStringLiteral("tblCustomer"), QStringLiteral("CustomerInternalUniqueID"), key, &row);
    if (!read) {
        ReportFailure(Failure::Read, QStringLiteral("customer's discount rate"), read.error());
        return 0;
    }
    if (*read == RecordTable::Result::Missing)
        return 0;
    return row.value(QStringLiteral("CustomerDiscountRate")).toFloat();
}

void RegisterCustomerAndSalesPersonWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmCustomerEntryModifier"),
                                    [] { return new frmCustomerEntryModifier; });
    WindowRegistry::registerFactory(QStringLiteral("frmSalesPersonEntryModifier"),
                                    [] { return new frmSalesPersonEntryModifier; });
    RegisterRecordCommands(QStringLiteral("frmCustomerList"),
                           RecordListCommands(QStringLiteral("Customer")));
    RegisterRecordCommands(QStringLiteral("frmSalesPersonList"),
                           RecordListCommands(QStringLiteral("SalesPerson")));
}
