/*
 * Draws one band of the layout editor in twips and turns pointer and key input on it into signals,
 * reading everything from a LayoutCanvas it never changes. The painter is scaled so one unit is a
 * twip, and event positions are converted the same way, so drawing, hit tests and drop points all
 * agree. A press records the object under the pointer and where it was grabbed, moves draw a
 * dashed outline, and the release reports the new top-left corner. Screen reader text comes from
 * the selection, the band's open height and the axis of the last arrow key.
 */
#include "LayoutBandWidget.h"

#include "AccessibleInterfaces.h"
#include "AppGlobals.h"
#include "LayoutCanvas.h"
#include "LayoutStore.h"
#include "PictureFile.h"
#include "StateButton.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <utility>

namespace {

// Fill behind the selected text or picture element.
const QColor kHighlightBackColor(0xC0, 0xFF, 0xC0);
// Pen of the dotted outline round borderless text and every picture, so those objects can be found
// on the page.
const QColor kOutlineColor(0xB0, 0xB0, 0xB0);
// Each band button is 240 twips square.
constexpr qreal kButtonTwips = 240;
// Side of each square selection handle, centred on the corner or edge midpoint it marks.
constexpr qreal kHandleTwips = 60;

// Unpacks a stored colour with red in the lowest byte: 0x0000FF gives red 255, and 0xFF0000 gives
// blue 255.
QColor colorOf(qint32 rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Every enumerator is listed and there is no default, so the switch stays exhaustive; Left and
// Justify share the single AlignLeft return.
Qt::Alignment alignmentOf(CanvasElement::Align align)
{
    switch (align) {
    case CanvasElement::Align::Center:
        return Qt::AlignHCenter;
    case CanvasElement::Align::Right:
        return Qt::AlignRight;
    case CanvasElement::Align::Left:
    case CanvasElement::Align::Justify:
        break;
    }
    return Qt::AlignLeft;
}

// An element's box in twips of its band, the same space the scaled painter and the converted event
// positions use.
QRectF rectOf(const CanvasElement& e)
{
    return QRectF(e.x, e.y, e.width, e.height);
}

// Draws eight handles: left, centre and right crossed with top, middle and bottom, minus the
// centre point. A pen width of 0 is Qt's cosmetic pen, so it stays one pixel thick under the twip
// scaling.
void drawHandles(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::black);
    const qreal h = kHandleTwips;
    for (const qreal x : {r.left(), r.center().x(), r.right()})
        for (const qreal y : {r.top(), r.center().y(), r.bottom()})
            if (x != r.center().x() || y != r.center().y())
                p.drawRect(QRectF(x - h / 2, y - h / 2, h, h));
}

// A band button is a Tab stop, pressed by Space or Enter, and named with its
// band in words a person would say.
template <typename Button>
Button* bandButton(QWidget* parent, const QString& objectName, const QString& text,
                   const QString& name)
{
    // Button must be a QToolButton or derive from one, because setAutoRaise is called on it;
    // TabFocus keeps a mouse click from taking focus away from the band.
    auto* button = new Button(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// band must be 0 to 3, since it indexes names directly. The accessible name, such as "Details
// band", is set before the buttons are made so that their tooltips can quote it.
LayoutBandWidget::LayoutBandWidget(const LayoutCanvas& canvas, int band, QWidget* parent)
    : QWidget(parent), m_canvas(canvas), m_band(band)
{
    static const char* const names[] = {"Report header", "Details", "Summary", "Report footer"};
    setObjectName(LayoutCanvas::bandName(band));
    setAccessibleName(QStringLiteral("%1 band").arg(QLatin1String(names[band])));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The toggle is down while the band is open: a screen reader says so, and
    // says the change when it is pressed.
    imgTogglePanel =
        bandButton<QToolButton>(this, QStringLiteral("imgTogglePanel"), QStringLiteral("−"),
                                QStringLiteral("Show %1").arg(accessibleName()));
    imgTogglePanel->setCheckable(true);
    imgExtend =
        bandButton<StateButton>(this, QStringLiteral("imgExtend"), QStringLiteral("▼"),
                                QStringLiteral("Make %1 one step higher").arg(accessibleName()));
    imgRetract =
        bandButton<StateButton>(this, QStringLiteral("imgRetract"), QStringLiteral("▲"),
                                QStringLiteral("Make %1 one step lower").arg(accessibleName()));
    // The toggle only reports its band; the check state and caption are set later by refresh(),
    // from the canvas.
    connect(imgTogglePanel, &QToolButton::clicked, this, [this] { emit toggleClicked(m_band); });
    answerPress(imgExtend, &LayoutBandWidget::extendClicked);
    answerPress(imgRetract, &LayoutBandWidget::retractClicked);
    // Called last, because it positions and captions the buttons created above.
    refresh();
}

// Extend and retract share this handler, and the member pointer picks which signal to emit. The
// words are read before emitting, so a handler that refreshes the band can be told apart from a
// press that left the height alone.
void LayoutBandWidget::answerPress(StateButton* button, void (LayoutBandWidget::*clicked)(int))
{
    connect(button, &QToolButton::clicked, this, [this, button, clicked] {
        const QString before = button->stateWords();
        emit(this->*clicked)(m_band);
        // A new height is heard as refresh() shows it; the least or the
        // largest height, which a press leaves as it was, says itself again.
        if (button->stateWords() == before)
            button->sayStateWords();
    });
}

QPointF LayoutBandWidget::toTwips(const QPointF& pixels)
{
    // With 15 twips per pixel, the point (10, 4) becomes (150, 60).
    return pixels * Twips::twipsPerPixel();
}

QPoint LayoutBandWidget::toPixels(const QPointF& twips)
{
    // The inverse of toTwips, rounded to whole pixels by toPoint().
    return (twips / Twips::twipsPerPixel()).toPoint();
}

void LayoutBandWidget::refresh()
{
    const LayoutCanvas::Band& b = m_canvas.band(m_band);
    // The fixed size follows the canvas band, so a new band height or paper width shows only after
    // refresh().
    setFixedSize(QSize(Twips::toPixels(b.width), Twips::toPixels(b.height())));
    // The 240-twip button side in pixels. The toggle sits top left, extend sits top right, and
    // retract sits just below extend.
    const int button = Twips::toPixels(int(kButtonTwips));
    imgTogglePanel->setText(b.open ? QStringLiteral("−") : QStringLiteral("+"));
    imgTogglePanel->setChecked(b.open);
    imgTogglePanel->setGeometry(0, 0, button, button);
    const int right = width() - button;
    imgExtend->setGeometry(right, 0, button, button);
    imgRetract->setGeometry(right, button, button, button);
    // Retract is hidden while the band is closed; extend stays visible.
    imgRetract->setVisible(b.open);
    // The height a band has when open, also while it is closed: what extend
    // and retract change.
    const QString height = QStringLiteral("Height %1").arg(b.openHeight);
    imgExtend->setStateWords(height);
    imgRetract->setStateWords(height);
    refreshSelection();
}

void LayoutBandWidget::refreshSelection()
{
    const CanvasElement* e = m_canvas.selectedElement();
    QString description;
    // Only the band holding the visible selection gets a description, and every other band's is
    // cleared. Lines are named without coordinates.
    if (e && e->visible && e->band == m_band) {
        description = QStringLiteral("%1 selected").arg(GetLayoutObjectDisplayName(e->tag));
        if (e->kind != CanvasElement::Kind::Line)
            description += QStringLiteral(", X %1, Y %2").arg(e->x).arg(e->y);
    }
    // Setting the description raises an accessibility change event, so it is set only when the
    // text differs.
    if (description != accessibleDescription())
        setAccessibleDescription(description);
    update();
}

QString LayoutBandWidget::stateWords() const
{
    const CanvasElement* e = m_canvas.selectedElement();
    // Empty when nothing visible is selected, when a line is selected, or before any arrow key.
    if (!e || !e->visible || e->kind == CanvasElement::Kind::Line || !m_movedAlong)
        return QString();
    return *m_movedAlong == Qt::Horizontal ? QStringLiteral("X %1").arg(e->x)
                                           : QStringLiteral("Y %1").arg(e->y);
}

void LayoutBandWidget::sayPosition(Qt::Orientation along)
{
    m_movedAlong = along;
    const QString words = stateWords();
    // std::exchange hands over the previous words and stores the new ones for the next comparison.
    AnnounceTextChange(this, std::exchange(m_said, words), words);
}

QString LayoutBandWidget::elementAt(const QPointF& twips) const
{
    const std::vector<int> order = m_canvas.drawingOrder();
    // Walks the drawing order from its end, so the object painted last, the topmost, wins an
    // overlap; lines are never hit.
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
        const CanvasElement& e = m_canvas.elements()[size_t(*i)];
        if (e.band == m_band && e.visible && e.kind != CanvasElement::Kind::Line &&
            rectOf(e).contains(twips))
            return e.tag;
    }
    return QString();
}

const QImage& LayoutBandWidget::picture(const QString& path)
{
    // Pictures are cached by path for the widget's lifetime, so each file is read once across
    // repaints.
    auto found = m_pictures.find(path);
    if (found == m_pictures.end()) {
        QImage image = ReadPictureFile(path);
        // A logo that cannot be read is shown as the blank logo; its path is kept.
        if (image.isNull())
            image = ReadPictureFile(AppGlobals::BlankCompanyLogoPath);
        // The blank logo is stored under the failing path, so the failed read is not retried on
        // every paint. A null image here is simply not drawn.
        found = m_pictures.insert(path, image);
    }
    return *found;
}

void LayoutBandWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on every coordinate is in twips. pixel is one screen pixel expressed in twips, and
    // it is used for pen widths and padding.
    const qreal scale = 1.0 / Twips::twipsPerPixel();
    p.scale(scale, scale);
    const qreal pixel = Twips::twipsPerPixel();
    const QString selected = m_canvas.selected();

    for (const int index : m_canvas.drawingOrder()) {
        const CanvasElement& e = m_canvas.elements()[size_t(index)];
        if (e.band != m_band || !e.visible)
            continue;
        const QRectF r = rectOf(e);
        // Tags compare without case, matching how the canvas looks them up.
        const bool isSelected = e.tag.compare(selected, Qt::CaseInsensitive) == 0;
        switch (e.kind) {
        case CanvasElement::Kind::Line:
            // A selected line is drawn three pixels thick; other lines are drawn one pixel thick.
            p.setPen(
                QPen(isSelected ? QColor(0, 128, 0) : Qt::black, isSelected ? 3 * pixel : pixel));
            p.drawLine(QPointF(e.x, e.y),
                       e.vertical ? QPointF(e.x, e.y + e.height) : QPointF(e.x + e.width, e.y));
            break;
        case CanvasElement::Kind::Picture: {
            // A picture is painted in this order: highlight, then image, then the dotted outline
            // over both.
            if (isSelected)
                p.fillRect(r, kHighlightBackColor);
            const QImage& image = picture(e.picturePath);
            if (!image.isNull())
                p.drawImage(r, image);
            p.setPen(QPen(kOutlineColor, pixel, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        }
        case CanvasElement::Kind::Text: {
            p.fillRect(r, isSelected ? kHighlightBackColor : QColor(Qt::white));
            QFont font(e.fontName);
            // A point is 20 twips, so the pixel size is given in twips for the scaled painter:
            // 8.25 points gives 165. The size is clamped to 1 so that zero never reaches QFont.
            font.setPixelSize(std::max(1, qRound(e.fontSize * 20)));
            font.setBold(e.bold);
            font.setItalic(e.italic);
            font.setUnderline(e.underline);
            font.setStrikeOut(e.strikeOut);
            p.setFont(font);
            p.setPen(colorOf(e.color));
            // The clip is saved and restored so that it limits only this text and not the outlines
            // drawn next.
            p.save();
            p.setClipRect(r);
            // The text is inset two pixels on each side and kept to one vertically centred line;
            // anything longer is cut off at the box edge.
            p.drawText(r.adjusted(2 * pixel, 0, -2 * pixel, 0),
                       int(alignmentOf(e.align) | Qt::AlignVCenter | Qt::TextSingleLine),
                       (e.showCurrencySymbol ? QStringLiteral("$ ") : QString()) + e.text);
            p.restore();
            p.setBrush(Qt::NoBrush);
            // Shapes and bordered objects get a solid black frame; the rest get the dotted
            // outline.
            if (e.border || e.type() == QLatin1String("shp"))
                p.setPen(QPen(Qt::black, pixel));
            else
                p.setPen(QPen(kOutlineColor, pixel, Qt::DotLine));
            p.drawRect(r);
            break;
        }
        }
        if (isSelected && e.kind != CanvasElement::Kind::Line)
            drawHandles(p, r);
    }

    // The drag outline is drawn after every object so it stays on top. It sits at the pointer
    // minus the grab offset and has the dragged element's size.
    if (m_dragging) {
        const CanvasElement* e = m_canvas.element(m_dragTag);
        if (e) {
            p.setPen(QPen(Qt::black, pixel, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(m_dragPoint - m_grab, QSizeF(e->width, e->height)));
        }
    }
}

void LayoutBandWidget::mousePressEvent(QMouseEvent* event)
{
    // Taking focus here sends later arrow keys to this band's keyPressed signal.
    setFocus(Qt::MouseFocusReason);
    const QPointF at = toTwips(event->position());
    m_dragTag = elementAt(at);
    m_dragging = false;
    // A press on empty space or on a line leaves no drag tag, so move and release then do nothing.
    if (m_dragTag.isEmpty())
        return;
    // e is not null, because elementAt has just returned this tag from the same canvas.
    const CanvasElement* e = m_canvas.element(m_dragTag);
    // The grab offset keeps the same point of the element under the pointer: an element at (600,
    // 300) pressed at (750, 400) gives (150, 100).
    m_grab = at - QPointF(e->x, e->y);
    m_pressPoint = at;
    m_dragPoint = at;
    emit elementPressed(m_dragTag);
}

void LayoutBandWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragTag.isEmpty())
        return;
    // m_dragTag is set only between a press and its release, so this runs only during a drag.
    m_dragPoint = toTwips(event->position());
    m_dragging = true;
    update();
}

void LayoutBandWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragTag.isEmpty())
        return;
    // With a grab of (150, 100), a release at (1000, 500) drops the element's corner at (850,
    // 400).
    const QString tag = m_dragTag;
    const QPointF at = toTwips(event->position());
    // The drag state is cleared and a repaint is queued before emitting, so a handler sees no drag
    // in progress.
    m_dragTag.clear();
    m_dragging = false;
    update();
    // A release where the press was is a click: it only selects. The pointer keeps
    // its grab on this band, so the point is in this band's twips wherever it ends.
    if (at != m_pressPoint)
        emit elementDropped(tag, at - m_grab);
}

void LayoutBandWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers a press before the double-click, so elementPressed has already been sent for
    // this same object.
    const QString tag = elementAt(toTwips(event->position()));
    if (!tag.isEmpty())
        emit elementDoubleClicked(tag);
}

void LayoutBandWidget::keyPressEvent(QKeyEvent* event)
{
    // Tab and Backtab go to QWidget so focus can move on, and Escape is left unaccepted for the
    // parent. Every other key goes to the editor and is accepted so that it travels no further.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
        event->key() == Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit keyPressed(event->keyCombination(), event->text());
    event->accept();
}
