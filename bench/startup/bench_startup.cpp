// bench_startup [invoices ...] [-r repetitions]
//
// Generates a business database for each size (default 10,000 and 350,000 invoices,
// four lines each, and a fifth as many quotations of three lines), then times, in
// the same run and from a cold page cache each time (the files' pages are dropped
// from the cache before every case):
//   start-up: what main() does up to the first list window with its rows painted
//             (the single-instance lock, both databases opened and checked, the
//             settings, the restore of open documents, the currency list, the list
//             window), without the splash window's fixed wait
//   the count after the first paint: from the first paint until the list's status bar
//             shows its exact count of rows, which a long list makes after that paint
//   start-up without the list: the same with no list window opened
//   the list's row count alone: the count that the list window makes of its rows,
//             on a connection of its own
//   exit:     ExitApplication (the documents left as last saved, both connections closed)
//   baseline: a bare QTableView on a QSqlQueryModel running the list's own query on a
//             connection of its own, shown and painted (beside both start-up cases); for
//             the two counts, the same rows counted through SQLite's own API on a
//             connection of its own; for exit, closing the bare grid
// and prints both times (median of the repetitions), their ratio and the megabytes that
// each side read from the disk (/proc/self/io).

#include "AppGlobals.h"
#include "BenchDatabase.h"
#include "BenchTiming.h"
#include "DataControl.h"
#include "ListWindow.h"
#include "MessageService.h"
#include "ProgramWindows.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using bench::timed;
using bench::Times;

// Invoices with their customer's snapshot and four lines each, quotations with three:
// about 2.3 KB of file for each invoice, as a shop's books hold.
bool generate(const QString& folder, int invoices)
{
    const QString header =
        QStringLiteral("INSERT INTO tbl%1 (%1ID, %2, CustomerName, CustomerCompanyName, "
                       "CustomerBAAddress1, CustomerBAAddress2, CustomerBACity, "
                       "CustomerSAAddress1, CustomerSAAddress2, CustomerSACity, "
                       "CustomerEmailAddress, SalesPersonName, %3, LayoutName) "
                       "SELECT printf('%4%07d', i), "
                       "printf('20%02d/%02d/%02d', i % 20, 1 + i % 12, 1 + i % 28), "
                       "'Customer ' || (i % 4999), 'Company ' || (i % 4999) || ' Trading Ltd', "
                       "printf('%d High Street', i % 300), 'Unit ' || (i % 40), 'Springfield', "
                       "printf('%d Harbour Road', i % 300), 'Dock ' || (i % 12), 'Shelbyville', "
                       "'orders' || (i % 4999) || '@example.com', 'Salesperson ' || (i % 37), "
                       "printf('%.600c', 'n'), 'Default' FROM n");
    const QString lines =
        QStringLiteral("INSERT INTO tbl%1Product (%1InternalUniqueID, ProductInternalUniqueID, "
                       "ProductID, BriefDescription, DetailedDescription, UnitCost, UnitPrice, "
                       "Category, SupplierName, PurchasedQuantity) "
                       "SELECT 1 + (i - 1) / %2, 1 + (i - 1) % %2 + (i % 500) * 10, "
                       "printf('P%06d', i % 5000), printf('Item %05d', i % 5000), "
                       "printf('%.180c', 'd'), i % 500, i % 700, 'Category ' || (i % 25), "
                       "'Supplier ' || (i % 80), 1 + i % 9 FROM n");
    const int quotations = invoices / 5;
    return bench::fillBusinessDatabase(
        folder, {bench::numbers(invoices) +
                     header.arg(QStringLiteral("Invoice"), QStringLiteral("OrderDate"),
                                QStringLiteral("InvoiceFooter"), QStringLiteral("INV")),
                 bench::numbers(invoices * 4) + lines.arg(QStringLiteral("Invoice")).arg(4),
                 bench::numbers(quotations) +
                     header.arg(QStringLiteral("Quotation"), QStringLiteral("QuotationDate"),
                                QStringLiteral("QuotationFooter"), QStringLiteral("QUO")),
                 bench::numbers(quotations * 3) + lines.arg(QStringLiteral("Quotation")).arg(3)});
}

// Bytes this process has read from the disk so far.
qint64 diskBytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("read_bytes:"))
            return line.mid(11).trimmed().toLongLong();
    }
    return 0;
}

// Writes out and drops the cached pages of the database files, so that the next
// run reads them from the disk. Only called while no connection has them open.
void dropFromCache(const QStringList& paths)
{
    for (const QString& path : paths) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// The statement that counts the list's rows, as the list counts a source on one table.
QString countStatement(const RecordSource& source)
{
    if (!source.isTableSource())
        return QStringLiteral("SELECT count(*) FROM (%1)").arg(source.sql);
    return QStringLiteral("SELECT count(*) FROM %1%2")
        .arg(source.table,
             source.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + source.where);
}

// The baseline of the counts: the same rows counted through SQLite's own API, no Qt.
qint64 bareCount(const QString& file, const RecordSource& source)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    qint64 rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, countStatement(source).toUtf8().constData(), -1, &statement,
                           nullptr) == SQLITE_OK) {
        int i = 0;
        for (const QVariant& value : source.values) {
            ++i;
            if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                value.typeId() == QMetaType::Bool)
                sqlite3_bind_int64(statement, i, value.toLongLong());
            else
                sqlite3_bind_text(statement, i, value.toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
        }
        if (sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

void unloadWindows()
{
    for (QWidget* window : WindowRegistry::loadedWindows())
        WindowRegistry::unload(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Times and megabytes read from the disk, of the program and of the baseline.
struct Case
{
    Times ms;
    Times mb;

    template <typename F> void program(F&& f) { measure(ms.program, mb.program, f); }
    template <typename F> void baseline(F&& f) { measure(ms.baseline, mb.baseline, f); }

    void print(const QString& name) const
    {
        bench::printRow(qPrintable(name), ms);
        std::printf("%-46s %10.1f %12.1f   (MB read from disk)\n", "", bench::median(mb.program),
                    bench::median(mb.baseline));
    }

private:
    template <typename F>
    static void measure(std::vector<double>& ms, std::vector<double>& mb, F&& f)
    {
        const qint64 before = diskBytesRead();
        ms.push_back(timed(f));
        mb.push_back((diskBytesRead() - before) / 1e6);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppGlobals::applicationTitle());
    const bench::Arguments given = bench::parseArguments(argc, argv, {10000, 350000}, 5);

    ScriptedMessageService::install();
    RegisterProgramWindows();
    const StartUpHooks hooks = programStartUpHooks();

    bench::printHeader("program ms");
    for (const int invoices : given.sizes) {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        const QString folder = dir.filePath(QStringLiteral("Db/"));
        std::printf("generating %d invoices...\n", invoices);
        std::fflush(stdout);
        if (!generate(folder, invoices))
            return 1;
        const QString business = folder + AppGlobals::defaultDatabaseFileName();
        const QStringList files{business, business + QStringLiteral("-wal"),
                                folder + AppGlobals::defaultOptionsFileName(),
                                folder + AppGlobals::defaultOptionsFileName() +
                                    QStringLiteral("-wal")};

        Case startUp;
        Case countShown;
        Case withoutList;
        Case count;
        Case shutdown;
        RecordSource listQuery;
        QSize gridSize;
        StartUpHooks noList = hooks;
        noList.showList = nullptr;
        for (int r = 0; r < given.repetitions; ++r) {
            // The program: start-up with its first list, and exit.
            dropFromCache(files);
            bool started = false;
            ListWindow* list = nullptr;
            startUp.program([&] {
                started = RunStartUp(hooks, 0);
                list = qobject_cast<ListWindow*>(WindowRegistry::loadedWindows().value(0));
                if (list) {
                    list->grid()->grab();
                    listQuery = list->dataControl()->recordSource();
                    gridSize = list->grid()->size();
                }
            });
            if (!started || listQuery.sql.isEmpty()) {
                std::fprintf(stderr, "start-up failed\n");
                return 1;
            }
            countShown.program([&] {
                QElapsedTimer waited;
                waited.start();
                while (list->countText().isEmpty() && waited.elapsed() < 10000)
                    QCoreApplication::processEvents();
            });
            if (list->countText().isEmpty()) {
                std::fprintf(stderr, "the list showed no count\n");
                return 1;
            }
            shutdown.program([] { ExitApplication(); });
            unloadWindows();
            releaseInstanceLock();

            // What start-up does before it opens the list window.
            dropFromCache(files);
            withoutList.program([&] { RunStartUp(noList, 0); });
            ExitApplication();
            unloadWindows();
            releaseInstanceLock();

            // The baseline: a bare grid on the list's query, then closing it.
            dropFromCache(files);
            std::unique_ptr<bench::PlainConnection> connection;
            std::unique_ptr<QSqlQueryModel> model;
            std::unique_ptr<QTableView> view;
            const auto bareGrid = [&] {
                connection =
                    std::make_unique<bench::PlainConnection>(QStringLiteral("baseline"), business);
                model = std::make_unique<QSqlQueryModel>();
                view = std::make_unique<QTableView>();
                QSqlQuery q(connection->database());
                q.prepare(listQuery.sql);
                for (const QVariant& v : listQuery.values)
                    q.addBindValue(v);
                q.exec();
                model->setQuery(std::move(q));
                view->resize(gridSize);
                view->setModel(model.get());
                view->show();
                view->grab();
            };
            startUp.baseline(bareGrid);
            shutdown.baseline([&] {
                view.reset();
                model.reset();
                connection.reset();
            });
            // The same figure beside the start-up without the list.
            withoutList.ms.baseline.push_back(startUp.ms.baseline.back());
            withoutList.mb.baseline.push_back(startUp.mb.baseline.back());

            // The list's count of its rows, alone on a connection of its own.
            dropFromCache(files);
            count.program([&] {
                const bench::PlainConnection counting(QStringLiteral("count"), business);
                QSqlQuery q(counting.database());
                q.prepare(countStatement(listQuery));
                for (const QVariant& v : listQuery.values)
                    q.addBindValue(v);
                q.exec();
                q.next();
            });
            // The bare count of the same rows, beside both counts.
            dropFromCache(files);
            qint64 counted = -1;
            count.baseline([&] { counted = bareCount(business, listQuery); });
            if (counted < 0) {
                std::fprintf(stderr, "the bare count failed\n");
                return 1;
            }
            countShown.ms.baseline.push_back(count.ms.baseline.back());
            countShown.mb.baseline.push_back(count.mb.baseline.back());
        }
        const QString size = QStringLiteral("%1 invoices, ").arg(invoices);
        startUp.print(size + QStringLiteral("start-up"));
        countShown.print(size + QStringLiteral("the count after the first paint"));
        withoutList.print(size + QStringLiteral("start-up without the list"));
        count.print(size + QStringLiteral("the list's row count alone"));
        shutdown.print(size + QStringLiteral("exit"));
    }
    MessageService::install(nullptr);
    return 0;
}
