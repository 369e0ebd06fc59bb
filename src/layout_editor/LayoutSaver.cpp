/*
 * Checks the name typed for a layout, asks before saving under a different name, and writes a copy
 * of the layout filled from the canvas. save trims the typed name, refuses an empty one (message
 * 1203) or one with control characters (message 1204), and looks up the layout kind from its type.
 * If the name differs from the current one beyond letter case, it asks message 1205, and message
 * 1207 as well when that name already has rows. Only then does it clone the layout, collect the
 * canvas into the clone and write it. Every early return hands back the current name and the
 * layout passed in, with saved false.
 */
#include "LayoutSaver.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "LayoutCanvas.h"
#include "LayoutStore.h"
#include "MessageService.h"
#include "Messages.h"
#include "SqlIdentifier.h"

#include <algorithm>

namespace {

void showFailure(const QString& text)
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                              MessageService::Icon::Exclamation);
}

bool askSaving(int message)
{
    return MessageService::instance().askYesNo(MessageText(1206), MessageText(message),
                                               MessageService::Icon::None, true,
                                               MessageService::NoDrops::Nothing);
}

// Tabs and line breaks would make a name that no list can show.
bool hasControlCharacters(const QString& name)
{
    return std::any_of(name.begin(), name.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

bool LayoutSaver::layoutExists(const QString& layoutType, const QString& name)
{
    const auto kind = LayoutKindFromType(layoutType);
    if (!kind)
        return false;
    // Looks for any row with the name in the kind's table on the options connection. An unknown
    // layout type, or a read that yields no record set, counts as no layout.
    const auto rows = readRecordSet(OptionsConnection(),
                                    QStringLiteral("SELECT 1 FROM %1 WHERE LayoutName = ? LIMIT 1")
                                        .arg(SqlIdentifier::quoted(LayoutTableName(*kind))),
                                    {name});
    return rows && !rows->isEmpty();
}

LayoutSaver::Result LayoutSaver::save(const LayoutCanvas& canvas, const QString& typedName,
                                      const QString& currentName, const QString& layoutType,
                                      const std::shared_ptr<PrintLayout>& layout)
{
    // Every refusal returns this, so the editor keeps its present name and layout.
    const Result unchanged{currentName, layout, false};
    const QString typed = typedName.trimmed();
    if (typed.isEmpty()) {
        ShowMessage(1203);
        return unchanged;
    }
    if (hasControlCharacters(typed)) {
        ShowMessage(1204);
        return unchanged;
    }
    const auto kind = LayoutKindFromType(layoutType);
    if (!kind || !layout) {
        showFailure(QStringLiteral("This layout cannot be saved: \"%1\" is no kind of layout.")
                        .arg(layoutType));
        return unchanged;
    }

    QString name = currentName.trimmed();
    // Only a name that differs beyond letter case leads to questions. Typing "Invoice" for
    // "invoice" saves in place under the current trimmed name, which keeps its own case.
    if (typed.compare(name, Qt::CaseInsensitive) != 0) {
        if (!askSaving(1205))
            return unchanged;
        if (layoutExists(layoutType, typed) && !askSaving(1207))
            return unchanged;
        name = typed;
    }

    BusyPointer busy;
    // The canvas goes into a copy; the layout opened stays as last saved until the
    // copy is written, and stays so for good when it is saved under another name.
    std::shared_ptr<PrintLayout> saved = layout->clone();
    canvas.collectInto(*saved, name);
    if (const DbResult<void> written = SavePrintLayout(*kind, saved); !written) {
        // The busy pointer is released before the failure is reported, so the pointer is normal
        // again while the report is on screen.
        busy.release();
        ReportDatabaseFailure(QStringLiteral("The layout \"%1\" could not be saved.").arg(name),
                              written.failure());
        return unchanged;
    }
    // The clone becomes the layout the editor works on, so later saves and resets start from what
    // was written.
    return Result{name, saved, true};
}
