#pragma once

#include "ReportError.h"
#include "ReportOutput.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QPushButton;
class ReportInstance;
class ReportPreviewWidget;

// The report viewer window. Each producer makes a window of its own, names
// the report in AppGlobals::CurrentReportName before making it, prepares that
// report's instance and shows the window: modal for listings and reports,
// modal or modeless for documents. The window keeps the name it was made
// for, so its Export and Print always work on the report it shows, whatever
// another producer names later.
class frmReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmReportPreview(QWidget* parent = nullptr);
    ~frmReportPreview() override;

    // The 26 report definitions a window holds, in the order names are compared.
    static const QStringList& reportNames();

    // The report this window shows and exports; "" when the name it was made
    // for is none of reportNames().
    QString reportName() const { return m_reportName; }

    // This window's instance of a definition, made on first use; nullptr for a
    // name not in reportNames() or a definition that cannot be loaded (the
    // reason is then in instanceError()).
    ReportInstance* instance(const QString& definitionName);
    ReportError instanceError(const QString& definitionName) const;
    // The instance of reportName().
    ReportInstance* report() { return instance(m_reportName); }
    // What a failure of its Export or Print Report calls the report ("Invoice INV0001").
    void setSubject(const QString& subject) { m_subject = subject; }

    // Runs the report afresh and shows its pages, the whole page in view.
    // A failure is shown to the user and leaves the viewer empty.
    bool viewReport();
    // Both take the window: it is unloaded when it closes, or at once (with
    // false) when the report cannot be viewed.
    // Views the report and shows the window modal; returns when it has closed.
    bool showModal();
    // Views the report and shows the window beside its opener; returns at once.
    bool showModeless();

    ReportPreviewWidget* crViewer = nullptr;
    QPushButton* cmdSetupHeader = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdPrintReport = nullptr;
    QPushButton* cmdClose = nullptr;

public slots:
    void exportReport();
    void printReport();
    // Ignored while one of this window's own dialogs or its export runs: they
    // run inside the window and need it until they return.
    void done(int result) override;

private:
    class OwnDialog;
    void setupHeader();
    // A window made without a parent stays above the window that was active
    // when it was shown, and out of the task bar, without belonging to it: a
    // modeless preview outlives the editor that opened it.
    void stayWithActiveWindow();

    QString m_reportName;
    QString m_subject = kTheReport;
    std::map<QString, std::unique_ptr<ReportInstance>> m_instances;
    QHash<QString, ReportError> m_errors;
    int m_ownDialogsOpen = 0;
};
