/*
 * Looks up a section's objects by name, adds objects, and parses a section kind from definition
 * text through a name table. The lookup is a linear scan with a case-sensitive QString comparison
 * that returns the first match, so with duplicate names the earlier object wins.
 */
#include "ReportSection.h"

#include "NameTable.h"

ReportObject* ReportSection::object(const QString& name)
{
    for (ReportObject& o : m_objects)
        if (o.name() == name)
            return &o;
    return nullptr;
}

const ReportObject* ReportSection::object(const QString& name) const
{
    for (const ReportObject& o : m_objects)
        if (o.name() == name)
            return &o;
    return nullptr;
}

ReportObject& ReportSection::addObject(const ReportObject& object)
{
    m_objects.push_back(object);
    // The reference points into the vector, so a later addObject may reallocate it and invalidate
    // this reference as well as pointers returned by object().
    return m_objects.back();
}

ReportSection::Kind ReportSection::kindFromString(const QString& text, bool* ok)
{
    // The singular "detail" is accepted as well as "details"; both give Details.
    static constexpr NamedValue<Kind> names[] = {{Kind::ReportHeader, "reportHeader"},
                                                 {Kind::PageHeader, "pageHeader"},
                                                 {Kind::GroupHeader, "groupHeader"},
                                                 {Kind::Details, "details"},
                                                 {Kind::Details, "detail"},
                                                 {Kind::GroupFooter, "groupFooter"},
                                                 {Kind::ReportFooter, "reportFooter"},
                                                 {Kind::PageFooter, "pageFooter"}};
    // The text is trimmed first, so " pageHeader " matches the same as "pageHeader".
    const std::optional<Kind> kind = valueOfName<Kind>(names, text.trimmed());
    if (ok)
        *ok = kind.has_value();
    // An unknown name gives Details and sets *ok false. A caller passing null for ok cannot tell
    // an unknown name from a real details section.
    return kind.value_or(Kind::Details);
}
