#pragma once

#include <QString>
#include <QStringList>

// The ending a save dialog gives a name typed without one: that of the filter chosen ("xlsx"
// for "Excel workbook (*.xlsx)"), so that the desktop knows what opens the file and the same
// filter lists it again. A name with an ending of its own (a final dot and one to four letters
// or digits, as in "backup.db") keeps it as typed, and a filter that names no ending ("All
// Files (*)") adds none.
class FileNameEnding
{
public:
    // `path` as the dialog writes it. `filters` are all the dialog's filters, in Qt's syntax:
    // an ending that one of them names counts as the name's own, like one the desktop knows.
    static QString complete(const QString& path, const QString& chosenFilter,
                            const QStringList& filters);
    // True for a name that is nothing but an ending (".dat"): a hidden file without a name.
    static bool isOnlyAnEnding(const QString& fileName, const QStringList& filters);
};
