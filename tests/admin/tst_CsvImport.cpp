/*
 * Tests a CSV import of customer, product, salesperson and supplier lists. The tests run from the
 * reader that splits bytes into numbered records and values, through the number parser and the
 * per-table checks that accept or refuse each line, to the error log and the two wizard windows.
 * Helpers in the anonymous namespace write files into a temporary folder, read logs back and cut
 * them into parts. Each test builds an ImportFixture, whose databases hold one product P001 and
 * one customer C001 and whose scripted message service answers file, shell and message requests.
 * Wizard tests queue their checks with whenModal before the call that opens a modal window,
 * because that call blocks until the window closes.
 */
#include "AccessibleInterfaces.h"
#include "AppGlobals.h"
#include "CsvImport.h"
#include "CsvReader.h"
#include "FileDialogs.h"
#include "ImportAndArchiveWindows.h"
#include "ImportErrorLog.h"
#include "ImportRecordFormat.h"
#include "KeyHandling.h"
#include "Messages.h"
#include "ProgramTestMain.h"
#include "ProgressWindowProbe.h"
#include "RealFileDialog.h"
#include "RecordIds.h"
#include "RunOfItsOwn.h"
#include "ScriptedMessageService.h"
#include "SharedCommands.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmImportWizard1.h"
#include "frmImportWizard2.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The product fields in the order a product line gives its values, seventeen in all; written as a
// line of a file it is a header, which the import reads as data like any other line.
const QString kProductHeader = QStringLiteral(
    "ProductID,BriefDescription,DetailedDescription,ImagePath,UnitCost,UnitPrice,DiscountRate,"
    "TaxRate,ProductSize,Color,Quantity,PurchasedQuantity,ReorderQuantity,Category,Subcategory,"
    "SupplierName,Others");

// A product line with the given ID and numbers; the other values plain.
QString productLine(const QString& id, const QString& cost = QStringLiteral("2.50"),
                    const QString& discount = QStringLiteral("5"),
                    const QString& quantity = QStringLiteral("10"))
{
    // Value 1 is the ID, value 5 the unit cost, value 7 the discount rate and value 11 the
    // quantity, seventeen values in all with an empty last one; productLine("P101", "x") puts "x"
    // where a number is expected. The multi-argument arg fills all four places in one pass, so an
    // argument holding "%2" is not replaced again.
    return QStringLiteral("%1,Widget,A small widget,,%2,4.00,%3,7,M,Red,%4,0,3,Parts,Small,"
                          "Acme,")
        .arg(id, cost, discount, quantity);
}

// Writes the bytes exactly as given, with no line-end or encoding change, so a test can hand the
// reader any byte sequence. QFile's WriteOnly empties an existing file, so calls with the default
// name replace the previous file. A failed open or short write stops the whole test program with
// qFatal, since no check after it would mean anything.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes,
                  const QString& name = QStringLiteral("import.csv"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Ends every line, the last included, with CR LF, so n entries make n records and an empty entry
// makes an empty line: {"a", ""} gives "a\r\n\r\n", records 1 and 2.
QByteArray lines(const QStringList& list)
{
    return list.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// A missing log gives an empty list. A log not ending in CR LF turns into a one-entry marker, so
// the comparison that follows fails and shows why. The final CR LF is chopped before splitting, so
// "a\r\nb\r\n" gives {"a", "b"} and no trailing empty entry.
QStringList readLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<log does not end in CR LF>")};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    // WriteBom makes the encoder put the byte-order mark first; the hostile-file test builds a
    // UTF-16 file without this flag to get one with no mark.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// Every record a reader gives, as "number|text|error".
QStringList readAll(const QString& path)
{
    // An open failure becomes the only entry, carrying the reader's reason, so the compare against
    // the expected records shows it.
    CsvReader reader(path);
    if (!reader.open())
        return {QStringLiteral("<cannot open: %1>").arg(reader.errorString())};
    QStringList records;
    CsvLine line;
    // readLine returns false both at the end and on an error; errorString is checked after the
    // loop to tell the two apart. The number is filled in before the text and the error, so
    // percent signs in the file's text are never read as placeholders.
    while (reader.readLine(line))
        records << QStringLiteral("%1|%2|%3").arg(line.number).arg(line.text, line.error);
    if (!reader.errorString().isEmpty())
        records << QStringLiteral("<read error: %1>").arg(reader.errorString());
    return records;
}

// The lines between the two rules of a log.
QStringList loggedLines(const QStringList& log)
{
    // The rule marks both ends of the failed lines; with fewer than two rules the list is empty.
    // For example, rules at entries 8 and 12 give entries 9 to 11, mid(9, 3).
    const int first = log.indexOf(ImportErrorLog::rule());
    const int last = log.lastIndexOf(ImportErrorLog::rule());
    return first < 0 || last <= first ? QStringList() : log.mid(first + 1, last - first - 1);
}

// The reasons at the end of a log.
QStringList loggedReasons(const QStringList& log)
{
    // Returns every line after the heading, to the end of the log; with no heading the list is
    // empty.
    const int heading = log.indexOf(QStringLiteral("Why each line failed:"));
    return heading < 0 ? QStringList() : log.mid(heading + 1);
}

// Databases, a scripted message service, a folder for files and the error
// log in the program folder; every window is gone again when it ends.
struct ImportFixture
{
    // Members are built in this order, and the destructor body runs before any of them is
    // destroyed, so windows are unloaded while the databases and the folder still exist.
    TestDatabases db;
    // install returns the service that answers the code's requests; tests queue answers in
    // fileAnswers and shellAnswers and read back what was asked through requests and messageTexts.
    ScriptedMessageService& messages = ScriptedMessageService::install();
    QTemporaryDir files;

    ImportFixture()
    {
        // Set before any import, so wizard runs write their log into this fixture's program
        // folder, where tests check whether it exists.
        AppGlobals::ImportErrorLogPath = db.programFolder() + QStringLiteral("/errorlog.txt");
        // The seed rows give the duplicate checks something already in the table; both tables
        // start with one row, so a count after a run is 1 plus what was imported.
        db.exec(QStringLiteral("INSERT INTO tblProduct (ProductID, BriefDescription) "
                               "VALUES ('P001', 'Existing')"));
        db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName) "
                               "VALUES ('C001', 'Existing')"));
    }
    ~ImportFixture()
    {
        // Unloads every window the registry still lists, including ones a failing test left open.
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        // Delivers pending deleteLater calls now, so the unloaded widgets are destroyed before
        // MessageService::install is called with nullptr and the members go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    int count(const QString& table) const
    {
        // The table name goes straight into the SQL; callers pass only fixed names.
        return db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
};

// Runs `action` once the next modal window is up and hands it the window.
void whenModal(std::function<void(QWidget*)> action)
{
    // A zero-time single shot runs once an event loop turns, which for these tests is the nested
    // loop of the modal window opened right after, so activeModalWidget is that window. A failed
    // QVERIFY here returns from the lambda only, still recording the failure. action is expected
    // to close the window; otherwise nothing in the test ends the modal loop.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        action(modal);
    });
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies the rows that QFETCH reads
// in the slot of the same name without it.
class tst_CsvImport : public QObject
{
    Q_OBJECT

private slots:
    void splitsValues_data();
    void splitsValues();
    void readsRecords_data();
    void readsRecords();
    void readsNumbers_data();
    void readsNumbers();
    void importsOrRejectsEachLine();
    void refusesHostileLinesAndFiles();
    void storesValuesAsTheFieldsNameThem();
    void logsRejectedLinesWithReasons();
    void aHeaderLineIsDataAndEmptyFileImportsNothing();
    void sampleListsImportCleanly_data();
    void sampleListsImportCleanly();
    void writesNothingWhenTheDatabaseRefusesAWrite();
    void reportsAFileThatCannotBeRead();
    void stepTwoTexts();
    void wizardRunsAnImportAndShowsTheResults();
    void wizardShowsModalProgressWhileImporting();
    void firstBrowseStartsWhereTheSamplesAre();
    void enterAfterBrowseImports();
    void wizardRefusesOkWithoutAFile();
    void wizardKeepsAnOlderLogWhenNothingFails();
    void wizardShowsAFailedWriteAndStaysOpen();
    void wizardRefusesAFileThatIsNotText();
    void sampleListsOpenWithTheShell();
    void importCommandOpensTheRegisteredWizard();
};

// The rows cover how one line of text is split. An empty line gives no values at all, not one
// empty value; blanks around a quoted value are dropped; a quote inside an unquoted value is kept
// as a character. An unclosed quote or text after a closing quote makes split fail with no values.
void tst_CsvImport::splitsValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("splits");

    QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"} << true;
    QTest::newRow("empty line has no values") << "" << QStringList{} << true;
    QTest::newRow("empty values") << ",," << QStringList{"", "", ""} << true;
    QTest::newRow("quoted comma") << R"(a,"Smith, John",c)" << QStringList{"a", "Smith, John", "c"}
                                  << true;
    QTest::newRow("doubled quote")
        << R"("12"" screen",x)" << QStringList{"12\" screen", "x"} << true;
    QTest::newRow("quote inside an unquoted value")
        << R"(12" screen,x)" << QStringList{"12\" screen", "x"} << true;
    QTest::newRow("blanks around a quoted value")
        << R"(a,  "b"  ,c)" << QStringList{"a", "b", "c"} << true;
    QTest::newRow("quoted empty and last") << R"("",a,"")" << QStringList{"", "a", ""} << true;
    QTest::newRow("quote not closed") << R"(a,"b,c)" << QStringList{} << false;
    QTest::newRow("text after closing quote") << R"(a,"b"x,c)" << QStringList{} << false;
}

// got must stay empty when split fails, and the error text is set exactly when it does.
void tst_CsvImport::splitsValues()
{
    QFETCH(QString, line);
    QFETCH(QStringList, values);
    QFETCH(bool, splits);

    QStringList got;
    QString error;
    QCOMPARE(CsvReader::split(line, &got, &error), splits);
    QCOMPARE(got, values);
    QCOMPARE(error.isEmpty(), splits);
}

void tst_CsvImport::readsRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // "number|text|error" of each record.
    QTest::addColumn<QStringList>("records");

    // A record longer than 64 KB is expected to keep its first 1024 characters, which is what kept
    // holds, with this text as its error.
    const QString tooLong = QStringLiteral(
        "The line is longer than 64 KB; only its first 1024 characters are listed above.");
    const QString kept(1024, QLatin1Char('x'));
    const QString unclosed = QStringLiteral("Value 2 opens a quote that is not closed.");
    const QString lineBreak = QStringLiteral("Value 2 holds a line break.");

    // One file mixes a UTF-8 byte-order mark with CR LF, LF and bare CR endings. The LF right
    // after "fourth\r\n" is record 5, an empty line, and the last line counts though nothing ends
    // it. The "caf" line is not valid UTF-8 and is expected to be read in a single-byte code page,
    // giving the characters in record 6.
    QTest::newRow("line ends of every kind, BOM and code pages")
        << QByteArray("\xEF\xBB\xBF"
                      "first,\xC3\xA9t\xC3\xA9\r\nsecond\nthird\rfourth\r\n\ncaf\xE9 \x80,x\r"
                      "last without end")
        << QStringList{QStringLiteral("1|first,\u00E9t\u00E9|"),
                       "2|second|",
                       "3|third|",
                       "4|fourth|",
                       "5||",
                       QStringLiteral("6|caf\u00E9 \u20AC,x|"),
                       "7|last without end|"};
    QTest::newRow("bare CR at the end") << QByteArray("a\rb\r") << QStringList{"1|a|", "2|b|"};
    // The 65535 letters and the CR fill the first 65536 bytes, so the LF is the first byte of the
    // next read; the two must still make one line end, not a line followed by an empty one. The
    // line itself stays within the 64 KB limit.
    QTest::newRow("CR LF parted by the read size")
        << QByteArray(65535, 'a') + "\r\nnext\r\n"
        << QStringList{"1|" + QString(65535, QLatin1Char('a')) + "|", "2|next|"};
    // A record whose quoted value spans lines keeps the break in its text and is numbered by the
    // line it starts on, so the records are 1, 3 and 5; each spanning record carries the
    // line-break error.
    QTest::newRow("line ends inside quotes stay in the value")
        << QByteArray("a,\"b\r\nc\",d\re,\"f\rg\"\nh")
        << QStringList{"1|a,\"b\r\nc\",d|" + lineBreak, "3|e,\"f\rg\"|" + lineBreak, "5|h|"};
    QTest::newRow("a stray quote takes only its own line")
        << QByteArray("a,\"b\nc,d\ne") << QStringList{"1|a,\"b|" + unclosed, "2|c,d|", "3|e|"};
    // NUL, code 1, U+0085 and DEL are refused, with the code given in decimal and the value
    // counted from 1; a tab inside a value is accepted. Each refused record keeps its text, and
    // the next line reads normally.
    QTest::newRow("control characters, tab aside")
        << QByteArray("a,N") + '\0' + "l\nok\n\x01x,y\nt\tab,ok\n\xC2\x85,z\nok\ndel\x7F"
        << QStringList{QStringLiteral("1|a,N") + QChar(0) +
                           "l|Value 2 holds a control character (code 0).",
                       "2|ok|",
                       "3|\x01x,y|Value 1 holds a control character (code 1).",
                       "4|t\tab,ok|",
                       QStringLiteral("5|\u0085,z|Value 1 holds a control character (code 133)."),
                       "6|ok|",
                       "7|del\x7F|Value 1 holds a control character (code 127)."};
    // The same two records in UTF-16 with a byte-order mark, in either byte order, must read as
    // they would in UTF-8, the quoted CR LF included.
    const QString wide = QStringLiteral("C1,Zo\u00EB\rC2,\"x\r\ny\"\r\n");
    const QStringList wideRecords{QStringLiteral("1|C1,Zo\u00EB|"), "2|C2,\"x\r\ny\"|" + lineBreak};
    QTest::newRow("UTF-16 LE") << utf16(wide, QStringConverter::Utf16LE) << wideRecords;
    QTest::newRow("UTF-16 BE") << utf16(wide, QStringConverter::Utf16BE) << wideRecords;
    QTest::newRow("a line too long")
        << "ok\n" + QByteArray(70000, 'x') + "\r\nlast"
        << QStringList{"1|ok|", "2|" + kept + "|" + tooLong, "3|last|"};
    QTest::newRow("a stray quote before a line too long")
        << "a,\"b\n" + QByteArray(70000, 'x') + "\nok"
        << QStringList{"1|a,\"b|" + unclosed, "2|" + kept + "|" + tooLong, "3|ok|"};
}

void tst_CsvImport::readsRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, records);

    // Each row writes its bytes into a fresh temporary folder, removed when dir goes out of scope.
    QTemporaryDir dir;
    QCOMPARE(readAll(writeFile(dir, bytes)), records);
}

// The number reader accepts blanks around a number, a sign, an exponent, a leading point and
// thousands separators in groups of three. The largest 32-bit value, 2147483647, is accepted,
// while 3000000000 and -2147483649 are refused with overflow set, as is 1e400. An underflow such
// as 1e-400 reads as 0 and is accepted.
void tst_CsvImport::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("overflow");

    QTest::newRow("whole") << "12" << true << 12.0 << false;
    QTest::newRow("blanks and decimals") << " 12.5 " << true << 12.5 << false;
    QTest::newRow("sign") << "-3" << true << -3.0 << false;
    QTest::newRow("thousands") << "1,234.50" << true << 1234.5 << false;
    QTest::newRow("exponent") << "1e3" << true << 1000.0 << false;
    QTest::newRow("leading point") << ".5" << true << 0.5 << false;
    QTest::newRow("largest 32-bit") << "2147483647" << true << 2147483647.0 << false;
    QTest::newRow("tiny") << "1e-400" << true << 0.0 << false;
    QTest::newRow("letters") << "abc" << false << 0.0 << false;
    QTest::newRow("two points") << "1.2.3" << false << 0.0 << false;
    QTest::newRow("bad grouping") << "12,34" << false << 0.0 << false;
    QTest::newRow("blank inside") << "1 000" << false << 0.0 << false;
    QTest::newRow("too big for 32 bits") << "3000000000" << false << 0.0 << true;
    QTest::newRow("too big for a double") << "1e400" << false << 0.0 << true;
    QTest::newRow("too small for 32 bits") << "-2147483649" << false << 0.0 << true;
}

// The overflow flag is compared on every row, the number only where the text was accepted.
void tst_CsvImport::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, number);
    QFETCH(bool, overflow);

    double got = 0;
    bool gotOverflow = false;
    QCOMPARE(ImportRecordFormat::readNumber(text, &got, &gotOverflow), isNumber);
    QCOMPARE(gotOverflow, overflow);
    if (isNumber)
        QCOMPARE(got, number);
}

// Each table's cases go into one file in order, so case i is on line i + 1, and its failure, if
// any, is found by that number. A case with an empty reason must not be among the failed lines,
// and its ID must be in the table exactly once. The last check shows that the table name is looked
// up without regard to case.
void tst_CsvImport::importsOrRejectsEachLine()
{
    struct Case
    {
        const char* name;
        QString line;
        // The reason logged for the line; "" when it is imported.
        QString reason;
        // The ID an imported line adds.
        QString id = QString();
    };
    // Customer lines have 32 values: "C101,Ann", these 29 commas and one more make 31 commas, so
    // 32 values, the last being Others. The discount rate is value 30, which is where "150" lands
    // after "C102,Ann" and 28 commas.
    const QString customerBlanks(29, QLatin1Char(','));
    // The product cases show that an ID matches an existing one without regard to case and after
    // its blanks are trimmed, with the reason quoting the trimmed ID. A line with fewer or more
    // values than fields is still imported, and an empty number takes the default. A negative
    // quantity is allowed, while a negative cost is not.
    const QList<std::pair<QString, QList<Case>>> files{
        {"tblProduct",
         {{"good", productLine("P101"), "", "P101"},
          {"quoted comma", R"(P102,"Widget, large",,,1,2,0,0,,,1,0,0,,,,)", "", "P102"},
          {"embedded quote", R"(P103,"12"" screen",,,1,2,0,0,,,1,0,0,,,,)", "", "P103"},
          {"empty numbers take the defaults", "P104,Widget,,,,,,,,,,,,,,,", "", "P104"},
          {"empty extra value", productLine("P105") + ",,", "", "P105"},
          {"negative stock", productLine("P106", "1", "0", "-4"), "", "P106"},
          {"empty line", "", "The line is empty."},
          {"fewer values", "P110,Widget,x", "", "P110"},
          {"more values", productLine("P111") + ",extra,12", "", "P111"},
          {"quote not closed", R"(P112,"Widget, large,,,1,2,0,0,,,1,0,0,,,,)",
           "Value 2 opens a quote that is not closed."},
          {"bad number", productLine("P113", "cheap"), "Unit Cost \"cheap\" is not a number."},
          {"too big a number", productLine("P114", "3000000000"),
           "Unit Cost \"3000000000\": " + MessageText(902)},
          {"too big a quantity", productLine("P115", "1", "0", "1e12"),
           "Quantity (Inventory) \"1e12\": " + MessageText(902)},
          {"negative cost", productLine("P116", "-1"), "Unit Cost \"-1\" cannot be negative."},
          {"discount above 100", productLine("P117", "1", "100.5"),
           "Discount Rate \"100.5\" must be between 0 and 100."},
          {"missing ID", productLine(" "), "Product ID is empty."},
          {"duplicate ID, other case", productLine("p001"),
           "Product ID \"p001\" is already in the list."},
          {"duplicate ID, blanks around", productLine(" P001 "),
           "Product ID \"P001\" is already in the list."},
          {"missing description", "P118,,,,1,2,0,0,,,1,0,0,,,,", "Brief Description is empty."}}},
        {"tblCustomer",
         {{"customer", "C101,Ann" + customerBlanks + ",", "", "C101"},
          {"discount rate above 100", "C102,Ann" + QString(28, QLatin1Char(',')) + "150,,",
           "Customer Discount Rate \"150\" must be between 0 and 100."},
          {"no first name", "C103," + customerBlanks + ",", "First Name is empty."},
          {"ID and first name", "C104,Ann", "", "C104"},
          {"ID alone", "C105", "First Name is empty."}}},
        {"tblSalesPerson", {{"salesperson", "S1,Bob,,,,,,,,,,", "", "S1"}}},
        {"tblSupplier",
         {{"supplier", "SUP1,Acme,,,,,,,,,,,,,,,", "", "SUP1"},
          {"no supplier name", "SUP2,,,,,,,,,,,,,,,,", "Supplier Name is empty."}}},
    };

    // One fixture serves all four tables; each file replaces the previous import.csv.
    ImportFixture f;
    for (const auto& [table, cases] : files) {
        QStringList text;
        for (const Case& c : cases)
            text << c.line;
        const QString path = writeFile(f.files, lines(text));
        const ImportRecordFormat* format = ImportRecordFormat::forTable(table);
        const int before = f.count(table);
        // run takes the connection, the path and the table name, and its status is Finished even
        // when some lines are refused.
        const CsvImport::Result result = CsvImport::run(f.db.main(), path, table);
        QCOMPARE(result.status, CsvImport::Status::Finished);

        QHash<int, CsvImport::FailedLine> failed;
        for (const CsvImport::FailedLine& line : result.failedLines)
            failed.insert(line.number, line);
        int imported = 0;
        for (int i = 0; i < cases.size(); ++i) {
            const Case& c = cases.at(i);
            const QString name = table + QStringLiteral(": ") + QLatin1String(c.name);
            // QHash::value gives a default FailedLine for a line that was not logged; its reason
            // is empty, so an imported case compares equal to its empty reason.
            const CsvImport::FailedLine logged = failed.value(i + 1);
            QVERIFY2(logged.reason == c.reason, qPrintable(name + " gave: " + logged.reason));
            if (c.reason.isEmpty()) {
                ++imported;
                const QVariant found =
                    f.db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                    .arg(table, format->keyField()),
                                {c.id});
                QVERIFY2(found.toInt() == 1, qPrintable(name));
            } else {
                // A refused line is logged with its text exactly as it stands in the file.
                QVERIFY2(logged.text == c.line, qPrintable(name));
            }
        }
        // The counts must agree both with the cases and with the rows the table gained.
        QCOMPARE(result.imported, imported);
        QCOMPARE(result.failed, int(cases.size()) - imported);
        QCOMPARE(f.count(table), before + imported);
    }
    // Both spellings must give the same format object.
    QCOMPARE(ImportRecordFormat::forTable(QStringLiteral("TBLPRODUCT")),
             ImportRecordFormat::forTable(QStringLiteral("tblProduct")));
}

namespace {

// A file of hostile lines, or one that is no text, and what its import must leave.
struct HostileFile
{
    const char* name;
    QString table;
    QByteArray bytes;
    // The rows added, "ID|FirstName|LastName" or "ID|Quantity|PurchasedQuantity|
    // ReorderQuantity|type of Quantity"; none for a file refused whole.
    QStringList stored;
    // false means the whole file is refused as not text; stored, logged and reasons then stay
    // empty.
    bool isText = true;
    // The log's lines between its rules, and its reasons.
    QStringList logged = {};
    QStringList reasons = {};
};

void importHostileFile(ImportFixture& f, const HostileFile& c)
{
    const bool customers = c.table == QLatin1String("tblCustomer");
    const QString key = customers ? "CustomerInternalUniqueID" : "ProductInternalUniqueID";
    // The largest internal key before the import; rows with a greater key are taken as the ones it
    // added, and they are read in key order.
    const qint64 last = f.db.scalar("SELECT max(" + key + ") FROM " + c.table).toLongLong();
    const QString path = writeFile(f.files, c.bytes);
    const CsvImport::Result result = CsvImport::run(f.db.main(), path, c.table);

    QStringList rows;
    {
        QSqlQuery q(f.db.main());
        QVERIFY(q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 > ? ORDER BY %3")
                              .arg(customers ? "CustomerID, FirstName, LastName"
                                             : "ProductID, Quantity, PurchasedQuantity, "
                                               "ReorderQuantity, typeof(Quantity)",
                                   c.table, key)));
        q.addBindValue(last);
        QVERIFY(q.exec());
        while (q.next()) {
            QStringList values;
            // Each row's columns are joined with "|", so a product row reads like
            // "P4|12|-2|10|integer", the last being SQLite's typeof for Quantity.
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    // The next file starts from the same rows.
    QVERIFY(f.db.exec("DELETE FROM " + c.table + " WHERE " + key + " > " + QString::number(last)));
    // The delete comes before this compare, so a mismatch, which returns from here, still leaves
    // the table as the next file expects it.
    QCOMPARE(rows, c.stored);

    // A file refused whole must give a message naming its path and count no line either way.
    if (!c.isText) {
        QCOMPARE(result.status, CsvImport::Status::NotText);
        QVERIFY2(result.error.contains(path) && result.error.contains("not a text file"),
                 qPrintable(result.error));
        QCOMPARE(result.imported + result.failed, 0);
        return;
    }
    QCOMPARE(result.status, CsvImport::Status::Finished);
    QCOMPARE(result.imported, c.stored.size());
    QCOMPARE(result.failed, c.reasons.size());
    // The log is built in memory with a null timestamp and not written; only its failed lines and
    // reasons are compared, so the date and time lines do not matter.
    const QStringList log =
        ImportErrorLog::lines(c.table, AppGlobals::ImportErrorLogPath, result, QDateTime());
    QCOMPARE(loggedLines(log), c.logged);
    QCOMPARE(loggedReasons(log), c.reasons);
}

// Chooses the product list and the file in the shown wizard, then starts the import.
void importProducts(ImportFixture& f, frmImportWizard1& wizard, const QString& path)
{
    // The file answer is queued before Browse is clicked, since the scripted service hands it to
    // the dialog that click opens; OK then runs the import with that file.
    wizard.show();
    wizard.cboImportWizardDataTable->setCurrentText(QStringLiteral("Product List"));
    f.messages.fileAnswers << path;
    wizard.cmdBrowseArchivePathAndName->click();
    wizard.cmdOK->click();
}

} // namespace

void tst_CsvImport::refusesHostileLinesAndFiles()
{
    const QString customers = QStringLiteral("tblCustomer");
    const QString products = QStringLiteral("tblProduct");
    // Builds a short product line of 13 values: the ID, a brief description "W", empty values 3 to
    // 10, then the inventory, sold and reorder quantities as values 11 to 13; quantities("P1",
    // "12.7", "", "") gives "P1,W,,,,,,,,,12.7,,". The fields the line does not reach take the
    // table's defaults.
    const auto quantities = [](const char* id, const char* quantity, const char* sold,
                               const char* reorder) {
        QStringList values(13);
        values[0] = QString::fromLatin1(id);
        values[1] = QStringLiteral("W");
        values[10] = QString::fromLatin1(quantity);
        values[11] = QString::fromLatin1(sold);
        values[12] = QString::fromLatin1(reorder);
        return values.join(QLatin1Char(','));
    };
    // P1 to P3 each carry one fractional quantity and are refused. P4 shows that "12.0" and "1e1"
    // count as whole, stored as 12 and 10 with integer type, and that a negative sold quantity is
    // accepted.
    const QStringList partQuantities{
        quantities("P1", "12.7", "", ""), quantities("P2", "1", "3.5", ""),
        quantities("P3", "1", "1", "0.5"), quantities("P4", "12.0", "-2", "1e1")};
    // 255 characters is the longest value accepted; one more is refused, with the count in the
    // reason.
    const QString longest(255, QLatin1Char('b'));
    const QString tooLong(256, QLatin1Char('a'));
    // The same two customers are encoded three ways below; only the two encodings with a
    // byte-order mark are read as text.
    const QString wide = QStringLiteral("C1,Zo\u00EB,Lee\r\nC2,Bob\r\n");
    const QStringList wideRows{QStringLiteral("C1|Zo\u00EB|Lee"), "C2|Bob|"};

    // Control characters are logged as their Unicode control pictures, NUL as U+2400 and ESC as
    // U+241B. A record with a quoted line break is logged as its two lines. The 20 MB line is
    // logged as "C1," plus 1021 letters, 3 + 1021 = 1024 characters, the length kept for a record
    // over 64 KB.
    const QList<HostileFile> files{
        {"bare CR line ends",
         customers,
         "C1,Ann,Lee\rC2,Bob,Ray\rC3,Cy",
         {"C1|Ann|Lee", "C2|Bob|Ray", "C3|Cy|"}},
        {"a line break inside quotes",
         customers,
         "C1,\"Ann\rMarie\",Lee\rC2,Bob\r",
         {"C2|Bob|"},
         true,
         {"C1,\"Ann", "Marie\",Lee"},
         {"Line 1 of the file: Value 2 holds a line break."}},
        {"control characters",
         customers,
         QByteArray("C1,Nul") + '\0' + "Byte\r\nC2,Bob\r\nC3,Esc\x1B\r\nC4,Tab\tbed\r\n",
         {"C2|Bob|", "C4|Tab\tbed|"},
         true,
         {QStringLiteral("C1,Nul\u2400Byte"), QStringLiteral("C3,Esc\u241B")},
         {"Line 1 of the file: Value 2 holds a control character (code 0).",
          "Line 3 of the file: Value 2 holds a control character (code 27)."}},
        {"quantities are whole numbers",
         products,
         lines(partQuantities),
         {"P4|12|-2|10|integer"},
         true,
         partQuantities.mid(0, 3),
         {"Line 1 of the file: Quantity (Inventory) \"12.7\" is not a whole number.",
          "Line 2 of the file: Quantity (Sold) \"3.5\" is not a whole number.",
          "Line 3 of the file: Reorder Level \"0.5\" is not a whole number."}},
        {"values of 255 and 256 characters",
         customers,
         lines({"C1," + tooLong, "C2," + longest}),
         {"C2|" + longest + "|"},
         true,
         {"C1," + tooLong},
         {"Line 1 of the file: First Name holds 256 characters; at most 255 are allowed."}},
        {"a line of 20 MB",
         customers,
         "C1," + QByteArray(20'000'000, 'a') + "\r\nC2,Bob\r\n",
         {"C2|Bob|"},
         true,
         {"C1," + QString(1021, QLatin1Char('a'))},
         {"Line 1 of the file: The line is longer than 64 KB; only its first 1024 characters "
          "are listed above."}},
        {"UTF-16 LE with its byte-order mark", customers, utf16(wide, QStringConverter::Utf16LE),
         wideRows},
        {"UTF-16 BE with its byte-order mark", customers, utf16(wide, QStringConverter::Utf16BE),
         wideRows},
        {"UTF-16 without a byte-order mark",
         customers,
         QStringEncoder(QStringConverter::Utf16LE)(wide),
         {},
         false},
        {"a GIF picture",
         products,
         QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\x0A\x0A\x0A\xFF\xFF\xFF!\xF9"
                    "\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02"
                    "\x02\x44\x01\x00;",
                    43),
         {},
         false},
        {"a PNG picture",
         products,
         QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR\x00\x00\x00\x01\x00\x00\x00\x01"
                    "\x08\x06\x00\x00\x00\x1F\x15\xC4\x89",
                    33),
         {},
         false},
    };

    // One fixture serves every file; importHostileFile removes each file's rows before the next
    // one.
    ImportFixture f;
    for (const HostileFile& c : files) {
        importHostileFile(f, c);
        // A failed check inside importHostileFile returns from it only, so the loop stops here and
        // names the case that failed.
        if (QTest::currentTestFailed())
            QFAIL(c.name);
    }
}

void tst_CsvImport::storesValuesAsTheFieldsNameThem()
{
    ImportFixture f;
    // The one line puts blanks around a quoted value with a comma, a doubled quote, a quoted
    // number with a thousands separator, an empty discount rate and a negative quantity; value 16
    // is the supplier name.
    const QString path = writeFile(
        f.files, lines({R"(P100, "Widget, large" ,"12"" screen",,"1,234.50",2,,,,,-4,,,,,Acme,)"}));
    QCOMPARE(CsvImport::run(f.db.main(), path, QStringLiteral("tblProduct")).imported, 1);

    QSqlQuery q(f.db.main());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT BriefDescription, DetailedDescription, UnitCost, UnitPrice, DiscountRate, "
        "Quantity, PurchasedQuantity, SupplierName, SupplierInternalUniqueID, typeof(UnitCost) "
        "FROM tblProduct WHERE ProductID = 'P100'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Widget, large"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("12\" screen"));
    // "1,234.50" is stored as 1234.5.
    QCOMPARE(q.value(2).toDouble(), 1234.5);
    QCOMPARE(q.value(3).toDouble(), 2.0);
    QCOMPARE(q.value(4).toDouble(), 0.0); // the table's default
    QCOMPARE(q.value(5).toDouble(), -4.0);
    QCOMPARE(q.value(6).toDouble(), 0.0);
    QCOMPARE(q.value(7).toString(), QStringLiteral("Acme"));
    QVERIFY(q.value(8).isNull()); // named only, not linked to a supplier
    // UnitCost is stored with SQLite's real type, not as text.
    QCOMPARE(q.value(9).toString(), QStringLiteral("real"));

    // A full customer line of 32 values, read in field order: the billing address in values 11 to
    // 17, the recipient and shipping address in 18 to 29, then the discount rate, the VAT number
    // and Others.
    const QString customers = writeFile(
        f.files,
        lines({"C100,Ann,Lee,Ms,,Lee & Co,555,,ann@example.com,,1 Main St,,,Springfield,IL,USA,"
               "62701,Bob,Lee,,,2 Side St,,,Shelbyville,IL,USA,62565,Zone 2,12.5,VAT-9,notes"}),
        QStringLiteral("customers.csv"));
    QCOMPARE(CsvImport::run(f.db.main(), customers, QStringLiteral("tblCustomer")).imported, 1);
    QVERIFY(q.exec(QStringLiteral(
        "SELECT LastName, CompanyName, EmailAddress, BACity, BACountry, BAPostalCode, "
        "RecipientFirstName, SACity, SAShippingZone, CustomerDiscountRate, "
        "CustomerVATRegistrationNumber, Others FROM tblCustomer WHERE CustomerID = 'C100'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Lee"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Lee & Co"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("ann@example.com"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Springfield"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("USA"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("62701"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("Bob"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("Shelbyville"));
    QCOMPARE(q.value(8).toString(), QStringLiteral("Zone 2"));
    QCOMPARE(q.value(9).toDouble(), 12.5);
    QCOMPARE(q.value(10).toString(), QStringLiteral("VAT-9"));
    QCOMPARE(q.value(11).toString(), QStringLiteral("notes"));

    // A short line sets what it has, every other field keeps the table's default (as a row
    // added with those two fields alone has them); a long line's extra values go nowhere.
    const QString widths = writeFile(
        f.files,
        lines({"C200,Ann", "C201,Bo,Lee,Mr" + QString(26, QLatin1Char(',')) + "7.5,,x,extra,more"}),
        QStringLiteral("widths.csv"));
    QCOMPARE(CsvImport::run(f.db.main(), widths, QStringLiteral("tblCustomer")).imported, 2);
    // A reference row inserted by plain SQL with the same two fields gives the defaults to compare
    // against, column by column; the two ID columns differ by nature and are skipped.
    QVERIFY(f.db.exec(
        QStringLiteral("INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('REF', 'Ann')")));
    QSqlQuery reference(f.db.main());
    QVERIFY(reference.exec(QStringLiteral("SELECT * FROM tblCustomer WHERE CustomerID = 'REF'")));
    QVERIFY(reference.next());
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM tblCustomer WHERE CustomerID = 'C200'")));
    QVERIFY(q.next());
    for (int i = 0; i < q.record().count(); ++i) {
        const QString field = q.record().fieldName(i);
        if (field != "CustomerID" && field != "CustomerInternalUniqueID")
            QVERIFY2(q.value(i) == reference.value(i), qPrintable(field));
    }
    // "C201,Bo,Lee,Mr" and 26 commas put 7.5 at value 30 and "x" at value 32, Others; "extra" and
    // "more" are values 33 and 34. The column is spelled Salution in the table.
    QVERIFY(q.exec(QStringLiteral("SELECT Salution, CustomerDiscountRate, Others FROM "
                                  "tblCustomer WHERE CustomerID = 'C201'")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Mr"));
    QCOMPARE(q.value(1).toDouble(), 7.5);
    QCOMPARE(q.value(2).toString(), QStringLiteral("x"));
}

void tst_CsvImport::logsRejectedLinesWithReasons()
{
    ImportFixture f;
    const QStringList file{productLine("P100"), productLine("P101", "x"), "", productLine("P100"),
                           productLine("P102")};
    const QString path = writeFile(f.files, lines(file));
    const CsvImport::Result result =
        CsvImport::run(f.db.main(), path, QStringLiteral("tblProduct"));
    QCOMPARE(result.imported, 2);
    QCOMPARE(result.failed, 3);

    // The log goes to a file in the temporary folder through write, which reports any failure text
    // in error.
    const QString logPath = f.files.filePath(QStringLiteral("errorlog.txt"));
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 15));
    QString error;
    QVERIFY(ImportErrorLog::write(
        logPath, ImportErrorLog::lines(QStringLiteral("tblProduct"), logPath, result, when),
        &error));
    const QStringList log = readLog(logPath);
    // The log opens with the list name, the date in the system locale's short format and a time
    // line whose text is not compared. It then gives its own path and the counts, the refused
    // lines between two rules as they stand in the file, the empty one included, and one reason
    // per refused line after the heading.
    QCOMPARE(log.mid(0, 1), QStringList{"Data Import Error Log for importing Product"});
    QCOMPARE(log.at(1),
             "Data Import Date : " + QLocale::system().toString(when.date(), QLocale::ShortFormat));
    QVERIFY(log.at(2).startsWith("Data Import Time : "));
    QCOMPARE(log.mid(3),
             (QStringList{
                 "This error log is located at " + logPath, "", "",
                 "Number of succesful entr(ies) imported : 2", "Number of failed entr(ies) : 3",
                 MessageText(914), "", "", ImportErrorLog::rule(), productLine("P101", "x"), "",
                 productLine("P100"), ImportErrorLog::rule(), "",
                 "Why each line failed:", "Line 2 of the file: Unit Cost \"x\" is not a number.",
                 "Line 3 of the file: The line is empty.",
                 "Line 4 of the file: Product ID \"P100\" is already used on line 1."}));
    // The rule is 55 characters long.
    QCOMPARE(ImportErrorLog::rule().size(), 55);
}

void tst_CsvImport::aHeaderLineIsDataAndEmptyFileImportsNothing()
{
    ImportFixture f;
    // A line of field names is a record like any other: for products its numbers are no
    // numbers, so it is refused and logged wherever it stands; for customers it is a
    // customer whose ID reads "CustomerID".
    const QString withHeader =
        writeFile(f.files, lines({kProductHeader, productLine("P100"), kProductHeader}));
    const CsvImport::Result result =
        CsvImport::run(f.db.main(), withHeader, QStringLiteral("tblProduct"));
    QCOMPARE(result.imported, 1);
    QCOMPARE(result.failed, 2);
    QCOMPARE(result.failedLines.first().number, 1);
    QCOMPARE(result.failedLines.first().reason,
             QStringLiteral("Unit Cost \"UnitCost\" is not a number."));
    QCOMPARE(result.failedLines.last().number, 3);

    const QString customers =
        writeFile(f.files, lines({QStringLiteral("CustomerID,FirstName,LastName"), "C100,Ann,Lee"}),
                  QStringLiteral("customers.csv"));
    const CsvImport::Result both =
        CsvImport::run(f.db.main(), customers, QStringLiteral("tblCustomer"));
    QCOMPARE(both.imported, 2);
    QCOMPARE(both.failed, 0);
    QCOMPARE(
        f.db.scalar("SELECT FirstName FROM tblCustomer WHERE CustomerID = 'CustomerID'").toString(),
        QStringLiteral("FirstName"));

    // An empty file is a finished import of nothing, not an error.
    const QString empty = writeFile(f.files, QByteArray(), QStringLiteral("empty.csv"));
    const CsvImport::Result none = CsvImport::run(f.db.main(), empty, QStringLiteral("tblProduct"));
    QCOMPARE(none.status, CsvImport::Status::Finished);
    QCOMPARE(none.imported + none.failed, 0);

    // A table with no record format gives UnknownTable, and no line is counted.
    const CsvImport::Result unknown =
        CsvImport::run(f.db.main(), withHeader, QStringLiteral("tblInvoice"));
    QCOMPARE(unknown.status, CsvImport::Status::UnknownTable);
    QCOMPARE(unknown.imported + unknown.failed, 0);
}

// The samples import without a rejected line, and a new record after them is proposed the ID
// that follows the last sample's (a "-" before the number would count down).
void tst_CsvImport::sampleListsImportCleanly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("idField");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("proposal");

    // Each row names the sample file, its table and ID field, how many records it holds and the ID
    // proposed for the next record.
    QTest::newRow("customers") << "customer.csv"
                               << "tblCustomer"
                               << "CustomerID" << 3 << "CUS0004";
    QTest::newRow("products") << "product.csv"
                              << "tblProduct"
                              << "ProductID" << 4 << "PRD0005";
    QTest::newRow("salespersons") << "salesperson.csv"
                                  << "tblSalesPerson"
                                  << "SalesPersonID" << 3 << "SP004";
    QTest::newRow("suppliers") << "supplier.csv"
                               << "tblSupplier"
                               << "SupplierID" << 3 << "SUP004";
}

void tst_CsvImport::sampleListsImportCleanly()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, idField);
    QFETCH(int, rows);
    QFETCH(QString, proposal);

    ImportFixture f;
    // QFINDTESTDATA returns an empty string when the file is not found, which the next check
    // reports with the file name.
    const QString path = QFINDTESTDATA(QStringLiteral("../../resources/samples/") + file);
    QVERIFY2(!path.isEmpty(), qPrintable(file));
    const CsvImport::Result result = CsvImport::run(f.db.main(), path, table);
    QCOMPARE(result.status, CsvImport::Status::Finished);
    QCOMPARE(result.failed, 0);
    QCOMPARE(result.imported, rows);

    // The internal key's name is the ID field without its last two letters, followed by
    // InternalUniqueID: "CustomerID" gives "CustomerInternalUniqueID" and "SalesPersonID" gives
    // "SalesPersonInternalUniqueID".
    const QString key = idField.chopped(2) + QStringLiteral("InternalUniqueID");
    const DbResult<QString> next = GetNextRecordID(table, key, idField);
    // On failure the message carries the reason that came with the result.
    QVERIFY2(next, qPrintable(next ? QString() : next.failure().reason()));
    QCOMPARE(*next, proposal);
}

void tst_CsvImport::writesNothingWhenTheDatabaseRefusesAWrite()
{
    ImportFixture f;
    QVERIFY(f.db.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblProduct WHEN NEW.ProductID = 'P103' "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")));
    const QString path = writeFile(
        f.files, lines({productLine("P100"), productLine("P101"), productLine("P102", "x"),
                        productLine("P103"), productLine("P104")}));
    const CsvImport::Result result =
        CsvImport::run(f.db.main(), path, QStringLiteral("tblProduct"));
    QCOMPARE(result.status, CsvImport::Status::DatabaseError);
    QVERIFY2(result.error.contains("Line 4") && result.error.contains("disk is full"),
             qPrintable(result.error));
    QCOMPARE(result.imported, 0);
    QCOMPARE(f.count("tblProduct"), 1);

    // The connection is usable again afterwards, with no transaction left open.
    QVERIFY(f.db.exec(QStringLiteral("DROP TRIGGER refuse")));
    // With the trigger gone, the same file imports 4 lines, all but P102, leaving 5 rows with the
    // seed.
    QCOMPARE(CsvImport::run(f.db.main(), path, QStringLiteral("tblProduct")).imported, 4);
    QCOMPARE(f.count("tblProduct"), 5);
}

void tst_CsvImport::reportsAFileThatCannotBeRead()
{
    ImportFixture f;
    // The message must name the missing file.
    const CsvImport::Result missing = CsvImport::run(
        f.db.main(), f.files.filePath(QStringLiteral("absent.csv")), QStringLiteral("tblProduct"));
    QCOMPARE(missing.status, CsvImport::Status::FileError);
    QVERIFY(missing.error.contains("absent.csv"));

    // A folder is refused; which status it gets is not pinned down here.
    const CsvImport::Result folder =
        CsvImport::run(f.db.main(), f.files.path(), QStringLiteral("tblProduct"));
    QVERIFY(folder.status != CsvImport::Status::Finished);

    // A named pipe is refused at once, not read when some program writes into it.
    const QString pipe = f.files.filePath(QStringLiteral("pipe.csv"));
    // mkfifo makes a named pipe; opening one for reading blocks until a writer appears, so a run
    // that tried to read it would wait instead of returning.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const CsvImport::Result fromPipe =
        CsvImport::run(f.db.main(), pipe, QStringLiteral("tblProduct"));
    QCOMPARE(fromPipe.status, CsvImport::Status::FileError);
    QCOMPARE(
        fromPipe.error,
        QStringLiteral("The file \"%1\" cannot be read: it is a named pipe, not a file").arg(pipe));

    // The books are not opened as text: closing them again would drop SQLite's locks.
    const QString books = f.db.main().databaseName();
    // The database file the connection has open is given as the file to import.
    const CsvImport::Result fromBooks =
        CsvImport::run(f.db.main(), books, QStringLiteral("tblProduct"));
    QCOMPARE(fromBooks.status, CsvImport::Status::NotText);
    QCOMPARE(fromBooks.error, QStringLiteral("The file \"%1\" is a database that the program "
                                             "works with, not a CSV (comma delimited) text file.")
                                  .arg(books));
    // None of these runs added a row.
    QCOMPARE(f.count("tblProduct"), 1);
}

void tst_CsvImport::stepTwoTexts()
{
    // 0 and 1 take "entry", and any larger count, such as 40000, takes "entries".
    QCOMPARE(frmImportWizard2::successfulText(0), QStringLiteral("0 entry successfully imported."));
    QCOMPARE(frmImportWizard2::successfulText(1), QStringLiteral("1 entry successfully imported."));
    QCOMPARE(frmImportWizard2::successfulText(40000),
             QStringLiteral("40000 entries successfully imported."));
    QCOMPARE(frmImportWizard2::failedText(2), QStringLiteral("2 entries cannot be imported."));
    QCOMPARE(frmImportWizard2::headingText(QStringLiteral("Product List")),
             QStringLiteral("Finished importing data to Product List"));
}

void tst_CsvImport::wizardRunsAnImportAndShowsTheResults()
{
    ImportFixture f;
    const QString path =
        writeFile(f.files, lines({productLine("P100"), productLine("P001"), productLine("P101")}));
    frmImportWizard1 wizard;
    // Before a file is chosen, the path box shows MessageText(803), and the list is Customer List.
    QCOMPARE(wizard.txtImportFilePathAndName->text(), MessageText(803));
    QCOMPARE(wizard.cboImportWizardDataTable->currentText(), QStringLiteral("Customer List"));
    wizard.cboImportWizardDataTable->setCurrentText(QStringLiteral("Product List"));

    // The first answer is an empty string, taken as a cancelled dialog that leaves the path
    // unchanged; the second chooses the file.
    f.messages.fileAnswers << QString() << path;
    wizard.cmdBrowseArchivePathAndName->click();
    QCOMPARE(wizard.txtImportFilePathAndName->text(), MessageText(803)); // cancelled
    wizard.cmdBrowseArchivePathAndName->click();
    QCOMPARE(wizard.txtImportFilePathAndName->text(), path);
    const auto dialogs = f.messages.requests(ScriptedMessageService::Kind::File);
    QCOMPARE(dialogs.last().title, QStringLiteral("Import Data from a CSV (comma delimited) file"));

    QStringList shown;
    bool buttonVisible = false;
    // Queued before Enter, which starts the import and opens step 2 modally. The callback reads
    // the labels, queues a successful shell answer, clicks Open Error Log and presses Enter to
    // close step 2.
    whenModal([&](QWidget* step2) {
        QCOMPARE(step2->objectName(), QStringLiteral("frmImportWizard2"));
        QCOMPARE(step2->windowTitle(), QStringLiteral("Import Data Entry Step 2"));
        for (const char* name : {"lblImportResultsHeading", "lblImportSuccessfulResults",
                                 "lblImportFailedResults", "lblErrorLogHint"})
            shown << step2->findChild<QLabel*>(QString::fromLatin1(name))->text();
        auto* open = step2->findChild<QPushButton*>(QStringLiteral("cmdOpenErrorLog"));
        buttonVisible = open->isVisible();
        f.messages.shellAnswers << true;
        open->click();
        QTest::keyClick(step2, Qt::Key_Return);
    });
    wizard.show();
    // Enter on the wizard acts as OK.
    QTest::keyClick(&wizard, Qt::Key_Return);

    // P001 matches the seed row, so 2 of the 3 lines are imported and 1 is refused.
    QCOMPARE(shown, (QStringList{"Finished importing data to Product List",
                                 "2 entries successfully imported.", "1 entry cannot be imported.",
                                 "For detail about failed import case, please click the 'Open "
                                 "Error Log' button."}));
    QVERIFY(buttonVisible);
    QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::Shell).value(0).text,
             AppGlobals::ImportErrorLogPath);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    // The seed row plus P100 and P101.
    QCOMPARE(f.count("tblProduct"), 3);
    QCOMPARE(loggedLines(readLog(AppGlobals::ImportErrorLogPath)),
             QStringList{productLine("P001")});
    // No message box was raised along the way.
    QVERIFY(f.messages.messageTexts().isEmpty());
}

// Enter on Browse... opens the file dialog; once a file is chosen the focus is on OK, and
// Enter runs the import rather than open the dialog again.
void tst_CsvImport::enterAfterBrowseImports()
{
    ImportFixture f;
    // Installs the program's key handling, which the Enter presses below go through.
    InstallKeyHandling();
    const QString path = writeFile(f.files, lines({productLine("P100")}));
    int dialogs = 0;
    // A real QFileDialog is shown and answered by this callback, which counts how often it opens
    // and chooses path.
    RealFileDialog::answerScriptedQuestions(f.messages, [&](QFileDialog& dialog) {
        ++dialogs;
        RealFileDialog::chooseTypeAndName(dialog, QString(), path);
    });
    frmImportWizard1 wizard;
    wizard.cboImportWizardDataTable->setCurrentText(QStringLiteral("Product List"));
    wizard.show();
    // The wizard must be the active window for key presses to reach its focused widget.
    QApplication::setActiveWindow(&wizard);
    QVERIFY(QTest::qWaitForWindowActive(&wizard));
    wizard.cmdBrowseArchivePathAndName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialogs, 1);
    QCOMPARE(wizard.txtImportFilePathAndName->text(), path);
    // The window active again, as the window manager makes it once the dialog has gone.
    QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &wizard);
    QApplication::setActiveWindow(&wizard);
    QVERIFY(QTest::qWaitForWindowActive(&wizard));
    // Once a file is chosen, the focus has moved to OK.
    QCOMPARE(QApplication::focusWidget(), wizard.cmdOK);

    int results = 0;
    whenModal([&](QWidget* step2) {
        ++results;
        QTest::keyClick(step2, Qt::Key_Return);
    });
    // The second Enter must run the import and show step 2 once, without reopening the file
    // dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialogs, 1);
    QCOMPARE(results, 1);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    // The seed row plus P100.
    QCOMPARE(f.count("tblProduct"), 2);
}

void tst_CsvImport::wizardShowsModalProgressWhileImporting()
{
    ImportFixture f;
    QStringList list;
    // IDs run from N0000 to N0499: arg with width 4 and fill '0' gives N0007 for 7.
    for (int i = 0; i < 500; ++i)
        list << productLine(QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')));
    const QString path = writeFile(f.files, lines(list));
    const int before = f.count("tblProduct");
    frmImportWizard1 wizard;
    wizard.cboImportWizardDataTable->setCurrentText(QStringLiteral("Product List"));
    // The path is set directly, skipping Browse.
    wizard.txtImportFilePathAndName->setText(path);
    wizard.show();

    QString resultShown;
    bool progressGoneForResult = false;
    // The callback receives step 2, records whether the progress window was already gone when the
    // results appeared, reads the success text and closes step 2 with Enter.
    ProgressWindowProbe probe([&](QWidget* step2) {
        progressGoneForResult = ProgressWindowProbe::gone();
        resultShown =
            step2->findChild<QLabel*>(QStringLiteral("lblImportSuccessfulResults"))->text();
        QTest::keyClick(step2, Qt::Key_Return);
    });
    QTest::keyClick(&wizard, Qt::Key_Return);

    QCOMPARE(probe.text, QStringLiteral("Importing the records…"));
    QVERIFY(probe.modal);
    // The bar must have advanced past 0 at some point during the 500 lines.
    QVERIFY2(probe.furthest > 0, "the bar never moved");
    QVERIFY(progressGoneForResult);
    QCOMPARE(resultShown, QStringLiteral("500 entries successfully imported."));
    QCOMPARE(f.count("tblProduct"), before + 500);
    QVERIFY(ProgressWindowProbe::gone());
}

void tst_CsvImport::wizardRefusesOkWithoutAFile()
{
    ImportFixture f;
    frmImportWizard1 wizard;
    wizard.show();
    wizard.cmdOK->click();
    // OK with no file shows MessageText(804) only and leaves the wizard open and usable, with no
    // log written.
    QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(804)});
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.isEnabled());
    QVERIFY(!QFile::exists(AppGlobals::ImportErrorLogPath));
}

// A new user's first Browse opens the program folder's Db, where the sample lists are, not the
// folder the program was started from; later ones open where the last file was chosen. Db only
// offered (the dialog cancelled there) is no folder chosen: the other dialogs start as before.
// A file dialog taken to a folder counts for the whole run, as the other tests here take them:
// this one runs in a run of its own.
void tst_CsvImport::firstBrowseStartsWhereTheSamplesAre()
{
    // In the ordinary run this slot only reports how its separate run went; the body below runs
    // only in that separate run.
    if (!RunOfItsOwn::isThisOne()) {
        const QString failure = RunOfItsOwn::failureOfTheRun();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        return;
    }
    ImportFixture f;
    // The folder path ends in a separator, as the joined paths below need.
    const QString samples = AppGlobals::defaultDatabaseFolder();
    QVERIFY(QFile::copy(QFINDTESTDATA("../../resources/samples/customer.csv"),
                        samples + QStringLiteral("customer.csv")));
    const QString mine = writeFile(f.files, lines({productLine("P100")}), "mine.csv");
    QString startedIn;
    // A null name makes the callback cancel the dialog; any other name is typed in and chosen.
    QString typed; // null: cancel
    RealFileDialog::answerScriptedQuestions(f.messages, [&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        if (typed.isNull())
            dialog.reject();
        else
            RealFileDialog::chooseTypeAndName(dialog, QString(), typed);
    });
    // Opens the export dialog, which the callback cancels, and returns the folder it started in.
    const auto exportStartsIn = [&] {
        typed = QString();
        ShowExportFileDialog(nullptr, QStringLiteral("list"));
        return startedIn;
    };
    frmImportWizard1 wizard;
    wizard.show();
    const auto browse = [&](const QString& name) {
        typed = name;
        startedIn.clear();
        wizard.cmdBrowseArchivePathAndName->click();
        return startedIn;
    };

    // The export dialog starts outside the samples folder; a cancelled first Browse starts in it
    // and leaves the export start unchanged.
    const QString exportFolder = exportStartsIn();
    QVERIFY(exportFolder != QDir(samples).absolutePath());
    QCOMPARE(browse(QString()), QDir(samples).absolutePath());
    QCOMPARE(exportStartsIn(), exportFolder);

    // A name typed without a folder is taken from the folder the dialog shows, here the samples
    // folder.
    QCOMPARE(browse(QStringLiteral("customer.csv")), QDir(samples).absolutePath());
    QCOMPARE(wizard.txtImportFilePathAndName->text(), samples + QStringLiteral("customer.csv"));
    // A sample chosen in Db leaves the next export outside it, away from the databases.
    QCOMPARE(exportStartsIn(), exportFolder);
    // Browse starts in the samples folder once more, where the last file was chosen; choosing mine
    // by its full path moves the next start to its folder, where "mine.csv" alone is enough.
    QCOMPARE(browse(mine), QDir(samples).absolutePath());
    QCOMPARE(wizard.txtImportFilePathAndName->text(), mine);
    QCOMPARE(browse(QStringLiteral("mine.csv")), f.files.path());
}

void tst_CsvImport::wizardKeepsAnOlderLogWhenNothingFails()
{
    ImportFixture f;
    // This older log, written beforehand, must come through byte for byte.
    const QByteArray older("older log\r\n");
    QFile log(AppGlobals::ImportErrorLogPath);
    QVERIFY(log.open(QIODevice::WriteOnly) && log.write(older) == older.size());
    log.close();

    const QString path = writeFile(f.files, lines({productLine("P100")}));
    frmImportWizard1 wizard;
    wizard.cboImportWizardDataTable->setCurrentText(QStringLiteral("Product List"));
    f.messages.fileAnswers << path;
    wizard.cmdBrowseArchivePathAndName->click();
    QStringList shown;
    bool buttonVisible = true;
    // The callback closes step 2 itself with close rather than a key press.
    whenModal([&](QWidget* step2) {
        shown << step2->findChild<QLabel*>(QStringLiteral("lblImportFailedResults"))->text()
              << step2->findChild<QLabel*>(QStringLiteral("lblErrorLogHint"))->text();
        buttonVisible =
            step2->findChild<QPushButton*>(QStringLiteral("cmdOpenErrorLog"))->isVisible();
        step2->close();
    });
    wizard.cmdOK->click();
    // With no failures the count reads "0 entry", the hint is empty and the button is hidden.
    QCOMPARE(shown, (QStringList{"0 entry cannot be imported.", ""}));
    QVERIFY(!buttonVisible);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), older);
    // The seed row plus P100.
    QCOMPARE(f.count("tblProduct"), 2);
}

void tst_CsvImport::wizardShowsAFailedWriteAndStaysOpen()
{
    ImportFixture f;
    QVERIFY(f.db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblProduct "
                                     "BEGIN SELECT RAISE(ABORT, 'database is locked'); END")));
    const QString path = writeFile(f.files, lines({productLine("P100"), productLine("P100")}));
    frmImportWizard1 wizard;
    importProducts(f, wizard, path);

    const QStringList texts = f.messages.messageTexts();
    // Exactly one message, carrying the database's text and ending with "Nothing was imported.".
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains("database is locked") &&
                 texts.first().endsWith("Nothing was imported."),
             qPrintable(texts.first()));
    QVERIFY(wizard.isVisible() && wizard.isEnabled());
    QCOMPARE(f.count("tblProduct"), 1);
    // No log is written for an import stopped by the database.
    QVERIFY(!QFile::exists(AppGlobals::ImportErrorLogPath));
}

void tst_CsvImport::wizardRefusesAFileThatIsNotText()
{
    ImportFixture f;
    // Binary bytes under a name ending in .csv, so only the content can show that the file is not
    // text.
    const QString path = writeFile(f.files,
                                   QByteArray("PK\x03\x04\x14\x00\x06\x00\x08\x00\x00\x00"
                                              "!\x00\x62\xEE\x9D\x68\x5E\x01\x00\x00",
                                              22),
                                   QStringLiteral("workbook.csv"));
    frmImportWizard1 wizard;
    importProducts(f, wizard, path);

    // The refusal names the path and ends like the database message, with "Nothing was imported.".
    QCOMPARE(f.messages.messageTexts(),
             QStringList{"The file \"" + path +
                         "\" is not a text file: it holds binary data, such as a picture or a "
                         "spreadsheet workbook. Save the list as CSV (comma delimited) text and "
                         "import that file.\n\nNothing was imported."});
    QVERIFY(wizard.isVisible() && wizard.isEnabled());
    QCOMPARE(f.count("tblProduct"), 1);
    QVERIFY(!QFile::exists(AppGlobals::ImportErrorLogPath));
}

void tst_CsvImport::sampleListsOpenWithTheShell()
{
    // Installed before the wizard is built, so its labels answer accessibility queries with the
    // roles checked below.
    InstallAccessibleInterfaces();
    ImportFixture f;
    frmImportWizard1 wizard;
    wizard.show();
    // The first shell request succeeds and the second fails, which shows MessageText(1301).
    f.messages.shellAnswers << true << false;
    emit wizard.lblSampleSupplierList->linkActivated(QStringLiteral("supplier.csv"));
    emit wizard.lblSampleCustomerList->linkActivated(QStringLiteral("customer.csv"));
    const auto shell = f.messages.requests(ScriptedMessageService::Kind::Shell);
    QCOMPARE(shell.size(), 2);
    // Each link opens the file it names in the Db folder under the program folder.
    QCOMPARE(shell.at(0).text, f.db.programFolder() + QStringLiteral("/Db/supplier.csv"));
    QCOMPARE(shell.at(1).text, f.db.programFolder() + QStringLiteral("/Db/customer.csv"));
    QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(1301)});

    // The link takes the keyboard: Tab reaches it, framed as the focus is shown, the next Tab
    // the next link, and Enter opens its list.
    f.messages.clear();
    f.messages.shellAnswers << true;
    QApplication::setActiveWindow(&wizard);
    QVERIFY(QTest::qWaitForWindowActive(&wizard));
    // The label's top-left pixel, grabbed from its rendering, changes when the focus frame is
    // drawn.
    const auto corner = [](QLabel* link) { return link->grab().toImage().pixelColor(0, 0); };
    const QColor unframed = corner(wizard.lblSampleProductList);
    wizard.cmdBrowseArchivePathAndName->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), wizard.lblSampleProductList);
    QVERIFY(corner(wizard.lblSampleProductList) != unframed);
    QCOMPARE(QAccessible::queryAccessibleInterface(wizard.lblSampleProductList)->role(),
             QAccessible::Link);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), wizard.lblSampleSupplierList);
    // Shift+Tab returns to the product link before Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    // The keypad's Enter, as the desktop sends it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    // The requests were cleared, so index 0 is the one Enter made.
    QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::Shell).value(0).text,
             f.db.programFolder() + QStringLiteral("/Db/product.csv"));
    QVERIFY(wizard.isVisible());
}

void tst_CsvImport::importCommandOpensTheRegisteredWizard()
{
    ImportFixture f;
    // Registers the windows the command opens.
    RegisterImportAndArchiveWindows();
    QString opened;
    whenModal([&](QWidget* window) {
        opened = window->objectName();
        QVERIFY(window->findChild<QComboBox*>(QStringLiteral("cboImportWizardDataTable")));
        window->close();
    });
    // Opens the wizard modally; the callback checks that it has the table list and closes it.
    OpenImportWizard();
    QCOMPARE(opened, QStringLiteral("frmImportWizard1"));
    // Once the wizard is closed, no form counts as open.
    QCOMPARE(CountOpenForms(), 0);
}

ZAP_TEST_MAIN(tst_CsvImport)
#include "tst_CsvImport.moc"
