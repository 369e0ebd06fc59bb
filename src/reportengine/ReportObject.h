#pragma once

#include "FieldFormat.h"
#include "ReportTypes.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>

#include <algorithm>
#include <memory>

class ReportDefinition;

// One object of a section: a text, a field, a special field, a line, a box, a picture
// or a subreport. Positions count in twips from the top-left corner of its section.
// Instances keep their own copies, so a producer or a Format handler may change any
// property of an instance's object without touching the definition.
class ReportObject
{
public:
    enum class Kind
    {
        Text,
        Field,
        Special,
        Line,
        Box,
        Picture,
        Subreport
    };
    enum class Summary
    {
        None,
        Sum,
        Count,
        DistinctCount,
        Minimum,
        Maximum,
        Average
    };
    enum class Special
    {
        None,
        PageNumber,
        TotalPages,
        PageNofM,
        PrintDate,
        PrintTime,
        RecordNumber,
        GroupNumber
    };

    // A subreport link: the value of the parent's column goes to the subreport's parameter
    // (by name, or 1-based number as text).
    struct Link
    {
        QString field;
        QString parameter;
    };

    ReportObject() = default;
    ReportObject(Kind kind, const QString& name) : m_kind(kind), m_name(name) {}

    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Geometry (twips within the section). A line runs from (left, top) to (right, bottom).
    int left() const { return m_rect.x(); }
    int top() const { return m_rect.y(); }
    int width() const { return m_rect.width(); }
    int height() const { return m_rect.height(); }
    int right() const { return m_rect.x() + m_rect.width(); }
    int bottom() const { return m_rect.y() + m_rect.height(); }
    QRect rect() const { return m_rect; }
    void setLeft(int v) { m_rect.moveLeft(v); }
    void setTop(int v) { m_rect.moveTop(v); }
    void setWidth(int v) { m_rect.setWidth(v); }
    void setHeight(int v) { m_rect.setHeight(v); }
    void setRight(int v) { m_rect.setWidth(v - m_rect.x()); }
    void setBottom(int v) { m_rect.setHeight(v - m_rect.y()); }
    void setRect(const QRect& r) { m_rect = r; }

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool isVisible() const { return !m_hidden; }
    void setVisible(bool visible) { m_hidden = !visible; }

    // Text, field and special objects.
    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    ReportFont font() const { return m_font; }
    void setFont(const ReportFont& font) { m_font = font; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& c) { m_textColor = c; }
    HAlign alignment() const { return m_align; }
    void setAlignment(HAlign a) { m_align = a; }
    // Line style of each border: 0 none, 1 single. Index 0 left, 1 top, 2 right, 3 bottom.
    int borderStyle(int side) const { return m_borders[std::clamp(side, 0, 3)]; }
    void setAllBorders(int style)
    {
        m_borders[0] = m_borders[1] = m_borders[2] = m_borders[3] = style;
    }
    QColor borderColor() const { return m_borderColor; }
    QColor backColor() const { return m_backColor; } // invalid: transparent
    void setBackColor(const QColor& c) { m_backColor = c; }
    // Can grow: the text wraps and the object (and its section) grows to show all of it.
    bool canGrow() const { return m_canGrow; }
    // Word wrap within the box without growing (text objects wrap by default).
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v) { m_wordWrap = v; }
    bool suppressIfDuplicated() const { return m_suppressDuplicates; }

    // Field objects: a column, or a formula (see ReportFormula); optionally a summary.
    QString field() const { return m_field; }
    void setField(const QString& column) { m_field = column; }
    QString formula() const { return m_formula; }
    FieldFormat format() const { return m_format; }
    Summary summary() const { return m_summary; }
    // The group the summary runs over (its name), "report", or "" for the section's own.
    QString summaryScope() const { return m_summaryScope; }
    // Number-format shortcuts that print layouts use.
    void setCurrencySymbol(const QString& s) { m_format.currencySymbol = s; }
    void setDecimalSymbol(const QString& s) { m_format.decimalSymbol = s; }
    void setThousandSymbol(const QString& s) { m_format.thousandSymbol = s; }

    // Special fields. pattern: "Page {N} of {M}" for PageNofM, a date pattern for PrintDate.
    Special special() const { return m_special; }
    QString pattern() const { return m_pattern; }

    // Lines and boxes.
    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int twips) { m_lineWidth = twips; }
    QColor lineColor() const { return m_lineColor; }
    QColor fillColor() const { return m_fillColor; } // invalid: not filled

    // Pictures: a file path or ":/resource"; read when the section is laid out. A missing
    // file shows the fallback picture; an unreadable one keeps picture().
    QString picturePath() const { return m_picturePath; }
    void setPicturePath(const QString& path) { m_picturePath = path; }
    QString fallbackPicturePath() const { return m_fallbackPath; }
    void setFallbackPicturePath(const QString& path) { m_fallbackPath = path; }
    QImage picture() const { return m_picture; }
    void setPicture(const QImage& image) { m_picture = image; }
    bool keepAspectRatio() const { return m_keepAspect; }

    // Subreports: the definition's name (loaded by name) or an inline definition.
    QString subreportName() const { return m_subreportName; }
    QList<Link> links() const { return m_links; }
    std::shared_ptr<const ReportDefinition> inlineDefinition() const { return m_inline; }

    // JSON form (see ReportDefinition for the format).
    static ReportObject fromJson(const QJsonObject& json, const ReportFont& defaultFont,
                                 const QString& baseDir, QString* error);

    static Summary summaryFromString(const QString& text);
    static Special specialFromString(const QString& text);

private:
    Kind m_kind = Kind::Text;
    QString m_name;
    QRect m_rect{0, 0, 1440, 240};
    bool m_hidden = false;

    QString m_text;
    ReportFont m_font;
    QColor m_textColor = Qt::black;
    HAlign m_align = HAlign::Left;
    int m_borders[4] = {0, 0, 0, 0};
    QColor m_borderColor = Qt::black;
    QColor m_backColor;
    bool m_canGrow = false;
    bool m_wordWrap = false;
    bool m_suppressDuplicates = false;

    QString m_field;
    QString m_formula;
    FieldFormat m_format;
    Summary m_summary = Summary::None;
    QString m_summaryScope;

    Special m_special = Special::None;
    QString m_pattern;

    int m_lineWidth = 15;
    QColor m_lineColor = Qt::black;
    QColor m_fillColor;

    QString m_picturePath;
    QString m_fallbackPath;
    QImage m_picture;
    bool m_keepAspect = false;

    QString m_subreportName;
    QList<Link> m_links;
    std::shared_ptr<const ReportDefinition> m_inline;
};
