#pragma once

#include <QColor>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Process-wide state that start-up sets and every window reads. The two
// connections are kept by name so that a replaced business connection is
// seen everywhere at once.
class AppGlobals
{
public:
    static inline QString ApplicationFolder;
    static inline QString DatabaseFolder;
    static inline QString DatabaseFileName;
    static inline QString OptionsDatabaseFileName;
    static inline QString MainConnectionName;
    static inline QString OptionsConnectionName;

    static inline int ListWindowLeft = 0;
    static inline int ListWindowTop = 0;
    static inline int RecordWindowLeft = 0;
    static inline int RecordWindowTop = 0;

    static inline QString CurrentReportName;
    static inline const QString NewLine = QStringLiteral("\r\n");

    static inline const QColor QuotationTitleColor{250, 129, 0};
    static inline const QColor InvoiceTitleColor{200, 40, 0};
    static inline const QColor ProductTitleColor{150, 150, 40};
    static inline const QColor SupplierTitleColor{80, 80, 160};
    static inline const QColor SalesPersonTitleColor{56, 127, 250};
    static inline const QColor CustomerTitleColor{27, 129, 58};
    static inline QColor NormalListBackColor;
    static inline QColor ArchiveListBackColor;
    static inline QColor ListBackColor;

    static inline QString CompanyLogoPath;
    static inline QString BlankCompanyLogoPath;
    static inline QString ImportErrorLogPath;
    static inline const int LayoutGridStep = 60;
    static inline QString UserManualPath;
    static inline const QString ProgramVersion = QStringLiteral("2");
    static inline QString SupportPageAddress;
    static inline QString ProductUpdatePageAddress;
    static inline QString HomePageAddress;
    static inline QString ContactPageAddress;

    static inline QStringList CurrencyNameList;

    static QString defaultDatabaseFileName() { return QStringLiteral("riVororerOvezod.dat"); }
    static QString defaultOptionsFileName() { return QStringLiteral("dbOptions.pre"); }
    static QString applicationTitle() { return QStringLiteral("Zap! Invoice"); }

    // Sets ApplicationFolder and DatabaseFolder ("<folder>/Db/").
    static void setApplicationFolder(const QString& folder);
};

// The connection to the current business database (an archive while one is open).
QSqlDatabase MainConnection();
// The connection to the settings database.
QSqlDatabase OptionsConnection();
