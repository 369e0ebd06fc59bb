#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Process-wide state that start-up sets and the data code reads. The two
// connections are kept by name so that a replaced business connection is
// seen everywhere at once.
class ProgramState
{
public:
    static inline QString ApplicationFolder;
    static inline QString DatabaseFolder;
    static inline QString DatabaseFileName;
    static inline QString OptionsDatabaseFileName;
    static inline QString MainConnectionName;
    static inline QString OptionsConnectionName;

    static inline QString CurrentReportName;
    static inline const QString NewLine = QStringLiteral("\r\n");

    static inline QString CompanyLogoPath;
    static inline QString BlankCompanyLogoPath;
    static inline QString ImportErrorLogPath;
    static inline QString UserManualPath;
    static inline const QString ProgramVersion = QStringLiteral("2");
    static inline QString SupportPageAddress;
    static inline QString ProductUpdatePageAddress;
    static inline QString HomePageAddress;
    static inline QString ContactPageAddress;

    static inline QStringList CurrencyNameList;

    // The files that a program folder keeps for the program itself.
    enum class OwnFile
    {
        Lock,             // keeps a second instance off the folder
        BusinessDatabase, // the shop's books
        OptionsDatabase,  // the settings and print layouts
        ImportErrorLog,   // the lines an import refused, rewritten by every such import
        CompanyLogo       // the logo documents print, rewritten by the settings dialog
    };
    // Where a program folder keeps it, relative to the folder ("Db/dbOptions.pre").
    static QString ownFileName(OwnFile file);

    static QString defaultDatabaseFileName() { return QStringLiteral("riVororerOvezod.dat"); }
    static QString defaultOptionsFileName() { return QStringLiteral("dbOptions.pre"); }
    static QString applicationTitle() { return QStringLiteral("Zap! Invoice"); }

    // Sets ApplicationFolder and DatabaseFolder ("<folder>/Db/").
    static void setApplicationFolder(const QString& folder);
    // The folder of the program's own databases, "<ApplicationFolder>/Db/", also while an
    // archive elsewhere is open.
    static QString defaultDatabaseFolder();
};

// The connection to the current business database (an archive while one is open).
QSqlDatabase MainConnection();
// The connection to the settings database.
QSqlDatabase OptionsConnection();
