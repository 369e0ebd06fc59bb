#pragma once

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "ReportConnection.h"

// Closes the business database as the program's end does, the reports' connections first:
// what runs afterwards (a command that waited in a dialog meanwhile) finds no connection.
inline void closeBusinessDatabase()
{
    ReportConnection::closeSharedConnections();
    CloseADOConnection(AppGlobals::MainConnectionName);
    AppGlobals::MainConnectionName.clear();
}
