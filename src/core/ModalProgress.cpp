/*
 * Shows a progress window for nested scopes of long work, appearing only after a delay. Each scope
 * makes itself the current scope and the report engine's watcher, and puts both back when it ends,
 * so scopes must end in the reverse order of their start. Nested scopes share one Shared record:
 * the clock, the paint throttle, the window and the window it stands over all belong to the
 * outermost scope. Steps, report callbacks and the SQLite progress handler all lead to
 * keepPainting, which throttles, creates the window once the delay has passed, and lets events
 * run.
 */
#include "ModalProgress.h"

#include "AppGlobals.h"
#include "ModalBoxes.h"
#include "SqliteHandle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <sqlite3.h>

namespace {

// The innermost live scope; each constructor keeps the one before in m_outer and its destructor
// restores it.
ModalProgress* g_current = nullptr;
// Milliseconds counted from the outermost scope's start, because only that scope starts the shared
// clock.
int g_showDelay = 500;
// Windows paint at most this often; between, a step costs a clock read.
constexpr qint64 PaintInterval = 25;
// SQLite virtual-machine steps between two looks at the clock.
constexpr int StatementSteps = 10000;
// The bar runs from 0 to 1000 so that 64-bit counts fit its int range: 3 done of 7 shows 3*1000/7
// = 428.
constexpr qint64 BarScale = 1000;

class ProgressWindow : public QDialog
{
public:
    // Without a parent, so the window lives on whatever happens to the window below it. The
    // customize hint with only a title hint leaves a title bar without the default buttons.
    ProgressWindow() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("ModalProgressWindow"));
        setWindowTitle(AppGlobals::applicationTitle());
        setWindowModality(Qt::ApplicationModal);
        label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblProgress"));
        label->setWordWrap(true);
        bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("prgProgress"));
        bar->setAccessibleName(QStringLiteral("Progress"));
        bar->setTextVisible(false);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(bar);
        setFixedWidth(380);
    }

    // The work cannot be cancelled: Escape and the close box do nothing.
    void reject() override {}

    QLabel* label;
    QProgressBar* bar;

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Returning 0 lets SQLite go on; a nonzero result would interrupt the running statement.
int onStatementProgress(void* context)
{
    static_cast<ModalProgress*>(context)->keepPainting();
    return 0;
}

// A connection has one progress handler, so each call replaces the last one; a null progress
// removes it. A connection without a SQLite handle is left alone.
void watch(const QSqlDatabase& db, ModalProgress* progress)
{
    if (sqlite3* handle = sqliteHandle(db))
        sqlite3_progress_handler(handle, progress ? StatementSteps : 0,
                                 progress ? onStatementProgress : nullptr, progress);
}

} // namespace

struct ModalProgress::Shared
{
    QElapsedTimer clock;
    // -1 means nothing has been painted yet, so the first call always passes the throttle.
    qint64 lastPaint = -1;
    // The window that the progress window stands over.
    QPointer<QWidget> over;
    QPointer<ProgressWindow> window;
    // Set while events run, so that a keepPainting reached from inside them returns at once
    // instead of running events within events.
    bool inEvents = false;
};

ModalProgress::ModalProgress(const QString& text, QWidget* parent)
    : m_outer(g_current), m_previousWatcher(ReportProgress::setWatcher(this)), m_text(text)
{
    if (m_outer) {
        // An inner scope uses the outer scope's clock and window, so the delay is not restarted.
        m_shared = m_outer->m_shared;
    } else {
        m_shared = std::make_shared<Shared>();
        m_shared->clock.start();
        m_shared->over = boxWindow(parent);
    }
    g_current = this;
    showState();
}

ModalProgress::~ModalProgress()
{
    // The watcher and the current scope are restored before the outer scope repaints with its own
    // text and steps.
    ReportProgress::setWatcher(m_previousWatcher);
    g_current = m_outer;
    if (m_outer)
        m_outer->showState();
    else
        delete m_shared->window.data();
}

void ModalProgress::setText(const QString& text)
{
    m_text = text;
    showState();
}

void ModalProgress::setTotal(qint64 total)
{
    m_total = total;
    // A new total starts its count again from zero.
    m_done = 0;
    showState();
}

void ModalProgress::setValue(qint64 done)
{
    m_done = done;
    keepPainting();
}

void ModalProgress::keepPainting()
{
    Shared& s = *m_shared;
    if (s.inEvents)
        return;
    const qint64 now = s.clock.elapsed();
    // With an interval of 25, calls at 0, 10 and 30 ms paint at 0 and 30 only.
    if (s.lastPaint >= 0 && now - s.lastPaint < PaintInterval)
        return;
    s.lastPaint = now;
    // The window can come up to one interval after the delay, at the first call that passes the
    // throttle.
    if (!s.window && now >= g_showDelay) {
        s.window = new ProgressWindow;
        // It is placed before it is shown, so that it first appears over that window.
        standOver(*s.window, s.over);
        showState();
        s.window->show();
        s.window->raise();
    } else {
        showState();
    }
    s.inEvents = true;
    // Until the modal window is up only paints run: no input, no timer, nothing that
    // could start a command. Then everything runs, and input can reach that window only.
    if (s.window)
        QCoreApplication::processEvents();
    else
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    s.inEvents = false;
}

void ModalProgress::showState()
{
    ProgressWindow* window = m_shared->window;
    if (!window)
        return;
    window->label->setText(m_text);
    // A total of 0 or less gives Qt's busy bar, whose range is 0 to 0.
    if (m_total <= 0) {
        window->bar->setRange(0, 0);
        return;
    }
    window->bar->setRange(0, int(BarScale));
    // A count above the total or below zero is clamped, so 1200 of 1000 shows a full bar.
    window->bar->setValue(int(qBound<qint64>(0, m_done * BarScale / m_total, BarScale)));
}

QDialog* ModalProgress::window() const
{
    return m_shared->window;
}

ModalProgress* ModalProgress::current()
{
    return g_current;
}

int ModalProgress::showDelay()
{
    return g_showDelay;
}

void ModalProgress::setShowDelay(int milliseconds)
{
    g_showDelay = milliseconds;
}

void ModalProgress::statementStarted(const QSqlDatabase& db)
{
    // A statement shows a busy bar until advanced reports a total.
    setTotal(0);
    watch(db, this);
}

void ModalProgress::statementFinished(const QSqlDatabase& db)
{
    watch(db, nullptr);
}

void ModalProgress::advanced(qint64 done, qint64 total)
{
    // The label and range are set again only when the total changes; setValue throttles the rest.
    if (total != m_total) {
        m_total = total;
        showState();
    }
    setValue(done);
}

ModalProgress::WatchedStatements::WatchedStatements(ModalProgress& progress, const QSqlDatabase& db)
    : m_db(db)
{
    watch(m_db, &progress);
}

ModalProgress::WatchedStatements::~WatchedStatements()
{
    watch(m_db, nullptr);
}
