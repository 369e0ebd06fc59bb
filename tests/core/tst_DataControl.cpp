#include "AppGlobals.h"
#include "DamagedPages.h"
#include "DataControl.h"
#include "ListRecordSources.h"
#include "ShippedDatabases.h"
#include "SqliteHandle.h"
#include "TestDatabases.h"

#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int kInvoices = 3000;
const QString kUnreadable = QStringLiteral("Cannot be read");

// An invoice as a table scan or a read by its key gives it.
struct Invoice
{
    qint64 key = 0;
    QString id;
    QString customer;
};

// The middle leaf page of a tree of the business file (a table or an index) damaged, whole
// or in a few of its cells, the file closed for it and opened again as the program's.
bool damageMiddleLeaf(const QString& tree, bool wholePage = true)
{
    return reopenedAfter(
        AppGlobals::MainConnectionName, QStringLiteral("damaged"),
        [&tree, wholePage](const QString& file) {
            const QString leaf = QStringLiteral("SELECT pageno FROM dbstat WHERE name = '%1' AND "
                                                "pagetype = 'leaf' ORDER BY path LIMIT 1 OFFSET "
                                                "(SELECT count(*) / 2 FROM dbstat WHERE name = "
                                                "'%1' AND pagetype = 'leaf')")
                                     .arg(tree);
            // The middle of a page of cells: the page's header, and the way to its cells, stay.
            return wholePage ? damagePages(file, leaf) : damagePages(file, leaf, 2040, 48);
        });
}

// Pages of the connection's file read from the disk (or the system's cache) by run.
int pagesRead(const QSqlDatabase& db, const std::function<void()>& run)
{
    int read = 0;
    int highest = 0;
    sqlite3* handle = sqliteHandle(db);
    sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 1);
    run();
    sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 0);
    return read;
}

} // namespace

class TestDataControl : public QObject
{
    Q_OBJECT

private:
    static bool bindInvoices(DataControl& rows)
    {
        rows.setKeyField(QStringLiteral("InvoiceInternalUniqueID"));
        return SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName,
                                             QStringLiteral("tblInvoice"), QString(), QString(),
                                             QString(), QStringLiteral("InvoiceID"));
    }

private slots:
    // Rows are read a page at a time and found by key in the database; both
    // must agree on every row's place, ties and Nulls included, both ways.
    void findRowAgreesWithTheShownOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("descending");
        QTest::newRow("text with ties and nulls, ascending") << "CustomerName" << false;
        QTest::newRow("text with ties and nulls, descending") << "CustomerName" << true;
        QTest::newRow("amount, descending") << "InvoiceTotal" << true;
        QTest::newRow("the key itself") << "InvoiceInternalUniqueID" << false;
        QTest::newRow("the source's own order") << "" << false;
    }
    void findRowAgreesWithTheShownOrder()
    {
        QFETCH(QString, field);
        QFETCH(bool, descending);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
            "INSERT INTO tblInvoice (InvoiceID, CustomerName, InvoiceTotal) "
            "SELECT printf('INV%04d', (i * 37) % 701), "
            "CASE WHEN i % 11 = 0 THEN NULL WHEN i % 2 = 0 THEN 'alpha' ELSE 'Beta' END, "
            "(i % 13) * 1.5 FROM n")));
        DataControl rows;
        QVERIFY2(bindInvoices(rows), qPrintable(rows.lastError()));
        QVERIFY(rows.setSort(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder));
        QCOMPARE(rows.recordCount(), 700);

        const int column = field.isEmpty() ? 1 : int(rows.fieldNames().indexOf(field));
        QVariant previous;
        for (int r = 0; r < rows.recordCount(); ++r) {
            const QVariant v = rows.value(r, column);
            if (r > 0 && !previous.isNull() && !v.isNull()) {
                const auto order = QVariant::compare(
                    v.typeId() == QMetaType::QString ? QVariant(v.toString().toLower()) : v,
                    previous.typeId() == QMetaType::QString
                        ? QVariant(previous.toString().toLower())
                        : previous);
                QVERIFY2(descending ? order <= 0 : order >= 0, qPrintable(QString::number(r)));
            }
            // Nulls come first going up and last going down.
            if (r > 0 && previous.isNull() != v.isNull())
                QCOMPARE(v.isNull(), descending);
            previous = v;
            if (r % 29 == 0 || r == rows.recordCount() - 1)
                QCOMPARE(rows.findRow(rows.value(r, 0)), r);
        }
        QCOMPARE(rows.findRow(QStringLiteral("99999")), -1);

        // The last row, moved to by its key before any of its page is read,
        // shows the same values as when read with its page.
        DataControl found;
        QVERIFY(bindInvoices(found));
        QVERIFY(found.setSort(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder));
        const int last = rows.recordCount() - 1;
        QVERIFY(found.moveToKey(rows.value(last, 0)));
        QCOMPARE(found.currentRow(), last);
        for (int c = 0; c < rows.fieldNames().size(); ++c)
            QCOMPARE(found.value(last, c), rows.value(last, c));
    }

    void aKeyGivenAsTextFindsItsRow()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES ('B'), ('A'), ('C')"));
        DataControl rows;
        QVERIFY(bindInvoices(rows));
        QVERIFY(rows.moveToKey(QStringLiteral("1")));
        QCOMPARE(rows.currentText(1), QStringLiteral("B"));
        QCOMPARE(rows.currentRow(), 1);
        QVERIFY(!rows.moveToKey(QStringLiteral("x")));
        QCOMPARE(rows.currentRow(), 1);
    }

    void navigationKeysMoveTheCurrentRow_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty grid, end") << 0 << -1 << 35 << -1;
        QTest::newRow("empty grid, down") << 0 << -1 << 40 << -1;
        QTest::newRow("end") << 3 << 0 << 35 << 2;
        QTest::newRow("home") << 3 << 2 << 36 << 0;
        QTest::newRow("up on the first row") << 3 << 0 << 38 << 0;
        QTest::newRow("up") << 3 << 2 << 38 << 1;
        QTest::newRow("down on the last row") << 3 << 2 << 40 << 2;
        QTest::newRow("down") << 3 << 0 << 40 << 1;
        QTest::newRow("another key") << 3 << 1 << 37 << 1;
    }
    void navigationKeysMoveTheCurrentRow()
    {
        QFETCH(int, rowCount);
        QFETCH(int, start);
        QFETCH(int, keyCode);
        QFETCH(int, expected);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        for (int i = 0; i < rowCount; ++i)
            QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES (?)", {i}));
        DataControl rows;
        QVERIFY(bindInvoices(rows));
        rows.setCurrentRow(start);
        NavigateRecordByKey(rows, keyCode);
        QCOMPARE(rows.currentRow(), expected);
    }

    // A grid learns of a long list's rows in two steps; neither may leave a row
    // out of reach: the scroll bar spans them all once the grid has painted,
    // and a row far down that becomes current before then has its place.
    void aGridReachesEveryRowOfALongList()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "INSERT INTO tblInvoice (InvoiceID) SELECT printf('INV%05d', i) FROM n")));
        DataControl rows;
        QVERIFY(bindInvoices(rows));
        QTableView grid;
        grid.setModel(rows.model());
        grid.verticalHeader()->setDefaultSectionSize(16);
        grid.resize(555, 368);
        grid.show();
        grid.viewport()->grab();
        QScrollBar* bar = grid.verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 9900);
        bar->setValue(bar->maximum());
        const QModelIndex last = grid.indexAt(QPoint(5, grid.viewport()->height() - 2));
        QCOMPARE(last.data().toString(), rows.text(9999, 0));

        DataControl unpainted;
        QVERIFY(bindInvoices(unpainted));
        unpainted.setCurrentRow(9999);
        QCOMPARE(unpainted.model()->index(9999, 1).data().toString(), QStringLiteral("INV10000"));
    }

    // A list longer than the rows a grid is first told of is counted only when a
    // caller asks or a grid has painted it; every caller that asks gets the exact number.
    void aLongListIsCountedWhenAsked_data()
    {
        QTest::addColumn<int>("invoices");
        QTest::addColumn<bool>("countedAtOnce");
        QTest::newRow("none") << 0 << true;
        QTest::newRow("as many as first shown") << 1024 << true;
        QTest::newRow("one more") << 1025 << false;
        QTest::newRow("long") << 3000 << false;
    }
    void aLongListIsCountedWhenAsked()
    {
        QFETCH(int, invoices);
        QFETCH(bool, countedAtOnce);
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                       "FROM n WHERE i < ?) INSERT INTO tblInvoice (InvoiceID) "
                                       "SELECT printf('INV%05d', i) FROM n WHERE i <= ?"),
                        {invoices, invoices}));
        DataControl rows;
        QSignalSpy counted(&rows, &DataControl::recordsCounted);
        QVERIFY(bindInvoices(rows));
        QCOMPARE(rows.knownRecordCount().has_value(), countedAtOnce);
        QCOMPARE(rows.currentRow(), invoices > 0 ? 0 : -1);
        // Whether a scroll bar is needed is known without counting.
        QCOMPARE(rows.hasMoreRowsThan(20), invoices > 20);
        QCOMPARE(rows.knownRecordCount().has_value(), countedAtOnce);

        // Sorted the other way, a row is found by key without counting either.
        QVERIFY(rows.setSort(QStringLiteral("InvoiceID"), Qt::DescendingOrder));
        if (invoices > 0) {
            QVERIFY(rows.moveToKey(invoices - 4));
            QCOMPARE(rows.currentRow(), 4);
        }
        QCOMPARE(rows.knownRecordCount().has_value(), countedAtOnce);

        QCOMPARE(rows.recordCount(), invoices);
        QCOMPARE(rows.knownRecordCount(), std::optional<int>(invoices));
        QCOMPARE(counted.count(), countedAtOnce ? 0 : 1);
        QCOMPARE(rows.recordCount(), invoices);
        QCOMPARE(counted.count(), countedAtOnce ? 0 : 1);
        QVERIFY(rows.hasMoreRowsThan(invoices - 1));
        QVERIFY(!rows.hasMoreRowsThan(invoices));

        // A row beyond those first known is reached before anything counted them.
        DataControl unpainted;
        QVERIFY(bindInvoices(unpainted));
        QVERIFY(unpainted.setSort(QStringLiteral("InvoiceID"), Qt::AscendingOrder));
        if (invoices > 0)
            QCOMPARE(unpainted.text(invoices - 1, 1),
                     QStringLiteral("INV%1").arg(invoices, 5, 10, QChar('0')));
        QCOMPARE(unpainted.text(invoices, 1), QString());
        unpainted.setCurrentRow(invoices + 10);
        QCOMPARE(unpainted.currentRow(), invoices - 1);
    }

    // Rows deleted elsewhere between reading a long list and counting it leave the grid.
    void rowsGoneBeforeTheCountLeaveTheGrid()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
            "INSERT INTO tblInvoice (InvoiceID) SELECT printf('INV%05d', i) FROM n")));
        DataControl rows;
        QVERIFY(bindInvoices(rows));
        QCOMPARE(rows.model()->rowCount(), 1024);
        QVERIFY(db.exec("DELETE FROM tblInvoice WHERE InvoiceInternalUniqueID > 500"));
        QCOMPARE(rows.recordCount(), 500);
        QCOMPARE(rows.model()->rowCount(), 500);
        rows.setCurrentRow(700);
        QCOMPARE(rows.currentRow(), 499);
    }

    void refreshShowsChangesAndASortChangeRereadsNothingElse()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES ('A'), ('B')"));
        DataControl rows;
        QVERIFY(bindInvoices(rows));
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES ('C')"));
        QCOMPARE(rows.recordCount(), 2);
        QSignalSpy resets(&rows, &DataControl::rowsReset);
        QVERIFY(rows.setSort(QStringLiteral("InvoiceID"), Qt::DescendingOrder));
        QVERIFY(rows.setSort(QStringLiteral("InvoiceID"), Qt::DescendingOrder));
        QCOMPARE(resets.count(), 1);
        QVERIFY(rows.refresh());
        QCOMPARE(rows.recordCount(), 3);
        QCOMPARE(rows.currentRow(), 0);
        QCOMPARE(rows.currentText(1), QStringLiteral("C"));
        // The sort stays in force under a new record source.
        QVERIFY(bindInvoices(rows));
        QCOMPARE(rows.currentText(1), QStringLiteral("C"));
        QVERIFY(!rows.setSort(QStringLiteral("NoSuchField"), Qt::AscendingOrder));
    }

    void aNewDatabaseFolderIsFollowed()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES ('DEFAULT')"));
        QTemporaryDir archiveDir;
        const QString archive = archiveDir.filePath(QStringLiteral("old.dat"));
        QVERIFY(ShippedDatabases::createFromScript(archive, ShippedDatabases::businessScript()));
        DataControl rows;
        QVERIFY(bindInvoices(rows));
        QCOMPARE(rows.recordCount(), 1);

        const QString folder = AppGlobals::DatabaseFolder;
        AppGlobals::DatabaseFolder = archiveDir.path() + QLatin1Char('/');
        QVERIFY(SetInvoiceQuotationListSource(rows, QStringLiteral("old.dat"),
                                              QStringLiteral("tblInvoice"), QString(), QString(),
                                              QString(), QString()));
        QCOMPARE(rows.databasePath(), archive);
        QCOMPARE(rows.recordCount(), 0);
        AppGlobals::DatabaseFolder = folder;
    }

    // A closed list's connection on the main file serves the next list there,
    // unless the file was replaced meanwhile; one on another file closes with it.
    void aClosedListsConnectionServesTheNextOnTheMainFileOnly()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec("INSERT INTO tblInvoice (InvoiceID) VALUES ('OLD')"));
        QString kept;
        for (int list = 0; list < 2; ++list) {
            DataControl rows;
            QVERIFY(bindInvoices(rows));
            QCOMPARE(rows.recordCount(), 1);
            if (list == 1)
                QCOMPARE(rows.database().connectionName(), kept);
            kept = rows.database().connectionName();
        }
        QVERIFY(QSqlDatabase::contains(kept));

        const QString path = AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName;
        const QString replacement = path + QStringLiteral(".new");
        QVERIFY(
            ShippedDatabases::createFromScript(replacement, ShippedDatabases::businessScript()));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
            other.setDatabaseName(replacement);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(
                "INSERT INTO tblInvoice (InvoiceID) VALUES ('NEW1'), ('NEW2')"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        for (const char* part : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(part));
        QVERIFY(QFile::rename(replacement, path));
        {
            DataControl rows;
            QVERIFY(bindInvoices(rows));
            QCOMPARE(rows.recordCount(), 2);
            QVERIFY(rows.database().connectionName() != kept);
        }
        QVERIFY(!QSqlDatabase::contains(kept));

        QTemporaryDir otherDir;
        QVERIFY(ShippedDatabases::createFromScript(otherDir.filePath("old.dat"),
                                                   ShippedDatabases::businessScript()));
        const QString folder = AppGlobals::DatabaseFolder;
        AppGlobals::DatabaseFolder = otherDir.path() + QLatin1Char('/');
        QString closed;
        {
            DataControl rows;
            QVERIFY(SetInvoiceQuotationListSource(rows, QStringLiteral("old.dat"),
                                                  QStringLiteral("tblInvoice"), QString(),
                                                  QString(), QString(), QString()));
            closed = rows.database().connectionName();
        }
        AppGlobals::DatabaseFolder = folder;
        QVERIFY(!QSqlDatabase::contains(closed));
    }

    // The exact count of a long list reads no more of the file than SQLite's own count of
    // the same rows, which counts its smallest index; the order's index is not walked for it.
    void aLongListIsCountedAsCheaplyAsSQLiteCountsIt()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO tblInvoice (InvoiceID) SELECT printf('INVOICE-2024-%06d', i) FROM n")));
        DataControl rows;
        QVERIFY(bindInvoices(rows));
        QVERIFY(!rows.knownRecordCount());
        const int listRead = pagesRead(rows.database(), [&rows] { rows.recordCount(); });
        QCOMPARE(rows.recordCount(), 20000);

        QSqlDatabase own = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "own count");
        own.setDatabaseName(rows.databasePath());
        QVERIFY(own.open());
        const int ownRead = pagesRead(own, [&own] {
            QSqlQuery q(own);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM tblInvoice")) && q.next());
        });
        own.close();
        QSqlDatabase::removeDatabase("own count");
        QVERIFY2(listRead <= ownRead,
                 qPrintable(QStringLiteral("%1 > %2").arg(listRead).arg(ownRead)));
    }

    // A damaged page of an index, or of the table that a sort or a condition must read
    // whole, costs no row the table can give: the rows shown are, one by one, those that a
    // scan of the table reads (or, with the table damaged, those that can be read by their
    // keys), in the order asked, or in the order of their keys when the sort cannot be
    // made; rows that are counted but cannot be read come last.
    void everyRowTheTableGivesIsShown_data()
    {
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<bool>("wholePage");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("sortable");
        QTest::newRow("index of the order, ascending")
            << "idxInvoice_InvoiceID" << true << "InvoiceID" << false << "" << true;
        QTest::newRow("index of the order, descending")
            << "idxInvoice_InvoiceID" << true << "InvoiceID" << true << "" << true;
        // The walk along the order passes these cells; a row read past them fails.
        QTest::newRow("cells of the order's index, ascending")
            << "idxInvoice_InvoiceID" << false << "InvoiceID" << false << "" << true;
        QTest::newRow("cells of the order's index, descending")
            << "idxInvoice_InvoiceID" << false << "InvoiceID" << true << "" << true;
        QTest::newRow("table, sorted by a field without index")
            << "tblInvoice" << true << "CustomerName" << false << "" << true;
        QTest::newRow("table, sorted down by a field without index")
            << "tblInvoice" << true << "CustomerName" << true << "" << true;
        QTest::newRow("table, a view's condition")
            << "tblInvoice" << true << "CustomerName" << false << "unsettled" << true;
        QTest::newRow("table, a sort that cannot be made")
            << "tblInvoice" << true << "CustomerName" << true << "" << false;
    }
    void everyRowTheTableGivesIsShown()
    {
        QFETCH(QString, damaged);
        QFETCH(bool, wholePage);
        QFETCH(QString, field);
        QFETCH(bool, descending);
        QFETCH(QString, view);
        QFETCH(bool, sortable);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // IDs in another order than the keys, names with ties, every other invoice settled.
        QVERIFY(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                       "FROM n WHERE i < ?) INSERT INTO tblInvoice (InvoiceID, "
                                       "CustomerName, PaymentSettled) SELECT printf('INV%04d', (i "
                                       "* 37) % 3001), printf('Customer %03d', (i * 7) % 400), i "
                                       "% 2 FROM n"),
                        {kInvoices}));
        QVERIFY(damageMiddleLeaf(damaged, wholePage));

        // What the table gives, read without the program's list: a scan of the table when it
        // is whole, else every invoice that can be read by its key.
        const bool unsettledOnly = !view.isEmpty();
        QList<Invoice> readable;
        const QSqlDatabase file = MainConnection();
        const auto add = [&](QSqlQuery& q) {
            if (!unsettledOnly || q.value(3).toInt() == 0)
                readable.append(
                    {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
        };
        const QString columns = QStringLiteral(
            "SELECT InvoiceInternalUniqueID, InvoiceID, CustomerName, PaymentSettled FROM "
            "tblInvoice NOT INDEXED");
        const bool tableWhole = !damaged.startsWith(QLatin1String("tbl"));
        if (tableWhole) {
            QSqlQuery q(file);
            QVERIFY(q.exec(columns));
            while (q.next())
                add(q);
            QVERIFY(!q.lastError().isValid());
        } else {
            for (int key = 1; key <= kInvoices; ++key) {
                QSqlQuery q(file);
                q.prepare(columns + QStringLiteral(" WHERE InvoiceInternalUniqueID = ?"));
                q.addBindValue(key);
                if (q.exec() && q.next())
                    add(q);
            }
        }
        const auto sortValue = [&field](const Invoice& i) {
            return field == QLatin1String("InvoiceID") ? i.id : i.customer;
        };
        // Ties go by the key, the other way round too.
        const auto ascending = [&](const Invoice& a, const Invoice& b) {
            const int order = sortValue(a).compare(sortValue(b), Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.key < b.key;
        };
        std::sort(readable.begin(), readable.end(), [&](const Invoice& a, const Invoice& b) {
            if (!sortable)
                return a.key < b.key;
            return descending ? ascending(b, a) : ascending(a, b);
        });
        QStringList expected;
        for (const Invoice& i : readable)
            expected << i.id;
        const int total = unsettledOnly ? kInvoices / 2 : kInvoices;
        QVERIFY(expected.size() > total - 100);
        QCOMPARE(expected.size() == total, tableWhole);

        DataControl rows;
        rows.setKeyField(QStringLiteral("InvoiceInternalUniqueID"));
        rows.setSort(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        // No text as long as the list of the rows' keys: the sort by them fails.
        QVERIFY(rows.openDatabase(AppGlobals::DatabaseFileName));
        if (!sortable)
            sqlite3_limit(sqliteHandle(rows.database()), SQLITE_LIMIT_LENGTH, 1000);
        QVERIFY2(SetInvoiceQuotationListSource(rows, AppGlobals::DatabaseFileName,
                                               QStringLiteral("tblInvoice"), view, QString(),
                                               QString(), QString()),
                 qPrintable(rows.lastError()));
        QStringList shown;
        for (int row = 0; rows.hasRow(row); ++row) {
            const QString id = rows.text(row, 1);
            shown << (rows.isRowUnreadable(row) ? kUnreadable : id);
        }
        QCoreApplication::processEvents();
        QVERIFY(rows.readFailure());
        QVERIFY(!rows.rowsCutShort());
        QCOMPARE(rows.rowsOutOfOrder(), !sortable);
        // The rows of a damaged table that the view's condition cannot be told of are missing;
        // every other row the table counts is among the rows.
        QCOMPARE(rows.rowsMissing(), unsettledOnly);
        QCOMPARE(rows.recordCount(), unsettledOnly ? int(expected.size()) : kInvoices);
        QCOMPARE(shown.size(), rows.recordCount());
        QCOMPARE(shown.mid(0, expected.size()), expected);
        QCOMPARE(shown.mid(expected.size()),
                 QStringList(shown.size() - expected.size(), kUnreadable));
        QCOMPARE(rows.unreadableRowCount(), shown.size() - expected.size());

        // Each row is found where it is shown, also before a page past the damage was read.
        for (const int row : {0, int(expected.size()) / 2, int(expected.size()) - 1})
            QCOMPARE(rows.findRow(readable.at(row).key), row);
        if (!sortable)
            return;
        DataControl unread;
        unread.setKeyField(QStringLiteral("InvoiceInternalUniqueID"));
        unread.setSort(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QVERIFY(SetInvoiceQuotationListSource(unread, AppGlobals::DatabaseFileName,
                                              QStringLiteral("tblInvoice"), view, QString(),
                                              QString(), QString()));
        const int far = int(expected.size()) - 10;
        QVERIFY(unread.moveToKey(readable.at(far).key));
        QCOMPARE(unread.currentRow(), far);
        QCOMPARE(unread.currentText(1), expected.at(far));
    }

    void aFreeQueryCanBeSortedAndSearched()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1', 'Zoe'), "
                        "('C2', 'Adam'), ('C3', 'Max')"));
        DataControl rows;
        rows.setKeyField(QStringLiteral("CustomerInternalUniqueID"));
        QVERIFY(SetAdodcRecordSource(
            rows, AppGlobals::DatabaseFileName,
            RecordSource::fromSql(QStringLiteral("SELECT * FROM tblCustomer WHERE CustomerID <> ? "
                                                 "ORDER BY CustomerID;"),
                                  {QStringLiteral("C3")})));
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.currentText(1), QStringLiteral("C1"));
        QVERIFY(rows.setSort(QStringLiteral("FirstName"), Qt::AscendingOrder));
        QCOMPARE(rows.currentText(2), QStringLiteral("Adam"));
        QCOMPARE(rows.findRow(1), 1);
    }
};

QTEST_MAIN(TestDataControl)
#include "tst_DataControl.moc"
