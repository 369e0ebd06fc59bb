#include "ReportPage.h"

#include <algorithm>

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const ReportPrimitive& p : primitives)
        if (p.type == ReportPrimitive::Type::Text)
            out.append(p.text);
    return out;
}

QStringList ReportPage::textsOf(const QString& objectName) const
{
    QStringList out;
    for (const ReportPrimitive& p : primitives)
        if (p.type == ReportPrimitive::Type::Text && p.objectName == objectName)
            out.append(p.text);
    return out;
}

const ReportFont& ReportDocument::font(int index) const
{
    static const ReportFont fallback;
    if (fonts.empty())
        return fallback;
    return fonts[size_t(std::clamp(index, 0, int(fonts.size()) - 1))];
}

QFont ReportDocument::qfont(int index) const
{
    if (index < 0 || index >= int(fonts.size()))
        return ReportFont().toQFont();
    return fonts[size_t(index)].toQFont();
}

QStringList ReportDocument::allTexts() const
{
    QStringList out;
    for (const ReportPage& page : pages)
        out += page.texts();
    return out;
}
