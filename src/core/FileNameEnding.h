#pragma once

#include <QString>
#include <QStringList>

// The ending a save dialog gives a name: a name that ends in the ending of one of the dialog's
// types keeps it ("a.pdf", "Letter.RTF"); any other name gets the chosen type's ending after
// it, whatever dots it holds ("slist.csv" becomes "slist.csv.pdf", "Quote J.Doe" becomes
// "Quote J.Doe.pdf", "Archive 13.12.2026" becomes "Archive 13.12.2026.dat"). A type that names
// no ending ("All Files (*)") adds none. So the ending always says what the file holds, the
// desktop knows what opens it, and the same type lists it again.
class FileNameEnding
{
public:
    // `path` as the dialog writes it; `filters` are all the dialog's types, in Qt's syntax.
    static QString complete(const QString& path, const QString& chosenFilter,
                            const QStringList& filters);
    // The endings the types name, in their order, without the dot: "pdf", "doc", ...
    static QStringList offeredEndings(const QStringList& filters);
    // True when the name ends in one of them (in any case).
    static bool hasOfferedEnding(const QString& fileName, const QStringList& filters);
    // True for a name that is nothing but an ending (".dat", ".csv"): it begins with its only
    // dot, a hidden file without a name.
    static bool isOnlyAnEnding(const QString& fileName);
};
