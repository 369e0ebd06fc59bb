/*
 * Tests the invoice line editor dialog against a database seeded with two identical product lines:
 * the invoice 7 line, which the editor loads, and an invoice 8 line that must stay unchanged. Each
 * test builds its own EditorFixture, which seeds the rows, installs a ScriptedMessageService whose
 * recorded texts the tests compare, and then creates the editor. load sets the line, invoice and
 * discount mode properties before calling loadWindow. The tests then type into the named child
 * widgets and either validate directly or save through the real buttons. Data-driven slots cover
 * the discount caption for each mode and the order of the input checks.
 */
#include "AppGlobals.h"
#include "Messages.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"
#include "frmInvoiceProductEntryModifier.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Passed as text both to the window's invoice property and to SaveInvoiceProduct, and matches the
// seeded invoice 7.
const QString kInvoice = QStringLiteral("7");
// Matches the ProductInternalUniqueID 3 given to both seeded rows.
const QString kProduct = QStringLiteral("3");

// Members are built in declaration order: the database first, then the message service, then the
// editor in the constructor body after the rows exist.
struct EditorFixture
{
    TestDatabases db;
    // install returns the service by reference, so the fixture reads the messages the editor
    // shows.
    ScriptedMessageService& messages = ScriptedMessageService::install();
    std::unique_ptr<frmInvoiceProductEntryModifier> editor;

    EditorFixture()
    {
        // The line being edited, and a line of another invoice that must stay as it is.
        for (const int invoice : {7, 8}) {
            // The two rows differ only in invoice key, so any write that strays onto invoice 8
            // shows as a change from these values, such as UnitPrice 12.25, which later checks
            // read back.
            db.exec("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                    "ProductInternalUniqueID, ProductID, BriefDescription, DetailedDescription, "
                    "ImagePath, UnitCost, UnitPrice, DiscountRate, TaxRate, Color, ProductSize, "
                    "Category, Subcategory, SupplierName, Others, PurchasedQuantity) "
                    "VALUES (?, 3, 'P-3', 'Stapler', 'Heavy duty', '', 4.5, 12.25, 10, 7, "
                    "'Red', 'L', 'Office', 'Desk', 'Acme', 'Boxed', 2)",
                    {invoice});
        }
        editor = std::make_unique<frmInvoiceProductEntryModifier>();
    }

    // The destructor body runs before the members are destroyed, so the editor is destroyed after
    // the service is uninstalled.
    ~EditorFixture() { MessageService::install(nullptr); }

    // An empty mode means no discount mode, for which the table expects the caption "Discount Rate
    // (%)" and an editable box.
    void load(const QString& mode = QString())
    {
        editor->setProperty("msHighlightedInvoiceProductInternalUniqueID", kProduct);
        editor->setProperty("msInvoiceInternalUniqueID", kInvoice);
        editor->setProperty("msProductDiscountMode", mode);
        // The properties are set first, so each load reflects the current line and mode, including
        // a reload of the same window.
        editor->loadWindow();
    }

    // findChild returns null when no child has that object name, and callers dereference the
    // result directly.
    QLineEdit* box(const char* name) const { return editor->findChild<QLineEdit*>(name); }

    QVariant stored(const QString& field, int invoice = 7) const
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM tblInvoiceProduct "
                                        "WHERE InvoiceInternalUniqueID = ?")
                             .arg(field),
                         {invoice});
    }

    void saveAndClose() const
    {
        // Clicking the real button runs the save through whatever the button is connected to,
        // rather than calling SaveInvoiceProduct directly.
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdSaveAndClose"), Qt::LeftButton);
    }
};

} // namespace

class TestLineItemEditor : public QObject
{
    Q_OBJECT

private slots:
    // The mode texts vary in case ("Collective", "CUSTOMER", "product"), so the rows expect mode
    // matching to ignore case. Only product mode and no mode leave the rate box editable.
    void loadsTheLineAndLabelsTheDiscountByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("editable");
        QTest::newRow("collective") << "Collective"
                                    << "Collective Rate (%)" << false;
        QTest::newRow("customer") << "CUSTOMER"
                                  << "Customer Rate (%)" << false;
        QTest::newRow("product") << "product"
                                 << "Individual Product Rate" << true;
        QTest::newRow("zero") << "Zero"
                              << "Zero Discount Rate (%)" << false;
        QTest::newRow("none") << ""
                              << "Discount Rate (%)" << true;
    }

    void loadsTheLineAndLabelsTheDiscountByMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, caption);
        QFETCH(bool, editable);
        EditorFixture f;
        // A window shown before in another mode starts afresh.
        f.load("zero");
        f.load(mode);

        QCOMPARE(f.editor->windowTitle(), QStringLiteral("Invoice Product or Service Entry"));
        QCOMPARE(f.box("txtBriefDescription")->text(), QStringLiteral("Stapler"));
        // The stored 4.5 and 10 are expected to be shown without trailing zeros.
        QCOMPARE(f.box("txtUnitCost")->text(), QStringLiteral("4.5"));
        QCOMPARE(f.box("txtUnitPrice")->text(), QStringLiteral("12.25"));
        QCOMPARE(f.box("txtDiscountRate")->text(), QStringLiteral("10"));
        QCOMPARE(f.box("txtPurchasedQuantity")->text(), QStringLiteral("2"));
        QCOMPARE(f.box("txtSupplier")->text(), QStringLiteral("Acme"));
        QCOMPARE(f.editor->findChild<QPlainTextEdit*>("txtOthers")->toPlainText(),
                 QStringLiteral("Boxed"));
        QCOMPARE(f.editor->findChild<QLabel*>("lblProductUniversalDiscountRate")->text(), caption);
        // The rate box is named by the caption it shows now, not by an earlier mode's.
        QCOMPARE(QAccessible::queryAccessibleInterface(f.box("txtDiscountRate"))
                     ->text(QAccessible::Name),
                 caption);
        QCOMPARE(f.box("txtDiscountRate")->isEnabled(), editable);
        // The product ID box is expected to be disabled in every mode in the table.
        QVERIFY(!f.box("txtProductID")->isEnabled());
    }

    // Each row changes one box and leaves the loaded values in the others, and message 0 means the
    // input passes with no message. Boundary pairs: a discount of 100 passes while 100.2 and -0.2
    // give 114. A quantity of 0.4 or 0.5 gives 113 while 0.6 passes, since 0.5 rounds half to even
    // to 0 and 0.6 rounds to 1. Values too large for their field give 902, except a price of
    // 1e999, which gives the price's own 112.
    void checksInOrderAndShowsTheFirstFailure_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("message");
        QTest::newRow("empty description") << "txtBriefDescription"
                                           << "" << 108;
        QTest::newRow("blank description is filled") << "txtBriefDescription"
                                                     << "   " << 0;
        QTest::newRow("negative cost") << "txtUnitCost"
                                       << "-0.3" << 111;
        QTest::newRow("cost of letters") << "txtUnitCost"
                                         << "abc" << 111;
        QTest::newRow("cost too big") << "txtUnitCost"
                                      << "3000000000" << 902;
        QTest::newRow("negative price") << "txtUnitPrice"
                                        << "-1" << 112;
        QTest::newRow("price beyond any amount") << "txtUnitPrice"
                                                 << "1e999" << 112;
        QTest::newRow("discount 100") << "txtDiscountRate"
                                      << "100" << 0;
        QTest::newRow("discount 100.2") << "txtDiscountRate"
                                        << "100.2" << 114;
        QTest::newRow("discount -0.2") << "txtDiscountRate"
                                       << "-0.2" << 114;
        QTest::newRow("discount too big") << "txtDiscountRate"
                                          << "99999999999" << 902;
        QTest::newRow("tax of letters") << "txtTaxRate"
                                        << "x" << 115;
        QTest::newRow("quantity 0.4") << "txtPurchasedQuantity"
                                      << "0.4" << 113;
        QTest::newRow("quantity 0.5 to even") << "txtPurchasedQuantity"
                                              << "0.5" << 113;
        QTest::newRow("quantity 0.6") << "txtPurchasedQuantity"
                                      << "0.6" << 0;
        QTest::newRow("quantity too big") << "txtPurchasedQuantity"
                                          << "99999999999999999999999" << 902;
    }

    void checksInOrderAndShowsTheFirstFailure()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, message);
        EditorFixture f;
        // Product mode enables the discount box, which the discount rows need.
        f.load("Product");
        // The row's object name is converted to Latin-1 because findChild takes a char pointer.
        f.box(field.toLatin1().constData())->setText(typed);

        // Validation must return true exactly when the row expects no message.
        QCOMPARE(f.editor->ValidateInvoiceProductInput(), message == 0);
        const QStringList expected =
            message == 0 ? QStringList() : QStringList{MessageText(message)};
        // At most one text is expected, so validation stops at the first failing check.
        QCOMPARE(f.messages.messageTexts(), expected);
    }

    // An empty description together with a non-numeric cost yields only 108, so the description is
    // checked before any number.
    void anEmptyDescriptionIsRefusedBeforeAnyNumberAndFillsStay()
    {
        EditorFixture f;
        f.load();
        f.box("txtBriefDescription")->clear();
        f.box("txtUnitCost")->setText("abc");
        QVERIFY(!f.editor->ValidateInvoiceProductInput());
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(108)});

        // The recorded messages are cleared so the second check is compared on its own.
        f.messages.clear();
        f.box("txtBriefDescription")->setText("Stapler");
        f.box("txtUnitCost")->clear();
        f.box("txtTaxRate")->clear();
        f.box("txtUnitPrice")->setText("-5");
        // With the cost emptied and the price negative, only 112 appears.
        QVERIFY(!f.editor->ValidateInvoiceProductInput());
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(112)});
        // The empty cost was filled with 0 and keeps that value even though validation failed,
        // while the emptied tax box stays empty.
        QCOMPARE(f.box("txtUnitCost")->text(), QStringLiteral("0"));
        QCOMPARE(f.box("txtTaxRate")->text(), QString());
    }

    void saveWritesTheOneLineAndCloses()
    {
        EditorFixture f;
        // Collective mode disables the discount box, which the saved rate check relies on.
        f.load("Collective");
        // The dialog is shown so the check on isVisible can show that the save closed it.
        f.editor->show();
        f.box("txtBriefDescription")->setText("Stapler, blue");
        f.box("txtUnitCost")->clear();
        // The group separator in "1,250.5" must be accepted, and the value is stored as 1250.5.
        f.box("txtUnitPrice")->setText("1,250.5");
        // A quantity of 2.5 rounds half to even and is stored as 2.
        f.box("txtPurchasedQuantity")->setText("2.5");
        // This text must not reach the database, where Category stays "Office".
        f.box("txtCategory")->setText("typed where it cannot be");

        f.saveAndClose();

        QVERIFY(f.messages.log.isEmpty());
        QVERIFY(!f.editor->isVisible());
        // A successful save must close the dialog with the Accepted result.
        QCOMPARE(f.editor->result(), int(QDialog::Accepted));
        QCOMPARE(f.stored("BriefDescription").toString(), QStringLiteral("Stapler, blue"));
        QCOMPARE(f.stored("UnitCost").toDouble(), 0.0);
        QCOMPARE(f.stored("UnitPrice").toDouble(), 1250.5);
        // A disabled discount box keeps the line's rate.
        QCOMPARE(f.stored("DiscountRate").toDouble(), 10.0);
        QCOMPARE(f.stored("PurchasedQuantity").toInt(), 2);
        QCOMPARE(f.stored("Category").toString(), QStringLiteral("Office"));
        // The invoice 8 line keeps its seeded description and price, so the save touched only the
        // edited line.
        QCOMPARE(f.stored("BriefDescription", 8).toString(), QStringLiteral("Stapler"));
        QCOMPARE(f.stored("UnitPrice", 8).toDouble(), 12.25);
        // The form is cleared for the next showing.
        QCOMPARE(f.box("txtBriefDescription")->text(), QString());
    }

    // QLineEdit::setText truncates text longer than maxLength. The test shows a 70-character
    // description loads and saves whole, and the limit is 50 again once a short text is loaded.
    void aLongLoadedTextIsNotCutOnSave()
    {
        EditorFixture f;
        const QString longText(70, QLatin1Char('x'));
        f.db.exec("UPDATE tblInvoiceProduct SET BriefDescription = ?", {longText});
        f.load();
        QCOMPARE(f.box("txtBriefDescription")->text(), longText);
        // SaveInvoiceProduct is called with the invoice and product keys and reports success as a
        // bool.
        QVERIFY(f.editor->SaveInvoiceProduct(kInvoice, kProduct));
        QCOMPARE(f.stored("BriefDescription").toString(), longText);

        f.db.exec("UPDATE tblInvoiceProduct SET BriefDescription = 'short'");
        f.load();
        QCOMPARE(f.box("txtBriefDescription")->maxLength(), 50);
    }

    // The picture path points into the program folder at a file that does not exist, so the label
    // must show message 124 in place of a picture.
    void aMissingPictureShowsNotFoundAndKeepsItsPath()
    {
        EditorFixture f;
        const QString path = f.db.programFolder() + "/moved/away.png";
        f.db.exec("UPDATE tblInvoiceProduct SET ImagePath = ?", {path});
        f.load();
        QCOMPARE(f.editor->findChild<QLabel*>("lblProductImage")->text(), MessageText(124));
        QVERIFY(f.editor->SaveInvoiceProduct(kInvoice, kProduct));
        // A missing file must not clear or alter the stored path on save.
        QCOMPARE(f.stored("ImagePath").toString(), path);
    }

    void aLineThatIsGoneLeavesTheWindowOpenWithoutAMessage()
    {
        EditorFixture f;
        f.load();
        f.editor->show();
        // The line is removed after loading, so the save finds no row to update.
        f.db.exec("DELETE FROM tblInvoiceProduct WHERE InvoiceInternalUniqueID = 7");
        f.saveAndClose();
        // The save is treated as failed, and the window stays open without showing any message.
        QVERIFY(f.editor->isVisible());
        QVERIFY(f.messages.log.isEmpty());
        // Only the invoice 8 row remains, so the save did not insert a replacement line.
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblInvoiceProduct").toInt(), 1);
    }

    void closeDiscardsTheChanges()
    {
        EditorFixture f;
        f.load();
        f.editor->show();
        f.box("txtBriefDescription")->setText("Changed");
        // Close hides the dialog without writing the typed change.
        QTest::mouseClick(f.editor->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QVERIFY(!f.editor->isVisible());
        QCOMPARE(f.stored("BriefDescription").toString(), QStringLiteral("Stapler"));
    }
};

// QTEST_MAIN creates the application and runs every private slot, and the moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLineItemEditor)
#include "tst_LineItemEditor.moc"
