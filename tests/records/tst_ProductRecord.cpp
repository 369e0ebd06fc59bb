/*
 * Tests ProductRecord's validation, insert, load, update and remove against a TestDatabases SQLite
 * database, along with ProductPicture's file reading and picker. validProduct builds a record that
 * passes every check; each test changes one or a few fields and then reads the results back with
 * direct SQL. validate, insert and update return a DbResult that is dereferenced with * to get
 * either ProductRecord::Ok (0 in the data rows) or the number of the first failing message. Tests
 * that change OptionsRecord reset it to OptionsRecordData before comparing.
 */
#include "AppGlobals.h"
#include "OptionsRecord.h"
#include "ProductPicture.h"
#include "ProductRecord.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace {

// A product that passes every check.
ProductRecord validProduct(const QString& id = QStringLiteral("P-001"))
{
    // Every field holds text as a user would type it into the boxes; purchasedQuantity is left
    // empty.
    ProductRecord r;
    r.productId = id;
    r.briefDescription = QStringLiteral("Widget");
    r.unitCost = QStringLiteral("1.50");
    r.unitPrice = QStringLiteral("2.75");
    r.discountRate = QStringLiteral("5");
    r.taxRate = QStringLiteral("10");
    r.quantity = QStringLiteral("10");
    r.reorderQuantity = QStringLiteral("3");
    return r;
}

// Inserts the record as a new product with no previous ID and returns the key written through the
// out pointer. The key starts at 0, so a caller's key > 0 check fails when nothing was written. A
// database error or a refusal is logged with qWarning so the failing check has a visible cause.
qint64 insertProduct(ProductRecord& r)
{
    qint64 key = 0;
    const DbResult<int> result = r.insert(QStringLiteral("ProductAddNew"), QString(), &key);
    // DbResult converts to false on a database error, whose text comes from error(); otherwise
    // *result is the validation outcome.
    if (!result)
        qWarning("insert failed: %s", qPrintable(result.error()));
    else if (*result != ProductRecord::Ok)
        qWarning("insert refused with %d", *result);
    return key;
}

} // namespace

class TestProductRecord : public QObject
{
    Q_OBJECT

private slots:
    // Each row puts one text into one field of a valid product and gives the expected message
    // number, with 0 meaning the record still passes.
    void validationRefusesWithTheFirstFailingMessage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("message");
        QTest::newRow("description empty") << "brief"
                                           << "" << 108;
        QTest::newRow("description of blanks") << "brief"
                                               << "   " << 108;
        QTest::newRow("id empty") << "id"
                                  << "" << 109;
        QTest::newRow("id of blanks") << "id"
                                      << "  " << 109;
        QTest::newRow("cost not a number") << "cost"
                                           << "abc" << 111;
        // Blanks alone are not treated as empty: an empty cost is filled with 0 and passes (see
        // the next test), but "  " gives 111.
        QTest::newRow("cost of blanks") << "cost"
                                        << "  " << 111;
        // -0.4 fails just like -0.6, so the sign is tested on the unrounded value.
        QTest::newRow("cost -0.4") << "cost"
                                   << "-0.4" << 111;
        QTest::newRow("cost -0.6") << "cost"
                                   << "-0.6" << 111;
        QTest::newRow("cost 0") << "cost"
                                << "0" << 0;
        QTest::newRow("price negative") << "price"
                                        << "-1" << 112;
        // 3000000000 is above 2147483647, the largest 32-bit signed int, and gives 902 rather than
        // a range message.
        QTest::newRow("price 3000000000") << "price"
                                          << "3000000000" << 902;
        QTest::newRow("price far too big") << "price"
                                           << "99999999999999999999" << 902;
        QTest::newRow("discount 0") << "discount"
                                    << "0" << 0;
        QTest::newRow("discount 100") << "discount"
                                      << "100" << 0;
        // 100.4 is refused like 100.6, so a rate is not rounded before the 0 to 100 test.
        QTest::newRow("discount 100.4") << "discount"
                                        << "100.4" << 114;
        QTest::newRow("discount 100.6") << "discount"
                                        << "100.6" << 114;
        QTest::newRow("discount -0.6") << "discount"
                                       << "-0.6" << 114;
        QTest::newRow("discount text") << "discount"
                                       << "ten" << 114;
        QTest::newRow("tax negative") << "tax"
                                      << "-2" << 115;
        // Negative stock passes, so back-ordered quantities are allowed.
        QTest::newRow("stock back-ordered") << "quantity"
                                            << "-5" << 0;
        QTest::newRow("stock text") << "quantity"
                                    << "many" << 201;
        // 2147483648 is one past the 32-bit signed maximum.
        QTest::newRow("stock too big") << "quantity"
                                       << "2147483648" << 902;
        QTest::newRow("sold text") << "sold"
                                   << "x" << 201;
        QTest::newRow("reorder text") << "reorder"
                                      << "x" << 202;
        QTest::newRow("reorder negative") << "reorder"
                                          << "-3" << 0;
        // With the default symbols the comma is a thousands separator, so this reads as 1234.5.
        QTest::newRow("grouped amount") << "cost"
                                        << "1,234.50" << 0;
    }
    void validationRefusesWithTheFirstFailingMessage()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, message);
        TestDatabases db;
        QVERIFY(db.isValid());
        ProductRecord r = validProduct();
        // Maps each row's field name to the member it edits. value() returns nullptr for an
        // unknown name, so every row must use a key listed here.
        const QHash<QString, QString*> boxes = {
            {"brief", &r.briefDescription}, {"id", &r.productId},
            {"cost", &r.unitCost},          {"price", &r.unitPrice},
            {"discount", &r.discountRate},  {"tax", &r.taxRate},
            {"quantity", &r.quantity},      {"sold", &r.purchasedQuantity},
            {"reorder", &r.reorderQuantity}};
        *boxes.value(field) = text;
        QCOMPARE(*r.validate(QStringLiteral("ProductAddNew"), QString()), message);
    }

    // Validation fills empty numeric fields in the record itself as it goes: costs, prices and
    // rates become "0" and quantity becomes "1", while purchasedQuantity stays empty. These fills
    // stay even though the later reorder check fails with 202. On insert, the empty purchased and
    // reorder quantities are stored as 0.
    void emptyNumbersAreFilledAndStayFilledWhenALaterCheckFails()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        ProductRecord r = validProduct();
        r.unitCost.clear();
        r.unitPrice.clear();
        r.discountRate.clear();
        r.taxRate.clear();
        r.quantity.clear();
        r.reorderQuantity = QStringLiteral("lots");
        QCOMPARE(*r.validate(QStringLiteral("ProductAddNew"), QString()), 202);
        QCOMPARE(r.unitCost, QStringLiteral("0"));
        QCOMPARE(r.unitPrice, QStringLiteral("0"));
        QCOMPARE(r.discountRate, QStringLiteral("0"));
        QCOMPARE(r.taxRate, QStringLiteral("0"));
        QCOMPARE(r.quantity, QStringLiteral("1"));
        QCOMPARE(r.purchasedQuantity, QString());

        r.reorderQuantity.clear();
        const qint64 key = insertProduct(r);
        QVERIFY(key > 0);
        QCOMPARE(
            db.scalar("SELECT Quantity FROM tblProduct WHERE ProductInternalUniqueID = ?", {key})
                .toInt(),
            1);
        QCOMPARE(db.scalar("SELECT PurchasedQuantity FROM tblProduct").toInt(), 0);
        QCOMPARE(db.scalar("SELECT ReorderQuantity FROM tblProduct").toInt(), 0);
    }

    // With comma as the decimal symbol and dot as the thousands symbol, "1.234,5" is stored as the
    // real 1234.5 and "2.000" as 2000. OptionsRecord is reset right after the insert, so load
    // formats with the default symbols: amounts with grouping and two decimals, and the discount
    // rate without padding.
    void amountsAreStoredAsNumbersWithTheSettingsSymbols()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        OptionsRecord.DecimalSymbol = QStringLiteral(",");
        OptionsRecord.ThousandSymbol = QStringLiteral(".");
        ProductRecord r = validProduct();
        r.unitCost = QStringLiteral("1.234,5");
        r.unitPrice = QStringLiteral("2.000");
        r.discountRate = QStringLiteral("7,5");
        const qint64 key = insertProduct(r);
        OptionsRecord = OptionsRecordData();
        QVERIFY(key > 0);
        // typeof shows that a REAL value is stored, not the typed text.
        QCOMPARE(db.scalar("SELECT typeof(UnitCost) FROM tblProduct").toString(),
                 QStringLiteral("real"));
        QCOMPARE(db.scalar("SELECT UnitCost FROM tblProduct").toDouble(), 1234.5);
        QCOMPARE(db.scalar("SELECT UnitPrice FROM tblProduct").toDouble(), 2000.0);
        QCOMPARE(db.scalar("SELECT DiscountRate FROM tblProduct").toDouble(), 7.5);

        // Shown back with the default symbols, amounts with two decimals.
        const std::optional<ProductRecord> loaded =
            *ProductRecord::load(QString::number(key), false);
        QVERIFY(loaded);
        QCOMPARE(loaded->unitCost, QStringLiteral("1,234.50"));
        QCOMPARE(loaded->unitPrice, QStringLiteral("2,000.00"));
        QCOMPARE(loaded->discountRate, QStringLiteral("7.5"));
    }

    // A four-decimal cost loads as 0.1234 rather than 0.12, so the two-decimal display pads short
    // values but does not cut longer ones. The update then writes the same value back.
    void amountsWithFourDecimalsSurviveALoadAndSave()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        ProductRecord r = validProduct();
        r.unitCost = QStringLiteral("0.1234");
        const qint64 key = insertProduct(r);
        QVERIFY(key > 0);
        std::optional<ProductRecord> loaded = *ProductRecord::load(QString::number(key), false);
        QVERIFY(loaded);
        QCOMPARE(loaded->unitCost, QStringLiteral("0.1234"));
        QCOMPARE(
            *loaded->update(QStringLiteral("ProductEdit"), QString::number(key), loaded->productId),
            ProductRecord::Ok);
        QCOMPARE(db.scalar("SELECT UnitCost FROM tblProduct").toDouble(), 0.1234);
    }

    // The clash check trims blanks and folds case, non-ASCII letters included (äPFEL against
    // Äpfel). In ProductCopy mode a clash is still reported even when the typed ID matches the
    // previous ID argument. An ID containing double quotes passes.
    void aProductIdInUseIsRefusedWithoutRegardToCase()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        QVERIFY(db.exec("INSERT INTO tblProduct (ProductID, BriefDescription) VALUES (?, ?)",
                        {"ABC-1", "First"}));
        QVERIFY(db.exec("INSERT INTO tblProduct (ProductID, BriefDescription) VALUES (?, ?)",
                        {"Äpfel", "Apples"}));
        const qint64 abc = db.scalar("SELECT ProductInternalUniqueID FROM tblProduct WHERE "
                                     "ProductID = 'ABC-1'")
                               .toLongLong();

        ProductRecord r = validProduct(QStringLiteral("  abc-1 "));
        QCOMPARE(*r.validate(QStringLiteral("ProductAddNew"), QString()), 110);
        r.productId = QStringLiteral("äPFEL");
        QCOMPARE(*r.validate(QStringLiteral("ProductCopy"), QStringLiteral("äpfel")), 110);
        r.productId = QStringLiteral("with \"quote\"");
        QCOMPARE(*r.validate(QStringLiteral("ProductAddNew"), QString()), ProductRecord::Ok);

        // An edited product that keeps its ID in another case is no clash and
        // stores the ID as newly typed; taking another product's ID is.
        std::optional<ProductRecord> edited = *ProductRecord::load(QString::number(abc), false);
        QVERIFY(edited);
        edited->productId = QStringLiteral("abc-1 ");
        // The third argument is the ID as last stored. Retyping the product's own ID in another
        // case with a trailing blank is no clash, and the trimmed new spelling abc-1 is stored.
        QCOMPARE(*edited->update(QStringLiteral("ProductEdit"), QString::number(abc),
                                 QStringLiteral("ABC-1")),
                 ProductRecord::Ok);
        QCOMPARE(
            db.scalar("SELECT ProductID FROM tblProduct WHERE ProductInternalUniqueID = ?", {abc})
                .toString(),
            QStringLiteral("abc-1"));
        edited->productId = QStringLiteral("ÄPFEL");
        // The third argument is now abc-1, the spelling just stored, and ÄPFEL belongs to the
        // other row.
        QCOMPARE(*edited->update(QStringLiteral("ProductEdit"), QString::number(abc),
                                 QStringLiteral("abc-1")),
                 110);
    }

    // Insert trims the ID in the record itself (P-7) and stores the detailed description trimmed,
    // while the image path keeps its leading blank. Load formats the cost with two decimals and
    // gives purchasedQuantity "0".
    void insertLoadAndUpdateRoundTrip()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        ProductRecord r = validProduct(QStringLiteral("  P-7  "));
        r.detailedDescription = QStringLiteral(" long text ");
        r.imagePath = QStringLiteral(" /pictures/widget.png");
        r.category = QStringLiteral("Tools");
        r.subcategory = QStringLiteral("Hand");
        r.color = QStringLiteral("Red");
        r.productSize = QStringLiteral("XL");
        r.others = QStringLiteral("note");
        r.supplierName = QStringLiteral("Acme");
        r.supplierKey = QStringLiteral("42");
        const qint64 key = insertProduct(r);
        QVERIFY(key > 0);
        QCOMPARE(r.productId, QStringLiteral("P-7"));

        std::optional<ProductRecord> loaded = *ProductRecord::load(QString::number(key), false);
        QVERIFY(loaded);
        QCOMPARE(loaded->productId, QStringLiteral("P-7"));
        QCOMPARE(loaded->detailedDescription, QStringLiteral("long text"));
        QCOMPARE(loaded->imagePath, QStringLiteral(" /pictures/widget.png"));
        QCOMPARE(loaded->unitCost, QStringLiteral("1.50"));
        QCOMPARE(loaded->quantity, QStringLiteral("10"));
        QCOMPARE(loaded->purchasedQuantity, QStringLiteral("0"));
        QCOMPARE(loaded->supplierKey, QStringLiteral("42"));
        QCOMPARE(loaded->supplierName, QStringLiteral("Acme"));
        QCOMPARE(loaded->others, QStringLiteral("note"));

        // A blank supplier box keeps the stored supplier key.
        loaded->supplierName.clear();
        loaded->supplierKey = QStringLiteral("7");
        loaded->unitPrice = QStringLiteral("3");
        QCOMPARE(*loaded->update(QStringLiteral("ProductEdit"), QString::number(key),
                                 QStringLiteral("P-7")),
                 ProductRecord::Ok);
        // SupplierInternalUniqueID stays 42 even though supplierKey was changed to 7.
        QCOMPARE(db.scalar("SELECT SupplierInternalUniqueID FROM tblProduct").toInt(), 42);
        QCOMPARE(db.scalar("SELECT UnitPrice FROM tblProduct").toDouble(), 3.0);
        // update also reformats unitPrice in the record, so "3" becomes "3.00".
        QCOMPARE(loaded->unitPrice, QStringLiteral("3.00"));

        // Without a supplier name a new product gets no supplier key.
        ProductRecord plain = validProduct(QStringLiteral("P-8"));
        plain.supplierKey = QStringLiteral("42");
        const qint64 plainKey = insertProduct(plain);
        QVERIFY(db.scalar("SELECT SupplierInternalUniqueID IS NULL FROM tblProduct WHERE "
                          "ProductInternalUniqueID = ?",
                          {plainKey})
                    .toBool());
    }

    // Loading with the copy flag gives purchasedQuantity "0" and clears loadedQuantity, while
    // keeping the stock, image path and supplier. Inserting under A2 adds a second row and leaves
    // A1's PurchasedQuantity at 9.
    void aCopyShowsNoSoldQuantityAndBecomesANewRow()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        QVERIFY(db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, Quantity, "
                        "PurchasedQuantity, ImagePath, SupplierInternalUniqueID, SupplierName) "
                        "VALUES ('A1', 'Anvil', 4, 9, '/x.png', 3, 'Acme')"));
        const QString source =
            db.scalar("SELECT ProductInternalUniqueID FROM tblProduct").toString();
        std::optional<ProductRecord> copy = *ProductRecord::load(source, true);
        QVERIFY(copy);
        QCOMPARE(copy->purchasedQuantity, QStringLiteral("0"));
        QCOMPARE(copy->quantity, QStringLiteral("4"));
        QVERIFY(!copy->loadedQuantity);
        copy->productId = QStringLiteral("A2");
        qint64 key = 0;
        const DbResult<int> result =
            copy->insert(QStringLiteral("ProductCopy"), QStringLiteral("A2"), &key);
        QVERIFY(result && *result == ProductRecord::Ok);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 2);
        QCOMPARE(
            db.scalar("SELECT PurchasedQuantity FROM tblProduct WHERE ProductID = 'A2'").toInt(),
            0);
        // Joining the three columns checks them in one query: "/x.png", then 3, then "Acme".
        QCOMPARE(db.scalar("SELECT ImagePath || SupplierInternalUniqueID || SupplierName FROM "
                           "tblProduct WHERE ProductID = 'A2'")
                     .toString(),
                 QStringLiteral("/x.png3Acme"));
        QCOMPARE(
            db.scalar("SELECT PurchasedQuantity FROM tblProduct WHERE ProductID = 'A1'").toInt(),
            9);
    }

    // An invoice saved while the product window was open moved the stock;
    // the product's save adds the user's change on top and leaves the sold
    // quantity to the invoices.
    void anUpdateKeepsStockMovedMeanwhile()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        QVERIFY(db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, Quantity, "
                        "PurchasedQuantity) VALUES ('S1', 'Screw', 10, 2)"));
        const QString key = db.scalar("SELECT ProductInternalUniqueID FROM tblProduct").toString();
        std::optional<ProductRecord> shown = *ProductRecord::load(key, false);
        QVERIFY(shown);
        QVERIFY(db.exec("UPDATE tblProduct SET Quantity = 7, PurchasedQuantity = 5"));

        // Worked numbers: the row loaded with 10 and 12 is typed, a change of +2. The row
        // meanwhile holds 7, so 7 + 2 = 9 is written, and PurchasedQuantity keeps the 5 set from
        // outside.
        shown->quantity = QStringLiteral("12");
        QCOMPARE(*shown->update(QStringLiteral("ProductEdit"), key, QStringLiteral("S1")),
                 ProductRecord::Ok);
        QCOMPARE(db.scalar("SELECT Quantity FROM tblProduct").toInt(), 9);
        QCOMPARE(db.scalar("SELECT PurchasedQuantity FROM tblProduct").toInt(), 5);
        QCOMPARE(shown->quantity, QStringLiteral("9"));
        QCOMPARE(shown->purchasedQuantity, QStringLiteral("5"));

        // Saved again unchanged, nothing moves.
        QCOMPARE(*shown->update(QStringLiteral("ProductEdit"), key, QStringLiteral("S1")),
                 ProductRecord::Ok);
        // The record's baseline is now 9, so an unchanged 9 adds nothing.
        QCOMPARE(db.scalar("SELECT Quantity FROM tblProduct").toInt(), 9);
    }

    // An update of a removed row returns MissingRow. remove with an empty key returns false, and
    // load of a removed or empty key gives an empty optional.
    void anUpdateOfADeletedRowReportsIt()
    {
        TestDatabases db;
        QVERIFY(db.isValid());
        ProductRecord r = validProduct();
        const qint64 key = insertProduct(r);
        QVERIFY(ProductRecord::remove(QString::number(key)));
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM tblProduct").toInt(), 0);
        QCOMPARE(*r.update(QStringLiteral("ProductEdit"), QString::number(key), r.productId),
                 ProductRecord::MissingRow);
        QVERIFY(!ProductRecord::remove(QString()));
        // The outer * unwraps the DbResult, and ! tests the optional inside it.
        QVERIFY(!*ProductRecord::load(QString::number(key), false));
        QVERIFY(!*ProductRecord::load(QString(), false));
    }

    // withDefaults takes the discount, tax and reorder level from OptionsRecord and writes them as
    // short text, so 0.1f shows as "0.1" without float noise; both quantities stay empty.
    // OptionsRecord is reset before the comparisons because a failing QCOMPARE returns early and
    // would otherwise leave the changed settings for later slots.
    void defaultsComeFromTheSettings()
    {
        OptionsRecord.DefaultProductDiscountRate = 7.5f;
        OptionsRecord.DefaultTaxRate = 0.1f;
        OptionsRecord.DefaultProductReorderLevel = 12;
        const ProductRecord r = ProductRecord::withDefaults();
        OptionsRecord = OptionsRecordData();
        QCOMPARE(r.discountRate, QStringLiteral("7.5"));
        QCOMPARE(r.taxRate, QStringLiteral("0.1"));
        QCOMPARE(r.reorderQuantity, QStringLiteral("12"));
        QVERIFY(r.quantity.isEmpty());
        QVERIFY(r.purchasedQuantity.isEmpty());
    }

    // Stock below 1 is low, 0.5 included. An empty text or one that is not a number is low too,
    // and "1,000" reads as 1000 with grouping.
    void lowStockIsBelowOneOrNoNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("low");
        QTest::newRow("-5") << "-5" << true;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("0.5") << "0.5" << true;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("1,000") << "1,000" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("text") << "n/a" << true;
    }
    void lowStockIsBelowOneOrNoNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, low);
        QCOMPARE(ProductRecord::isLowStock(text), low);
    }

    // read tells a path with no file apart from a file that is not a picture, and leaves the image
    // null in the second case. A 4x4 PNG reads back at its size. notFoundPicture is null until a
    // picture exists at notFoundPath under the image folder created below.
    void picturesThatAreMissingOrUnreadableAreToldApart()
    {
        QTemporaryDir dir;
        QImage image;
        QCOMPARE(ProductPicture::read(dir.filePath("nowhere/none.png"), &image),
                 ProductPicture::Outcome::Missing);
        // An empty path counts as missing, not unreadable.
        QCOMPARE(ProductPicture::read(QString(), &image), ProductPicture::Outcome::Missing);

        QFile text(dir.filePath("notes.gif"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("this is no picture");
        text.close();
        QCOMPARE(ProductPicture::read(text.fileName(), &image),
                 ProductPicture::Outcome::Unreadable);
        QVERIFY(image.isNull());

        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath("red.png")));
        QCOMPARE(ProductPicture::read(dir.filePath("red.png"), &image),
                 ProductPicture::Outcome::Read);
        QCOMPARE(image.size(), QSize(4, 4));

        // A program folder without the not-found picture shows none.
        AppGlobals::ApplicationFolder = dir.path();
        QVERIFY(ProductPicture::notFoundPicture().isNull());
        QVERIFY(QDir(dir.path()).mkpath("image"));
        // Whether a GIF can be written depends on the available Qt image plugins, so a copy of the
        // PNG is used when the save fails.
        QVERIFY(red.save(ProductPicture::notFoundPath(), "GIF") ||
                QFile::copy(dir.filePath("red.png"), ProductPicture::notFoundPath()));
        QVERIFY(!ProductPicture::notFoundPicture().isNull());
    }

    // install returns a ScriptedMessageService that answers the file prompt with the queued path
    // and records the request: its title, the open mode and a filter list that begins with
    // bitmaps. install(nullptr) resets the installed service at the end.
    void thePictureDialogAsksForAPictureFile()
    {
        auto& messages = ScriptedMessageService::install();
        messages.fileAnswers << QStringLiteral("/tmp/a.bmp");
        QCOMPARE(ProductPicture::chooseFile(nullptr), QStringLiteral("/tmp/a.bmp"));
        const auto request = messages.requests(ScriptedMessageService::Kind::File).value(0);
        QCOMPARE(request.title, QStringLiteral("Load product image"));
        QCOMPARE(request.file.mode, MessageService::FileMode::Open);
        QVERIFY(request.file.filter.startsWith(QStringLiteral("Bitmaps (*.bmp *.dib);;")));
        MessageService::install(nullptr);
    }
};

// QTEST_MAIN supplies main and runs every slot in order; the moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestProductRecord)
#include "tst_ProductRecord.moc"
