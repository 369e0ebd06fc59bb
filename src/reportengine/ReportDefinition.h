#pragma once

#include "ReportError.h"
#include "ReportSection.h"
#include "ReportTypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// A group: rows that share the value of a column (or formula) print between one group
// header and one group footer. Groups are ordered by their value, or by a summary over
// each group (a "group sort field", e.g. the sum of Profit, for top-N rankings).
struct ReportGroup
{
    QString name;
    QString field; // column name or formula
    SortDirection direction = SortDirection::Ascending;
    ReportObject::Summary sortSummary = ReportObject::Summary::None; // None: order by the value
    QString sortSummaryField;                                        // column or formula summed
    bool repeatHeader = false; // print the group header again at the top of a continued page
    bool keepTogether = false; // start the group on a new page when it does not fit
};

// A record sort field: a column (or formula) and its direction.
struct ReportSortField
{
    QString field;
    SortDirection direction = SortDirection::Ascending;
};

// A parameter field: bound by name into the record source (":name") and readable in
// formulas ({?name}). Parameter field n is the n-th of the list (1-based).
struct ReportParameter
{
    QString name;
    QVariant defaultValue;
    QVariantList values; // current values; the first is used
};

// The rows of a report: SQL text run on a named data source (DataSourceRegistry).
struct ReportRecordSource
{
    QString dataSource;
    QString sql;
};

// A report definition, loaded from one JSON file per definition:
//
// {
//   "name": "crpListInvoice",
//   "page": { "paperSize": 9, "orientation": 2, "margins": [360, 360, 360, 360] },
//   "font": { "family": "Arial", "size": 9 },
//   "recordSource": { "dataSource": "riVororerOvezod",
//                     "sql": "SELECT * FROM qryListInvoices WHERE CustomerID = :CustomerID" },
//   "parameters": [ { "name": "CustomerID", "default": "" } ],
//   "groups": [ { "name": "grpCustomer", "field": "CustomerID", "direction": "ascending",
//                 "sortBy": { "summary": "sum", "field": "Profit" }, "repeatHeader": true } ],
//   "sortFields": [ { "field": "InvoiceID", "direction": "ascending" } ],
//   "sheetPageFooters": "lastPage",
//   "sections": [
//     { "name": "PageHeaderSection1", "kind": "pageHeader", "height": 600, "objects": [
//         { "type": "text", "name": "txtTitle", "text": "Invoices", "left": 0, "top": 0,
//           "width": 6000, "height": 300, "font": { "size": 14, "bold": true } } ] },
//     { "name": "DetailSection1", "kind": "details", "height": 260, "objects": [
//         { "type": "field", "name": "fldTotal", "field": "InvoiceTotal", "format": "##,##0.00",
//           "align": "right", "left": 8000, "top": 0, "width": 1500, "height": 240 } ] },
//     { "name": "GroupFooterSection1", "kind": "groupFooter", "group": "grpCustomer", ... },
//     { "name": "PageFooterSection1", "kind": "pageFooter", "height": 300, "objects": [
//         { "type": "special", "name": "txtPageNofM", "special": "pageNofM",
//           "pattern": "Page {N} of {M}", ... } ] }
//   ]
// }
//
// Section kinds: reportHeader, pageHeader, groupHeader, details, groupFooter, reportFooter,
// pageFooter. Object types: text, field, special, line, box, picture, subreport (see
// ReportObject::fromJson for their keys). Positions and sizes are twips.
class ReportDefinition
{
public:
    ReportDefinition() = default;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // The folder of the definition's file (relative picture paths resolve against it).
    QString baseDir() const { return m_baseDir; }

    ReportPageSetup& pageSetup() { return m_page; }
    const ReportPageSetup& pageSetup() const { return m_page; }
    ReportFont defaultFont() const { return m_font; }
    ReportRecordSource& recordSource() { return m_source; }
    const ReportRecordSource& recordSource() const { return m_source; }
    QList<ReportParameter>& parameters() { return m_parameters; }
    const QList<ReportParameter>& parameters() const { return m_parameters; }
    QList<ReportGroup>& groups() { return m_groups; }
    const QList<ReportGroup>& groups() const { return m_groups; }
    QList<ReportSortField>& sortFields() { return m_sortFields; }
    const QList<ReportSortField>& sortFields() const { return m_sortFields; }
    std::vector<ReportSection>& sections() { return m_sections; }
    const std::vector<ReportSection>& sections() const { return m_sections; }
    SheetPageFooters sheetPageFooters() const { return m_sheetPageFooters; }

    ReportSection* section(const QString& name);
    const ReportSection* section(const QString& name) const;
    // The object of that name in any section (first found), or nullptr.
    ReportObject* object(const QString& name);
    const ReportObject* object(const QString& name) const;
    // Index (0-based) of the parameter or group of that name (case-insensitive), or -1.
    int parameterIndex(const QString& name) const;
    int groupIndex(const QString& name) const;

    // Parses a definition; on failure sets *error (kind Definition).
    static ReportDefinition fromJson(const QByteArray& json, const QString& baseDir,
                                     ReportError* error);
    static ReportDefinition fromJsonObject(const QJsonObject& json, const QString& baseDir,
                                           ReportError* error);

    // Loads "<name>.json" from the first search-path entry that holds it (folders or Qt
    // resource prefixes such as ":/reports"). Loaded definitions are cached by name.
    static std::shared_ptr<const ReportDefinition> load(const QString& name,
                                                        ReportError* error = nullptr);
    static void setSearchPaths(const QStringList& paths);
    static void addSearchPath(const QString& path);
    static QStringList searchPaths();
    static void clearCache();

private:
    QString m_name;
    QString m_baseDir;
    ReportPageSetup m_page;
    ReportFont m_font;
    ReportRecordSource m_source;
    QList<ReportParameter> m_parameters;
    QList<ReportGroup> m_groups;
    QList<ReportSortField> m_sortFields;
    std::vector<ReportSection> m_sections;
    SheetPageFooters m_sheetPageFooters = SheetPageFooters::LastPage;
};
