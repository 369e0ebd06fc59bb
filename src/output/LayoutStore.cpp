/*
 * Reads and writes print layouts in one table per document kind. Each object of a layout is one
 * row, and every row repeats the layout's name, type, paper size and band heights. Loading takes
 * the layout values from the first row by rowid, then builds one object per named row by its
 * prefix. GetPrintLayout adds a per-kind cache in front of loading, with a fallback to the default
 * layout name. Saving rewrites all rows of the name in one transaction and then refreshes the
 * packed texts and the cache. Further helpers map kinds to table and type names and convert object
 * names to display names and back.
 */
#include "LayoutStore.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "LayoutControl.h"
#include "LineLayoutControl.h"
#include "NameTable.h"
#include "OptionsRecord.h"
#include "PackedText.h"
#include "PictureLayoutControl.h"
#include "ShapeLayoutControl.h"
#include "SqlIdentifier.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>

#include <limits>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

void setFailure(std::optional<DbFailure>* failure, const DbFailure& why)
{
    if (failure)
        *failure = why;
}

// A numeric or yes/no column as stored; Null gives the column's default.
std::optional<qint16> shortColumn(const RecordSet& rows, const QString& column, qint16 nullValue)
{
    // Null stands for the given default; non-null text that is not a whole number or falls outside
    // the 16-bit range gives nullopt, and the caller fails on it.
    if (rows.isNull(column))
        return nullValue;
    const auto n = PackedText::wholeNumber(rows.text(column), std::numeric_limits<qint16>::min(),
                                           std::numeric_limits<qint16>::max());
    return n ? std::optional<qint16>(qint16(*n)) : std::nullopt;
}

std::optional<bool> boolColumn(const RecordSet& rows, const QString& column, bool nullValue)
{
    if (rows.isNull(column))
        return nullValue;
    return PackedText::truthValue(rows.text(column));
}

// The columns every kind reads: its band, position, size, visibility and stacking.
bool readCommonColumns(const RecordSet& rows, LayoutObject& o, QString* error)
{
    // Name and band are copied without checks; only position and then size can fail here.
    o.LayoutControlName = rows.text(QStringLiteral("DataFieldInternalName"));
    o.LayoutContainerName = rows.text(QStringLiteral("DataFieldLocation"));
    return o.setCo(rows.text(QStringLiteral("DataFieldPosition")), error) &&
           o.setHeightWidth(rows.text(QStringLiteral("DataFieldHeightWidth")), error);
}

bool readVisibilityAndOrder(const RecordSet& rows, LayoutObject& o, QString* error)
{
    // A Null visibility counts as visible and a Null stacking order as 0.
    const auto visible = boolColumn(rows, QStringLiteral("DataFieldVisibility"), true);
    const auto order = shortColumn(rows, QStringLiteral("DataFieldZOrder"), 0);
    if (!visible || !order) {
        setError(error, QStringLiteral("visibility or stacking order of \"%1\" cannot be read")
                            .arg(o.LayoutControlName));
        return false;
    }
    o.Visible = *visible;
    o.ZOrder = *order;
    return true;
}

bool readBorder(const RecordSet& rows, LayoutObject& o, QString* error)
{
    const auto border = shortColumn(rows, QStringLiteral("DataFieldBorder"), 0);
    if (!border) {
        setError(error, QStringLiteral("border of \"%1\" cannot be read").arg(o.LayoutControlName));
        return false;
    }
    o.Border = *border;
    return true;
}

// The checks run in this order: position, size, currency flag, font, border, visibility and order.
// The first to fail stops the read, and the members set before it keep their new values.
bool ReadTextLayoutRow(const RecordSet& rows, LayoutControl& o, QString* error)
{
    if (!readCommonColumns(rows, o, error))
        return false;
    o.PrintOutName = rows.text(QStringLiteral("DataFieldPrintOutName"));
    const auto currency = boolColumn(rows, QStringLiteral("ShowCurrencySymbol"), false);
    if (!currency) {
        setError(error,
                 QStringLiteral("currency flag of \"%1\" cannot be read").arg(o.LayoutControlName));
        return false;
    }
    o.ShowCurrencySymbol = *currency;
    return o.setFontProperty(rows.text(QStringLiteral("DataFieldFontProperty")), error) &&
           readBorder(rows, o, error) && readVisibilityAndOrder(rows, o, error);
}

bool ReadLineLayoutRow(const RecordSet& rows, LineLayoutControl& o, QString* error)
{
    // Lines read no border, so Border keeps the value it had on the object.
    return readCommonColumns(rows, o, error) && readVisibilityAndOrder(rows, o, error);
}

bool ReadPictureLayoutRow(const RecordSet& rows, PictureLayoutControl& o, QString* error)
{
    if (!readCommonColumns(rows, o, error))
        return false;
    o.PictureFullPathAndFileName = rows.text(QStringLiteral("DataFieldPictureFullPathAndFileName"));
    return readVisibilityAndOrder(rows, o, error);
}

bool ReadShapeLayoutRow(const RecordSet& rows, ShapeLayoutControl& o, QString* error)
{
    return readCommonColumns(rows, o, error) && readBorder(rows, o, error) &&
           readVisibilityAndOrder(rows, o, error);
}

bool readRow(const RecordSet& rows, PrintLayout& layout, QString* error)
{
    const QString name = rows.text(QStringLiteral("DataFieldInternalName"));
    if (name.isEmpty())
        return true;
    layout.AddLayoutControl(name, name.left(3));
    // A name met before keeps the kind of its first row.
    const std::shared_ptr<LayoutObject> object = layout.colLayoutControls.item(name);
    // If nothing is stored under the name after adding, the row is skipped rather than treated as
    // a failure.
    if (!object)
        return true;
    switch (object->kind()) {
    case LayoutObject::Kind::Control:
        return ReadTextLayoutRow(rows, static_cast<LayoutControl&>(*object), error);
    case LayoutObject::Kind::Line:
        return ReadLineLayoutRow(rows, static_cast<LineLayoutControl&>(*object), error);
    case LayoutObject::Kind::Picture:
        return ReadPictureLayoutRow(rows, static_cast<PictureLayoutControl&>(*object), error);
    case LayoutObject::Kind::Shape:
        break;
    }
    return ReadShapeLayoutRow(rows, static_cast<ShapeLayoutControl&>(*object), error);
}

// The values of one layout row, in the column order of the insert statement.
QVariantList rowValues(const PrintLayout& layout, const QString& layoutType, LayoutObject& o)
{
    // A null string variant, so rows other than controls store NULL in DataFieldPrintOutName
    // rather than an empty text.
    const QVariant none(QMetaType::fromType<QString>());
    const QString notApplicable = QStringLiteral("n/a");
    QVariant printOutName = none;
    bool showCurrency = false;
    QString picture = notApplicable;
    QString font = notApplicable;
    switch (o.kind()) {
    case LayoutObject::Kind::Control: {
        const auto& c = static_cast<const LayoutControl&>(o);
        printOutName = c.PrintOutName;
        showCurrency = c.ShowCurrencySymbol;
        picture = c.PictureFullPathAndFileName;
        // The font text is packedFont when a face is set, otherwise the stored FontProperty if
        // there is one, otherwise "n/a"; a font text that was stored but never parsed is written
        // back unchanged.
        if (!c.FontName.isEmpty())
            font = c.packedFont();
        else if (!c.FontProperty().isEmpty())
            font = c.FontProperty();
        break;
    }
    case LayoutObject::Kind::Picture:
        picture = static_cast<const PictureLayoutControl&>(o).PictureFullPathAndFileName;
        break;
    case LayoutObject::Kind::Line:
    case LayoutObject::Kind::Shape:
        break;
    }
    // Position and size are rebuilt from the numbers, not the Co and HeightWidth texts, so members
    // changed since the read reach the table.
    return {layout.LayoutName,
            layoutType,
            layout.PaperSize,
            layout.packedHeights(),
            o.LayoutControlName,
            o.LayoutContainerName,
            printOutName,
            showCurrency ? 1 : 0,
            QStringLiteral("%1,%2").arg(o.XCo).arg(o.YCo),
            QStringLiteral("%1,%2").arg(o.lHeight).arg(o.lWidth),
            picture,
            font,
            int(o.Border),
            o.Visible ? 1 : 0,
            int(o.ZOrder)};
}

// After a write the packed texts read as the row holds them.
void takeWrittenTexts(PrintLayout& layout)
{
    // After this, ReportHeightProperty, Co, HeightWidth and, for controls with a face,
    // FontProperty read exactly as the written rows hold them.
    layout.setReportHeightProperty(layout.packedHeights());
    for (const auto& o : layout.colLayoutControls) {
        o->setCo(QStringLiteral("%1,%2").arg(o->XCo).arg(o->YCo));
        o->setHeightWidth(QStringLiteral("%1,%2").arg(o->lHeight).arg(o->lWidth));
        if (o->kind() == LayoutObject::Kind::Control) {
            auto& c = static_cast<LayoutControl&>(*o);
            if (!c.FontName.isEmpty())
                c.setFontProperty(c.packedFont());
        }
    }
}

DbResult<void> writeLayout(LayoutKind kind, const std::shared_ptr<PrintLayout>& shared)
{
    PrintLayout& layout = *shared;
    const QSqlDatabase db = OptionsConnection();
    const QString table = LayoutTableName(kind);
    const QString quoted = SqlIdentifier::quoted(table);
    // The delete and all inserts share one transaction; every early return below happens before
    // commit.
    DbTransaction transaction(db);
    if (!transaction.isActive())
        return transaction.begun();
    if (const DbResult<void> emptied =
            executeStatement(db, QStringLiteral("DELETE FROM %1 WHERE LayoutName = ?").arg(quoted),
                             {layout.LayoutName});
        !emptied)
        return emptied;
    const QString insert =
        QStringLiteral("INSERT INTO %1 (LayoutName, LayoutType, PaperSize, ReportHeightProperty, "
                       "DataFieldInternalName, DataFieldLocation, DataFieldPrintOutName, "
                       "ShowCurrencySymbol, DataFieldPosition, DataFieldHeightWidth, "
                       "DataFieldPictureFullPathAndFileName, DataFieldFontProperty, "
                       "DataFieldBorder, DataFieldVisibility, DataFieldZOrder) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(quoted);
    // Prepared once; values are bound positionally for each row, in the order rowValues returns
    // them, which matches the column list.
    QSqlQuery q(db);
    if (!q.prepare(insert))
        return reportDatabaseError(insert, q);
    const QString layoutType = LayoutTypeName(kind);
    for (const auto& o : layout.colLayoutControls) {
        for (const QVariant& v : rowValues(layout, layoutType, *o))
            q.addBindValue(v);
        if (!q.exec())
            return reportDatabaseError(insert, q);
    }
    if (const DbResult<void> committed = transaction.commit(); !committed)
        return committed;
    takeWrittenTexts(layout);
    // The caller's shared object itself goes into the cache, so later GetPrintLayout calls for
    // this name return it without reading the table.
    LayoutCache(kind).AddPrintLayoutToCollection(layout.LayoutName, shared);
    return {};
}

} // namespace

namespace {

// The table that holds each kind's layouts.
constexpr NamedValue<LayoutKind> LayoutTables[] = {
    {LayoutKind::Invoice, "tblInvoiceLayout"},
    {LayoutKind::Quotation, "tblQuotationLayout"},
    {LayoutKind::PurchaseOrder, "tblPOLayout"},
    {LayoutKind::DeliveryNote, "tblDeliveryNoteLayout"}};

// The text stored in the LayoutType column, also used to filter the names offered in a combo box.
constexpr NamedValue<LayoutKind> LayoutTypes[] = {{LayoutKind::Invoice, "Invoice"},
                                                  {LayoutKind::Quotation, "Quotation"},
                                                  {LayoutKind::PurchaseOrder, "PO"},
                                                  {LayoutKind::DeliveryNote, "DeliveryNote"}};

} // namespace

QString LayoutTableName(LayoutKind kind)
{
    return nameOfValue<LayoutKind>(LayoutTables, kind);
}

QString LayoutTypeName(LayoutKind kind)
{
    return nameOfValue<LayoutKind>(LayoutTypes, kind);
}

std::optional<LayoutKind> LayoutKindFromType(const QString& layoutType)
{
    return valueOfName<LayoutKind>(LayoutTypes, layoutType);
}

// Default names come from OptionsRecord; DeliveryNote breaks out of the switch and is handled by
// the final return.
QString DefaultLayoutName(LayoutKind kind)
{
    switch (kind) {
    case LayoutKind::Invoice:
        return OptionsRecord.DefaultInvoiceLayoutName;
    case LayoutKind::Quotation:
        return OptionsRecord.DefaultQuotationLayoutName;
    case LayoutKind::PurchaseOrder:
        return OptionsRecord.DefaultPOLayoutName;
    case LayoutKind::DeliveryNote:
        break;
    }
    return OptionsRecord.DefaultDeliveryNoteLayoutName;
}

PrintLayoutCollection& LayoutCache(LayoutKind kind)
{
    // One static cache per kind, indexed by the kind's numeric value; the caches last for the rest
    // of the program.
    static PrintLayoutCollection caches[4];
    return caches[size_t(kind)];
}

PrintLayoutCollection& InvoicePrintLayoutCollection()
{
    return LayoutCache(LayoutKind::Invoice);
}

PrintLayoutCollection& POPrintLayoutCollection()
{
    return LayoutCache(LayoutKind::PurchaseOrder);
}

LayoutLoad LoadPrintLayoutFromTable(const QSqlDatabase& db, const QString& table,
                                    const QString& layoutName, PrintLayout& layout,
                                    std::optional<DbFailure>* failure)
{
    // An empty name is no layout: it never stands for every row of the table.
    if (layoutName.isEmpty()) {
        layout.LayoutName.clear();
        return LayoutLoad::NotFound;
    }
    // A missing table gives Failed with a reason, instead of an SQL error from the select.
    if (!SqlIdentifier::isTable(db, table)) {
        setFailure(failure, DbFailure(QStringLiteral("no layout table \"%1\"").arg(table)));
        return LayoutLoad::Failed;
    }
    // The first row written comes first, so the layout's own values are always those
    // of the same row.
    const auto rows =
        readRecordSet(db,
                      QStringLiteral("SELECT * FROM %1 WHERE LayoutName = ? ORDER BY rowid")
                          .arg(SqlIdentifier::quoted(table)),
                      {layoutName});
    if (!rows) {
        setFailure(failure, rows.failure());
        return LayoutLoad::Failed;
    }
    RecordSet set = *rows;
    if (set.isEmpty()) {
        layout.LayoutName.clear();
        return LayoutLoad::NotFound;
    }
    set.moveFirst();
    // Name, paper size and band heights are taken from the first row only.
    layout.LayoutName = set.text(QStringLiteral("LayoutName"));
    layout.PaperSize = set.text(QStringLiteral("PaperSize"));
    QString why;
    if (!layout.setReportHeightProperty(set.text(QStringLiteral("ReportHeightProperty")), &why)) {
        setFailure(failure, DbFailure(why));
        return LayoutLoad::Failed;
    }
    // The collection is replaced before the rows are read, so reading into a cached object keeps
    // nothing from an earlier read.
    layout.colLayoutControls = LayoutControlCollection();
    for (; !set.eof(); set.moveNext()) {
        // The first row that fails stops the read; the objects read before it stay in the layout,
        // which GetPrintLayout then discards.
        if (!readRow(set, layout, &why)) {
            setFailure(failure,
                       DbFailure(QStringLiteral("layout \"%1\": %2").arg(layoutName, why)));
            return LayoutLoad::Failed;
        }
    }
    return LayoutLoad::Loaded;
}

std::shared_ptr<PrintLayout> GetPrintLayout(PrintLayoutCollection& cache, const QSqlDatabase& db,
                                            const QString& table, const QString& layoutName,
                                            const QString& defaultLayoutName,
                                            std::optional<DbFailure>* failure)
{
    // A cached entry that has a name is returned as is; one whose LayoutName is empty is read
    // again, into the same object.
    std::shared_ptr<PrintLayout> entry = cache.getPrintLayoutFromCollection(layoutName);
    if (entry && !entry->LayoutName.isEmpty())
        return entry;

    std::optional<DbFailure> why;
    std::shared_ptr<PrintLayout> result = entry ? entry : std::make_shared<PrintLayout>();
    LayoutLoad load = LoadPrintLayoutFromTable(db, table, layoutName, *result, &why);
    // A layout that cannot be read does not fall back to the default: that would print the
    // document in a layout it does not have.
    if (load == LayoutLoad::NotFound) {
        // For example, if "Blue" is not in the table and the default "Standard" is, the layout
        // read from Standard is cached under "Blue". Later requests for Blue then return it
        // without a read.
        result = std::make_shared<PrintLayout>();
        load = LoadPrintLayoutFromTable(db, table, defaultLayoutName, *result, &why);
        // When neither name is found, a fresh, unread PrintLayout is cached under the requested
        // name and returned.
        if (load == LayoutLoad::NotFound)
            result = std::make_shared<PrintLayout>();
    }
    // A layout that could not be read is not remembered, nor what part of it was read, so
    // the next request reads again.
    if (load == LayoutLoad::Failed) {
        cache.RemovePrintLayoutFromCollection(layoutName);
        // LoadPrintLayoutFromTable sets why on every Failed path, because a pointer to it is
        // always passed.
        setFailure(failure, *why);
        return std::make_shared<PrintLayout>();
    }
    cache.AddPrintLayoutToCollection(layoutName, result);
    return result;
}

std::shared_ptr<PrintLayout> GetPrintLayout(LayoutKind kind, const QString& layoutName,
                                            std::optional<DbFailure>* failure)
{
    return GetPrintLayout(LayoutCache(kind), OptionsConnection(), LayoutTableName(kind), layoutName,
                          DefaultLayoutName(kind), failure);
}

DbResult<std::shared_ptr<PrintLayout>> ReadPrintLayout(LayoutKind kind, const QString& layoutName)
{
    std::optional<DbFailure> failure;
    std::shared_ptr<PrintLayout> layout = GetPrintLayout(kind, layoutName, &failure);
    // Any failure becomes the error result, and the blank layout returned with it is dropped.
    if (failure)
        return *failure;
    return layout;
}

DbResult<void> SavePrintLayout(LayoutKind kind, const std::shared_ptr<PrintLayout>& layout)
{
    // A name of spaces only is refused too, before any database work.
    if (!layout || layout->LayoutName.trimmed().isEmpty())
        return DbFailure(QStringLiteral("a layout is saved under a name"));
    return writeLayout(kind, layout);
}

bool FillPrintLayoutNameCombo(const QSqlDatabase& db, const QString& table, const QString& column,
                              const QString& layoutType, QComboBox* comboBox)
{
    if (!comboBox)
        return false;
    // The column name is checked against the table before it is quoted into the statement.
    if (!SqlIdentifier::isColumn(db, table, column)) {
        reportDatabaseError(QStringLiteral("layout names"),
                            QStringLiteral("no column \"%1\" in \"%2\"").arg(column, table));
        return false;
    }
    const QString c = SqlIdentifier::quoted(column);
    // GROUP BY lists each name once, and ORDER BY MIN(rowid) orders names by when their first row
    // was written.
    const auto rows = readRecordSet(
        db,
        QStringLiteral("SELECT %1 FROM %2 WHERE LayoutType = ? GROUP BY %1 ORDER BY MIN(rowid)")
            .arg(c, SqlIdentifier::quoted(table)),
        {layoutType});
    if (!rows)
        return false;
    // The combo box is cleared only after the read succeeds, so a failed read leaves its list as
    // it was.
    comboBox->clear();
    for (const QSqlRecord& row : rows->rows())
        comboBox->addItem(row.value(0).toString());
    if (comboBox->count() > 0)
        comboBox->setCurrentIndex(0);
    return true;
}

QString GetLayoutObjectDisplayName(const QString& objectName)
{
    static const std::pair<const char*, const char*> prefixes[] = {{"lbl", "Label - "},
                                                                   {"lne", "Line - "},
                                                                   {"shp", "Shape - "},
                                                                   {"txt", "Data Field - "},
                                                                   {"pic", "Picture - "}};
    // The prefix is compared without regard to case; a name with any other prefix gives an empty
    // string.
    const QString kind = objectName.left(3).toLower();
    for (const auto& [type, prefix] : prefixes) {
        if (kind != QLatin1String(type))
            continue;
        // Each capital (or digit, or sign) starts a word; small letters join the word.
        QString words;
        // For "txtCustomerPhone": 'C' appends " C", each small letter trims the leading space and
        // joins, 'P' appends " P", and the result is "Data Field - Customer Phone".
        for (const QChar c : QStringView(objectName).mid(3)) {
            if (c == c.toUpper())
                words += u' ' + QString(c);
            else
                words = words.trimmed() + c;
        }
        return QLatin1String(prefix) + words;
    }
    return QString();
}

QString GetLayoutObjectNameFromDisplayName(const QString& displayName)
{
    static const std::pair<const char*, std::pair<const char*, const char*>> kinds[] = {
        {"la", {"Label - ", "lbl"}},
        {"li", {"Line - ", "lne"}},
        {"sh", {"Shape - ", "shp"}},
        {"da", {"Data Field - ", "txt"}},
        {"pi", {"Picture - ", "pic"}}};
    // Only the first two letters choose the kind; "Data Field - Customer Phone" loses its prefix
    // and spaces and becomes "txtCustomerPhone".
    const QString start = displayName.left(2).toLower();
    QString name = displayName;
    for (const auto& [key, kind] : kinds) {
        if (start != QLatin1String(key))
            continue;
        name.remove(QLatin1String(kind.first), Qt::CaseSensitive);
        name.remove(u' ');
        return QLatin1String(kind.second) + name;
    }
    // With any other start, spaces are removed and no type prefix is added.
    name.remove(u' ');
    return name;
}
