#include "ProgramFileDialog.h"

#include "AppGlobals.h"
#include "CompletionLists.h"
#include "MessageService.h"
#include "NameOnlyIconProvider.h"
#include "TypedFileName.h"

#include <QCompleter>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Whether a file dialog of this run has been taken to a folder; until then no folder
// shown is one the user chose.
bool& takenToAFolder()
{
    static bool taken = false;
    return taken;
}

} // namespace

ProgramFileDialog::ProgramFileDialog(const QString& title) : QFileDialog(nullptr, title)
{
    // A desktop's own dialog would probe the files with its own provider.
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(nameOnlyIconProvider());
    // A typed name need not exist: the caller checks it and answers with its own message.
    setFileMode(QFileDialog::AnyFile);
    if (auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        if (QCompleter* completion = nameBox->completer())
            EnterChoosesCompletion(completion);
}

void ProgramFileDialog::accept()
{
    // The name box, not the files selected in the list: typing selects there the files that
    // Qt reads the name as ("hi" for `say "hi".pdf`).
    auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QString typed = nameBox ? nameBox->text() : QString();
    // Nothing typed: the file selected in the list, as a double click on it chooses it.
    if (typed.trimmed().isEmpty())
        typed = selectedFiles().value(0);
    const QString folder = directory().absolutePath();
    const TypedFileName name = acceptMode() == AcceptSave
                                   ? TypedFileName::toSave(typed, folder, selectedNameFilter(),
                                                           nameFilters(), m_endingNamesFormat)
                                   : TypedFileName::toOpen(typed, folder);
    switch (name.kind) {
    case TypedFileName::Kind::Nothing:
        return;
    case TypedFileName::Kind::Folder:
        setDirectory(name.path);
        // The folder's name is no file name in it.
        if (nameBox)
            nameBox->clear();
        return;
    case TypedFileName::Kind::Refused:
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), name.refusal,
                                                  MessageService::Icon::Exclamation);
        return;
    case TypedFileName::Kind::File:
        break;
    }
    if (acceptMode() == AcceptSave && !testOption(DontConfirmOverwrite) &&
        QFileInfo::exists(name.path) && !agreesToReplace(windowTitle(), name.path))
        return;
    m_chosen = name.path;
    // Qt starts its next file dialog in the folder last shown; a name typed with a folder of
    // its own did not show it.
    setDirectory(QFileInfo(m_chosen).absolutePath());
    QDialog::accept();
}

bool ProgramFileDialog::agreesToReplace(const QString& title, const QString& path)
{
    return MessageService::instance().askYesNo(
        title,
        QStringLiteral("%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName()),
        MessageService::Icon::Exclamation, false, MessageService::NoDrops::Nothing);
}

void ProgramFileDialog::startIn(const QString& folder)
{
    m_folderBeforeStart = directory().absolutePath();
    setDirectory(folder);
}

void ProgramFileDialog::startFirstIn(const QString& folder)
{
    if (!takenToAFolder())
        startIn(folder);
}

void ProgramFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    if (m_shownFolder.isEmpty())
        m_shownFolder = directory().absolutePath();
}

void ProgramFileDialog::done(int result)
{
    if (result == Accepted || directory().absolutePath() != m_shownFolder)
        takenToAFolder() = true;
    else if (!m_folderBeforeStart.isEmpty())
        // Qt starts its next dialog in the folder last shown: a folder only offered here,
        // never chosen, is not where the user was.
        setDirectory(m_folderBeforeStart);
    QFileDialog::done(result);
}
