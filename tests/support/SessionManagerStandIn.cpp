/*
 * Runs a small X session manager in a forked child and talks to it over a Unix socket pair in
 * newline-ended lines. The child, serve(), sets up SMlib and ICE, reports its network address as
 * an "address " line, then polls the socket, its listeners and its connections. Each line from the
 * test makes it send a save request to the latest client and reply "sent" or "none". A client's
 * finished save comes back as "done 1" or "done 0". On the test side, start() puts the address in
 * SESSION_MANAGER, askToSave() waits for "sent", and answer() picks up "done" lines into g_answer.
 */
#include "SessionManagerStandIn.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The test's end of the line to the manager; the manager's end, in the manager's process.
int g_line = -1;
// Bytes read from the manager but not yet split into lines; test side only.
std::string g_read;
// The result of the latest "done" line since askToSave() reset it.
std::optional<bool> g_answer;

// ---------------------------------------------------------------- the manager's process

SmsConn g_client = nullptr;

// Writes the whole line, retrying after partial writes and EINTR. Any other failure ends the
// manager with _exit(1), since nothing could then hear it.
void tell(const std::string& line)
{
    const std::string text = line + '\n';
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(g_line, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(1);
        done += size_t(n);
    }
}

// The ID the client proposed is freed and a new one is generated. When generation fails, a fixed
// ID is sent instead.
Status registerClient(SmsConn client, SmPointer, char* previousId)
{
    std::free(previousId);
    char* id = SmsGenerateClientID(client);
    char fixed[] = "1zap-test";
    const Status replied = SmsRegisterClientReply(client, id ? id : fixed);
    std::free(id);
    return replied;
}

// Interaction is granted at once, whatever dialog type the client asked for.
void interactRequest(SmsConn client, SmPointer, int)
{
    SmsInteract(client);
}

void interactDone(SmsConn, SmPointer, Bool) {}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

// The second save phase is granted at once.
void saveYourselfPhase2Request(SmsConn client, SmPointer)
{
    SmsSaveYourselfPhase2(client);
}

// The save is completed and flushed, so the client sees SaveComplete before the test hears the
// result.
void saveYourselfDone(SmsConn client, SmPointer, Bool success)
{
    SmsSaveComplete(client);
    IceFlush(SmsGetIceConnection(client));
    tell(success ? "done 1" : "done 0");
}

// Clearing g_client makes later save requests answer "none". Shutdown negotiation is turned off so
// the close does not wait on the peer.
void closeConnection(SmsConn client, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    if (client == g_client)
        g_client = nullptr;
    IceConn connection = SmsGetIceConnection(client);
    SmsCleanUp(client);
    IceSetShutdownNegotiation(connection, False);
    IceCloseConnection(connection);
}

// Properties are not kept. SMlib hands them to this callback, which frees them.
void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn client, SmPointer)
{
    SmsReturnProperties(client, 0, nullptr);
}

// The latest client to connect becomes g_client. Zeroing the callbacks leaves their manager_data
// pointers null, and the mask enables every callback set here.
Status newClient(SmsConn client, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    g_client = client;
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    // Accepts the client.
    return 1;
}

// Only the test program, on this machine, connects.
Bool anyHost(char*)
{
    return True;
}

// Serves the test program until the test program has gone.
[[noreturn]] void serve()
{
    char error[256] = {};
    int count = 0;
    IceListenObj* listeners = nullptr;
    // Failure is reported to the test as a "failed " line carrying SMlib's or ICE's error text,
    // and the manager then exits.
    if (!SmsInitialize("zap-test", "1", newClient, nullptr, anyHost, sizeof error, error) ||
        !IceListenForConnections(&count, &listeners, sizeof error, error)) {
        tell(std::string("failed ") + error);
        ::_exit(1);
    }
    for (int i = 0; i < count; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    // The listeners' network IDs are joined into one string, which the test sets as
    // SESSION_MANAGER.
    char* address = IceComposeNetworkIdList(count, listeners);
    tell(std::string("address ") + address);
    std::free(address);

    std::vector<IceConn> connections;
    std::string commands;
    for (;;) {
        // The poll set is rebuilt on every turn because connections change. Its order is the line
        // first, then `count` listeners, then the connections, and the index arithmetic below
        // relies on that order.
        std::vector<pollfd> watched{{g_line, POLLIN, 0}};
        for (int i = 0; i < count; ++i)
            watched.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn connection : connections)
            watched.push_back({IceConnectionNumber(connection), POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            ::_exit(1);
        }
        if (watched[0].revents) {
            char buffer[64];
            const ssize_t n = ::read(g_line, buffer, sizeof buffer);
            // A read of zero means the test's end is closed, so the manager ends.
            if (n <= 0)
                ::_exit(0);
            commands.append(buffer, size_t(n));
            // Each complete line counts as one save request whatever it says; an unfinished line
            // waits in `commands`.
            for (size_t end; (end = commands.find('\n')) != std::string::npos;) {
                commands.erase(0, end + 1);
                if (!g_client) {
                    tell("none");
                    continue;
                }
                // Asks for a save of both local and global state, not a shutdown, with no
                // interaction and not fast.
                SmsSaveYourself(g_client, SmSaveBoth, False, SmInteractStyleNone, False);
                IceFlush(SmsGetIceConnection(g_client));
                tell("sent");
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!watched[1 + i].revents)
                continue;
            IceAcceptStatus status;
            if (IceConn connection = IceAcceptConnection(listeners[i], &status))
                connections.push_back(connection);
        }
        std::vector<IceConn> open;
        for (size_t i = 0; i < connections.size(); ++i) {
            IceConn connection = connections[i];
            const IceProcessMessagesStatus status =
                watched[1 + count + i].revents ? IceProcessMessages(connection, nullptr, nullptr)
                                               : IceProcessMessagesSuccess;
            // After an I/O error the connection is closed here. Only connections that reported
            // success stay in the list.
            if (status == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(connection, False);
                IceCloseConnection(connection);
            }
            if (status == IceProcessMessagesSuccess)
                open.push_back(connection);
        }
        connections = open;
    }
}

// ---------------------------------------------------------------- the test's side

// The next line from the manager, waiting for it when `wait`; nothing when none came.
std::optional<std::string> nextLine(bool wait)
{
    // A line already buffered is returned first. Otherwise it waits up to 60 s, or not at all when
    // `wait` is false. A timeout, a poll error or a closed line gives nothing.
    for (;;) {
        if (const size_t end = g_read.find('\n'); end != std::string::npos) {
            std::string line = g_read.substr(0, end);
            g_read.erase(0, end + 1);
            return line;
        }
        pollfd watched{g_line, POLLIN, 0};
        // A manager that has not answered in a minute never will.
        const int ready = ::poll(&watched, 1, wait ? 60000 : 0);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buffer[512];
        const ssize_t n = ::read(g_line, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        g_read.append(buffer, size_t(n));
    }
}

// Takes the answers that have come; the first line that is no answer, when `wait`.
std::optional<std::string> readAnswers(bool wait)
{
    while (const std::optional<std::string> line = nextLine(wait)) {
        // A prefix test: "done 1" sets g_answer to true, and any other suffix sets it to false.
        if (line->rfind("done ", 0) == 0)
            g_answer = line->substr(5) == "1";
        else
            return line;
    }
    return std::nullopt;
}

} // namespace

namespace SessionManagerStandIn {

bool start(QString* error)
{
    int ends[2];
    // CLOEXEC keeps the socket's ends out of programs the test starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const pid_t manager = ::fork();
    if (manager < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (manager == 0) {
        ::close(ends[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        g_line = ends[1];
        // serve() never returns, so the child never runs the parent's code below.
        serve();
    }
    ::close(ends[1]);
    g_line = ends[0];
    // The first line must be the address. A "failed " line or a minute of silence ends start()
    // with that line, or a note, as the error.
    const std::optional<std::string> line = nextLine(true);
    if (!line || line->rfind("address ", 0) != 0) {
        *error = QStringLiteral("the session manager did not start: ") +
                 QString::fromStdString(line.value_or("no word from it"));
        return false;
    }
    ::setenv("SESSION_MANAGER", line->substr(8).c_str(), 1);
    return true;
}

bool askToSave()
{
    // Leftover lines are drained first, and the old answer is cleared, so the reply read next and
    // any later answer() belong to this request.
    readAnswers(false);
    g_answer.reset();
    if (::write(g_line, "save\n", 5) != 5)
        return false;
    // "none" means no client is connected, and it also gives false.
    return readAnswers(true) == std::optional<std::string>("sent");
}

// Drains without waiting, so any "done" line that has already come updates g_answer.
std::optional<bool> answer()
{
    readAnswers(false);
    return g_answer;
}

} // namespace SessionManagerStandIn
