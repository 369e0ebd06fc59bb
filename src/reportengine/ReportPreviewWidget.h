#pragma once

#include "ReportPage.h"

#include <QScrollArea>

#include <memory>

// Shows the pages of a run, one page at a time, on a grey desk: zoom to the whole page,
// the page width or a percentage, and page navigation. The viewer window embeds it.
class ReportPreviewWidget : public QScrollArea
{
    Q_OBJECT

public:
    enum class ZoomMode
    {
        WholePage,
        PageWidth,
        Percent
    };

    explicit ReportPreviewWidget(QWidget* parent = nullptr);
    ~ReportPreviewWidget() override;

    void setDocument(std::shared_ptr<const ReportDocument> document);
    std::shared_ptr<const ReportDocument> document() const { return m_document; }

    int pageCount() const;
    // 1-based; 0 when there is no document.
    int currentPage() const { return m_document && pageCount() > 0 ? m_page + 1 : 0; }

    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);
    // The original viewer's zoom codes: 1 page width, 2 whole page, 25..400 a percentage.
    void setZoom(int code);
    // Scale of the page against its real size (1.0 = 100 %) as now shown.
    double zoomFactor() const { return m_factor; }

public slots:
    void setCurrentPage(int pageNumber);
    void firstPage() { setCurrentPage(1); }
    void previousPage() { setCurrentPage(currentPage() - 1); }
    void nextPage() { setCurrentPage(currentPage() + 1); }
    void lastPage() { setCurrentPage(pageCount()); }

signals:
    void currentPageChanged(int pageNumber, int pageCount);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class PageView;
    void relayout();

    std::shared_ptr<const ReportDocument> m_document;
    PageView* m_view = nullptr;
    int m_page = 0;
    ZoomMode m_mode = ZoomMode::WholePage;
    double m_percent = 100.0;
    double m_factor = 1.0;
};
