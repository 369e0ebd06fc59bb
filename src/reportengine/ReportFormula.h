#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// A small expression over the columns of a row and the report's parameters, compiled
// once per run and evaluated per row.
//
//   columns:     Amount, {Unit Price}, [tblInvoice.Total]   (names compare without case)
//   parameters:  {?sStartDate}
//   literals:    12, 3.5, "text", 'text', true, false, null
//   operators:   + - * /   & (text join)   = <> < <= > >=   and or not   ( )
//   functions:   if/iif(c, a, b), round(x[, n]), abs, trim, upper, lower, len, left(s, n),
//                right(s, n), mid(s, start[, n]), totext(x[, pattern]), tonumber, isnull,
//                nz/coalesce(a, b, ...), year, month, day
//
// "+" adds numbers and joins texts; arithmetic on a null gives null.
class ReportFormula
{
public:
    struct Node;

    // Resolves a column name to its index (-1 when unknown) and a parameter name to
    // its index (-1 when unknown).
    struct Names
    {
        std::function<int(const QString&)> column;
        std::function<int(const QString&)> parameter;
    };

    ReportFormula();
    ~ReportFormula();
    ReportFormula(ReportFormula&&) noexcept;
    ReportFormula& operator=(ReportFormula&&) noexcept;

    // Compiles; on failure returns an invalid formula and sets *error.
    static ReportFormula compile(const QString& text, const Names& names, QString* error);

    bool isValid() const { return m_root != nullptr; }
    // When the formula is just one column, its index; else -1.
    int singleColumn() const;
    QVariant evaluate(const QVariant* row, const QVariantList& parameters) const;

    // Orders two values: nulls first, numbers by value, dates by date, texts without case.
    static int compare(const QVariant& a, const QVariant& b);

private:
    std::unique_ptr<Node> m_root;
};
