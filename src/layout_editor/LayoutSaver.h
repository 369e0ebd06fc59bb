#pragma once

#include <QString>

#include <memory>

class LayoutCanvas;
class PrintLayout;

// The editor's "save layout": writes the canvas under the name typed in the name
// box. The same name (any case, blanks around it ignored) saves the layout in
// place; another name, after the user's confirmation, saves a copy under that
// name, so that the layout opened keeps its last saved state. Every question and
// failure goes through the message service.
class LayoutSaver
{
public:
    struct Result
    {
        // The name the editor now works on.
        QString name;
        // The layout the editor now works on: the saved one, or the one passed in
        // when nothing was saved.
        std::shared_ptr<PrintLayout> layout;
        bool saved = false;
    };

    static Result save(const LayoutCanvas& canvas, const QString& typedName,
                       const QString& currentName, const QString& layoutType,
                       const std::shared_ptr<PrintLayout>& layout);

    // True when a layout of that name has rows in the kind's table.
    static bool layoutExists(const QString& layoutType, const QString& name);
};
