/*
 * Runs the first import step. The user picks a data list and a CSV file, and may open the sample
 * lists through link labels. OK goes through runOK to ProcessImportCommand, which checks the path
 * and calls ImportDataFile. ImportDataFile runs CsvImport under a progress window, keeps the
 * counts in m_imported and m_failed, and writes the error log when lines failed. A finished run
 * opens frmImportWizard2 with those counts and closes this step once that window returns. A run
 * that did not finish is reported, and this window stays open for another try.
 */
#include "frmImportWizard1.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "DatabaseTrouble.h"
#include "FileDialogs.h"
#include "ImportErrorLog.h"
#include "LinkLabel.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalProgress.h"
#include "OptionsRecord.h"
#include "Twips.h"
#include "WindowRegistry.h"
#include "WizardLayout.h"
#include "frmImportWizard2.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

void showProblem(const QString& text)
{
    MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                              MessageService::Icon::Exclamation);
}

} // namespace

frmImportWizard1::frmImportWizard1(QWidget* parent) : QDialog(parent)
{
    setUpWizardWindow(this, QStringLiteral("frmImportWizard1"),
                      QStringLiteral("Import Data Entry Step 1"));

    Label2 = addWizardCaption(this, QStringLiteral("Label2"),
                              QStringLiteral("Import from file to the following data list : "),
                              {120, 120});

    cboImportWizardDataTable = new QComboBox(this);
    cboImportWizardDataTable->setObjectName(QStringLiteral("cboImportWizardDataTable"));
    cboImportWizardDataTable->setGeometry(Twips::toPixels(QRect(120, 360, 2415, 315)));
    Label2->setBuddy(cboImportWizardDataTable);

    const WizardPath path = addWizardPath(this, QStringLiteral("txtImportFilePathAndName"),
                                          QStringLiteral("File to import"));
    txtImportFilePathAndName = path.box;
    cmdBrowseArchivePathAndName = path.browse;
    connect(cmdBrowseArchivePathAndName, &QPushButton::clicked, this, [this] { browse(); });

    Label1 = addWizardCaption(this, QStringLiteral("Label1"),
                              QStringLiteral("Sample Data List (CSV Format)"), {120, 1200});

    // The four links share one row at 1440 twips. Each one is passed the link before it, so
    // sampleLink can push it right when a wide font would make them overlap.
    lblSampleProductList = sampleLink("lblSampleProductList", QStringLiteral("Product List"),
                                      QStringLiteral("product.csv"), 120, nullptr);
    lblSampleSupplierList = sampleLink("lblSampleSupplierList", QStringLiteral("Supplier List"),
                                       QStringLiteral("supplier.csv"), 1080, lblSampleProductList);
    lblSampleSalesPersonList =
        sampleLink("lblSampleSalesPersonList", QStringLiteral("Salesperson List"),
                   QStringLiteral("salesperson.csv"), 2040, lblSampleSupplierList);
    lblSampleCustomerList =
        sampleLink("lblSampleCustomerList", QStringLiteral("CustomerList"),
                   QStringLiteral("customer.csv"), 3360, lblSampleSalesPersonList);

    const WizardFoot foot = addWizardFoot(this);
    cmdOK = foot.ok;
    cmdCancel = foot.cancel;
    connect(cmdOK, &QPushButton::clicked, this, [this] { runOK(); });

    fitWizardWidth(this,
                   {Label2, lblSampleProductList, lblSampleSupplierList, lblSampleSalesPersonList,
                    lblSampleCustomerList},
                   {cmdBrowseArchivePathAndName, cmdOK, cmdCancel}, txtImportFilePathAndName,
                   foot.lines);

    setTabOrder(cboImportWizardDataTable, txtImportFilePathAndName);
    setTabOrder(txtImportFilePathAndName, cmdBrowseArchivePathAndName);
    setTabOrder(cmdBrowseArchivePathAndName, lblSampleProductList);
    setTabOrder(lblSampleProductList, lblSampleSupplierList);
    setTabOrder(lblSampleSupplierList, lblSampleSalesPersonList);
    setTabOrder(lblSampleSalesPersonList, lblSampleCustomerList);
    setTabOrder(lblSampleCustomerList, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // The path box starts with the text of message 803, which ProcessImportCommand treats as no
    // file chosen.
    FillComboBoxFromSettings(cboImportWizardDataTable, QStringLiteral("ImportWizardDataList"));
    txtImportFilePathAndName->setText(MessageText(803));
    txtImportFilePathAndName->setCursorPosition(0);
    cboImportWizardDataTable->setFocus();
    NameControlsByCaptions(this);
}

QLabel* frmImportWizard1::sampleLink(const char* name, const QString& text, const QString& fileName,
                                     int left, const QLabel* previous)
{
    auto* label = new LinkLabel(text, fileName, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(QStringLiteral("Open the sample %1").arg(fileName));
    // A font wider than the one the places were made for would make the
    // links overlap: each starts after the one before it.
    QPoint place = Twips::toPixels(QPoint(left, 1440));
    // Example: Supplier List is placed at 1080 twips. If Product List already ends past 840 twips,
    // Supplier List starts 240 twips after that end instead.
    if (previous)
        place.setX(qMax(place.x(), previous->geometry().right() + Twips::toPixels(240)));
    // adjustSize runs before returning because the next call reads this label's
    // geometry().right(). Without it, that right edge would not match the text.
    label->move(place);
    label->adjustSize();
    // fileName is captured by value, so each link opens its own sample from the program's folder.
    connect(label, &QLabel::linkActivated, this,
            [this, fileName] { ProcessOpenSampleListCommand(sampleListPath(fileName)); });
    return label;
}

QString frmImportWizard1::sampleListPath(const QString& fileName)
{
    // The folder string is joined directly to the name with no separator added, so it must already
    // end in one.
    return AppGlobals::defaultDatabaseFolder() + fileName;
}

bool frmImportWizard1::ProcessOpenSampleListCommand(const QString& sSampleListPathAndFileName)
{
    // Returns what OpenWithShell returns. Message 1301 and the bare file name are handed to it for
    // the failure case.
    return OpenWithShell(this, sSampleListPathAndFileName, 1301,
                         QFileInfo(sSampleListPathAndFileName).fileName());
}

void frmImportWizard1::browse()
{
    const QString path = ShowCSVFileDialog(this);
    if (!path.isEmpty())
        takeChosenFile(txtImportFilePathAndName, cmdOK, path);
}

void frmImportWizard1::runOK()
{
    // The window stays disabled only during the import. ProcessImportCommand enables it again on
    // every path, and does so before any message box. Unlike the archive window, this one is not
    // accepted here.
    setEnabled(false);
    ProcessImportCommand();
}

void frmImportWizard1::ProcessImportCommand()
{
    BusyPointer busy;
    const QString path = txtImportFilePathAndName->text().trimmed();
    // A blank box or the untouched starting text: message 804 is shown and nothing runs.
    if (path.isEmpty() || path == MessageText(803)) {
        busy.release();
        ShowMessage(804, false);
        setEnabled(true);
        return;
    }
    const QString tableName = GetSelectedSettingFieldName(cboImportWizardDataTable);
    QString logError;
    const CsvImport::Result result = ImportDataFile(path, tableName, &logError);
    busy.release();
    setEnabled(true);
    // A run that did not finish imported nothing. This window stays open and step 2 is not shown.
    if (result.status != CsvImport::Status::Finished) {
        // A file the database cannot write to is named with its cure; the line is not at fault.
        if (!result.failure ||
            !TellDatabaseTrouble(*result.failure, QStringLiteral("Nothing was imported.")))
            showProblem(result.error + QStringLiteral("\n\nNothing was imported."));
        return;
    }
    // A log that could not be written is reported, but the import still counts as done. Step 2
    // learns of it through mbErrorLogWritten.
    if (!logError.isEmpty()) {
        showProblem(QStringLiteral("The error log %1 could not be written: %2")
                        .arg(AppGlobals::ImportErrorLogPath, logError));
    }

    // Step 2 is a child of this window. Its public values are set before ShowModalWindow because
    // its showEvent reads them on the first show.
    auto* step2 = new frmImportWizard2(this);
    step2->msDataListName = cboImportWizardDataTable->currentText();
    step2->mnNumberOfSuccessfulImportEntry = m_imported;
    step2->mnNumberOfFailedImportEntry = m_failed;
    step2->mbErrorLogWritten = logError.isEmpty();
    WindowRegistry::registerWindow(step2, step2->objectName());
    // The QPointer becomes null if this window is destroyed while step 2 runs modally. accept() is
    // then skipped instead of being called on a deleted object.
    QPointer<frmImportWizard1> self = this;
    ShowModalWindow(step2);
    if (self)
        accept();
}

CsvImport::Result frmImportWizard1::ImportDataFile(const QString& path, const QString& tableName,
                                                   QString* logError)
{
    // The counts are reset first, so a run that did not finish leaves both at zero.
    m_imported = 0;
    m_failed = 0;
    CsvImport::Result result;
    {
        ModalProgress progress(QStringLiteral("Importing the records…"), this);
        result = CsvImport::run(MainConnection(), path, tableName);
    }
    // A run that did not finish returns early, so neither the counts nor the error log are
    // touched.
    if (result.status != CsvImport::Status::Finished)
        return result;
    m_imported = result.imported;
    m_failed = result.failed;
    // The log is written only when at least one line failed. In a run with no failures, logError
    // stays empty and step 2 gets mbErrorLogWritten true.
    if (result.failed > 0) {
        const QString logPath = AppGlobals::ImportErrorLogPath;
        const QStringList lines =
            ImportErrorLog::lines(tableName, logPath, result, QDateTime::currentDateTime());
        ImportErrorLog::write(logPath, lines, logError);
    }
    return result;
}
