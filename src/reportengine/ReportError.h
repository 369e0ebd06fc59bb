#pragma once

#include "DbResult.h"

#include <QString>

#include <optional>

class FileFailure;

// The outcome of a load, run, print or export: empty on success, otherwise a kind
// and a message in words. FileInUse is the one the application shows as
// "the file is in use by another application" (its message 905).
class ReportError
{
public:
    enum Kind
    {
        None,
        Definition,      // definition missing, unreadable or inconsistent
        DataSource,      // data source not registered or database not openable
        Query,           // the record source failed (SQL error, unknown column)
        FileInUse,       // another program holds the target file
        FileNotWritable, // the target file cannot be made (its message names the cause)
        FolderNotSynced, // the file is in place, but its disk failed to keep it there
        Export,          // any other failure while producing the output
        Print,           // the printer could not be started
    };

    ReportError() = default;
    ReportError(Kind kind, const QString& message, const QString& detail = QString())
        : m_kind(kind), m_message(message), m_detail(detail)
    {
    }

    bool isError() const { return m_kind != None; }
    explicit operator bool() const { return isError(); }
    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    // More about the cause (the system's reason, the path), when there is more.
    QString detail() const { return m_detail; }
    // True when another program holds the export's target file.
    bool isFileInUse() const { return m_kind == FileInUse; }
    // The database's own failure, when the database refused to give the rows.
    const std::optional<DbFailure>& databaseFailure() const { return m_databaseFailure; }
    void setDatabaseFailure(const DbFailure& failure) { m_databaseFailure = failure; }
    // The same error in other words.
    ReportError withMessage(const QString& message) const
    {
        ReportError said = *this;
        said.m_message = message;
        return said;
    }

    // The engine's text for FileInUse, the same for every export.
    static QString fileInUseText();
    // FileInUse for a file another program holds, FolderNotSynced for a file in place whose
    // folder the disk failed to keep, else FileNotWritable with the cause as message (the
    // folder or file in the way, a full disk), which says that the file of that name is kept
    // when there was one (`replacing`), and what to do as detail.
    static ReportError fileNotWritable(const FileFailure& failure, bool replacing);
    // Not all of the output could be written to its device; the system's reason as detail.
    static ReportError incompleteWrite(const QString& reason);
    // The database refused to give what a report needs: a Query failure in its words.
    static ReportError ofDatabase(const DbFailure& failure);

private:
    Kind m_kind = None;
    QString m_message;
    QString m_detail;
    std::optional<DbFailure> m_databaseFailure;
};
