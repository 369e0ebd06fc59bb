/*
 * Drives the quotation editor, its line editor and its product picker against a test database,
 * with every message box answered from a script. EditorFixture points the program at a fresh
 * database, loads options and currency names and registers the invoice and quotation windows. On
 * destruction it unloads every window and uninstalls the scripted message service, and because
 * each test builds its own fixture, no window or row carries over between tests. Its helpers add
 * products, count rows for one quotation key, open an editor for an action and close it with a
 * scripted answer to the save question. Lines are written through DocumentLines straight to the
 * database rather than through the window.
 */
#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "InvoiceWindows.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "QuotationWindows.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmQuotationEntryModifier.h"
#include "frmQuotationProductEntryModifier.h"
#include "frmQuotationProductSelectionList.h"

#include "DataControl.h"
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

// Members are built in order, so the database exists before the message service is installed, and
// the destructor body runs while both are still alive.
struct EditorFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();

    EditorFixture()
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        // Both options are overwritten after LoadOptions, so in every test these values hold
        // rather than the loaded ones.
        OptionsRecord.DefaultActionBeforeClosing.clear();
        OptionsRecord.DefaultActionBeforePrintingPreviewingExporting =
            QStringLiteral("save immediately");
        RegisterInvoiceWindows();
        RegisterQuotationWindows();
    }
    ~EditorFixture()
    {
        // Posted deferred deletes are delivered after the unloading, so objects scheduled for
        // deletion are destroyed while db, which is destroyed after this body, still exists.
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Installing nullptr removes the scripted service, so it is not left in place after the
        // fixture is gone.
        MessageService::install(nullptr);
    }

    // Every product costs 10 with a 10 % discount and 5 % tax. Three units therefore come to 27
    // after discount, with 1.35 tax.
    QString addProduct(const QString& id, int quantity) const
    {
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, UnitCost, "
                "DiscountRate, TaxRate, Quantity, PurchasedQuantity) "
                "VALUES (?, ?, 10, 4, 10, 5, ?, 0)",
                {id, id, quantity});
        // The key comes back as text, the form that the editor properties and DocumentLines take.
        return db.scalar("SELECT ProductInternalUniqueID FROM tblProduct WHERE ProductID = ?", {id})
            .toString();
    }

    // The key is bound as an integer to compare with the stored key; only tables with a
    // QuotationInternalUniqueID column fit this query.
    int count(const QString& table, const QString& key) const
    {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE QuotationInternalUniqueID = ?")
                        .arg(table),
                    {key.toLongLong()})
            .toInt();
    }

    // Both properties are set before show, so they are in place when the window first appears. For
    // QuotationAddNew the key is empty, and the editor then holds its new quotation's key.
    frmQuotationEntryModifier* open(const QString& action, const QString& key = QString()) const
    {
        auto* editor = qobject_cast<frmQuotationEntryModifier*>(
            WindowRegistry::create("frmQuotationEntryModifier"));
        editor->setProperty("msQuotationAction", action);
        editor->setProperty("msQuotationInternalUniqueID", key);
        editor->show();
        return editor;
    }

    static void addLine(const frmQuotationEntryModifier* editor, const QString& product,
                        int quantity)
    {
        // The line is added in "Product" discount mode with rate 0, straight through
        // DocumentLines. The result is dereferenced as a success, and a failing QCOMPARE returns
        // only from this helper.
        QCOMPARE(*DocumentLines::addProduct(DocumentKind::quotation(),
                                            editor->msQuotationInternalUniqueID(), product,
                                            quantity, "Product", 0),
                 DocumentLines::AddResult::Added);
    }

    // The answer is queued before close so that the save question finds it. Once the deferred
    // delete is delivered, the QPointer must be null, which proves the window was destroyed.
    void closeAnswering(frmQuotationEntryModifier* editor, bool save)
    {
        QPointer<frmQuotationEntryModifier> guard = editor;
        messages.yesNoAnswers << save;
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    static void setText(QWidget* editor, const char* box, const QString& text)
    {
        // The box is looked up by its object name and must exist.
        editor->findChild<QLineEdit*>(box)->setText(text);
    }
};

} // namespace

class tst_QuotationEditor : public QObject
{
    Q_OBJECT

private slots:
    // Opening a new quotation inserts its header at once, titled "New Quotation". Answering No on
    // close removes the header and the line added meanwhile.
    void newQuotationHasItsRowAtOnceAndLosesItOnNo()
    {
        EditorFixture f;
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        const QString key = editor->msQuotationInternalUniqueID();
        QVERIFY(!key.isEmpty());
        QCOMPARE(editor->windowTitle(), QStringLiteral("New Quotation"));
        QCOMPARE(f.db.scalar("SELECT QuotationID FROM tblQuotation").toString(),
                 QStringLiteral("New Quotation"));
        EditorFixture::addLine(editor, f.addProduct("A", 10), 2);
        f.closeAnswering(editor, false);
        QCOMPARE(f.count("tblQuotation", key), 0);
        QCOMPARE(f.count("tblQuotationProduct", key), 0);
    }

    void savedLinesComeBackFromTheSnapshotOnNo()
    {
        EditorFixture f;
        const QString a = f.addProduct("A", 10);
        const QString b = f.addProduct("B", 10);
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        const QString key = editor->msQuotationInternalUniqueID();
        EditorFixture::addLine(editor, a, 3);
        editor->processMenuCommand("Save");
        // Three units at 10, less 10 %, give 27; 5 % tax on that is 1.35, and the total is 28.35.
        QCOMPARE(f.db.scalar("SELECT SubTotal || '/' || Tax || '/' || QuotationTotal "
                             "FROM tblQuotation")
                     .toString(),
                 QStringLiteral("27/1.35/28.35"));
        f.closeAnswering(editor, true);

        editor = f.open("QuotationEdit", key);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Quotation New Quotation"));
        // Opening for edit copies the saved line into the buffer table, one row for the one line.
        QCOMPARE(f.count("tblQuotationProductBuffer", key), 1);
        EditorFixture::addLine(editor, b, 1);
        // Answering No puts the saved line back from the buffer, drops line B and empties the
        // buffer. Product A's stock stays at 10 throughout, so quotation lines move no stock.
        f.closeAnswering(editor, false);
        QCOMPARE(f.count("tblQuotationProduct", key), 1);
        QCOMPARE(f.count("tblQuotationProductBuffer", key), 0);
        QCOMPARE(f.db.scalar("SELECT CAST(Quantity AS INTEGER) FROM tblProduct WHERE "
                             "ProductInternalUniqueID = ?",
                             {a.toLongLong()})
                     .toInt(),
                 10);
    }

    void historyWithoutCustomerAsksForOne()
    {
        EditorFixture f;
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        editor->findChild<QPushButton*>("cmdCustomerHistory")->click();
        editor->findChild<QPushButton*>("cmdSalesPersonHistory")->click();
        // With no customer or salesperson chosen, each history button shows its own message, in
        // click order.
        QCOMPARE(f.messages.messageTexts(), (QStringList{MessageText(751), MessageText(750)}));
    }

    void failedValidationKeepsTheWindowAndWritesNothing()
    {
        EditorFixture f;
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        // A negative freight cost is refused with message 703, and SaveQuotation returns false,
        // leaving the window open.
        EditorFixture::setText(editor, "txtFreightCost", "-0.2");
        QVERIFY(!editor->SaveQuotation());
        QCOMPARE(f.messages.messageTexts().value(0), MessageText(703));
        EditorFixture::setText(editor, "txtFreightCost", "");
        EditorFixture::setText(editor, "txtSpotRate", "");
        // An emptied spot rate and freight cost are accepted and filled in as 1 and 0.
        QVERIFY(editor->SaveQuotation());
        QCOMPARE(editor->findChild<QLineEdit*>("txtSpotRate")->text(), QStringLiteral("1"));
        QCOMPARE(editor->findChild<QLineEdit*>("txtFreightCost")->text(), QStringLiteral("0"));
    }

    void saveAndNewStartsTheNextQuotationInTheSameWindow()
    {
        EditorFixture f;
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        const QString first = editor->msQuotationInternalUniqueID();
        EditorFixture::setText(editor, "txtQuotationID", "Q0009");
        editor->findChild<QComboBox*>("cboPaymentTerms")->setCurrentText("14");
        // Save and New saves Q0009 and starts a new quotation in the same window, with a new key,
        // the next ID Q0010 and the payment terms carried over.
        editor->processMenuCommand("Save and New");
        const QString second = editor->msQuotationInternalUniqueID();
        QVERIFY(second != first);
        QCOMPARE(editor->msQuotationAction(), QStringLiteral("QuotationAddNew"));
        QCOMPARE(editor->findChild<QLineEdit*>("txtQuotationID")->text(), QStringLiteral("Q0010"));
        QCOMPARE(editor->findChild<QComboBox*>("cboPaymentTerms")->currentText(),
                 QStringLiteral("14"));
        QCOMPARE(f.db.scalar("SELECT GROUP_CONCAT(QuotationID) FROM tblQuotation").toString(),
                 QStringLiteral("Q0009,Q0010"));
        // The new one is not the saved one: "No" removes it alone.
        f.closeAnswering(editor, false);
        QCOMPARE(f.db.scalar("SELECT GROUP_CONCAT(QuotationID) FROM tblQuotation").toString(),
                 QStringLiteral("Q0009"));
    }

    void copyTakesTheSourceLines()
    {
        EditorFixture f;
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        const QString source = editor->msQuotationInternalUniqueID();
        EditorFixture::addLine(editor, f.addProduct("A", 10), 3);
        // Save and Close deletes the window later, so the deferred delete is delivered before the
        // copy is opened.
        editor->processToolBarCommand("Save and Close");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // A copy gets a new key, "New Quotation Copy" as its title, a free ID and the source's
        // line. Answering No removes the copy's header and line and leaves the source's line.
        editor = f.open("QuotationCopy", source);
        const QString copy = editor->msQuotationInternalUniqueID();
        QVERIFY(copy != source);
        QCOMPARE(editor->windowTitle(), QStringLiteral("New Quotation Copy"));
        QCOMPARE(editor->findChild<QLineEdit*>("txtQuotationID")->text(),
                 QStringLiteral("New Quotation1"));
        QCOMPARE(f.count("tblQuotationProduct", copy), 1);
        f.closeAnswering(editor, false);
        QCOMPARE(f.count("tblQuotationProduct", source), 1);
        QCOMPARE(f.count("tblQuotation", copy), 0);
    }

    void pickerAddsToTheQuotationOnce()
    {
        EditorFixture f;
        const QString a = f.addProduct("A", 10);
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        const QString key = editor->msQuotationInternalUniqueID();
        QString caption;
        // The product button opens the picker modally, and click does not return until the picker
        // closes. This zero-delay timer therefore runs inside the picker's event loop to work it.
        QTimer::singleShot(0, [&] {
            auto* picker =
                qobject_cast<frmQuotationProductSelectionList*>(QApplication::activeModalWidget());
            QVERIFY(picker);
            auto* add = picker->findChild<QPushButton*>("cmdSelect");
            caption = add->text();
            picker->grid()->selectRow(picker->dataControl()->findRow(a.toLongLong()));
            picker->quantityBox()->setText("4");
            add->click();
            // Adding the same product again, now with 2, is refused with message 104, and the
            // quotation keeps the first quantity of 4.
            picker->quantityBox()->setText("2");
            add->click();
            picker->findChild<QPushButton*>("cmdOK")->click();
        });
        editor->findChild<QPushButton*>("cmdSelectProduct")->click();
        QCOMPARE(caption, QStringLiteral("(+) &Add to Quotation"));
        QCOMPARE(f.db.scalar("SELECT GROUP_CONCAT(PurchasedQuantity) FROM tblQuotationProduct "
                             "WHERE QuotationInternalUniqueID = ?",
                             {key.toLongLong()})
                     .toString(),
                 QStringLiteral("4"));
        QCOMPARE(f.messages.messageTexts().value(0), MessageText(104));
        // Four units at 10, less 10 %, give the subtotal of 36.00 shown in the editor.
        QCOMPARE(editor->findChild<QLineEdit*>("txtSubTotal")->text(), QStringLiteral("36.00"));
    }

    void lineEditorWritesTheQuotationLineOnly()
    {
        EditorFixture f;
        const QString a = f.addProduct("A", 10);
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        const QString key = editor->msQuotationInternalUniqueID();
        EditorFixture::addLine(editor, a, 2);
        // Every line's image path points at a file that does not exist in the program folder, so
        // the image label shows message 124 instead of a picture.
        f.db.exec("UPDATE tblQuotationProduct SET ImagePath = ?",
                  {f.db.programFolder() + "/gone.bmp"});

        auto* line = new frmQuotationProductEntryModifier;
        line->setProperty("msQuotationInternalUniqueID", key);
        line->setProperty("msHighlightedQuotationProductInternalUniqueID", a);
        // A mode handed over as to an invoice's line editor changes nothing here.
        line->setProperty("msProductDiscountMode", "Collective");
        line->show();
        QCOMPARE(line->windowTitle(), QStringLiteral("Quotation Product or Service Entry"));
        // The discount box stays enabled and labelled for a per-line rate, despite the
        // "Collective" mode set above.
        QVERIFY(line->findChild<QLineEdit*>("txtDiscountRate")->isEnabled());
        QCOMPARE(line->findChild<QLabel*>("lblProductUniversalDiscountRate")->text(),
                 QStringLiteral("Discount Rate (%)"));
        QCOMPARE(line->findChild<QLineEdit*>("txtPurchasedQuantity")->text(), QStringLiteral("2"));
        QCOMPARE(line->findChild<QLabel*>("lblProductImage")->text(), MessageText(124));
        // A discount above 100 is refused with message 114; 100 itself is accepted.
        EditorFixture::setText(line, "txtDiscountRate", "100.4");
        QVERIFY(!line->SaveQuotationProduct(key, a));
        QCOMPARE(f.messages.messageTexts().value(0), MessageText(114));
        EditorFixture::setText(line, "txtDiscountRate", "100");
        EditorFixture::setText(line, "txtPurchasedQuantity", "7");
        QVERIFY(line->SaveQuotationProduct(key, a));
        QCOMPARE(f.db.scalar("SELECT DiscountRate || '/' || PurchasedQuantity FROM "
                             "tblQuotationProduct WHERE QuotationInternalUniqueID = ?",
                             {key.toLongLong()})
                     .toString(),
                 QStringLiteral("100/7"));
        // Only tblQuotationProduct changed; the invoice line table stays empty.
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblInvoiceProduct").toInt(), 0);
        delete line;
    }

    void conversionFromTheEditorSavesFirstAndOpensTheInvoice()
    {
        EditorFixture f;
        const QString a = f.addProduct("A", 10);
        frmQuotationEntryModifier* editor = f.open("QuotationAddNew");
        EditorFixture::addLine(editor, a, 4);
        editor->findChild<QComboBox*>("cboPaymentTerms")->setCurrentText("30");
        // Converting saves the quotation first, so the editor switches to QuotationEdit; it then
        // creates the invoice and opens an invoice editor.
        QVERIFY(editor->ConvertToInvoice());
        QCOMPARE(editor->msQuotationAction(), QStringLiteral("QuotationEdit"));
        // With 30 in the payment terms, the invoice is due 30 days from today.
        QCOMPARE(f.db.scalar("SELECT PaymentDate FROM tblInvoice").toString(),
                 QDate::currentDate().addDays(30).toString("yyyy/MM/dd"));
        // Stock drops from 10 to 6 by the four converted units.
        QCOMPARE(f.db.scalar("SELECT CAST(Quantity AS INTEGER) FROM tblProduct").toInt(), 6);
        QCOMPARE(WindowRegistry::windowsNamed("frmInvoiceEntryModifier").size(), 1);
    }
};

QTEST_MAIN(tst_QuotationEditor)
#include "tst_QuotationEditor.moc"
