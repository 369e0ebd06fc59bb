#pragma once

// Makes the settings dialog frmOptions available by name: to the list
// windows' "options" and "page setup" commands, the report viewer's header
// set-up and the record windows' buttons. Call once at start-up, before the
// list windows are made.
void RegisterSettingsWindows();
