/*
 * Builds the SQL row sources of the program's lists and binds them to a DataControl. Each builder
 * first reads the table's columns once, through tableColumns. It then checks every field name it
 * will quote against those columns and checks LIKE patterns against SQLite's limits, before
 * composing a RecordSource from the conditions, their bound values and an order. Any failure comes
 * back as a DbResult failure. The public Set functions open the database through bind. bind runs a
 * builder, records a failure on the DataControl and otherwise passes the source on to
 * SetAdodcRecordSource.
 */
#include "ListRecordSources.h"

#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "Messages.h"
#include "SqlIdentifier.h"

#include <functional>

namespace {

// An empty field means no ORDER BY at all, as orderText shows.
struct Order
{
    QString field;
    bool descending = false;
};

QString describe(const QString& table)
{
    return QStringLiteral("list source of %1").arg(table);
}

// The table's columns, read once for every name a binding checks; a table
// that is not there fails.
DbResult<QStringList> tableColumns(const QSqlDatabase& db, const QString& table)
{
    // An empty column list is taken as a missing table, since a table that exists has at least one
    // column.
    QStringList columns = SqlIdentifier::columns(db, table);
    if (!columns.isEmpty())
        return columns;
    return reportDatabaseError(describe(table), QStringLiteral("no table named '%1'").arg(table));
}

DbResult<void> checkField(const QStringList& columns, const QString& table, const QString& field)
{
    // Names are matched without regard to case; an empty name always fails, so callers skip the
    // check when no field is meant.
    if (!field.isEmpty() && columns.contains(field, Qt::CaseInsensitive))
        return {};
    return reportDatabaseError(describe(table),
                               QStringLiteral("no field '%1' in '%2'").arg(field, table));
}

// "Field", "Field ASC" or "Field DESC"; an empty text is no order.
DbResult<Order> parseOrder(const QStringList& columns, const QString& table, const QString& orderBy)
{
    // simplified collapses runs of spaces, so "Name   desc" splits into two parts like "Name
    // DESC".
    const QStringList parts = orderBy.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return Order{};
    Order order{parts.first(), false};
    // More than two words, or a second word other than asc or desc, is refused: "Name DESC x" and
    // "Name down" both fail.
    if (parts.size() > 2 ||
        (parts.size() == 2 && parts.at(1).compare(QLatin1String("asc"), Qt::CaseInsensitive) != 0 &&
         parts.at(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) != 0)) {
        return reportDatabaseError(describe(table),
                                   QStringLiteral("'%1' is no sort order").arg(orderBy));
    }
    // ASC and a bare field both leave the order ascending.
    order.descending =
        parts.size() == 2 && parts.at(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
    if (const DbResult<void> known = checkField(columns, table, order.field); !known)
        return known.failure();
    return order;
}

QString orderText(const Order& order)
{
    if (order.field.isEmpty())
        return QString();
    // Ascending is written as the bare quoted field, since SQL sorts ascending by default.
    return SqlIdentifier::quoted(order.field) +
           (order.descending ? QStringLiteral(" DESC") : QString());
}

// The condition on a checked field and its pattern, or the reason SQLite
// cannot match the pattern as typed.
DbResult<void> addLike(const QString& table, const QString& field, const QString& pattern,
                       QStringList& conditions, QVariantList& values)
{
    const QString problem = likePatternProblem(pattern);
    if (!problem.isEmpty())
        return reportDatabaseError(describe(table), problem);
    // The pattern goes in as a bound value, never into the SQL text, so quotes and percent signs
    // in it need no escaping.
    conditions << likeCondition(SqlIdentifier::quoted(field));
    values << pattern;
    return {};
}

// The rows of a list: an optional search condition first, then the view's.
DbResult<RecordSource> listSource(const QStringList& columns, const QString& table,
                                  const QString& searchField, const QString& searchText,
                                  const QString& viewCondition, const QStringList& viewFields,
                                  const QString& order)
{
    QStringList conditions;
    QVariantList values;
    // An empty search field means no search, whatever the search text says.
    if (!searchField.isEmpty()) {
        const DbResult<void> searched = inOrder(
            [&] { return checkField(columns, table, searchField); },
            [&] {
                return addLike(table, searchField, containsPattern(searchText), conditions, values);
            });
        if (!searched)
            return searched.failure();
    }
    for (const QString& f : viewFields) {
        if (const DbResult<void> known = checkField(columns, table, f); !known)
            return known.failure();
    }
    // The view's condition is built by the callers from fixed column names, which viewFields lets
    // this function check first.
    if (!viewCondition.isEmpty())
        conditions << viewCondition;
    // Conditions are joined with AND: a search for "ab" in Name under the unsettled view gives
    // "(Name LIKE ?) AND (PaymentSettled = 0)" with the value "%ab%".
    return RecordSource::fromTable(SqlIdentifier::quoted(table),
                                   conditions.join(QStringLiteral(" AND ")), values, order);
}

bool bind(DataControl& dataControl, const QString& databaseFileName,
          const std::function<DbResult<RecordSource>(const QSqlDatabase&)>& build)
{
    // A database that will not open fails here, before any builder reads its columns.
    if (!dataControl.openDatabase(databaseFileName))
        return false;
    const DbResult<RecordSource> source = build(dataControl.database());
    if (!source) {
        dataControl.setLastFailure(source.failure());
        return false;
    }
    // SetAdodcRecordSource is handed the same file name, which it opens through openDatabase again
    // before it sets the caption and the source.
    return SetAdodcRecordSource(dataControl, databaseFileName, *source);
}

} // namespace

QString containsPattern(const QString& text)
{
    // Wraps the text in "%" on both sides, so "ab" matches any value that contains "ab"; "%" or
    // "_" typed in the text keep their LIKE meaning.
    return QLatin1Char('%') + text + QLatin1Char('%');
}

QString likeCondition(const QString& quotedColumn)
{
    return QStringLiteral("(%1 LIKE ?)").arg(quotedColumn);
}

QString likePatternProblem(const QString& pattern)
{
    // SQLITE_LIMIT_LIKE_PATTERN_LENGTH can only be lowered at run time.
    constexpr qsizetype maxPatternBytes = 50000;
    // A NUL character is refused before the length test.
    if (pattern.contains(QChar(0)))
        return QStringLiteral("The search text holds a NUL character, which cannot be searched "
                              "for. Please remove it and search again.");
    // The limit is counted in UTF-8 bytes, not characters, so a text of 20,000 three-byte
    // characters (60,000 bytes) is too long.
    if (pattern.toUtf8().size() > maxPatternBytes)
        return QStringLiteral("The search text is too long: a search can look for at most "
                              "50,000 bytes of text. Please shorten it and search again.");
    return QString();
}

DbResult<RecordSource> filteredRecordSource(const QSqlDatabase& db, const QString& table,
                                            const QString& field, const QVariant& value,
                                            const QString& orderBy, const QString& comparison)
{
    const DbResult<QStringList> columns = tableColumns(db, table);
    if (!columns)
        return columns.failure();
    QStringList where;
    QVariantList values;
    // A null value, or one whose text is empty, filters nothing, and the field name is not checked
    // then.
    if (!field.isEmpty() && !value.isNull() && !value.toString().isEmpty()) {
        if (const DbResult<void> known = checkField(*columns, table, field); !known)
            return known.failure();
        static const QStringList operators = {
            QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),   QStringLiteral("<="),
            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("like")};
        // An empty comparison means equality, and case is ignored, so " LIKE " and "like" are the
        // same.
        const QString op =
            comparison.trimmed().isEmpty() ? QStringLiteral("=") : comparison.trimmed().toLower();
        // Only the listed operators can reach the SQL text, since the operator is written into it
        // unquoted.
        if (!operators.contains(op))
            return reportDatabaseError(describe(table),
                                       QStringLiteral("'%1' is no comparison").arg(comparison));
        // "like" runs the value through the same length and NUL checks as a search; the other
        // operators bind the value unchanged, so its type reaches SQLite as it is.
        if (op == QLatin1String("like")) {
            if (const DbResult<void> added = addLike(table, field, value.toString(), where, values);
                !added)
                return added.failure();
        } else {
            where << QStringLiteral("(%1 %2 ?)").arg(SqlIdentifier::quoted(field), op);
            values << value;
        }
    }
    const DbResult<Order> order = parseOrder(*columns, table, orderBy);
    if (!order)
        return order.failure();
    // At most one condition is ever added to where, which is why an empty separator is enough.
    return RecordSource::fromTable(SqlIdentifier::quoted(table), where.join(QString()), values,
                                   orderText(*order));
}

DbResult<RecordSource> invoiceQuotationListSource(const QSqlDatabase& db, const QString& table,
                                                  const QString& view, const QString& searchField,
                                                  const QString& searchText, const QString& orderBy)
{
    const DbResult<QStringList> columns = tableColumns(db, table);
    if (!columns)
        return columns.failure();
    // Quoted by its fixed name; it is checked against the table's columns only when a view uses
    // it.
    const QString settled = SqlIdentifier::quoted(QStringLiteral("PaymentSettled"));
    QString condition;
    // Any view other than unsettled or settled, the empty view included, shows every row.
    if (view.compare(QLatin1String("unsettled"), Qt::CaseInsensitive) == 0)
        condition = QStringLiteral("(%1 = 0)").arg(settled);
    else if (view.compare(QLatin1String("settled"), Qt::CaseInsensitive) == 0)
        condition = QStringLiteral("(%1 <> 0)").arg(settled);
    const DbResult<Order> order = parseOrder(*columns, table, orderBy);
    if (!order)
        return order.failure();
    return listSource(*columns, table, searchField, searchText, condition,
                      condition.isEmpty() ? QStringList()
                                          : QStringList{QStringLiteral("PaymentSettled")},
                      orderText(*order));
}

DbResult<RecordSource> productListSource(const QSqlDatabase& db, const QString& table,
                                         const QString& view, const QString& searchField,
                                         const QString& searchText, const QString& orderBy,
                                         const QString& sortOrder)
{
    const DbResult<QStringList> columns = tableColumns(db, table);
    if (!columns)
        return columns.failure();
    const QString quantity = SqlIdentifier::quoted(QStringLiteral("Quantity"));
    QString condition;
    QStringList fields;
    // Backorders are rows whose quantity has gone below zero.
    if (view.compare(QLatin1String("backorders"), Qt::CaseInsensitive) == 0) {
        condition = QStringLiteral("(%1 < 0)").arg(quantity);
        fields = {QStringLiteral("Quantity")};
    } else if (view.compare(QLatin1String("below reorder level"), Qt::CaseInsensitive) == 0) {
        // A quantity equal to the reorder quantity already counts as below the reorder level.
        condition = QStringLiteral("(%1 <= %2)")
                        .arg(quantity, SqlIdentifier::quoted(QStringLiteral("ReorderQuantity")));
        fields = {QStringLiteral("Quantity"), QStringLiteral("ReorderQuantity")};
    }
    DbResult<Order> order = parseOrder(*columns, table, orderBy);
    if (!order)
        return order.failure();
    // sortOrder alone sets the direction and overrides any ASC or DESC in orderBy. Any text but
    // "ascending", the empty text included, sorts descending.
    order->descending = sortOrder.compare(QLatin1String("ascending"), Qt::CaseInsensitive) != 0;
    return listSource(*columns, table, searchField, searchText, condition, fields,
                      orderText(*order));
}

bool SetAdodcRecordSource(DataControl& dataControl, const QString& databaseFileName,
                          const RecordSource& source)
{
    if (!dataControl.openDatabase(databaseFileName))
        return false;
    // An empty message text leaves the control's caption as it was.
    const QString caption = MessageText(901);
    if (!caption.isEmpty())
        dataControl.setCaption(caption);
    return dataControl.setRecordSource(source);
}

bool SetAdodcFilteredRecordSource(DataControl& dataControl, const QString& databaseFileName,
                                  const QString& table, const QString& field, const QVariant& value,
                                  const QString& orderBy, const QString& comparison)
{
    // The lambda captures the arguments by reference, which holds because bind calls it before it
    // returns.
    return bind(dataControl, databaseFileName, [&](const QSqlDatabase& db) {
        return filteredRecordSource(db, table, field, value, orderBy, comparison);
    });
}

bool SetInvoiceQuotationListSource(DataControl& dataControl, const QString& databaseFileName,
                                   const QString& table, const QString& view,
                                   const QString& searchField, const QString& searchText,
                                   const QString& orderBy)
{
    return bind(dataControl, databaseFileName, [&](const QSqlDatabase& db) {
        return invoiceQuotationListSource(db, table, view, searchField, searchText, orderBy);
    });
}

bool SetProductListSource(DataControl& dataControl, const QString& databaseFileName,
                          const QString& table, const QString& view, const QString& searchField,
                          const QString& searchText, const QString& orderBy,
                          const QString& sortOrder)
{
    return bind(dataControl, databaseFileName, [&](const QSqlDatabase& db) {
        return productListSource(db, table, view, searchField, searchText, orderBy, sortOrder);
    });
}
