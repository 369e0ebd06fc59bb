/*
 * Tests the message helpers (ShowMessage, the save and deletion confirmations,
 * ShowOverflowMessage, ShowInputBox and OpenWithShell) with ScriptedMessageService installed as
 * the MessageService instance. The scripted service logs every request with its kind, title, text,
 * icon and answer. It answers from a separate queue for each kind (yesNoAnswers, inputAnswers,
 * fileAnswers, shellAnswers). A request that finds its queue empty runs dry and gets No, an empty
 * string or false at once. Confirmations first read a default action from the global OptionsRecord
 * and only ask when it does not match. cleanup puts back the default service and a blank
 * OptionsRecord after each test, so no queue or setting leaks into the next.
 */
#include "AppGlobals.h"
#include "MessageTable.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ScriptedMessageService.h"

#include <QtTest>

using Kind = ScriptedMessageService::Kind;
using Icon = MessageService::Icon;
using NoDrops = MessageService::NoDrops;

namespace {

// Names the five confirmation calls so one data table can drive them all. Two of them pass a
// SaveBeforeOutput value to ConfirmSaveBeforePrinting.
enum class Confirmation
{
    SaveChanges,
    SaveBeforePrinting,
    SaveQuotationBeforePrinting,
    SaveQuotationBeforeConversion,
    RecordDeletion
};

bool confirm(Confirmation which)
{
    switch (which) {
    case Confirmation::SaveChanges:
        return ConfirmSaveChanges();
    case Confirmation::SaveBeforePrinting:
        return ConfirmSaveBeforePrinting();
    case Confirmation::SaveQuotationBeforePrinting:
        return ConfirmSaveBeforePrinting(SaveBeforeOutput::QuotationOutput);
    case Confirmation::SaveQuotationBeforeConversion:
        return ConfirmSaveBeforePrinting(SaveBeforeOutput::QuotationConversion);
    case Confirmation::RecordDeletion:
        return ConfirmRecordDeletion();
    }
    // This is reached only for a value outside the enumerators. The switch has no default, so this
    // return keeps every path returning a value.
    return false;
}

void setSetting(Confirmation which, const QString& text)
{
    // The whole record is reset first so a setting left from an earlier row cannot answer this
    // one. The three save-before-output cases share one field, which is why a quotation row is
    // answered by the same setting as invoice printing.
    OptionsRecord = OptionsRecordData();
    switch (which) {
    case Confirmation::SaveChanges:
        OptionsRecord.DefaultActionBeforeClosing = text;
        break;
    case Confirmation::SaveBeforePrinting:
    case Confirmation::SaveQuotationBeforePrinting:
    case Confirmation::SaveQuotationBeforeConversion:
        OptionsRecord.DefaultActionBeforePrintingPreviewingExporting = text;
        break;
    case Confirmation::RecordDeletion:
        OptionsRecord.DefaultActionForRecordDeletion = text;
        break;
    }
}

} // namespace

// These declarations let the types be used as QTest data columns and with QFETCH.
Q_DECLARE_METATYPE(Confirmation)
Q_DECLARE_METATYPE(MessageService::NoDrops)

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and after each of its data rows. install(nullptr) puts back
    // the service that is not scripted, as installReplacesAndRestores checks.
    void cleanup()
    {
        MessageService::install(nullptr);
        OptionsRecord = OptionsRecordData();
    }

    void showMessageTitles_data()
    {
        // In these rows the title is the application title when showCode is false, and "Message
        // Code : " plus the number when it is true. The text is the table text for that number.
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("showCode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("904 without code")
            << QStringLiteral("904") << false << QStringLiteral("Zap! Invoice")
            << QStringLiteral("The program is already running.");
        QTest::newRow("905 with code")
            << QStringLiteral("905") << true << QStringLiteral("Message Code : 905")
            << MessageTable::text(905);
        QTest::newRow("1301 with code")
            << QStringLiteral("1301") << true << QStringLiteral("Message Code : 1301")
            << QStringLiteral("The Sample List cannot be found");
        QTest::newRow("101 without code")
            << QStringLiteral("101") << false << AppGlobals::applicationTitle()
            << MessageTable::text(101);
    }
    void showMessageTitles()
    {
        QFETCH(QString, number);
        QFETCH(bool, showCode);
        QFETCH(QString, title);
        QFETCH(QString, text);
        auto& messages = ScriptedMessageService::install();
        QVERIFY(ShowMessage(number, showCode));
        QCOMPARE(messages.log.size(), 1);
        const auto& r = messages.log.first();
        QCOMPARE(r.kind, Kind::Message);
        QCOMPARE(r.title, title);
        QCOMPARE(r.text, text);
        QCOMPARE(r.icon, Icon::None);
        // A message box takes no answer, so showing one does not run dry.
        QVERIFY(!messages.ranDry());
    }

    void showMessageByNumber()
    {
        auto& messages = ScriptedMessageService::install();
        // The int overload builds the same title from the number, here "Message Code : 909".
        QVERIFY(ShowMessage(909, true));
        QCOMPARE(messages.log.first().title, QStringLiteral("Message Code : 909"));
        QCOMPARE(messages.log.first().text,
                 QStringLiteral(", please close the current data record."));
    }

    void unknownMessageShowsNothingAndFails_data()
    {
        // The rows cover an id above every range, a gap inside the ids, text that is not a number,
        // and an empty string.
        QTest::addColumn<QString>("number");
        QTest::newRow("not in the table") << QStringLiteral("999");
        QTest::newRow("gap in a range") << QStringLiteral("704");
        QTest::newRow("no number") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
    }
    void unknownMessageShowsNothingAndFails()
    {
        QFETCH(QString, number);
        auto& messages = ScriptedMessageService::install();
        // ignoreMessage also fails the row if no warning matching the pattern is printed. So each
        // unknown number must warn, as well as return false and show nothing.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("no message numbered")));
        QVERIFY(!ShowMessage(number, false));
        QVERIFY(messages.log.isEmpty());
    }

    void confirmations_data()
    {
        QTest::addColumn<Confirmation>("which");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("result");

        // Each of the three confirmations gets the same eight rows. A setting equal to its
        // immediate action, ignoring case, answers Yes without a box. An empty or other setting
        // asks and returns the queued answer. For example, "SAVE IMMEDIATELY" for save changes
        // queues nothing, is not asked, and gives true.
        const QList<bool> yes{true};
        const QList<bool> no{false};
        const QList<bool> none;
        struct Case
        {
            Confirmation which;
            const char* name;
            const char* immediate;
        };
        for (const Case& c :
             {Case{Confirmation::SaveChanges, "save changes", "save immediately"},
              Case{Confirmation::SaveBeforePrinting, "save before printing", "save immediately"},
              Case{Confirmation::RecordDeletion, "deletion", "delete immediately"}}) {
            const QString immediate = QString::fromLatin1(c.immediate);
            // Returns QTestData& so the caller can keep streaming column values. Each row name
            // reads "<confirmation>: <case>".
            auto row = [&](const char* what) -> QTestData& {
                return QTest::newRow(qPrintable(
                    QStringLiteral("%1: %2").arg(QLatin1String(c.name), QLatin1String(what))));
            };
            row("setting answers") << c.which << immediate << none << false << true;
            row("setting in capitals") << c.which << immediate.toUpper() << none << false << true;
            row("setting in mixed case")
                << c.which << (immediate.left(1).toUpper() + immediate.mid(1)) << none << false
                << true;
            row("empty setting, Yes") << c.which << QString() << yes << true << true;
            row("empty setting, No") << c.which << QString() << no << true << false;
            row("other setting, Yes") << c.which << QStringLiteral("prompt") << yes << true << true;
            row("other setting, No") << c.which << QStringLiteral("prompt") << no << true << false;
            // The leading blank is not trimmed away, so the setting no longer matches and the
            // queued No is returned.
            row("blank around the setting is no answer")
                << c.which << (QLatin1Char(' ') + immediate) << no << true << false;
        }
        // The setting answers the quotation's questions as well.
        QTest::newRow("save before converting: setting answers")
            << Confirmation::SaveQuotationBeforeConversion << QStringLiteral("save immediately")
            << none << false << true;
        // Each confirmation reads only its own setting.
        QTest::newRow("deletion ignores save immediately")
            << Confirmation::RecordDeletion << QStringLiteral("save immediately") << no << true
            << false;
        QTest::newRow("save changes ignores delete immediately")
            << Confirmation::SaveChanges << QStringLiteral("delete immediately") << no << true
            << false;
    }
    void confirmations()
    {
        QFETCH(Confirmation, which);
        QFETCH(QString, setting);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, asked);
        QFETCH(bool, result);
        auto& messages = ScriptedMessageService::install();
        // Rows that ask queue exactly one answer and rows that don't ask queue none. So ranDry()
        // stays false and the log has either one entry or none.
        messages.yesNoAnswers = answers;
        setSetting(which, setting);
        QCOMPARE(confirm(which), result);
        QCOMPARE(messages.log.size(), asked ? 1 : 0);
        QVERIFY(!messages.ranDry());
    }

    void confirmationBoxes_data()
    {
        QTest::addColumn<Confirmation>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yesIsDefault");
        // Only the No of "Save changes" drops the user's work: no Esc or close gives it.
        QTest::addColumn<NoDrops>("noDrops");
        QTest::newRow("save changes")
            << Confirmation::SaveChanges << QStringLiteral("Save changes")
            << QStringLiteral("Do you want to save changes made since last saving?") << true
            << NoDrops::Work;
        QTest::newRow("save before printing")
            << Confirmation::SaveBeforePrinting << QStringLiteral("Invoice Saving")
            << QStringLiteral("The invoice should be saved before being printed, previewed or "
                              "exported.  Proceed to save?")
            << false << NoDrops::Nothing;
        QTest::newRow("save a quotation before printing")
            << Confirmation::SaveQuotationBeforePrinting << QStringLiteral("Quotation Saving")
            << QStringLiteral("The quotation should be saved before being printed, previewed "
                              "or exported.  Proceed to save?")
            << false << NoDrops::Nothing;
        QTest::newRow("save a quotation before converting it")
            << Confirmation::SaveQuotationBeforeConversion << QStringLiteral("Quotation Saving")
            << QStringLiteral("The quotation should be saved before being converted to an "
                              "invoice.  Proceed to save?")
            << false << NoDrops::Nothing;
        // Deletion uses the invoice title and text whatever kind of record is being deleted.
        QTest::newRow("deletion, for every kind of record")
            << Confirmation::RecordDeletion << QStringLiteral("Invoice Deletion")
            << QStringLiteral("Do you want to delete the selected record ?") << false
            << NoDrops::Nothing;
    }
    void confirmationBoxes()
    {
        QFETCH(Confirmation, which);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, yesIsDefault);
        QFETCH(NoDrops, noDrops);
        auto& messages = ScriptedMessageService::install();
        // An empty setting makes each confirmation show its box.
        setSetting(which, QString());
        QVERIFY(!confirm(which)); // no answer queued: No
        QCOMPARE(messages.log.size(), 1);
        const auto& r = messages.log.first();
        QCOMPARE(r.kind, Kind::YesNo);
        QCOMPARE(r.title, title);
        QCOMPARE(r.text, text);
        QCOMPARE(r.icon, Icon::Exclamation);
        // Of these rows, only save changes makes Yes the default button.
        QCOMPARE(r.yesIsDefault, yesIsDefault);
        QCOMPARE(r.noDrops, noDrops);
        // The dry run is logged as the answer "no", with ranDry set.
        QCOMPARE(r.answer, QStringLiteral("no"));
        QVERIFY(r.ranDry);
    }

    void overflowMessage_data()
    {
        QTest::addColumn<bool>("overflow");
        QTest::newRow("overflow") << true;
        QTest::newRow("other failure") << false;
    }
    void overflowMessage()
    {
        QFETCH(bool, overflow);
        auto& messages = ScriptedMessageService::install();
        // false stands for a failure other than overflow, which shows nothing. true shows the text
        // of message 902 under the application title.
        ShowOverflowMessage(overflow);
        if (!overflow) {
            QVERIFY(messages.log.isEmpty());
            return;
        }
        QCOMPARE(messages.log.size(), 1);
        QCOMPARE(messages.log.first().kind, Kind::Message);
        QCOMPARE(messages.log.first().title, QStringLiteral("Zap! Invoice"));
        QCOMPARE(messages.log.first().text,
                 QStringLiteral("The value you entered is too big.  Please enter smaller value."));
    }

    void inputBox()
    {
        auto& messages = ScriptedMessageService::install();
        // One answer is queued for two calls. The first call gets it with the blanks trimmed. The
        // second finds the queue empty and returns an empty string, the same result as a cancel.
        messages.inputAnswers << QStringLiteral(" INV0001 ");
        QCOMPARE(ShowInputBox(MessageText(140), MessageText(141)), QStringLiteral("INV0001"));
        QCOMPARE(ShowInputBox(MessageText(140), MessageText(141)), QString()); // cancelled
        QCOMPARE(messages.log.size(), 2);
        QCOMPARE(messages.log.first().kind, Kind::Input);
        QCOMPARE(messages.log.first().text, QStringLiteral("Please input invoice id."));
        QCOMPARE(messages.log.first().title, QStringLiteral("Open an invoice"));
        QVERIFY(!messages.log.first().ranDry);
        QVERIFY(messages.log.last().ranDry);
        // Only the second call ran dry.
        QCOMPARE(messages.dryRuns(), 1);
    }

    void shellOpen_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("failureMessage");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("shown");
        // shellAnswers decides whether the shell manages to open the target. When it fails, a web
        // address or a missing file shows the text of failureMessage. A file that exists shows a
        // fixed text naming its path instead.
        QTest::newRow("web page opens") << QStringLiteral("https://example.org/support") << 910
                                        << QList<bool>{true} << QStringList();
        QTest::newRow("web page fails")
            << QStringLiteral("https://example.org/support") << 910 << QList<bool>{false}
            << QStringList{MessageTable::text(910)};
        QTest::newRow("manual missing")
            << QStringLiteral("/nowhere/manual/manual.pdf") << 911 << QList<bool>{false}
            << QStringList{QStringLiteral("The user manual file cannot be found.")};
        QTest::newRow("error log missing")
            << QStringLiteral("/nowhere/errorlog.txt") << 915 << QList<bool>{false}
            << QStringList{QStringLiteral("The import error log file cannot be found.")};
        // The desktop has no program for a file that is there.
        const QString present = QCoreApplication::applicationFilePath();
        // The test executable itself serves as a file that is sure to exist.
        QTest::newRow("manual there, no program opens it")
            << present << 911 << QList<bool>{false}
            << QStringList{QStringLiteral("No program on this computer is set up to open %1.\n\n"
                                          "Install a program that opens this kind of file, then "
                                          "try again.")
                               .arg(present)};
    }
    void shellOpen()
    {
        QFETCH(QString, target);
        QFETCH(int, failureMessage);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, shown);
        auto& messages = ScriptedMessageService::install();
        messages.shellAnswers = answers;
        // OpenWithShell returns true only when nothing was shown.
        QCOMPARE(OpenWithShell(nullptr, target, failureMessage, QStringLiteral("it")),
                 shown.isEmpty());
        // Every row makes exactly one shell request with the target as its text, even when the
        // file is missing.
        QCOMPARE(messages.requests(Kind::Shell).size(), 1);
        QCOMPARE(messages.requests(Kind::Shell).first().text, target);
        QCOMPARE(messages.messageTexts(), shown);
        // Every message in these rows is shown under the application title.
        for (const auto& r : messages.requests(Kind::Message))
            QCOMPARE(r.title, QStringLiteral("Zap! Invoice"));
    }

    void scriptedServiceRunsDryWithoutHanging()
    {
        auto& messages = ScriptedMessageService::install();
        MessageService& service = MessageService::instance();
        // With nothing queued, each asking call returns at once with No, an empty string, an empty
        // path or false, instead of waiting for a user.
        QVERIFY(!service.askYesNo(QStringLiteral("t"), QStringLiteral("q"), Icon::None, true,
                                  NoDrops::Nothing));
        QCOMPARE(service.inputBox(QStringLiteral("p"), QStringLiteral("t")), QString());
        QCOMPARE(service.fileDialog(MessageService::FileRequest{}), QString());
        QVERIFY(!service.openWithShell(QStringLiteral("x"), QString(), {}));
        service.showMessageBox(QStringLiteral("t"), QStringLiteral("m"), Icon::None);
        QCOMPARE(messages.log.size(), 5);
        QCOMPARE(messages.dryRuns(), 4); // a message box needs no answer
        QVERIFY(!messages.log.last().ranDry);
    }

    void scriptedServiceAnswersInOrder()
    {
        auto& messages = ScriptedMessageService::install();
        // Each kind of request takes answers from its own queue, in the order they were queued.
        // The extra input answer stays unused and is counted by unusedAnswers().
        messages.yesNoAnswers << true << false;
        messages.fileAnswers << QStringLiteral("/tmp/a.pdf");
        messages.inputAnswers << QStringLiteral("x") << QStringLiteral("unused");
        MessageService& service = MessageService::instance();
        QVERIFY(service.askYesNo({}, {}, Icon::None, false, NoDrops::Nothing));
        QVERIFY(!service.askYesNo({}, {}, Icon::None, false, NoDrops::Nothing));
        QCOMPARE(service.fileDialog({}), QStringLiteral("/tmp/a.pdf"));
        QCOMPARE(service.inputBox({}, {}), QStringLiteral("x"));
        QVERIFY(!messages.ranDry());
        QCOMPARE(messages.unusedAnswers(), 1);
        QCOMPARE(messages.requests(Kind::YesNo).size(), 2);
        // Yes/no answers are logged as text, with "no" for false.
        QCOMPARE(messages.requests(Kind::YesNo).last().answer, QStringLiteral("no"));
        // clear() empties both the log and any answers still queued.
        messages.clear();
        QVERIFY(messages.log.isEmpty());
        QCOMPARE(messages.unusedAnswers(), 0);
    }

    void installReplacesAndRestores()
    {
        // install() returns the new scripted service and makes instance() return it. A second
        // install takes its place, and install(nullptr) brings back a service that is not
        // scripted.
        auto& first = ScriptedMessageService::install();
        QCOMPARE(&MessageService::instance(), static_cast<MessageService*>(&first));
        auto& second = ScriptedMessageService::install();
        QCOMPARE(&MessageService::instance(), static_cast<MessageService*>(&second));
        MessageService::install(nullptr);
        QVERIFY(dynamic_cast<ScriptedMessageService*>(&MessageService::instance()) == nullptr);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_Messages.moc"
