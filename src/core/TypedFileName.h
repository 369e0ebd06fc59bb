#pragma once

#include <QString>
#include <QStringList>

// What the text typed in a file dialog's name box stands for: always one name, in the folder
// the dialog shows unless it names a folder of its own. Double quotes within it are part of
// it; a pair around the whole of it only marks where it begins and ends (`"quoted.pdf"` is
// quoted.pdf), as in a path copied from a file manager. (Qt's own dialog reads text with
// double quotes as a list of names, each in the folder shown, so that `out/say "hi".pdf` would
// save "hi" there.)
class TypedFileName
{
public:
    enum class Kind
    {
        Nothing, // no name typed: the dialog waits
        Folder,  // an existing folder: the dialog opens it
        File,    // the file to save or open
        Refused  // no file can be saved or opened under that name: `refusal` says why
    };

    Kind kind = Kind::Nothing;
    // Folder, File: the full path.
    QString path;
    // Refused: what is wrong with the name, naming it, and what to do.
    QString refusal;

    // In a save dialog: a name that does not end in the ending of one of the filters gets that
    // of the chosen filter (FileNameEnding). With `endingNamesFormat` (an export, whose
    // format the ending decides) a name that ends in none of them is refused: "All Files"
    // gives it none. The file's folder must exist; the name must not be only an ending
    // (".dat", a hidden file without a name), nor, with its ending, that of a folder, one of
    // the files the program keeps for itself, or a pipe, device or socket (ProgramFiles).
    static TypedFileName toSave(const QString& typed, const QString& folder,
                                const QString& chosenFilter, const QStringList& filters,
                                bool endingNamesFormat = false);
    // In an open dialog: the name as typed, unless it is a pipe, a device or a socket;
    // whoever asked tells a file that is not there.
    static TypedFileName toOpen(const QString& typed, const QString& folder);
};
