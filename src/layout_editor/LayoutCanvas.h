#pragma once

#include "CanvasElement.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class PrintLayout;

// The editor's working copy of one print layout: the four bands and one element
// per layout object, the selection and every edit the editor makes on them. The
// layout object itself changes only through collectInto, when the layout is saved.
// All lengths are twips.
class LayoutCanvas
{
public:
    // What an edit did, so the window knows which message to show.
    enum class Outcome
    {
        Changed,
        Unchanged,
        NothingSelected, // message 1102
        DataFieldLocked, // message 1101
        InvalidValue,    // message 1208
        ShapeKeepsBorder // message 1202
    };
    enum class Coordinate
    {
        X,
        Y,
        Width,
        Height
    };

    struct Band
    {
        qint32 width = 0;
        // The height the band has when open; saved whether open or not.
        qint32 openHeight = 0;
        bool open = true;
        // Shown height: a closed band keeps room for its toggle button only.
        qint32 height() const { return open ? openHeight : ClosedBandHeight; }
    };

    static constexpr int BandCount = 4;
    static constexpr qint32 LeftMargin = 240;
    static constexpr qint32 RightMargin = 240;
    static constexpr qint32 TopMargin = 240;
    static constexpr qint32 BottomMargin = 0;
    static constexpr qint32 BandGap = 16;
    static constexpr qint32 ClosedBandHeight = 290;
    // Paper whose width is unknown is shown as A4.
    static constexpr qint32 FallbackBandWidth = 11905;

    // "picReportHeader", "picReportDetails", "picReportSummary", "picReportFooter".
    static QString bandName(int band);
    // The band a container name names (any case); -1 for none.
    static int bandIndex(const QString& containerName);
    // Rounded to the nearest whole number (halves to even), then down to the grid
    // toward zero: 1234.5 gives 1200, -119 gives -60.
    static qint32 snap(double value, int step);
    // The band's tag as the layouts' tools know it: "O5820" open, "C5820" closed.
    QString bandTag(int band) const;

    // Rebuilds the canvas from the layout: bands open at the layout's heights,
    // widths from its paper, one element per label, data field, box, picture and
    // line in stacking order. The selection is kept.
    void load(const PrintLayout& layout);
    // Writes the canvas into the layout under the name: paper, band heights and
    // every label, data field, box and picture. Bands and lines are never changed
    // here, so they keep what the layout holds.
    void collectInto(PrintLayout& layout, const QString& name) const;

    const std::vector<CanvasElement>& elements() const { return m_elements; }
    // Elements in the order they are drawn: lines first, then text and pictures
    // from back to front.
    std::vector<int> drawingOrder() const;
    // The element of the object name (any case); -1 for none.
    int indexOf(const QString& tag) const;
    const CanvasElement* element(const QString& tag) const;
    const Band& band(int index) const { return m_bands[size_t(index)]; }
    // Tops of the bands one below the other, from 0, with the gap between them.
    qint32 bandTop(int index) const;
    QString paperSize() const { return m_paperSize; }

    // The selected object's name; "" when nothing is selected.
    QString selected() const { return m_selected; }
    const CanvasElement* selectedElement() const { return element(m_selected); }
    // Selects the object of that name (a hidden one too); "" clears the selection.
    void select(const QString& tag);
    // Display names of the visible (or hidden) objects, sorted.
    QStringList displayNames(bool visible) const;

    // Keeps x and y inside the printable part of the element's band; true when
    // either changed.
    bool clampToBand(const CanvasElement& e, qint32& x, qint32& y) const;

    // Moves the selected object by one grid step (Qt::Key_Left ... Qt::Key_Down).
    Outcome moveByKey(int key, int step);
    // Moves the selected object so that its top-left corner lands at (x, y) of its
    // own band, snapped and clamped; a corner above or left of the band is refused.
    Outcome dropAt(double x, double y, int step);
    // Applies a typed value of the X, Y, W or H box to the selected object. A
    // position, negative ones included, is clamped into the band; a text that
    // is no number, a number beyond 32 bits or a size more than 16 bits away
    // from the present one is an InvalidValue.
    Outcome applyCoordinateText(Coordinate box, const QString& text, int step);
    // Width or height plus the change (the width snapped and kept inside the
    // right margin, the height kept above the band's bottom); a size that would
    // be negative leaves the object as it is.
    Outcome resizeWidth(qint32 change, int step);
    Outcome resizeHeight(qint32 change);

    // Formatting of the selected label, data field or box; Unchanged for a picture,
    // a line or nothing selected.
    Outcome setBold(bool on);
    Outcome setItalic(bool on);
    Outcome setUnderline(bool on);
    Outcome setStrikeOut(bool on);
    Outcome setShowCurrencySymbol(bool on);
    Outcome setBorder(bool on);
    // Choosing the current alignment again steps on: Align Left to Justify, the
    // others back to Align Left.
    Outcome applyAlignment(CanvasElement::Align align);
    Outcome setFontName(const QString& name);
    Outcome setFontSize(double points);
    Outcome setColor(qint32 color);
    // The text of the selected label or data field; a locked data field refuses.
    Outcome setText(const QString& text);
    // The logo's picture file and size.
    Outcome setPicture(const QString& path, qint32 width, qint32 height);

    // Hides the selected object (a line is kept).
    Outcome hideSelected();
    // Shows a hidden object again and selects it.
    bool showObject(const QString& tag);
    // Company name, address lines and VAT number from the settings, and the logo.
    void useDefaultCompanyAddress();

    // Band buttons.
    void toggleBand(int band);
    void extendBand(int band, int step);
    void retractBand(int band, int step);
    // New paper: all bands take its width, and text and picture elements that end
    // beyond the right margin are narrowed to end there.
    void setPaperSize(const QString& paperSize);

private:
    CanvasElement* selectedMutable();
    // The selected label, data field or box; nullptr otherwise.
    CanvasElement* selectedText();
    Outcome moveSelectedTo(qint32 x, qint32 y);

    std::array<Band, BandCount> m_bands{};
    std::vector<CanvasElement> m_elements;
    // Stacking of text and picture elements, back to front.
    std::vector<int> m_stacking;
    QString m_paperSize;
    QString m_selected;
};
