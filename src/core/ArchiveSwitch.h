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

// Asks for an archive file and opens it in place of the business database.
// A missing file shows message 906. A file that is not one of our business
// databases is refused before anything in it is changed, and the open
// database stays as it was (Unrecognized; the caller shows 912 and reverts).
// An archive that cannot be used as it is (read-only, in a read-only folder,
// damaged) is named with what is wrong, and the open database stays (Refused).
ArchiveOpenResult OpenArchiveDatabase(QWidget* parent);
// Opens the file at `path` in place of the business database; the steps of
// OpenArchiveDatabase after the dialog.
ArchiveOpenResult switchToArchive(const QString& path);
// Returns to the business database in the program's Db folder. A failure (the file is
// damaged, or open in another instance) leaves the archive in use.
DbResult<void> RevertToDefaultDatabase();
