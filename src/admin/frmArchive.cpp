/*
 * Builds the archive window and carries out its command. The constructor lays out the date box,
 * the path box with Browse..., and two removal boxes through the WizardLayout helpers. browse()
 * fills the path box and records in m_replaceAgreed whether the chosen file already exists.
 * runOK() checks the dates, then runs ProcessArchiveCommand with the window disabled, and closes
 * the window whatever the outcome. ProcessArchiveCommand packs the window's choices into a
 * DocumentArchive::Request and reports a failure through TellDatabaseTrouble when a DbFailure came
 * back, otherwise in a plain message box.
 */
#include "frmArchive.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "ControlPartNames.h"
#include "DatabaseTrouble.h"
#include "DateBoxes.h"
#include "DateText.h"
#include "FileDialogs.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalProgress.h"
#include "Twips.h"
#include "WizardLayout.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmArchive::frmArchive(QWidget* parent) : QDialog(parent)
{
    setUpWizardWindow(this, QStringLiteral("frmArchive"),
                      QStringLiteral("Archive of Invoice and Quotation"));

    lblArchiveDate = addWizardCaption(
        this, QStringLiteral("lblArchiveDate"),
        QStringLiteral(
            "Archive Invoice and Quotation with Order Date or Quotation Date order than:"),
        {120, 120});

    dtpOrderOrQuotationDate = new DateBox(this);
    dtpOrderOrQuotationDate->setObjectName(QStringLiteral("dtpOrderOrQuotationDate"));
    dtpOrderOrQuotationDate->setGeometry(Twips::toPixels(QRect(120, 360, 2415, 315)));
    lblArchiveDate->setBuddy(dtpOrderOrQuotationDate);

    const WizardPath path = addWizardPath(this, QStringLiteral("txtArchivePathAndName"),
                                          QStringLiteral("Archive file"));
    txtArchivePathAndName = path.box;
    // The box starts with the text of message 802 instead of being empty; ProcessArchiveCommand
    // treats that text the same as an empty box.
    txtArchivePathAndName->setText(MessageText(802));
    // Puts the caret at the start, so a starting text wider than the box shows its beginning.
    txtArchivePathAndName->setCursorPosition(0);
    cmdBrowseArchivePathAndName = path.browse;
    connect(cmdBrowseArchivePathAndName, &QPushButton::clicked, this, [this] { browse(); });

    // Both boxes start ticked (see removalBox), one under the other at 1200 and 1440 twips, 240
    // twips apart.
    chkRemoveInvoice = removalBox(QStringLiteral("chkRemoveInvoice"),
                                  QStringLiteral("Remove Invoice from the current database after "
                                                 "archiving"),
                                  1200);
    chkRemoveQuotation = removalBox(QStringLiteral("chkRemoveQuotation"),
                                    QStringLiteral("Remove Quotation from current database after "
                                                   "archiving"),
                                    1440);

    const WizardFoot foot = addWizardFoot(this);
    cmdOK = foot.ok;
    cmdCancel = foot.cancel;
    connect(cmdOK, &QPushButton::clicked, this, [this] { runOK(); });

    // Only the date caption is measured. When it runs past the edge, Browse..., OK and Cancel move
    // right by the overflow, and the path box widens by it.
    fitWizardWidth(this, {lblArchiveDate}, {cmdBrowseArchivePathAndName, cmdOK, cmdCancel},
                   txtArchivePathAndName, foot.lines);

    // The tab order follows the layout from top to bottom, ending on OK and then Cancel.
    setTabOrder(dtpOrderOrQuotationDate, txtArchivePathAndName);
    setTabOrder(txtArchivePathAndName, cmdBrowseArchivePathAndName);
    setTabOrder(cmdBrowseArchivePathAndName, chkRemoveInvoice);
    setTabOrder(chkRemoveInvoice, chkRemoveQuotation);
    setTabOrder(chkRemoveQuotation, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    dtpOrderOrQuotationDate->setFocus();
    NameControlsByCaptions(this);
}

QCheckBox* frmArchive::removalBox(const QString& name, const QString& text, int top)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    // Each box starts at 120 twips and is 5775 twips wide, so it ends at 5895, inside the
    // 6000-twip window.
    box->setGeometry(Twips::toPixels(QRect(120, top, 5775, 255)));
    box->setChecked(true);
    return box;
}

QString frmArchive::defaultArchiveName(const QDate& date)
{
    // The date goes through DateText and FormatDateText, the same DateText path that
    // request.cutoff takes from the same box in ProcessArchiveCommand.
    return QStringLiteral("Archive (") + FormatDateText(DateText::fromDate(date)) +
           QLatin1Char(')');
}

void frmArchive::browse()
{
    // The suggested file name is built from the date, so Browse does nothing while
    // DateBoxesHoldDates fails.
    if (!DateBoxesHoldDates(this))
        return;
    const QString path =
        ShowArchiveFileDialog(this, false, defaultArchiveName(dtpOrderOrQuotationDate->date()));
    // An empty path means no file was chosen; the box and m_replaceAgreed keep their earlier
    // values.
    if (path.isEmpty())
        return;
    // Set on every choice: a file that does not exist yet resets it to false. The value later
    // travels as request.replaceExisting.
    m_replaceAgreed = QFileInfo::exists(path);
    takeChosenFile(txtArchivePathAndName, cmdOK, path);
}

void frmArchive::runOK()
{
    if (!DateBoxesHoldDates(this))
        return;
    // Disabling the whole window blocks a second OK or Cancel while the archive runs. accept()
    // follows on every path, so the window also closes after a failure message or an empty path.
    setEnabled(false);
    ProcessArchiveCommand();
    setEnabled(true);
    accept();
}

void frmArchive::ProcessArchiveCommand()
{
    // The busy pointer lasts for this scope; each branch releases it before a message box, so the
    // message shows the normal pointer.
    BusyPointer busy;
    const QString path = txtArchivePathAndName->text().trimmed();
    // No file chosen, either a blank box or the untouched starting text: message 801 is shown and
    // nothing is archived.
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
    std::optional<DbFailure> trouble;
    DocumentArchive::Outcome outcome;
    {
        ModalProgress progress(QStringLiteral("Archiving the documents…"), this);
        outcome = DocumentArchive::create(MainConnection(), request, &error, &trouble);
    }
    busy.release();
    // Done shows nothing. Otherwise, a returned DbFailure goes first to TellDatabaseTrouble; the
    // plain error text is shown only when there is no failure or TellDatabaseTrouble returns
    // false.
    if (outcome != DocumentArchive::Outcome::Done &&
        !(trouble && TellDatabaseTrouble(*trouble, error))) {
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), error,
                                                  MessageService::Icon::Exclamation);
    }
}
