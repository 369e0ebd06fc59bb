#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The line format of one kind of master record in a CSV import: which field
// each value goes into and what a value must be to be accepted.
class ImportRecordFormat
{
public:
    enum class Check
    {
        Text,
        // Text that may not be empty.
        Required,
        // A number, or empty for the table's default.
        Number,
        // As Number, not below 0.
        NonNegative,
        // As Number, from 0 to 100.
        Percentage,
        // As Number, without a fraction: a count of pieces.
        WholeNumber
    };

    // The most characters a value may hold.
    static constexpr qsizetype kMaxValueLength = 255;

    struct Column
    {
        QString field;
        // How the user knows the field, for the error log.
        QString caption;
        Check check = Check::Text;
    };

    // One line's values as the import writes them.
    struct Row
    {
        // Bit i stands for column i and is set when that column is written: a column the
        // line lacks, or an empty number, is left out so that the table's default applies.
        quint64 fields = 0;
        // The written values in column order: trimmed texts, numbers as doubles, whole
        // numbers as qint64.
        QVariantList values;
    };

    // The format of the table that an import data list names (any case):
    // tblCustomer, tblSalesPerson, tblSupplier or tblProduct; nullptr for another.
    static const ImportRecordFormat* forTable(const QString& tableName);

    QString table() const { return m_table; }
    // "customer", "salesperson", "supplier" or "product".
    QString kind() const { return m_kind; }
    // The user-visible ID, always the first value of a line.
    QString keyField() const { return m_columns.first().field; }
    QString keyCaption() const { return m_columns.first().caption; }
    const QList<Column>& columns() const { return m_columns; }

    // Checks the values of one line. A line may stop before the last column (the columns it
    // lacks are not written) or run on beyond it (the extra values are ignored). On success
    // `row` holds what to write; otherwise `reason` says, in words for the user, what is
    // wrong. Whether the ID is already used is the importer's check.
    bool validate(const QStringList& values, Row* row, QString* reason) const;

    // Reads a number as the import accepts it: blanks around, a sign,
    // thousands separators "," in groups of three, a decimal point and an
    // exponent. `overflow` tells a number too big for a 32-bit whole number
    // (rounded, halves to even) from text that is no number.
    static bool readNumber(const QString& text, double* number, bool* overflow);

private:
    ImportRecordFormat(QString table, QString kind, QList<Column> columns);

    QString m_table;
    QString m_kind;
    QList<Column> m_columns;
};
