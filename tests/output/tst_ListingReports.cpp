/*
 * Drives the listing-report entry points against a ListingFixture and checks what each one shows,
 * prints or exports. Most tests wrap a call in ShownPreview::capture. The capture records whether
 * a preview appeared and lets the test read a report's texts by object name. Tests also read the
 * saved list views through fx.viewText to see how the sort field rewrote their SQL. They check
 * AppGlobals::CurrentReportName, which a successful listing leaves set to the report's name, and
 * the fixture's message log, printer questions and output directory for side effects.
 */
#include "AppGlobals.h"
#include "ClosedBusinessDatabase.h"
#include "ListRecordSources.h"
#include "ListingFixture.h"
#include "ListingReports.h"
#include "OptionsRecord.h"
#include "ScriptedMessageService.h"
#include "ShownPreview.h"
#include "WindowRegistry.h"

#include <QtTest>

// Each private slot is a Qt Test function; a slot named X_data supplies rows to X, which then runs
// once per row.
class TestListingReports : public QObject
{
    Q_OBJECT

private slots:
    void listingCommands_data();
    void listingCommands();
    void otherCommandShowsNothing();
    void paperFollowsSettings();
    void invoiceListingPrintsFiguresAndTotals();
    void sortFieldOrdersTheListing();
    void queryThatCannotBeSavedListsNothing();
    void printingWithoutPreview();
    void currentListTitles_data();
    void currentListTitles();
    void currentSearchIsListedExactly_data();
    void currentSearchIsListedExactly();
    void cancelledListExportWritesNothing();
    void listExportAfterTheDatabaseClosedKeepsTheFile();
};

// Each row pairs a command with the title, report name, ID column and ID order the preview must
// show. The ID lists follow the order each report prints its rows in (P2, P3, P1 for products), so
// they pin down sorting as well as filtering.
void TestListingReports::listingCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("idObject");
    QTest::addColumn<QStringList>("ids");

    const QString inv = QStringLiteral("fldInvoiceID");
    const QString prod = QStringLiteral("fldProductID");
    // The all-capitals command here and the all-lower-case one in the settled row show the command
    // is matched without regard to letter case.
    QTest::newRow("all invoices, any case")
        << "LISTING OF ALL INVOICES"
        << "Listing of All Invoices"
        << "crpListInvoice" << inv << QStringList{"INV001", "INV002", "INV003"};
    // Unsettled and settled split the three fixture invoices: INV002 is the one settled invoice,
    // which matches the single Yes in invoiceListingPrintsFiguresAndTotals.
    QTest::newRow("unsettled") << "Listing of Invoices (Unsettled)"
                               << "Listing of Invoices (unsetted)"
                               << "crpListInvoice" << inv << QStringList{"INV001", "INV003"};
    QTest::newRow("settled") << "listing of invoices (settled)"
                             << "Listing of Invoices (settled)"
                             << "crpListInvoice" << inv << QStringList{"INV002"};
    QTest::newRow("quotations") << "Listing of All Quotation"
                                << "Listing of All Quotation"
                                << "crpListQuotation"
                                << "fldQuotationID" << QStringList{"Q001", "Q002"};
    QTest::newRow("products") << "Listing of All Products"
                              << "Listing of All Products"
                              << "crpListProduct" << prod << QStringList{"P2", "P3", "P1"};
    // Backorders and reorders both use crpListProduct; only the selected rows and the title differ
    // from the all-products row.
    QTest::newRow("backorders") << "Listing of Products (Backorders)"
                                << "Listing of Products with Backorders "
                                << "crpListProduct" << prod << QStringList{"P2"};
    QTest::newRow("reorders") << "Listing of Products (Requiring Reordering)"
                              << "Listing of Products Requiring Reordering"
                              << "crpListProduct" << prod << QStringList{"P2", "P3"};
    QTest::newRow("suppliers") << "Listing of All Suppliers"
                               << "Listing of All Suppliers"
                               << "crpListSupplier"
                               << "fldSupplierID" << QStringList{"S2", "S1"};
    QTest::newRow("salespersons") << "Listing of All Salespersons"
                                  << "Listing of All Salespersons"
                                  << "crpListSalesPerson"
                                  << "fldSalesPersonID" << QStringList{"SP2", "SP1"};
    QTest::newRow("customers") << "Listing of All Customers"
                               << "Listing of All Customers"
                               << "crpListCustomer"
                               << "fldCustomerID" << QStringList{"C1", "C2"};
}

void TestListingReports::listingCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, title);
    QFETCH(QString, report);
    QFETCH(QString, idObject);
    QFETCH(QStringList, ids);
    ListingFixture fx;
    QVERIFY(fx.isValid());

    bool listed = false;
    // The call's result is stored so the test can check both that a preview appeared and that the
    // function reported success.
    const ShownPreview shown = ShownPreview::capture([&] { listed = PrintListingReport(command); });
    QVERIFY(shown.shown);
    QVERIFY(listed);
    QCOMPARE(shown.reportName, report);
    QCOMPARE(AppGlobals::CurrentReportName, report);
    QCOMPARE(shown.text("txtTitle"), title);
    QCOMPARE(shown.text("txtCompanyName"), QStringLiteral("Quince & Co."));
    QCOMPARE(shown.texts(idObject), ids);
    // With the fixture's default settings a listing uses paper size 9 and orientation 2;
    // paperFollowsSettings shows the size tracks OptionsRecord.PaperSize while the orientation
    // stays 2.
    QCOMPARE(shown.paperSize, 9);
    QCOMPARE(shown.orientation, 2);
    // Every fixture list fits on one page, so the footer on the first page must read Page 1 of 1.
    QCOMPARE(shown.document->pages.front().textsOf("txtPageNofM"), QStringList{"Page 1 of 1"});
    // The success path must not raise any message.
    QVERIFY(fx.messages.log.isEmpty());
}

void TestListingReports::otherCommandShowsNothing()
{
    ListingFixture fx;
    // listed starts true so that a false result can only come from the call itself.
    bool listed = true;
    const ShownPreview shown =
        ShownPreview::capture([&] { listed = PrintListingReport("listing of everything"); });
    QVERIFY(!shown.shown);
    QVERIFY(!listed);
    // An unknown command must not leave a report name behind.
    QVERIFY(AppGlobals::CurrentReportName.isEmpty());
}

void TestListingReports::paperFollowsSettings()
{
    ListingFixture fx;
    // Setting LETTER before the call must give paper size 1 both on the shown preview and in the
    // document's own page setup.
    OptionsRecord.PaperSize = QStringLiteral("LETTER");
    const ShownPreview shown =
        ShownPreview::capture([] { PrintListingReport("listing of all suppliers"); });
    QCOMPARE(shown.paperSize, 1);
    QCOMPARE(shown.orientation, 2);
    QCOMPARE(shown.document->pageSetup.paperSize, 1);
}

void TestListingReports::invoiceListingPrintsFiguresAndTotals()
{
    ListingFixture fx;
    const ShownPreview shown =
        ShownPreview::capture([] { PrintListingReport("listing of all invoices"); });
    // Dates come out as month name, two-digit day and year, and amounts get thousands separators
    // and two decimals. The footer adds the column: 110 + 220 + 1,100 = 1,430.00, while the
    // subtotals add to 1,300.00.
    QCOMPARE(shown.texts("fldOrderDate"),
             (QStringList{"Mar 05, 2024", "Mar 06, 2024", "Mar 07, 2024"}));
    QCOMPARE(shown.texts("fldCustomerName"), (QStringList{"Alice", "Bob", "Carol"}));
    QCOMPARE(shown.texts("fldInvoiceTotal"), (QStringList{"110.00", "220.00", "1,100.00"}));
    QCOMPARE(shown.texts("fldPaymentSettled"), (QStringList{"No", "Yes", "No"}));
    QCOMPARE(shown.text("fldRecordCount"), QStringLiteral("3"));
    QCOMPARE(shown.text("fldTotalSubTotal"), QStringLiteral("1,300.00"));
    QCOMPARE(shown.text("fldTotalInvoiceTotal"), QStringLiteral("1,430.00"));
    // Column captions and the page footer are there to read.
    QCOMPARE(shown.text("lblInvoiceTotal"), QStringLiteral("Total"));
    QVERIFY(shown.text("txtPrintDate").startsWith("Printed on "));
}

void TestListingReports::sortFieldOrdersTheListing()
{
    ListingFixture fx;
    // The query sorts by FirstName; the last argument names the field that takes its place in the
    // saved view qryListCustomers.
    const QString sql = QStringLiteral("SELECT * FROM tblCustomer ORDER BY FirstName");

    ShownPreview shown = ShownPreview::capture(
        [&] { PrintCustomerListing("Customers", true, sql, false, "LastName"); });
    // Sorting by LastName puts C2 before C1, the reverse of the FirstName order that
    // listingCommands sees.
    QCOMPARE(shown.texts("fldCustomerID"), (QStringList{"C2", "C1"}));
    QVERIFY(fx.viewText("qryListCustomers").endsWith(R"(ORDER BY "LastName")"));

    // A name that is no column keeps the query's own order.
    shown = ShownPreview::capture(
        [&] { PrintCustomerListing("Customers", true, sql, false, "Surname"); });
    QCOMPARE(shown.texts("fldCustomerID"), (QStringList{"C1", "C2"}));
    // The view text ends with sql itself, so the view was saved from the query exactly as given
    // rather than with the unknown name written in.
    QVERIFY(fx.viewText("qryListCustomers").endsWith(sql));

    // The default field leaves the text exactly as given.
    const QString invoices = QStringLiteral(
        "SELECT * FROM qryInvoiceFigureByInvoiceInternalUniqueID ORDER BY InvoiceID");
    ShownPreview::capture(
        [&] { PrintInvoiceListing("Invoices", true, invoices, false, "InvoiceID"); });
    // The saved view text ends with AS followed by the query, so matching that ending proves the
    // query was stored untouched.
    QVERIFY(fx.viewText("qryListInvoices").endsWith(" AS " + invoices));
}

void TestListingReports::queryThatCannotBeSavedListsNothing()
{
    ListingFixture fx;
    // A normal listing first gives qryListCustomers a known text to compare against after the
    // failed call.
    ShownPreview::capture([] { PrintListingReport("listing of all customers"); });
    const QString before = fx.viewText("qryListCustomers");

    bool listed = true;
    // tblNowhere makes the view impossible to save. The call must return false, show no preview
    // and keep the previous view text. It must also raise one message that names the table.
    const ShownPreview shown = ShownPreview::capture([&] {
        listed =
            PrintCustomerListing("Other customers", true,
                                 "SELECT * FROM tblNowhere ORDER BY FirstName", false, "FirstName");
    });
    QVERIFY(!shown.shown);
    QVERIFY(!listed);
    QCOMPARE(fx.viewText("qryListCustomers"), before);
    QCOMPARE(fx.messages.log.size(), 1);
    QVERIFY(fx.messages.log.first().text.contains("could not be saved"));
    QVERIFY(fx.messages.log.first().text.contains("tblNowhere"));
    // Processing the pending deleteLater calls lets the registry check count only preview forms
    // that still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

void TestListingReports::printingWithoutPreview()
{
    ListingFixture fx;
    const QString sql = QStringLiteral("SELECT * FROM tblProduct ORDER BY BriefDescription");
    bool printed = false;
    const ShownPreview shown = ShownPreview::capture(
        [&] { printed = PrintProductListing("Products", false, sql, true, "BriefDescription"); });
    QVERIFY(!shown.shown);
    QVERIFY(printed);
    QVERIFY(PrintProductListing("Products", false, sql, false, "BriefDescription"));
    QCOMPARE(fx.printerAsks, (QList<bool>{true, false}));
    // Every printed file must start with the PDF signature.
    for (const QString& file : fx.printedFiles) {
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
    // The report name is set even though nothing was previewed.
    QCOMPARE(AppGlobals::CurrentReportName, QStringLiteral("crpListProduct"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

// Status is matched without regard to letter case (Normal, NORMAL, normal). An empty supplier
// status gets the search title just as "search" does. Products have their own statuses for
// backorders, reorders and all products.
void TestListingReports::currentListTitles_data()
{
    QTest::addColumn<ListingKind>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("title");
    QTest::newRow("customers") << ListingKind::Customer << "Normal"
                               << "Listing of All Customers";
    QTest::newRow("customer search") << ListingKind::Customer << "search"
                                     << "Customers meeting the search criteria";
    QTest::newRow("salespersons") << ListingKind::SalesPerson << "NORMAL"
                                  << "Listing of All Salespersons";
    QTest::newRow("salesperson search") << ListingKind::SalesPerson << "search"
                                        << "Salespersons meeting the search criteria";
    QTest::newRow("suppliers") << ListingKind::Supplier << "normal"
                               << "Listing of All Suppliers";
    QTest::newRow("supplier search") << ListingKind::Supplier << ""
                                     << "Suppliers meeting the search criteria";
    QTest::newRow("backorders") << ListingKind::Product << "Backorders"
                                << "Listing of Products with Backorders";
    QTest::newRow("reorders") << ListingKind::Product << "below reorder level"
                              << "Listing of Products Requiring Reordering";
    QTest::newRow("all products") << ListingKind::Product << "all products"
                                  << "Listing of All Products";
    QTest::newRow("product search") << ListingKind::Product << "search"
                                    << "Products meeting the search criteria";
}

void TestListingReports::currentListTitles()
{
    QFETCH(ListingKind, kind);
    QFETCH(QString, status);
    QFETCH(QString, title);
    QCOMPARE(CurrentListTitle(kind, status), title);
}

// The rows record the filtered source's own LIKE rules: percent still matches any run, so 100%
// finds "100% Wool" and "100 Wool", and underscore matches one character, so a_b finds a_b and
// axb. The listing must show exactly the rows the source selects. The quote in O'Brien and the SQL
// words stay plain text.
void TestListingReports::currentSearchIsListedExactly_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("quote") << "O'Brien" << QStringList{"C4"};
    QTest::newRow("percent is any run") << "100%" << QStringList{"C5", "C6"};
    QTest::newRow("underscore is one character") << "a_b" << QStringList{"C7", "C8"};
    QTest::newRow("words of SQL stay a text") << "') OR 1=1 --" << QStringList{};
    QTest::newRow("letters anywhere in the name")
        << "o" << QStringList{"C2", "C5", "C6", "C1", "C4"};
}

void TestListingReports::currentSearchIsListedExactly()
{
    QFETCH(QString, search);
    QFETCH(QStringList, ids);
    ListingFixture fx;
    // Five customers join the fixture's two. That is why the count afterwards is 7, which also
    // shows the search texts added and removed no rows.
    QVERIFY(fx.addCustomer("C4", "O'Brien", "Zane") && fx.addCustomer("C5", "100% Wool", "Brown") &&
            fx.addCustomer("C6", "100 Wool", "Cole") && fx.addCustomer("C7", "a_b", "Dunn") &&
            fx.addCustomer("C8", "axb", "Eve"));
    const DbResult<RecordSource> source = filteredRecordSource(
        fx.db.main(), "tblCustomer", "FirstName", containsPattern(search), "FirstName", "LIKE");
    QVERIFY(source);

    // PrintCurrentList saves the record source as the qryListCustomers view sorted by LastName, so
    // the ID order below is by last name.
    const ShownPreview shown = ShownPreview::capture([&] {
        PrintCurrentList(ListingKind::Customer, "search", *source, "LastName", true, false,
                         nullptr);
    });
    QVERIFY(shown.shown);
    QCOMPARE(shown.text("txtTitle"), QStringLiteral("Customers meeting the search criteria"));
    QCOMPARE(shown.texts("fldCustomerID"), ids);
    QVERIFY(fx.viewText("qryListCustomers").contains(R"(ORDER BY "LastName")"));
    QCOMPARE(fx.db.scalar("SELECT count(*) FROM tblCustomer").toInt(), 7);
}

void TestListingReports::cancelledListExportWritesNothing()
{
    ListingFixture fx;
    // No file answer is queued here, unlike the next test. The export asks one file question and
    // returns false. The view text and the output directory stay as they were.
    const QString before = fx.viewText("qryListSuppliers");
    const DbResult<RecordSource> source =
        filteredRecordSource(fx.db.main(), "tblSupplier", "SupplierName", containsPattern("Acme"),
                             "SupplierName", "LIKE");
    QVERIFY(source);
    QVERIFY(!ExportCurrentList(ListingKind::Supplier, "search", *source, "SupplierName", nullptr));
    QCOMPARE(fx.viewText("qryListSuppliers"), before);
    QCOMPARE(fx.messages.requests(ScriptedMessageService::Kind::File).size(), 1);
    QVERIFY(QDir(fx.outPath(".")).entryList(QDir::Files).isEmpty());
}

// The database closed while the file dialog was up: the list cannot be read, and the file
// the user chose to replace keeps every byte.
void TestListingReports::listExportAfterTheDatabaseClosedKeepsTheFile()
{
    ListingFixture fx;
    const DbResult<RecordSource> source =
        filteredRecordSource(fx.db.main(), "tblSupplier", "SupplierName", containsPattern("Acme"),
                             "SupplierName", "LIKE");
    QVERIFY(source);
    const QString path = fx.outPath("suppliers.xls");
    // The export is pointed at this existing file so the test can show that its bytes survive.
    const QByteArray usersOwn = "the user's own sheet";
    {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        QCOMPARE(existing.write(usersOwn), usersOwn.size());
    }
    fx.messages.fileAnswers << path;
    // The hook runs while the file question is open and closes the database. By the time the path
    // is chosen, the record source can no longer be read.
    fx.messages.whileFileQuestionOpen = [](const MessageService::FileRequest&) {
        closeBusinessDatabase();
    };

    QVERIFY(!ExportCurrentList(ListingKind::Supplier, "search", *source, "SupplierName", nullptr));

    // Only one message may appear, the one saying the listing cannot be made. The directory
    // listing then proves no partial or extra file was left.
    const QStringList texts = fx.messages.messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith("The listing cannot be made"), qPrintable(texts.first()));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), usersOwn);
    QCOMPARE(QDir(fx.outPath(".")).entryList(QDir::Files), QStringList{"suppliers.xls"});
}

QTEST_MAIN(TestListingReports)
#include "tst_ListingReports.moc"
