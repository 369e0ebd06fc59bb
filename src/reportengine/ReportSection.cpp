#include "ReportSection.h"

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
    return m_objects.back();
}

ReportSection::Kind ReportSection::kindFromString(const QString& text, bool* ok)
{
    const QString s = text.trimmed().toLower();
    if (ok)
        *ok = true;
    if (s == QLatin1String("reportheader"))
        return Kind::ReportHeader;
    if (s == QLatin1String("pageheader"))
        return Kind::PageHeader;
    if (s == QLatin1String("groupheader"))
        return Kind::GroupHeader;
    if (s == QLatin1String("details") || s == QLatin1String("detail"))
        return Kind::Details;
    if (s == QLatin1String("groupfooter"))
        return Kind::GroupFooter;
    if (s == QLatin1String("reportfooter"))
        return Kind::ReportFooter;
    if (s == QLatin1String("pagefooter"))
        return Kind::PageFooter;
    if (ok)
        *ok = false;
    return Kind::Details;
}

QString ReportSection::kindToString(Kind kind)
{
    switch (kind) {
    case Kind::ReportHeader:
        return QStringLiteral("reportHeader");
    case Kind::PageHeader:
        return QStringLiteral("pageHeader");
    case Kind::GroupHeader:
        return QStringLiteral("groupHeader");
    case Kind::Details:
        return QStringLiteral("details");
    case Kind::GroupFooter:
        return QStringLiteral("groupFooter");
    case Kind::ReportFooter:
        return QStringLiteral("reportFooter");
    case Kind::PageFooter:
        return QStringLiteral("pageFooter");
    }
    return QString();
}
