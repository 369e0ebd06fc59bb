/*
 * Turns a search definition and the user's entries into a record source with bound values. build
 * goes through the definition's fields in order. Each one feeds a ConditionBuilder, which checks
 * column names against the table's schema and operators against comparisons(), and collects
 * conditions joined by AND, with their values kept in step. Next come the scope's OR group and the
 * order column. The first failure is kept with its kind and reason, every later step is skipped,
 * and the result then carries the error in place of a source.
 */
#include "SearchQuery.h"

#include "ControlFillers.h"
#include "Currency.h"
#include "DateText.h"
#include "ListRecordSources.h"
#include "OptionsRecord.h"
#include "SqlIdentifier.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Error = SearchResult::Error;

// Collects the conditions and their bound values; the first failure stops it.
class ConditionBuilder
{
public:
    ConditionBuilder(const QSqlDatabase& db, const QString& table)
        : m_table(table), m_columns(SqlIdentifier::columns(db, table))
    {
        // An empty column list is reported as a missing table. Since only the first failure is
        // kept, every later lookup fails without replacing that reason.
        if (m_columns.isEmpty())
            fail(Error::Refused, QStringLiteral("the database has no table '%1'").arg(table));
    }

    bool failed() const { return m_error != Error::None; }
    Error error() const { return m_error; }
    QString reason() const { return m_reason; }

    // This always returns false, so a caller can return the call directly as its own failure.
    bool fail(Error error, const QString& reason)
    {
        if (!failed()) {
            m_error = error;
            m_reason = reason;
        }
        return false;
    }

    // The column as the schema spells it, quoted.
    std::optional<QString> column(const QString& field)
    {
        // Names are matched case-insensitively, but the schema's own spelling is quoted, so only
        // names found in the table reach the SQL text.
        for (const QString& c : m_columns) {
            if (c.compare(field, Qt::CaseInsensitive) == 0)
                return SqlIdentifier::quoted(c);
        }
        fail(Error::Refused, QStringLiteral("%1 has no column '%2'").arg(m_table, field));
        return std::nullopt;
    }

    std::optional<QString> comparison(const QString& op, const QString& field)
    {
        // Only the six operators of comparisons() pass, after trimming. An empty box is refused,
        // and the refusal names the field.
        const QString trimmed = op.trimmed();
        if (trimmed.isEmpty()) {
            fail(Error::Refused, QStringLiteral("no comparison is chosen for %1").arg(field));
            return std::nullopt;
        }
        if (!SearchQuery::comparisons().contains(trimmed)) {
            fail(Error::Refused,
                 QStringLiteral("'%1' is no comparison the search knows").arg(trimmed));
            return std::nullopt;
        }
        return trimmed;
    }

    bool like(const QString& field, const QString& pattern)
    {
        const std::optional<QString> c = column(field);
        if (!c)
            return false;
        // The pattern is checked before the condition is added, and it is bound as a value, not
        // written into the SQL.
        const QString problem = likePatternProblem(pattern);
        if (!problem.isEmpty())
            return fail(Error::Refused, problem);
        add(likeCondition(*c), pattern);
        return true;
    }

    bool compare(const QString& field, const QString& op, const QVariant& value)
    {
        const std::optional<QString> c = column(field);
        // The operator is checked only when the column exists, so a missing column is the reason
        // reported.
        const std::optional<QString> o = c ? comparison(op, field) : std::nullopt;
        if (!o)
            return false;
        add(QStringLiteral("(%1 %2 ?)").arg(*c, *o), value);
        return true;
    }

    // Values are added only after every term has passed, so a failure leaves the conditions and
    // values in step. The two stock terms give (Quantity < ? OR Quantity < ReorderQuantity), with
    // quoted names and the single value 0.
    bool addAnyOf(const QList<SearchScope::Term>& terms)
    {
        QStringList alternatives;
        QVariantList values;
        for (const SearchScope::Term& t : terms) {
            const std::optional<QString> c = column(t.field);
            const std::optional<QString> o = c ? comparison(t.op, t.field) : std::nullopt;
            if (!o)
                return false;
            if (t.otherField.isEmpty()) {
                alternatives << QStringLiteral("%1 %2 ?").arg(*c, *o);
                values << t.value;
            } else {
                const std::optional<QString> other = column(t.otherField);
                if (!other)
                    return false;
                alternatives << QStringLiteral("%1 %2 %3").arg(*c, *o, *other);
            }
        }
        m_conditions << QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) +
                            QLatin1Char(')');
        m_values << values;
        return true;
    }

    // With no conditions this is an empty string.
    QString where() const { return m_conditions.join(QStringLiteral(" AND ")); }
    const QVariantList& values() const { return m_values; }

private:
    // Each condition made here holds exactly one placeholder, matched by the value added with it.
    void add(const QString& condition, const QVariant& value)
    {
        m_conditions << condition;
        m_values << value;
    }

    QString m_table;
    QStringList m_columns;
    QStringList m_conditions;
    QVariantList m_values;
    Error m_error = Error::None;
    QString m_reason;
};

// A number as the user types it: with the settings' decimal and thousand
// symbols, or in plain notation with an exponent. Its nearest whole number
// (halves to even) must lie in the 32-bit range, as in the program's number
// boxes (NumberText::wholeNumber), so a search takes what a record can hold.
std::optional<double> number(ConditionBuilder& where, const QString& text)
{
    // Empty settings fall back to "." and ",".
    const QString decimal =
        OptionsRecord.DecimalSymbol.isEmpty() ? QStringLiteral(".") : OptionsRecord.DecimalSymbol;
    const QString thousand =
        OptionsRecord.ThousandSymbol.isEmpty() ? QStringLiteral(",") : OptionsRecord.ThousandSymbol;
    double value = 0;
    // The settings' notation is tried first. Otherwise the C locale takes forms like "1e3". NaN is
    // refused here, and an infinity is caught by the range check below.
    if (const std::optional<Currency> amount = Currency::parse(text, decimal, thousand)) {
        value = amount->toDouble();
    } else {
        bool ok = false;
        value = QLocale::c().toDouble(text, &ok);
        if (!ok || std::isnan(value)) {
            where.fail(Error::DataType, QStringLiteral("'%1' is no number").arg(text));
            return std::nullopt;
        }
    }
    // nearbyint uses the current rounding mode. For example, 2147483647.4 rounds to 2147483647 and
    // passes, while 2147483647.5 rounds to the even 2147483648 and overflows. The value returned
    // is the unrounded one.
    const double whole = std::nearbyint(value);
    if (!std::isfinite(whole) || whole < std::numeric_limits<qint32>::min() ||
        whole > std::numeric_limits<qint32>::max()) {
        where.fail(Error::Overflow, QStringLiteral("'%1' is too big").arg(text));
        return std::nullopt;
    }
    return value;
}

bool isPrompt(const QString& value)
{
    // A choice box still showing the prompt counts as empty.
    return value.compare(pleaseSelectText(), Qt::CaseInsensitive) == 0;
}

bool addField(ConditionBuilder& where, const SearchDefinition& definition, const SearchField& f,
              const SearchCriteria& criteria)
{
    using Match = SearchField::Match;
    const QString value = criteria.text(f.control).trimmed();
    // A date is never skipped: an empty or invalid box fails with DataType. The column is compared
    // with the date's text form.
    if (f.match == Match::Date) {
        const QDate date = DateText::toDate(value);
        if (!date.isValid())
            return where.fail(Error::DataType, QStringLiteral("'%1' is no date").arg(value));
        return where.compare(f.field, criteria.text(f.operatorControl), DateText::fromDate(date));
    }
    // Whether a box takes part is decided on what the user typed, before its
    // double quotes are cleaned away.
    if (value.isEmpty() || isPrompt(value))
        return true;
    switch (f.match) {
    case Match::Contains:
        return where.like(f.field, containsPattern(definition.cleanedText(f, value)));
    case Match::StartsWith:
        return where.like(f.field, definition.cleanedText(f, value) + QLatin1Char('%'));
    case Match::Key: {
        bool ok = false;
        // The key must parse as a whole number, and it is always compared with "=".
        const qlonglong key = value.toLongLong(&ok);
        if (!ok)
            return where.fail(Error::DataType, QStringLiteral("'%1' is no record key").arg(value));
        return where.compare(f.field, QStringLiteral("="), key);
    }
    case Match::Number: {
        const std::optional<double> n = number(where, value);
        // When the number is refused, number() has already recorded the reason, so false is
        // returned without calling compare.
        return n && where.compare(f.field, criteria.text(f.operatorControl), *n);
    }
    // Dates return above. This case only keeps the switch complete.
    case Match::Date:
        break;
    }
    return true;
}

} // namespace

SearchResult SearchQuery::build(const QSqlDatabase& db, const SearchDefinition& definition,
                                const SearchCriteria& criteria)
{
    ConditionBuilder where(db, definition.table);
    for (const SearchField& f : definition.fields) {
        // The loop stops at the first failing field. No later field is looked at, so its error
        // cannot replace the first.
        if (where.failed() || !addField(where, definition, f, criteria))
            break;
    }
    // The scope is asked for only when every field passed and the definition has a scope.
    if (!where.failed() && definition.scope) {
        const SearchScope scope = definition.scope(criteria);
        if (!scope.specified)
            where.fail(Error::NoScope, QStringLiteral("no search scope is specified"));
        else if (!scope.anyOf.isEmpty())
            where.addAnyOf(scope.anyOf);
    }
    std::optional<QString> order;
    // The order column goes through the same schema check, so an unknown orderBy also fails the
    // build.
    if (!where.failed() && !definition.orderBy.isEmpty())
        order = where.column(definition.orderBy);

    SearchResult result;
    if (where.failed()) {
        result.error = where.error();
        result.reason = where.reason();
        return result;
    }
    // With no order column, an empty string is passed.
    result.source = RecordSource::fromTable(SqlIdentifier::quoted(definition.table), where.where(),
                                            where.values(), order.value_or(QString()));
    return result;
}

const QStringList& SearchQuery::comparisons()
{
    // The list is built once, on the first call, and shared by every later call.
    static const QStringList list = {QStringLiteral("="), QStringLiteral("<>"),
                                     QStringLiteral("<"), QStringLiteral("<="),
                                     QStringLiteral(">"), QStringLiteral(">=")};
    return list;
}
