/*
 * Proposes the next free record ID of a table. GetNextRecordID reads the newest ID by the order
 * column, NextRecordIdAfter splits off its numeric tail and counts it up as decimal text of any
 * length, and idTaken checks each candidate against the table until one is free. A database
 * failure at any step ends the search and is returned instead of an ID.
 */
#include "RecordIds.h"

#include "DatabaseHelpers.h"
#include "ProgramState.h"
#include "SqlIdentifier.h"

#include <algorithm>

namespace {

// Only ASCII digits count, since the arithmetic below steps characters between '0' and '9'.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits with an optional leading sign: the numeric texts an ID's tail may be.
bool isNumericText(QStringView text)
{
    qsizetype start = 0;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-')))
        start = 1;
    // A sign with no digits after it, or an empty text, is not numeric.
    if (text.size() <= start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (!isAsciiDigit(text.at(i)))
            return false;
    }
    return true;
}

// A whole number held as decimal text: a sign and the digits of its magnitude
// without leading zeros ("0" for zero, which is never negative).
class DecimalNumber
{
public:
    // Example: "-007" gives a negative magnitude "7"; "-0" and "000" both give a non-negative "0".
    explicit DecimalNumber(QStringView text)
    {
        if (!text.isEmpty() &&
            (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) {
            m_negative = text.front() == QLatin1Char('-');
            text = text.mid(1);
        }
        qsizetype first = 0;
        while (first < text.size() - 1 && text.at(first) == QLatin1Char('0'))
            ++first;
        m_magnitude = text.mid(first).toString();
        if (m_magnitude.isEmpty())
            m_magnitude = QStringLiteral("0");
        if (m_magnitude == QLatin1String("0"))
            m_negative = false;
    }

    void increment()
    {
        // Counting up a negative number shrinks its magnitude: -1 becomes 0, which loses its sign.
        if (m_negative) {
            decrementMagnitude();
            if (m_magnitude == QLatin1String("0"))
                m_negative = false;
        } else {
            incrementMagnitude();
        }
    }

    // At least `width` digits, zero-padded; a minus sign goes before the zeros.
    QString text(int width) const
    {
        const QString digits =
            m_magnitude.size() < width
                ? QString(width - m_magnitude.size(), QLatin1Char('0')) + m_magnitude
                : m_magnitude;
        return m_negative ? QLatin1Char('-') + digits : digits;
    }

private:
    void incrementMagnitude()
    {
        // Carries from the last digit: "199" becomes "200"; all nines, as "99", turn to zeros and
        // a 1 goes in front, giving "100".
        for (qsizetype i = m_magnitude.size() - 1; i >= 0; --i) {
            if (m_magnitude[i] != QLatin1Char('9')) {
                m_magnitude[i] = QChar(m_magnitude[i].unicode() + 1);
                return;
            }
            m_magnitude[i] = QLatin1Char('0');
        }
        m_magnitude.prepend(QLatin1Char('1'));
    }

    // Only called on a magnitude of at least 1.
    void decrementMagnitude()
    {
        // Borrows from the last digit; only a leading 1 can turn to 0, so at most one zero is
        // stripped: "100" becomes "099", then "99".
        for (qsizetype i = m_magnitude.size() - 1; i >= 0; --i) {
            if (m_magnitude[i] != QLatin1Char('0')) {
                m_magnitude[i] = QChar(m_magnitude[i].unicode() - 1);
                break;
            }
            m_magnitude[i] = QLatin1Char('9');
        }
        if (m_magnitude.size() > 1 && m_magnitude.front() == QLatin1Char('0'))
            m_magnitude.remove(0, 1);
    }

    bool m_negative = false;
    QString m_magnitude;
};

} // namespace

int NumericTailLength(const QString& id)
{
    const qsizetype length = id.size();
    int n = 0;
    // The tail grows one character at a time from the end; stopping at the first failure is right
    // because every longer tail ends in the same character. Example: "INV0042" gives 4, "AB 12"
    // gives 2, "12a" gives 0.
    for (qsizetype i = 1; i <= length; ++i) {
        if (id.at(length - i).isSpace())
            break;
        if (!isNumericText(QStringView(id).right(i)))
            break;
        n = static_cast<int>(i);
    }
    return n;
}

std::optional<QString>
NextRecordIdAfter(const QString& latest,
                  const std::function<std::optional<bool>(const QString&)>& isTaken)
{
    // With no earlier ID there is nothing to count from, and the empty text comes back as the
    // proposal.
    if (latest.isEmpty())
        return QString();
    const int n = NumericTailLength(latest);
    const QString prefix = latest.left(latest.size() - n);
    DecimalNumber number(QStringView(latest).right(n));
    // The table is finite, so some candidate is free.
    for (qint64 k = 1;; ++k) {
        QString candidate;
        if (n == 0) {
            // Without a numeric tail the counter is appended: "ABC" tries "ABC1", "ABC2" and on.
            candidate = latest + QString::number(k);
        } else {
            number.increment();
            // Example: "INV0099" has a tail of length 4, so 99 becomes 100 and the candidate is
            // "INV0100"; "INV9999" widens to "INV10000".
            candidate = prefix + number.text(n);
        }
        const std::optional<bool> taken = isTaken(candidate);
        // An unanswered lookup stops the search; the caller holds the reason.
        if (!taken)
            return std::nullopt;
        if (!*taken)
            return candidate;
    }
}

DbResult<QString> GetLatestFieldValue(const QString& table, const QString& orderField,
                                      const QString& idField)
{
    const QSqlDatabase db = MainConnection();
    const QString what = QStringLiteral("latest %1 of %2").arg(idField, table);
    if (const DbResult<void> named = checkColumns(db, table, {orderField, idField}, what); !named)
        return named.failure();
    const DbResult<RecordSet> rows =
        readRecordSet(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC LIMIT 1")
                              .arg(SqlIdentifier::quoted(idField), SqlIdentifier::quoted(table),
                                   SqlIdentifier::quoted(orderField)));
    if (!rows)
        return rows.failure();
    if (rows->isEmpty())
        return QString();
    const QVariant value = rows->rows().first().value(0);
    // A Null newest ID is reported as an error rather than counted from as empty.
    if (value.isNull())
        return reportDatabaseError(what, QStringLiteral("the newest %1 is Null").arg(idField));
    return value.toString();
}

namespace {

// Whether a row of table has candidate as its ID, compared without regard to
// case. One indexed lookup per candidate: a year of records is not read to
// propose one ID. The database folds ASCII letters only, so a candidate with
// other letters is also compared in C++ against the IDs of its length.
DbResult<bool> idTaken(const QString& table, const QString& idField, const QString& candidate)
{
    DbResult<RecordSet> rows =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                          .arg(SqlIdentifier::quoted(table), SqlIdentifier::quoted(idField)),
                      {candidate});
    if (!rows)
        return rows.failure();
    if (!rows->isEmpty())
        return true;
    // For an all-ASCII candidate the indexed lookup's answer is final.
    const bool ascii =
        std::all_of(candidate.begin(), candidate.end(), [](QChar c) { return c.unicode() < 128; });
    if (ascii)
        return false;
    // Only IDs of the candidate's length can match it, which narrows the rows this read returns.
    rows = readRecordSet(MainConnection(),
                         QStringLiteral("SELECT %2 FROM %1 WHERE length(%2) = ?")
                             .arg(SqlIdentifier::quoted(table), SqlIdentifier::quoted(idField)),
                         {candidate.size()});
    if (!rows)
        return rows.failure();
    for (const QSqlRecord& r : rows->rows()) {
        // QString's case-insensitive compare folds letters beyond ASCII as well.
        if (r.value(0).toString().compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

DbResult<QString> GetNextRecordID(const QString& table, const QString& orderField,
                                  const QString& idField)
{
    const DbResult<QString> latest = GetLatestFieldValue(table, orderField, idField);
    if (!latest)
        return latest;
    std::optional<DbFailure> failure;
    // The lambda keeps the database's failure aside, since NextRecordIdAfter sees only a missing
    // answer.
    const std::optional<QString> next =
        NextRecordIdAfter(*latest, [&](const QString& candidate) -> std::optional<bool> {
            const DbResult<bool> taken = idTaken(table, idField, candidate);
            if (taken)
                return *taken;
            failure.emplace(taken.error());
            return std::nullopt;
        });
    // NextRecordIdAfter gives none only after the lambda returned none, which it does only after
    // storing the failure, so failure holds a value here.
    if (!next)
        return *failure;
    return *next;
}
