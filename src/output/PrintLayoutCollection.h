#pragma once

#include "PrintLayout.h"

#include <QString>

#include <map>
#include <memory>

// A cache of print layouts keyed by layout name (without regard to case). It
// holds the layouts themselves: a layout stored here is the same object its
// producer and every later reader hold.
class PrintLayoutCollection
{
public:
    struct CaseInsensitiveLess
    {
        bool operator()(const QString& a, const QString& b) const
        {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        }
    };

    std::map<QString, std::shared_ptr<PrintLayout>, CaseInsensitiveLess> colPrintLayout;

    // The layout stored under that name, or nullptr.
    std::shared_ptr<PrintLayout>
    getPrintLayoutFromCollection(const QString& sPrintLayoutName) const;
    // Stores the layout under the name, replacing an entry of that name. The name
    // need not be the layout's own (a fallen-back default is stored under the name
    // that was asked for).
    void AddPrintLayoutToCollection(const QString& sPrintLayoutName,
                                    std::shared_ptr<PrintLayout> clsLayoutObject);
    // Removes the entry of that name, if any.
    void RemovePrintLayoutFromCollection(const QString& sPrintLayoutName);
};
