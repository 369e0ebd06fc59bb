/*
 * Qt Test cases that put the business database into a fault through TroubleFixture and drive
 * windows into it after start-up. The faults are damaged pages, a full disk, a read-only file, or
 * a read-only archive folder. The data-driven case picks a fault and a window and runs that
 * window's step. The fixture must then hold exactly one message: the window's lead, the database
 * path and the fault's wording, ending in one parenthesised SQLite text. Two more cases check two
 * things. A message shown over a list must outlive that list being closed by a list switch. A
 * fault already told is told again only by a later command started with a key.
 */
#include "ProgramTestMain.h"
#include "TroubleFixture.h"

#include "ArchiveSwitch.h"
#include "DataControl.h"
#include "DocumentKind.h"
#include "DocumentOpening.h"
#include "ListCommandDispatcher.h"
#include "ListRecordSources.h"
#include "ListingReports.h"
#include "ReadOnlyFile.h"
#include "RealFileDialog.h"
#include "RecordWindow.h"
#include "ShippedDatabases.h"
#include "ShownRows.h"
#include "frmImportWizard1.h"
#include "frmOptions.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

// Fills the line edit with the given object name inside the window with text.
void type(QWidget* window, const char* box, const QString& text)
{
    window->findChild<QLineEdit*>(QLatin1String(box))->setText(text);
}

} // namespace

// Faults of the business file met by the windows after start-up: told once, and going no
// further.
class tst_DatabaseTrouble : public QObject
{
    Q_OBJECT

private slots:
    // Each fault of the business file against a window that meets it after start-up: the
    // window shows no blank, short or empty rows as if they were all, opens nothing on a
    // row it could not read or write, and the file's trouble is told once, in the words
    // start-up gives a file it refuses.
    void faultsAreToldOnceAndGoNoFurther_data()
    {
        // fault picks the damage set up below; window picks the step that is run; lead is the
        // command's own sentence, empty when the message opens with the file; problem is the
        // fault's wording after the file path.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("problem");
        // Each problem text is compared as the part right after the path, and it stops partway
        // through the advice, so only the advice's start is fixed.
        const QString damaged = QStringLiteral(
            "cannot be used: it is damaged.\n\nPut back the file from your latest backup");
        const QString full = QStringLiteral(
            "cannot be written: its disk is full.\n\nMake room on the disk, then try again.");
        const QString readOnly = QStringLiteral(
            "cannot be used: it is read-only.\n\nAllow writing to the file and to its folder");
        QTest::newRow("damaged record table, its list") << "damaged customers"
                                                        << "customer list"
                                                        << "" << damaged;
        QTest::newRow("damaged record table, its window")
            << "damaged customers"
            << "customer window"
            << "The record cannot be read from the database." << damaged;
        QTest::newRow("damaged record table, a quick search of it")
            << "damaged customers"
            << "customer quick search"
            << "The search could not be completed." << damaged;
        // The %1 is filled with the export file's native path before the messages are compared.
        QTest::newRow("damaged record table, its export")
            << "damaged customers"
            << "customer export"
            << "\"Listing of All Customers\" could not be exported to %1." << damaged;
        QTest::newRow("damaged record table, its listing")
            << "damaged customers"
            << "customer listing"
            << "The report cannot be shown." << damaged;
        // Scrolling down the list reaches rows that sit on damaged leaves of the invoice table.
        QTest::newRow("damaged list middle, scrolled to") << "damaged invoices"
                                                          << "invoice list"
                                                          << "" << damaged;
        // The rows of a page are read by counting past those before: the end of the list
        // meets the damage in its middle.
        QTest::newRow("damaged index middle, the list's end") << "damaged invoice index"
                                                              << "invoice list end"
                                                              << "" << damaged;
        // The search's first rows hold one on a damaged page: it shows the others.
        QTest::newRow("damaged invoice, a quick search meeting it")
            << "damaged invoice row"
            << "invoice quick search"
            << "Some invoices could not be read; the search shows those that could." << damaged;
        // The advanced search sets the same ID-ending search as the quick search, through the
        // list's record source.
        QTest::newRow("damaged invoice, an advanced search meeting it")
            << "damaged invoice row"
            << "invoice advanced search"
            << "Some invoices could not be read; the search shows those that could." << damaged;
        QTest::newRow("full disk, new invoice")
            << "full disk"
            << "new invoice"
            << "The new invoice cannot be saved to the database." << full;
        QTest::newRow("full disk, new customer")
            << "full disk"
            << "customer save"
            << "The record cannot be saved to the database." << full;
        QTest::newRow("full disk, import") << "full disk"
                                           << "import"
                                           << "Nothing was imported." << full;
        QTest::newRow("read-only file, new invoice")
            << "read-only"
            << "new invoice"
            << "The new invoice cannot be saved to the database." << readOnly;
        QTest::newRow("read-only file, new customer")
            << "read-only"
            << "customer save"
            << "The record cannot be saved to the database." << readOnly;
        QTest::newRow("read-only file, import") << "read-only"
                                                << "import"
                                                << "Nothing was imported." << readOnly;
        // Opening the settings writes nothing: the trouble is first told by their saving.
        QTest::newRow("read-only file, settings")
            << "read-only"
            << "settings"
            << "The settings could not be saved; nothing was changed." << readOnly;
        // This case names the archive file, not the business file, in the message's path.
        QTest::newRow("read-only folder, archive")
            << "read-only archive folder"
            << "archive"
            << ""
            << "cannot be used: its folder is read-only.\n\nAllow writing to the file and to its "
               "folder";
    }
    void faultsAreToldOnceAndGoNoFurther()
    {
        QFETCH(QString, fault);
        QFETCH(QString, window);
        QFETCH(QString, lead);
        QFETCH(QString, problem);
        TroubleFixture f;
        // Stays empty except in the archive case; when set, the expected message names this file
        // instead of the business file.
        QString archive;
        // Created with the archive's folder and held until the function ends.
        std::optional<ReadOnlyFile> readOnly;
        // Set only for the damaged invoice row; both invoice search steps dereference it.
        std::optional<QString> damagedId;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        if (fault == QLatin1String("damaged customers")) {
            // The rows' pages, not the indexes: the customers are counted, not read.
            QVERIFY(f.damageCustomers());
        } else if (fault == QLatin1String("damaged invoice row")) {
            // This test for the exact name comes before the prefix test for "damaged invoice",
            // which would otherwise catch it.
            damagedId = f.damageRowOf(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceID"));
            QVERIFY(damagedId);
        } else if (fault.startsWith(QLatin1String("damaged invoice"))) {
            // A name ending in "index" damages middle leaves of the invoice ID index; otherwise
            // the middle leaves of the invoice table are damaged.
            QVERIFY(f.damageMiddleLeaves(fault.endsWith(QLatin1String("index"))
                                             ? QStringLiteral("idxInvoice_InvoiceID")
                                             : QStringLiteral("tblInvoice")));
        } else if (fault == QLatin1String("full disk")) {
            QVERIFY(f.fillDisk());
        } else if (fault == QLatin1String("read-only archive folder")) {
            // Builds a fresh business database in a new folder, then makes that folder read-only.
            QVERIFY(QDir(f.files.path()).mkdir(QStringLiteral("archives")));
            archive = f.files.filePath(QStringLiteral("archives/old.dat"));
            QVERIFY(
                ShippedDatabases::createFromScript(archive, ShippedDatabases::businessScript()));
            readOnly.emplace(QFileInfo(archive).path());
            // If the file system still reports the folder writable for this user, the fault cannot
            // be set up, and the case is skipped.
            if (!readOnly->isReadOnly())
                QSKIP("the file system lets this user write into a read-only folder");
        } else {
            // The callback leaves the file as it is and reports success; the named connect option
            // opens the SQLite connection read-only.
            QVERIFY(f.whileClosed([](const QString&) { return true; },
                                  QStringLiteral("QSQLITE_OPEN_READONLY")));
        }
        // Counts taken before the step, compared after it to show that nothing was added.
        const int invoices = f.count(QStringLiteral("tblInvoice"));
        const int products = f.count(QStringLiteral("tblProduct"));

        if (window == QLatin1String("customer list")) {
            ListWindow* list = showList(QStringLiteral("customer"));
            QTRY_COMPARE(f.told().size(), 1);
            // Every customer row is kept and marked unreadable, and the count text must not show
            // the full number as if all were read.
            QCOMPARE(shownIds(list), QStringList(kCustomers, QStringLiteral("Cannot be read")));
            QVERIFY2(!list->countText().contains(QString::number(kCustomers)),
                     qPrintable(list->countText()));
        } else if (window == QLatin1String("customer quick search")) {
            ListWindow* list = showList(QStringLiteral("customer"));
            QTRY_COMPARE(f.told().size(), 1);
            // Clears the list's message, so that the one counted at the end is the search's.
            f.messages.clear();
            list->searchBox()->setText(QStringLiteral("Ann"));
            QTest::keyClick(list->searchBox(), Qt::Key_Return);
        } else if (window.startsWith(QLatin1String("invoice")) &&
                   window.endsWith(QLatin1String("search"))) {
            // The invoices whose IDs end as the damaged one's: one on each thousand.
            ListWindow* list = showList(QStringLiteral("invoice"));
            QCOMPARE(f.told(), QStringList());
            // For example, a damaged ID "I1234" gives "234", and the expected rows are "I0234",
            // "Cannot be read" and "I2234".
            const QString ending = damagedId->right(3);
            if (window.contains(QLatin1String("quick"))) {
                list->searchBox()->setText(ending);
                QTest::keyClick(list->searchBox(), Qt::Key_Return);
            } else {
                // Registers a dialog under the search window's name. Once the event loop turns, it
                // sets the list's source to invoice IDs matching the ending and accepts itself, as
                // a completed search would.
                WindowRegistry::registerFactory(QStringLiteral("frmInvoiceSearch"), [&] {
                    auto* search = new QDialog;
                    QTimer::singleShot(0, search, [&, search] {
                        SetInvoiceQuotationListSource(
                            *list->dataControl(), AppGlobals::DatabaseFileName,
                            QStringLiteral("tblInvoice"), QString(), QStringLiteral("InvoiceID"),
                            ending, QStringLiteral("InvoiceID"));
                        search->accept();
                    });
                    return search;
                });
                list->processAdvancedSearchCommand();
            }
            // Builds the three expected IDs, with the unreadable mark in place of the damaged one.
            QStringList found;
            for (const char* thousand : {"I0", "I1", "I2"})
                found << (QLatin1String(thousand) + ending == *damagedId
                              ? QStringLiteral("Cannot be read")
                              : QLatin1String(thousand) + ending);
            QCOMPARE(shownIds(list), found);
            QCOMPARE(list->countText(), QStringLiteral("3 invoices found matching the search "
                                                       "criteria; some of them cannot be read: "
                                                       "the file is damaged"));
        } else if (window == QLatin1String("customer export")) {
            ListWindow* list = showList(QStringLiteral("customer"));
            QTRY_COMPARE(f.told().size(), 1);
            f.messages.clear();
            // The scripted file answer names the export target; the export must not create that
            // file.
            f.messages.fileAnswers << f.files.filePath(QStringLiteral("customers.pdf"));
            // A key press first, so that the export counts as a new command and tells the trouble
            // itself.
            QTest::keyClick(list->grid(), Qt::Key_Shift);
            list->commands()->menuItemChosen(QStringLiteral("Export Current List"));
            QVERIFY(!QFile::exists(f.files.filePath(QStringLiteral("customers.pdf"))));
        } else if (window.startsWith(QLatin1String("invoice list"))) {
            ListWindow* list = showList(QStringLiteral("invoice"));
            const bool index = window.endsWith(QLatin1String("end"));
            // The index case navigates with key 35, which the data row calls the list's end. The
            // table case scrolls down 64 rows at a time until the first message arrives.
            if (index) {
                NavigateRecordByKey(*list->dataControl(), 35);
            } else {
                // Scrolling down the list meets the damaged rows.
                QCOMPARE(f.told(), QStringList());
                for (int row = 0; row < kInvoices && f.told().isEmpty(); row += 64)
                    list->dataControl()->setCurrentRow(row);
            }
            QTRY_COMPARE(f.told().size(), 1);
            const QStringList ids = shownIds(list);
            // The rows on a damaged page of the table cannot be read, and say so; the rows
            // after them can. Past a damaged page of the index that orders them, the rows are
            // read from the table, which holds them all.
            QCOMPARE(ids.size(), kInvoices);
            // Each readable row must hold its own ID, from row 0 as "I0001" to row 2999 as
            // "I3000", so no row shifted past the damage.
            int unreadable = 0;
            for (int row = 0; row < ids.size(); ++row) {
                if (ids.at(row) == QLatin1String("Cannot be read"))
                    ++unreadable;
                else
                    QCOMPARE(ids.at(row),
                             QStringLiteral("I%1").arg(row + 1, 4, 10, QLatin1Char('0')));
            }
            // An index fault leaves every row readable; a table fault leaves at least one row
            // unreadable, but fewer than one scroll step of 64.
            QVERIFY(index ? unreadable == 0 : unreadable > 0 && unreadable < 64);
            QCOMPARE(list->countText(),
                     index ? QStringLiteral("3000 invoices found")
                           : QStringLiteral("3000 invoices found; some of them cannot be read: "
                                            "the file is damaged"));
            // The user stays where the list went, the last row after going to the end.
            if (index)
                QCOMPARE(list->dataControl()->currentRow(), ids.size() - 1);
            QVERIFY(list->dataControl()->currentRow() < ids.size());
            // Going on in the list meets nothing more that is not said.
            NavigateRecordByKey(*list->dataControl(), 35);
            // Repainting reads the visible rows again, and that must add no second message.
            list->grid()->viewport()->repaint();
            QCOMPARE(f.told().size(), 1);
        } else if (window == QLatin1String("customer window")) {
            // Opening customer 1 for editing meets the damaged table and leaves no record window
            // loaded.
            RecordWindow::open(qobject_cast<RecordWindow*>(WindowRegistry::create(
                                   QStringLiteral("frmCustomerEntryModifier"))),
                               QStringLiteral("1"), QStringLiteral("CustomerEdit"), 0, false);
            QCOMPARE(loaded("frmCustomerEntryModifier"), 0);
        } else if (window == QLatin1String("customer listing")) {
            // The listing of all customers must report failure.
            QVERIFY(!PrintListingReport(QStringLiteral("listing of all customers")));
        } else if (window == QLatin1String("new invoice")) {
            const DocumentKind& kind = DocumentKind::invoice();
            // On a full or read-only file, a new invoice opens no editor and adds no invoice.
            OpenDocumentEditor(kind, QString(), kind.addNewAction(), 0);
            QCOMPARE(loaded("frmInvoiceEntryModifier"), 0);
            QCOMPARE(f.count(QStringLiteral("tblInvoice")), invoices);
        } else if (window == QLatin1String("customer save")) {
            auto* record = qobject_cast<RecordWindow*>(
                WindowRegistry::create(QStringLiteral("frmCustomerEntryModifier")));
            // Opens a new customer record and fills three of its boxes before saving.
            RecordWindow::open(record, QString(), QStringLiteral("CustomerAddNew"), 0, false);
            type(record, "txtFirstName", QStringLiteral("Bea"));
            type(record, "txtCustomerID", QStringLiteral("C999"));
            type(record, "txtRecipientFirstName", QStringLiteral("Bea"));
            QVERIFY(!record->SaveRecord());
            // What was typed stays, to be saved once the file can be written.
            QCOMPARE(loaded("frmCustomerEntryModifier"), 1);
            QCOMPARE(record->findChild<QLineEdit*>(QStringLiteral("txtCustomerID"))->text(),
                     QStringLiteral("C999"));
            QCOMPARE(f.count(QStringLiteral("tblCustomer")), kCustomers);
        } else if (window == QLatin1String("import")) {
            // Writes a one-line product CSV for the wizard to import.
            const QString file = f.files.filePath(QStringLiteral("products.csv"));
            QFile csv(file);
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write(
                "P100,Widget,A small widget,,2.50,4.00,5,7,M,Red,10,0,3,Parts,Small,Acme,\r\n");
            csv.close();
            frmImportWizard1 wizard;
            wizard.show();
            // Picks the product list, gives the file as the browse button's scripted answer, then
            // confirms; the wizard stays open and no product is added.
            wizard.cboImportWizardDataTable->setCurrentText(QStringLiteral("Product List"));
            f.messages.fileAnswers << file;
            wizard.cmdBrowseArchivePathAndName->click();
            wizard.cmdOK->click();
            QVERIFY(wizard.isVisible());
            QCOMPARE(f.count(QStringLiteral("tblProduct")), products);
        } else if (window == QLatin1String("settings")) {
            // Showing the options must tell nothing; their OK then fails, and the dialog stays
            // shown.
            frmOptions options;
            options.show();
            QCOMPARE(f.told(), QStringList());
            options.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            QVERIFY(options.isVisible());
        } else if (window == QLatin1String("archive")) {
            const QString current = f.path();
            // The switch is refused, and the current file stays the business file.
            QCOMPARE(switchToArchive(archive), ArchiveOpenResult::Refused);
            QCOMPARE(f.path(), current);
        }

        const QStringList texts = f.told();
        QCOMPARE(texts.size(), 1);
        const QString told = texts.first();
        // The export lead's %1 becomes the native path of customers.pdf.
        if (lead.contains(QLatin1String("%1")))
            lead = lead.arg(
                QDir::toNativeSeparators(f.files.filePath(QStringLiteral("customers.pdf"))));
        // For a full disk on a customer save, the start reads "The record cannot be saved to the
        // database.\n\nThe database file <path> cannot be written: its disk is full..."; with no
        // lead, it starts at "The database file".
        const QString start = (lead.isEmpty() ? QString() : lead + QStringLiteral("\n\n")) +
                              QStringLiteral("The database file ") +
                              QDir::toNativeSeparators(archive.isEmpty() ? f.path() : archive) +
                              QLatin1Char(' ') + problem;
        QVERIFY2(told.startsWith(start), qPrintable(told));
        // SQLite's own words come last, without the driver's step that met them ("Unable to
        // fetch row").
        QVERIFY2(told.endsWith(QLatin1Char(')')) && told.count(QStringLiteral("\n\n(")) == 1,
                 qPrintable(told));
        // The driver's step wording, which begins "Unable to ", must appear nowhere in the
        // message.
        QVERIFY2(!told.contains(QLatin1String("Unable to ")), qPrintable(told));
    }

    // The list window under the database message closes, as the list left by a switch is
    // closed while a message is up: the message stays until the user has read it and
    // pressed OK, and the program goes on with the next list.
    void messageOutlivesTheListItStandsOver()
    {
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        // With no message service installed, the message comes up as a real QMessageBox, which the
        // callback below handles.
        MessageService::install(nullptr);
        // Damages the leaf of the invoice ID index found halfway along the leaves in path order;
        // with 40 leaves, for example, the offset is 20.
        QVERIFY(f.whileClosed([](const QString& file) {
            return damagePages(
                file, QStringLiteral("SELECT pageno FROM dbstat WHERE name = "
                                     "'idxInvoice_InvoiceID' AND pagetype = 'leaf' ORDER BY path "
                                     "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE name "
                                     "= 'idxInvoice_InvoiceID' AND pagetype = 'leaf')"));
        }));
        // Held in a QPointer, so that it reads as null once the list is deleted.
        QPointer<ListWindow> invoices = showList(QStringLiteral("invoice"));
        QVERIFY(invoices);
        // Activates the list and waits until it is active before End is pressed.
        QApplication::setActiveWindow(invoices);
        QVERIFY(QTest::qWaitForWindowActive(invoices));

        QString told;
        bool stoodOver = false;
        bool stayed = false;
        // Runs while the message is up. It records the text and whether the message belongs to the
        // invoice list, then switches lists through the navigation bar. It runs deferred deletions
        // so the invoice list is really gone, checks that the message is still shown, and presses
        // Return.
        RealFileDialog::whenShown<QMessageBox>([&](QMessageBox& box) {
            told = box.text();
            stoodOver = box.windowHandle()->transientParent() == invoices->windowHandle();
            SwitchListByNavigationBar(invoices, 1, 6);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!invoices);
            stayed = box.isVisible();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        // The end of the list meets the damaged index in its middle.
        QTest::keyClick(invoices->grid(), Qt::Key_End);
        // Waits until the callback has run and no modal window remains.
        QTRY_VERIFY(!told.isEmpty());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(told.contains(QStringLiteral("cannot be used: it is damaged")), qPrintable(told));
        QVERIFY(stoodOver);
        QVERIFY(stayed);
        // The invoice list is closed, and the customer list the switch went to is loaded.
        QCOMPARE(loaded("frmInvoiceList"), 0);
        QCOMPARE(loaded("frmCustomerList"), 1);
    }

    // The trouble is told once for each command of the user: what the list's command met
    // is not told again by reads that follow it, but the next command, started by a key,
    // tells it again in its own words.
    void aLaterCommandTellsTheTroubleAgain()
    {
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(f.damageCustomers());
        ListWindow* list = showList(QStringLiteral("customer"));
        // Showing the list meets the damage and tells it once.
        QTRY_COMPARE(f.told().size(), 1);
        const auto openFirstCustomer = [] {
            RecordWindow::open(qobject_cast<RecordWindow*>(WindowRegistry::create(
                                   QStringLiteral("frmCustomerEntryModifier"))),
                               QStringLiteral("1"), QStringLiteral("CustomerEdit"), 0, false);
        };
        // Opening a customer straight after, with no new key press, tells nothing more.
        openFirstCustomer();
        QCOMPARE(f.told().size(), 1);

        // The key press makes the next open a new command, which tells the trouble again with the
        // record window's own lead and leaves no window loaded.
        QTest::keyClick(list->grid(), Qt::Key_Down);
        openFirstCustomer();
        const QStringList texts = f.told();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.last().startsWith(QStringLiteral("The record cannot be read from the "
                                                        "database.\n\nThe database file ")),
                 qPrintable(texts.last()));
        QCOMPARE(loaded("frmCustomerEntryModifier"), 0);
    }
};

ZAP_TEST_MAIN(tst_DatabaseTrouble)
#include "tst_DatabaseTrouble.moc"
