/*
 * Shows the second import step's results. The constructor builds empty result labels, the rule, a
 * hidden Open Error Log button and OK. The opener fills the public values, and the first showEvent
 * passes them to loadResults, which runs only once because of m_loaded. loadResults sets the
 * texts, fits the width to the heading, and decides between the error-log button and the hint.
 * Open Error Log opens the log at ImportErrorLogPath; OK accepts.
 */
#include "frmImportWizard2.h"

#include "AppGlobals.h"
#include "ControlPartNames.h"
#include "SharedCommands.h"
#include "Twips.h"
#include "WizardLayout.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString entriesText(int count, const QString& tail)
{
    // %1 takes the count; the two-string arg call then fills %2 with the noun and %3 with the tail
    // in one step.
    return QStringLiteral("%1 %2 %3")
        .arg(count)
        .arg(count > 1 ? QStringLiteral("entries") : QStringLiteral("entry"), tail);
}

} // namespace

frmImportWizard2::frmImportWizard2(QWidget* parent) : QDialog(parent)
{
    setUpWizardWindow(this, QStringLiteral("frmImportWizard2"),
                      QStringLiteral("Import Data Entry Step 2"));

    lblImportResultsHeading =
        addWizardCaption(this, QStringLiteral("lblImportResultsHeading"),
                         QStringLiteral("Data import process finished : "), {120, 120});

    const auto resultLabel = [this](const char* name, int top) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(Twips::toPixels(QRect(360, top, 5415, 255)));
        return label;
    };
    lblImportSuccessfulResults = resultLabel("lblImportSuccessfulResults", 480);
    lblImportFailedResults = resultLabel("lblImportFailedResults", 720);
    lblErrorLogHint = resultLabel("lblErrorLogHint", 1080);
    lblErrorLogHint->setWordWrap(true);
    // The hint wraps, so its height is reset to 510 twips, twice the 255 of the other result
    // labels, to hold two lines.
    lblErrorLogHint->setGeometry(Twips::toPixels(QRect(360, 1080, 5415, 510)));

    m_lines = addWizardLines(this);

    cmdOpenErrorLog =
        addWizardButton(this, QStringLiteral("cmdOpenErrorLog"), QStringLiteral("Open Error Log"),
                        QRect(3240, 1800, 1455, 375));
    // Hidden until loadResults knows that lines failed and that the log was written.
    cmdOpenErrorLog->hide();
    connect(cmdOpenErrorLog, &QPushButton::clicked, this,
            [this] { OpenImportErrorLog(this, AppGlobals::ImportErrorLogPath); });

    cmdOK = addWizardButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                            QRect(4800, 1800, 1095, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    NameControlsByCaptions(this);
}

QString frmImportWizard2::headingText(const QString& dataListName)
{
    return QStringLiteral("Finished importing data to ") + dataListName;
}

QString frmImportWizard2::successfulText(int count)
{
    return entriesText(count, QStringLiteral("successfully imported."));
}

QString frmImportWizard2::failedText(int count)
{
    return entriesText(count, QStringLiteral("cannot be imported."));
}

void frmImportWizard2::showEvent(QShowEvent* event)
{
    // Only the first show loads the results. A later show would run fitWizardWidth again on a
    // window that had already grown.
    if (!m_loaded) {
        m_loaded = true;
        loadResults();
    }
    QDialog::showEvent(event);
}

void frmImportWizard2::loadResults()
{
    lblImportResultsHeading->setText(headingText(msDataListName));
    // adjustSize runs before fitWizardWidth so the heading's width matches the text with the data
    // list name. A null stretch means no box widens; only the buttons move.
    lblImportResultsHeading->adjustSize();
    fitWizardWidth(this, {lblImportResultsHeading}, {cmdOpenErrorLog, cmdOK}, nullptr, m_lines);
    lblImportSuccessfulResults->setText(successfulText(mnNumberOfSuccessfulImportEntry));
    lblImportFailedResults->setText(failedText(mnNumberOfFailedImportEntry));
    const bool failures = mnNumberOfFailedImportEntry > 0;
    // Three cases. With no failures, there is no button and no hint. With failures and a written
    // log, the button appears and the hint points to it. With failures but no log, the hint says
    // so and there is no button.
    cmdOpenErrorLog->setVisible(failures && mbErrorLogWritten);
    if (!failures)
        lblErrorLogHint->clear();
    else if (mbErrorLogWritten)
        lblErrorLogHint->setText(QStringLiteral("For detail about failed import case, please "
                                                "click the 'Open Error Log' button."));
    else
        lblErrorLogHint->setText(QStringLiteral("The error log could not be written."));
    cmdOK->setFocus();
}
