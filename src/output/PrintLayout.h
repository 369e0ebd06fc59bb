#pragma once

#include "LayoutControlCollection.h"

#include <QString>

#include <memory>

// One print layout of a document kind: its paper, the heights of the four
// bands of the document's report definition (report header, details, summary,
// footer) and one object per report object, keyed by the report object's
// name. The currency and number symbols are not stored with the layout; the
// document output sets them before each output. Positions are in twips.
class PrintLayout
{
public:
    PrintLayout() = default;
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

    // A layout of its own with copies of every object (for saving under a new name).
    std::shared_ptr<PrintLayout> clone() const;

    // "" means that no layout was found.
    QString LayoutName;
    // "a4" or "letter" in any case have a width (getReportWidthFromPaperSize).
    QString PaperSize;
    // With its trailing blank ("$ "); printed with the fields that show it.
    QString CurrencySymbol;
    QString DecimalSymbol;
    QString ThousandSymbol;
    qint16 ReportHeaderHeight = 0;
    qint16 ReportDetailsHeight = 0;
    qint16 ReportSummaryHeight = 0;
    qint16 ReportFooterHeight = 0;

    QString ReportHeightProperty() const { return m_reportHeightProperty; }
    // Stores the text; "" or "n/a" stops there. Otherwise its four comma-separated
    // parts set the header, details, summary and footer heights (16-bit whole
    // numbers); later parts are ignored. False, with the reason, for fewer parts or a
    // part that cannot be read; the heights before it keep their new values.
    bool setReportHeightProperty(const QString& text, QString* error = nullptr);
    // The four heights as setReportHeightProperty reads them.
    QString packedHeights() const;

    LayoutControlCollection colLayoutControls;

    // Adds a new object of the kind sControlType names ("lbl", "txt", "pic", "lne",
    // "shp", any case) under sControlName. A name already present (any case) keeps
    // its object; any other type adds nothing.
    void AddLayoutControl(const QString& sControlName, const QString& sControlType);

    // The paper width in twips: 11905 for "a4", 12240 for "letter" (any case), else 0.
    static qint32 getReportWidthFromPaperSize(const QString& sInputPaperSize);

private:
    QString m_reportHeightProperty;
};
