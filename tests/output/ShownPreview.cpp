/*
 * Records what a modal report preview showed while a caller's action runs. A zero-interval timer
 * scans the registered windows for a visible, modal frmReportPreview. When it finds one, it copies
 * the report name, the paper size and orientation, and the rendered document, then rejects the
 * dialog. texts and text later read object texts from that kept document.
 */
#include "ShownPreview.h"

#include "ReportInstance.h"
#include "ReportPreviewWidget.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

#include <QTimer>

ShownPreview ShownPreview::capture(const std::function<void()>& action)
{
    ShownPreview result;
    QTimer poll;
    poll.setInterval(0);
    // The action is meant to block in the preview's modal loop, and that loop delivers these
    // timeouts. Stopping the timer first keeps a later timeout from capturing again, and rejecting
    // the dialog lets the action return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : WindowRegistry::windowsNamed(QStringLiteral("frmReportPreview"))) {
            auto* preview = qobject_cast<frmReportPreview*>(w);
            if (!preview || !preview->isVisible() || !preview->isModal())
                continue;
            poll.stop();
            result.shown = true;
            result.reportName = preview->reportName();
            if (ReportInstance* report = preview->report()) {
                result.paperSize = report->paperSize();
                result.orientation = report->orientation();
            }
            result.document = preview->crViewer->document();
            preview->reject();
            return;
        }
    });
    poll.start();
    action();
    // If no modal preview appeared during the action, the timer stops here and result keeps shown
    // false and a null document.
    poll.stop();
    return result;
}

QStringList ShownPreview::texts(const QString& objectName) const
{
    QStringList out;
    if (!document)
        return out;
    for (const ReportPage& page : document->pages)
        out += page.textsOf(objectName);
    return out;
}

QString ShownPreview::text(const QString& objectName) const
{
    // value(0) gives a null QString when no object of that name printed, or when there is no
    // document.
    return texts(objectName).value(0);
}
