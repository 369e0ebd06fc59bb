#pragma once

#include <QString>

// Makes the six list windows known to the window registry by name, so that
// "view ... list" commands and the navigation bar can open them. Safe to call
// more than once.
void RegisterListWindows();

// Start-up's last step: shows the list named by the start-page setting
// ("invoice", "quotation", "product", "supplier", "salesperson" or
// "customer", any case).
void ShowStartList(const QString& listName);
