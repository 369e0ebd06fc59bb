#include "SessionManagerLoss.h"

#include <X11/ICE/ICElib.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

void sessionManagerLost(IceConn connection)
{
    // The library marks the connection dead when this returns: nothing more is read or
    // written on it.
    SilenceDescriptor(IceConnectionNumber(connection));
}

} // namespace

void KeepRunningWithoutSessionManager()
{
    IceSetIOErrorHandler(sessionManagerLost);
}

bool SilenceDescriptor(int descriptor)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const bool replaced = ::dup3(ends[0], descriptor, O_CLOEXEC) == descriptor;
    ::close(ends[0]);
    // The writing end stays open for as long as the program runs: once it closed, the reading
    // end would have its end to read.
    if (!replaced)
        ::close(ends[1]);
    return replaced;
}
