/*
 * Describes the four fixed print layout kinds in one static list, and derives from each kind's
 * type the object names of its dialog controls and its tblOptions setting field. Lookups by type
 * or prefix return pointers into that function-local static list, which lives for the rest of the
 * program, or null when nothing matches. layoutNames reads the kind's layout table from whichever
 * database it is given.
 */
#include "OptionsLayoutKind.h"

#include "DatabaseHelpers.h"
#include "OptionsRecord.h"
#include "SqlIdentifier.h"

OptionsLayoutKind::OptionsLayoutKind(const char* prefix, const char* table, const char* type,
                                     const char* caption)
    : m_prefix(QString::fromLatin1(prefix)), m_table(QString::fromLatin1(table)),
      m_type(QString::fromLatin1(type)), m_caption(QString::fromLatin1(caption))
{
}

const QList<OptionsLayoutKind>& OptionsLayoutKind::all()
{
    // Built on the first call. The pointers that byType and byPrefix return point into this list.
    static const QList<OptionsLayoutKind> kinds = {
        {"QN", "tblQuotationLayout", "Quotation", "Quotation :"},
        {"PO", "tblPOLayout", "PO", "Purchase Order :"},
        {"IN", "tblInvoiceLayout", "Invoice", "Invoice :"},
        {"DN", "tblDeliveryNoteLayout", "DeliveryNote", "Delivery Note :"}};
    return kinds;
}

const OptionsLayoutKind* OptionsLayoutKind::byType(const QString& type)
{
    for (const OptionsLayoutKind& kind : all()) {
        if (kind.m_type.compare(type, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

const OptionsLayoutKind* OptionsLayoutKind::byPrefix(const QString& prefix)
{
    for (const OptionsLayoutKind& kind : all()) {
        if (kind.m_prefix.compare(prefix, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

QString OptionsLayoutKind::comboName() const
{
    return QStringLiteral("cbo%1PrintLayoutName").arg(m_type);
}

QString OptionsLayoutKind::editButtonName() const
{
    return QStringLiteral("cmdEdit%1PrintLayout").arg(m_type);
}

QString OptionsLayoutKind::deleteButtonName() const
{
    return QStringLiteral("cmdDelete%1PrintLayout").arg(m_type);
}

QString OptionsLayoutKind::settingField() const
{
    return QStringLiteral("Default%1LayoutName").arg(m_type);
}

QString OptionsLayoutKind::defaultLayoutName(const OptionsRecordData& options) const
{
    if (m_prefix == QLatin1String("QN"))
        return options.DefaultQuotationLayoutName;
    if (m_prefix == QLatin1String("PO"))
        return options.DefaultPOLayoutName;
    if (m_prefix == QLatin1String("IN"))
        return options.DefaultInvoiceLayoutName;
    // Any prefix other than QN, PO and IN falls to the delivery note field. The four kinds in
    // all() have only these prefixes.
    return options.DefaultDeliveryNoteLayoutName;
}

DbResult<QStringList> OptionsLayoutKind::layoutNames(const QSqlDatabase& db) const
{
    // GROUP BY keeps one row per name, and ordering by each group's smallest rowid lists names by
    // their first stored row. The table name is quoted as an identifier while the type is bound.
    const DbResult<RecordSet> rows =
        readRecordSet(db,
                      QStringLiteral("SELECT LayoutName FROM %1 WHERE LayoutType = ? "
                                     "GROUP BY LayoutName ORDER BY MIN(rowid)")
                          .arg(SqlIdentifier::quoted(m_table)),
                      {m_type});
    if (!rows)
        return rows.failure();
    QStringList names;
    for (const QSqlRecord& row : rows->rows())
        names << row.value(0).toString();
    return names;
}
