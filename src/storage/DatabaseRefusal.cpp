#include "DatabaseRefusal.h"

#include <QDir>

#include <sqlite3.h>

namespace DatabaseRefusal {

QString text(const QString& path, const QString& problem, const QString& remedy,
             const QString& detail)
{
    QString said = QStringLiteral("The database file %1 %2.\n\n%3")
                       .arg(QDir::toNativeSeparators(path), problem, remedy);
    if (!detail.isEmpty())
        said += QStringLiteral("\n\n(%1)").arg(detail);
    return said;
}

QString ofFailure(const QString& path, const DbFailure& failure, const QString& problem)
{
    struct Said
    {
        QString problem;
        QString remedy;
    };
    const Said said = [&failure, &problem]() -> Said {
        switch (failure.sqliteCode()) {
        case SQLITE_READONLY:
            return {QStringLiteral("cannot be used: it is read-only"),
                    QStringLiteral("Allow writing to the file and to its folder, or copy it to a "
                                   "folder where you may write, then try again.")};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {QStringLiteral("cannot be used: it is damaged"),
                    QStringLiteral("Put back the file from your latest backup, then try again. "
                                   "Keep the damaged file: a repair may still save its records.")};
        case SQLITE_FULL:
            return {QStringLiteral("cannot be written: its disk is full"),
                    QStringLiteral("Make room on the disk, then try again.")};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {QStringLiteral("cannot be used: another program is using it"),
                    QStringLiteral("Close the other program, then try again.")};
        default:
            return {problem, QStringLiteral("Check that the disk is ready and that you may read "
                                            "and write the file, then try again.")};
        }
    }();
    return text(path, said.problem, said.remedy, failure.reason());
}

} // namespace DatabaseRefusal
