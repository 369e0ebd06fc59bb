#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>

// The business and settings databases as the program ships them: made from
// the schema scripts in the resources when a file is missing.
class ShippedDatabases
{
public:
    static QString businessScript() { return QStringLiteral(":/db/business.sql"); }
    static QString optionsScript() { return QStringLiteral(":/db/options.sql"); }

    // Creates whichever of the two files is missing in databaseFolder.
    static DbResult<void> ensure(const QString& databaseFolder);
    // Creates a database file from a script and its migrations, atomically:
    // the file appears complete or not at all.
    static DbResult<void> createFromScript(const QString& path, const QString& scriptResource);
    // Opens the file at path as a database made from scriptResource, after
    // checking that it has every table and column the program uses there.
    // Refused: nothing written into the file, and a message naming the file
    // and what is wrong.
    static DbResult<QSqlDatabase> openChecked(const QString& path, const QString& scriptResource);
    // Brings a file of an older schema up to date: the numbered migrations
    // after its user_version, all in one transaction. A failure
    // names the file.
    static DbResult<void> upgrade(const QSqlDatabase& db, const QString& scriptResource);
};
