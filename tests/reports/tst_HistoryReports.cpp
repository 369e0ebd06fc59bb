/*
 * Tests the history report generators and the SQL builders they use, calling them directly without
 * opening a history window. The Generate alias names the shared signature of the generators: key,
 * sort field, whether to show a preview, and a parent widget; Q_DECLARE_METATYPE lets a data row
 * carry which generator to call. Each test builds a HistoryFixture, runs a generator inside
 * ShownReport::capture, and checks the report's name and object texts, the saved query left in the
 * database, print requests and messages. The last test runs the SQL text from each builder against
 * the fixture's main database.
 */
#include "HistoryFixture.h"
#include "HistoryReportSql.h"
#include "HistoryReports.h"

#include <QSqlQuery>
#include <QtTest>

using Generate = bool (*)(const QString&, const QString&, bool, QWidget*);
// Needed so that QTest can store the function pointer in a data column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(Generate)

class TestHistoryReports : public QObject
{
    Q_OBJECT

private slots:
    void reportOfOneEntity_data();
    void reportOfOneEntity();
    void totalsCoverDocumentsMadeUnderAFormerName();
    void sortFieldOrdersTheDocuments();
    void printingNeedsNoDialog();
    void queryThatCannotBeSavedShowsNoReport();
    void keyIsWrittenAsALiteral();
};

// One row per generator, each for key 1; ids lists the document IDs in the order the report shows
// them, and brief holds name and value pairs for the brief subreport.
void TestHistoryReports::reportOfOneEntity_data()
{
    QTest::addColumn<Generate>("generate");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("savedQuery");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("idObject");
    QTest::addColumn<QStringList>("ids");
    // Brief object and its text: the entity's name, its count and total profit.
    QTest::addColumn<QStringList>("brief");

    QTest::newRow("customer activity")
        << Generate(GenerateCustomerActivityReport) << "1"
        << "crpPerReportCustomerDetail"
        << "qryPerReportCustomerRecordBrief"
        << "Customer Activity Report"
        << "fldInvoiceID" << QStringList{"INV004", "INV002", "INV001"}
        << QStringList{"fldCustomerName",
                       "Ann Lee",
                       "fldTotalTransactionNumber",
                       "3",
                       "fldTotalInvoiceTotal",
                       "374.00",
                       "fldTotalProfit",
                       "220.00"};
    QTest::newRow("salesperson sales")
        << Generate(GenerateSalesPersonSalesReport) << "1"
        << "crpPerReportSalesPersonDetail"
        << "qryPerReportSalesPersonRecordBrief"
        << "Salesperson Sales Report"
        << "fldInvoiceID" << QStringList{"INV004", "INV003", "INV001"}
        << QStringList{"fldSalesPersonName",
                       "Zed Ray",
                       "fldTotalTransactionNumber",
                       "3",
                       "fldTotalInvoiceTotal",
                       "209.00",
                       "fldTotalProfit",
                       "80.00"};
    QTest::newRow("product sales") << Generate(GenerateProductSalesReport) << "1"
                                   << "crpPerReportProductDetail"
                                   << "qryPerReportProductRecordBrief"
                                   << "Product Sales Report"
                                   << "fldInvoiceID" << QStringList{"INV004", "INV003", "INV001"}
                                   << QStringList{"fldBriefDescription",
                                                  "Widget",
                                                  "fldTotalTotalProductQuantity",
                                                  "4",
                                                  "fldTotalTotalProductRevenue",
                                                  "190.00",
                                                  "fldTotalProfit",
                                                  "80.00"};
    QTest::newRow("customer quotations") << Generate(GenerateCustomerQuotationReport) << "1"
                                         << "crpQuotationReportCustomerDetail"
                                         << "qryQuotationReportCustomerRecordBrief"
                                         << "Customer Quotation Report"
                                         << "fldQuotationID" << QStringList{"Q001", "Q002"}
                                         << QStringList{"fldCustomerName",
                                                        "Ann Lee",
                                                        "fldTotalTransactionNumber",
                                                        "2",
                                                        "fldTotalQuotationTotal",
                                                        "154.00",
                                                        "fldTotalProfit",
                                                        "60.00"};
    QTest::newRow("salesperson quotations") << Generate(GenerateSalesPersonQuotationReport) << "1"
                                            << "crpQuotationReportSalesPersonDetail"
                                            << "qryQuotationReportSalesPersonRecordBrief"
                                            << "Salesperson Quotation Report"
                                            << "fldQuotationID" << QStringList{"Q003", "Q001"}
                                            << QStringList{"fldSalesPersonName",
                                                           "Zed Ray",
                                                           "fldTotalTransactionNumber",
                                                           "2",
                                                           "fldTotalQuotationTotal",
                                                           "121.00",
                                                           "fldTotalProfit",
                                                           "40.00"};
}

// The generator runs with the sort field OrderDate and a preview, so the documents come newest
// first as the ids column expects.
void TestHistoryReports::reportOfOneEntity()
{
    QFETCH(Generate, generate);
    QFETCH(QString, key);
    QFETCH(QString, report);
    QFETCH(QString, savedQuery);
    QFETCH(QString, title);
    QFETCH(QString, idObject);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, brief);
    HistoryFixture fx;
    QVERIFY(fx.isValid());

    bool shownOk = false;
    const ShownReport shown =
        ShownReport::capture([&] { shownOk = generate(key, "OrderDate", true, nullptr); });
    QVERIFY(shown.shown);
    QVERIFY(shownOk);
    QCOMPARE(shown.reportName, report);
    // The generator also records the report it produced in the global CurrentReportName.
    QCOMPARE(AppGlobals::CurrentReportName, report);
    // Both fixed values are expected for every one of the five reports.
    QCOMPARE(shown.paperSize, 9);
    QCOMPARE(shown.orientation, 2);
    // The titles of the report and of its brief subreport: the title alone, no dates.
    QCOMPARE(shown.texts("txtTitle"), QStringList(shown.document->pages.size(), title));
    QCOMPARE(shown.texts("txtPageHeaderReportName"), QStringList{title});
    QCOMPARE(shown.text("txtCompanyName"), QStringLiteral("Quince & Co."));
    QCOMPARE(shown.text("txtPageHeaderCompanyName"), QStringLiteral("Quince & Co."));
    QCOMPARE(shown.text("txtPerformanceReportTopBottom"), QString());
    QCOMPARE(shown.texts(idObject), ids);
    // Steps by two through the name and value pairs; each brief object must appear exactly once
    // with its expected text.
    for (int i = 0; i < brief.size(); i += 2)
        QCOMPARE(shown.texts(brief.at(i)), QStringList{brief.at(i + 1)});
    // The saved query keeps the one entity's totals after the report.
    QCOMPARE(fx.db.scalar("SELECT count(*) FROM " + savedQuery).toInt(), 1);
    QVERIFY(fx.messages.log.isEmpty());
}

// A customer renamed since her earliest invoice: every invoice counts, under her latest name.
void TestHistoryReports::totalsCoverDocumentsMadeUnderAFormerName()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    const ShownReport shown = ShownReport::capture(
        [] { GenerateCustomerActivityReport("1", "OrderDate", true, nullptr); });
    QCOMPARE(shown.texts("fldCustomerName"), QStringList{"Ann Lee"});
    QCOMPARE(shown.texts("fldTotalTransactionNumber"), QStringList{"3"});
    // The group count agrees with the three invoices counted in the brief.
    QCOMPARE(shown.texts("fldGroupCount"), QStringList{"3"});
    // One group for the customer, its totals those of the brief.
    QCOMPARE(shown.texts("fldGroupID"), QStringList{"C1"});
    QCOMPARE(shown.texts("fldGroupName"), QStringList{"Ann Lee"});
    QCOMPARE(shown.texts("fldGroupTotalProfit"), QStringList{"220.00"});
}

void TestHistoryReports::sortFieldOrdersTheDocuments()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // Runs the customer activity report for customer 1 with the given sort field and returns the
    // invoice IDs in the order printed.
    const auto ids = [](const QString& sortField) {
        return ShownReport::capture(
                   [&] { GenerateCustomerActivityReport("1", sortField, true, nullptr); })
            .texts("fldInvoiceID");
    };
    QCOMPARE(ids("InvoiceTotal"), (QStringList{"INV004", "INV001", "INV002"}));
    // Sorting by salesperson name gives INV002 first, then INV004 and INV001.
    QCOMPARE(ids("SalesPersonName"), (QStringList{"INV002", "INV004", "INV001"}));
    // A field the documents do not have keeps them by date.
    QCOMPARE(ids("NoSuchField"), (QStringList{"INV004", "INV002", "INV001"}));
    // An empty sort field falls back to the date order as well.
    QCOMPARE(ids(""), (QStringList{"INV004", "INV002", "INV001"}));
}

void TestHistoryReports::printingNeedsNoDialog()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    bool printed = false;
    const ShownReport shown = ShownReport::capture(
        [&] { printed = GenerateProductSalesReport("2", "InvoiceID", false, nullptr); });
    QVERIFY(!shown.shown);
    QVERIFY(printed);
    // One print request, recorded as false, and a printed file that is not empty.
    QCOMPARE(fx.printerAsks, QList<bool>{false});
    QVERIFY(QFileInfo(fx.printedFiles.value(0)).size() > 0);
    // Flushes pending deleteLater calls so that any preview window made only for printing has left
    // the registry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

void TestHistoryReports::queryThatCannotBeSavedShowsNoReport()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // The saved query is no longer a view that can be rewritten.
    QVERIFY(fx.db.exec("DROP VIEW qryPerReportSalesPersonRecordBrief"));
    // Starts true so that the check below proves the generator itself returned false.
    bool shownOk = true;
    const ShownReport shown = ShownReport::capture(
        [&] { shownOk = GenerateSalesPersonSalesReport("1", "OrderDate", true, nullptr); });
    QVERIFY(!shown.shown);
    QVERIFY(!shownOk);
    QCOMPARE(fx.messages.log.size(), 1);
    // The single message tells that the query could not be saved; nothing is shown or printed.
    QVERIFY(fx.messages.log.first().text.contains("could not be saved"));
    QVERIFY(fx.printerAsks.isEmpty());
}

void TestHistoryReports::keyIsWrittenAsALiteral()
{
    HistoryFixture fx;
    QVERIFY(fx.isValid());
    // A key that would close the string literal and add a condition if it were pasted in unquoted.
    const QString hostile = QStringLiteral("1') OR ('1'='1");
    for (const QString& sql :
         {BuildCustomerActivitySQL(hostile), BuildSalesPersonSalesSQL(hostile),
          BuildCustomerQuotationSQL(hostile), BuildSalesPersonQuotationSQL(hostile),
          BuildProductSalesSQL(hostile)}) {
        // Each quote in the key appears doubled, so the whole key stays inside one string literal.
        QVERIFY(sql.contains("'1'') OR (''1''=''1'"));
        QSqlQuery q(fx.db.main());
        // The statement must still run; its error text is printed if it does not.
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        // No entity has that literal key, so every query returns no rows.
        QVERIFY(!q.next());
    }
    // The customer quotation totals have no deposit; the others do, or are a product's.
    QSqlQuery q(fx.db.main());
    QVERIFY(q.exec(BuildCustomerQuotationSQL("1")) && q.next());
    QCOMPARE(q.record().count(), 13);
    QVERIFY(q.exec(BuildSalesPersonQuotationSQL("1")) && q.next());
    // The salesperson quotation totals have one field more than the customer's, and field 9 shows
    // it is the deposit total.
    QCOMPARE(q.record().count(), 14);
    QCOMPARE(q.record().fieldName(9), QStringLiteral("TotalDeposit"));
}

QTEST_MAIN(TestHistoryReports)
#include "tst_HistoryReports.moc"
