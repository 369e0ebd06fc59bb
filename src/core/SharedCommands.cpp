/*
 * Routes the shared page, manual, error-log and wizard commands through two helpers. Each Open
 * function hands its target to OpenWithShell with a message number and a description of what is
 * opened. The two wizard functions go through openWizard.
 */
#include "SharedCommands.h"

#include "Messages.h"
#include "WindowRegistry.h"

namespace {

void openWizard(const QString& name, int refusal)
{
    // With only the calling list open the count is 1, so the wizard is created. At 2 or more forms
    // the refusal message is shown and nothing is created.
    if (CountOpenForms() >= 2) {
        ShowMessage(refusal, false);
        return;
    }
    if (QWidget* wizard = WindowRegistry::create(name))
        ShowModalWindow(wizard);
}

} // namespace

bool OpenFeedbackPage(QWidget* window, const QString& address)
{
    return OpenWithShell(window, address, 910, QStringLiteral("the Feedback page"));
}

bool OpenHomePage(QWidget* window, const QString& address)
{
    return OpenWithShell(window, address, 910, QStringLiteral("the home page"));
}

bool OpenProductUpdatePage(QWidget* window, const QString& address)
{
    return OpenWithShell(window, address, 910, QStringLiteral("the Product Update page"));
}

bool OpenTechnicalSupportPage(QWidget* window, const QString& address)
{
    return OpenWithShell(window, address, 910, QStringLiteral("the Technical Support page"));
}

bool OpenUserManual(QWidget* window, const QString& path)
{
    return OpenWithShell(window, path, 911, QStringLiteral("the User's Guide"));
}

bool OpenImportErrorLog(QWidget* window, const QString& path)
{
    return OpenWithShell(window, path, 915, QStringLiteral("the import error log"));
}

void OpenArchiveWizard()
{
    openWizard(QStringLiteral("frmArchive"), 907);
}

void OpenImportWizard()
{
    openWizard(QStringLiteral("frmImportWizard1"), 916);
}
