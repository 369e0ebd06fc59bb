#pragma once

#include <QByteArray>
#include <QString>

// The text of the lock file, and what a text found in it says. A running instance writes its
// process id, the program's name, the host name and the machine's id, one a line, over
// whatever the file held, and then cuts the file to that length. So a start that has locked
// the file (no instance of this computer holds it) may find there, besides nothing:
// - the zeros that a power cut leaves where a text was being written, alone or after the
//   part of it that reached the disk;
// - a text cut short by a power cut, whose parts are those of the first lines of a lock;
// - a whole text followed by what a longer file held after its length, left by a kill
//   between the writing and the cutting: the tail of an earlier text, which may begin at any
//   byte of it, inside a character too, and where that text was cut short itself, end at any
//   byte as well; or a power cut's zeros;
// - a file of another kind saved under the lock's name (a copy, an export), to be kept: so is
//   a whole text followed by anything that no earlier text can have left there (notes of the
//   user's, more lines than a lock has, bytes that are not UTF-8 where no cut explains them).
class LockText
{
public:
    // A computer as a lock's text names it.
    struct Computer
    {
        QByteArray host;
        QByteArray machineId; // "" where the system keeps none
        static Computer current();
        // The computer of that host name whose machine id file begins with idRead.
        static Computer named(const QByteArray& host, const QByteArray& idRead);
    };

    enum class Holder
    {
        None,            // nothing to keep: no text, zeros, or a lock this computer left
        AnotherComputer, // the whole lock of another computer, whose instance may run on
        SameHostName,    // a lock of a computer of this one's name but with another machine id
        CutElsewhere,    // the beginning of a lock of another computer
        NotALock         // a file of another kind under the lock's name
    };

    struct Reading
    {
        Holder holder = Holder::NotALock;
        // The computer that the text names: AnotherComputer, SameHostName, CutElsewhere.
        QString host;
        // False when the text was cut inside the host's name: host is its beginning.
        bool wholeHost = true;
    };

    // The most a lock's text can take; a file that holds more is something else.
    static constexpr qsizetype kLongest = 4096;

    // What an instance with the process id pid writes on computer.
    static QByteArray of(qint64 pid, const Computer& computer);
    // What text says, found by a start on the computer here.
    static Reading read(const QByteArray& text, const Computer& here);
    // Why the start is refused over what the lock file lockFile of the program folder folder
    // holds (any holder but None), and what the user can do.
    static QString refusal(const Reading& reading, const QString& lockFile, const QString& folder);
};
