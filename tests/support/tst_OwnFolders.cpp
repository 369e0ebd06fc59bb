#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <iostream>
#include <string>

namespace {

// Set for a run of this program as one whose folder is looked at.
const char kRun[] = "ZAP_OWN_FOLDERS_RUN";

// A run of this program, started by the test: it tells its folder, then waits for a line,
// and crashes on "crash" or ends at any other.
class Run
{
public:
    Run()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRun), QStringLiteral("1"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(), {});
        while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
        }
        if (m_process.canReadLine())
            m_folder = QString::fromLocal8Bit(m_process.readLine().trimmed());
    }
    ~Run() { kill(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The folder the run keeps its files in.
    QString folder() const { return m_folder; }

    void end() { tell("end\n"); }
    void crash() { tell("crash\n"); }
    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(30000);
        }
    }
    bool ended() const { return m_process.state() == QProcess::NotRunning; }

private:
    void tell(const char* line)
    {
        m_process.write(line);
        m_process.waitForFinished(30000);
    }

    QProcess m_process;
    QString m_folder;
};

// The run's side: its own folder holds its TMPDIR.
int runAsTold()
{
    std::cout << QFileInfo(qEnvironmentVariable("TMPDIR")).absolutePath().toStdString()
              << std::endl;
    std::string line;
    std::getline(std::cin, line);
    if (line == "crash")
        std::raise(SIGSEGV);
    return 0;
}

} // namespace

// A test program keeps its files in a folder of its own, which outlives no run.
class TestOwnFolders : public QObject
{
    Q_OBJECT

private slots:
    // A run that ends without removing its folder, killed at its time limit or crashed,
    // leaves it to the next run, which removes it as it starts; and removes its own as it
    // ends.
    void anEndedRunsFolderGoesAtTheNextStart_data()
    {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("killed") << false;
        QTest::newRow("crashed") << true;
    }
    void anEndedRunsFolderGoesAtTheNextStart()
    {
        QFETCH(bool, crashed);
        Run ended;
        const QString left = ended.folder();
        QVERIFY(QFileInfo(left).isDir());
        if (crashed)
            ended.crash();
        else
            ended.kill();
        QVERIFY(ended.ended());
        QVERIFY2(QFileInfo::exists(left), "the run removed its folder itself");

        QString own;
        {
            Run next;
            own = next.folder();
            QVERIFY(QFileInfo(own).isDir());
            QVERIFY(!QFileInfo::exists(left));
            next.end();
            QVERIFY(next.ended());
        }
        QVERIFY(!QFileInfo::exists(own));
    }

    // The folder of a run that goes on stays while others start and end.
    void aRunningRunKeepsItsFolder()
    {
        Run running;
        const QString kept = running.folder();
        QVERIFY(QFileInfo(kept).isDir());
        for (int i = 0; i < 2; ++i) {
            Run other;
            QVERIFY(QFileInfo(other.folder()).isDir());
            other.end();
            QVERIFY(other.ended());
        }
        QVERIFY(QFileInfo(kept).isDir());
        running.end();
        QVERIFY(running.ended());
        QVERIFY(!QFileInfo::exists(kept));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kRun))
        return runAsTold();
    QCoreApplication app(argc, argv);
    TestOwnFolders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_OwnFolders.moc"
