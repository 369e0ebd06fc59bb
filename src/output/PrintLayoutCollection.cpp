/*
 * Looks up, stores and removes layouts by name in the case-insensitive map. The layouts are handed
 * back as shared owners, not copies.
 */
#include "PrintLayoutCollection.h"

std::shared_ptr<PrintLayout>
PrintLayoutCollection::getPrintLayoutFromCollection(const QString& sPrintLayoutName) const
{
    const auto it = colPrintLayout.find(sPrintLayoutName);
    return it == colPrintLayout.end() ? nullptr : it->second;
}

void PrintLayoutCollection::AddPrintLayoutToCollection(const QString& sPrintLayoutName,
                                                       std::shared_ptr<PrintLayout> clsLayoutObject)
{
    // The erase comes first because emplace leaves an existing key alone. Storing "Invoice" and
    // then "INVOICE" leaves one entry holding the second layout.
    colPrintLayout.erase(sPrintLayoutName);
    colPrintLayout.emplace(sPrintLayoutName, std::move(clsLayoutObject));
}

void PrintLayoutCollection::RemovePrintLayoutFromCollection(const QString& sPrintLayoutName)
{
    colPrintLayout.erase(sPrintLayoutName);
}
