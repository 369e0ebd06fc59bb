#pragma once

#include "AccessibleInterfaces.h"
#include "CurrencyList.h"
#include "KeyHandling.h"
#include "OptionsRecord.h"
#include "ProgramWindows.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QCoreApplication>
#include <QWidget>

// The program over fresh test databases: its settings and currencies loaded,
// its windows, accessible interfaces and keys installed as start-up does; messages
// are answered from a script.
class ProgramTestFixture
{
public:
    ProgramTestFixture() { ScriptedMessageService::install(); }
    ~ProgramTestFixture() { MessageService::install(nullptr); }

    // False, with the reason, when the databases or settings could not be loaded.
    bool start(QString* error)
    {
        if (!m_db.isValid()) {
            *error = m_db.error();
            return false;
        }
        setProgramFolder(m_db.programFolder());
        if (!LoadOptions() || !LoadCurrencyNameList()) {
            *error = QStringLiteral("the settings or currencies could not be loaded");
            return false;
        }
        InstallAccessibleInterfaces();
        InstallKeyHandling();
        RegisterProgramWindows();
        return true;
    }

    // Unloads every window still loaded.
    static void unloadWindows()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    TestDatabases m_db;
};
