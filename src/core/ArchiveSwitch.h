#pragma once

#include "DbResult.h"

#include <QString>

class QWidget;

enum class ArchiveOpenResult
{
    Opened,
    Cancelled,
    Missing,
    Unrecognized,
    Refused
};

// Asks for an archive file and opens it in place of the business database; `chosen`
// receives the path chosen ("" when cancelled).
// A missing file shows message 906, naming it. A file that is not one of our business
// databases is refused before anything in it is changed, and the open
// database stays as it was (Unrecognized; the caller shows 912 and reverts).
// An archive that cannot be used as it is (read-only, in a read-only folder,
// damaged), a folder, a pipe or a device is named with what is wrong, and the open
// database stays (Refused).
ArchiveOpenResult OpenArchiveDatabase(QWidget* parent, QString* chosen = nullptr);
// Opens the file at `path` in place of the business database; the steps of
// OpenArchiveDatabase after the dialog.
ArchiveOpenResult switchToArchive(const QString& path);
// Shows message 906 or 912 with the archive file at `path` named in it.
void ShowArchiveMessage(int messageNumber, const QString& path);
// Returns to the business database in the program's Db folder. A failure (the file is
// damaged, or open in another instance) leaves the archive in use.
DbResult<void> RevertToDefaultDatabase();
