#pragma once

#include "CsvImport.h"

#include "WizardLayout.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Step 1 of the import: the data list to import into, the CSV file, the
// sample lists; OK runs the import and shows step 2 with its results.
class frmImportWizard1 : public QDialog
{
    Q_OBJECT
public:
    explicit frmImportWizard1(QWidget* parent = nullptr);

    // Opens a sample list with its associated program; message 1301 when
    // that fails.
    bool ProcessOpenSampleListCommand(const QString& sSampleListPathAndFileName);
    // Where a sample list lives: the Db folder of the program, also while an
    // archive elsewhere is open.
    static QString sampleListPath(const QString& fileName);

    QLabel* Label2 = nullptr;
    QComboBox* cboImportWizardDataTable = nullptr;
    QLineEdit* txtImportFilePathAndName = nullptr;
    QPushButton* cmdBrowseArchivePathAndName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblSampleProductList = nullptr;
    QLabel* lblSampleSupplierList = nullptr;
    QLabel* lblSampleSalesPersonList = nullptr;
    QLabel* lblSampleCustomerList = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QLabel* sampleLink(const char* name, const QString& text, const QString& fileName, int left,
                       const QLabel* previous);
    void browse();
    void runOK();
    void ProcessImportCommand();
    // Runs the import into tableName and writes the error log when a line
    // failed; keeps the counts. `logError` is set when the log could not be written.
    CsvImport::Result ImportDataFile(const QString& path, const QString& tableName,
                                     QString* logError);

    int m_imported = 0;
    int m_failed = 0;
};
