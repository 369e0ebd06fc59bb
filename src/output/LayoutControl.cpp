/*
 * Converts a layout control's font between its packed text and its separate members.
 * setFontProperty keeps the text and, unless it holds no value, parses its comma-separated parts
 * into the members in order. packedFont writes the members back in the same eight-part order; the
 * store uses that when writing a row and again to refresh FontProperty after a save.
 */
#include "LayoutControl.h"

#include "PackedText.h"

#include <QStringList>

#include <limits>

std::unique_ptr<LayoutObject> LayoutControl::clone() const
{
    return std::make_unique<LayoutControl>(*this);
}

bool LayoutControl::setFontProperty(const QString& text, QString* error)
{
    // The raw text is kept before parsing, so FontProperty returns what was written even when a
    // part is rejected.
    m_fontProperty = text;
    if (PackedText::holdsNoValue(text))
        return true;
    const auto fail = [&](const QString& why) {
        if (error)
            *error =
                QStringLiteral("%1 \"%2\": %3").arg(describe(QStringLiteral("font")), text, why);
        return false;
    };
    // For example, "Arial,10,True,False,False,False,255,3" sets face Arial, size 10, bold only,
    // colour 255 (pure red) and alignment 3 (right).
    const QStringList parts = text.split(u',');
    // The face is taken before any check; QStringList::value returns an empty string for a missing
    // index, so even a one-part text changes FontName and then fails.
    FontName = parts.value(0);
    if (parts.size() < 2)
        return fail(QStringLiteral("fewer than eight parts"));
    const auto size = PackedText::decimalNumber(parts[1]);
    // The size may be fractional but not negative.
    if (!size || *size < 0)
        return fail(QStringLiteral("the size is no number"));
    FontSize = *size;
    bool* const styles[] = {&FontBold, &FontItalic, &FontUnderline, &FontStrikeThru};
    // Each style part is checked for presence before it is indexed, so a short text fails with a
    // reason instead of reading past the list.
    for (int i = 0; i < 4; ++i) {
        if (parts.size() < 3 + i)
            return fail(QStringLiteral("fewer than eight parts"));
        const auto value = PackedText::truthValue(parts[2 + i]);
        if (!value)
            return fail(QStringLiteral("a style is neither True nor False"));
        *styles[i] = *value;
    }
    if (parts.size() < 7)
        return fail(QStringLiteral("fewer than eight parts"));
    const auto color = PackedText::wholeNumber(parts[6], std::numeric_limits<qint32>::min(),
                                               std::numeric_limits<qint32>::max());
    if (!color)
        return fail(QStringLiteral("the colour is no 32-bit number"));
    FontColor = qint32(*color);
    if (parts.size() < 8)
        return fail(QStringLiteral("fewer than eight parts"));
    const auto alignment = PackedText::wholeNumber(parts[7], std::numeric_limits<qint16>::min(),
                                                   std::numeric_limits<qint16>::max());
    if (!alignment)
        return fail(QStringLiteral("the alignment is no 16-bit number"));
    FontAlignment = qint16(*alignment);
    return true;
}

// FontSize goes through QString::number, so 10.0 is written as "10" and 10.5 as "10.5".
QString LayoutControl::packedFont() const
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
        .arg(FontName, QString::number(FontSize), PackedText::truthText(FontBold),
             PackedText::truthText(FontItalic), PackedText::truthText(FontUnderline),
             PackedText::truthText(FontStrikeThru), QString::number(FontColor),
             QString::number(FontAlignment));
}
