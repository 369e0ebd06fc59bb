#pragma once

#include <QString>
#include <QStringList>

// What the text typed in a file dialog's name box stands for: always one name, double quotes
// and all, in the folder the dialog shows unless it names a folder of its own. (Qt's own
// dialog reads text with double quotes as a list of names, each in the folder shown, so that
// `out/say "hi".pdf` would save "hi" there.)
class TypedFileName
{
public:
    enum class Kind
    {
        Nothing, // no name typed: the dialog waits
        Folder,  // an existing folder: the dialog opens it
        File,    // the file to save or open
        Refused  // no file can be saved under that name: `refusal` says why
    };

    Kind kind = Kind::Nothing;
    // Folder, File: the full path.
    QString path;
    // Refused: what is wrong with the name, naming it, and what to do.
    QString refusal;

    // In a save dialog: a name without an ending of its own gets that of the chosen filter
    // (FileNameEnding). The file's folder must exist, and the name must not be only an
    // ending (".dat", a hidden file without a name) or, with its ending, that of a folder.
    static TypedFileName toSave(const QString& typed, const QString& folder,
                                const QString& chosenFilter, const QStringList& filters);
    // In an open dialog: the name as typed; whoever asked tells a file that is not there.
    static TypedFileName toOpen(const QString& typed, const QString& folder);
};
