#pragma once

#include "DbResult.h"
#include <QList>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

struct OptionsRecordData;

// One of the four kinds of print layout that the settings dialog lists,
// deletes and opens in the layout editor. Its type names its controls and
// its setting: cboInvoicePrintLayoutName, cmdEditInvoicePrintLayout,
// DefaultInvoiceLayoutName.
class OptionsLayoutKind
{
public:
    // Quotation, purchase order, invoice, delivery note: the order of the Print tab.
    static const QList<OptionsLayoutKind>& all();
    // By layout type or deletion-queue prefix, compared without regard to case.
    static const OptionsLayoutKind* byType(const QString& type);
    static const OptionsLayoutKind* byPrefix(const QString& prefix);

    // "QN", "PO", "IN" or "DN": the kind in the layout deletion queue.
    QString prefix() const { return m_prefix; }
    // The layout table of the settings database.
    QString table() const { return m_table; }
    // The LayoutType of the table's rows: "Quotation", "PO", "Invoice", "DeliveryNote".
    QString type() const { return m_type; }
    // The label beside the layout list: "Quotation :".
    QString caption() const { return m_caption; }

    QString comboName() const;
    QString editButtonName() const;
    QString deleteButtonName() const;
    // The tblOptions field of the kind's default layout.
    QString settingField() const;
    QString defaultLayoutName(const OptionsRecordData& options) const;

    // The distinct names of the kind's layouts in the order they were first
    // stored; none when the table cannot be read.
    DbResult<QStringList> layoutNames(const QSqlDatabase& db) const;

private:
    OptionsLayoutKind(const char* prefix, const char* table, const char* type, const char* caption);

    QString m_prefix;
    QString m_table;
    QString m_type;
    QString m_caption;
};
