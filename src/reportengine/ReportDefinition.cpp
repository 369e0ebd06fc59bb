/*
 * Builds report definitions from JSON and finds them by name on disk or in resources. fromJson
 * parses the text and hands the root object to fromJsonObject, which fills each part in turn:
 * page, font, record source, parameters, groups, sort fields, then sections. It keeps going past
 * bad entries and reports only the first problem. load walks the search paths, parses the first
 * matching file and caches the result by the exact name asked for. One store, shared by the whole
 * process, holds both the paths and the cache, so changing the paths through setSearchPaths also
 * empties the cache.
 */
#include "ReportDefinition.h"

#include "NameTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Search folders in the order they are tried, and the loaded definitions keyed by the name passed
// to load, compared with case.
struct Store
{
    QStringList paths;
    QHash<QString, std::shared_ptr<const ReportDefinition>> cache;
};

// A function-local static, built on first use, so every static member of ReportDefinition sees the
// same paths and cache.
Store& store()
{
    static Store s;
    return s;
}

// Numbers pass through unchanged. Names are trimmed and compared without case, so " Legal " gives
// Legal. An unknown name such as "tabloid", or a missing key (which reads as an empty string),
// gives A4.
int paperFromJson(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toInt();
    static constexpr NamedValue<int> names[] = {{ReportPageSetup::Letter, "letter"},
                                                {ReportPageSetup::Legal, "legal"},
                                                {ReportPageSetup::A3, "a3"},
                                                {ReportPageSetup::A5, "a5"}};
    return valueOfName<int>(names, v.toString().trimmed()).value_or(ReportPageSetup::A4);
}

// Only the number 2 or the word "landscape" (any case, trimmed) gives Landscape; every other
// number, word or absence gives Portrait.
int orientationFromJson(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toInt() == 2 ? ReportPageSetup::Landscape : ReportPageSetup::Portrait;
    return v.toString().trimmed().toLower() == QLatin1String("landscape")
               ? ReportPageSetup::Landscape
               : ReportPageSetup::Portrait;
}

// Maps both a missing key and an explicit JSON null to an invalid QVariant, so the two read alike
// as "no default".
QVariant variantFromJson(const QJsonValue& v)
{
    return v.isUndefined() || v.isNull() ? QVariant() : v.toVariant();
}

} // namespace

// Exact, case-sensitive match on the section name; the first section of that name wins. The
// pointer aims into m_sections and lasts only while that vector is not resized.
ReportSection* ReportDefinition::section(const QString& name)
{
    for (ReportSection& s : m_sections)
        if (s.name() == name)
            return &s;
    return nullptr;
}

// The non-const overload only reads, so casting away const here changes nothing.
const ReportSection* ReportDefinition::section(const QString& name) const
{
    return const_cast<ReportDefinition*>(this)->section(name);
}

// Sections are searched in order, so a name used in two sections resolves to the earlier one.
ReportObject* ReportDefinition::object(const QString& name)
{
    for (ReportSection& s : m_sections)
        if (ReportObject* o = s.object(name))
            return o;
    return nullptr;
}

const ReportObject* ReportDefinition::object(const QString& name) const
{
    return const_cast<ReportDefinition*>(this)->object(name);
}

// Linear and case-insensitive, so with duplicate names the first one's index is returned.
int ReportDefinition::parameterIndex(const QString& name) const
{
    for (int i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ReportDefinition::groupIndex(const QString& name) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A parse error, or a root that is an array rather than an object, yields a default definition
// plus Qt's message and byte offset.
ReportDefinition ReportDefinition::fromJson(const QByteArray& json, const QString& baseDir,
                                            ReportError* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        if (error)
            *error = ReportError(ReportError::Definition,
                                 QStringLiteral("not a JSON object: %1 at offset %2")
                                     .arg(parseError.errorString())
                                     .arg(parseError.offset));
        return {};
    }
    return fromJsonObject(doc.object(), baseDir, error);
}

// Always returns the definition it managed to build. A set *error marks it as flawed, and load
// then discards it.
ReportDefinition ReportDefinition::fromJsonObject(const QJsonObject& o, const QString& baseDir,
                                                  ReportError* error)
{
    ReportDefinition def;
    QString problem;
    // Records only the first problem; later ones are dropped, so the message points at the
    // earliest fault.
    auto note = [&problem](const QString& text) {
        if (problem.isEmpty())
            problem = text;
    };

    def.m_name = o.value(QLatin1String("name")).toString();
    def.m_baseDir = baseDir;

    const QJsonObject page = o.value(QLatin1String("page")).toObject();
    def.m_page.paperSize = paperFromJson(page.value(QLatin1String("paperSize")));
    def.m_page.orientation = orientationFromJson(page.value(QLatin1String("orientation")));
    // The array form is positional: left, top, right, bottom. A short array reads its missing
    // entries as 0, so [360, 360] gives right and bottom 0. Any other form leaves the
    // ReportPageSetup defaults.
    const QJsonValue margins = page.value(QLatin1String("margins"));
    if (margins.isArray()) {
        const QJsonArray m = margins.toArray();
        def.m_page.leftMargin = m.at(0).toInt();
        def.m_page.topMargin = m.at(1).toInt();
        def.m_page.rightMargin = m.at(2).toInt();
        def.m_page.bottomMargin = m.at(3).toInt();
    } else if (margins.isObject()) {
        const QJsonObject m = margins.toObject();
        def.m_page.leftMargin = m.value(QLatin1String("left")).toInt();
        def.m_page.topMargin = m.value(QLatin1String("top")).toInt();
        def.m_page.rightMargin = m.value(QLatin1String("right")).toInt();
        def.m_page.bottomMargin = m.value(QLatin1String("bottom")).toInt();
    }

    const QJsonObject font = o.value(QLatin1String("font")).toObject();
    // Family and size fall back to ReportFont's own defaults when absent. Bold and italic fall
    // back to false.
    def.m_font.family = font.value(QLatin1String("family")).toString(def.m_font.family);
    def.m_font.pointSize = font.value(QLatin1String("size")).toDouble(def.m_font.pointSize);
    def.m_font.bold = font.value(QLatin1String("bold")).toBool(false);
    def.m_font.italic = font.value(QLatin1String("italic")).toBool(false);

    const QJsonObject source = o.value(QLatin1String("recordSource")).toObject();
    def.m_source.dataSource = source.value(QLatin1String("dataSource")).toString();
    def.m_source.sql = source.value(QLatin1String("sql")).toString();

    // A nameless parameter is noted but still appended, so each parameter keeps its position in
    // the JSON list.
    for (const QJsonValue& v : o.value(QLatin1String("parameters")).toArray()) {
        const QJsonObject p = v.toObject();
        ReportParameter param;
        param.name = p.value(QLatin1String("name")).toString();
        param.defaultValue = variantFromJson(p.value(QLatin1String("default")));
        if (param.name.isEmpty())
            note(QStringLiteral("a parameter has no name"));
        def.m_parameters.append(param);
    }

    // Groups are read before sections so that a section can name its group whatever the key order
    // of the object.
    for (const QJsonValue& v : o.value(QLatin1String("groups")).toArray()) {
        const QJsonObject g = v.toObject();
        ReportGroup group;
        group.name = g.value(QLatin1String("name")).toString();
        group.field = g.value(QLatin1String("field")).toString();
        group.direction = sortDirectionFromString(g.value(QLatin1String("direction")).toString());
        const QJsonObject sortBy = g.value(QLatin1String("sortBy")).toObject();
        group.sortSummary =
            ReportObject::summaryFromString(sortBy.value(QLatin1String("summary")).toString());
        group.sortSummaryField = sortBy.value(QLatin1String("field")).toString();
        group.repeatHeader = g.value(QLatin1String("repeatHeader")).toBool(false);
        group.keepTogether = g.value(QLatin1String("keepTogether")).toBool(false);
        if (group.field.isEmpty())
            note(QStringLiteral("group \"%1\" names no field").arg(group.name));
        // The fallback name comes from the group's position: an unnamed third group becomes
        // "Group3".
        if (group.name.isEmpty())
            group.name = QStringLiteral("Group%1").arg(def.m_groups.size() + 1);
        def.m_groups.append(group);
    }

    for (const QJsonValue& v : o.value(QLatin1String("sortFields")).toArray()) {
        const QJsonObject s = v.toObject();
        def.m_sortFields.append(
            {s.value(QLatin1String("field")).toString(),
             sortDirectionFromString(s.value(QLatin1String("direction")).toString())});
    }

    // Applies only when the key is present. Names match without case; an unknown value keeps the
    // LastPage default and is noted.
    if (const QJsonValue where = o.value(QLatin1String("sheetPageFooters")); !where.isUndefined()) {
        static constexpr NamedValue<SheetPageFooters> names[] = {
            {SheetPageFooters::LastPage, "lastPage"}, {SheetPageFooters::EachPage, "eachPage"}};
        if (const auto value = valueOfName<SheetPageFooters>(names, where.toString()))
            def.m_sheetPageFooters = *value;
        else
            note(QStringLiteral("sheetPageFooters: \"%1\" is neither lastPage nor eachPage")
                     .arg(where.toString()));
    }

    for (const QJsonValue& v : o.value(QLatin1String("sections")).toArray()) {
        const QJsonObject s = v.toObject();
        bool ok = false;
        // An unknown kind is noted, but the section is still built and added with whatever kind
        // kindFromString returned.
        const auto kind =
            ReportSection::kindFromString(s.value(QLatin1String("kind")).toString(), &ok);
        const QString name = s.value(QLatin1String("name")).toString();
        if (!ok)
            note(QStringLiteral("section \"%1\": unknown kind \"%2\"")
                     .arg(name, s.value(QLatin1String("kind")).toString()));
        ReportSection section(kind, name, s.value(QLatin1String("height")).toInt(0));
        // A number is taken as a 0-based group index and a missing key as 0. A name is resolved
        // with groupIndex, giving -1 when unknown. An out-of-range index is noted yet still stored
        // on the section.
        if (kind == ReportSection::Kind::GroupHeader || kind == ReportSection::Kind::GroupFooter) {
            const QJsonValue g = s.value(QLatin1String("group"));
            const int index =
                g.isDouble() ? g.toInt() : (g.isUndefined() ? 0 : def.groupIndex(g.toString()));
            if (index < 0 || index >= def.m_groups.size())
                note(QStringLiteral("section \"%1\" names no group of the definition").arg(name));
            section.setGroup(index);
        }
        section.setSuppressed(s.value(QLatin1String("suppress")).toBool(false));
        section.setNewPageBefore(s.value(QLatin1String("newPageBefore")).toBool(false));
        section.setNewPageAfter(s.value(QLatin1String("newPageAfter")).toBool(false));
        // Unlike the other section flags, keepTogether defaults to true.
        section.setKeepTogether(s.value(QLatin1String("keepTogether")).toBool(true));
        // Touched only when the key exists, so an absent key leaves the section's own default
        // color.
        if (s.contains(QLatin1String("backColor")))
            section.setBackColor(
                QColor::fromString(s.value(QLatin1String("backColor")).toString()));
        // Each object is added even when it reports a problem; the problem is prefixed with the
        // section name.
        for (const QJsonValue& ov : s.value(QLatin1String("objects")).toArray()) {
            QString objectProblem;
            section.addObject(
                ReportObject::fromJson(ov.toObject(), def.m_font, baseDir, &objectProblem));
            if (!objectProblem.isEmpty())
                note(QStringLiteral("section \"%1\": %2").arg(name, objectProblem));
        }
        def.m_sections.push_back(std::move(section));
    }

    if (!problem.isEmpty() && error)
        *error =
            ReportError(ReportError::Definition,
                        QStringLiteral("report definition \"%1\": %2").arg(def.m_name, problem));
    return def;
}

// A cached definition is returned without looking at the file again. Paths are tried in order and
// the first existing file wins. A file that exists but cannot be opened ends the search with an
// error; later paths are not tried.
std::shared_ptr<const ReportDefinition> ReportDefinition::load(const QString& name,
                                                               ReportError* error)
{
    Store& s = store();
    if (auto it = s.cache.constFind(name); it != s.cache.constEnd())
        return it.value();
    for (const QString& dir : std::as_const(s.paths)) {
        const QString path = QDir(dir).filePath(name + QLatin1String(".json"));
        QFile file(path);
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error =
                    ReportError(ReportError::Definition,
                                QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
            return nullptr;
        }
        ReportError parseError;
        ReportDefinition def =
            fromJson(file.readAll(), QFileInfo(path).absolutePath(), &parseError);
        // Nothing is cached on failure, so the next load reads the file again.
        if (parseError) {
            if (error)
                *error = parseError;
            return nullptr;
        }
        // A definition with no "name" of its own takes the name it was loaded by.
        if (def.m_name.isEmpty())
            def.m_name = name;
        auto shared = std::make_shared<const ReportDefinition>(std::move(def));
        s.cache.insert(name, shared);
        return shared;
    }
    // No path held the file; the message lists every folder that was searched.
    if (error)
        *error =
            ReportError(ReportError::Definition, QStringLiteral("no report definition \"%1\" in %2")
                                                     .arg(name, s.paths.join(QLatin1String(", "))));
    return nullptr;
}

// The cache is cleared because its definitions may have come from folders no longer searched.
void ReportDefinition::setSearchPaths(const QStringList& paths)
{
    store().paths = paths;
    store().cache.clear();
}

// Exact duplicates are skipped. The cache is kept: a new path is searched last, so it cannot
// change which file an earlier path already supplied.
void ReportDefinition::addSearchPath(const QString& path)
{
    if (!store().paths.contains(path))
        store().paths.append(path);
}

QStringList ReportDefinition::searchPaths()
{
    return store().paths;
}

// Definitions already handed out stay alive through their shared pointers; only later loads reread
// their files.
void ReportDefinition::clearCache()
{
    store().cache.clear();
}
