#include "SearchWindows.h"

#include "WindowRegistry.h"
#include "frmCustomerSearch.h"
#include "frmInvoiceSearch.h"
#include "frmProductSearch.h"
#include "frmQuotationSearch.h"
#include "frmSalesPersonSearch.h"
#include "frmSupplierSearch.h"

void RegisterSearchWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmInvoiceSearch"),
                                    [] { return new frmInvoiceSearch; });
    WindowRegistry::registerFactory(QStringLiteral("frmQuotationSearch"),
                                    [] { return new frmQuotationSearch; });
    WindowRegistry::registerFactory(QStringLiteral("frmCustomerSearch"),
                                    [] { return new frmCustomerSearch; });
    WindowRegistry::registerFactory(QStringLiteral("frmSalesPersonSearch"),
                                    [] { return new frmSalesPersonSearch; });
    WindowRegistry::registerFactory(QStringLiteral("frmSupplierSearch"),
                                    [] { return new frmSupplierSearch; });
    WindowRegistry::registerFactory(QStringLiteral("frmProductSearch"),
                                    [] { return new frmProductSearch; });
}
