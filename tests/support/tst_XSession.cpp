// x-session, under which the xcb tests run: the program it runs meets none of the developer's
// desktop, and nothing of the session is left however it ends.
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QtTest>

#include <X11/Xlib.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <limits>

namespace {

// Set, to what the run does, for this program run under x-session by the test.
const char kRun[] = "ZAP_X_SESSION_RUN";

// A file as it was, to tell it from one that another session made at the same place since,
// which can have the same inode: the time of its last change of state tells them apart.
struct Identity
{
    QString text;

    static Identity of(const QString& path)
    {
        struct stat status = {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return {};
        return {QStringLiteral("%1:%2:%3.%4")
                    .arg(status.st_dev)
                    .arg(status.st_ino)
                    .arg(status.st_ctim.tv_sec)
                    .arg(status.st_ctim.tv_nsec)};
    }
    bool exists() const { return !text.isEmpty(); }
    bool operator==(const Identity&) const = default;

    // As a line: "-" for none.
    QString line() const { return exists() ? text : QStringLiteral("-"); }
    static Identity fromLine(const QString& line)
    {
        return {line == QLatin1String("-") ? QString() : line};
    }
};

// Whether a process has ended: gone, or only waiting to be reaped.
bool hasEnded(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = status.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// The processes whose parent is `pid` now, as /proc tells them.
QList<pid_t> childrenOf(pid_t pid)
{
    QList<pid_t> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const pid_t process = entry.toInt(&isProcess);
        QFile status(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isProcess || !status.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...", where the name may hold blanks and parentheses.
        const QByteArray line = status.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toInt() == pid)
            children << process;
    }
    return children;
}

// The X server's socket and lock for a display (":3").
QString socketOf(const QString& display)
{
    return QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
}
QString lockOf(const QString& display)
{
    return QStringLiteral("/tmp/.X%1-lock").arg(display.mid(1));
}

// The run's side: it tells its process, its X server's socket and lock as they are while the
// server runs, and its environment, one variable a line, then an empty line; then ends with
// the status it was given ("end 3"), waits for its input to close ("wait"), or stays on the X
// server until the server goes, as a test program does ("stay"). Staying, it does not end on
// SIGTERM, as a test program whose handler of it hangs.
int runAsTold(const QString& how)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    std::cout << ::getpid() << '\n'
              << Identity::of(socketOf(display)).line().toStdString() << '\n'
              << Identity::of(lockOf(display)).line().toStdString() << '\n';
    for (const QString& variable : QProcess::systemEnvironment())
        std::cout << variable.toStdString() << '\n';
    std::cout << std::endl;
    if (how.startsWith(QLatin1String("end ")))
        return how.mid(4).toInt();
    if (how == QLatin1String("wait")) {
        // Until its input closes.
        std::cin.ignore(std::numeric_limits<std::streamsize>::max());
        return 0;
    }
    std::signal(SIGTERM, SIG_IGN);
    Display* server = XOpenDisplay(nullptr);
    if (!server)
        return 100;
    // Xlib ends the process once the server has gone.
    for (XEvent event;;)
        XNextEvent(server, &event);
}

// x-session, or another script given, around a run of this program, with a developer's own Qt
// variables and desktop in its environment.
class Session
{
public:
    Session(bool windowManager, const QString& how)
        : Session(QStringLiteral(X_SESSION),
                  windowManager ? QStringList{QStringLiteral("--wm")} : QStringList(), how)
    {
    }
    Session(const QString& script, const QStringList& options, const QString& how)
        : m_waits(how == QLatin1String("wait"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRun), how);
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("windows"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), QStringLiteral("/opt/desktop/share"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":1234"));
        m_process.setProcessEnvironment(environment);
        m_process.start(script, QStringList(options) << QStringLiteral("--")
                                                     << QCoreApplication::applicationFilePath());

        QStringList told;
        for (;;) {
            while (!m_process.canReadLine() && m_process.waitForReadyRead(60000)) {
            }
            if (!m_process.canReadLine())
                return;
            const QString line = QString::fromLocal8Bit(m_process.readLine().chopped(1));
            if (line.isEmpty())
                break;
            told << line;
        }
        if (told.size() < 3)
            return;
        program = told.takeFirst().toLongLong();
        m_socket = Identity::fromLine(told.takeFirst());
        m_lock = Identity::fromLine(told.takeFirst());
        for (const QString& variable : std::as_const(told))
            given.insert(variable.section(QLatin1Char('='), 0, 0),
                         variable.section(QLatin1Char('='), 1));
        display = given.value(QStringLiteral("DISPLAY"));
        folder = QFileInfo(given.value(QStringLiteral("HOME"))).path();
    }
    ~Session()
    {
        // A run that waits ends as its input closes.
        m_process.closeWriteChannel();
        if (m_process.state() != QProcess::NotRunning) {
            if (!m_waits)
                m_process.terminate();
            m_process.waitForFinished(60000);
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The program ran, on an X server of the session's.
    bool started() const { return program > 0 && m_socket.exists(); }
    qint64 session() const { return m_process.processId(); }
    bool ended(int* status)
    {
        if (!m_process.waitForFinished(60000))
            return false;
        *status = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        return true;
    }
    // What is left of the program, the X server and the session: "" for nothing.
    QString left() const
    {
        QStringList left;
        if (!hasEnded(program))
            left << QStringLiteral("the program");
        if (m_socket.exists() && Identity::of(socketOf(display)) == m_socket)
            left << socketOf(display);
        if (m_lock.exists() && Identity::of(lockOf(display)) == m_lock)
            left << lockOf(display);
        if (QFileInfo::exists(folder))
            left << folder;
        return left.join(QLatin1String(", "));
    }

    // What the program was given, and its process.
    QMap<QString, QString> given;
    qint64 program = 0;
    QString display;
    QString folder;

private:
    const bool m_waits;
    QProcess m_process;
    Identity m_socket;
    Identity m_lock;
};

enum class End
{
    Itself,
    Failing,
    Terminated,
    Killed,
    KilledWithTheProgram,
    KilledWithEveryProcessUnder
};

} // namespace

Q_DECLARE_METATYPE(End)

class TestXSession : public QObject
{
    Q_OBJECT

private slots:
    // The same screen and behaviour whatever the developer's own settings, for the xcb tests
    // and the offscreen ones: none of their Qt variables or desktop, a home folder of the run's
    // own, empty, and gone when the run ends. A test can ask for the GTK theme.
    void theProgramMeetsNoneOfTheDevelopersDesktop_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("theme");
        const QString session = QStringLiteral(X_SESSION);
        QTest::newRow("x-session") << session << QStringList() << "xcb" << QString();
        QTest::newRow("x-session, GTK theme") << session << QStringList{"--theme", "gtk3"} << "xcb"
                                              << "gtk3";
        QTest::newRow("x-session, offscreen, GTK theme")
            << session << QStringList{"--offscreen", "--theme", "gtk3"} << "offscreen"
            << "gtk3";
        QTest::newRow("offscreen")
            << QStringLiteral(CLEAN_ENV) << QStringList() << "offscreen" << QString();
    }
    void theProgramMeetsNoneOfTheDevelopersDesktop()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, options);
        QFETCH(QString, platform);
        QFETCH(QString, theme);
        QString home;
        {
            Session s(script, options,
                      script == QLatin1String(X_SESSION) ? QStringLiteral("stay")
                                                         : QStringLiteral("wait"));
            QVERIFY(script == QLatin1String(X_SESSION) ? s.started() : s.program > 0);
            for (const char* name :
                 {"QT_SCALE_FACTOR", "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP", "XDG_DATA_DIRS"})
                QVERIFY2(!s.given.contains(QLatin1String(name)), name);
            QCOMPARE(s.given.value(QStringLiteral("QT_QPA_PLATFORMTHEME")), theme);
            QCOMPARE(s.given.value(QStringLiteral("QT_QPA_PLATFORM")), platform);
            QVERIFY(s.given.value(QStringLiteral("DISPLAY")) != QLatin1String(":1234"));
            home = s.given.value(QStringLiteral("HOME"));
            QVERIFY(home != QDir::homePath());
            QVERIFY(QFileInfo(home).isDir());
            QVERIFY(QDir(home).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(home), 60000);
    }

    // The program ended, the X server (and openbox) stopped, their socket and lock and the
    // session's folder gone, however x-session ends: at once when it ends by itself or by
    // SIGTERM, soon after when it is killed: alone, with its program, or with every process
    // under it as CTest does at a test's time limit.
    void nothingIsLeft_data()
    {
        QTest::addColumn<End>("end");
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("program ends") << End::Itself << false;
        QTest::newRow("program fails") << End::Failing << false;
        QTest::newRow("SIGTERM") << End::Terminated << false;
        QTest::newRow("SIGKILL") << End::Killed << false;
        QTest::newRow("SIGKILL with the program") << End::KilledWithTheProgram << false;
        QTest::newRow("SIGKILL with the program, openbox") << End::KilledWithTheProgram << true;
        QTest::newRow("SIGKILL with every process under it")
            << End::KilledWithEveryProcessUnder << false;
        QTest::newRow("SIGKILL with every process under it, openbox")
            << End::KilledWithEveryProcessUnder << true;
    }
    void nothingIsLeft()
    {
        QFETCH(End, end);
        QFETCH(bool, windowManager);
        const QString how = end == End::Itself    ? QStringLiteral("end 0")
                            : end == End::Failing ? QStringLiteral("end 3")
                                                  : QStringLiteral("stay");
        Session s(windowManager, how);
        QVERIFY(s.started());
        const auto pid = static_cast<pid_t>(s.session());
        switch (end) {
        case End::Itself:
        case End::Failing:
            break;
        case End::Terminated:
            ::kill(pid, SIGTERM);
            break;
        case End::Killed:
            ::kill(pid, SIGKILL);
            break;
        case End::KilledWithTheProgram:
            // As CTest: each stopped, then killed, the program first.
            ::kill(pid, SIGSTOP);
            ::kill(static_cast<pid_t>(s.program), SIGSTOP);
            ::kill(static_cast<pid_t>(s.program), SIGKILL);
            ::kill(pid, SIGKILL);
            break;
        case End::KilledWithEveryProcessUnder: {
            // As CTest at a test's time limit: each stopped, from the top down, then all killed.
            QList<pid_t> tree{pid};
            ::kill(pid, SIGSTOP);
            for (qsizetype i = 0; i < tree.size(); ++i) {
                for (const pid_t child : childrenOf(tree.at(i))) {
                    ::kill(child, SIGSTOP);
                    tree << child;
                }
            }
            QVERIFY(tree.contains(static_cast<pid_t>(s.program)));
            for (const pid_t process : std::as_const(tree))
                ::kill(process, SIGKILL);
            break;
        }
        }
        int status = 0;
        QVERIFY(s.ended(&status));
        if (end == End::Itself || end == End::Failing)
            QCOMPARE(status, end == End::Itself ? 0 : 3);
        if (end == End::Killed || end == End::KilledWithTheProgram ||
            end == End::KilledWithEveryProcessUnder)
            QTRY_COMPARE_WITH_TIMEOUT(s.left(), QString(), 60000);
        else
            QCOMPARE(s.left(), QString());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kRun))
        return runAsTold(qEnvironmentVariable(kRun));
    QCoreApplication app(argc, argv);
    TestXSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_XSession.moc"
