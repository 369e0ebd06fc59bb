#pragma once

#include "DatabaseHelpers.h"
#include "PendingFile.h"
#include "ProgramState.h"

#include <QString>

// What the next start in `programFolder` does with what a run that was killed left beside the
// files it was writing (PendingFiles::removeLeftovers); false when it failed.
inline bool removeWhatAKilledRunLeft(const QString& programFolder)
{
    QString name;
    bool removed = false;
    {
        const DbResult<QSqlDatabase> settings =
            OpenADOConnection(QString(), programFolder + QStringLiteral("/Db/") +
                                             ProgramState::defaultOptionsFileName());
        if (!settings)
            return false;
        name = settings->connectionName();
        removed = PendingFiles::removeLeftovers(*settings).has_value();
    }
    CloseADOConnection(name);
    return removed;
}
