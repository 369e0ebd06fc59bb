/*
 * Builds the preview from a toolbar above a scroll area, the Desk, which holds a PageView sized to
 * the fitted page. relayout does the layout work: it turns the page's twips into pixels at the
 * screen's dpi, asks PageFit for the scale and which bars to show, fixes the bar policies, resizes
 * the view and refreshes the controls. The Desk calls back on each resize and on Ctrl+wheel. The
 * PageView scales twips to its own size and hands the drawing to ReportPainter. Page and zoom
 * commands only change m_page, m_mode or m_percent, then repaint or lay out again.
 */
#include "ReportPreviewWidget.h"

#include "ReportPainter.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <array>
#include <cmath>

namespace {

// The zoom scale that Zoom In and Zoom Out step through, in per cent.
constexpr std::array<int, 11> ZoomSteps = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400, 800};

} // namespace

// The grey desk the page lies on; it scrolls the page and zooms with Ctrl+wheel.
class ReportPreviewWidget::Desk : public QScrollArea
{
public:
    explicit Desk(ReportPreviewWidget* owner) : QScrollArea(owner), m_owner(owner) {}

    // The viewport's size with neither bar shown.
    QSize room() const
    {
        // maximumViewportSize still takes off the extent of a bar whose policy is AlwaysOn, so
        // that extent is added back; the room then does not depend on the bars that relayout
        // itself chose, e.g. 800 wide with a 17-pixel vertical bar forced on reads 783 and is
        // restored to 800.
        QSize room = maximumViewportSize();
        if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            room.rwidth() += barExtents().width();
        if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            room.rheight() += barExtents().height();
        return room;
    }
    // What the vertical bar takes from the viewport's width, and the horizontal from its height.
    QSize barExtents() const
    {
        // The bars' size hints, used here to add their extents back into room() and by PageFit to
        // reserve space for a bar the page needs.
        return {verticalScrollBar()->sizeHint().width(),
                horizontalScrollBar()->sizeHint().height()};
    }

protected:
    // Also told when a bar shown or hidden resizes the viewport.
    void resizeEvent(QResizeEvent* event) override
    {
        // The base class runs first so that the viewport's geometry is current before deskResized
        // reads room().
        QScrollArea::resizeEvent(event);
        // deskResized compares the room with the one last laid out, so a resize caused only by
        // relayout switching a bar on or off does not start another layout.
        m_owner->deskResized();
    }
    void wheelEvent(QWheelEvent* event) override
    {
        // Without Ctrl the wheel scrolls as usual.
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QScrollArea::wheelEvent(event);
            return;
        }
        // A positive vertical angle zooms in and a negative one zooms out; a purely horizontal
        // wheel does neither but is still consumed.
        if (event->angleDelta().y() > 0)
            m_owner->zoomIn();
        else if (event->angleDelta().y() < 0)
            m_owner->zoomOut();
        // Accepting keeps the Ctrl+wheel from reaching parent widgets, and the base class is never
        // called, so the desk does not scroll.
        event->accept();
    }

private:
    ReportPreviewWidget* m_owner;
};

class ReportPreviewWidget::PageView : public QWidget
{
public:
    explicit PageView(ReportPreviewWidget* owner) : QWidget(owner), m_owner(owner)
    {
        // paintEvent fills every pixel itself, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The white sheet is drawn even with no document or no pages.
        painter.fillRect(rect(), Qt::white);
        const auto& doc = m_owner->m_document;
        if (!doc || doc->pageCount() == 0)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Maps twips onto the widget's pixels, so paintPage draws in twips at any zoom; e.g. a
        // page 11906 twips wide shown 595 pixels wide gets a factor of about 0.05.
        painter.scale(width() / double(doc->pageSize.width()),
                      height() / double(doc->pageSize.height()));
        ReportPainter::paintPage(painter, *doc, m_owner->m_page);
    }

private:
    ReportPreviewWidget* m_owner;
};

ReportPreviewWidget::ReportPreviewWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportPreview"));
    setAccessibleName(tr("Report preview"));

    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("reportPreviewControls"));
    m_bar->setAccessibleName(tr("Page and zoom"));
    m_desk = new Desk(this);
    m_desk->setObjectName(QStringLiteral("reportDesk"));
    m_desk->setAccessibleName(tr("Report page"));
    m_desk->setBackgroundRole(QPalette::Dark);
    m_desk->setAlignment(Qt::AlignCenter);
    m_desk->setFocusPolicy(Qt::StrongFocus);
    m_view = new PageView(this);
    m_view->setObjectName(QStringLiteral("reportPage"));
    // The view is not resizable by the desk, so the page keeps the size relayout gives it instead
    // of stretching to the viewport; the desk centres it.
    m_desk->setWidget(m_view);
    m_desk->setWidgetResizable(false);
    // Focusing the preview focuses the desk, which is where the Tab chain below starts.
    setFocusProxy(m_desk);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_desk, 1);

    m_first = addCommand(tr("First Page"), style()->standardIcon(QStyle::SP_MediaSkipBackward),
                         QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { firstPage(); });
    m_previous =
        addCommand(tr("Previous Page"), style()->standardIcon(QStyle::SP_MediaSeekBackward),
                   QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });
    m_pageText = new QLabel(m_bar);
    m_pageText->setObjectName(QStringLiteral("lblPageNofM"));
    m_pageText->setAlignment(Qt::AlignCenter);
    // Wide enough for four-digit numbers, so the bar does not shift as the page text changes.
    m_pageText->setMinimumWidth(
        m_pageText->fontMetrics().horizontalAdvance(tr("Page 0000 of 0000")));
    m_bar->addWidget(m_pageText);
    m_next = addCommand(tr("Next Page"), style()->standardIcon(QStyle::SP_MediaSeekForward),
                        QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    m_last = addCommand(tr("Last Page"), style()->standardIcon(QStyle::SP_MediaSkipForward),
                        QKeySequence(Qt::CTRL | Qt::Key_End), [this] { lastPage(); });
    m_bar->addSeparator();
    // setZoom takes 2 as Whole Page and 1 as Page Width, not as percentages.
    addCommand(tr("Whole Page"), QIcon(), QKeySequence(Qt::CTRL | Qt::Key_0),
               [this] { setZoom(2); });
    addCommand(tr("Page Width"), QIcon(), QKeySequence(Qt::CTRL | Qt::Key_2),
               [this] { setZoom(1); });
    addCommand(tr("100 %"), QIcon(), QKeySequence(Qt::CTRL | Qt::Key_1), [this] { setZoom(100); });
    m_zoomOut = addCommand(tr("Zoom Out"), QIcon(), QKeySequence::ZoomOut, [this] { zoomOut(); });
    m_zoomText = new QLabel(m_bar);
    m_zoomText->setObjectName(QStringLiteral("lblZoom"));
    m_zoomText->setAlignment(Qt::AlignCenter);
    m_zoomText->setMinimumWidth(m_zoomText->fontMetrics().horizontalAdvance(tr("0000 %")));
    m_bar->addWidget(m_zoomText);
    m_zoomIn = addCommand(tr("Zoom In"), QIcon(), QKeySequence::ZoomIn, [this] { zoomIn(); });

    // Tab goes from the page to the bar's buttons, in the bar's order.
    QWidget* previous = m_desk;
    // Only actions shown as tool buttons join the Tab chain; the labels and the separator yield no
    // QToolButton and are skipped.
    for (QAction* action : m_bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(action));
        if (!button)
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(previous, button);
        previous = button;
    }
    // The first layout runs with no document, so every page control starts disabled and the page
    // text empty.
    relayout();
}

ReportPreviewWidget::~ReportPreviewWidget() = default;

QWidget* ReportPreviewWidget::viewport() const
{
    return m_desk->viewport();
}

QAction* ReportPreviewWidget::addCommand(const QString& text, const QIcon& icon,
                                         const QKeySequence& key, const std::function<void()>& run)
{
    QAction* action = m_bar->addAction(icon, text);
    action->setShortcut(key);
    // The keys work wherever the focus is in the viewer's window.
    action->setShortcutContext(Qt::WindowShortcut);
    // The tooltip shows the key in the platform's own notation, e.g. "Next Page (PgDown)".
    action->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    // With this widget as the context, the connection ends when the preview is destroyed.
    connect(action, &QAction::triggered, this, run);
    return action;
}

void ReportPreviewWidget::setDocument(std::shared_ptr<const ReportDocument> document)
{
    m_document = std::move(document);
    // A new document always starts at its first page; relayout follows because its page size may
    // differ.
    m_page = 0;
    relayout();
    // Emitted even when the page number stays the same, so listeners always learn the new page
    // count.
    emit currentPageChanged(currentPage(), pageCount());
}

int ReportPreviewWidget::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void ReportPreviewWidget::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    relayout();
}

void ReportPreviewWidget::setZoom(int code)
{
    // Any code other than 1 or 2 is a percentage clamped to the scale's ends: 5 or 0 gives 10,
    // 1000 gives 800.
    if (code == 1) {
        setZoomMode(ZoomMode::PageWidth);
    } else if (code == 2) {
        setZoomMode(ZoomMode::WholePage);
    } else {
        m_percent = std::clamp(code, ZoomSteps.front(), ZoomSteps.back());
        setZoomMode(ZoomMode::Percent);
    }
}

void ReportPreviewWidget::zoomIn()
{
    // The search starts from the scale actually shown, not m_percent, so from Whole Page at 63 %
    // Zoom In goes to 75. The half-point margin treats 74.6 as 75 and moves on to 100. At 800
    // nothing happens.
    const double shown = m_fit.factor * 100.0;
    for (int step : ZoomSteps) {
        if (step > shown + 0.5) {
            setZoom(step);
            return;
        }
    }
}

void ReportPreviewWidget::zoomOut()
{
    // The mirror of zoomIn: 63 % shown goes to 50, and at 10 % or below nothing happens.
    const double shown = m_fit.factor * 100.0;
    for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it) {
        if (*it < shown - 0.5) {
            setZoom(*it);
            return;
        }
    }
}

void ReportPreviewWidget::setCurrentPage(int pageNumber)
{
    if (!m_document || pageCount() == 0)
        return;
    // Clamps the 1-based number into range, so previousPage on page 1 asks for 0, lands on 1 and
    // returns below without a signal.
    const int page = std::clamp(pageNumber, 1, pageCount()) - 1;
    if (page == m_page)
        return;
    m_page = page;
    // A new page is shown from its top.
    m_desk->verticalScrollBar()->setValue(0);
    // Only a repaint is needed: every page shares the document's pageSize, so the view's size
    // stays the same.
    m_view->update();
    updateControls();
    emit currentPageChanged(currentPage(), pageCount());
}

void ReportPreviewWidget::relayout()
{
    // Without a document a fixed size in twips is still laid out, so the desk gets a fit.
    const QSize pageTwips = m_document ? m_document->pageSize : QSize(11906, 16838);
    // One inch of twips becomes logicalDpi pixels, so 100 % shows the page at its real size on the
    // screen.
    const QSizeF natural(pageTwips.width() * logicalDpiX() / double(TwipsPerInch),
                         pageTwips.height() * logicalDpiY() / double(TwipsPerInch));
    // Recorded so that deskResized can skip resizes that leave the room unchanged.
    m_room = m_desk->room();
    m_fit = PageFit::of(m_mode, m_percent, natural, m_room, m_desk->barExtents());
    // The bars are set, not left to the desk: showing one as needed narrows the viewport,
    // and a page fitted to the narrower viewport may no longer need it.
    m_desk->setVerticalScrollBarPolicy(m_fit.verticalBar ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
    m_desk->setHorizontalScrollBarPolicy(m_fit.horizontalBar ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
    // The view takes the fitted pixel size and the desk centres it, or scrolls it where it is
    // larger.
    m_view->resize(m_fit.page);
    m_view->update();
    updateControls();
}

void ReportPreviewWidget::deskResized()
{
    // Only a real change of room lays the page out again; a change caused by a bar switching on or
    // off leaves the room as it was.
    if (m_desk->room() != m_room)
        relayout();
}

void ReportPreviewWidget::updateControls()
{
    const int page = currentPage(), pages = pageCount();
    // With no document both the page and the page count are 0, so all four page actions are
    // disabled.
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < pages);
    m_last->setEnabled(page < pages);
    m_pageText->setText(pages > 0 ? tr("Page %1 of %2").arg(page).arg(pages) : QString());
    const double shown = m_fit.factor * 100.0;
    // Shows the rounded scale actually fitted, e.g. a whole page at factor 0.634 reads "63 %".
    m_zoomText->setText(tr("%1 %").arg(std::lround(shown)));
    // The same half-point margin as zoomIn and zoomOut, so a button is disabled exactly when
    // pressing it would do nothing.
    m_zoomIn->setEnabled(shown < ZoomSteps.back() - 0.5);
    m_zoomOut->setEnabled(shown > ZoomSteps.front() + 0.5);
}
