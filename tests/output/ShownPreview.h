#pragma once

#include "ReportPage.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What a modal report preview showed. capture() runs an action that is to
// show one; the preview is read as it appears and then closed.
class ShownPreview
{
public:
    static ShownPreview capture(const std::function<void()>& action);

    bool shown = false;
    QString reportName;
    int paperSize = 0;
    int orientation = 0;
    std::shared_ptr<const ReportDocument> document;

    // The texts of the objects of that name, page after page.
    QStringList texts(const QString& objectName) const;
    // The one text of an object ("" when it printed none).
    QString text(const QString& objectName) const;
};
