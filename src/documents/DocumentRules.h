#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

struct DocumentKind;

// The editing rules of an invoice or quotation editor, free of widgets so that
// both editors follow them alike and tests can ask them directly.
namespace DocumentRules {

// A rate as a box shows it: "12.5", "10", "0".
QString rateText(double rate);

// The discount rate a product added as a line gets, by the kind's rule and the
// mode code shown ("Collective", "Customer", "Product", "Zero" or "").
double newLineRate(const DocumentKind& kind, const QString& modeCode, double universalRate,
                   double productRate);

// What choosing a discount mode does to the universal rate box.
struct ModeSwitch
{
    // False for a text that names no mode: nothing changes.
    bool known = false;
    bool rateBoxShown = false;
    QString rateText;
    // The lines go back to their individual rates.
    bool applyIndividualRates = false;
};
// loadedModeChosen: the chosen text is the mode the document was loaded with,
// whose stored loadedRate then comes back.
ModeSwitch switchMode(const QString& modeCode, bool loadedModeChosen, double loadedRate,
                      double defaultCollectiveRate, double customerRate);

// Where the Product mode takes each line's rate from.
struct IndividualRates
{
    // False: no line changes.
    bool change = false;
    // From the snapshot (rates as last saved), else from the products.
    bool fromSnapshot = false;
    // For a line without that row; none keeps the line's own rate.
    std::optional<double> fallbackRate;
};
IndividualRates individualRates(const DocumentKind& kind, const QString& action,
                                const QString& loadedModeCode, double defaultProductRate);

// The universal rate the lines get in that mode; none in the Product mode or without a mode.
bool modeAppliesUniversalRate(const QString& modeCode);

// A percentage from 0 to 100 (the universal and spot rates); none when the
// text must be refused.
std::optional<double> percentage(const QString& text);

// Payment terms in days, a non-negative number; none when the text must be refused.
std::optional<double> paymentTerms(const QString& text);

// Whether the terms shown give another number of days than the terms the due
// date last followed: a change moves the due date. Leaving the terms box,
// Return in it, or retyping the terms it shows is no change, so a due date
// set by hand stays; only an entry chosen from the opened list moves it
// whatever it was.
bool termsChanged(const QString& followed, const QString& shown);

// The entries of the terms list in the order of their number of days; an
// entry that is no number of days comes after them, as it was.
QStringList termsInOrder(const QStringList& entries);

// The entry Down (step 1) or Up (step -1) chooses from the terms shown: the
// entry of the next higher or lower number of days, also from terms that are
// no entry. From a text that is no number of days Down chooses the entry of
// the fewest days and Up that of the most. -1 for none.
int steppedTerms(const QStringList& entries, const QString& shown, int step);

// The date the terms in days give after date, in whole days (a fraction of a
// day does not move the date); none for terms that must be refused or a date
// past the year 9999.
std::optional<QDate> dueDate(const QDate& date, const QString& terms);

// The rate every line takes when a document stored in that mode opens: the
// stored universal rate in the Collective and Customer modes, 0 in the Zero
// mode; none in the Product mode (whose lines take their individual rates),
// without a mode, or for a stored rate that the rate box would refuse.
std::optional<double> openingLineRate(const QString& modeCode, double storedRate);

// The Product ID column is narrowed to leave room for the scroll bar.
bool narrowsProductIdColumn(const DocumentKind& kind, int gridHeight, int rowHeight, int rows);

// A customer's address as the editor shows it: each non-blank address line
// followed by a line break, then ", " before each non-blank town part (city,
// region, postal code, country). Values keep their own blanks.
QString addressText(const QStringList& addressLines, const QStringList& townParts);

} // namespace DocumentRules
