/*
 * Loads, checks and stores rows of tblProduct on the main connection. A ProductRecord holds every
 * value as the text its box shows. load formats the stored numbers into that text. validate checks
 * the texts and whether the ID is taken, numbers() parses them, and insert and update write them
 * inside a DbTransaction. After a commit, showStored rewrites the texts as they were stored. The
 * quantity kept by load lets update move the stock only by what the user changed.
 */
#include "ProductRecord.h"

#include "AppGlobals.h"
#include "Currency.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "NumberText.h"
#include "OptionsRecord.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("tblProduct");
const QString kKeyField = QStringLiteral("ProductInternalUniqueID");
// Only this action lets validate pass an unchanged ID without asking the database.
const QString kEditAction = QStringLiteral("ProductEdit");

// With four decimals at most, trailing zeros dropped down to minDecimals.
QString numberText(Currency value, int minDecimals, bool grouped)
{
    const qint64 raw = value.raw();
    // Negating in unsigned arithmetic keeps the most negative raw value from overflowing.
    const quint64 magnitude = raw < 0 ? 0 - static_cast<quint64>(raw) : static_cast<quint64>(raw);
    const QString whole = QString::number(magnitude / Currency::scale());
    QString fraction =
        QStringLiteral("%1").arg(magnitude % Currency::scale(), 4, 10, QLatin1Char('0'));
    // With four decimals, 1234.5 at minDecimals 2 gives the fraction "5000", chopped to "50". At
    // minDecimals 0, "0000" chops to nothing, so no decimal symbol is written.
    while (fraction.size() > minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString text;
    const QString separator = grouped ? NumberText::thousandSymbol() : QString();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit whose remaining digit count is a multiple of three:
        // "1234567" becomes "1,234,567" where the symbol is a comma.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += separator;
        text += whole.at(i);
    }
    if (!fraction.isEmpty())
        text += NumberText::decimalSymbol() + fraction;
    // The sign is added last, so -0.5 shows as "-0.50", and a raw zero never gets a sign.
    return (raw < 0 ? QStringLiteral("-") : QString()) + text;
}

QString amountText(Currency value)
{
    // At least two decimals and thousand separators: 12 shows as "12.00".
    return numberText(value, 2, true);
}

QString rateText(Currency value)
{
    // No grouping and no forced decimals: 7.5 shows as "7.5" and 8 as "8".
    return numberText(value, 0, false);
}

// A stored number as a box shows it; text that is no number shows as it is.
QString storedText(const QVariant& stored, QString (*format)(Currency))
{
    // A Null column gives an empty box rather than "0".
    if (stored.isNull() || !stored.isValid())
        return QString();
    bool ok = false;
    const double number = stored.toDouble(&ok);
    if (ok) {
        if (const auto value = Currency::fromDouble(number))
            return format(*value);
    }
    // Text that is not a number, and a number Currency::fromDouble will not take, fall back to the
    // stored text.
    return stored.toString();
}

// Null or non-numeric values give nullopt, which update reads as having no loaded quantity to move
// from.
std::optional<qint64> storedWhole(const QVariant& stored)
{
    bool ok = false;
    const double number = stored.toDouble(&ok);
    if (stored.isNull() || !ok)
        return std::nullopt;
    const auto value = Currency::fromDouble(number);
    if (!value)
        return std::nullopt;
    return value->toWholeHalfEven();
}

Currency numberOr(const QString& text, Currency fallback)
{
    // Empty or unparsable text gives the fallback, so numbers() stores zero there, or one for the
    // quantity.
    if (text.isEmpty())
        return fallback;
    return NumberText::parse(text).value.value_or(fallback);
}

// Whether another product has the ID, compared without regard to case. The
// database folds ASCII letters only; an ID with other letters is also
// compared here against the IDs of its length.
DbResult<bool> productIdInUse(const QString& id)
{
    // This exact-match query settles every ID made only of ASCII characters.
    const DbResult<RecordSet> exact =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT 1 FROM tblProduct WHERE ProductID = ? LIMIT 1"), {id});
    if (!exact)
        return exact.failure();
    if (!exact->isEmpty())
        return true;
    if (std::all_of(id.begin(), id.end(), [](QChar c) { return c.unicode() < 128; }))
        return false;
    // Only same-length IDs are fetched, so the case-insensitive comparison in code has few rows to
    // check.
    const DbResult<RecordSet> sameLength = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT ProductID FROM tblProduct WHERE length(ProductID) = ?"),
        {id.size()});
    if (!sameLength)
        return sameLength.failure();
    return std::any_of(sameLength->rows().cbegin(), sameLength->rows().cend(),
                       [&id](const QSqlRecord& r) {
                           return r.value(0).toString().compare(id, Qt::CaseInsensitive) == 0;
                       });
}

// Text columns hold "" rather than Null, so that comparisons and joins see a value.
QString textValue(const QString& text)
{
    // Only a null QString is replaced; an empty one is already "".
    return text.isNull() ? QStringLiteral("") : text;
}

QVariant supplierKeyValue(const QString& key)
{
    bool ok = false;
    const qint64 number = key.trimmed().toLongLong(&ok);
    // A key that is not a whole number binds a typed Null, so the column never receives text.
    return ok ? QVariant(number) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

// The parsed values as they are bound to the database; quantity starts at one, as numbers() falls
// back to.
struct ProductRecord::Numbers
{
    double unitCost = 0;
    double unitPrice = 0;
    double discountRate = 0;
    double taxRate = 0;
    qint64 quantity = 1;
    qint64 purchasedQuantity = 0;
    qint64 reorderQuantity = 0;
};

ProductRecord ProductRecord::withDefaults()
{
    ProductRecord r;
    // Option rates are written with seven significant digits, and the dot becomes the locale's
    // decimal symbol so that the box parses them back: 0.075f gives "0.075".
    auto rate = [](float value) {
        return QString::number(double(value), 'g', 7)
            .replace(QLatin1Char('.'), NumberText::decimalSymbol());
    };
    r.discountRate = rate(OptionsRecord.DefaultProductDiscountRate);
    r.taxRate = rate(OptionsRecord.DefaultTaxRate);
    r.reorderQuantity = QString::number(OptionsRecord.DefaultProductReorderLevel);
    return r;
}

DbResult<std::optional<ProductRecord>> ProductRecord::load(const QString& key, bool copy)
{
    // A blank key is no failure, only no record.
    if (key.trimmed().isEmpty())
        return std::optional<ProductRecord>();
    DbResult<RecordSet> rows = GetADONumericRecordSet(MainConnection(), kTable, kKeyField, key);
    if (!rows)
        return rows.failure();
    if (rows->isEmpty())
        return std::optional<ProductRecord>();
    rows->moveFirst();
    ProductRecord r;
    r.productId = rows->text(QStringLiteral("ProductID"));
    r.briefDescription = rows->text(QStringLiteral("BriefDescription"));
    r.detailedDescription = rows->text(QStringLiteral("DetailedDescription"));
    r.imagePath = rows->text(QStringLiteral("ImagePath"));
    r.unitCost = storedText(rows->value(QStringLiteral("UnitCost")), amountText);
    r.unitPrice = storedText(rows->value(QStringLiteral("UnitPrice")), amountText);
    r.discountRate = storedText(rows->value(QStringLiteral("DiscountRate")), rateText);
    r.taxRate = storedText(rows->value(QStringLiteral("TaxRate")), rateText);
    r.quantity = storedText(rows->value(QStringLiteral("Quantity")), rateText);
    // A copy starts with nothing purchased.
    r.purchasedQuantity =
        copy ? QStringLiteral("0")
             : storedText(rows->value(QStringLiteral("PurchasedQuantity")), rateText);
    r.reorderQuantity = storedText(rows->value(QStringLiteral("ReorderQuantity")), rateText);
    r.category = rows->text(QStringLiteral("Category"));
    r.subcategory = rows->text(QStringLiteral("Subcategory"));
    r.color = rows->text(QStringLiteral("Color"));
    r.productSize = rows->text(QStringLiteral("ProductSize"));
    r.supplierName = rows->text(QStringLiteral("SupplierName"));
    r.supplierKey = rows->text(QStringLiteral("SupplierInternalUniqueID"));
    r.others = rows->text(QStringLiteral("Others"));
    // Only an edit keeps the loaded quantity, so saving a copy writes its quantity as typed.
    if (!copy)
        r.loadedQuantity = storedWhole(rows->value(QStringLiteral("Quantity")));
    return std::optional<ProductRecord>(r);
}

DbResult<int> ProductRecord::validate(const QString& action, const QString& previousId)
{
    // refused is cleared first and then points at the field that failed, so the caller can tell
    // which box to send the user to.
    refused = nullptr;
    const auto refuse = [this](QString ProductRecord::*field, int message) {
        refused = field;
        return message;
    };
    // Blanks alone are no description and no ID: they would be stored empty.
    if (briefDescription.trimmed().isEmpty())
        return refuse(&ProductRecord::briefDescription, 108);
    if (productId.trimmed().isEmpty())
        return refuse(&ProductRecord::productId, 109);

    using Range = NumberText::Range;
    const NumberText::Check quantities[] = {
        {&quantity, QStringLiteral("1"), 201, Range::Any},
        {&purchasedQuantity, QString(), 201, Range::Any},
        {&reorderQuantity, QStringLiteral("0"), 202, Range::Any},
    };
    const QString* failed = nullptr;
    // Maps the text that failed a number check back to the member holding it.
    const auto refuseNumber = [&](int message) {
        return refuse(
            NumberText::fieldHolding(*this, failed,
                                     {&ProductRecord::unitCost, &ProductRecord::unitPrice,
                                      &ProductRecord::discountRate, &ProductRecord::taxRate,
                                      &ProductRecord::quantity, &ProductRecord::purchasedQuantity,
                                      &ProductRecord::reorderQuantity}),
            message);
    };
    // Amount checks run before quantity checks; the first failure's message is returned, and
    // failed is set to its text.
    if (const int message = NumberText::check(
            NumberText::amountChecks(&unitCost, &unitPrice, &discountRate, &taxRate), &failed))
        return refuseNumber(message);
    if (const int message = NumberText::check(quantities, &failed))
        return refuseNumber(message);

    const QString id = productId.trimmed();
    // Editing may keep its own ID: "ab1 " against a previous "AB1" passes without a database read.
    if (action == kEditAction && id.compare(previousId.trimmed(), Qt::CaseInsensitive) == 0)
        return Ok;
    const DbResult<bool> inUse = productIdInUse(id);
    if (!inUse)
        return inUse.failure();
    // A database failure comes back as a failure rather than a refusal message.
    return *inUse ? refuse(&ProductRecord::productId, 110) : Ok;
}

QVariantList ProductRecord::descriptionValues(const Numbers& n) const
{
    // This order matches the first eight columns of both the INSERT and the UPDATE. The image path
    // is the only text not trimmed.
    return {textValue(productId.trimmed()),
            textValue(briefDescription.trimmed()),
            textValue(detailedDescription.trimmed()),
            textValue(imagePath),
            n.unitCost,
            n.unitPrice,
            n.discountRate,
            n.taxRate};
}

QVariantList ProductRecord::detailValues() const
{
    return {textValue(category.trimmed()), textValue(subcategory.trimmed()),
            textValue(color.trimmed()), textValue(productSize.trimmed())};
}

ProductRecord::Numbers ProductRecord::numbers() const
{
    Numbers n;
    n.unitCost = numberOr(unitCost, Currency()).toDouble();
    n.unitPrice = numberOr(unitPrice, Currency()).toDouble();
    n.discountRate = numberOr(discountRate, Currency()).toDouble();
    n.taxRate = numberOr(taxRate, Currency()).toDouble();
    // Currency::fromRaw(Currency::scale()) is one, so a blank quantity is stored as 1.
    n.quantity = numberOr(quantity, Currency::fromRaw(Currency::scale())).toWholeHalfEven();
    n.purchasedQuantity = numberOr(purchasedQuantity, Currency()).toWholeHalfEven();
    n.reorderQuantity = numberOr(reorderQuantity, Currency()).toWholeHalfEven();
    return n;
}

void ProductRecord::showStored(const Numbers& stored)
{
    // The texts become what was written: trimmed text and reformatted numbers.
    for (QString* text : {&productId, &briefDescription, &detailedDescription, &category,
                          &subcategory, &color, &productSize, &supplierName, &others})
        *text = text->trimmed();
    const auto amount = [](double v) { return amountText(*Currency::fromDouble(v)); };
    const auto rate = [](double v) { return rateText(*Currency::fromDouble(v)); };
    unitCost = amount(stored.unitCost);
    unitPrice = amount(stored.unitPrice);
    discountRate = rate(stored.discountRate);
    taxRate = rate(stored.taxRate);
    quantity = QString::number(stored.quantity);
    purchasedQuantity = QString::number(stored.purchasedQuantity);
    reorderQuantity = QString::number(stored.reorderQuantity);
    // The next update moves the stock from this stored quantity.
    loadedQuantity = stored.quantity;
}

DbResult<int> ProductRecord::checkedSave(const DbTransaction& transaction, const QString& action,
                                         const QString& previousId)
{
    // A transaction that did not begin returns its begin failure before any check is made.
    if (!transaction.isActive())
        return transaction.begun().failure();
    return validate(action, previousId);
}

DbResult<int> ProductRecord::insert(const QString& action, const QString& previousId,
                                    qint64* newKey)
{
    DbTransaction transaction(MainConnection());
    const DbResult<int> check = checkedSave(transaction, action, previousId);
    // A failure or a refusal message returns before anything is written or committed.
    if (!check || *check != Ok)
        return check;
    const Numbers n = numbers();
    const bool hasSupplier = !supplierName.trimmed().isEmpty();

    QSqlQuery q(MainConnection());
    q.prepare(QStringLiteral(
        "INSERT INTO tblProduct (ProductID, BriefDescription, DetailedDescription, ImagePath, "
        "UnitCost, UnitPrice, DiscountRate, TaxRate, Quantity, PurchasedQuantity, "
        "ReorderQuantity, Category, Subcategory, Color, ProductSize, SupplierInternalUniqueID, "
        "SupplierName, Others) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Bound in the column list's order: eight description values, three quantities, four details,
    // then supplier key, supplier name and others.
    const QVariantList values =
        descriptionValues(n) + QVariantList{n.quantity, n.purchasedQuantity, n.reorderQuantity} +
        detailValues() +
        QVariantList{hasSupplier ? supplierKeyValue(supplierKey)
                                 : QVariant(QMetaType::fromType<qint64>()),
                     textValue(supplierName.trimmed()), textValue(others.trimmed())};
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return reportDatabaseError(QStringLiteral("insert into tblProduct"), q);
    const qint64 key = q.lastInsertId().toLongLong();
    // A key that cannot be read converts to 0, so the insert is reported as failed rather than
    // returning key 0.
    if (key <= 0)
        return reportDatabaseError(QStringLiteral("insert into tblProduct"),
                                   QStringLiteral("the new row's key cannot be read"));
    if (const DbResult<void> committed = transaction.commit(); !committed)
        return committed.failure();
    // The texts and newKey change only after the commit.
    showStored(n);
    *newKey = key;
    return Ok;
}

DbResult<int> ProductRecord::update(const QString& action, const QString& key,
                                    const QString& previousId)
{
    bool keyOk = false;
    const qint64 rowKey = key.trimmed().toLongLong(&keyOk);
    // A key that is not a whole number returns MissingRow before any transaction is started.
    if (!keyOk)
        return MissingRow;
    DbTransaction transaction(MainConnection());
    const DbResult<int> check = checkedSave(transaction, action, previousId);
    if (!check || *check != Ok)
        return check;
    Numbers n = numbers();
    const bool hasSupplier = !supplierName.trimmed().isEmpty();

    // The sold quantity is the invoices' to change, and the stock moves by
    // what the user changed: a save never undoes an invoice saved meanwhile.
    QString sql = QStringLiteral(
        "UPDATE tblProduct SET ProductID = ?, BriefDescription = ?, DetailedDescription = ?, "
        "ImagePath = ?, UnitCost = ?, UnitPrice = ?, DiscountRate = ?, TaxRate = ?, "
        "ReorderQuantity = ?, Category = ?, Subcategory = ?, Color = ?, ProductSize = ?, "
        "SupplierName = ?, Others = ?");
    QVariantList values =
        descriptionValues(n) + QVariantList{n.reorderQuantity} + detailValues() +
        QVariantList{textValue(supplierName.trimmed()), textValue(others.trimmed())};
    if (loadedQuantity) {
        // The difference is added, and a Null quantity counts as 0. If 10 were loaded, 12 are
        // typed, and an invoice meanwhile left 7, the row ends with 9.
        sql += QStringLiteral(", Quantity = COALESCE(Quantity, 0) + ?");
        values << n.quantity - *loadedQuantity;
    } else {
        // With no loaded quantity, the typed quantity is written as it is.
        sql += QStringLiteral(", Quantity = ?");
        values << n.quantity;
    }
    // With no supplier name, the stored supplier key is left as it was, while SupplierName becomes
    // "".
    if (hasSupplier) {
        sql += QStringLiteral(", SupplierInternalUniqueID = ?");
        values << supplierKeyValue(supplierKey);
    }
    sql += QStringLiteral(" WHERE ProductInternalUniqueID = ?");
    values << rowKey;

    QSqlQuery q(MainConnection());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return reportDatabaseError(QStringLiteral("update tblProduct"), q);
    if (q.numRowsAffected() == 0)
        return MissingRow;
    // The quantities are read back inside the transaction, because the stored stock can differ
    // from the typed value after the delta.
    const DbResult<RecordSet> stored =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT Quantity, PurchasedQuantity FROM tblProduct "
                                     "WHERE ProductInternalUniqueID = ?"),
                      {rowKey});
    if (!stored)
        return stored.failure();
    if (stored->isEmpty())
        return MissingRow;
    if (const DbResult<void> committed = transaction.commit(); !committed)
        return committed.failure();
    // A Null read-back keeps the computed quantity, and a Null purchased quantity shows as 0.
    n.quantity = storedWhole(stored->rows().first().value(0)).value_or(n.quantity);
    n.purchasedQuantity = storedWhole(stored->rows().first().value(1)).value_or(0);
    showStored(n);
    return Ok;
}

DbResult<void> ProductRecord::remove(const QString& key)
{
    bool ok = false;
    const qint64 rowKey = key.trimmed().toLongLong(&ok);
    // A key that is not a whole number fails before the database is reached.
    if (!ok)
        return DbFailure(QStringLiteral("'%1' names no product").arg(key));
    return DeleteRecord(MainConnection(), kTable, kKeyField, rowKey);
}

bool ProductRecord::isLowStock(const QString& quantityText)
{
    const NumberText::Parsed parsed = NumberText::parse(quantityText);
    // Text that does not parse counts as low stock, as does anything below one: "0.5" is low, "1"
    // is not.
    return !parsed.value || *parsed.value < Currency::fromRaw(Currency::scale());
}
