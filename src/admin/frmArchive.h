#pragma once

#include "DocumentArchive.h"

#include "WizardLayout.h"

#include <QDialog>
#include <QString>

class DateBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The archive window: the cut-off date, the archive file, and whether the
// archived invoices and quotations leave the current database. OK makes the
// archive and closes the window.
class frmArchive : public QDialog
{
    Q_OBJECT
public:
    explicit frmArchive(QWidget* parent = nullptr);

    // "Archive (Mar 05, 2024)" for 5 March 2024: the name the save dialog offers.
    static QString defaultArchiveName(const QDate& date);

    // The work of OK: makes the archive from the window's choices, telling
    // the user when no file is chosen or a step fails.
    void ProcessArchiveCommand();

    QLabel* lblArchiveDate = nullptr;
    DateBox* dtpOrderOrQuotationDate = nullptr;
    QLineEdit* txtArchivePathAndName = nullptr;
    QPushButton* cmdBrowseArchivePathAndName = nullptr;
    QCheckBox* chkRemoveInvoice = nullptr;
    QCheckBox* chkRemoveQuotation = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // A ticked box asking to remove the archived documents.
    QCheckBox* removalBox(const QString& name, const QString& text, int top);
    void browse();
    void runOK();

    // The save dialog asked before it returned a file that exists: the user agreed to
    // replace it.
    bool m_replaceAgreed = false;
};
