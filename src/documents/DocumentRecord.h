#pragma once

#include "DbResult.h"
#include "RecordSet.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

struct DocumentKind;

// The rows of one document of a kind: its header, its lines and the snapshot
// of those lines. Every change that touches more than one row is one
// transaction; a failure means nothing of it was written.
class DocumentRecord
{
public:
    // Header columns only one kind has, with the values a save writes; the
    // names come from the program's own code.
    using Columns = QList<QPair<QString, QVariant>>;
    // A kind's own writes inside a save or a deletion, in the same transaction.
    using Step = std::function<DbResult<void>()>;

    // What a save writes into the header, as the editor's boxes hold it.
    struct Header
    {
        QString id;
        QDate date;
        QDate due;
        QString paymentMethod;
        QString paymentTerms;
        QString shippingMethod;
        QString baseCurrency;
        QString spotRate;
        QString reportingCurrency;
        QString productDiscountMode;
        QString productUniversalDiscountRate;
        // "" leaves the person's columns as the last save wrote them.
        QString salesPersonKey;
        QString customerKey;
        // Amount boxes as shown; "" is stored as 0.
        QString subTotal;
        QString tax;
        QString freightCost;
        QString others;
        QString total;
        QString footer;
        QString layoutName;
        Columns own;
    };

    explicit DocumentRecord(const DocumentKind& kind) : m_kind(kind) {}

    // The header row of the document; no rows when it is gone.
    DbResult<RecordSet> readHeader(const QString& key) const;

    // Inserts the header row of a new document with its ID and both dates and
    // notes it open; for a copy, with a copy of every line of linesOf. All of it
    // or nothing; its key.
    DbResult<QString> insertHeader(const QString& id, const QDate& date, const QDate& due,
                                   const QString& linesOf = QString()) const;

    // Writes the header and refreshes the customer and salesperson copies
    // from their records; ownStep runs next, then a saved document's
    // snapshot is dropped. A failure, with nothing written, when the row is
    // gone or a write fails.
    DbResult<void> save(const QString& key, const Header& header, bool neverSaved,
                        const Step& ownStep = {}) const;

    // Deletes header, lines and snapshot, after ownStep.
    DbResult<void> remove(const QString& key, const Step& ownStep = {}) const;

    // The present lines become the snapshot.
    DbResult<void> takeSnapshot(const QString& key) const;
    // The snapshot becomes the lines again and is dropped.
    DbResult<void> restoreSnapshot(const QString& key) const;

    // Every line of the document, each as the texts of its columns, in the order of their
    // products: to tell later whether the lines have changed meanwhile.
    DbResult<QStringList> lineRows(const QString& key) const;

    // Adds a copy of every line of sourceKey under targetKey; every other row,
    // in either line table, stays as it was.
    DbResult<void> duplicateLines(const QString& sourceKey, const QString& targetKey) const;

    // True when another document of the kind than ownKey has the ID (any
    // letter case).
    DbResult<bool> idTaken(const QString& id, const QString& ownKey) const;

    // The values an amount or rate box stores: its number, 0 when it holds none.
    static QVariant amountValue(const QString& text);
    static QVariant rateValue(const QString& text);
    // A date's three columns: prefix + "Date", "YearMonth" and "Year".
    static Columns dateColumns(const QString& prefix, const QDate& date);

private:
    DbResult<void> run(const QString& sql, const QVariantList& values) const;
    DbResult<void> deleteRows(const QString& table, const QString& key) const;
    DbResult<void> copyRows(const QString& from, const QString& to, const QString& key) const;
    DbResult<void> writeHeader(const QString& key, const Header& h) const;

    const DocumentKind& m_kind;
};
