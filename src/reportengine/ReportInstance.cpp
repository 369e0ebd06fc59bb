/*
 * Implements the runnable copy of a report: the constructor copies the definition and builds one
 * child instance per subreport object, passing a depth counter down and recording failures by
 * object name instead of throwing. Setters change only this copy. run() stops at any recorded
 * subreport error before handing the instance to ReportRunner, print() runs and then paints, and
 * fieldNames() asks the record source for its columns without reading rows.
 */
#include "ReportInstance.h"

#include "ReportPainter.h"
#include "ReportRowSet.h"
#include "ReportRunner.h"

namespace {
// The top instance has depth 0, so children are built at depths 1 to 4; a subreport object inside
// a depth-4 instance is recorded as an error instead.
constexpr int kMaxSubreportDepth = 4;
}

ReportInstance::ReportInstance(const ReportDefinition& definition) : ReportInstance(definition, 0)
{
}

ReportInstance::ReportInstance(const ReportDefinition& definition, int depth) : m_def(definition)
{
    createSubreports(depth);
}

ReportInstance::~ReportInstance() = default;

std::unique_ptr<ReportInstance> ReportInstance::create(const QString& definitionName,
                                                       ReportError* error)
{
    auto def = ReportDefinition::load(definitionName, error);
    if (!def)
        return nullptr;
    return std::make_unique<ReportInstance>(*def);
}

// Each subreport object either gets a child keyed by its object name or an error under that name;
// a repeated object name overwrites the earlier entry. An inline definition wins, and only without
// one is the definition loaded by name.
void ReportInstance::createSubreports(int depth)
{
    for (const ReportSection& section : m_def.sections()) {
        for (const ReportObject& o : section.objects()) {
            if (o.kind() != ReportObject::Kind::Subreport)
                continue;
            if (depth >= kMaxSubreportDepth) {
                m_subreportErrors.insert(o.name(), QStringLiteral("subreports nested too deep"));
                continue;
            }
            std::shared_ptr<const ReportDefinition> def = o.inlineDefinition();
            ReportError error;
            if (!def)
                def = ReportDefinition::load(o.subreportName(), &error);
            if (!def) {
                m_subreportErrors.insert(o.name(), error.message());
                continue;
            }
            m_subreports[o.name()] =
                std::unique_ptr<ReportInstance>(new ReportInstance(*def, depth + 1));
        }
    }
}

bool ReportInstance::setText(const QString& objectName, const QString& text)
{
    ReportObject* o = m_def.object(objectName);
    if (!o || o->kind() != ReportObject::Kind::Text)
        return false;
    o->setText(text);
    return true;
}

QString ReportInstance::text(const QString& objectName) const
{
    const ReportObject* o = m_def.object(objectName);
    return o ? o->text() : QString();
}

// Number 1 writes parameters()[0]; an out-of-range number changes nothing and returns false.
bool ReportInstance::setParameter(int number, const QVariant& value)
{
    if (number < 1 || number > parameterCount())
        return false;
    m_def.parameters()[number - 1].values = {value};
    return true;
}

bool ReportInstance::setParameter(const QString& name, const QVariant& value)
{
    // If parameterIndex gives -1 for an unknown name, the number becomes 0 and the range check
    // rejects it.
    return setParameter(m_def.parameterIndex(name) + 1, value);
}

QVariant ReportInstance::parameter(int number) const
{
    if (number < 1 || number > parameterCount())
        return QVariant();
    const ReportParameter& p = m_def.parameters()[number - 1];
    return p.values.isEmpty() ? p.defaultValue : p.values.first();
}

void ReportInstance::setMargins(int left, int top, int right, int bottom)
{
    ReportPageSetup& p = m_def.pageSetup();
    p.leftMargin = left;
    p.topMargin = top;
    p.rightMargin = right;
    p.bottomMargin = bottom;
}

void ReportInstance::setFormatHandler(const QString& sectionName, FormatHandler handler)
{
    if (handler)
        m_handlers.insert(sectionName, std::move(handler));
    else
        m_handlers.remove(sectionName);
}

ReportInstance::FormatHandler ReportInstance::formatHandler(const QString& sectionName) const
{
    return m_handlers.value(sectionName);
}

ReportInstance* ReportInstance::subreport(const QString& name)
{
    // The object-name key is tried first, so an object name shadows a definition name; the
    // fallback scan goes in the map's key order.
    if (auto it = m_subreports.find(name); it != m_subreports.end())
        return it->second.get();
    for (auto& [objectName, instance] : m_subreports)
        if (instance->name() == name)
            return instance.get();
    return nullptr;
}

ReportInstance::RunResult ReportInstance::run()
{
    // Any subreport error stops the run before layout; only the first one the hash yields is
    // reported.
    for (auto it = m_subreportErrors.constBegin(); it != m_subreportErrors.constEnd(); ++it)
        return {nullptr, ReportError(ReportError::Definition,
                                     QStringLiteral("report \"%1\", subreport \"%2\": %3")
                                         .arg(name(), it.key(), it.value()))};
    ReportRunner runner(*this);
    return runner.run();
}

ReportError ReportInstance::print(QPrinter* printer)
{
    const RunResult result = run();
    if (!result.ok())
        return result.error;
    return ReportPainter::print(*result.document, printer);
}

QStringList ReportInstance::fieldNames(ReportError* error)
{
    ReportConnection connection;
    if (!connection.open(m_def.recordSource().dataSource, error))
        return {};
    // Parameter values are keyed by lower-cased name.
    QHash<QString, QVariant> values;
    for (int i = 0; i < parameterCount(); ++i)
        values.insert(m_def.parameters()[i].name.toLower(), parameter(i + 1));
    const QString& sql = m_def.recordSource().sql;
    // The column cache is keyed by SQL text alone, so different parameter values share one cached
    // list.
    QHash<QString, QStringList>& known = connection.knownColumns();
    if (const auto it = known.constFind(sql); it != known.constEnd())
        return *it;
    ReportError failed;
    const ReportRowSet rows = ReportRowSet::columnsOf(connection.database(), sql, values, &failed);
    // On failure nothing is cached and an empty list is returned; the error is copied out only
    // when the caller passed a pointer.
    if (failed) {
        if (error)
            *error = failed;
        return {};
    }
    known.insert(sql, rows.columns());
    return rows.columns();
}
