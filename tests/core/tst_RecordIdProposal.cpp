/*
 * Checks that ProposeNextRecordID returns the next free ID without any message when the ID column
 * can be read. When the column cannot be read, it must return no ID and show exactly one
 * exclamation message that carries the database's own error text. Each test installs a scripted
 * message service that records messages instead of showing them, and removes it again with
 * install(nullptr) at the end.
 */
#include "RecordIdProposal.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"

#include <QtTest>

class TestRecordIdProposal : public QObject
{
    Q_OBJECT

private slots:
    // The ID box stays empty, and the user learns why and what to do.
    void anUnreadableTableIsExplainedToTheUser()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        auto& messages = ScriptedMessageService::install();
        // The failed read is expected to log one warning of any text, and the test fails if none
        // arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QCOMPARE(ProposeNextRecordID(QStringLiteral("tblCustomer"),
                                     QStringLiteral("CustomerInternalUniqueID"),
                                     QStringLiteral("NoSuchColumn")),
                 std::nullopt);
        QCOMPARE(messages.log.size(), 1);
        QCOMPARE(messages.log.first().icon, MessageService::Icon::Exclamation);
        QCOMPARE(messages.log.first().text,
                 QStringLiteral("The next free ID cannot be proposed because the records cannot "
                                "be read. Please type the ID yourself.\n\n"
                                "no column 'NoSuchColumn' in 'tblCustomer'"));
        MessageService::install(nullptr);
    }

    void aProposalIsShownInSilence()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // C009 is the only ID, so the proposal adds one and keeps the three-digit width: C010.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO tblCustomer (CustomerID) VALUES ('C009')")));
        auto& messages = ScriptedMessageService::install();
        QCOMPARE(ProposeNextRecordID(QStringLiteral("tblCustomer"),
                                     QStringLiteral("CustomerInternalUniqueID"),
                                     QStringLiteral("CustomerID")),
                 std::optional<QString>(QStringLiteral("C010")));
        QVERIFY(messages.log.isEmpty());
        MessageService::install(nullptr);
    }
};

QTEST_MAIN(TestRecordIdProposal)
#include "tst_RecordIdProposal.moc"
