#pragma once

#include "ProgramState.h"

#include <QColor>

// The program state plus what only windows need: title colours, list
// backgrounds and where the next list or record window opens.
class AppGlobals : public ProgramState
{
public:
    static inline int ListWindowLeft = 0;
    static inline int ListWindowTop = 0;
    static inline int RecordWindowLeft = 0;
    static inline int RecordWindowTop = 0;

    static inline const QColor QuotationTitleColor{250, 129, 0};
    static inline const QColor InvoiceTitleColor{200, 40, 0};
    static inline const QColor ProductTitleColor{150, 150, 40};
    static inline const QColor SupplierTitleColor{80, 80, 160};
    static inline const QColor SalesPersonTitleColor{56, 127, 250};
    static inline const QColor CustomerTitleColor{27, 129, 58};
    static inline QColor NormalListBackColor;
    static inline QColor ArchiveListBackColor;
    static inline QColor ListBackColor;

    static inline const int LayoutGridStep = 60;
};

// Points the report engine's data source "riVororerOvezod" at a business database.
void RegisterODBCDataSource(const QString& databasePath);
