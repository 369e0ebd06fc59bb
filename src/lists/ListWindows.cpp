/*
 * Registers one factory per list kind so the window registry can build list windows by name; the
 * start list is then opened through the same "view ... list" command path.
 */
#include "ListWindows.h"

#include "ListDefinitions.h"
#include "ListWindow.h"
#include "WindowRegistry.h"

void RegisterListWindows()
{
    using Kind = ListDefinition::Kind;
    for (Kind kind : {Kind::Invoice, Kind::Quotation, Kind::Product, Kind::Supplier,
                      Kind::SalesPerson, Kind::Customer}) {
        WindowRegistry::registerFactory(listDefinition(kind).windowName,
                                        [kind] { return new ListWindow(listDefinition(kind)); });
    }
}

void ShowStartList(const QString& listName)
{
    RegisterListWindows();
    // Lower-casing turns "Customer" into the command "view customer list".
    OpenListWindow(QStringLiteral("view %1 list").arg(listName.toLower()));
}
