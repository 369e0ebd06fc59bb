#pragma once

#include "WizardLayout.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// Step 2 of the import: how many lines were imported and how many failed,
// with the way to the error log when any failed. The opener sets the three
// public values before showing the window; the labels take them when it shows.
class frmImportWizard2 : public QDialog
{
    Q_OBJECT
public:
    explicit frmImportWizard2(QWidget* parent = nullptr);

    QString msDataListName;
    int mnNumberOfSuccessfulImportEntry = 0;
    int mnNumberOfFailedImportEntry = 0;
    // False when the run's error log could not be written: the window then
    // offers no older log in its place.
    bool mbErrorLogWritten = true;

    // "Finished importing data to " + the data list's name.
    static QString headingText(const QString& dataListName);
    // "3 entries successfully imported." / "1 entry cannot be imported.":
    // "entries" only above 1.
    static QString successfulText(int count);
    static QString failedText(int count);

    QLabel* lblImportResultsHeading = nullptr;
    QLabel* lblImportSuccessfulResults = nullptr;
    QLabel* lblImportFailedResults = nullptr;
    QLabel* lblErrorLogHint = nullptr;
    QPushButton* cmdOpenErrorLog = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadResults();

    bool m_loaded = false;
    WizardLines m_lines;
};
