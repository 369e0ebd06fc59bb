/*
 * Keeps the layout editor's working copy of a print layout: four bands, each with a width, an open
 * height and an open flag, plus one CanvasElement per label, data field, shape, picture and line.
 * load() builds this copy from a PrintLayout, and collectInto() writes positions, sizes,
 * visibility and text styling back into a layout; lines are shown but never edited or saved. Most
 * edits act on the selection, which select() stores as the element's own tag, and they return an
 * Outcome so a real change can be told from a refused or empty one. Text and pictures are also
 * listed back to front in m_stacking; lines stay outside it and are always drawn first.
 */
#include "LayoutCanvas.h"

#include "AppGlobals.h"
#include "LayoutControl.h"
#include "LayoutStore.h"
#include "OptionsRecord.h"
#include "PictureLayoutControl.h"
#include "PrintLayout.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The band widgets' object names, also the container names the layouts use; bandIndex() matches
// them without case.
const char* const kBandNames[LayoutCanvas::BandCount] = {"picReportHeader", "picReportDetails",
                                                         "picReportSummary", "picReportFooter"};

// Codes 2, 3 and 4 mean centre, right and justify. Code 1, code 0 and any other value read as
// left, and left is always written back as 1.
CanvasElement::Align alignFromCode(qint16 code)
{
    switch (code) {
    case 2:
        return CanvasElement::Align::Center;
    case 3:
        return CanvasElement::Align::Right;
    case 4:
        return CanvasElement::Align::Justify;
    default:
        return CanvasElement::Align::Left;
    }
}

qint16 codeFromAlign(CanvasElement::Align align)
{
    switch (align) {
    case CanvasElement::Align::Center:
        return 2;
    case CanvasElement::Align::Right:
        return 3;
    case CanvasElement::Align::Justify:
        return 4;
    case CanvasElement::Align::Left:
        break;
    }
    return 1;
}

// Shapes count as text elements and take fonts and colour, although load() locks any shape that
// has no control record.
bool isTextType(const QString& type)
{
    return type == QLatin1String("lbl") || type == QLatin1String("txt") ||
           type == QLatin1String("shp");
}

// pair(120, 45) gives "120,45". It is used for both the x,y string and the height,width string.
QString pair(qint32 a, qint32 b)
{
    return QStringLiteral("%1,%2").arg(a).arg(b);
}

// The heights a band may take: whole grid steps from 0 to the largest 16-bit height.
qint32 gridHeight(qint64 value, int step)
{
    // With step 120, largest is 32767 / 120 * 120 = 32760. Then 33000 clamps to 32760, -120 clamps
    // to 0, and 1000 truncates down to 960.
    const qint64 largest = std::numeric_limits<qint16>::max() / step * step;
    return qint32(std::clamp<qint64>(value / step * step, 0, largest));
}

} // namespace

QString LayoutCanvas::bandName(int band)
{
    // Outside 0 to BandCount - 1 the name is empty.
    return band >= 0 && band < BandCount ? QLatin1String(kBandNames[band]) : QString();
}

int LayoutCanvas::bandIndex(const QString& containerName)
{
    for (int i = 0; i < BandCount; ++i)
        if (containerName.compare(QLatin1String(kBandNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    // Returns -1 when the container name matches none of the four bands.
    return -1;
}

// Rounds to a whole number first, then truncates toward zero onto the grid: 250.6 with step 60
// becomes 251 and then 240, while -70 becomes -60. step must not be zero.
qint32 LayoutCanvas::snap(double value, int step)
{
    const double whole = std::nearbyint(value);
    return qint32(qint64(whole) / step * step);
}

QString LayoutCanvas::bandTag(int band) const
{
    const Band& b = m_bands[size_t(band)];
    // Packs the open flag and the open height into one string: an open band 1440 high gives O1440,
    // and a closed one gives C1440.
    return (b.open ? QStringLiteral("O") : QStringLiteral("C")) + QString::number(b.openHeight);
}

void LayoutCanvas::load(const PrintLayout& layout)
{
    const qint16 heights[BandCount] = {layout.ReportHeaderHeight, layout.ReportDetailsHeight,
                                       layout.ReportSummaryHeight, layout.ReportFooterHeight};
    m_paperSize = layout.PaperSize;
    // A paper size with no known width gives 0, which is replaced by FallbackBandWidth so that no
    // band is zero wide.
    qint32 width = PrintLayout::getReportWidthFromPaperSize(layout.PaperSize);
    if (width == 0)
        width = FallbackBandWidth;
    // Every band starts open, and a negative stored height reads as 0.
    for (int i = 0; i < BandCount; ++i)
        m_bands[size_t(i)] = Band{width, std::max<qint32>(0, heights[i]), true};

    m_elements.clear();
    m_stacking.clear();
    // An object whose band is unknown goes where the previous one of its kind went.
    int lastBand[3] = {0, 0, 0};
    for (const auto& object : layout.colLayoutControls) {
        const QString type = object->LayoutControlName.left(3).toLower();
        CanvasElement e;
        e.tag = object->LayoutControlName;
        // Any object not named lbl, txt, shp, pic or lne stays out of the canvas, and so it is
        // never written back either.
        if (isTextType(type))
            e.kind = CanvasElement::Kind::Text;
        else if (type == QLatin1String("pic"))
            e.kind = CanvasElement::Kind::Picture;
        else if (type == QLatin1String("lne"))
            e.kind = CanvasElement::Kind::Line;
        else
            continue;
        const int band = bandIndex(object->LayoutContainerName);
        int& previous = lastBand[int(e.kind)];
        e.band = band >= 0 ? band : previous;
        previous = e.band;
        e.x = object->XCo;
        e.y = object->YCo;
        e.width = object->lWidth;
        e.height = object->lHeight;
        e.visible = object->Visible;
        e.border = object->Border != 0;
        // Text styling comes only from a control record. An empty font name falls back to Arial,
        // and a size that is not positive falls back to 8.25.
        if (const auto control = layout.colLayoutControls.control(e.tag)) {
            e.text = control->PrintOutName;
            // A PrintOutName starting with * marks a data field placeholder, and setText() refuses
            // to change it.
            e.locked = e.text.startsWith(u'*');
            e.fontName = control->FontName.isEmpty() ? QStringLiteral("Arial") : control->FontName;
            e.fontSize = control->FontSize > 0 ? control->FontSize : 8.25;
            e.bold = control->FontBold;
            e.italic = control->FontItalic;
            e.underline = control->FontUnderline;
            e.strikeOut = control->FontStrikeThru;
            e.color = control->FontColor;
            e.align = alignFromCode(control->FontAlignment);
            e.showCurrencySymbol = control->ShowCurrencySymbol;
        } else if (type == QLatin1String("shp")) {
            e.locked = true;
            e.fontName = QStringLiteral("Arial");
        } else if (const auto picture = layout.colLayoutControls.picture(e.tag)) {
            const QString path = picture->PictureFullPathAndFileName;
            // A path of n/a, in any case, means no picture and leaves the path empty.
            if (path.compare(QLatin1String("n/a"), Qt::CaseInsensitive) != 0)
                e.picturePath = path;
        } else {
            // This branch is reached by lines and by any object with neither a control record nor
            // a picture record. Only a name beginning with lnev, in any case, makes the object
            // vertical.
            e.vertical = e.tag.startsWith(QLatin1String("lnev"), Qt::CaseInsensitive);
        }
        m_elements.push_back(e);
        // Lines stay out of the stacking order, and drawingOrder() puts them first.
        if (e.kind == CanvasElement::Kind::Line)
            continue;
        const int index = int(m_elements.size()) - 1;
        // ZOrder 1 sends an object to the back, and the rest keep their layout order in front: A
        // (0), B (1), C (0), D (1) stack as D, B, A, C.
        if (object->ZOrder == 1)
            m_stacking.insert(m_stacking.begin(), index);
        else
            m_stacking.push_back(index);
    }
}

void LayoutCanvas::collectInto(PrintLayout& layout, const QString& name) const
{
    layout.LayoutName = name;
    layout.PaperSize = m_paperSize;
    // Heights are saved from openHeight, so a closed band keeps its open height. They are joined
    // with commas in band order.
    QStringList heights;
    for (const Band& b : m_bands)
        heights << QString::number(b.openHeight);
    layout.setReportHeightProperty(heights.join(u','));
    // Elements are found by tag in the layout passed in, so that layout should be the one that was
    // loaded. Tags it lacks, and every line, are not written.
    for (const CanvasElement& e : m_elements) {
        const auto object = layout.colLayoutControls.item(e.tag);
        if (!object || e.kind == CanvasElement::Kind::Line)
            continue;
        object->XCo = e.x;
        object->YCo = e.y;
        object->lHeight = e.height;
        object->lWidth = e.width;
        // The packed position and size strings are written alongside the separate fields; the size
        // string puts height before width.
        object->setCo(pair(e.x, e.y));
        object->setHeightWidth(pair(e.height, e.width));
        object->Visible = e.visible;
        if (const auto control = layout.colLayoutControls.control(e.tag)) {
            control->PrintOutName = e.text;
            control->ShowCurrencySymbol = e.showCurrencySymbol;
            control->FontName = e.fontName;
            control->FontSize = e.fontSize;
            control->FontBold = e.bold;
            control->FontItalic = e.italic;
            control->FontUnderline = e.underline;
            control->FontStrikeThru = e.strikeOut;
            control->FontColor = e.color;
            control->FontAlignment = codeFromAlign(e.align);
            control->Border = e.border ? 1 : 0;
            // The packed font is set only after every separate font field above has been assigned.
            control->setFontProperty(control->packedFont());
        } else if (const auto picture = layout.colLayoutControls.picture(e.tag)) {
            picture->PictureFullPathAndFileName = e.picturePath;
        }
    }
}

std::vector<int> LayoutCanvas::drawingOrder() const
{
    // Every line comes first, in element order, followed by text and pictures from back to front.
    // The band widget's elementAt() walks this list from its end to find the topmost object.
    std::vector<int> order;
    for (int i = 0; i < int(m_elements.size()); ++i)
        if (m_elements[size_t(i)].kind == CanvasElement::Kind::Line)
            order.push_back(i);
    order.insert(order.end(), m_stacking.begin(), m_stacking.end());
    return order;
}

int LayoutCanvas::indexOf(const QString& tag) const
{
    // An empty tag never matches. Otherwise the first element whose tag equals it, ignoring case,
    // wins.
    if (tag.isEmpty())
        return -1;
    for (int i = 0; i < int(m_elements.size()); ++i)
        if (m_elements[size_t(i)].tag.compare(tag, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const CanvasElement* LayoutCanvas::element(const QString& tag) const
{
    const int i = indexOf(tag);
    return i < 0 ? nullptr : &m_elements[size_t(i)];
}

qint32 LayoutCanvas::bandTop(int index) const
{
    qint32 top = 0;
    // Each earlier band adds its height plus BandGap: band 2 starts at height(0) + BandGap +
    // height(1) + BandGap.
    for (int i = 0; i < index; ++i)
        top += m_bands[size_t(i)].height() + BandGap;
    return top;
}

void LayoutCanvas::select(const QString& tag)
{
    const CanvasElement* e = element(tag);
    // The element's own spelling is kept, so select("TXTCOMPANYNAME") stores txtCompanyName. An
    // unknown tag clears the selection.
    m_selected = e ? e->tag : QString();
}

QStringList LayoutCanvas::displayNames(bool visible) const
{
    QStringList names;
    for (const CanvasElement& e : m_elements) {
        const QString name = GetLayoutObjectDisplayName(e.tag);
        // Elements without a display name are left out, and the list is sorted without case.
        if (e.visible == visible && !name.isEmpty())
            names << name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool LayoutCanvas::clampToBand(const CanvasElement& e, qint32& x, qint32& y) const
{
    const Band& b = m_bands[size_t(e.band)];
    const qint32 oldX = x;
    // The left margin is applied first and the right edge second, so an element wider than the
    // usable width ends up at the right limit, left of LeftMargin.
    const qint32 oldY = y;
    // A typed position may be as large as 32 bits allow: add in 64.
    if (x < LeftMargin)
        x = LeftMargin;
    if (qint64(x) + e.width > b.width - RightMargin)
        x = b.width - RightMargin - e.width;
    // Only the first band keeps a top margin and only the last band a bottom margin; the bottom
    // margin is measured against the open height.
    if (e.band == 0 && y < TopMargin)
        y = TopMargin;
    if (e.band == BandCount - 1 && qint64(y) + e.height > b.openHeight - BottomMargin)
        y = b.openHeight - BottomMargin - e.height;
    // Nothing goes above its band's top edge.
    y = std::max<qint32>(y, 0);
    // True when either coordinate moved.
    return x != oldX || y != oldY;
}

CanvasElement* LayoutCanvas::selectedMutable()
{
    const int i = indexOf(m_selected);
    return i < 0 ? nullptr : &m_elements[size_t(i)];
}

CanvasElement* LayoutCanvas::selectedText()
{
    CanvasElement* e = selectedMutable();
    // Null unless the selection is a label, a data field or a shape.
    return e && e->kind == CanvasElement::Kind::Text && isTextType(e->type()) ? e : nullptr;
}

LayoutCanvas::Outcome LayoutCanvas::moveSelectedTo(qint32 x, qint32 y)
{
    // Needs a selection, and every caller here checks selectedMutable() first. Unchanged means the
    // clamped point is where the element already is.
    CanvasElement* e = selectedMutable();
    clampToBand(*e, x, y);
    if (x == e->x && y == e->y)
        return Outcome::Unchanged;
    e->x = x;
    e->y = y;
    return Outcome::Changed;
}

LayoutCanvas::Outcome LayoutCanvas::moveByKey(int key, int step)
{
    CanvasElement* e = selectedMutable();
    if (!e)
        return Outcome::NothingSelected;
    if (e->kind == CanvasElement::Kind::Line)
        return Outcome::Unchanged;
    qint32 x = e->x;
    qint32 y = e->y;
    switch (key) {
    case Qt::Key_Left:
        // Each key moves one step and then snaps toward zero onto the grid: x 250 with step 60
        // goes to 180 on Left and to 300 on Right.
        x = snap(double(x) - step, step);
        break;
    case Qt::Key_Up:
        y = snap(double(y) - step, step);
        break;
    case Qt::Key_Right:
        x = snap(double(x) + step, step);
        break;
    case Qt::Key_Down:
        y = snap(double(y) + step, step);
        break;
    default:
        return Outcome::Unchanged;
    }
    return moveSelectedTo(x, y);
}

LayoutCanvas::Outcome LayoutCanvas::dropAt(double x, double y, int step)
{
    CanvasElement* e = selectedMutable();
    if (!e || e->kind == CanvasElement::Kind::Line)
        return Outcome::Unchanged;
    // Snapping truncates toward zero, so a drop less than one step past the left or top edge
    // becomes 0 and is kept. A drop at -70 with step 60 becomes -60 and is refused.
    const qint32 left = snap(x, step);
    const qint32 top = snap(y, step);
    if (left < 0 || top < 0)
        return Outcome::Unchanged;
    return moveSelectedTo(left, top);
}

LayoutCanvas::Outcome LayoutCanvas::applyCoordinateText(Coordinate box, const QString& text,
                                                        int step)
{
    CanvasElement* e = selectedMutable();
    // With nothing selected, only the width and height boxes report NothingSelected; the position
    // boxes return Unchanged.
    if (!e)
        return box == Coordinate::Width || box == Coordinate::Height ? Outcome::NothingSelected
                                                                     : Outcome::Unchanged;
    if (e->kind == CanvasElement::Kind::Line)
        return Outcome::Unchanged;
    bool ok = false;
    // The C locale makes the dot the decimal point whatever the user's locale is.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return Outcome::InvalidValue;
    // Under the default rounding mode, halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    const double whole = std::nearbyint(number);
    // A negative position is clamped into the band like any other, and a
    // negative size is refused by the resize itself.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return Outcome::InvalidValue;
    const qint32 value = qint32(whole);
    switch (box) {
    case Coordinate::X:
        return moveSelectedTo(value, e->y);
    case Coordinate::Y:
        return moveSelectedTo(e->x, value);
    case Coordinate::Width:
    case Coordinate::Height:
        break;
    }
    // A size changes by a difference that must fit in 16 bits: a width of 1000 typed as 40000 is a
    // change of 39000 and is refused.
    const qint64 change = qint64(value) - (box == Coordinate::Width ? e->width : e->height);
    if (change < std::numeric_limits<qint16>::min() || change > std::numeric_limits<qint16>::max())
        return Outcome::InvalidValue;
    // The current position is clamped again first. If that moves the element, the result is
    // Changed even when the size stays the same.
    const Outcome moved = moveSelectedTo(e->x, e->y);
    const Outcome sized =
        box == Coordinate::Width ? resizeWidth(qint32(change), step) : resizeHeight(qint32(change));
    return moved == Outcome::Changed ? Outcome::Changed : sized;
}

LayoutCanvas::Outcome LayoutCanvas::resizeWidth(qint32 change, int step)
{
    CanvasElement* e = selectedMutable();
    if (!e)
        return Outcome::NothingSelected;
    if (e->kind == CanvasElement::Kind::Line)
        return Outcome::Unchanged;
    const Band& b = m_bands[size_t(e->band)];
    // The new width is snapped and then cut back at the right margin: width 1000 plus 130 with
    // step 60 is 1130, which snaps to 1080.
    qint32 width = snap(double(e->width) + change, step);
    if (e->x + width > b.width - RightMargin)
        width = b.width - e->x - RightMargin;
    // No size is below nothing: the object stays as it is.
    if (width < 0 || width == e->width)
        return Outcome::Unchanged;
    e->width = width;
    return Outcome::Changed;
}

LayoutCanvas::Outcome LayoutCanvas::resizeHeight(qint32 change)
{
    CanvasElement* e = selectedMutable();
    if (!e)
        return Outcome::NothingSelected;
    if (e->kind == CanvasElement::Kind::Line)
        return Outcome::Unchanged;
    // The height is not snapped, and a height that would cross the band's bottom margin is refused
    // outright rather than cut back.
    const qint32 height = e->height + change;
    if (change == 0 || height < 0 ||
        e->y + height > m_bands[size_t(e->band)].openHeight - BottomMargin)
        return Outcome::Unchanged;
    e->height = height;
    return Outcome::Changed;
}

namespace {

template <typename T>
LayoutCanvas::Outcome assign(CanvasElement* e, T CanvasElement::*member, const T& value)
{
    // Changed is returned only when the value really differs. A missing element also gives
    // Unchanged, not NothingSelected.
    if (!e)
        return LayoutCanvas::Outcome::Unchanged;
    if (e->*member == value)
        return LayoutCanvas::Outcome::Unchanged;
    e->*member = value;
    return LayoutCanvas::Outcome::Changed;
}

} // namespace

LayoutCanvas::Outcome LayoutCanvas::setBold(bool on)
{
    return assign(selectedText(), &CanvasElement::bold, on);
}

LayoutCanvas::Outcome LayoutCanvas::setItalic(bool on)
{
    return assign(selectedText(), &CanvasElement::italic, on);
}

LayoutCanvas::Outcome LayoutCanvas::setUnderline(bool on)
{
    return assign(selectedText(), &CanvasElement::underline, on);
}

LayoutCanvas::Outcome LayoutCanvas::setStrikeOut(bool on)
{
    return assign(selectedText(), &CanvasElement::strikeOut, on);
}

LayoutCanvas::Outcome LayoutCanvas::setShowCurrencySymbol(bool on)
{
    return assign(selectedText(), &CanvasElement::showCurrencySymbol, on);
}

LayoutCanvas::Outcome LayoutCanvas::setBorder(bool on)
{
    CanvasElement* e = selectedText();
    // The band widget frames a shape whatever its border flag says, so a shape answers with
    // ShapeKeepsBorder.
    if (e && e->type() == QLatin1String("shp"))
        return Outcome::ShapeKeepsBorder;
    return assign(e, &CanvasElement::border, on);
}

LayoutCanvas::Outcome LayoutCanvas::applyAlignment(CanvasElement::Align align)
{
    CanvasElement* e = selectedText();
    // Choosing the alignment already set toggles it: Left again gives Justify, and any other
    // alignment again gives Left.
    if (e && e->align == align)
        align = align == CanvasElement::Align::Left ? CanvasElement::Align::Justify
                                                    : CanvasElement::Align::Left;
    return assign(e, &CanvasElement::align, align);
}

LayoutCanvas::Outcome LayoutCanvas::setFontName(const QString& name)
{
    if (name.isEmpty())
        return Outcome::Unchanged;
    return assign(selectedText(), &CanvasElement::fontName, name);
}

LayoutCanvas::Outcome LayoutCanvas::setFontSize(double points)
{
    // Written this way so that NaN, zero and negative sizes are all ignored.
    if (!(points > 0))
        return Outcome::Unchanged;
    return assign(selectedText(), &CanvasElement::fontSize, points);
}

LayoutCanvas::Outcome LayoutCanvas::setColor(qint32 color)
{
    return assign(selectedText(), &CanvasElement::color, color);
}

LayoutCanvas::Outcome LayoutCanvas::setText(const QString& text)
{
    CanvasElement* e = selectedText();
    if (!e)
        return Outcome::NothingSelected;
    // A locked shape is quietly left unchanged, while a locked data field reports DataFieldLocked.
    if (e->locked)
        return e->type() == QLatin1String("shp") ? Outcome::Unchanged : Outcome::DataFieldLocked;
    return assign(e, &CanvasElement::text, text);
}

LayoutCanvas::Outcome LayoutCanvas::setPicture(const QString& path, qint32 width, qint32 height)
{
    CanvasElement* e = selectedMutable();
    // The path and size are taken as given, without clamping, and Changed is reported even when
    // nothing differs.
    if (!e || e->kind != CanvasElement::Kind::Picture)
        return Outcome::Unchanged;
    e->picturePath = path;
    e->width = width;
    e->height = height;
    return Outcome::Changed;
}

LayoutCanvas::Outcome LayoutCanvas::hideSelected()
{
    CanvasElement* e = selectedMutable();
    if (!e)
        return Outcome::NothingSelected;
    // Lines cannot be hidden, and hiding an object that is already hidden gives Unchanged.
    if (e->kind == CanvasElement::Kind::Line)
        return Outcome::Unchanged;
    return assign(e, &CanvasElement::visible, false);
}

bool LayoutCanvas::showObject(const QString& tag)
{
    const int i = indexOf(tag);
    if (i < 0)
        return false;
    // Any element that is found is made visible and then selected; an unknown tag returns false.
    m_elements[size_t(i)].visible = true;
    select(tag);
    return true;
}

void LayoutCanvas::useDefaultCompanyAddress()
{
    const std::pair<const char*, QString> texts[] = {
        {"txtCompanyName", OptionsRecord.CompanyName},
        {"txtCompanyAddress", OptionsRecord.CompanyAddressLine},
        {"txtCompanyCityStateAndPostalCode", OptionsRecord.CompanyCityLine},
        {"txtCompanyPhoneAndFax", OptionsRecord.CompanyPhoneFaxLine},
        {"txtCompanyEmailAndWebsiteAddress", OptionsRecord.CompanyWebEmailLine},
        {"txtVATRegistrationNumber", OptionsRecord.VATRegistrationNumber}};
    // Fields missing from this layout are skipped. Text is assigned directly, so locked
    // placeholders are overwritten as well.
    for (const auto& [tag, value] : texts) {
        const int i = indexOf(QLatin1String(tag));
        if (i >= 0)
            m_elements[size_t(i)].text = value;
    }
    const int logo = indexOf(QStringLiteral("picCompanyLogo"));
    if (logo >= 0)
        m_elements[size_t(logo)].picturePath = AppGlobals::CompanyLogoPath;
}

void LayoutCanvas::toggleBand(int band)
{
    // Only the flag flips; openHeight is kept for when the band opens again.
    m_bands[size_t(band)].open = !m_bands[size_t(band)].open;
}

void LayoutCanvas::extendBand(int band, int step)
{
    Band& b = m_bands[size_t(band)];
    // The height stays on whole steps between 0 and the 16-bit limit: 1000 with step 120 extends
    // to 1120, which snaps to 1080.
    b.openHeight = gridHeight(qint64(b.openHeight) + step, step);
}

void LayoutCanvas::retractBand(int band, int step)
{
    Band& b = m_bands[size_t(band)];
    // At 0 a retract gives -step, which clamps back to 0, so the height stays. A height of 1000
    // with step 120 retracts to 880, which snaps to 840.
    b.openHeight = gridHeight(qint64(b.openHeight) - step, step);
}

void LayoutCanvas::setPaperSize(const QString& paperSize)
{
    m_paperSize = paperSize;
    qint32 width = PrintLayout::getReportWidthFromPaperSize(paperSize);
    if (width == 0)
        width = FallbackBandWidth;
    // Every band takes the new width; element positions are not moved.
    for (Band& b : m_bands)
        b.width = width;
    // Text and pictures that now cross the right margin are narrowed, but never below a width of
    // 0.
    for (CanvasElement& e : m_elements)
        if (e.kind != CanvasElement::Kind::Line && e.x + e.width > width - RightMargin)
            e.width = std::max<qint32>(0, width - e.x - RightMargin);
}
