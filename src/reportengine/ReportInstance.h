#pragma once

#include "ReportDefinition.h"
#include "ReportError.h"
#include "ReportPage.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

class QPrinter;
class ReportInstance;

// What a Format handler may read while its section is laid out.
class SectionFormatContext
{
public:
    virtual ~SectionFormatContext() = default;
    // The page the section is being laid out for (it may still move to the next page).
    virtual int pageNumber() const = 0;
    // 1-based number of the current record in the sorted rows; 0 when there is none.
    virtual int recordNumber() const = 0;
    // The current record's value of a column (case-insensitive name); invalid when none.
    virtual QVariant value(const QString& column) const = 0;
    virtual ReportInstance& report() const = 0;
};

// A runnable copy of a definition. It keeps its own texts, parameter values, page set-up,
// sort fields, groups and export options, so several instances of one definition live
// side by side. Every run() reads the rows afresh from the database.
class ReportInstance
{
public:
    // Called before a section is laid out, each time it is; changes made to the section's
    // objects (position, size, font, visibility, text, picture) or to the section itself
    // stay in the instance, so that a later section sees what an earlier one set.
    using FormatHandler =
        std::function<void(ReportSection& section, const SectionFormatContext& context)>;

    struct RunResult
    {
        std::shared_ptr<const ReportDocument> document;
        ReportError error;
        bool ok() const { return document && !error; }
    };

    explicit ReportInstance(const ReportDefinition& definition);
    ~ReportInstance();
    ReportInstance(const ReportInstance&) = delete;
    ReportInstance& operator=(const ReportInstance&) = delete;

    // A new instance of the definition of that name (ReportDefinition::load); nullptr and
    // *error when it cannot be loaded.
    static std::unique_ptr<ReportInstance> create(const QString& definitionName,
                                                  ReportError* error = nullptr);

    QString name() const { return m_def.name(); }
    ReportDefinition& definition() { return m_def; }
    const ReportDefinition& definition() const { return m_def; }

    // Objects and sections by name.
    ReportObject* object(const QString& name) { return m_def.object(name); }
    ReportSection* section(const QString& name) { return m_def.section(name); }
    // SetText on the text object of that name; false when there is no such text object.
    bool setText(const QString& objectName, const QString& text);
    QString text(const QString& objectName) const;

    // Parameter fields, numbered from 1. setParameter clears the current values and adds one.
    int parameterCount() const { return int(m_def.parameters().size()); }
    bool setParameter(int number, const QVariant& value);
    bool setParameter(const QString& name, const QVariant& value);
    // The value the run binds: the first current value, else the default.
    QVariant parameter(int number) const;

    // Page set-up (codes: Letter 1, A4 9; portrait 1, landscape 2; margins in twips).
    ReportPageSetup pageSetup() const { return m_def.pageSetup(); }
    void setPageSetup(const ReportPageSetup& setup) { m_def.pageSetup() = setup; }
    int paperSize() const { return m_def.pageSetup().paperSize; }
    void setPaperSize(int code) { m_def.pageSetup().paperSize = code; }
    int orientation() const { return m_def.pageSetup().orientation; }
    void setOrientation(int code) { m_def.pageSetup().orientation = code; }
    void setMargins(int left, int top, int right, int bottom);

    // Record sort fields and groups (the group's direction is its "group sort field").
    QList<ReportSortField>& sortFields() { return m_def.sortFields(); }
    void addSortField(const QString& field, SortDirection direction)
    {
        m_def.sortFields().append({field, direction});
    }
    QList<ReportGroup>& groups() { return m_def.groups(); }

    // The record source's SQL (a producer may replace it).
    QString recordSourceSql() const { return m_def.recordSource().sql; }
    void setRecordSourceSql(const QString& sql) { m_def.recordSource().sql = sql; }

    // Format event of a section (by section name); an empty handler removes it.
    void setFormatHandler(const QString& sectionName, FormatHandler handler);
    FormatHandler formatHandler(const QString& sectionName) const;
    bool hasFormatHandlers() const { return !m_handlers.isEmpty(); }

    // A subreport, by its object's name or its definition's name; nullptr when none or
    // when its definition cannot be loaded.
    ReportInstance* subreport(const QString& name);

    ReportExportOptions& exportOptions() { return m_export; }
    const ReportExportOptions& exportOptions() const { return m_export; }

    // Reads the rows afresh and lays out the pages.
    RunResult run();
    // Callers ask for fresh data before a run; every run reads afresh, so nothing to do.
    void discardSavedData() {}
    // Runs afresh and prints the pages the printer's settings ask for on a printer of the
    // system's print service (ReportPainter::print); a print to a PDF file is
    // ReportExporter::printToFile.
    ReportError print(QPrinter* printer);
    // The columns the record source yields (runs it with its parameters, reads no rows).
    QStringList fieldNames(ReportError* error = nullptr);

private:
    ReportInstance(const ReportDefinition& definition, int depth);
    void createSubreports(int depth);

    ReportDefinition m_def;
    ReportExportOptions m_export;
    QHash<QString, FormatHandler> m_handlers;
    std::map<QString, std::unique_ptr<ReportInstance>> m_subreports; // by object name
    QHash<QString, QString> m_subreportErrors;
};
