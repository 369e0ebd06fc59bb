#include "ProgramPrintDialog.h"

#include "AppGlobals.h"
#include "CompletionLists.h"
#include "FileDialogs.h"
#include "FileFailure.h"
#include "MessageService.h"
#include "NameOnlyIconProvider.h"
#include "ProgramFileDialog.h"
#include "TypedFileName.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>

#include <cerrno>

ProgramPrintDialog::ProgramPrintDialog(QPrinter* printer) : QPrintDialog(printer, nullptr)
{
    // Qt's names of its own widgets.
    m_outputFile = findChild<QLineEdit*>(QStringLiteral("filename"));
    m_printers = findChild<QComboBox*>(QStringLiteral("printers"));
    // The completion's model gathers the names of the folder typed, and their types, while
    // the dialog is up: the types come from the names alone, not from a look into the files.
    if (QCompleter* completer = m_outputFile ? m_outputFile->completer() : nullptr) {
        if (auto* files = qobject_cast<QFileSystemModel*>(completer->model()))
            files->setIconProvider(nameOnlyIconProvider());
        EnterChoosesCompletion(completer);
    }
    if (auto* browser = findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))) {
        disconnect(browser, &QAbstractButton::clicked, nullptr, nullptr);
        connect(browser, &QAbstractButton::clicked, this, &ProgramPrintDialog::browse);
    }
    if (auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        disconnect(buttons, SIGNAL(accepted()), this, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, &ProgramPrintDialog::print);
    }
}

void ProgramPrintDialog::print()
{
    if (!pageOptionsAgree())
        return;
    if (!m_outputFile || !m_outputFile->isEnabled()) {
        // A printer: the checks of QPrintDialog::accept() (a list of pages, two-sided printing
        // the printer cannot do), then the print.
        accept();
        return;
    }
    // A file, judged without opening, making or removing anything. Qt prints a name without a
    // folder into the home folder.
    const TypedFileName name =
        TypedFileName::toSave(m_outputFile->text(), QDir::homePath(), QString(), {});
    QString refusal = name.refusal;
    switch (name.kind) {
    case TypedFileName::Kind::Nothing:
        m_outputFile->setFocus();
        return;
    case TypedFileName::Kind::Folder: {
        const FileFailure folder = FileFailure::of(name.path, EISDIR, QString());
        refusal = folder.description() + QStringLiteral("  ") + folder.remedy();
        break;
    }
    case TypedFileName::Kind::Refused:
    case TypedFileName::Kind::File:
        break;
    }
    if (!refusal.isEmpty()) {
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), refusal,
                                                  MessageService::Icon::Exclamation);
        m_outputFile->setFocus();
        m_outputFile->selectAll();
        return;
    }
    if (QFileInfo::exists(name.path) &&
        !ProgramFileDialog::agreesToReplace(windowTitle(), name.path)) {
        m_outputFile->setFocus();
        return;
    }
    // The print sees the file judged here.
    m_outputFile->setText(name.path);
    accept();
}

bool ProgramPrintDialog::pageOptionsAgree()
{
    // Qt offers no public way to run this check, which its Print button makes in a private
    // slot before QPrintDialog::accept(): CUPS prints several pages on a sheet or a set of
    // pages (odd or even), not both. It is made here on Qt's own boxes, found by their names;
    // tst_PrintToFile fails should Qt rename them or change the check. The first entries are
    // one page per sheet and "All Pages". The box of pages per sheet is there only once Qt has
    // made the printer's properties, as Qt's check finds it.
    const auto* pageSet = findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
    const auto* pagesPerSheet = findChild<QComboBox*>(QStringLiteral("pagesPerSheetCombo"));
    if (!pageSet || !pagesPerSheet || pageSet->currentIndex() <= 0 ||
        pagesPerSheet->currentIndex() <= 0)
        return true;
    MessageService::instance().showMessageBox(
        windowTitle(),
        QStringLiteral("Pages per sheet and a page set (odd or even pages) cannot be printed "
                       "together.  Please set \"Pages per sheet\" under Properties back to 1, or "
                       "\"Page Set\" under Options back to All Pages."),
        MessageService::Icon::Exclamation);
    return false;
}

void ProgramPrintDialog::browse()
{
    if (!m_outputFile)
        return;
    const QString typed = m_outputFile->text().trimmed();
    const QString chosen =
        ShowPrintFileDialog(this, typed.isEmpty() ? typed : QDir::home().absoluteFilePath(typed));
    if (chosen.isEmpty())
        return;
    m_outputFile->setText(chosen);
    // The last entry prints to a file.
    if (m_printers)
        m_printers->setCurrentIndex(m_printers->count() - 1);
}
