/*
 * Copies a layout, reads and writes the packed band heights, adds report objects by type name and
 * maps paper names to widths. setReportHeightProperty and packedHeights read and write the same
 * "header,details,summary,footer" text in opposite directions.
 */
#include "PrintLayout.h"

#include "PackedText.h"

#include <QStringList>

#include <limits>

std::shared_ptr<PrintLayout> PrintLayout::clone() const
{
    auto copy = std::make_shared<PrintLayout>();
    copy->LayoutName = LayoutName;
    copy->PaperSize = PaperSize;
    copy->CurrencySymbol = CurrencySymbol;
    copy->DecimalSymbol = DecimalSymbol;
    copy->ThousandSymbol = ThousandSymbol;
    copy->ReportHeaderHeight = ReportHeaderHeight;
    copy->ReportDetailsHeight = ReportDetailsHeight;
    copy->ReportSummaryHeight = ReportSummaryHeight;
    copy->ReportFooterHeight = ReportFooterHeight;
    // The stored text is copied as it stands. A copy therefore returns the same
    // ReportHeightProperty even when that text was "n/a" or failed to read.
    copy->m_reportHeightProperty = m_reportHeightProperty;
    for (const auto& object : colLayoutControls)
        copy->colLayoutControls.add(object->LayoutControlName, object->clone());
    return copy;
}

bool PrintLayout::setReportHeightProperty(const QString& text, QString* error)
{
    // The text is stored before it is read, so a text that fails to read is still what
    // ReportHeightProperty returns.
    m_reportHeightProperty = text;
    if (PackedText::holdsNoValue(text))
        return true;
    const QStringList parts = text.split(u',');
    qint16* const heights[] = {&ReportHeaderHeight, &ReportDetailsHeight, &ReportSummaryHeight,
                               &ReportFooterHeight};
    for (int i = 0; i < 4; ++i) {
        // For "1200,360,0" the loop finds no fourth part at i = 3 and reports fewer than four
        // heights. For "1200,99999,0,0" it fails at i = 1, because 99999 is above 32767.
        const auto value =
            i < parts.size() ? PackedText::wholeNumber(parts[i], std::numeric_limits<qint16>::min(),
                                                       std::numeric_limits<qint16>::max())
                             : std::nullopt;
        if (!value) {
            if (error)
                *error = QStringLiteral("band heights \"%1\" of layout \"%2\": %3")
                             .arg(text, LayoutName,
                                  i < parts.size() ? QStringLiteral("a height is no 16-bit number")
                                                   : QStringLiteral("fewer than four heights"));
            return false;
        }
        *heights[i] = qint16(*value);
    }
    return true;
}

QString PrintLayout::packedHeights() const
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(ReportHeaderHeight)
        .arg(ReportDetailsHeight)
        .arg(ReportSummaryHeight)
        .arg(ReportFooterHeight);
}

void PrintLayout::AddLayoutControl(const QString& sControlName, const QString& sControlType)
{
    if (colLayoutControls.contains(sControlName))
        return;
    std::unique_ptr<LayoutObject> object = LayoutObject::create(sControlType);
    // LayoutObject::create gives null for a type name it does not know, and then nothing is added.
    if (!object)
        return;
    object->LayoutControlName = sControlName;
    colLayoutControls.add(sControlName, std::move(object));
}

qint32 PrintLayout::getReportWidthFromPaperSize(const QString& sInputPaperSize)
{
    const QString size = sInputPaperSize.toLower();
    if (size == QLatin1String("a4"))
        return 11905;
    if (size == QLatin1String("letter"))
        return 12240;
    return 0;
}
