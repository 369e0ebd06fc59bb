/*
 * Builds the report viewer window, keeps one instance per report definition it may show, and runs,
 * shows, prints and exports the report named when the window was made. The constructor keeps
 * AppGlobals::CurrentReportName only when it is in reportNames(); report() resolves that name
 * through instance(), which caches each instance it makes and records load errors. viewReport()
 * must succeed before showModal() or showModeless() shows the window; when it fails, both unload
 * the window. Export, Print and Setup Header each hold an OwnDialog, whose counter makes done()
 * ignore close requests until their dialogs return.
 */
#include "frmReportPreview.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "ControlPartNames.h"
#include "FileDialogs.h"
#include "ModalProgress.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportPreviewWidget.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// Auto-default is off so that only the button set as default (Print Report) answers Enter,
// whichever button has focus.
QPushButton* button(const QString& name, const QString& text, int left, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // Every button shares the top edge of 9960 twips and a size of 1575 by 375; the callers' left
    // edges step by 1680 (6840, 8520, 10200, 11880), which leaves a 105-twip gap between buttons.
    b->setGeometry(Twips::toPixels(QRect(left, 9960, 1575, 375)));
    return b;
}

} // namespace

// Holds the window open while one of its dialogs runs.
class frmReportPreview::OwnDialog
{
public:
    // The count rises for as long as this guard lives, so done() refuses to close the window
    // meanwhile.
    explicit OwnDialog(frmReportPreview* window) : m_window(window)
    {
        ++m_window->m_ownDialogsOpen;
    }
    ~OwnDialog()
    {
        // The QPointer is null when the window was destroyed while the dialog ran, so the freed
        // window is never touched.
        if (m_window)
            --m_window->m_ownDialogsOpen;
    }
    OwnDialog(const OwnDialog&) = delete;
    OwnDialog& operator=(const OwnDialog&) = delete;
    // False once the window is gone, e.g. with its parent.
    bool windowAlive() const { return !m_window.isNull(); }

private:
    QPointer<frmReportPreview> m_window;
};

// CustomizeWindowHint with only the title, system menu and close hints gives a frame without
// minimize or maximize buttons.
frmReportPreview::frmReportPreview(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    // Registered so that WindowRegistry::unload can remove it when viewing fails.
    WindowRegistry::registerWindow(this, QStringLiteral("frmReportPreview"));
    setWindowTitle(QStringLiteral("Preview Report"));
    // 13485 by 10425 twips; the viewer takes the top 9855, and the button strip sits below it at
    // 9960.
    setFixedSize(Twips::toPixels(QSize(13485, 10425)));

    crViewer = new ReportPreviewWidget(this);
    crViewer->setObjectName(QStringLiteral("crViewer"));
    crViewer->setAccessibleName(QStringLiteral("Report pages"));
    crViewer->setGeometry(Twips::toPixels(QRect(0, 0, 13455, 9855)));

    cmdSetupHeader =
        button(QStringLiteral("cmdSetupHeader"), QStringLiteral("&Setup Header"), 6840, this);
    // Hidden, but its slot stays connected, so showing the button is enough to make it work.
    cmdSetupHeader->setVisible(false);
    cmdExport = button(QStringLiteral("cmdExport"), QStringLiteral("&Export"), 8520, this);
    cmdPrintReport =
        button(QStringLiteral("cmdPrintReport"), QStringLiteral("&Print Report"), 10200, this);
    cmdPrintReport->setDefault(true);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"), 11880, this);

    connect(cmdSetupHeader, &QPushButton::clicked, this, &frmReportPreview::setupHeader);
    connect(cmdExport, &QPushButton::clicked, this, &frmReportPreview::exportReport);
    connect(cmdPrintReport, &QPushButton::clicked, this, &frmReportPreview::printReport);
    // Close goes through reject() and therefore through the overridden done(), so it is ignored
    // while an own dialog runs.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    NameControlsByCaptions(this);

    // A name outside the list leaves m_reportName empty, and viewReport() then shows an empty
    // viewer and returns true.
    if (reportNames().contains(AppGlobals::CurrentReportName))
        m_reportName = AppGlobals::CurrentReportName;

    // Centred on the primary screen's available area; with no screen the window keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmReportPreview::~frmReportPreview() = default;

const QStringList& frmReportPreview::reportNames()
{
    static const QStringList names = {
        QStringLiteral("crpInvoiceBrief"),
        QStringLiteral("crpQuotationProductDetails"),
        QStringLiteral("crpSalesReportBriefTimeSpan"),
        QStringLiteral("crpSalesReportDetailTimeSpan"),
        QStringLiteral("crpPerReportCustomerBrief"),
        QStringLiteral("crpPerReportCustomerDetail"),
        QStringLiteral("crpPerReportSalesPersonBrief"),
        QStringLiteral("crpPerReportSalesPersonDetail"),
        QStringLiteral("crpPerReportProductBrief"),
        QStringLiteral("crpPerReportProductDetail"),
        QStringLiteral("crpPerReportProductCategoryBrief"),
        QStringLiteral("crpPerReportProductCategoryDetail"),
        QStringLiteral("crpPerReportDateBrief"),
        QStringLiteral("crpPerReportDateDetail"),
        QStringLiteral("crpPerReportMonthBrief"),
        QStringLiteral("crpPerReportMonthDetail"),
        QStringLiteral("crpQuotationReportCustomerBrief"),
        QStringLiteral("crpQuotationReportCustomerDetail"),
        QStringLiteral("crpQuotationReportSalesPersonBrief"),
        QStringLiteral("crpQuotationReportSalesPersonDetail"),
        QStringLiteral("crpListInvoice"),
        QStringLiteral("crpListQuotation"),
        QStringLiteral("crpListProduct"),
        QStringLiteral("crpListSupplier"),
        QStringLiteral("crpListSalesPerson"),
        QStringLiteral("crpListCustomer"),
    };
    return names;
}

// An unknown name fails without recording an error, so instanceError() then gives a default
// ReportError. A made instance is kept for the window's lifetime and returned on every later call;
// a failed load is recorded and retried on the next call, and a success clears the stale error.
ReportInstance* frmReportPreview::instance(const QString& definitionName)
{
    if (!reportNames().contains(definitionName))
        return nullptr;
    auto found = m_instances.find(definitionName);
    if (found != m_instances.end())
        return found->second.get();
    ReportError error;
    std::unique_ptr<ReportInstance> made = ReportInstance::create(definitionName, &error);
    if (!made) {
        m_errors.insert(definitionName, error);
        return nullptr;
    }
    m_errors.remove(definitionName);
    return m_instances.emplace(definitionName, std::move(made)).first->second.get();
}

ReportError frmReportPreview::instanceError(const QString& definitionName) const
{
    // QHash::value gives a default-constructed ReportError for a name that has no entry.
    return m_errors.value(definitionName);
}

bool frmReportPreview::viewReport()
{
    // No report is not a failure: the viewer is cleared and the window may still be shown.
    if (m_reportName.isEmpty()) {
        crViewer->setDocument(nullptr);
        return true;
    }
    // The busy pointer is released before each failure message, so the message box shows the
    // normal pointer.
    BusyPointer busy;
    ReportInstance* shown = report();
    if (!shown) {
        busy.release();
        ShowReportFailure(QStringLiteral("The report %1 cannot be loaded.").arg(m_reportName),
                          instanceError(m_reportName));
        return false;
    }
    ReportInstance::RunResult result;
    {
        // The run sits in its own scope so that the progress window closes before any failure
        // message appears.
        ModalProgress progress(QStringLiteral("Preparing the report…"));
        result = shown->run();
    }
    if (!result.ok()) {
        // Clears the earlier pages, so a failed rerun never leaves the previous report on view.
        crViewer->setDocument(nullptr);
        busy.release();
        ShowReportFailure(QStringLiteral("The report cannot be shown."), result.error);
        return false;
    }
    crViewer->setDocument(result.document);
    crViewer->setZoom(2);
    return true;
}

void frmReportPreview::stayWithActiveWindow()
{
    // A window with a parent already stays above it, so only a parentless window is tied to the
    // active one.
    if (parentWidget())
        return;
    QWidget* active = QApplication::activeWindow();
    if (!active || active == this || !active->windowHandle())
        return;
    // winId() creates the native window, so windowHandle() is non-null for setTransientParent.
    winId();
    windowHandle()->setTransientParent(active->windowHandle());
}

bool frmReportPreview::showModal()
{
    if (!viewReport()) {
        // The window is unloaded before it is ever shown; the caller must not use it after false.
        WindowRegistry::unload(this);
        return false;
    }
    stayWithActiveWindow();
    ShowModalWindow(this);
    return true;
}

bool frmReportPreview::showModeless()
{
    if (!viewReport()) {
        WindowRegistry::unload(this);
        return false;
    }
    stayWithActiveWindow();
    // The window then deletes itself when it closes, since this call returns at once.
    setAttribute(Qt::WA_DeleteOnClose);
    show();
    raise();
    activateWindow();
    return true;
}

void frmReportPreview::done(int result)
{
    // While any OwnDialog lives, closing by button, Escape or the frame is dropped, not queued.
    if (m_ownDialogsOpen > 0)
        return;
    QDialog::done(result);
}

void frmReportPreview::exportReport()
{
    OwnDialog open(this);
    // An empty path means the file dialog was cancelled; the window may also have been destroyed
    // while the dialog ran, and then nothing more is done.
    const QString path = ShowExportFileDialog(this, QString());
    if (path.isEmpty() || !open.windowAlive())
        return;
    if (ReportInstance* exported = report())
        ExportReportToFile(*exported, path, m_subject);
}

void frmReportPreview::printReport()
{
    OwnDialog open(this);
    if (ReportInstance* printed = report())
        PrintReport(*printed, true, this, m_subject);
}

void frmReportPreview::setupHeader()
{
    OwnDialog open(this);
    // The options window may fail to be made, and then nothing is shown; its category property is
    // set before it is shown.
    QWidget* options = WindowRegistry::create(QStringLiteral("frmOptions"));
    if (!options)
        return;
    options->setProperty("msOptionCategory", QStringLiteral("CompanyInformation"));
    ShowModalWindow(options);
}
