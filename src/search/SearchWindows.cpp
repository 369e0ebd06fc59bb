/*
 * Registers one factory per search window with WindowRegistry, keyed by the window's class name,
 * so that lists and pickers create these windows by name.
 */
#include "SearchWindows.h"

#include "WindowRegistry.h"
#include "frmCustomerSearch.h"
#include "frmInvoiceSearch.h"
#include "frmProductSearch.h"
#include "frmQuotationSearch.h"
#include "frmSalesPersonSearch.h"
#include "frmSupplierSearch.h"

namespace {

template <typename Window> void registerSearch(const char* name)
{
    // Each call of the factory builds a new window with no parent.
    WindowRegistry::registerFactory(QLatin1String(name), [] { return new Window; });
}

} // namespace

void RegisterSearchWindows()
{
    registerSearch<frmInvoiceSearch>("frmInvoiceSearch");
    registerSearch<frmQuotationSearch>("frmQuotationSearch");
    registerSearch<frmCustomerSearch>("frmCustomerSearch");
    registerSearch<frmSalesPersonSearch>("frmSalesPersonSearch");
    registerSearch<frmSupplierSearch>("frmSupplierSearch");
    registerSearch<frmProductSearch>("frmProductSearch");
}
