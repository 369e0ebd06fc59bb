#pragma once

#include <QString>

// Where a write at a path lands, found as the system finds it: each name on the way is looked
// up in the real folder reached so far, a link is followed from the real folder it stands in,
// ".." is the parent of that real folder (never a name cut from the text: after a linked
// folder it leads elsewhere than the text says), and no more links are followed than the
// system follows. A link in the last place that leads nowhere yet leads to the file that a
// write would make there.
//
// The result holds no link and no "." or "..": a writer handed it writes where a write at the
// path named would go, without following a chain of its own (QSaveFile follows more links
// than the system does, and by their text).
class ResolvedPath
{
public:
    // The most links the system follows in one path (Linux's MAXSYMLINKS); one more is ELOOP.
    static constexpr int kMostLinks = 40;

    // `path`, relative to the current folder unless absolute.
    static ResolvedPath of(const QString& path);

    // The target of the link at `link`, one hop, as the system reads it: from the real folder
    // the link stands in when it is relative. "" when `link` is no link.
    static QString linkTarget(const QString& link);

    // `path` as short as it is the same file for the system: without "." parts and doubled "/",
    // and "<folder>/.." as the folder it stands in when that folder is there and no link. A
    // ".." after a link, or after a name that is not there, stays: only the system can say
    // where it leads.
    static QString tidy(const QString& path);

    bool ok() const { return m_error == 0; }
    // The file, every folder on the way real; it need not exist. "" unless ok().
    QString path() const { return m_path; }
    // The system's error when the path leads nowhere: ENOENT (a folder on the way is missing),
    // ENOTDIR (a file stands where a folder should), ELOOP (more links than the system
    // follows, or a loop), EACCES (a folder that may not be searched); 0 when ok().
    int error() const { return m_error; }

private:
    QString m_path;
    int m_error = 0;
};
