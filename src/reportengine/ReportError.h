#pragma once

#include <QString>

// The outcome of a load, run, print or export: empty on success, otherwise a kind
// and a message in words. FileNotWritable is the one the application shows as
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
        FileNotWritable, // the target file is in use or cannot be written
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
    // True for the "file is in use / cannot be written" failure of an export.
    bool isFileInUse() const { return m_kind == FileNotWritable; }

    // The text the user sees for FileNotWritable, the same for every export.
    static QString fileInUseText();
    // A FileNotWritable error with the engine text and the reason as detail.
    static ReportError fileNotWritable(const QString& path, const QString& reason);
    // The file could be created but not all of it reached the disk (a full disk); the
    // previous file of that name is kept.
    static ReportError incompleteWrite(const QString& path, const QString& reason);

private:
    Kind m_kind = None;
    QString m_message;
    QString m_detail;
};
