#pragma once

// Plugs the shared commands and the listing operations into the list
// windows' command registry: the ten listing reports, the master lists'
// print, preview and export of the current list, the web pages, the user
// manual, the import error log and the archive and import wizards. Call
// before the first list window is made.
void RegisterReportCommands();
