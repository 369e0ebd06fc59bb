#include "ListWindows.h"

#include "WindowRegistry.h"
#include "frmCustomerList.h"
#include "frmInvoiceList.h"
#include "frmProductList.h"
#include "frmQuotationList.h"
#include "frmSalesPersonList.h"
#include "frmSupplierList.h"

void RegisterListWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmInvoiceList"),
                                    [] { return new frmInvoiceList; });
    WindowRegistry::registerFactory(QStringLiteral("frmQuotationList"),
                                    [] { return new frmQuotationList; });
    WindowRegistry::registerFactory(QStringLiteral("frmProductList"),
                                    [] { return new frmProductList; });
    WindowRegistry::registerFactory(QStringLiteral("frmSupplierList"),
                                    [] { return new frmSupplierList; });
    WindowRegistry::registerFactory(QStringLiteral("frmSalesPersonList"),
                                    [] { return new frmSalesPersonList; });
    WindowRegistry::registerFactory(QStringLiteral("frmCustomerList"),
                                    [] { return new frmCustomerList; });
}

void ShowStartList(const QString& listName)
{
    RegisterListWindows();
    OpenListWindow(QStringLiteral("view %1 list").arg(listName.toLower()));
}
