// bench_csvimport [lines ...]
//
// For each line count (default 10,000, 100,000 and 1,000,000) writes a CSV file of that
// many customer lines (32 values each), then times, in the same run and on fresh copies
// of the same empty business database:
//   import:   CsvImport::run, the import wizard's run
//   baseline: the sqlite3 shell: .import of the file into a plain table of 32 columns and
//             INSERT INTO tblCustomer ... SELECT from it, in one transaction
// and prints both times, and the import's speed as a share of the shell's.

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

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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
    QString error;
    if (!ShippedDatabases::ensure(folder, &error)) {
        std::fprintf(stderr, "cannot create the databases: %s\n", qPrintable(error));
        return {};
    }
    return folder + AppGlobals::defaultDatabaseFileName();
}

double timeImport(const QString& database, const QString& csv, int lines)
{
    QString name;
    CsvImport::Result result;
    double ms = 0;
    {
        const QSqlDatabase db = OpenADOConnection(QString(), database);
        name = db.connectionName();
        const auto start = Clock::now();
        result = CsvImport::run(db, csv, QStringLiteral("tblCustomer"));
        ms = msSince(start);
    }
    CloseADOConnection(name);
    if (result.status != CsvImport::Status::Finished || result.imported != lines) {
        std::fprintf(stderr, "the import failed: %s (%d imported)\n", qPrintable(result.error),
                     result.imported);
        return -1;
    }
    return ms;
}

double timeShell(const QString& database, const QString& csv)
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
    shell.start(QStringLiteral("sqlite3"), {database});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const double ms = msSince(start);
    const QByteArray errors = shell.readAllStandardError();
    if (shell.exitCode() != 0 || !errors.isEmpty()) {
        std::fprintf(stderr, "the shell failed: %s\n", errors.constData());
        return -1;
    }
    return ms;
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

    std::printf("%10s %12s %12s %14s\n", "lines", "import ms", "shell ms", "share of shell");
    for (const int lines : counts) {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("customers.csv"));
        if (!writeCustomers(csv, lines))
            return 1;
        const QString forImport = freshDatabase(dir.filePath(QStringLiteral("import/")));
        const QString forShell = freshDatabase(dir.filePath(QStringLiteral("shell/")));
        if (forImport.isEmpty() || forShell.isEmpty())
            return 1;
        const double import = timeImport(forImport, csv, lines);
        const double shell = timeShell(forShell, csv);
        if (import < 0 || shell < 0)
            return 1;
        std::printf("%10d %12.1f %12.1f %13.0f%%\n", lines, import, shell, 100 * shell / import);
        std::fflush(stdout);
    }
    return 0;
}
