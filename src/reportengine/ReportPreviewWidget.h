#pragma once

#include "PageFit.h"
#include "ReportPage.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QIcon;
class QLabel;
class QScrollArea;
class QToolBar;

// Shows the pages of a run, one page at a time, on a grey desk, under a bar of its own
// controls: first, previous, next and last page, "Page N of M", and zoom to the whole
// page, the page width, 100 %, in and out. Every control has its key (Page Up/Down,
// Ctrl+Home/End, Ctrl+0 whole page, Ctrl+1 100 %, Ctrl+2 page width, Ctrl++ and Ctrl+-
// or Ctrl+wheel), and Tab reaches the bar's buttons after the desk. The bar stands
// beside the desk, not inside its scroll area, where screen readers would not find it.
// The viewer window embeds it.
class ReportPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    using ZoomMode = PageFit::Zoom;

    explicit ReportPreviewWidget(QWidget* parent = nullptr);
    ~ReportPreviewWidget() override;

    void setDocument(std::shared_ptr<const ReportDocument> document);
    std::shared_ptr<const ReportDocument> document() const { return m_document; }

    int pageCount() const;
    // 1-based; 0 when there is no document.
    int currentPage() const { return m_document && pageCount() > 0 ? m_page + 1 : 0; }

    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);
    // Zoom codes as the settings store them: 1 page width, 2 whole page, 25..400 a percentage.
    void setZoom(int code);
    // Scale of the page against its real size (1.0 = 100 %) as now shown.
    double zoomFactor() const { return m_fit.factor; }

    // The bar of page and zoom controls.
    QToolBar* controlBar() const { return m_bar; }
    // Where the page is shown, below the bar.
    QWidget* viewport() const;

public slots:
    void setCurrentPage(int pageNumber);
    void firstPage() { setCurrentPage(1); }
    void previousPage() { setCurrentPage(currentPage() - 1); }
    void nextPage() { setCurrentPage(currentPage() + 1); }
    void lastPage() { setCurrentPage(pageCount()); }
    // To the next step of the zoom scale above or below what is shown.
    void zoomIn();
    void zoomOut();

signals:
    void currentPageChanged(int pageNumber, int pageCount);

private:
    class Desk;
    class PageView;
    QAction* addCommand(const QString& text, const QIcon& icon, const QKeySequence& key,
                        const std::function<void()>& run);
    void relayout();
    void deskResized();
    void updateControls();

    std::shared_ptr<const ReportDocument> m_document;
    Desk* m_desk = nullptr;
    PageView* m_view = nullptr;
    QToolBar* m_bar = nullptr;
    QLabel* m_pageText = nullptr;
    QLabel* m_zoomText = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    int m_page = 0;
    ZoomMode m_mode = ZoomMode::WholePage;
    double m_percent = 100.0;
    PageFit m_fit;
    // The desk's room with no bar shown, as the page was last laid out for.
    QSize m_room;
};
