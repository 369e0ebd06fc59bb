#pragma once

#include <QString>

#include <optional>

// A session manager of the test's own, in a process of its own, to which the test program's
// application connects as a program connects to the desktop's: Qt's xcb platform does so as
// the application is made. So start() comes first, from the test class's initMain(), which
// QTEST_MAIN calls before it makes the application; the manager goes with the test program.
namespace SessionManagerStandIn {

// Starts the manager and points SESSION_MANAGER at it; false, with why, when it could not.
bool start(QString* error);

// Asks the program to save its work, as at a checkpoint where nothing may be asked; returns
// once the request is on the program's connection, unread. False when the manager has no
// program connected.
bool askToSave();

// The program's answer to the last request once it has come: whether it saved. Nothing while
// it has not; never waits.
std::optional<bool> answer();

} // namespace SessionManagerStandIn
