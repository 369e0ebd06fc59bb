#include "ReportPreviewWidget.h"

#include "ReportPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

class ReportPreviewWidget::PageView : public QWidget
{
public:
    explicit PageView(ReportPreviewWidget* owner) : QWidget(owner), m_owner(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const auto& doc = m_owner->m_document;
        if (!doc || doc->pageCount() == 0)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(width() / double(doc->pageSize.width()),
                      height() / double(doc->pageSize.height()));
        ReportPainter::paintPage(painter, *doc, m_owner->m_page);
    }

private:
    ReportPreviewWidget* m_owner;
};

ReportPreviewWidget::ReportPreviewWidget(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("reportPreview"));
    setAccessibleName(tr("Report preview"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    m_view = new PageView(this);
    m_view->setObjectName(QStringLiteral("reportPage"));
    setWidget(m_view);
    setWidgetResizable(false);
    relayout();
}

ReportPreviewWidget::~ReportPreviewWidget() = default;

void ReportPreviewWidget::setDocument(std::shared_ptr<const ReportDocument> document)
{
    m_document = std::move(document);
    m_page = 0;
    relayout();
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
    if (code == 1) {
        setZoomMode(ZoomMode::PageWidth);
    } else if (code == 2) {
        setZoomMode(ZoomMode::WholePage);
    } else {
        m_percent = std::clamp(code, 10, 800);
        setZoomMode(ZoomMode::Percent);
    }
}

void ReportPreviewWidget::setCurrentPage(int pageNumber)
{
    if (!m_document || pageCount() == 0)
        return;
    const int page = std::clamp(pageNumber, 1, pageCount()) - 1;
    if (page == m_page)
        return;
    m_page = page;
    verticalScrollBar()->setValue(0);
    m_view->update();
    emit currentPageChanged(currentPage(), pageCount());
}

void ReportPreviewWidget::relayout()
{
    const QSize pageTwips = m_document ? m_document->pageSize : QSize(11906, 16838);
    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    const double naturalW = pageTwips.width() * dpiX / TwipsPerInch;
    const double naturalH = pageTwips.height() * dpiY / TwipsPerInch;
    const QSize room = viewport()->size() - QSize(16, 16);
    switch (m_mode) {
    case ZoomMode::WholePage:
        m_factor = std::min(room.width() / naturalW, room.height() / naturalH);
        break;
    case ZoomMode::PageWidth:
        m_factor = room.width() / naturalW;
        break;
    case ZoomMode::Percent:
        m_factor = m_percent / 100.0;
        break;
    }
    m_factor = std::max(m_factor, 0.05);
    m_view->resize(std::max(1, int(naturalW * m_factor)), std::max(1, int(naturalH * m_factor)));
    m_view->update();
}

void ReportPreviewWidget::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void ReportPreviewWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            firstPage();
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            lastPage();
            return;
        }
        break;
    default:
        break;
    }
    QScrollArea::keyPressEvent(event);
}
