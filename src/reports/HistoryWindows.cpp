/*
 * Registers the two history windows by name, plus the list commands that open them, and opens a
 * history window for a list's selected entity. A command handler maps the list's kind to a data
 * source name and passes the call's key and name to OpenHistoryWindow. That function creates the
 * window, sets its four members as properties, places it offset from the opener and shows it
 * modal.
 */
#include "HistoryWindows.h"

#include "ListCommandRegistry.h"
#include "ListDefinition.h"
#include "ListWindow.h"
#include "WindowRegistry.h"
#include "frmHistory.h"
#include "frmQuotationHistory.h"

#include <QPoint>

namespace {

// The kind of entity a list's rows are, as the history windows name it.
QString dataSourceOf(const ListWindow& list)
{
    switch (list.definition().kind) {
    case ListDefinition::Kind::Customer:
        return QStringLiteral("Customer");
    case ListDefinition::Kind::SalesPerson:
        return QStringLiteral("SalesPerson");
    case ListDefinition::Kind::Product:
        return QStringLiteral("Product");
    case ListDefinition::Kind::Invoice:
    case ListDefinition::Kind::Quotation:
    case ListDefinition::Kind::Supplier:
        // Lists without a history get an empty data source, which the window then has to reject as
        // an unknown kind.
        break;
    }
    return QString();
}

ListCommandRegistry::Handler opener(const QString& windowName)
{
    // windowName is captured by value, so the handler stays valid after opener returns.
    return [windowName](ListWindow& list, const ListCommandRegistry::Call& call) {
        OpenHistoryWindow(windowName, dataSourceOf(list), call.key, call.name, &list);
    };
}

} // namespace

void RegisterHistoryWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmHistory"), [] { return new frmHistory; });
    WindowRegistry::registerFactory(QStringLiteral("frmQuotationHistory"),
                                    [] { return new frmQuotationHistory; });
    ListCommandRegistry::registerOperation(
        QStringLiteral("ShowTransactionHistory"), opener(QStringLiteral("frmHistory")),
        {QStringLiteral("frmCustomerList"), QStringLiteral("frmSalesPersonList"),
         QStringLiteral("frmProductList")});
    // Quotation history is offered on the customer and salesperson lists only, matching the two
    // quotation reports.
    ListCommandRegistry::registerOperation(
        QStringLiteral("ShowQuotationHistory"), opener(QStringLiteral("frmQuotationHistory")),
        {QStringLiteral("frmCustomerList"), QStringLiteral("frmSalesPersonList")});
}

void OpenHistoryWindow(const QString& windowName, const QString& dataSource, const QString& key,
                       const QString& name, QWidget* opener)
{
    // An empty key opens nothing.
    if (key.isEmpty())
        return;
    QWidget* history = WindowRegistry::create(windowName);
    if (!history)
        return;
    history->setProperty("msDataSource", dataSource);
    history->setProperty("msRetrievalMode", QStringLiteral("InternalUniqueId"));
    history->setProperty("msIdentificationID", key);
    history->setProperty("msSelectedItemName", name);
    // Placed 300 units right of and below the opener: an opener at (100, 50) puts the window at
    // (400, 350). Without an opener the position is left as created.
    if (opener)
        WindowRegistry::moveTo(history, WindowRegistry::positionOf(opener) + QPoint(300, 300));
    ShowModalWindow(history);
}
