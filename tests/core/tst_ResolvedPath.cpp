#include "ResolvedPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Where a write at a path lands: the file the system itself makes or opens there.
class TestResolvedPath : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The same in the folder's real place, as the system names it.
    QString real(const QString& name) const
    {
        return QDir(m_dir.path()).canonicalPath() + QLatin1Char('/') + name;
    }
    void link(const QString& target, const QString& name)
    {
        QVERIFY2(QFile::link(target, path(name)), qPrintable(name));
    }
    // A chain of `length` links in one folder, "<name>1" the first, the last leading to
    // `target` there.
    void chain(const QString& name, int length, const QString& target)
    {
        const QString next = QFileInfo(name).fileName();
        for (int i = 1; i <= length; ++i)
            link(i == length ? target : next + QString::number(i + 1), name + QString::number(i));
    }

private slots:
    // plain: a folder of the user's. other/sub, reached from plain through the linked folder
    // plain/sub, whose ".." is other, where the text says plain.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("plain")));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("other/sub")));
        link(QStringLiteral("../other/sub"), QStringLiteral("plain/sub"));
        link(path(QStringLiteral("plain/new-a.pdf")), QStringLiteral("plain/dangling.pdf"));
        link(QStringLiteral("sub/../new-b.pdf"), QStringLiteral("plain/up.pdf"));
        // Relative to the real folder each link stands in.
        link(QStringLiteral("sub/next"), QStringLiteral("plain/hop"));
        link(QStringLiteral("../new-c.pdf"), QStringLiteral("other/sub/next"));
        chain(QStringLiteral("plain/forty"), ResolvedPath::kMostLinks, QStringLiteral("new-d.pdf"));
        chain(QStringLiteral("plain/more"), ResolvedPath::kMostLinks + 1,
              QStringLiteral("new-e.pdf"));
        link(QStringLiteral("round2"), QStringLiteral("plain/round1"));
        link(QStringLiteral("round1"), QStringLiteral("plain/round2"));
        QFile file(path(QStringLiteral("plain/file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void landsWhereTheSystemWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lands"); // "" when the system refuses
        QTest::addColumn<int>("error");
        QTest::newRow("a new file") << "plain/new.pdf"
                                    << "plain/new.pdf" << 0;
        QTest::newRow("a link that leads nowhere yet") << "plain/dangling.pdf"
                                                       << "plain/new-a.pdf" << 0;
        QTest::newRow("a linked folder and then ..") << "plain/sub/../new-f.pdf"
                                                     << "other/new-f.pdf" << 0;
        QTest::newRow("a link through a linked folder and then ..") << "plain/up.pdf"
                                                                    << "other/new-b.pdf" << 0;
        QTest::newRow("links relative to the folder each stands in") << "plain/hop"
                                                                     << "other/new-c.pdf" << 0;
        QTest::newRow("as many links as the system follows") << "plain/forty1"
                                                             << "plain/new-d.pdf" << 0;
        QTest::newRow("one link more") << "plain/more1"
                                       << "" << ELOOP;
        QTest::newRow("a loop") << "plain/round1"
                                << "" << ELOOP;
        QTest::newRow("a missing folder") << "plain/missing/new.pdf"
                                          << "" << ENOENT;
        QTest::newRow("a file where a folder should be") << "plain/file/new.pdf"
                                                         << "" << ENOTDIR;
        QTest::newRow("a name with . and //") << "plain/./sub/..//made"
                                              << "other/made" << 0;
    }
    // The path found is where the system makes the file, and the system refuses what it
    // refuses with the same error.
    void landsWhereTheSystemWrites()
    {
        QFETCH(QString, name);
        QFETCH(QString, lands);
        QFETCH(int, error);
        const ResolvedPath resolved = ResolvedPath::of(path(name));
        errno = 0;
        const int fd = ::open(QFile::encodeName(path(name)).constData(), O_WRONLY | O_CREAT, 0644);
        const int systemError = fd < 0 ? errno : 0;
        struct stat made
        {
        };
        const bool opened = fd >= 0 && ::fstat(fd, &made) == 0;
        if (fd >= 0)
            ::close(fd);
        if (lands.isEmpty()) {
            QCOMPARE(systemError, error);
            QCOMPARE(resolved.error(), error);
            QVERIFY(resolved.path().isEmpty());
            return;
        }
        QVERIFY(opened);
        QVERIFY(resolved.ok());
        QCOMPARE(resolved.path(), real(lands));
        struct stat there
        {
        };
        QVERIFY(::lstat(QFile::encodeName(resolved.path()).constData(), &there) == 0);
        QVERIFY(S_ISREG(there.st_mode));
        QCOMPARE(there.st_ino, made.st_ino);
        QCOMPARE(there.st_dev, made.st_dev);
    }

    // A link's own target, from the real folder it stands in; ".." left for the system.
    void linkTargetIsOneHop()
    {
        QCOMPARE(ResolvedPath::linkTarget(path(QStringLiteral("plain/hop"))),
                 real(QStringLiteral("plain/sub/next")));
        QCOMPARE(ResolvedPath::linkTarget(path(QStringLiteral("plain/sub/next"))),
                 real(QStringLiteral("other/new-c.pdf")));
        QCOMPARE(ResolvedPath::linkTarget(path(QStringLiteral("plain/file"))), QString());
    }

    // A name written shorter only where the system takes it the same way: ".." after a folder
    // that is no link, never after a link or a name that is not there.
    void tidyKeepsWhatOnlyTheSystemKnows()
    {
        QCOMPARE(ResolvedPath::tidy(path(QStringLiteral("plain/./other//..///x.pdf"))),
                 path(QStringLiteral("plain/other/../x.pdf")));
        QCOMPARE(ResolvedPath::tidy(path(QStringLiteral("other/./sub//..///x.pdf"))),
                 path(QStringLiteral("other/x.pdf")));
        QCOMPARE(ResolvedPath::tidy(path(QStringLiteral("plain/sub/../x.pdf"))),
                 path(QStringLiteral("plain/sub/../x.pdf")));
        QCOMPARE(ResolvedPath::tidy(QStringLiteral("/../x.pdf")), QStringLiteral("/x.pdf"));
    }
};

QTEST_GUILESS_MAIN(TestResolvedPath)
#include "tst_ResolvedPath.moc"
