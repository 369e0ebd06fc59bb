#include "frmArchive.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DateText.h"
#include "FileDialogs.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalProgress.h"
#include "Twips.h"
#include "WindowRegistry.h"
#include "WizardLayout.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmArchive::frmArchive(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArchive"));
    setWindowTitle(QStringLiteral("Archive of Invoice and Quotation"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(QSize(6000, 2250)));

    lblArchiveDate = new QLabel(
        QStringLiteral(
            "Archive Invoice and Quotation with Order Date or Quotation Date order than:"),
        this);
    lblArchiveDate->setObjectName(QStringLiteral("lblArchiveDate"));
    lblArchiveDate->move(Twips::toPixels(QPoint(120, 120)));
    lblArchiveDate->adjustSize();

    dtpOrderOrQuotationDate = new QDateEdit(QDate::currentDate(), this);
    dtpOrderOrQuotationDate->setObjectName(QStringLiteral("dtpOrderOrQuotationDate"));
    dtpOrderOrQuotationDate->setGeometry(Twips::toPixels(QRect(120, 360, 2415, 315)));
    dtpOrderOrQuotationDate->setCalendarPopup(true);
    lblArchiveDate->setBuddy(dtpOrderOrQuotationDate);

    txtArchivePathAndName = new QLineEdit(this);
    txtArchivePathAndName->setObjectName(QStringLiteral("txtArchivePathAndName"));
    txtArchivePathAndName->setGeometry(Twips::toPixels(QRect(120, 720, 4695, 315)));
    txtArchivePathAndName->setReadOnly(true);
    txtArchivePathAndName->setAccessibleName(QStringLiteral("Archive file"));
    txtArchivePathAndName->setText(MessageText(802));
    txtArchivePathAndName->setCursorPosition(0);

    cmdBrowseArchivePathAndName = new QPushButton(QStringLiteral("Browse..."), this);
    cmdBrowseArchivePathAndName->setObjectName(QStringLiteral("cmdBrowseArchivePathAndName"));
    cmdBrowseArchivePathAndName->setGeometry(Twips::toPixels(QRect(4860, 720, 1095, 375)));
    connect(cmdBrowseArchivePathAndName, &QPushButton::clicked, this, [this] { browse(); });

    chkRemoveInvoice = new QCheckBox(
        QStringLiteral("Remove Invoice from the current database after archiving"), this);
    chkRemoveInvoice->setObjectName(QStringLiteral("chkRemoveInvoice"));
    chkRemoveInvoice->setGeometry(Twips::toPixels(QRect(120, 1200, 5775, 255)));
    chkRemoveInvoice->setChecked(true);

    chkRemoveQuotation = new QCheckBox(
        QStringLiteral("Remove Quotation from current database after archiving"), this);
    chkRemoveQuotation->setObjectName(QStringLiteral("chkRemoveQuotation"));
    chkRemoveQuotation->setGeometry(Twips::toPixels(QRect(120, 1440, 5775, 255)));
    chkRemoveQuotation->setChecked(true);

    const WizardLines lines = addWizardLines(this);
    lneBlack = lines.lneBlack;
    lneWhite = lines.lneWhite;

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::toPixels(QRect(3600, 1800, 1095, 375)));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { runOK(); });

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(Twips::toPixels(QRect(4800, 1800, 1095, 375)));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    fitWizardWidth(this, {lblArchiveDate}, {cmdBrowseArchivePathAndName, cmdOK, cmdCancel},
                   txtArchivePathAndName, lines);

    setTabOrder(dtpOrderOrQuotationDate, txtArchivePathAndName);
    setTabOrder(txtArchivePathAndName, cmdBrowseArchivePathAndName);
    setTabOrder(cmdBrowseArchivePathAndName, chkRemoveInvoice);
    setTabOrder(chkRemoveInvoice, chkRemoveQuotation);
    setTabOrder(chkRemoveQuotation, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    WindowRegistry::moveTo(this,
                           {AppGlobals::ListWindowLeft + 300, AppGlobals::ListWindowTop + 300});
    dtpOrderOrQuotationDate->setFocus();
}

QString frmArchive::defaultArchiveName(const QDate& date)
{
    return QStringLiteral("Archive (") + FormatDateText(DateText::fromDate(date)) +
           QLatin1Char(')');
}

void frmArchive::browse()
{
    const QString path =
        ShowArchiveFileDialog(this, false, defaultArchiveName(dtpOrderOrQuotationDate->date()));
    if (path.isEmpty())
        return;
    txtArchivePathAndName->setText(path);
    m_replaceAgreed = QFileInfo::exists(path);
}

void frmArchive::runOK()
{
    setEnabled(false);
    ProcessArchiveCommand();
    setEnabled(true);
    accept();
}

void frmArchive::ProcessArchiveCommand()
{
    BusyPointer busy;
    const QString path = txtArchivePathAndName->text().trimmed();
    if (path.isEmpty() || path == MessageText(802)) {
        busy.release();
        ShowMessage(801, false);
        return;
    }
    DocumentArchive::Request request;
    request.archivePath = path;
    request.cutoff = DateText::fromDate(dtpOrderOrQuotationDate->date());
    request.removeInvoices = chkRemoveInvoice->isChecked();
    request.removeQuotations = chkRemoveQuotation->isChecked();
    request.replaceExisting = m_replaceAgreed;
    QString error;
    DocumentArchive::Outcome outcome;
    {
        ModalProgress progress(QStringLiteral("Archiving the documents…"), this);
        outcome = DocumentArchive::create(MainConnection(), request, &error);
    }
    busy.release();
    if (outcome != DocumentArchive::Outcome::Done) {
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), error,
                                                  MessageService::Icon::Exclamation);
    }
}
