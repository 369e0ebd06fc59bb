/*
 * Checks that running a report through a ReportJob sends its output only where asked and fails
 * cleanly. A ListingFixture supplies the data, the scripted message log and the printer requests,
 * and RunReport drives the job's query, its source and its prepare step in order. The export case
 * checks the written file and that no global state or preview window is left over. The failure
 * cases check, one step at a time, that one message appears, that later steps are skipped and that
 * nothing reaches the printer.
 */
#include "AppGlobals.h"
#include "ListingFixture.h"
#include "ReportInstance.h"
#include "ReportRun.h"
#include "ScriptedMessageService.h"
#include "WindowRegistry.h"

#include <QtTest>

class TestReportRun : public QObject
{
    Q_OBJECT

private slots:
    void exportLeavesTheViewerAndCurrentNameAlone();
    void failedStepOutputsNothing_data();
    void failedStepOutputsNothing();
};

void TestReportRun::exportLeavesTheViewerAndCurrentNameAlone()
{
    ListingFixture fx;
    QVERIFY(fx.isValid());
    // Set to a different report first, so the check after the run proves the export left the
    // current name as it was.
    AppGlobals::CurrentReportName = QStringLiteral("crpListInvoice");
    ReportJob job;
    job.reportName = QStringLiteral("crpListCustomer");
    job.savedQuery = QStringLiteral("qryListCustomers");
    job.querySql = QStringLiteral("SELECT * FROM tblCustomer WHERE CustomerID = 'C2'");
    // Returning std::nullopt from prepare means the step succeeded; the title set here must show
    // up in the exported file.
    job.prepare = [](ReportInstance& report) -> ReportStepResult {
        report.setText(QStringLiteral("txtTitle"), QStringLiteral("Exported by the run"));
        return std::nullopt;
    };
    job.exportPath = fx.outPath(QStringLiteral("customers.rtf"));

    QVERIFY(RunReport(job, ReportDestination::Export));

    QFile written(job.exportPath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The SQL keeps only customer C2, so the file must contain Carol's row and not Bob's.
    QVERIFY(text.contains("Exported by the run"));
    QVERIFY(text.contains("Carol"));
    QVERIFY(!text.contains("Bob"));
    QCOMPARE(AppGlobals::CurrentReportName, QStringLiteral("crpListInvoice"));
    // An export must not leave a preview viewer open.
    QVERIFY(WindowRegistry::windowsNamed(QStringLiteral("frmReportPreview")).isEmpty());
    QVERIFY(fx.messages.log.isEmpty());
}

void TestReportRun::failedStepOutputsNothing_data()
{
    QTest::addColumn<QString>("querySql");
    QTest::addColumn<QString>("sourceFailure");
    QTest::addColumn<QString>("prepareFailure");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("prepared");

    const QString rows = QStringLiteral("SELECT * FROM tblCustomer");
    // Each row fails at a different step: a bad table refuses the saved query, a source failure
    // stops before prepare, and a prepare failure is the only case where prepare runs.
    QTest::newRow("query refused")
        << "SELECT * FROM tblNowhere" << QString() << QString() << "could not be saved" << false;
    QTest::newRow("figures unread") << rows << "No figures." << QString() << "No figures." << false;
    QTest::newRow("instance unfilled") << rows << QString() << "No title object."
                                       << "No title object." << true;
}

// Whatever step fails, the user reads why once, nothing is printed, no
// viewer stays behind and the later steps do not run.
void TestReportRun::failedStepOutputsNothing()
{
    QFETCH(QString, querySql);
    QFETCH(QString, sourceFailure);
    QFETCH(QString, prepareFailure);
    QFETCH(QString, shown);
    QFETCH(bool, prepared);
    ListingFixture fx;
    QVERIFY(fx.isValid());
    bool prepareRan = false;
    ReportJob job;
    job.reportName = QStringLiteral("crpListCustomer");
    job.savedQuery = QStringLiteral("qryListCustomers");
    job.querySql = querySql;
    // An empty failure text means the source succeeds, so only the row that names one fails here.
    job.source = [&]() -> DbResult<void> {
        if (sourceFailure.isEmpty())
            return {};
        return DbFailure(sourceFailure);
    };
    job.prepare = [&](ReportInstance&) -> ReportStepResult {
        prepareRan = true;
        if (prepareFailure.isEmpty())
            return std::nullopt;
        return ReportStepFailure{prepareFailure, {}};
    };

    // PrintWithDialog is used so that printerAsks shows whether a print dialog was ever requested.
    QVERIFY(!RunReport(job, ReportDestination::PrintWithDialog));

    QCOMPARE(fx.messages.log.size(), 1);
    QVERIFY2(fx.messages.log.first().text.contains(shown),
             qPrintable(fx.messages.log.first().text));
    QCOMPARE(prepareRan, prepared);
    QVERIFY(fx.printerAsks.isEmpty());
    // Deferred deletes are flushed first, so a viewer closed with deleteLater no longer counts as
    // open when the registry is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::windowsNamed(QStringLiteral("frmReportPreview")).isEmpty());
}

QTEST_MAIN(TestReportRun)
#include "tst_ReportRun.moc"
