/*
 * Builds one report object from its JSON form. fromJson picks the kind from the lower-cased "type"
 * key, then fills geometry, appearance, field, special, line, picture and subreport properties in
 * turn, using small converters for colours, alignment, fonts, formats and paths. Absent or
 * mistyped keys keep defaults. Problems go to *error while an object is still returned, so callers
 * must test the error text, not the result.
 */
#include "ReportObject.h"

#include "NameTable.h"
#include "ReportDefinition.h"

#include <QDir>
#include <QJsonArray>

namespace {

// A string goes through QColor::fromString, and an unparsable one yields fallback; any other JSON
// type, null included, also yields fallback.
QColor colorFromJson(const QJsonValue& v, const QColor& fallback)
{
    if (v.isString()) {
        const QColor c = QColor::fromString(v.toString());
        return c.isValid() ? c : fallback;
    }
    if (v.isDouble()) {
        // An RGB colour in a number, as the layouts store it (0x00BBGGRR, the Windows order).
        const quint32 n = quint32(v.toInteger());
        // The low byte is red, the next green, the next blue, and the top byte is dropped: 255
        // gives pure red and 65280 (0xFF00) pure green.
        return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    }
    return fallback;
}

HAlign alignFromJson(const QJsonValue& v)
{
    if (v.isDouble()) {
        const int n = v.toInt();
        // Numbers 1 to 4 are cast straight to HAlign's underlying values; 0, negatives and larger
        // numbers give Left.
        return (n >= 1 && n <= 4) ? HAlign(n) : HAlign::Left;
    }
    static constexpr NamedValue<HAlign> names[] = {{HAlign::Center, "center"},
                                                   {HAlign::Center, "centre"},
                                                   {HAlign::Right, "right"},
                                                   {HAlign::Justify, "justify"},
                                                   {HAlign::Justify, "justified"}};
    // Names not in the table, "left" and empty text included, fall back to Left.
    return valueOfName<HAlign>(names, v.toString()).value_or(HAlign::Left);
}

ReportFont fontFromJson(const QJsonValue& v, const ReportFont& base)
{
    // Starting from base means each key overrides only its own property; a missing key or one of
    // the wrong JSON type keeps base's value.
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
    // The pattern is applied first so the explicit keys below override whatever it set; "currency"
    // maps to the Number type.
    if (o.contains(QLatin1String("pattern")))
        f = FieldFormat::fromPattern(o.value(QLatin1String("pattern")).toString());
    using Type = FieldFormat::Type;
    static constexpr NamedValue<Type> types[] = {{Type::Number, "number"},
                                                 {Type::Number, "currency"},
                                                 {Type::Date, "date"},
                                                 {Type::Text, "text"},
                                                 {Type::Boolean, "boolean"}};
    f.type = valueOfName<Type>(types, o.value(QLatin1String("type")).toString()).value_or(f.type);
    f.decimals = o.value(QLatin1String("decimals")).toInt(f.decimals);
    f.thousands = o.value(QLatin1String("thousands")).toBool(f.thousands);
    f.blankWhenZero = o.value(QLatin1String("blankWhenZero")).toBool(f.blankWhenZero);
    f.negativeInParentheses =
        o.value(QLatin1String("negativeInParentheses")).toBool(f.negativeInParentheses);
    f.currencySymbol = o.value(QLatin1String("currencySymbol")).toString(f.currencySymbol);
    f.decimalSymbol = o.value(QLatin1String("decimalSymbol")).toString(f.decimalSymbol);
    f.thousandSymbol = o.value(QLatin1String("thousandSymbol")).toString(f.thousandSymbol);
    // Only a present key touches datePattern; a present value that is not a string sets it empty.
    if (o.contains(QLatin1String("datePattern")))
        f.datePattern = o.value(QLatin1String("datePattern")).toString();
    f.trueText = o.value(QLatin1String("trueText")).toString(f.trueText);
    f.falseText = o.value(QLatin1String("falseText")).toString(f.falseText);
    return f;
}

QString resolvePath(const QString& path, const QString& baseDir)
{
    // Empty paths, ":" resource paths, absolute paths, and any path when baseDir is empty come
    // back unchanged; otherwise "logo.png" with baseDir "/reports" becomes "/reports/logo.png".
    if (path.isEmpty() || path.startsWith(u':') || QDir::isAbsolutePath(path) || baseDir.isEmpty())
        return path;
    return QDir(baseDir).filePath(path);
}

} // namespace

ReportObject::Summary ReportObject::summaryFromString(const QString& text)
{
    static constexpr NamedValue<Summary> names[] = {{Summary::Sum, "sum"},
                                                    {Summary::Count, "count"},
                                                    {Summary::DistinctCount, "distinctCount"},
                                                    {Summary::Minimum, "min"},
                                                    {Summary::Minimum, "minimum"},
                                                    {Summary::Maximum, "max"},
                                                    {Summary::Maximum, "maximum"},
                                                    {Summary::Average, "avg"},
                                                    {Summary::Average, "average"}};
    // Text is trimmed and short and long names map to one value; unknown or empty text gives None.
    return valueOfName<Summary>(names, text.trimmed()).value_or(Summary::None);
}

ReportObject::Special ReportObject::specialFromString(const QString& text)
{
    static constexpr NamedValue<Special> names[] = {
        {Special::PageNumber, "pageNumber"},     {Special::TotalPages, "totalPages"},
        {Special::TotalPages, "totalPageCount"}, {Special::PageNofM, "pageNofM"},
        {Special::PrintDate, "printDate"},       {Special::PrintTime, "printTime"},
        {Special::RecordNumber, "recordNumber"}, {Special::GroupNumber, "groupNumber"}};
    // Same lookup as summaryFromString; "totalPageCount" is an alias of TotalPages and unknown
    // text gives None.
    return valueOfName<Special>(names, text.trimmed()).value_or(Special::None);
}

ReportObject ReportObject::fromJson(const QJsonObject& o, const ReportFont& defaultFont,
                                    const QString& baseDir, QString* error)
{
    static constexpr NamedValue<Kind> kinds[] = {
        {Kind::Text, "text"},          {Kind::Field, "field"}, {Kind::Special, "special"},
        {Kind::Line, "line"},          {Kind::Box, "box"},     {Kind::Picture, "picture"},
        {Kind::Subreport, "subreport"}};
    const QString type = o.value(QLatin1String("type")).toString().toLower();
    ReportObject obj;
    const std::optional<Kind> kind = valueOfName<Kind>(kinds, type);
    // An unknown type returns a default-constructed object, which looks like an ordinary Text
    // object, with only *error set.
    if (!kind) {
        if (error)
            *error = QStringLiteral("object \"%1\": unknown type \"%2\"")
                         .arg(o.value(QLatin1String("name")).toString(), type);
        return obj;
    }
    obj.m_kind = *kind;
    obj.m_name = o.value(QLatin1String("name")).toString();
    obj.m_font = fontFromJson(o.value(QLatin1String("font")), defaultFont);

    const int left = o.value(QLatin1String("left")).toInt(0);
    const int top = o.value(QLatin1String("top")).toInt(0);
    // Width defaults to 1440 twips (one inch) and height to 1.25 times the font size, so a
    // 10-point font gives the height of 12.5 points; lines default to zero size.
    int width = o.value(QLatin1String("width")).toInt(obj.m_kind == Kind::Line ? 0 : 1440);
    int height =
        o.value(QLatin1String("height"))
            .toInt(obj.m_kind == Kind::Line ? 0 : int(obj.m_font.pointSize * TwipsPerPoint * 1.25));
    // When present, right and bottom replace width and height: left 100 with right 1540 gives
    // width 1440.
    if (o.contains(QLatin1String("right")))
        width = o.value(QLatin1String("right")).toInt() - left;
    if (o.contains(QLatin1String("bottom")))
        height = o.value(QLatin1String("bottom")).toInt() - top;
    obj.m_rect = QRect(left, top, width, height);
    obj.m_hidden = o.value(QLatin1String("hidden")).toBool(false);
    // "visible", when present, overrides "hidden".
    if (o.contains(QLatin1String("visible")))
        obj.m_hidden = !o.value(QLatin1String("visible")).toBool(true);

    obj.m_text = o.value(QLatin1String("text")).toString();
    obj.m_textColor = colorFromJson(o.value(QLatin1String("color")), Qt::black);
    obj.m_align = alignFromJson(o.value(QLatin1String("align")));
    const QJsonValue border = o.value(QLatin1String("border"));
    // An array sets the sides in the order left, top, right, bottom; entries past four are ignored
    // and missing ones stay 0. A single number sets all four.
    if (border.isArray()) {
        const QJsonArray a = border.toArray();
        for (int i = 0; i < 4 && i < a.size(); ++i)
            obj.m_borders[i] = a.at(i).toInt();
    } else if (border.isDouble()) {
        obj.setAllBorders(border.toInt());
    }
    obj.m_borderColor = colorFromJson(o.value(QLatin1String("borderColor")), Qt::black);
    // An invalid colour means a transparent background here and an unfilled shape for fillColor
    // below.
    obj.m_backColor = colorFromJson(o.value(QLatin1String("backColor")), QColor());
    obj.m_canGrow = o.value(QLatin1String("canGrow")).toBool(false);
    // Only text objects wrap by default.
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

    // "special" is read for every kind, but only a Special object whose name is unknown is an
    // error.
    obj.m_special = specialFromString(o.value(QLatin1String("special")).toString());
    obj.m_pattern = o.value(QLatin1String("pattern")).toString();
    if (obj.m_kind == Kind::Special && obj.m_special == Special::None && error)
        *error = QStringLiteral("special field \"%1\": unknown kind \"%2\"")
                     .arg(obj.m_name, o.value(QLatin1String("special")).toString());

    obj.m_lineWidth = o.value(QLatin1String("lineWidth")).toInt(15);
    obj.m_lineColor = colorFromJson(o.value(QLatin1String("lineColor")), Qt::black);
    obj.m_fillColor = colorFromJson(o.value(QLatin1String("fillColor")), QColor());

    // Both picture paths are resolved against baseDir when the object is read.
    obj.m_picturePath = resolvePath(o.value(QLatin1String("path")).toString(), baseDir);
    obj.m_fallbackPath = resolvePath(o.value(QLatin1String("fallbackPath")).toString(), baseDir);
    obj.m_keepAspect = o.value(QLatin1String("keepAspectRatio")).toBool(false);

    obj.m_subreportName = o.value(QLatin1String("report")).toString();
    // A numeric parameter is stored as its text, so 2 becomes "2"; an entry that is not an object
    // yields a link with empty strings.
    for (const QJsonValue& l : o.value(QLatin1String("links")).toArray()) {
        const QJsonObject lo = l.toObject();
        const QJsonValue p = lo.value(QLatin1String("parameter"));
        obj.m_links.append({lo.value(QLatin1String("field")).toString(),
                            p.isDouble() ? QString::number(p.toInt()) : p.toString()});
    }
    // An inline definition is parsed for any kind that carries one, with the same baseDir; its
    // error is wrapped with the object name, the definition is kept either way, and its name fills
    // subreportName when "report" is absent.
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
    // Each check in this method assigns *error, so when several fail only the last message
    // remains.
    if (obj.m_kind == Kind::Subreport && obj.m_subreportName.isEmpty() && !obj.m_inline && error)
        *error = QStringLiteral("subreport \"%1\" names no report").arg(obj.m_name);
    return obj;
}
