/*
 * Holds the four import line formats as function-local statics, found by table name, and checks
 * one line's values column by column into a Row. validate() trims each value, enforces Required
 * and the length cap, and passes text columns through. Number columns go through readNumber(),
 * which accepts one fixed shape and tells an overflow apart from bad text. The Row's bit mask and
 * value list then tell the importer which fields to write and with what.
 */
#include "ImportRecordFormat.h"

#include "Messages.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Check = ImportRecordFormat::Check;
using Column = ImportRecordFormat::Column;

// A text column whose caption is its field name.
Column text(const char* field)
{
    return {QString::fromLatin1(field), QString::fromLatin1(field), Check::Text};
}

Column checked(const char* field, const char* caption, Check check)
{
    return {QString::fromLatin1(field), QString::fromLatin1(caption), check};
}

// Every check other than Text and Required wants a number and goes through readNumber().
bool isNumeric(Check check)
{
    return check != Check::Text && check != Check::Required;
}

} // namespace

ImportRecordFormat::ImportRecordFormat(QString table, QString kind, QList<Column> columns)
    : m_table(std::move(table)), m_kind(std::move(kind)), m_columns(std::move(columns))
{
}

const ImportRecordFormat* ImportRecordFormat::forTable(const QString& tableName)
{
    // The formats are function-local statics: each is built once, on the first call, and lives
    // until the program ends, so the returned pointers stay valid. Column order is the order of
    // the values in a line, with the key first.
    static const ImportRecordFormat customer(
        QStringLiteral("tblCustomer"), QStringLiteral("customer"),
        {checked("CustomerID", "Customer ID", Check::Required),
         checked("FirstName", "First Name", Check::Required),
         text("LastName"),
         text("Salution"),
         text("Title"),
         text("CompanyName"),
         text("Phone"),
         text("Fax"),
         text("EmailAddress"),
         text("WebsiteAddress"),
         text("BAAddress1"),
         text("BAAddress2"),
         text("BAAddress3"),
         text("BACity"),
         text("BARegion"),
         text("BACountry"),
         text("BAPostalCode"),
         text("RecipientFirstName"),
         text("RecipientLastName"),
         text("RecipientTitle"),
         text("RecipientCompanyName"),
         text("SAAddress1"),
         text("SAAddress2"),
         text("SAAddress3"),
         text("SACity"),
         text("SARegion"),
         text("SACountry"),
         text("SAPostalCode"),
         text("SAShippingZone"),
         checked("CustomerDiscountRate", "Customer Discount Rate", Check::Percentage),
         text("CustomerVATRegistrationNumber"),
         text("Others")});
    static const ImportRecordFormat salesPerson(
        QStringLiteral("tblSalesPerson"), QStringLiteral("salesperson"),
        {checked("SalesPersonID", "Salesperson ID", Check::Required),
         checked("FirstName", "First Name", Check::Required), text("LastName"), text("Phone"),
         text("Fax"), text("EmailAddress"), text("Address1"), text("Address2"), text("Address3"),
         text("City"), text("Country"), text("PostalCode")});
    static const ImportRecordFormat supplier(
        QStringLiteral("tblSupplier"), QStringLiteral("supplier"),
        {checked("SupplierID", "Supplier ID", Check::Required),
         checked("SupplierName", "Supplier Name", Check::Required), text("Phone"), text("Fax"),
         text("WebsiteAddress"), text("ContactFirstName"), text("ContactLastName"),
         text("ContactSalution"), text("ContactTitle"), text("ContactEmailAddress"),
         text("Address1"), text("Address2"), text("Address3"), text("City"), text("Region"),
         text("Country"), text("PostalCode")});
    static const ImportRecordFormat product(
        QStringLiteral("tblProduct"), QStringLiteral("product"),
        {checked("ProductID", "Product ID", Check::Required),
         checked("BriefDescription", "Brief Description", Check::Required),
         text("DetailedDescription"), text("ImagePath"),
         checked("UnitCost", "Unit Cost", Check::NonNegative),
         checked("UnitPrice", "Unit Price", Check::NonNegative),
         checked("DiscountRate", "Discount Rate", Check::Percentage),
         checked("TaxRate", "Tax Rate", Check::NonNegative), text("ProductSize"), text("Color"),
         checked("Quantity", "Quantity (Inventory)", Check::WholeNumber),
         checked("PurchasedQuantity", "Quantity (Sold)", Check::WholeNumber),
         checked("ReorderQuantity", "Reorder Level", Check::WholeNumber), text("Category"),
         text("Subcategory"), text("SupplierName"), text("Others")});

    for (const ImportRecordFormat* format : {&customer, &salesPerson, &supplier, &product}) {
        // The comparison ignores case, so "TBLPRODUCT" finds the product format.
        if (format->m_table.compare(tableName, Qt::CaseInsensitive) == 0)
            return format;
    }
    return nullptr;
}

bool ImportRecordFormat::readNumber(const QString& text, double* number, bool* overflow)
{
    // Accepts an optional sign, then one of three forms. The first is a 1 to 3 digit lead followed
    // by comma groups of exactly three digits ("1,234,567"). The second is plain digits. Either
    // may carry a fraction, and the third form is a bare fraction (".5"). An optional exponent may
    // follow, and its sign is captured as group 1. "1,23" and "1.2.3" do not match.
    static const QRegularExpression shape(QStringLiteral(
        R"(^[+-]?(?:(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)(?:[eE]([+-]?)\d+)?$)"));
    *overflow = false;
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = shape.match(trimmed);
    if (!match.hasMatch())
        return false;
    QString plain = trimmed;
    // Once the shape has matched, commas can only be group separators, so removing them leaves
    // "1,234.5" as "1234.5".
    plain.remove(QLatin1Char(','));
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the system locale is.
    double value = QLocale::c().toDouble(plain, &ok);
    // Out of a double's range: a negative exponent makes it as good as 0,
    // any other is too big.
    if (!ok && match.captured(1) == QLatin1String("-")) {
        value = 0;
        ok = true;
    }
    // The range test uses the value rounded to nearest (ties to even by default), but the
    // unrounded value is what is returned. So 2147483647.4 passes, while 2147483647.6 rounds to
    // 2147483648 and counts as overflow. This also holds for prices and rates.
    const double whole = std::nearbyint(value);
    if (!ok || !std::isfinite(value) || whole < std::numeric_limits<qint32>::min() ||
        whole > std::numeric_limits<qint32>::max()) {
        *overflow = true;
        return false;
    }
    *number = value;
    return true;
}

bool ImportRecordFormat::validate(const QStringList& values, Row* row, QString* reason) const
{
    // The row is cleared on entry; on failure it may hold the columns that came before the failing
    // one.
    row->fields = 0;
    row->values.clear();
    if (values.isEmpty()) {
        *reason = QStringLiteral("The line is empty.");
        return false;
    }
    // given is how many columns the line supplies. With 3 values against the 12 salesperson
    // columns, columns 3 to 11 are checked only for Required and are not written.
    const qsizetype given = std::min(values.size(), m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns.at(i);
        const QString value = i < given ? values.at(i).trimmed() : QString();
        // A Required column fails both when its value is empty after trimming and when the line
        // stops before it.
        if (column.check == Check::Required && value.isEmpty()) {
            *reason = QStringLiteral("%1 is empty.").arg(column.caption);
            return false;
        }
        if (i >= given)
            continue;
        // The length counts UTF-16 units of the trimmed value.
        if (value.size() > kMaxValueLength) {
            *reason = QStringLiteral("%1 holds %2 characters; at most %3 are allowed.")
                          .arg(column.caption)
                          .arg(value.size())
                          .arg(kMaxValueLength);
            return false;
        }
        if (!isNumeric(column.check)) {
            // Bit i marks column i as written. The largest format here, customer, has 32 columns,
            // which fits in 64 bits. Text columns are written even when empty, as an empty string.
            row->fields |= quint64(1) << i;
            row->values.append(value);
            continue;
        }
        // An empty number leaves its bit clear, so the table's default applies.
        if (value.isEmpty())
            continue;
        double number = 0;
        bool overflow = false;
        if (!readNumber(value, &number, &overflow)) {
            *reason =
                overflow
                    ? QStringLiteral("%1 \"%2\": %3").arg(column.caption, value, MessageText(902))
                    : QStringLiteral("%1 \"%2\" is not a number.").arg(column.caption, value);
            return false;
        }
        // A Percentage of exactly 0 or 100 passes; -0.5 and 100.5 fail.
        if ((column.check == Check::NonNegative || column.check == Check::Percentage) &&
            number < 0) {
            *reason = QStringLiteral("%1 \"%2\" cannot be negative.").arg(column.caption, value);
            return false;
        }
        if (column.check == Check::Percentage && number > 100) {
            *reason =
                QStringLiteral("%1 \"%2\" must be between 0 and 100.").arg(column.caption, value);
            return false;
        }
        const bool whole = column.check == Check::WholeNumber;
        // "1.0e3" passes as 1000 and "2.5" fails. readNumber has already bounded the value near
        // the 32-bit range, so the qint64 conversion below is exact.
        if (whole && number != std::trunc(number)) {
            *reason = QStringLiteral("%1 \"%2\" is not a whole number.").arg(column.caption, value);
            return false;
        }
        row->fields |= quint64(1) << i;
        row->values.append(whole ? QVariant(qint64(number)) : QVariant(number));
    }
    return true;
}
