#include "ClosedConnections.h"

#include <csignal>

namespace {

void writeFailsInstead(int) {}

} // namespace

void SurviveClosedConnections()
{
    struct sigaction current = {};
    if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_IGN &&
        !(current.sa_flags & SA_SIGINFO))
        return;
    // Caught rather than ignored: an ignored signal stays ignored in the programs this one
    // starts (the manual's reader, a web browser), a caught one is back to its default there.
    struct sigaction ours = {};
    ours.sa_handler = writeFailsInstead;
    sigemptyset(&ours.sa_mask);
    ours.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &ours, nullptr);
}
