#include "FileDialogs.h"

#include "AppGlobals.h"
#include "MessageService.h"
#include "ProgramFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The next open dialog starts at the last archive chosen, the one most likely wanted again.
QString& lastArchiveOpened()
{
    static QString path;
    return path;
}

// The folder of the export or archive last chosen in a save dialog.
QString& lastSaveFolder()
{
    static QString folder;
    return folder;
}

QString noteSaveFolder(const QString& path)
{
    if (!path.isEmpty())
        lastSaveFolder() = QFileInfo(path).absolutePath();
    return path;
}

MessageService::FileRequest fileRequest(QWidget* parent, MessageService::FileMode mode,
                                        const QString& title, const QString& filter,
                                        const QString& defaultName, bool overwritePrompt)
{
    MessageService::FileRequest request;
    request.mode = mode;
    request.title = title;
    request.filter = filter;
    request.defaultName = defaultName;
    request.overwritePrompt = overwritePrompt;
    request.parent = parent;
    return request;
}

// A save dialog of an export or an archive: it starts in saveStartFolder(), and the folder
// chosen is where the next one starts.
QString askSaveFile(MessageService::FileRequest request)
{
    request.startFolder = saveStartFolder();
    return noteSaveFolder(MessageService::instance().fileDialog(request));
}

QString askFile(QWidget* parent, MessageService::FileMode mode, const QString& title,
                const QString& filter, const QString& defaultName, bool overwritePrompt)
{
    return MessageService::instance().fileDialog(
        fileRequest(parent, mode, title, filter, defaultName, overwritePrompt));
}

} // namespace

// "All Files (*.*)|*.*" becomes "All Files (*)": on this platform "*.*" would
// hide the files whose names have no dot.
QString exportFileFilter()
{
    return QStringLiteral("Adobe PDF Files (*.pdf);;"
                          "Microsoft Word (*.doc);;"
                          "Word document (*.docx);;"
                          "Microsoft Excel (*.xls);;"
                          "Excel workbook (*.xlsx);;"
                          "Rich Text (*.rtf);;"
                          "All Files (*)");
}

QString archiveFileFilter()
{
    return QStringLiteral("Archive Database File (*.dat);;All Files (*)");
}

QString csvFileFilter()
{
    return QStringLiteral("CSV (Comma delimited) (*.csv)");
}

QString printFileFilter()
{
    return QStringLiteral("Adobe PDF Files (*.pdf);;All Files (*)");
}

QString fileNameFrom(const QString& text)
{
    static const QString cannotHold = QStringLiteral("/\\:*?\"<>|");
    QString name = text;
    for (QChar& c : name) {
        if (cannotHold.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    }
    return name;
}

QString saveStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const QString& folder : {lastSaveFolder(), documents, QDir::homePath()}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !ProgramFiles::holdsOwnFiles(folder))
            return folder;
    }
    return QDir::rootPath();
}

QString ShowExportFileDialog(QWidget* parent, const QString& defaultName)
{
    MessageService::FileRequest request = fileRequest(
        parent, MessageService::FileMode::Save, QStringLiteral("Export data in other format"),
        exportFileFilter(), fileNameFrom(defaultName), true);
    // The report engine writes the format that the name's ending names.
    request.endingNamesFormat = true;
    return askSaveFile(request);
}

QString ShowArchiveFileDialog(QWidget* parent, bool openMode, const QString& defaultName)
{
    if (openMode) {
        const QString path = askFile(parent, MessageService::FileMode::Open,
                                     QStringLiteral("Open an archived Invoice and Quotation file"),
                                     archiveFileFilter(), lastArchiveOpened(), false);
        if (!path.isEmpty())
            lastArchiveOpened() = path;
        return path;
    }
    return askSaveFile(fileRequest(parent, MessageService::FileMode::Save,
                                   QStringLiteral("Save an Archived Invoice and Quotation file"),
                                   archiveFileFilter(), defaultName, true));
}

QString ShowCSVFileDialog(QWidget* parent)
{
    MessageService::FileRequest request =
        fileRequest(parent, MessageService::FileMode::Open,
                    QStringLiteral("Import Data from a CSV (comma delimited) file"),
                    csvFileFilter(), QString(), false);
    // Where the sample lists are, which a new user imports first.
    request.firstFolder = AppGlobals::defaultDatabaseFolder();
    return MessageService::instance().fileDialog(request);
}

QString ShowPrintFileDialog(QWidget* parent, const QString& defaultName)
{
    return askFile(parent, MessageService::FileMode::Save, QStringLiteral("Print to File"),
                   printFileFilter(), defaultName, false);
}
