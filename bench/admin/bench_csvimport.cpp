// bench_csvimport [lines ...]
//
// For each line count (default 10,000, 100,000 and 1,000,000) writes a CSV file of that
// many customer lines (32 values each), then times, in the same run and on fresh copies
// of the same empty business database:
//   import:   CsvImport::run, the import wizard's run
//   baseline: the sqlite3 shell: .import of the file into a plain table of 32 columns and
//             INSERT INTO tblCustomer ... SELECT from it, in one transaction
// and prints both times, wall clock and processor (the shell's as its child process's), and
// the import's speed as a share of the shell's by each. On a busy machine the processor
// times are the steadier figure.

#include "AppGlobals.h"
#include "CsvImport.h"
#include "DatabaseHelpers.h"
#include "ImportRecordFormat.h"
#include "ShippedDatabases.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double childrenProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct Times
{
    double wall = -1;
    double processor = -1;
};

bool writeCustomers(const QString& path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray line;
    for (int i = 1; i <= lines; ++i) {
        line = QStringLiteral("C%1,Ann %2,Lee,Ms,Buyer,Lee & Co %2,555-%1,555-0,ann%1@example.com,"
                              "www.example.com,%2 Main St,Suite 4,,Springfield,IL,USA,62701,"
                              "Bob,Lee,Mr,Lee & Co,2 Side St,,,Shelbyville,IL,USA,62565,Zone 2,"
                              "%3,VAT-%1,notes\r\n")
                   .arg(i, 7, 10, QLatin1Char('0'))
                   .arg(i % 977)
                   .arg(i % 50)
                   .toUtf8();
        if (file.write(line) != line.size())
            return false;
    }
    return true;
}

// A fresh empty business database in its own folder; its full path.
QString freshDatabase(const QString& folder)
{
    if (auto made = ShippedDatabases::ensure(folder); !made) {
        std::fprintf(stderr, "cannot create the databases: %s\n", qPrintable(made.error()));
        return {};
    }
    return folder + AppGlobals::defaultDatabaseFileName();
}

Times timeImport(const QString& database, const QString& csv, int lines)
{
    QString name;
    CsvImport::Result result;
    Times times;
    {
        const QSqlDatabase db = OpenADOConnection(QString(), database).value_or(QSqlDatabase());
        name = db.connectionName();
        const auto start = Clock::now();
        const double processor = processorMs();
        result = CsvImport::run(db, csv, QStringLiteral("tblCustomer"));
        times = {msSince(start), processorMs() - processor};
    }
    CloseADOConnection(name);
    if (result.status != CsvImport::Status::Finished || result.imported != lines) {
        std::fprintf(stderr, "the import failed: %s (%d imported)\n", qPrintable(result.error),
                     result.imported);
        return {};
    }
    return times;
}

Times timeShell(const QString& database, const QString& csv)
{
    const ImportRecordFormat* format = ImportRecordFormat::forTable(QStringLiteral("tblCustomer"));
    QStringList fields;
    QStringList columns;
    for (const ImportRecordFormat::Column& column : format->columns()) {
        fields << column.field;
        columns << QStringLiteral("c%1").arg(columns.size());
    }
    const QString script =
        QStringLiteral("PRAGMA synchronous=FULL;\n"
                       "BEGIN;\n"
                       "CREATE TEMP TABLE csv (%1);\n"
                       ".import --csv '%2' csv\n"
                       "INSERT INTO tblCustomer (%3) SELECT * FROM csv;\n"
                       "COMMIT;\n")
            .arg(columns.join(QLatin1Char(',')), csv, fields.join(QLatin1Char(',')));
    QProcess shell;
    const auto start = Clock::now();
    const double processor = childrenProcessorMs();
    shell.start(QStringLiteral("sqlite3"), {database});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const Times times{msSince(start), childrenProcessorMs() - processor};
    const QByteArray errors = shell.readAllStandardError();
    if (shell.exitCode() != 0 || !errors.isEmpty()) {
        std::fprintf(stderr, "the shell failed: %s\n", errors.constData());
        return {};
    }
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        std::fprintf(stderr, "the sqlite3 shell is needed as the baseline\n");
        return 1;
    }
    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        counts << std::atoi(argv[i]);
    if (counts.isEmpty())
        counts = {10000, 100000, 1000000};

    std::printf("%10s %12s %12s %8s %14s %14s %8s\n", "lines", "import ms", "shell ms", "share",
                "import cpu ms", "shell cpu ms", "share");
    for (const int lines : counts) {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("customers.csv"));
        if (!writeCustomers(csv, lines))
            return 1;
        const QString forImport = freshDatabase(dir.filePath(QStringLiteral("import/")));
        const QString forShell = freshDatabase(dir.filePath(QStringLiteral("shell/")));
        if (forImport.isEmpty() || forShell.isEmpty())
            return 1;
        const Times import = timeImport(forImport, csv, lines);
        const Times shell = timeShell(forShell, csv);
        if (import.wall < 0 || shell.wall < 0)
            return 1;
        std::printf("%10d %12.1f %12.1f %7.0f%% %14.1f %14.1f %7.0f%%\n", lines, import.wall,
                    shell.wall, 100 * shell.wall / import.wall, import.processor, shell.processor,
                    100 * shell.processor / import.processor);
        std::fflush(stdout);
    }
    return 0;
}
