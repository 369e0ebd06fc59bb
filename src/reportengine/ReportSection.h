#pragma once

#include "ReportObject.h"

#include <QColor>
#include <QJsonObject>
#include <QString>

#include <vector>

// A band of the report: report header, page header, group header, details, group
// footer, report footer or page footer, with its height in twips and its objects.
// Several sections may share a kind; they print in the order the definition lists them.
class ReportSection
{
public:
    enum class Kind
    {
        ReportHeader,
        PageHeader,
        GroupHeader,
        Details,
        GroupFooter,
        ReportFooter,
        PageFooter
    };

    ReportSection() = default;
    ReportSection(Kind kind, const QString& name, int height)
        : m_kind(kind), m_name(name), m_height(height)
    {
    }

    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }
    // The group (0-based) of a group header or footer; -1 otherwise.
    int group() const { return m_group; }
    void setGroup(int index) { m_group = index; }

    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }
    bool isSuppressed() const { return m_suppressed; }
    void setSuppressed(bool v) { m_suppressed = v; }
    bool newPageBefore() const { return m_newPageBefore; }
    void setNewPageBefore(bool v) { m_newPageBefore = v; }
    bool newPageAfter() const { return m_newPageAfter; }
    void setNewPageAfter(bool v) { m_newPageAfter = v; }
    // Keep together: never split across pages (the default). A section taller than a
    // page is split between its objects whatever this says.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool v) { m_keepTogether = v; }
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor& c) { m_backColor = c; }

    std::vector<ReportObject>& objects() { return m_objects; }
    const std::vector<ReportObject>& objects() const { return m_objects; }
    // The object of that name (case-sensitive), or nullptr. Pointers stay valid while
    // no object is added to the section.
    ReportObject* object(const QString& name);
    const ReportObject* object(const QString& name) const;
    ReportObject& addObject(const ReportObject& object);

    static Kind kindFromString(const QString& text, bool* ok);

private:
    Kind m_kind = Kind::Details;
    QString m_name;
    int m_group = -1;
    int m_height = 0;
    bool m_suppressed = false;
    bool m_newPageBefore = false;
    bool m_newPageAfter = false;
    bool m_keepTogether = true;
    QColor m_backColor;
    std::vector<ReportObject> m_objects;
};
