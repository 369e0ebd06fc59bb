/*
 * Holds what every layout kind shares: creating the right subclass from a three-letter type and
 * parsing the two packed pair texts. setCo and setHeightWidth keep the text and then hand it to
 * setPair. setPair splits the text at commas and writes each number as soon as it is read.
 * describe gives the "property of name" part of failure messages here and in LayoutControl.
 */
#include "LayoutObject.h"

#include "LayoutControl.h"
#include "LineLayoutControl.h"
#include "NameTable.h"
#include "PackedText.h"
#include "PictureLayoutControl.h"
#include "ShapeLayoutControl.h"

#include <limits>

LayoutObject::~LayoutObject() = default;

std::optional<LayoutObject::Kind> LayoutObject::kindFromType(const QString& type)
{
    // Both "lbl" and "txt" map to Control; the lookup goes through valueOfName over this table.
    static constexpr NamedValue<Kind> kinds[] = {{Kind::Control, "lbl"},
                                                 {Kind::Control, "txt"},
                                                 {Kind::Picture, "pic"},
                                                 {Kind::Line, "lne"},
                                                 {Kind::Shape, "shp"}};
    return valueOfName<Kind>(kinds, type);
}

std::unique_ptr<LayoutObject> LayoutObject::create(const QString& type)
{
    const auto kind = kindFromType(type);
    if (!kind)
        return nullptr;
    // Shape breaks out of the switch, and the return after it builds the ShapeLayoutControl, so
    // every path returns.
    switch (*kind) {
    case Kind::Control:
        return std::make_unique<LayoutControl>();
    case Kind::Picture:
        return std::make_unique<PictureLayoutControl>();
    case Kind::Line:
        return std::make_unique<LineLayoutControl>();
    case Kind::Shape:
        break;
    }
    return std::make_unique<ShapeLayoutControl>();
}

bool LayoutObject::setCo(const QString& text, QString* error)
{
    // Stored before parsing, so Co returns the written text even when its numbers are rejected.
    m_co = text;
    return setPair(text, QStringLiteral("position"), &XCo, &YCo, error);
}

bool LayoutObject::setHeightWidth(const QString& text, QString* error)
{
    m_heightWidth = text;
    return setPair(text, QStringLiteral("size"), &lHeight, &lWidth, error);
}

QString LayoutObject::describe(const QString& property) const
{
    return QStringLiteral("%1 of \"%2\"").arg(property, LayoutControlName);
}

bool LayoutObject::setPair(const QString& text, const QString& property, qint32* first,
                           qint32* second, QString* error)
{
    // "" and "n/a" succeed without touching either number.
    if (PackedText::holdsNoValue(text))
        return true;
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1 \"%2\": %3").arg(describe(property), text, why);
        return false;
    };
    constexpr qint64 lo = std::numeric_limits<qint32>::min();
    constexpr qint64 hi = std::numeric_limits<qint32>::max();
    // "120,340" gives 120 and 340; "120" sets the first number to 120 and then fails with "no
    // comma"; "1,2,3" reads 1 and 2 and ignores what follows the second comma.
    const qsizetype comma = text.indexOf(u',');
    const auto a =
        PackedText::wholeNumber(QStringView(text).left(comma < 0 ? text.size() : comma), lo, hi);
    if (!a)
        return fail(QStringLiteral("the first number is missing or out of range"));
    *first = qint32(*a);
    if (comma < 0)
        return fail(QStringLiteral("no comma"));
    QStringView rest = QStringView(text).mid(comma + 1);
    if (const qsizetype next = rest.indexOf(u','); next >= 0)
        rest = rest.left(next);
    const auto b = PackedText::wholeNumber(rest, lo, hi);
    if (!b)
        return fail(QStringLiteral("the second number is missing or out of range"));
    *second = qint32(*b);
    return true;
}
