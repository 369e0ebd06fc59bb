#include "SharedCommands.h"

#include "Messages.h"
#include "WindowRegistry.h"

namespace {

void openWizard(const QString& name, int refusal)
{
    if (CountOpenForms() >= 2) {
        ShowMessage(refusal, false);
        return;
    }
    if (QWidget* wizard = WindowRegistry::create(name))
        ShowModalWindow(wizard);
}

} // namespace

bool OpenFeedbackPage(const QString& address)
{
    return OpenWithShell(address, 910);
}

bool OpenHomePage(const QString& address)
{
    return OpenWithShell(address, 910);
}

bool OpenProductUpdatePage(const QString& address)
{
    return OpenWithShell(address, 910);
}

bool OpenTechnicalSupportPage(const QString& address)
{
    return OpenWithShell(address, 910);
}

bool OpenUserManual(const QString& path)
{
    return OpenWithShell(path, 911);
}

bool OpenImportErrorLog(const QString& path)
{
    return OpenWithShell(path, 915);
}

void OpenArchiveWizard()
{
    openWizard(QStringLiteral("frmArchive"), 907);
}

void OpenImportWizard()
{
    openWizard(QStringLiteral("frmImportWizard1"), 916);
}
