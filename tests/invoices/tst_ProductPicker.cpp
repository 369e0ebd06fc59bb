#include "AppGlobals.h"
#include "DataControl.h"
#include "InvoiceProductTarget.h"
#include "Messages.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmInvoiceProductSelectionList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// Stands in for the invoice editor: reads the product key from its picker, as
// the editor does, and refuses a product that is already on its invoice.
class StandInEditor : public QWidget, public InvoiceProductTarget
{
public:
    // Set by the fixture once the picker exists, and SelectProduct dereferences it.
    frmInvoiceProductSelectionList* picker = nullptr;
    // Each accepted product key with its quantity, in the order added.
    QList<QPair<QString, int>> lines;

    // Duplicates are matched on key alone, and a refused product leaves lines unchanged.
    void SelectProduct(int lPurchasedQuantity) override
    {
        const QString key = picker->highlightedProductKey();
        for (const auto& line : lines) {
            if (line.first == key) {
                ShowMessage(104);
                return;
            }
        }
        lines.append({key, lPurchasedQuantity});
    }
};

struct PickerFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    StandInEditor editor;
    std::unique_ptr<frmInvoiceProductSelectionList> picker;

    PickerFixture()
    {
        // The returned handle is what the picker is given, and a handle of 0 is used later to mean
        // no editor.
        const int editorHandle = WindowRegistry::registerWindow(&editor, "frmInvoice");
        picker = std::make_unique<frmInvoiceProductSelectionList>();
        editor.picker = picker.get();
        picker->setProperty("mlInvoiceEntryModifierHandle", editorHandle);
    }

    ~PickerFixture()
    {
        picker.reset();
        MessageService::install(nullptr);
    }

    // Returns the new product's key as text, taken as the largest ProductInternalUniqueID, which
    // holds only while each insert gets a larger key than the last.
    QString addProduct(const QString& id, const QString& description) const
    {
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription) VALUES (?, ?)",
                {id, description});
        return db.scalar("SELECT MAX(ProductInternalUniqueID) FROM tblProduct").toString();
    }

    // The products as the grid lists them, by brief description.
    QStringList shown() const
    {
        QStringList names;
        const DataControl* rows = picker->dataControl();
        // Walks every record of the picker's data control, so after a search it lists only the
        // matches.
        for (int r = 0; r < rows->recordCount(); ++r)
            names << rows->text(r, 2);
        return names;
    }

    // Sets the quantity text and then clicks cmdSelect, the same path a user takes.
    void addWithQuantity(const QString& text)
    {
        picker->quantityBox()->setText(text);
        QTest::mouseClick(picker->findChild<QPushButton*>("cmdSelect"), Qt::LeftButton);
    }
};

} // namespace

class TestProductPicker : public QObject
{
    Q_OBJECT

private slots:
    // An empty box adds one unit and shows "1". 2.5 adds 2 and 3.5 adds 4 by rounding half to
    // even, and the typed text stays. Amounts below one after rounding give 117 and reset the box
    // to "1", while letters give 117 and empty it. Overflowing amounts give 902 and keep the text.
    void quantitiesAreWholeNumbersOfAtLeastOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("boxAfter");
        QTest::newRow("empty is one unit") << "" << 1 << 0 << "1";
        QTest::newRow("2.5 halves to even") << "2.5" << 2 << 0 << "2.5";
        QTest::newRow("3.5 halves to even") << "3.5" << 4 << 0 << "3.5";
        QTest::newRow("0.5 rounds to 0") << "0.5" << 0 << 117 << "1";
        QTest::newRow("zero") << "0" << 0 << 117 << "1";
        QTest::newRow("negative") << "-3" << 0 << 117 << "1";
        QTest::newRow("letters") << "abc" << 0 << 117 << "";
        // 2147483648 is one more than the largest 32-bit signed int, 2147483647.
        QTest::newRow("just beyond 32 bits") << "2147483648" << 0 << 902 << "2147483648";
        QTest::newRow("beyond any amount")
            << "99999999999999999999" << 0 << 902 << "99999999999999999999";
    }

    void quantitiesAreWholeNumbersOfAtLeastOne()
    {
        QFETCH(QString, typed);
        QFETCH(int, added);
        QFETCH(int, message);
        QFETCH(QString, boxAfter);
        PickerFixture f;
        const QString key = f.addProduct("P1", "Pencil");
        // Loaded after the insert so the grid holds the single product, which becomes the
        // highlighted one.
        f.picker->loadPicker();

        f.addWithQuantity(typed);

        QCOMPARE(f.picker->quantityBox()->text(), boxAfter);
        // A refused addition still names the product it was about.
        QCOMPARE(f.picker->highlightedProductKey(), key);
        if (message == 0) {
            QCOMPARE(f.editor.lines, (QList<QPair<QString, int>>{{key, added}}));
            QVERIFY(f.messages.log.isEmpty());
        } else {
            QVERIFY(f.editor.lines.isEmpty());
            QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(message)});
        }
    }

    void productsAreAddedOneAfterAnotherWhileThePickerStaysOpen()
    {
        PickerFixture f;
        const QString pen = f.addProduct("P2", "Pen");
        const QString pencil = f.addProduct("P1", "Pencil");
        f.picker->show();
        f.picker->loadPicker();
        // Pen was inserted first and is listed first.
        QCOMPARE(f.shown(), (QStringList{"Pen", "Pencil"}));

        f.picker->quantityBox()->setText("3");
        // Return in the quantity box adds the highlighted first row, Pen, with quantity 3.
        QTest::keyClick(f.picker->quantityBox(), Qt::Key_Return);
        f.picker->chooseRow(1);
        // After chooseRow(1) highlights Pencil, the box still reads "3", so Pencil is also added
        // with 3.
        f.addWithQuantity(f.picker->quantityBox()->text());
        QCOMPARE(f.editor.lines, (QList<QPair<QString, int>>{{pen, 3}, {pencil, 3}}));
        QVERIFY(f.picker->isVisible());

        // The editor refuses a product already on its invoice; the picker stays usable.
        f.addWithQuantity("1");
        QCOMPARE(f.messages.messageTexts(), QStringList{MessageText(104)});
        QCOMPARE(f.editor.lines.size(), 2);

        // Sets a current key before OK, so the checks below show that OK clears both the
        // highlighted and current keys.
        f.picker->setProperty("msCurrentProductInternalUniqueID", pen);
        QTest::mouseClick(f.picker->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QVERIFY(!f.picker->isVisible());
        QCOMPARE(f.picker->highlightedProductKey(), QString());
        QCOMPARE(f.picker->currentProductKey(), QString());
    }

    void withNoEditorBehindItNothingIsAdded()
    {
        PickerFixture f;
        f.addProduct("P1", "Pencil");
        // A handle of 0 points at no editor, and adding then does nothing and shows no message.
        f.picker->setProperty("mlInvoiceEntryModifierHandle", 0);
        f.picker->loadPicker();
        f.addWithQuantity("2");
        QVERIFY(f.editor.lines.isEmpty());
        QVERIFY(f.messages.log.isEmpty());
    }

    // Each search entered with Return must treat quote characters as plain text and ignore
    // surrounding spaces and case, as the "  ruler " case shows.
    void quickSearchFindsQuotesLiterally()
    {
        PickerFixture f;
        f.addProduct("P1", "12\" Ruler");
        f.addProduct("P2", "O'Brien's \"Best\" Tape");
        f.addProduct("P3", "100% Cotton");
        f.addProduct("P4", "1000 Cotton Buds");
        f.picker->loadPicker();

        const struct
        {
            const char* typed;
            QStringList found;
        } cases[] = {
            {"12\"", {"12\" Ruler"}},           {"\"Best\"", {"O'Brien's \"Best\" Tape"}},
            {"'", {"O'Brien's \"Best\" Tape"}}, {"100%", {"100% Cotton", "1000 Cotton Buds"}},
            {"  ruler ", {"12\" Ruler"}},
        };
        for (const auto& c : cases) {
            f.picker->quantityBox()->setText("7");
            f.picker->searchBox()->setText(QString::fromUtf8(c.typed));
            QTest::keyClick(f.picker->searchBox(), Qt::Key_Return);
            QCOMPARE(f.shown(), c.found);
            // Every search that finds rows resets the quantity to "1".
            QCOMPARE(f.picker->quantityBox()->text(), QStringLiteral("1"));
        }

        // Nothing found: the quantity stays, the typed text is selected for another try.
        f.picker->quantityBox()->setText("7");
        f.picker->searchBox()->setText("\"nothing like this\"");
        QTest::keyClick(f.picker->searchBox(), Qt::Key_Return);
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.picker->quantityBox()->text(), QStringLiteral("7"));
        QCOMPARE(f.picker->searchBox()->selectedText(), QStringLiteral("\"nothing like this\""));
        QVERIFY(f.messages.log.isEmpty());
        // With no rows shown, an addition reaches no editor.
        f.addWithQuantity("2");
        QVERIFY(f.editor.lines.isEmpty());

        // Clearing the search brings back all four products and keeps the quantity "2" that was
        // just typed.
        f.picker->processToolBarCommand("Clear Search Results");
        QCOMPARE(f.shown().size(), 4);
        QCOMPARE(f.picker->quantityBox()->text(), QStringLiteral("2"));
    }

    void recordCommandsOnAnEmptyListSayTheListIsEmpty()
    {
        PickerFixture f;
        f.picker->loadPicker();
        // The three commands differ in case, and each gives message 133 once on the empty list.
        for (const char* command : {"edit", "Copy", "DELETE"})
            f.picker->processToolBarCommand(QString::fromLatin1(command));
        QCOMPARE(f.messages.messageTexts(),
                 (QStringList{MessageText(133), MessageText(133), MessageText(133)}));
    }

    void deletingAProductLeavesTheInvoiceLinesAsTheyWere()
    {
        PickerFixture f;
        const QString key = f.addProduct("P1", "Pencil");
        f.db.exec("INSERT INTO tblInvoiceProduct (InvoiceInternalUniqueID, "
                  "ProductInternalUniqueID, ProductID, BriefDescription, PurchasedQuantity) "
                  "VALUES (5, ?, 'P1', 'Pencil', 2)",
                  {key});
        f.picker->loadPicker();
        // Queues a yes answer for the delete confirmation.
        f.messages.yesNoAnswers << true;
        f.picker->processToolBarCommand("Delete");
        // The product row is deleted while the invoice line that uses it keeps its own copied
        // description.
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 0);
        QCOMPARE(f.db.scalar("SELECT BriefDescription FROM tblInvoiceProduct").toString(),
                 QStringLiteral("Pencil"));
        QVERIFY(f.shown().isEmpty());
    }

    void theIdColumnNarrowsFromNineteenRows()
    {
        PickerFixture f;
        for (int i = 1; i <= 18; ++i)
            f.addProduct(QStringLiteral("P%1").arg(i), QStringLiteral("Item %1").arg(i));
        f.picker->loadPicker();
        // With 18 rows, column 1 is 120 wide, and one more row narrows it to 103.
        QCOMPARE(f.picker->grid()->columnWidth(1), 120);
        f.addProduct("P19", "Item 19");
        f.picker->loadPicker();
        QCOMPARE(f.picker->grid()->columnWidth(1), 103);
    }
};

// Same runner as the editor tests, and the moc include serves the Q_OBJECT class declared here.
QTEST_MAIN(TestProductPicker)
#include "tst_ProductPicker.moc"
