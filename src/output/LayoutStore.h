#pragma once

#include "DbResult.h"
#include "PrintLayout.h"
#include "PrintLayoutCollection.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

class QComboBox;

// Print layouts live in the settings database, one table per document kind and
// one row per layout object; a layout is the set of rows that share one
// LayoutName (compared without regard to case). Each kind has a process-wide
// cache of the layouts read so far.

enum class LayoutKind
{
    Invoice,
    Quotation,
    PurchaseOrder,
    DeliveryNote
};

// "tblInvoiceLayout", "tblQuotationLayout", "tblPOLayout", "tblDeliveryNoteLayout".
QString LayoutTableName(LayoutKind kind);
// The LayoutType of the kind's rows: "Invoice", "Quotation", "PO", "DeliveryNote".
QString LayoutTypeName(LayoutKind kind);
// The kind a type text names, compared in lower case ("invoice", "quotation", "po",
// "deliverynote"); none for any other text.
std::optional<LayoutKind> LayoutKindFromType(const QString& layoutType);
// The settings' default layout name of the kind (OptionsRecord).
QString DefaultLayoutName(LayoutKind kind);

// The four caches, made on first use and kept until the process ends.
PrintLayoutCollection& InvoicePrintLayoutCollection();
PrintLayoutCollection& POPrintLayoutCollection();
PrintLayoutCollection& LayoutCache(LayoutKind kind);

enum class LayoutLoad
{
    Loaded,
    NotFound,
    Failed
};

// Fills the layout from the rows of layoutName in table: the name, paper size and
// band heights from its first row (the first written), then one object per row by
// the first three letters of DataFieldInternalName ("lbl", "txt", "pic", "lne",
// "shp"; other rows add nothing). A name that occurs twice gives one object whose
// kind comes from its first row and each property from the last. The empty name and
// a name without rows are NotFound (LayoutName then ""); a table that cannot be read
// or a row that holds an unreadable value is Failed, with the reason in `failure`.
LayoutLoad LoadPrintLayoutFromTable(const QSqlDatabase& db, const QString& table,
                                    const QString& layoutName, PrintLayout& layout,
                                    std::optional<DbFailure>* failure = nullptr);

// The layout of that name from the cache; on a miss (no entry, or one without a
// LayoutName) it is read from table, or the default layout when there is no layout of
// that name, else an empty layout is taken, and the result is cached under the name
// asked for. So a layout that fell back to the default is cached under the asked-for
// name and carries the default's LayoutName. A layout whose rows cannot be read falls
// back to nothing: the result is an empty layout, not cached, and `failure` tells why.
// Never nullptr.
std::shared_ptr<PrintLayout> GetPrintLayout(PrintLayoutCollection& cache, const QSqlDatabase& db,
                                            const QString& table, const QString& layoutName,
                                            const QString& defaultLayoutName,
                                            std::optional<DbFailure>* failure = nullptr);
// The same on the settings connection with the kind's table, cache and default name.
std::shared_ptr<PrintLayout> GetPrintLayout(LayoutKind kind, const QString& layoutName,
                                            std::optional<DbFailure>* failure = nullptr);
// The layout a document is sent out in, or why it cannot be read: a document never goes
// out in a layout that stands in for its own.
DbResult<std::shared_ptr<PrintLayout>> ReadPrintLayout(LayoutKind kind, const QString& layoutName);

// Writes the layout under its LayoutName: every row of that name in the kind's table
// is replaced by one row per object, in one transaction, and the layout is cached
// under its name. Positions, sizes, fonts and band heights are written from the
// numbers the layout holds, and its packed texts then read as written. A failure
// when the layout has no name or the write fails; the table is then as it was.
DbResult<void> SavePrintLayout(LayoutKind kind, const std::shared_ptr<PrintLayout>& layout);

// Fills a combo box with the names of the layouts of one kind, each once, in the
// order the layouts were written, and selects the first. False when the names
// cannot be read; the combo box is then left as it was.
bool FillPrintLayoutNameCombo(const QSqlDatabase& db, const QString& table, const QString& column,
                              const QString& layoutType, QComboBox* comboBox);

// The name the layout editor shows for an object: "Data Field - Invoice I D" for
// txtInvoiceID ("Label - ", "Line - ", "Shape - ", "Picture - " for the other
// kinds); "" for a name of any other kind.
QString GetLayoutObjectDisplayName(const QString& objectName);
// The object name of a display name; a display name of no known kind gives its
// text without blanks.
QString GetLayoutObjectNameFromDisplayName(const QString& displayName);
