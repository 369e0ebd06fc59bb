#include "ReportObject.h"

#include "ReportDefinition.h"

#include <QDir>
#include <QJsonArray>

namespace {

QColor colorFromJson(const QJsonValue& v, const QColor& fallback)
{
    if (v.isString()) {
        const QColor c = QColor::fromString(v.toString());
        return c.isValid() ? c : fallback;
    }
    if (v.isDouble()) {
        // An RGB colour in a number, as the layouts store it (0x00BBGGRR, the Windows order).
        const quint32 n = quint32(v.toInteger());
        return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    }
    return fallback;
}

HAlign alignFromJson(const QJsonValue& v)
{
    if (v.isDouble()) {
        const int n = v.toInt();
        return (n >= 1 && n <= 4) ? HAlign(n) : HAlign::Left;
    }
    const QString s = v.toString().toLower();
    if (s == QLatin1String("center") || s == QLatin1String("centre"))
        return HAlign::Center;
    if (s == QLatin1String("right"))
        return HAlign::Right;
    if (s == QLatin1String("justify") || s == QLatin1String("justified"))
        return HAlign::Justify;
    return HAlign::Left;
}

ReportFont fontFromJson(const QJsonValue& v, const ReportFont& base)
{
    ReportFont f = base;
    if (!v.isObject())
        return f;
    const QJsonObject o = v.toObject();
    f.family = o.value(QLatin1String("family")).toString(f.family);
    f.pointSize = o.value(QLatin1String("size")).toDouble(f.pointSize);
    f.bold = o.value(QLatin1String("bold")).toBool(f.bold);
    f.italic = o.value(QLatin1String("italic")).toBool(f.italic);
    f.underline = o.value(QLatin1String("underline")).toBool(f.underline);
    f.strikeOut = o.value(QLatin1String("strikeOut")).toBool(f.strikeOut);
    return f;
}

FieldFormat formatFromJson(const QJsonValue& v)
{
    if (v.isString())
        return FieldFormat::fromPattern(v.toString());
    FieldFormat f;
    if (!v.isObject())
        return f;
    const QJsonObject o = v.toObject();
    if (o.contains(QLatin1String("pattern")))
        f = FieldFormat::fromPattern(o.value(QLatin1String("pattern")).toString());
    const QString type = o.value(QLatin1String("type")).toString().toLower();
    if (type == QLatin1String("number") || type == QLatin1String("currency"))
        f.type = FieldFormat::Type::Number;
    else if (type == QLatin1String("date"))
        f.type = FieldFormat::Type::Date;
    else if (type == QLatin1String("text"))
        f.type = FieldFormat::Type::Text;
    else if (type == QLatin1String("boolean"))
        f.type = FieldFormat::Type::Boolean;
    f.decimals = o.value(QLatin1String("decimals")).toInt(f.decimals);
    f.thousands = o.value(QLatin1String("thousands")).toBool(f.thousands);
    f.blankWhenZero = o.value(QLatin1String("blankWhenZero")).toBool(f.blankWhenZero);
    f.negativeInParentheses =
        o.value(QLatin1String("negativeInParentheses")).toBool(f.negativeInParentheses);
    f.currencySymbol = o.value(QLatin1String("currencySymbol")).toString(f.currencySymbol);
    f.decimalSymbol = o.value(QLatin1String("decimalSymbol")).toString(f.decimalSymbol);
    f.thousandSymbol = o.value(QLatin1String("thousandSymbol")).toString(f.thousandSymbol);
    if (o.contains(QLatin1String("datePattern")))
        f.datePattern = o.value(QLatin1String("datePattern")).toString();
    f.trueText = o.value(QLatin1String("trueText")).toString(f.trueText);
    f.falseText = o.value(QLatin1String("falseText")).toString(f.falseText);
    return f;
}

QString resolvePath(const QString& path, const QString& baseDir)
{
    if (path.isEmpty() || path.startsWith(u':') || QDir::isAbsolutePath(path) || baseDir.isEmpty())
        return path;
    return QDir(baseDir).filePath(path);
}

} // namespace

ReportObject::Summary ReportObject::summaryFromString(const QString& text)
{
    const QString s = text.trimmed().toLower();
    if (s == QLatin1String("sum"))
        return Summary::Sum;
    if (s == QLatin1String("count"))
        return Summary::Count;
    if (s == QLatin1String("distinctcount"))
        return Summary::DistinctCount;
    if (s == QLatin1String("min") || s == QLatin1String("minimum"))
        return Summary::Minimum;
    if (s == QLatin1String("max") || s == QLatin1String("maximum"))
        return Summary::Maximum;
    if (s == QLatin1String("avg") || s == QLatin1String("average"))
        return Summary::Average;
    return Summary::None;
}

QString ReportObject::summaryToString(Summary s)
{
    switch (s) {
    case Summary::Sum:
        return QStringLiteral("sum");
    case Summary::Count:
        return QStringLiteral("count");
    case Summary::DistinctCount:
        return QStringLiteral("distinctCount");
    case Summary::Minimum:
        return QStringLiteral("min");
    case Summary::Maximum:
        return QStringLiteral("max");
    case Summary::Average:
        return QStringLiteral("avg");
    case Summary::None:
        break;
    }
    return QString();
}

ReportObject::Special ReportObject::specialFromString(const QString& text)
{
    const QString s = text.trimmed().toLower();
    if (s == QLatin1String("pagenumber"))
        return Special::PageNumber;
    if (s == QLatin1String("totalpages") || s == QLatin1String("totalpagecount"))
        return Special::TotalPages;
    if (s == QLatin1String("pagenofm"))
        return Special::PageNofM;
    if (s == QLatin1String("printdate"))
        return Special::PrintDate;
    if (s == QLatin1String("printtime"))
        return Special::PrintTime;
    if (s == QLatin1String("recordnumber"))
        return Special::RecordNumber;
    if (s == QLatin1String("groupnumber"))
        return Special::GroupNumber;
    return Special::None;
}

QString ReportObject::specialToString(Special s)
{
    switch (s) {
    case Special::PageNumber:
        return QStringLiteral("pageNumber");
    case Special::TotalPages:
        return QStringLiteral("totalPages");
    case Special::PageNofM:
        return QStringLiteral("pageNofM");
    case Special::PrintDate:
        return QStringLiteral("printDate");
    case Special::PrintTime:
        return QStringLiteral("printTime");
    case Special::RecordNumber:
        return QStringLiteral("recordNumber");
    case Special::GroupNumber:
        return QStringLiteral("groupNumber");
    case Special::None:
        break;
    }
    return QString();
}

ReportObject ReportObject::fromJson(const QJsonObject& o, const ReportFont& defaultFont,
                                    const QString& baseDir, QString* error)
{
    static const QHash<QString, Kind> kinds = {{QStringLiteral("text"), Kind::Text},
                                               {QStringLiteral("field"), Kind::Field},
                                               {QStringLiteral("special"), Kind::Special},
                                               {QStringLiteral("line"), Kind::Line},
                                               {QStringLiteral("box"), Kind::Box},
                                               {QStringLiteral("picture"), Kind::Picture},
                                               {QStringLiteral("subreport"), Kind::Subreport}};
    const QString type = o.value(QLatin1String("type")).toString().toLower();
    ReportObject obj;
    if (!kinds.contains(type)) {
        if (error)
            *error = QStringLiteral("object \"%1\": unknown type \"%2\"")
                         .arg(o.value(QLatin1String("name")).toString(), type);
        return obj;
    }
    obj.m_kind = kinds.value(type);
    obj.m_name = o.value(QLatin1String("name")).toString();
    obj.m_font = fontFromJson(o.value(QLatin1String("font")), defaultFont);

    const int left = o.value(QLatin1String("left")).toInt(0);
    const int top = o.value(QLatin1String("top")).toInt(0);
    int width = o.value(QLatin1String("width")).toInt(obj.m_kind == Kind::Line ? 0 : 1440);
    int height =
        o.value(QLatin1String("height"))
            .toInt(obj.m_kind == Kind::Line ? 0 : int(obj.m_font.pointSize * TwipsPerPoint * 1.25));
    if (o.contains(QLatin1String("right")))
        width = o.value(QLatin1String("right")).toInt() - left;
    if (o.contains(QLatin1String("bottom")))
        height = o.value(QLatin1String("bottom")).toInt() - top;
    obj.m_rect = QRect(left, top, width, height);
    obj.m_hidden = o.value(QLatin1String("hidden")).toBool(false);
    if (o.contains(QLatin1String("visible")))
        obj.m_hidden = !o.value(QLatin1String("visible")).toBool(true);

    obj.m_text = o.value(QLatin1String("text")).toString();
    obj.m_textColor = colorFromJson(o.value(QLatin1String("color")), Qt::black);
    obj.m_align = alignFromJson(o.value(QLatin1String("align")));
    const QJsonValue border = o.value(QLatin1String("border"));
    if (border.isArray()) {
        const QJsonArray a = border.toArray();
        for (int i = 0; i < 4 && i < a.size(); ++i)
            obj.m_borders[i] = a.at(i).toInt();
    } else if (border.isDouble()) {
        obj.setAllBorders(border.toInt());
    }
    obj.m_borderColor = colorFromJson(o.value(QLatin1String("borderColor")), Qt::black);
    obj.m_backColor = colorFromJson(o.value(QLatin1String("backColor")), QColor());
    obj.m_canGrow = o.value(QLatin1String("canGrow")).toBool(false);
    obj.m_wordWrap = o.value(QLatin1String("wordWrap")).toBool(obj.m_kind == Kind::Text);
    obj.m_suppressDuplicates = o.value(QLatin1String("suppressIfDuplicated")).toBool(false);

    obj.m_field = o.value(QLatin1String("field")).toString();
    obj.m_formula = o.value(QLatin1String("formula")).toString();
    obj.m_format = formatFromJson(o.value(QLatin1String("format")));
    obj.m_summary = summaryFromString(o.value(QLatin1String("summary")).toString());
    obj.m_summaryScope = o.value(QLatin1String("scope")).toString();
    // A count of records needs no field; every other field object does.
    if (obj.m_kind == Kind::Field && obj.m_field.isEmpty() && obj.m_formula.isEmpty() &&
        obj.m_summary != Summary::Count && error)
        *error = QStringLiteral("field object \"%1\" names no field or formula").arg(obj.m_name);

    obj.m_special = specialFromString(o.value(QLatin1String("special")).toString());
    obj.m_pattern = o.value(QLatin1String("pattern")).toString();
    if (obj.m_kind == Kind::Special && obj.m_special == Special::None && error)
        *error = QStringLiteral("special field \"%1\": unknown kind \"%2\"")
                     .arg(obj.m_name, o.value(QLatin1String("special")).toString());

    obj.m_lineWidth = o.value(QLatin1String("lineWidth")).toInt(15);
    obj.m_lineColor = colorFromJson(o.value(QLatin1String("lineColor")), Qt::black);
    obj.m_fillColor = colorFromJson(o.value(QLatin1String("fillColor")), QColor());

    obj.m_picturePath = resolvePath(o.value(QLatin1String("path")).toString(), baseDir);
    obj.m_fallbackPath = resolvePath(o.value(QLatin1String("fallbackPath")).toString(), baseDir);
    obj.m_keepAspect = o.value(QLatin1String("keepAspectRatio")).toBool(false);

    obj.m_subreportName = o.value(QLatin1String("report")).toString();
    for (const QJsonValue& l : o.value(QLatin1String("links")).toArray()) {
        const QJsonObject lo = l.toObject();
        const QJsonValue p = lo.value(QLatin1String("parameter"));
        obj.m_links.append({lo.value(QLatin1String("field")).toString(),
                            p.isDouble() ? QString::number(p.toInt()) : p.toString()});
    }
    if (o.value(QLatin1String("definition")).isObject()) {
        ReportError err;
        auto def = std::make_shared<ReportDefinition>(ReportDefinition::fromJsonObject(
            o.value(QLatin1String("definition")).toObject(), baseDir, &err));
        if (err && error)
            *error = QStringLiteral("subreport \"%1\": %2").arg(obj.m_name, err.message());
        if (obj.m_subreportName.isEmpty())
            obj.m_subreportName = def->name();
        obj.m_inline = std::move(def);
    }
    if (obj.m_kind == Kind::Subreport && obj.m_subreportName.isEmpty() && !obj.m_inline && error)
        *error = QStringLiteral("subreport \"%1\" names no report").arg(obj.m_name);
    return obj;
}
