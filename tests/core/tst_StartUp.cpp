#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DiskWaits.h"
#include "OptionsRecord.h"
#include "ScriptedMessageService.h"
#include "ShippedDatabases.h"
#include "StartUp.h"
#include "UnsavedChangesOwner.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Makes a file read-only for as long as it lives: by its mode, and for root, whom the
// mode does not stop, by the file system's immutable flag.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString& path) : m_path(path)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        if (QFile(path).open(QIODevice::ReadWrite))
            m_immutable = setImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            setImmutable(false);
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isReadOnly() const { return !QFile(m_path).open(QIODevice::ReadWrite); }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return done;
    }

    QString m_path;
    bool m_immutable = false;
};

// Overwrites the first pages of the tables that the restore of open documents reads
// first, and of nothing else.
bool damageJournalPages(const QString& path)
{
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                pageSize = q.value(0).toLongLong();
            q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = "
                                  "'tblOpenDocument'"));
            while (q.next())
                pages << q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    QFile file(path);
    if (pages.isEmpty() || pageSize == 0 || !file.open(QIODevice::ReadWrite))
        return false;
    for (const qint64 page : pages) {
        if (!file.seek((page - 1) * pageSize) ||
            file.write(QByteArray(pageSize, '\xA5')) != pageSize)
            return false;
    }
    return true;
}

// A record window stand-in that remembers whether shutdown made it drop its work.
class FakeEditor : public QWidget, public UnsavedChangesOwner
{
public:
    bool discarded = false;
    void discardUnsavedChanges() override { discarded = true; }
};

QString dbPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("Db/") + AppGlobals::defaultDatabaseFileName());
}

int rowsIn(const QString& path, const QString& table)
{
    int n = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT count(*) FROM ") + table) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return n;
}

void closeConnections()
{
    CloseADOConnection(AppGlobals::MainConnectionName);
    CloseADOConnection(AppGlobals::OptionsConnectionName);
    AppGlobals::MainConnectionName.clear();
    AppGlobals::OptionsConnectionName.clear();
}

// The objects that print the layout's own text; every other data field
// prints a document's value and so carries a locked "*" placeholder.
const QStringList kLayoutTextObjects = {"txtReportName",
                                        "txtCompanyName",
                                        "txtCompanyAddress",
                                        "txtCompanyCityStateAndPostalCode",
                                        "txtCompanyPhoneAndFax",
                                        "txtCompanyEmailAndWebsiteAddress",
                                        "txtVATRegistrationNumber",
                                        "txtQuotationConfirmation",
                                        "txtSalesPersonSignature",
                                        "txtCustomerSignature",
                                        "txtThankYou"};

// "table object 'text'" for each text object whose placeholder is wrong: a
// value field without "*", or a label or layout text with it.
QStringList wrongPlaceholders(const QSqlDatabase& db)
{
    QStringList wrong;
    for (const char* table :
         {"tblInvoiceLayout", "tblQuotationLayout", "tblPOLayout", "tblDeliveryNoteLayout"}) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT DataFieldInternalName, DataFieldPrintOutName FROM %1 "
                                   "WHERE DataFieldInternalName LIKE 'lbl%' OR "
                                   "DataFieldInternalName LIKE 'txt%'")
                        .arg(QLatin1String(table))))
            return {q.lastError().text()};
        while (q.next()) {
            const QString name = q.value(0).toString();
            const QString text = q.value(1).toString();
            const bool value = name.startsWith(QLatin1String("txt")) &&
                               !kLayoutTextObjects.contains(name, Qt::CaseInsensitive);
            if (text.startsWith(QLatin1Char('*')) != value)
                wrong << QStringLiteral("%1 %2 '%3'").arg(QLatin1String(table), name, text);
        }
    }
    return wrong;
}

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

    // Nothing here checks what a power cut leaves: the start-ups need not wait for the disk.
    DiskWaits m_diskWaits{false};

private slots:
    void init() { ScriptedMessageService::install(); }
    void cleanup()
    {
        closeConnections();
        releaseInstanceLock();
        MessageService::install(nullptr);
    }

    void secondInstanceIsRefusedBeforeAnythingIsWritten()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QLockFile running(QDir(dir.path()).filePath(QStringLiteral(".zapinvoice.lock")));
        QVERIFY(running.tryLock(0));
        auto& messages = ScriptedMessageService::install();
        bool listShown = false;
        QVERIFY(!RunStartUp({nullptr, [&](const QString&) { listShown = true; }}, 0));
        QCOMPARE(messages.messageTexts(),
                 QStringList{QStringLiteral("The program is already running.")});
        QCOMPARE(messages.log.first().title, AppGlobals::applicationTitle());
        QVERIFY(!listShown);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Db"))));
    }

    // The lock cannot be written at all (here its folder is a file, which stops root
    // too): the reason is told, not that the program runs already.
    void unwritableLockFileIsToldApartFromASecondInstance()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("program"));
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        setProgramFolder(notAFolder);
        auto& messages = ScriptedMessageService::install();
        QVERIFY(!RunStartUp({nullptr, nullptr}, 0));
        QCOMPARE(messages.log.size(), 1);
        const QString lockPath = QDir::toNativeSeparators(notAFolder + "/.zapinvoice.lock");
        QCOMPARE(messages.log.first().text,
                 QStringLiteral("The program cannot start.\n\nThe lock file %1, which keeps the "
                                "program from running twice, cannot be written: Not a "
                                "directory.\n\nAllow writing to the folder %2 and make room on "
                                "its disk, then start the program again.")
                     .arg(lockPath, QDir::toNativeSeparators(notAFolder)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("program")});
    }

    void createsDatabasesEmptiesBuffersAndOpensTheStartList()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        // A previous run left line snapshots behind.
        QVERIFY(ShippedDatabases::ensure(dir.filePath(QStringLiteral("Db"))));
        QString leftOver;
        {
            const QSqlDatabase db =
                OpenADOConnection(QString(), dbPath(dir)).value_or(QSqlDatabase());
            leftOver = db.connectionName();
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO tblInvoiceProductBuffer "
                "(InvoiceInternalUniqueID, ProductInternalUniqueID) VALUES (1, 1)")));
            QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO tblQuotationProductBuffer "
                "(QuotationInternalUniqueID, ProductInternalUniqueID) VALUES (1, 1)")));
        }
        CloseADOConnection(leftOver);
        QString shown;
        bool currenciesLoaded = false;
        QElapsedTimer clock;
        clock.start();
        bool splashVisible = false;
        QVERIFY(RunStartUp({[&](QString*) {
                                currenciesLoaded = true;
                                return true;
                            },
                            [&](const QString& list) {
                                shown = list;
                                for (QWidget* w : QApplication::topLevelWidgets())
                                    splashVisible |= qobject_cast<frmMain*>(w) && w->isVisible();
                            }},
                           0.4));
        QVERIFY(clock.elapsed() >= 400);
        QVERIFY(splashVisible);
        QVERIFY(currenciesLoaded);
        QCOMPARE(shown, startListName(OptionsRecord.DefaultScreenAfterSplash));
        QCOMPARE(rowsIn(dbPath(dir), QStringLiteral("tblInvoiceProductBuffer")), 0);
        QCOMPARE(rowsIn(dbPath(dir), QStringLiteral("tblQuotationProductBuffer")), 0);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Db/dbOptions.pre"))));
        QCOMPARE(AppGlobals::DatabaseFolder, dir.path() + QStringLiteral("/Db/"));
    }

    void filesWithoutWhatTheProgramUsesAreRefusedUntouched_data()
    {
        QTest::addColumn<QString>("file");
        // SQL on the shipped file; "junk": not a database; "foreign": another SQLite file;
        // "read-only": a file that may not be written; "damaged": damage in the pages that
        // start-up reads first after the schema
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        const QString business = AppGlobals::defaultDatabaseFileName();
        const QString options = AppGlobals::defaultOptionsFileName();
        QTest::newRow("not a database") << business << "junk"
                                        << "cannot be opened: it is damaged, locked or not a "
                                           "database of Zap! Invoice.";
        QTest::newRow("another program's database")
            << business << "foreign"
            << "cannot be used: it is not a database of Zap! Invoice.";
        QTest::newRow("a table missing") << business << "DROP TABLE tblSupplier"
                                         << "cannot be used: the table tblSupplier is missing.";
        QTest::newRow("a column missing, earlier version")
            << business
            << "DROP TABLE tblOpenDocument; PRAGMA user_version = 1; "
               "ALTER TABLE tblInvoice RENAME COLUMN TrackID TO TrackRef"
            << "cannot be used: the column TrackID of the table tblInvoice is missing.";
        QTest::newRow("journal missing at the present version")
            << business << "DROP TABLE tblOpenDocument"
            << "cannot be used: the table tblOpenDocument is missing.";
        QTest::newRow("settings column missing")
            << options << "ALTER TABLE tblOptions RENAME COLUMN DefaultFooter TO Footer"
            << "cannot be used: the column DefaultFooter of the table tblOptions is missing.";
        QTest::newRow("read-only") << business << "read-only"
                                   << "cannot be used: it is read-only.\n\nAllow writing to the "
                                      "file";
        QTest::newRow("damaged") << business << "damaged"
                                 << "cannot be used: it is damaged.\n\nPut back the file from "
                                    "your latest backup";
    }
    void filesWithoutWhatTheProgramUsesAreRefusedUntouched()
    {
        QFETCH(QString, file);
        QFETCH(QString, change);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(ShippedDatabases::ensure(dir.filePath(QStringLiteral("Db"))));
        const QString path = dir.filePath(QStringLiteral("Db/") + file);
        std::optional<ReadOnlyFile> readOnly;
        if (change == QLatin1String("read-only")) {
            readOnly.emplace(path);
            if (!readOnly->isReadOnly())
                QSKIP("the file system lets this user write a read-only file");
        } else if (change == QLatin1String("damaged")) {
            QVERIFY(damageJournalPages(path));
        } else if (change == QLatin1String("junk")) {
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write(QByteArray(2048, 'z'));
        } else {
            if (change == QLatin1String("foreign")) {
                QVERIFY(QFile::remove(path));
                change = QStringLiteral("CREATE TABLE notes (x)");
            }
            {
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("change"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                for (const QString& statement : change.split(QStringLiteral("; ")))
                    QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("change"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        auto& messages = ScriptedMessageService::install();
        bool listShown = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(!RunStartUp({nullptr, [&](const QString&) { listShown = true; }}, 0));
        QVERIFY(!listShown);
        QCOMPARE(messages.log.size(), 1);
        const QString text = messages.log.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("The program cannot start.\n\nThe database file ") +
                                 QDir::toNativeSeparators(path) + QLatin1Char(' ') + problem),
                 qPrintable(text));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void startListNames_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("list");
        QTest::newRow("capitals") << "Invoice"
                                  << "invoice";
        QTest::newRow("customer") << "CUSTOMER"
                                  << "customer";
        QTest::newRow("salesperson") << "salesperson"
                                     << "salesperson";
        QTest::newRow("empty") << ""
                               << "invoice";
        QTest::newRow("unknown") << "dashboard"
                                 << "invoice";
    }
    void startListNames()
    {
        QFETCH(QString, setting);
        QTEST(startListName(setting), "list");
    }

    void listPositionOnAXgaScreen()
    {
        QCOMPARE(centredListPosition(15360, 10575), 2392); // 2392.5 rounds to even
        QCOMPARE(centredListPosition(11520, 7575), 1972);
        QCOMPARE(centredListPosition(9000, 10575), -788); // not clamped
    }

    void exitDropsUnsavedWorkAndEmptiesTheBuffers()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(RunStartUp({}, 0));
        QSqlQuery q(MainConnection());
        QVERIFY(q.exec(
            QStringLiteral("INSERT INTO tblInvoiceProductBuffer "
                           "(InvoiceInternalUniqueID, ProductInternalUniqueID) VALUES (7, 1)")));
        q = QSqlQuery();
        FakeEditor editor;
        editor.show();
        ExitApplication();
        QVERIFY(editor.discarded);
        QVERIFY(!editor.isVisible());
        QVERIFY(!MainConnection().isOpen());
        QCOMPARE(rowsIn(dbPath(dir), QStringLiteral("tblInvoiceProductBuffer")), 0);
    }

    // The shipped layouts lock the objects that print a document's value and
    // leave the company block and labels editable; a settings file of the
    // earlier version, a layout of the user's own included, gets the same.
    void valueFieldsOfTheLayoutsCarryLockedPlaceholders()
    {
        QTemporaryDir dir;
        setProgramFolder(dir.path());
        QVERIFY(RunStartUp({}, 0));
        QSqlDatabase options = OptionsConnection();
        QCOMPARE(wrongPlaceholders(options), QStringList{});

        QSqlQuery q(options);
        QVERIFY(q.exec("UPDATE tblInvoiceLayout SET DataFieldPrintOutName = "
                       "substr(DataFieldPrintOutName, 2) WHERE DataFieldPrintOutName LIKE '*%'"));
        QVERIFY(q.exec("INSERT INTO tblInvoiceLayout (LayoutName, LayoutType, "
                       "DataFieldInternalName, DataFieldPrintOutName) VALUES "
                       "('Mine', 'Invoice', 'txtCustomerBAName', 'Customer Name'), "
                       "('Mine', 'Invoice', 'txtCompanyName', 'My Shop')"));
        QVERIFY(q.exec("PRAGMA user_version = 1"));
        QVERIFY(!wrongPlaceholders(options).isEmpty());
        closeConnections();
        releaseInstanceLock();

        QVERIFY(RunStartUp({}, 0));
        options = OptionsConnection();
        QCOMPARE(wrongPlaceholders(options), QStringList{});
        QSqlQuery v(options);
        QVERIFY(v.exec("PRAGMA user_version") && v.next());
        QCOMPARE(v.value(0).toInt(), 2);
        QVERIFY(v.exec("SELECT DataFieldPrintOutName FROM tblInvoiceLayout WHERE LayoutName = "
                       "'Mine' ORDER BY DataFieldInternalName"));
        QStringList mine;
        while (v.next())
            mine << v.value(0).toString();
        QCOMPARE(mine, (QStringList{"My Shop", "*Customer Name"}));
    }

    void aboutShowsTheVersion()
    {
        frmAbout about;
        QCOMPARE(about.lblProgramName->text(), QStringLiteral("Version 2"));
        QVERIFY(about.cmdClose->isDefault());
        QCOMPARE(about.cmdClose->text(), QStringLiteral("Close"));
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_StartUp.moc"
