/*
 * Exercises OutputInvoiceFromList, which previews, prints or exports one invoice taken from the
 * list's selected row or from an ID the user types. ListOutputFixture sets up test databases
 * holding two invoices of one line each, registers the report definitions, list windows and
 * invoice output, and opens the invoice list. Dialogs are answered through the scripted message
 * service and the printer setup hook, and results are read from the single modeless preview's page
 * texts, files in temporary folders and the exact messages logged. The last tests take the data
 * away while a dialog is open and check that nothing is written or shown.
 */
#include "AppGlobals.h"
#include "ClosedBusinessDatabase.h"
#include "CurrencyList.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "InvoiceListOutput.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ReportOutput.h"
#include "ReportPage.h"
#include "ReportPreviewWidget.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two invoices with one line each, shown in the invoice list.
struct ListOutputFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    ListWindow* list = nullptr;

    // Loads settings against the test databases, registers what the list and its output need, adds
    // the two invoices and shows the invoice list; list is null when no frmInvoiceList window
    // exists, which tests check with QVERIFY(f.list).
    ListOutputFixture()
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        RegisterReportDefinitions();
        RegisterListWindows();
        RegisterInvoiceListOutput();
        addInvoice("INV-001", "Blue Widget");
        // Double quotes in this ID let lookups by typed ID be checked for exact matching.
        addInvoice("INV-\"2\"", "Red Gadget");
        ShowStartList("Invoice");
        list = qobject_cast<ListWindow*>(WindowRegistry::windowsNamed("frmInvoiceList").value(0));
    }
    ~ListOutputFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
        // A test's printer hook captures that test's locals by reference, so it is cleared here
        // rather than left for later code.
        setPrinterSetup({});
    }

    // One line for product key 1 at 12.5 × 3, with the product text as both ID and description, so
    // each invoice's page shows only its own product.
    void addInvoice(const QString& id, const QString& product) const
    {
        db.exec("INSERT INTO tblInvoice (InvoiceID, OrderDate) VALUES (?, '2024/03/05')", {id});
        const QVariant key =
            db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice WHERE InvoiceID = ?", {id});
        db.exec("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, ProductInternalUniqueID, "
                "ProductID, BriefDescription, UnitPrice, PurchasedQuantity) "
                "VALUES (?, 1, ?, ?, 12.5, 3)",
                {key, product, product});
    }

    // A missing invoice gives a negative row and fails through the QVERIFY before any row is
    // selected.
    void select(const QString& id) const
    {
        const int row = list->dataControl()->findRow(
            db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice WHERE InvoiceID = ?", {id}));
        QVERIFY(row >= 0);
        list->grid()->selectRow(row);
    }

    // The texts of every page of the one modeless viewer open, empty when none is.
    static QList<QStringList> previewPages()
    {
        // No window, several, a hidden or modal one, or one without a document all give an empty
        // list.
        const QList<QWidget*> windows = WindowRegistry::windowsNamed("frmReportPreview");
        if (windows.size() != 1)
            return {};
        auto* preview = qobject_cast<frmReportPreview*>(windows.first());
        if (!preview || !preview->isVisible() || preview->isModal() ||
            !preview->crViewer->document())
            return {};
        QList<QStringList> pages;
        for (const ReportPage& page : preview->crViewer->document()->pages)
            pages << page.texts();
        return pages;
    }
};

// True when any text contains part as a substring.
bool containsText(const QStringList& texts, const QString& part)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& t) { return t.contains(part); });
}

// What takes the invoice's data away while the user answers a dialog.
enum class Breakage
{
    ConnectionClosed, // the program's end closes the business database
    NoCurrencies,     // the currency table is gone: the header's symbol cannot be read
    NoLinesTable      // the items' table is gone: the report's own query fails
};

// Called inside a dialog callback or just before output, so the invoice becomes unreadable at a
// chosen moment.
void breakData(const ListOutputFixture& f, Breakage breakage)
{
    switch (breakage) {
    case Breakage::ConnectionClosed:
        closeBusinessDatabase();
        return;
    case Breakage::NoCurrencies:
        f.db.exec("DROP TABLE tblSettings_Currency_Double_Value");
        return;
    case Breakage::NoLinesTable:
        f.db.exec("DROP TABLE tblInvoiceProduct");
        return;
    }
}

} // namespace

// Lets DocumentOutput and Breakage be used as QTest data columns.
Q_DECLARE_METATYPE(DocumentOutput)
Q_DECLARE_METATYPE(Breakage)

class tst_InvoiceListOutput : public QObject
{
    Q_OBJECT

private slots:
    void previewOfSelectedShowsItsIdAndLines();
    void exportByIdWritesPdfNamedAsTyped_data();
    void exportByIdWritesPdfNamedAsTyped();
    void aFailedExportNamesTheInvoice();
    void typedId_data();
    void typedId();
    void selectedOutputRefusals();
    void unreadableInvoiceGoesNowhere_data();
    void unreadableInvoiceGoesNowhere();
    void previewExportsNothingOnceTheDatabaseIsClosed();
};

// The preview of INV-001 shows its ID and its own line only, logs nothing and leaves INV-001 as
// the list's current key; the tool-bar Print then calls the printer hook once with askUser false
// and writes a non-empty PDF.
void tst_InvoiceListOutput::previewOfSelectedShowsItsIdAndLines()
{
    ListOutputFixture f;
    QVERIFY(f.list);
    f.select("INV-001");
    OutputInvoiceFromList(*f.list, DocumentOutput::Preview, false);

    const QList<QStringList> pages = ListOutputFixture::previewPages();
    QVERIFY(!pages.isEmpty());
    QVERIFY2(containsText(pages.first(), "INV-001"), qPrintable(pages.first().join('|')));
    QVERIFY(containsText(pages.first(), "Blue Widget"));
    QVERIFY(!containsText(pages.first(), "Red Gadget"));
    QVERIFY(f.messages.log.isEmpty());
    QCOMPARE(f.list->currentKey(),
             f.db.scalar("SELECT InvoiceInternalUniqueID FROM tblInvoice WHERE InvoiceID = "
                         "'INV-001'")
                 .toString());

    // The tool bar prints at once, without the printer dialog.
    QTemporaryDir out;
    QList<bool> asked;
    // Records whether the user was to be asked and sends the print to a PDF in the temporary
    // folder.
    setPrinterSetup([&](QPrinter& printer, bool askUser, QWidget*) {
        asked << askUser;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath("printed.pdf"));
        return true;
    });
    OutputInvoiceFromList(*f.list, DocumentOutput::Print, false);
    QCOMPARE(asked, QList<bool>{false});
    QVERIFY(QFile(out.filePath("printed.pdf")).size() > 0);
}

void tst_InvoiceListOutput::exportByIdWritesPdfNamedAsTyped_data()
{
    QTest::addColumn<QString>("storedId");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("offered");
    // The name offered keeps the typed case, not the stored one.
    QTest::newRow("as typed") << "INV-001"
                              << "inv-001"
                              << "inv-001";
    // A common numbering puts slashes into the ID; the name offered keeps none of them.
    QTest::newRow("slashes") << "INV/2026/001"
                             << "INV/2026/001"
                             << "INV-2026-001";
}

// Exactly one input question with the export title and prompt, one file question offering the
// row's name, a file starting with the PDF signature and no message.
void tst_InvoiceListOutput::exportByIdWritesPdfNamedAsTyped()
{
    QFETCH(QString, storedId);
    QFETCH(QString, typed);
    QFETCH(QString, offered);
    ListOutputFixture f;
    f.db.exec("UPDATE tblInvoice SET InvoiceID = ? WHERE InvoiceID = 'INV-001'", {storedId});
    QTemporaryDir out;
    const QString path = out.filePath(offered + ".pdf");
    f.messages.inputAnswers << typed;
    f.messages.fileAnswers << path;
    // With the last argument true the invoice is asked for by ID, which takes the queued input
    // answer.
    OutputInvoiceFromList(*f.list, DocumentOutput::Export, true);

    const auto input = f.messages.requests(ScriptedMessageService::Kind::Input);
    QCOMPARE(input.size(), 1);
    QCOMPARE(input.first().title, QStringLiteral("Export an invoice"));
    QCOMPARE(input.first().text, QStringLiteral("Please input invoice id."));
    const auto files = f.messages.requests(ScriptedMessageService::Kind::File);
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().file.defaultName, offered);
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(f.messages.messageTexts().isEmpty());
}

// What could not be written is the invoice, by its stored ID, whatever was typed.
void tst_InvoiceListOutput::aFailedExportNamesTheInvoice()
{
    ListOutputFixture f;
    QTemporaryDir out;
    // The folder part does not exist; the message names the stored INV-001 though inv-001 was
    // typed, with native separators for both file and folder, and no file is left.
    const QString path = out.filePath("no/such/inv-001.pdf");
    f.messages.inputAnswers << "inv-001";
    f.messages.fileAnswers << path;
    OutputInvoiceFromList(*f.list, DocumentOutput::Export, true);

    QCOMPARE(f.messages.messageTexts(),
             QStringList{QStringLiteral("Invoice INV-001 could not be exported to %1.\n\nThe "
                                        "folder %2 does not exist.\nChoose another folder or file "
                                        "name, then try again.")
                             .arg(QDir::toNativeSeparators(path),
                                  QDir::toNativeSeparators(out.filePath("no/such")))});
    QVERIFY(!QFile::exists(path));
}

void tst_InvoiceListOutput::typedId_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("previewed");

    QTest::newRow("unknown") << "INV-999" << MessageText(142) << "";
    // An empty answer counts as cancelled: no message and no preview.
    QTest::newRow("cancelled") << ""
                               << ""
                               << "";
    QTest::newRow("double quote looked up exactly") << "INV-\"2\""
                                                    << ""
                                                    << "Red Gadget";
    // INV-" is only a prefix of the stored ID and is refused, so the lookup is no partial match.
    QTest::newRow("quote prefix is no match") << "INV-\"" << MessageText(142) << "";
}

// The typed ID is looked up in the table, whatever the grid shows or selects;
// a layout name that is no longer stored falls back to the default.
void tst_InvoiceListOutput::typedId()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, previewed);
    ListOutputFixture f;
    // Every invoice names a layout that is not stored and the selection is cleared, so a preview
    // can only come from the typed ID with the default layout.
    f.db.exec("UPDATE tblInvoice SET LayoutName = 'gone'");
    f.list->grid()->clearSelection();
    f.messages.inputAnswers << typed;
    const QString keyBefore = f.list->currentKey();
    OutputInvoiceFromList(*f.list, DocumentOutput::Preview, true);

    QCOMPARE(f.messages.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    const QList<QStringList> pages = ListOutputFixture::previewPages();
    QCOMPARE(!pages.isEmpty(), !previewed.isEmpty());
    if (!previewed.isEmpty())
        QVERIFY(containsText(pages.first(), previewed));
    // Output by ID leaves the list's current row where it was.
    QCOMPARE(f.list->currentKey(), keyBefore);
}

// With nothing selected, preview, print with dialog and export are refused with 126, 125 and 125;
// after tblInvoice is emptied and the list reactivated, preview gives 129 and opens nothing.
void tst_InvoiceListOutput::selectedOutputRefusals()
{
    ListOutputFixture f;
    f.list->grid()->clearSelection();
    OutputInvoiceFromList(*f.list, DocumentOutput::Preview, false);
    OutputInvoiceFromList(*f.list, DocumentOutput::PrintWithDialog, false);
    OutputInvoiceFromList(*f.list, DocumentOutput::Export, false);
    QCOMPARE(f.messages.messageTexts(),
             (QStringList{MessageText(126), MessageText(125), MessageText(125)}));

    f.db.exec("DELETE FROM tblInvoice");
    f.list->activateList();
    f.messages.log.clear();
    OutputInvoiceFromList(*f.list, DocumentOutput::Preview, false);
    QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(129)});
    QVERIFY(ListOutputFixture::previewPages().isEmpty());
}

// Each row names the output, what breaks, how the one message must start and a part of it that
// gives the reason.
void tst_InvoiceListOutput::unreadableInvoiceGoesNowhere_data()
{
    QTest::addColumn<DocumentOutput>("output");
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("reason");

    const QString notExported =
        QStringLiteral("The invoice cannot be exported: it cannot be read from the database.");
    QTest::newRow("export, database closed during the file dialog")
        << DocumentOutput::Export << Breakage::ConnectionClosed << notExported
        << "The database is not open.";
    QTest::newRow("export, currencies gone during the file dialog")
        << DocumentOutput::Export << Breakage::NoCurrencies << notExported
        << "tblSettings_Currency_Double_Value";
    QTest::newRow("export, items gone during the file dialog")
        << DocumentOutput::Export << Breakage::NoLinesTable
        << "Invoice INV-001 could not be exported to"
        << "no such table: tblInvoiceProduct";
    QTest::newRow("print to a file, database closed during the printer dialog")
        << DocumentOutput::PrintWithDialog << Breakage::ConnectionClosed
        << "Invoice INV-001 could not be printed to"
        << "has been closed";
    QTest::newRow("print to a file, items gone during the printer dialog")
        << DocumentOutput::PrintWithDialog << Breakage::NoLinesTable
        << "Invoice INV-001 could not be printed to"
        << "no such table: tblInvoiceProduct";
    // For Print and Preview the data breaks before the call, so reading the invoice fails before
    // any printer setup.
    QTest::newRow("print, currencies gone before")
        << DocumentOutput::Print << Breakage::NoCurrencies
        << "The invoice cannot be printed: it cannot be read from the database."
        << "tblSettings_Currency_Double_Value";
    QTest::newRow("preview, currencies gone before")
        << DocumentOutput::Preview << Breakage::NoCurrencies
        << "The invoice cannot be previewed: it cannot be read from the database."
        << "tblSettings_Currency_Double_Value";
}

// An invoice whose data cannot be read is no document: the file the user named keeps
// every byte, nothing is printed or previewed, and the user is told why, once.
void tst_InvoiceListOutput::unreadableInvoiceGoesNowhere()
{
    QFETCH(DocumentOutput, output);
    QFETCH(Breakage, breakage);
    QFETCH(QString, told);
    QFETCH(QString, reason);
    ListOutputFixture f;
    QVERIFY(f.list);
    // Its currency's symbol is read as the invoice is prepared.
    QVERIFY(f.db.exec("UPDATE tblInvoice SET ReportingCurrency = 'USD (US Dollar)'"));
    f.select("INV-001");
    QTemporaryDir out;
    const QString path = out.filePath("INV-001.pdf");
    // A file already at the target path; its bytes must outlast every failing output.
    const QByteArray usersOwn = "the user's own file, not to be replaced\n";
    {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        QCOMPARE(existing.write(usersOwn), usersOwn.size());
    }
    int printerAsks = 0;
    // Counts calls and breaks the data inside the printer setup, then points the output at the
    // user's file.
    setPrinterSetup([&](QPrinter& printer, bool, QWidget*) {
        ++printerAsks;
        breakData(f, breakage);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    // Export breaks the data while the file question is open, Print and Preview just before the
    // call, PrintWithDialog in the printer hook.
    if (output == DocumentOutput::Export) {
        f.messages.fileAnswers << path;
        f.messages.whileFileQuestionOpen = [&](const MessageService::FileRequest&) {
            breakData(f, breakage);
        };
    } else if (output != DocumentOutput::PrintWithDialog) {
        breakData(f, breakage);
    }

    OutputInvoiceFromList(*f.list, output, false);

    const QStringList texts = f.messages.messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(told), qPrintable(texts.first()));
    QVERIFY2(texts.first().contains(reason), qPrintable(texts.first()));
    // Only PrintWithDialog consults the printer hook.
    QCOMPARE(printerAsks, output == DocumentOutput::PrintWithDialog ? 1 : 0);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), usersOwn);
    // Hidden files included, the folder holds only the user's file, so no partial or temporary
    // output remains.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"INV-001.pdf"});
    // Deferred deletes are delivered before checking that no preview window is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowRegistry::windowsNamed("frmReportPreview").isEmpty());
}

// A preview left open reads its rows afresh for its Export: once the program has closed
// the business database, there are none to read, and the file stays as it was.
void tst_InvoiceListOutput::previewExportsNothingOnceTheDatabaseIsClosed()
{
    ListOutputFixture f;
    QVERIFY(f.list);
    f.select("INV-001");
    OutputInvoiceFromList(*f.list, DocumentOutput::Preview, false);
    QVERIFY(!ListOutputFixture::previewPages().isEmpty());
    auto* preview =
        qobject_cast<frmReportPreview*>(WindowRegistry::windowsNamed("frmReportPreview").value(0));
    QVERIFY(preview);
    QTemporaryDir out;
    const QString path = out.filePath("INV-001.rtf");
    const QByteArray usersOwn = "{\\rtf1 the user's own file}";
    {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        QCOMPARE(existing.write(usersOwn), usersOwn.size());
    }
    // Closes the business database after the preview is built, so its Export finds no rows to
    // read.
    breakData(f, Breakage::ConnectionClosed);
    f.messages.fileAnswers << path;

    // Runs the preview's own export, which takes the queued path for its file question.
    QTest::mouseClick(preview->cmdExport, Qt::LeftButton);

    const QStringList texts = f.messages.messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith("Invoice INV-001 could not be exported to"),
             qPrintable(texts.first()));
    QVERIFY2(texts.first().contains("has been closed"), qPrintable(texts.first()));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), usersOwn);
}

QTEST_MAIN(tst_InvoiceListOutput)
#include "tst_InvoiceListOutput.moc"
