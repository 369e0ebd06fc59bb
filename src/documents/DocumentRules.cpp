/*
 * Editing rules for discount modes, rates, payment terms, due dates, grid narrowing and address
 * text, as plain functions of their arguments. switchMode, individualRates and
 * modeAppliesUniversalRate compare mode codes exactly, while newLineRate lowers the code first.
 * openingLineRate reuses switchMode and percentage, and paymentTerms is the one parser behind
 * termsChanged, termsInOrder, steppedTerms and dueDate.
 */
#include "DocumentRules.h"

#include "DocumentFigures.h"
#include "DocumentKind.h"

#include <QStringList>

#include <algorithm>

namespace DocumentRules {

QString rateText(double rate)
{
    // Seven significant digits: 12.5 gives "12.5", 10 gives "10", and 12.3456789 gives "12.34568".
    return QString::number(rate, 'g', 7);
}

double newLineRate(const DocumentKind& kind, const QString& modeCode, double universalRate,
                   double productRate)
{
    // The ProductOwn rule ignores the mode and always uses the product's rate.
    if (kind.newLineRate == DocumentKind::NewLineRate::ProductOwn)
        return productRate;
    const QString code = modeCode.toLower();
    if (code == QLatin1String("collective") || code == QLatin1String("customer"))
        return universalRate;
    if (code == QLatin1String("product"))
        return productRate;
    // An empty or unknown code gives a rate of 0.
    return 0;
}

ModeSwitch switchMode(const QString& modeCode, bool loadedModeChosen, double loadedRate,
                      double defaultCollectiveRate, double customerRate)
{
    ModeSwitch result;
    if (modeCode == QLatin1String("Collective") || modeCode == QLatin1String("Customer")) {
        const double fresh =
            modeCode == QLatin1String("Collective") ? defaultCollectiveRate : customerRate;
        result.known = true;
        result.rateBoxShown = true;
        // The stored rate comes back only when the loaded mode is chosen again; otherwise the
        // kind's default collective rate or the customer's rate.
        result.rateText = rateText(loadedModeChosen ? loadedRate : fresh);
    } else if (modeCode == QLatin1String("Product")) {
        result.known = true;
        // Product mode leaves the rate box hidden and shows 100.
        result.rateText = QStringLiteral("100");
        result.applyIndividualRates = true;
    } else if (modeCode == QLatin1String("Zero")) {
        result.known = true;
        result.rateText = QStringLiteral("0");
    }
    return result;
}

IndividualRates individualRates(const DocumentKind& kind, const QString& action,
                                const QString& loadedModeCode, double defaultProductRate)
{
    IndividualRates plan;
    const bool product = loadedModeCode == QLatin1String("Product");
    // ByLoadedMode ignores the action and the default rate: lines change whenever a mode was
    // loaded, from the snapshot only in Product mode.
    if (kind.individualRates == DocumentKind::IndividualRates::ByLoadedMode) {
        plan.change = !loadedModeCode.isEmpty();
        plan.fromSnapshot = product;
        return plan;
    }
    if (action == kind.addNewAction()) {
        plan.change = true;
        plan.fallbackRate = defaultProductRate;
        return plan;
    }
    if (loadedModeCode.isEmpty())
        return plan;
    plan.change = true;
    // A copy takes its rates from the products, with no fallback rate.
    if (action == kind.copyAction())
        return plan;
    plan.fromSnapshot = product;
    plan.fallbackRate = defaultProductRate;
    return plan;
}

bool modeAppliesUniversalRate(const QString& modeCode)
{
    return modeCode == QLatin1String("Collective") || modeCode == QLatin1String("Customer") ||
           modeCode == QLatin1String("Zero");
}

std::optional<double> percentage(const QString& text)
{
    const auto value = DocumentFigures::readRate(text);
    // "100" passes, while "100.5" and "-1" are refused.
    if (!value || *value < 0 || *value > 100)
        return std::nullopt;
    return value;
}

std::optional<double> paymentTerms(const QString& text)
{
    const auto value = DocumentFigures::readRate(text);
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

bool termsChanged(const QString& followed, const QString& shown)
{
    // Two refused texts count as the same, so no change; a refused text against a valid one counts
    // as a change.
    return paymentTerms(followed) != paymentTerms(shown);
}

QStringList termsInOrder(const QStringList& entries)
{
    QStringList ordered = entries;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        const auto left = paymentTerms(a);
        const auto right = paymentTerms(b);
        // Valid entries come before refused ones, and two refused entries compare equal, so
        // stable_sort keeps their order: {"x", "60", "30"} becomes {"30", "60", "x"}.
        return left && (!right || *left < *right);
    });
    return ordered;
}

int steppedTerms(const QStringList& entries, const QString& shown, int step)
{
    const auto days = paymentTerms(shown);
    int chosen = -1;
    std::optional<double> chosenDays;
    for (int row = 0; row < entries.size(); ++row) {
        const auto entryDays = paymentTerms(entries.at(row));
        if (!entryDays)
            continue;
        // With entries {"30", "60", "15"} and "30" shown, step 1 skips 30 and 15 and picks row 1
        // (60); step -1 picks row 2 (15).
        if (days && (step > 0 ? *entryDays <= *days : *entryDays >= *days))
            continue;
        // The nearest beyond the terms shown (or, without terms, the end the step starts from).
        if (!chosenDays || (step > 0 ? *entryDays < *chosenDays : *entryDays > *chosenDays)) {
            chosen = row;
            chosenDays = entryDays;
        }
    }
    return chosen;
}

std::optional<QDate> dueDate(const QDate& date, const QString& terms)
{
    const auto days = paymentTerms(terms);
    const QDate last(9999, 12, 31);
    // Bounding the days by the distance to 9999-12-31 keeps addDays in range: from 9999-12-30,
    // terms "2" give none.
    if (!days || !date.isValid() || *days > static_cast<double>(date.daysTo(last)))
        return std::nullopt;
    // The cast truncates, so "2.9" adds 2 days.
    return date.addDays(static_cast<qint64>(*days));
}

std::optional<double> openingLineRate(const QString& modeCode, double storedRate)
{
    // The loaded mode is taken as chosen, so the two fresh rates are never read and may be 0.
    const ModeSwitch stored = switchMode(modeCode, true, storedRate, 0, 0);
    if (!stored.known || stored.applyIndividualRates)
        return std::nullopt;
    // The rate goes through its box text, so a stored 12.3456789 opens as 12.34568, and a stored
    // 150 gives none.
    return percentage(stored.rateText);
}

bool narrowsProductIdColumn(const DocumentKind& kind, int gridHeight, int rowHeight, int rows)
{
    if (kind.narrowing == DocumentKind::Narrowing::FromElevenLines)
        return rows >= 11;
    const int headerLines = 2;
    // Example: 300 / 25 = 12 rows high, minus 2 header lines leaves 10, so 11 rows narrow the
    // column. A zero row height gives false instead of dividing.
    return rowHeight > 0 && gridHeight / rowHeight - headerLines < rows;
}

QString addressText(const QStringList& addressLines, const QStringList& townParts)
{
    QString text;
    for (const QString& line : addressLines) {
        if (!line.trimmed().isEmpty())
            text += line + QLatin1Char('\n');
    }
    for (const QString& part : townParts) {
        if (!part.trimmed().isEmpty())
            text += QStringLiteral(", ") + part;
    }
    return text;
}

} // namespace DocumentRules
