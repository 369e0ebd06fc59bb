/*
 * Drives the invoice editor window and the document helpers behind it against fresh test
 * databases, checking stock, line snapshots, figures, validation, copying and a save that fails.
 * Each test builds an InvoiceFixture, which loads options and currency names and registers the
 * invoice windows, then opens editors through the window registry with an action and a key set as
 * properties. Lines are added through DocumentLines rather than the grid, and results are read
 * back by SQL on tblInvoice, tblInvoiceProduct, tblInvoiceProductBuffer and tblProduct. Yes/no
 * answers are queued on the scripted message service before the call that asks for them.
 */
#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "DocumentValidation.h"
#include "InvoiceRecord.h"
#include "InvoiceWindows.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmInvoiceEntryModifier.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

// Per-test setup: fresh databases, the scripted message service installed in place of the real
// one, and helpers that insert products, read stock and row counts, and open or close editors;
// members are built in declaration order, so the databases exist before the service is installed
// and before the constructor body runs.
struct InvoiceFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();

    InvoiceFixture()
    {
        // Set first, before options and currency names are loaded and the invoice windows
        // registered.
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        RegisterInvoiceWindows();
    }
    ~InvoiceFixture()
    {
        // Unloads every window still registered and delivers pending DeferredDelete events, so
        // editors are destroyed while the databases and the scripted service still exist;
        // uninstalling the service comes last.
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    // The product ID doubles as its brief description and PurchasedQuantity starts at 0; Quantity
    // is stock on hand, so addProduct("A", 10) reads back as "10/0" from stock(). Returns the new
    // ProductInternalUniqueID as a string.
    QString addProduct(const QString& id, int quantity, double price = 10, double discount = 0,
                       double tax = 0, double cost = 0) const
    {
        db.exec(
            "INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, UnitCost, "
            "DiscountRate, TaxRate, Quantity, PurchasedQuantity) VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
            {id, id, price, cost, discount, tax, quantity});
        return db.scalar("SELECT ProductInternalUniqueID FROM tblProduct WHERE ProductID = ?", {id})
            .toString();
    }

    // Gives "Quantity/PurchasedQuantity" as whole numbers, e.g. "7/3" once an invoice for 3 of 10
    // has been saved.
    QString stock(const QString& productKey) const
    {
        return db
            .scalar("SELECT CAST(Quantity AS INTEGER) || '/' || CAST(PurchasedQuantity AS INTEGER) "
                    "FROM tblProduct WHERE ProductInternalUniqueID = ?",
                    {productKey.toLongLong()})
            .toString();
    }

    // The table name is pasted into the SQL while the key is bound, so only the fixed table names
    // used here belong in it.
    int count(const QString& table, const QString& key) const
    {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE InvoiceInternalUniqueID = ?")
                        .arg(table),
                    {key.toLongLong()})
            .toInt();
    }

    // Both properties are set before show(); with InvoiceAddNew the key is passed empty and the
    // editor fills it in with its new header's key, read back through msInvoiceInternalUniqueID().
    frmInvoiceEntryModifier* open(const QString& action, const QString& key = QString()) const
    {
        auto* editor = qobject_cast<frmInvoiceEntryModifier*>(
            WindowRegistry::create("frmInvoiceEntryModifier"));
        editor->setProperty("msInvoiceAction", action);
        editor->setProperty("msInvoiceInternalUniqueID", key);
        editor->show();
        return editor;
    }

    // No discount mode and a zero universal rate; fails the current test unless the result is
    // Added, since a product already on the invoice comes back as AlreadyOnDocument.
    static void addLine(const frmInvoiceEntryModifier* editor, const QString& product, int quantity)
    {
        QCOMPARE(*DocumentLines::addProduct(DocumentKind::invoice(),
                                            editor->msInvoiceInternalUniqueID(), product, quantity,
                                            QString(), 0),
                 DocumentLines::AddResult::Added);
    }

    // Changes a line's quantity directly in tblInvoiceProduct without going through the editor;
    // tblProduct stock is left alone until the next save.
    void setQuantity(const QString& invoiceKey, const QString& product, int quantity) const
    {
        db.exec("UPDATE tblInvoiceProduct SET PurchasedQuantity = ? WHERE "
                "InvoiceInternalUniqueID = ? AND ProductInternalUniqueID = ?",
                {quantity, invoiceKey.toLongLong(), product.toLongLong()});
    }

    // Closes through the save question, answered as given.
    void closeAnswering(frmInvoiceEntryModifier* editor, bool save)
    {
        QPointer<frmInvoiceEntryModifier> guard = editor;
        // Queued before close(), which asks the save question.
        messages.yesNoAnswers << save;
        editor->close();
        // The editor goes through deferred deletion, so pending DeferredDelete events are
        // delivered before the QPointer is checked for null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }
};

} // namespace

class tst_InvoiceEditor : public QObject
{
    Q_OBJECT

private slots:
    void newInvoiceHasItsRowAtOnceAndLosesItOnNo();
    void editedLinesComeBackFromTheSnapshotOnNo();
    void figures_data();
    void figures();
    void displayRoundsHalvesAwayFromZero();
    void validation_data();
    void validation();
    void stockFollowsSavesAndDeletion();
    void deletionAnsweredNoKeepsStock();
    void copyTakesTheSourceLinesAndLeavesTheSource();
    void failedSaveLeavesHeaderAndStockAsTheyWere();
};

// An InvoiceAddNew editor writes its header row as soon as it opens, with "New Invoice" as ID,
// window title and text box; No on close removes that row and its lines, and stock stays 10/0
// because nothing was saved.
void tst_InvoiceEditor::newInvoiceHasItsRowAtOnceAndLosesItOnNo()
{
    InvoiceFixture f;
    const QString product = f.addProduct("A", 10);
    frmInvoiceEntryModifier* editor = f.open("InvoiceAddNew");
    const QString key = editor->msInvoiceInternalUniqueID();
    QVERIFY(!key.isEmpty());
    QCOMPARE(editor->windowTitle(), QStringLiteral("New Invoice"));
    QCOMPARE(editor->findChild<QLineEdit*>("txtInvoiceID")->text(), QStringLiteral("New Invoice"));
    QCOMPARE(f.db.scalar("SELECT InvoiceID FROM tblInvoice WHERE InvoiceInternalUniqueID = ?",
                         {key.toLongLong()})
                 .toString(),
             QStringLiteral("New Invoice"));
    InvoiceFixture::addLine(editor, product, 2);

    f.closeAnswering(editor, false);
    QCOMPARE(f.count("tblInvoice", key), 0);
    QCOMPARE(f.count("tblInvoiceProduct", key), 0);
    QCOMPARE(f.stock(product), QStringLiteral("10/0"));
}

// Reopening a saved invoice copies its lines into tblInvoiceProductBuffer; after the quantity goes
// to 9 and B is added, No on close brings back the single saved line with quantity 3 from that
// copy, empties the buffer and leaves stock as the save left it.
void tst_InvoiceEditor::editedLinesComeBackFromTheSnapshotOnNo()
{
    InvoiceFixture f;
    const QString a = f.addProduct("A", 10);
    const QString b = f.addProduct("B", 10);
    frmInvoiceEntryModifier* editor = f.open("InvoiceAddNew");
    const QString key = editor->msInvoiceInternalUniqueID();
    InvoiceFixture::addLine(editor, a, 3);
    editor->processMenuCommand("Save");
    f.closeAnswering(editor, true);
    QCOMPARE(f.stock(a), QStringLiteral("7/3"));

    editor = f.open("InvoiceEdit", key);
    QCOMPARE(f.count("tblInvoiceProductBuffer", key), 1);
    f.setQuantity(key, a, 9);
    InvoiceFixture::addLine(editor, b, 1);
    f.closeAnswering(editor, false);
    QCOMPARE(f.count("tblInvoiceProduct", key), 1);
    QCOMPARE(f.db.scalar("SELECT PurchasedQuantity FROM tblInvoiceProduct WHERE "
                         "InvoiceInternalUniqueID = ?",
                         {key.toLongLong()})
                 .toInt(),
             3);
    QCOMPARE(f.count("tblInvoiceProductBuffer", key), 0);
    QCOMPARE(f.stock(a), QStringLiteral("7/3"));
    QCOMPARE(f.stock(b), QStringLiteral("10/0"));
}

void tst_InvoiceEditor::figures_data()
{
    // Sums stay unrounded and are rounded only for display: in the product-rates row tax is 1.35 +
    // 0.005 = 1.355 shown as 1.36, and the balance 27.05 + 1.355 + 2 + 1 − 5 = 26.405 shown as
    // 26.41.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("universalRate");
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("balance");

    // 3 x 10.00 with the product's 10 % discount and 5 % tax, freight 2,
    // others 1, deposit 5; and 1 x 0.05 at 10 % tax (tax 0.005 shows 0.01).
    QTest::newRow("product rates") << "Product" << 0.0 << "27.05"
                                   << "1.36"
                                   << "26.41";
    // A universal rate of 50 is expected to replace each product's discount: A gives 15, B 0.025,
    // subtotal 15.025 shown 15.03; tax 0.75 + 0.0025 shown 0.75; balance 15.025 + 0.7525 + 3 − 5 =
    // 13.7775 shown 13.78.
    QTest::newRow("collective 50 %") << "Collective" << 50.0 << "15.03"
                                     << "0.75"
                                     << "13.78";
    // With no discount: 30 + 0.05 = 30.05, tax 1.5 + 0.005 = 1.505 shown 1.51, balance 30.05 +
    // 1.505 + 3 − 5 = 29.555 shown 29.56.
    QTest::newRow("customer 0 %") << "Customer" << 0.0 << "30.05"
                                  << "1.51"
                                  << "29.56";
    QTest::newRow("zero discount") << "Zero" << 0.0 << "30.05"
                                   << "1.51"
                                   << "29.56";
}

// Builds a header directly, adds A ×3 and B ×1 under the row's mode and rate, sums the lines and
// takes freight 2, others 1 and deposit 5 into the balance.
void tst_InvoiceEditor::figures()
{
    QFETCH(QString, mode);
    QFETCH(double, universalRate);
    QFETCH(QString, subtotal);
    QFETCH(QString, tax);
    QFETCH(QString, balance);

    InvoiceFixture f;
    const QString a = f.addProduct("A", 10, 10, 10, 5);
    const QString b = f.addProduct("B", 10, 0.05, 0, 10);
    const auto key = DocumentRecord(DocumentKind::invoice())
                         .insertHeader("INV1", QDate(2024, 1, 1), QDate(2024, 1, 31));
    QVERIFY(key);
    QCOMPARE(*DocumentLines::addProduct(DocumentKind::invoice(), *key, a, 3, mode, universalRate),
             DocumentLines::AddResult::Added);
    QCOMPARE(*DocumentLines::addProduct(DocumentKind::invoice(), *key, b, 1, mode, universalRate),
             DocumentLines::AddResult::Added);
    // Adding A again is refused, so its quantity 7 never reaches the sums.
    QCOMPARE(*DocumentLines::addProduct(DocumentKind::invoice(), *key, a, 7, mode, universalRate),
             DocumentLines::AddResult::AlreadyOnDocument);

    const auto sums =
        DocumentFigures::lineSums("tblInvoiceProduct", "InvoiceInternalUniqueID", *key);
    QVERIFY(sums && sums->hasLines);
    QCOMPARE(DocumentFigures::displayText(sums->subTotal), subtotal);
    QCOMPARE(DocumentFigures::displayText(sums->tax), tax);
    const auto due = DocumentFigures::balanceDue(
        sums->subTotal, sums->tax, *DocumentFigures::readAmount("2"),
        *DocumentFigures::readAmount("1"), *DocumentFigures::readAmount("5"));
    QVERIFY(due);
    QCOMPARE(DocumentFigures::displayText(*due), balance);
}

void tst_InvoiceEditor::displayRoundsHalvesAwayFromZero()
{
    QCOMPARE(DocumentFigures::displayText(Currency::fromRaw(50)), QStringLiteral("0.01"));
    QCOMPARE(DocumentFigures::displayText(Currency::fromRaw(-50)), QStringLiteral("-0.01"));
    QCOMPARE(DocumentFigures::displayText(Currency::fromRaw(12345000)), QStringLiteral("1,234.50"));
    QCOMPARE(DocumentFigures::readAmount("1,234.505")->raw(), 12345100);
    QCOMPARE(DocumentFigures::readAmount("")->raw(), 0);
    QVERIFY(!DocumentFigures::readAmount("abc"));
}

void tst_InvoiceEditor::validation_data()
{
    // Each row gives the seven box texts, the message number validate returns (0 when valid) and
    // the spot rate, freight, others and deposit texts expected afterwards; empty boxes come back
    // as 1 for the rate and 0 for the money boxes, except in the negative-rate row, where they
    // stay empty.
    QTest::addColumn<QStringList>("boxes"); // id, base, reporting, spot, freight, others, deposit
    QTest::addColumn<int>("message");
    QTest::addColumn<QStringList>("filled");

    const QString usd = "USD (United States Dollar)";
    QTest::newRow("valid, empties filled")
        << QStringList{"INV9", usd, usd, "", "", "", ""} << 0 << QStringList{"1", "0", "0", "0"};
    QTest::newRow("empty id") << QStringList{"", usd, usd, "1", "0", "0", "0"} << 101
                              << QStringList{"1", "0", "0", "0"};
    QTest::newRow("blank id") << QStringList{"   ", usd, usd, "1", "0", "0", "0"} << 102
                              << QStringList{"1", "0", "0", "0"};
    QTest::newRow("no base currency") << QStringList{"INV9", "", usd, "1", "0", "0", "0"} << 164
                                      << QStringList{"1", "0", "0", "0"};
    QTest::newRow("no reporting currency") << QStringList{"INV9", usd, "", "1", "0", "0", "0"}
                                           << 165 << QStringList{"1", "0", "0", "0"};
    QTest::newRow("negative rate") << QStringList{"INV9", usd, usd, "-0.4", "", "", ""} << 161
                                   << QStringList{"-0.4", "", "", ""};
    QTest::newRow("letters as freight") << QStringList{"INV9", usd, usd, "1", "ab", "0", "0"} << 103
                                        << QStringList{"1", "ab", "0", "0"};
    QTest::newRow("negative others") << QStringList{"INV9", usd, usd, "1", "0", "-0.4", "0"} << 158
                                     << QStringList{"1", "0", "-0.4", "0"};
    QTest::newRow("negative deposit") << QStringList{"INV9", usd, usd, "1", "0", "0", "-1"} << 122
                                      << QStringList{"1", "0", "0", "-1"};
    QTest::newRow("too big") << QStringList{"INV9", usd, usd, "1", "3000000000", "0", "0"} << 902
                             << QStringList{"1", "3000000000", "0", "0"};
    // INV1 belongs to the other header; inv1 differs only in case and gets the same number as a
    // blank ID.
    QTest::newRow("another invoice's id") << QStringList{"inv1", usd, usd, "1", "0", "0", "0"}
                                          << 102 << QStringList{"1", "0", "0", "0"};
}

// INV2 and its key are passed as the invoice being edited, so its own ID does not count as taken
// while INV1 does; validate changes the Input in place, which is why its fields are compared after
// the call.
void tst_InvoiceEditor::validation()
{
    QFETCH(QStringList, boxes);
    QFETCH(int, message);
    QFETCH(QStringList, filled);

    InvoiceFixture f;
    QVERIFY(DocumentRecord(DocumentKind::invoice())
                .insertHeader("INV1", QDate(2024, 1, 1), QDate(2024, 1, 1)));
    const auto own = DocumentRecord(DocumentKind::invoice())
                         .insertHeader("INV2", QDate(2024, 1, 1), QDate(2024, 1, 1));
    DocumentValidation::Input input{boxes[0], boxes[1], boxes[2], boxes[3],
                                    boxes[4], boxes[5], boxes[6]};
    QCOMPARE(*DocumentValidation::validate(DocumentKind::invoice(), input, "INV2", *own), message);
    QCOMPARE((QStringList{input.spotRate, input.freightCost, input.others, input.deposit}), filled);
}

// Saving turns InvoiceAddNew into InvoiceEdit and copies both lines into the buffer. After A goes
// to 5, B is deleted and C added, two saves in a row leave A 5/5, B 5/0 and C 3/1, so the second
// save changes nothing more.
void tst_InvoiceEditor::stockFollowsSavesAndDeletion()
{
    InvoiceFixture f;
    const QString a = f.addProduct("A", 10);
    const QString b = f.addProduct("B", 5);
    const QString c = f.addProduct("C", 4);
    frmInvoiceEntryModifier* editor = f.open("InvoiceAddNew");
    const QString key = editor->msInvoiceInternalUniqueID();
    InvoiceFixture::addLine(editor, a, 3);
    InvoiceFixture::addLine(editor, b, 2);
    editor->processMenuCommand("Save");
    QCOMPARE(editor->msInvoiceAction(), QStringLiteral("InvoiceEdit"));
    QCOMPARE(editor->windowTitle(), QStringLiteral("Invoice New Invoice"));
    QCOMPARE(f.stock(a), QStringLiteral("7/3"));
    QCOMPARE(f.stock(b), QStringLiteral("3/2"));
    QCOMPARE(f.count("tblInvoiceProductBuffer", key), 2);

    f.setQuantity(key, a, 5);
    QVERIFY(DocumentLines::deleteLine(DocumentKind::invoice(), key, b));
    InvoiceFixture::addLine(editor, c, 1);
    editor->processMenuCommand("Save");
    editor->processMenuCommand("Save");
    QCOMPARE(f.stock(a), QStringLiteral("5/5"));
    QCOMPARE(f.stock(b), QStringLiteral("5/0"));
    QCOMPARE(f.stock(c), QStringLiteral("3/1"));

    f.messages.yesNoAnswers << true << true; // delete? update the inventory?
    QPointer<frmInvoiceEntryModifier> guard = editor;
    // Yes to both questions removes the header and lines, gives every line's quantity back to
    // stock and destroys the window.
    editor->processToolBarCommand("Delete Current Invoice");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QCOMPARE(f.stock(a), QStringLiteral("10/0"));
    QCOMPARE(f.stock(b), QStringLiteral("5/0"));
    QCOMPARE(f.stock(c), QStringLiteral("4/0"));
    QCOMPARE(f.count("tblInvoice", key), 0);
    QCOMPARE(f.count("tblInvoiceProduct", key), 0);
    QCOMPARE(f.messages.dryRuns(), 0);
}

// Yes to deleting, No to the inventory: the rows go but the 4 units stay counted as sold, 6/4.
void tst_InvoiceEditor::deletionAnsweredNoKeepsStock()
{
    InvoiceFixture f;
    const QString a = f.addProduct("A", 10);
    frmInvoiceEntryModifier* editor = f.open("InvoiceAddNew");
    const QString key = editor->msInvoiceInternalUniqueID();
    InvoiceFixture::addLine(editor, a, 4);
    editor->processMenuCommand("Save");
    f.messages.yesNoAnswers << true << false;
    editor->processToolBarCommand("Delete Current Invoice");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.count("tblInvoice", key), 0);
    QCOMPARE(f.count("tblInvoiceProduct", key), 0);
    QCOMPARE(f.stock(a), QStringLiteral("6/4"));
}

// InvoiceCopy makes a new header with its own key, the next free ID New Invoice1, the source's PO
// number and a copy of its lines, leaving the source's lines and buffer as they were. Saving the
// copy sells 2 more of A, 6/4 in all, and No on close then keeps the saved copy.
void tst_InvoiceEditor::copyTakesTheSourceLinesAndLeavesTheSource()
{
    InvoiceFixture f;
    const QString a = f.addProduct("A", 10);
    frmInvoiceEntryModifier* source = f.open("InvoiceAddNew");
    const QString sourceKey = source->msInvoiceInternalUniqueID();
    InvoiceFixture::addLine(source, a, 2);
    source->findChild<QLineEdit*>("txtPOID")->setText("PO-7");
    source->processMenuCommand("Save");
    QCOMPARE(f.count("tblInvoiceProductBuffer", sourceKey), 1);

    frmInvoiceEntryModifier* copy = f.open("InvoiceCopy", sourceKey);
    const QString copyKey = copy->msInvoiceInternalUniqueID();
    QVERIFY(copyKey != sourceKey);
    QCOMPARE(copy->windowTitle(), QStringLiteral("New Invoice Copy"));
    QCOMPARE(copy->findChild<QLineEdit*>("txtInvoiceID")->text(), QStringLiteral("New Invoice1"));
    QCOMPARE(copy->findChild<QLineEdit*>("txtPOID")->text(), QStringLiteral("PO-7"));
    QCOMPARE(f.count("tblInvoiceProduct", copyKey), 1);
    QCOMPARE(f.count("tblInvoiceProduct", sourceKey), 1);
    QCOMPARE(f.count("tblInvoiceProductBuffer", sourceKey), 1);

    copy->processMenuCommand("Save");
    QCOMPARE(f.stock(a), QStringLiteral("6/4"));
    f.closeAnswering(copy, false);
    QCOMPARE(f.count("tblInvoice", copyKey), 1);
}

// The trigger refuses any update of tblProduct, so the save's stock step fails and all of it is
// undone: the action stays InvoiceAddNew, the header keeps "New Invoice" although INV-77 was
// typed, PaymentMethod stays NULL and stock stays 10/0.
void tst_InvoiceEditor::failedSaveLeavesHeaderAndStockAsTheyWere()
{
    InvoiceFixture f;
    const QString a = f.addProduct("A", 10);
    frmInvoiceEntryModifier* editor = f.open("InvoiceAddNew");
    const QString key = editor->msInvoiceInternalUniqueID();
    InvoiceFixture::addLine(editor, a, 3);
    editor->findChild<QLineEdit*>("txtInvoiceID")->setText("INV-77");
    f.db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblProduct BEGIN "
              "SELECT RAISE(ABORT, 'stock is locked'); END");

    editor->processMenuCommand("Save");
    QCOMPARE(editor->msInvoiceAction(), QStringLiteral("InvoiceAddNew"));
    QVERIFY(f.messages.messageTexts().last().contains("cannot be saved"));
    QCOMPARE(f.stock(a), QStringLiteral("10/0"));
    QCOMPARE(f.db.scalar("SELECT InvoiceID FROM tblInvoice WHERE InvoiceInternalUniqueID = ?",
                         {key.toLongLong()})
                 .toString(),
             QStringLiteral("New Invoice"));
    QVERIFY(f.db.scalar("SELECT PaymentMethod FROM tblInvoice WHERE InvoiceInternalUniqueID = ?",
                        {key.toLongLong()})
                .isNull());

    // Closing with Yes keeps the window while the save cannot be made.
    f.messages.yesNoAnswers << true;
    QPointer<frmInvoiceEntryModifier> guard = editor;
    editor->close();
    // The Yes runs the failing save again and the close is refused, so the window is still shown.
    QVERIFY(guard && guard->isVisible());
    f.db.exec("DROP TRIGGER refuse");
    // With the trigger dropped, the same answer saves and closes the window, and stock reads 7/3.
    f.closeAnswering(editor, true);
    QCOMPARE(f.stock(a), QStringLiteral("7/3"));
}

QTEST_MAIN(tst_InvoiceEditor)
#include "tst_InvoiceEditor.moc"
