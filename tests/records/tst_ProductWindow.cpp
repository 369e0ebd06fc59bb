/*
 * Qt Test cases that drive the product entry window and the product list through their menu,
 * toolbar and list command handlers against a test database. They check field defaults, validation
 * messages, the rows that get saved and what an opener window is told. Each test first builds a
 * WindowFixture, which sets the program folder, installs a scripted message service and registers
 * the list and product windows. The message service's queued yes/no, file and input answers are
 * consumed in order by the prompts the code under test raises, and its log records every message
 * shown. Controls and actions are found by object name, so the strings passed to box, menu and
 * tool must match those names exactly.
 */
#include "AppGlobals.h"
#include "DataControl.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "OptionsRecord.h"
#include "PickerWindow.h"
#include "ProductWindows.h"
#include "RecordOpeners.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmProductEntryModifier.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Per-test setup and teardown. Its destructor unloads every registered window and resets the
// global options, so no window, message service or default rate carries over into the next test.
struct WindowFixture
{
    TestDatabases db;
    // Initialised after db because members are built in declaration order. The destructor
    // uninstalls it by installing nullptr.
    ScriptedMessageService& messages = ScriptedMessageService::install();

    WindowFixture()
    {
        // Points the program at the test database's folder. pngFile and the tests also write their
        // picture files into this folder.
        setProgramFolder(db.programFolder());
        RegisterListWindows();
        RegisterProductWindows();
    }
    ~WindowFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        // Runs pending deferred deletes so unloaded windows are destroyed now, while the message
        // service is still installed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
        // Tests change default discount, tax and reorder rates on this global, so it is reset to a
        // fresh value.
        OptionsRecord = OptionsRecordData();
    }

    // Inserts a row with a fixed UnitCost of 2.5 and PurchasedQuantity of 3. It returns the
    // highest internal ID, which is taken to be the row just inserted.
    qint64 addProduct(const QString& id, const QString& description, int quantity = 5,
                      const QString& imagePath = QString()) const
    {
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitCost, Quantity, "
                "PurchasedQuantity, ImagePath) VALUES (?, ?, 2.5, ?, 3, ?)",
                {id, description, quantity, imagePath});
        return db.scalar("SELECT MAX(ProductInternalUniqueID) FROM tblProduct").toLongLong();
    }

    // Creates the window by its registry name and hands it to OpenProductEntryModifier. An empty
    // key is used for a new product, and an opener of 0 means no opener window is told of saves or
    // deletions.
    frmProductEntryModifier* open(const QString& action, const QString& key = QString(),
                                  int opener = 0) const
    {
        auto* window = qobject_cast<frmProductEntryModifier*>(
            WindowRegistry::create(frmProductEntryModifier::windowName()));
        OpenProductEntryModifier(key, action, window, opener, false);
        return window;
    }

    // value(0) yields null if no window named frmProductList was registered by ShowStartList.
    ListWindow* productList() const
    {
        ShowStartList("product");
        return qobject_cast<ListWindow*>(WindowRegistry::windowsNamed("frmProductList").value(0));
    }

    // Writes a real 8x8 image, so the window can load and show it as a picture.
    QString pngFile(const QString& name) const
    {
        const QString path = db.programFolder() + QLatin1Char('/') + name;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(path);
        return path;
    }
};

QLineEdit* box(const QWidget* window, const char* name)
{
    return window->findChild<QLineEdit*>(name);
}

// The action is looked up by object name under the window's menu bar, e.g. "Save".
void menu(RecordWindow* window, const char* command)
{
    window->menuBarControl()->findChild<QAction*>(command)->trigger();
}

// Same lookup under the tool bar, where names such as "Save and New" and "Delete Current Product"
// are used.
void tool(RecordWindow* window, const char* command)
{
    window->toolBarControl()->findChild<QAction*>(command)->trigger();
}

// An opener that hears of saves and deletions by its handle.
int openerHandle()
{
    auto* opener = new QWidget;
    // The returned handle is what open passes as the opener, and GetFormByHandle maps it back to
    // this widget.
    return WindowRegistry::registerWindow(opener, "frmInvoiceProductSelectionList");
}

QString reportedKey(int handle)
{
    // The product window is expected to write the saved key into this property, and to clear it on
    // deletion.
    return GetFormByHandle(handle)->property("msCurrentProductInternalUniqueID").toString();
}

} // namespace

class TestProductWindow : public QObject
{
    Q_OBJECT

private slots:
    // P009 already exists, so the suggested ID for the new product is P010. The options' default
    // discount, tax and reorder rates appear in the empty form.
    void aNewProductGetsTheDefaultsAndIsSavedThenUpdated()
    {
        WindowFixture f;
        f.addProduct("P009", "Older");
        OptionsRecord.DefaultProductDiscountRate = 2.5f;
        OptionsRecord.DefaultTaxRate = 8;
        OptionsRecord.DefaultProductReorderLevel = 4;
        const int opener = openerHandle();
        auto* w = f.open("ProductAddNew", QString(), opener);

        QCOMPARE(w->windowTitle(), QStringLiteral("New Product"));
        QCOMPARE(box(w, "txtProductID")->text(), QStringLiteral("P010"));
        QVERIFY(box(w, "txtProductID")->isEnabled());
        QCOMPARE(box(w, "txtDiscountRate")->text(), QStringLiteral("2.5"));
        QCOMPARE(box(w, "txtTaxRate")->text(), QStringLiteral("8"));
        QCOMPARE(box(w, "txtReorderQuantity")->text(), QStringLiteral("4"));
        QCOMPARE(box(w, "txtProductID")->maxLength(), 20);
        QCOMPARE(box(w, "txtUnitCost")->maxLength(), 50);

        box(w, "txtBriefDescription")->setText("Hammer");
        // The thousands separator is accepted: "1,234.50" is stored as 1234.5.
        box(w, "txtUnitPrice")->setText("1,234.50");
        menu(w, "Save");
        QCOMPARE(f.messages.messageTexts(), QStringList());
        const QString key = w->recordKey();
        QVERIFY(!key.isEmpty());
        QCOMPARE(reportedKey(opener), key);
        QCOMPARE(w->windowTitle(), QStringLiteral("Product P010"));
        QCOMPARE(w->action(), QStringLiteral("ProductEdit"));
        QCOMPARE(
            f.db.scalar("SELECT UnitPrice FROM tblProduct WHERE ProductInternalUniqueID = ?", {key})
                .toDouble(),
            1234.5);
        // A new product saves PurchasedQuantity as 0, unlike the 3 that addProduct writes for the
        // existing row.
        QCOMPARE(f.db.scalar("SELECT PurchasedQuantity FROM tblProduct WHERE "
                             "ProductInternalUniqueID = ?",
                             {key})
                     .toInt(),
                 0);
        QCOMPARE(box(w, "txtQuantity")->text(), QStringLiteral("1"));

        // A second save updates the same row: its own ID is no clash.
        box(w, "txtUnitCost")->setText("3");
        menu(w, "Save");
        QCOMPARE(f.messages.messageTexts(), QStringList());
        // Two rows means P009 plus the one updated in place, not a third insert.
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 2);
        QCOMPARE(
            f.db.scalar("SELECT UnitCost FROM tblProduct WHERE ProductInternalUniqueID = ?", {key})
                .toDouble(),
            3.0);
    }

    // A save is refused because the reorder quantity "x" is not numeric. The blank discount rate
    // is still filled with "0" and the empty quantity with "1", and the typed description is kept.
    void aRefusedSaveShowsItsMessageAndKeepsTheFills()
    {
        WindowFixture f;
        f.addProduct("P001", "Taken");
        auto* w = f.open("ProductAddNew");
        box(w, "txtBriefDescription")->setText("Widget");
        box(w, "txtDiscountRate")->clear();
        box(w, "txtReorderQuantity")->setText("x");
        tool(w, "Save and New");
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{"The field \"Reorder Quantity\" can contain numeric value only.  "
                             "Please input numeric value."});
        QCOMPARE(box(w, "txtDiscountRate")->text(), QStringLiteral("0"));
        QCOMPARE(box(w, "txtQuantity")->text(), QStringLiteral("1"));
        QCOMPARE(box(w, "txtBriefDescription")->text(), QStringLiteral("Widget"));

        box(w, "txtReorderQuantity")->setText("0");
        // Padding and lower case still clash with the existing P001, so the ID is compared trimmed
        // and without regard to case.
        box(w, "txtProductID")->setText(" p001 ");
        menu(w, "Save");
        QCOMPARE(f.messages.messageTexts().last(),
                 QStringLiteral("The Product ID used is found in the database.  Please input "
                                "another Product ID."));
        // After the refused save the window stays in add mode and no row is added.
        QCOMPARE(w->action(), QStringLiteral("ProductAddNew"));
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 1);
    }

    // Reads a row whose ImagePath does not exist and whose Quantity is 0. UnitCost 2.5 is shown
    // with two decimals, a zero quantity is drawn in red and the picture label reports the missing
    // file.
    void anEditedProductShowsItsStockPictureAndSupplier()
    {
        WindowFixture f;
        const QString missing = f.db.programFolder() + "/moved/away.png";
        const qint64 key = f.addProduct("P001", "Anvil", 0, missing);
        f.db.exec("UPDATE tblProduct SET SupplierInternalUniqueID = 4, SupplierName = 'Acme'");
        auto* w = f.open("ProductEdit", QString::number(key));

        QCOMPARE(w->windowTitle(), QStringLiteral("Product P001"));
        QVERIFY(!box(w, "txtProductID")->isEnabled());
        QCOMPARE(box(w, "txtUnitCost")->text(), QStringLiteral("2.50"));
        QCOMPARE(box(w, "txtPurchasedQuantity")->text(), QStringLiteral("3"));
        QCOMPARE(box(w, "txtSupplier")->text(), QStringLiteral("Acme"));
        QCOMPARE(w->supplierKey(), QStringLiteral("4"));
        QCOMPARE(box(w, "txtQuantity")->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(w->findChild<QLabel*>("lblProductImage")->text(),
                 QStringLiteral("Image not found"));
        QCOMPARE(w->picturePath(), missing);

        // Saved, the missing path is written back unchanged.
        box(w, "txtColor")->setText("Grey");
        menu(w, "Save");
        // Concatenating the two columns checks ImagePath and Color with a single scalar query.
        QCOMPARE(f.db.scalar("SELECT ImagePath || Color FROM tblProduct").toString(),
                 missing + "Grey");

        // Bolt has quantity 1, so its quantity text is not red.
        f.addProduct("P002", "Bolt", 1);
        auto* bolt = f.open("ProductEdit", f.db.scalar("SELECT MAX(ProductInternalUniqueID) "
                                                       "FROM tblProduct")
                                               .toString());
        QVERIFY(box(bolt, "txtQuantity")->palette().color(QPalette::Text) != QColor(255, 0, 0));
    }

    // Copying A001 suggests A002, resets the purchased quantity to 0 and keeps the source's
    // picture and quantity. The copy has no record key until it is saved.
    void aCopyStartsUnsoldAndLeavesItsSourceAlone()
    {
        WindowFixture f;
        const QString picture = f.pngFile("anvil.png");
        const qint64 source = f.addProduct("A001", "Anvil", 6, picture);
        auto* w = f.open("ProductCopy", QString::number(source));
        QCOMPARE(w->windowTitle(), QStringLiteral("New Product Copy"));
        QCOMPARE(box(w, "txtProductID")->text(), QStringLiteral("A002"));
        QCOMPARE(box(w, "txtPurchasedQuantity")->text(), QStringLiteral("0"));
        QCOMPARE(box(w, "txtBriefDescription")->text(), QStringLiteral("Anvil"));
        QVERIFY(w->showsPicture());
        QCOMPARE(w->recordKey(), QString());

        // An empty record key makes the history request answer with a message instead of looking
        // anything up.
        w->ShowTransactionHistory(w->recordKey(), box(w, "txtBriefDescription")->text());
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{"This is a newly created product and no transaction record is "
                             "associated."});

        w->findChild<QPushButton*>("cmdClearProductImage")->click();
        QVERIFY(!w->showsPicture());
        tool(w, "Save and Close");
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 2);
        // The cleared picture is saved as an empty path for the copy, while Quantity 6 carries
        // over from the source.
        QCOMPARE(f.db.scalar("SELECT ImagePath || '|' || PurchasedQuantity || '|' || Quantity "
                             "FROM tblProduct WHERE ProductID = 'A002'")
                     .toString(),
                 QStringLiteral("|0|6"));
        // The source row keeps its picture and its PurchasedQuantity of 3.
        QCOMPARE(f.db.scalar("SELECT ImagePath || '|' || PurchasedQuantity FROM tblProduct "
                             "WHERE ProductID = 'A001'")
                     .toString(),
                 picture + "|3");
    }

    // After Save and New the next ID (N1 to N2) is suggested, but the other fields stay blank even
    // though DefaultTaxRate is 8.
    void saveAndNewStartsAnEmptyProduct()
    {
        WindowFixture f;
        OptionsRecord.DefaultTaxRate = 8;
        auto* w = f.open("ProductAddNew");
        box(w, "txtBriefDescription")->setText("First");
        box(w, "txtProductID")->setText("N1");
        tool(w, "Save and New");
        QCOMPARE(w->windowTitle(), QStringLiteral("New Product"));
        QCOMPARE(w->recordKey(), QString());
        QCOMPARE(box(w, "txtProductID")->text(), QStringLiteral("N2"));
        for (const char* name : {"txtBriefDescription", "txtTaxRate", "txtDiscountRate",
                                 "txtReorderQuantity", "txtPurchasedQuantity", "txtQuantity"})
            QVERIFY2(box(w, name)->text().isEmpty(), name);

        box(w, "txtBriefDescription")->setText("Second");
        menu(w, "Save");
        // Blank tax and reorder fields are stored as 0.
        QCOMPARE(f.db.scalar("SELECT TaxRate || '|' || ReorderQuantity FROM tblProduct WHERE "
                             "ProductID = 'N2'")
                     .toString(),
                 QStringLiteral("0|0"));
    }

    void deletingTellsTheOpenerAndCloses()
    {
        WindowFixture f;
        const qint64 key = f.addProduct("D1", "Doomed");
        const int opener = openerHandle();
        GetFormByHandle(opener)->setProperty("msCurrentProductInternalUniqueID",
                                             QString::number(key));
        // QPointer is used because a confirmed deletion destroys the window; it then reads as null
        // instead of dangling.
        QPointer<frmProductEntryModifier> w = f.open("ProductEdit", QString::number(key), opener);
        // The first confirmation is answered no, so the row survives. The yes queued afterwards
        // deletes it, clears the opener's property and closes the window.
        f.messages.yesNoAnswers << false;
        tool(w, "Delete Current Product");
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 1);

        f.messages.yesNoAnswers << true;
        menu(w, "Delete Current Product");
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 0);
        QCOMPARE(reportedKey(opener), QString());
        QCOMPARE(WindowRegistry::windowsNamed(frmProductEntryModifier::windowName()).size(), 0);
    }

    void theChosenSupplierIsKeptWithACopyOfItsName()
    {
        WindowFixture f;
        f.db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES ('S1', 'Acme')");
        f.db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES ('S2', 'Bolts Ltd')");
        auto* w = f.open("ProductAddNew");

        // Cancelled on a product without a supplier: nothing changes.
        QTimer::singleShot(0, [] {
            QApplication::activeModalWidget()->findChild<QPushButton*>("cmdCancel")->click();
        });
        w->findChild<QPushButton*>("cmdSelectSupplier")->click();
        QCOMPARE(box(w, "txtSupplier")->text(), QString());
        QCOMPARE(w->supplierKey(), QString());

        // The second supplier chosen in the picker.
        QTimer::singleShot(0, [] {
            auto* picker = qobject_cast<PickerWindow*>(QApplication::activeModalWidget());
            // Row 1 is the second supplier listed, which the following checks expect to be Bolts
            // Ltd.
            picker->grid()->selectRow(1);
            picker->findChild<QPushButton*>("cmdSelectSupplier")->click();
        });
        w->cmdSelectSupplier_Click();
        QCOMPARE(box(w, "txtSupplier")->text(), QStringLiteral("Bolts Ltd"));
        const QString bolts =
            f.db.scalar("SELECT SupplierInternalUniqueID FROM tblSupplier WHERE SupplierID = 'S2'")
                .toString();
        QCOMPARE(w->supplierKey(), bolts);

        // A cancel now keeps the supplier and reads its name again.
        f.db.exec("UPDATE tblSupplier SET SupplierName = 'Bolts and Nuts' WHERE SupplierID = 'S2'");
        // An empty key acts as a cancel. The chosen supplier is kept and its name is read again
        // from tblSupplier, which picks up the rename.
        w->chooseSupplier(QString());
        QCOMPARE(box(w, "txtSupplier")->text(), QStringLiteral("Bolts and Nuts"));
        QCOMPARE(w->supplierKey(), bolts);

        box(w, "txtBriefDescription")->setText("Nut");
        box(w, "txtProductID")->setText("N1");
        menu(w, "Save");
        // The product stores the supplier's internal ID alongside a copy of the name as it was at
        // save time.
        QCOMPARE(f.db.scalar("SELECT SupplierInternalUniqueID || '|' || SupplierName FROM "
                             "tblProduct")
                     .toString(),
                 bolts + "|Bolts and Nuts");
    }

    void loadingAPictureShowsItOrKeepsThePreviousOne()
    {
        WindowFixture f;
        auto* w = f.open("ProductAddNew");
        const QString picture = f.pngFile("widget.png");
        QFile notAPicture(f.db.programFolder() + "/readme.gif");
        QVERIFY(notAPicture.open(QIODevice::WriteOnly));
        notAPicture.write("text");
        notAPicture.close();

        // Three file answers are queued: a valid picture, a text file named .gif, and an empty
        // answer for a cancelled dialog.
        f.messages.fileAnswers << picture << notAPicture.fileName() << QString();
        auto* load = w->findChild<QPushButton*>("cmdLoadProductImage");
        load->click();
        QVERIFY(w->showsPicture());
        QCOMPARE(w->picturePath(), picture);
        // The unreadable file raises exactly one message and the earlier picture stays shown.
        load->click();
        QCOMPARE(f.messages.messageTexts().size(), 1);
        QCOMPARE(w->picturePath(), picture);
        QVERIFY(w->showsPicture());
        // The empty answer leaves the path unchanged without another message.
        load->click();
        QCOMPARE(w->picturePath(), picture);

        box(w, "txtBriefDescription")->setText("Widget");
        box(w, "txtProductID")->setText("W1");
        menu(w, "Save");
        QCOMPARE(f.db.scalar("SELECT ImagePath FROM tblProduct").toString(), picture);
    }

    // Runs the list's command handlers directly with an empty call. Opening on an empty list
    // reports that there is no product.
    void theProductListOpensCopiesAndDeletesProducts()
    {
        WindowFixture f;
        ListWindow* list = f.productList();
        QVERIFY(list);
        ListCommandRegistry::handler("ProcessOpenRecordCommand", "frmProductList")(*list, {});
        QCOMPARE(f.messages.messageTexts().last(),
                 QStringLiteral("The product list contains no product item."));

        const qint64 anvil = f.addProduct("A1", "Anvil");
        f.addProduct("B1", "Bolt");
        list->activateList();
        list->setCurrentKey(QString::number(anvil));
        // After re-sorting, the current key is still Anvil's, so the open command acts on A1.
        list->reSort();
        ListCommandRegistry::handler("ProcessOpenRecordCommand", "frmProductList")(*list, {});
        QList<QWidget*> windows = WindowRegistry::windowsNamed("frmProductEntryModifier");
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->windowTitle(), QStringLiteral("Product A1"));
        QCOMPARE(list->currentKey(), QString::number(anvil));

        // Open once more: refused; copied: allowed; deleted: refused while open.
        ListCommandRegistry::handler("ProcessOpenRecordCommand", "frmProductList")(*list, {});
        QCOMPARE(f.messages.messageTexts().last(),
                 QStringLiteral("The selected product has already been opened."));
        ListCommandRegistry::handler("ProcessCopyRecordCommand", "frmProductList")(*list, {});
        QCOMPARE(WindowRegistry::windowsNamed("frmProductEntryModifier").size(), 2);
        ListCommandRegistry::handler("ProcessDeleteRecordCommand", "frmProductList")(*list, {});
        QCOMPARE(f.messages.messageTexts().last(),
                 QStringLiteral("The selected product is opened.  To delete it, please click "
                                "the \"Delete\" button of this opened record."));

        // By ID: open refused with the code title, an unknown ID not found.
        f.messages.inputAnswers << "a1"
                                << "Z\"9" << QString();
        ListCommandRegistry::Call call;
        call.action = "ProductEdit";
        const auto byId =
            ListCommandRegistry::handler("ProcessOpenRecordByIDCommand", "frmProductList");
        byId(*list, call);
        // The refusal for an already open product carries this code in its title.
        QCOMPARE(f.messages.log.last().title, QStringLiteral("Message Code : 134"));
        byId(*list, call);
        QCOMPARE(f.messages.messageTexts().last(),
                 QStringLiteral("The product cannot be found in the database.  Please check if "
                                "the correct id is input and try again."));
        const int shown = f.messages.log.size();
        byId(*list, call);
        // The empty answer still adds exactly one log entry.
        QCOMPARE(f.messages.log.size(), shown + 1);

        // The windows are unloaded first because deleting an open product is refused.
        for (QWidget* w : WindowRegistry::windowsNamed("frmProductEntryModifier"))
            WindowRegistry::unload(w);
        // The padded " B1 " is trimmed before lookup, and the queued yes confirms the deletion.
        // The list then drops the row from its data.
        f.messages.inputAnswers << " B1 ";
        f.messages.yesNoAnswers << true;
        ListCommandRegistry::handler("ProcessDeleteRecordByIDCommand", "frmProductList")(*list, {});
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct WHERE ProductID = 'B1'").toInt(), 0);
        QCOMPARE(list->dataControl()->recordCount(), 1);

        // The delete command acts on the list's current row, the remaining A1.
        f.messages.yesNoAnswers << true;
        ListCommandRegistry::handler("ProcessDeleteRecordCommand", "frmProductList")(*list, {});
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 0);
        QCOMPARE(list->dataControl()->recordCount(), 0);
    }

    // A product started from the list remembers the list's handle. After saving, it becomes the
    // list's current row, and the suggested ID A2 follows A1.
    void aNewProductFromTheListComesBackAsItsCurrentRow()
    {
        WindowFixture f;
        f.addProduct("A1", "Anvil");
        ListWindow* list = f.productList();
        ListCommandRegistry::handler("ProcessNewRecordCommand", "frmProductList")(*list, {});
        auto* w = qobject_cast<frmProductEntryModifier*>(
            WindowRegistry::windowsNamed("frmProductEntryModifier").value(0));
        QVERIFY(w);
        QCOMPARE(w->listHandle(), list->handle());
        box(w, "txtBriefDescription")->setText("Zinc");
        menu(w, "Save");
        QCOMPARE(list->currentKey(), w->recordKey());
        list->activateList();
        // Column 1 of the list's data holds the product ID.
        QCOMPARE(list->dataControl()->currentText(1), QStringLiteral("A2"));
    }
};

QTEST_MAIN(TestProductWindow)
#include "tst_ProductWindow.moc"
