#pragma once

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
    static bool ensure(const QString& databaseFolder, QString* error = nullptr);
    // Creates a database file from a script, atomically: the file appears
    // complete or not at all.
    static bool createFromScript(const QString& path, const QString& scriptResource,
                                 QString* error = nullptr);
    // True when the connection holds the tables of a business database.
    static bool isBusinessDatabase(const QSqlDatabase& db);
};
