/*
 * Tests the report preview window and the report helpers it uses, each test slot building its own
 * ListingFixture so its data, output folder and scripted message service start fresh. A scripted
 * message service stands in for file questions and messages: tests queue answers in fileAnswers
 * and afterwards read the requests and logs it kept. Windows are made through previewOf, which
 * sets the global report name before construction. Because windows close through deferred
 * deletion, tests send posted DeferredDelete events and check a QPointer to prove the window is
 * gone. Event filters count progress windows, page relayouts and scroll bar changes, and run the
 * event loop until the preview goes quiet.
 */
#include "AccessibleReader.h"
#include "AppGlobals.h"
#include "FileHeldByAnotherProgram.h"
#include "InstanceLock.h"
#include "ListingFixture.h"
#include "Messages.h"
#include "ModalProgress.h"
#include "RealFileDialog.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportPreviewWidget.h"
#include "ScriptedMessageService.h"
#include "Twips.h"
#include "WindowRegistry.h"
#include "frmReportPreview.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

// Gives an empty array both for a missing file and for an empty one; callers compare a leading
// signature, so an unreadable file fails those checks.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A preview window of the named report, made as producers make one.
frmReportPreview* previewOf(const QString& reportName)
{
    // The global is set before construction because the window takes its report from it then;
    // previewsKeepTheirOwnReports checks that later changes to it leave older windows alone.
    AppGlobals::CurrentReportName = reportName;
    return new frmReportPreview;
}

// Records each progress window that comes up, with its steps as last seen.
class ProgressWatch : public QObject
{
public:
    // Filters at application level, so it sees Show events of every object, including windows
    // built deep inside the code under test.
    ProgressWatch() { qApp->installEventFilter(this); }
    // Removed on destruction so the filter never outlives the test that made it.
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    // How many times an object named ModalProgressWindow has been shown since construction.
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show &&
            watched->objectName() == QLatin1String("ModalProgressWindow"))
            ++shown;
        // Returning false passes every event on, so watching changes nothing the program does.
        return false;
    }
};

// Every object a screen reader reaches from the window, walking its accessible children.
void collectAccessible(QAccessibleInterface* from, QSet<QObject*>& found)
{
    // Walks depth first; an object already in the set is not entered again, so a control reachable
    // along two paths is counted once.
    for (int i = 0; i < from->childCount(); ++i) {
        QAccessibleInterface* child = from->child(i);
        // Null children are skipped, since a child index can give no interface.
        if (!child || (child->object() && found.contains(child->object())))
            continue;
        found.insert(child->object());
        collectAccessible(child, found);
    }
}

// Counts what a preview does: the page laid out anew, a scroll bar shown or hidden, and the
// changes a screen reader is told (the zoom label's among them).
class PreviewActivity : public QObject
{
public:
    // The page is found by its object name, and every scroll bar under the preview is watched, so
    // both bars of the scroll area are counted.
    explicit PreviewActivity(ReportPreviewWidget& preview)
        : page(preview.findChild<QWidget*>("reportPage"))
    {
        page->installEventFilter(this);
        for (QScrollBar* bar : preview.findChildren<QScrollBar*>())
            bar->installEventFilter(this);
    }

    // Resize events of this widget are what the tests count as layouts of the page.
    QWidget* const page;
    int layouts = 0;
    // Show and Hide events per scroll bar; a count above one means the bar flickered during a
    // single change.
    QHash<QObject*, int> barChanges;

    // Gives 0 when no bar changed, since the map is empty then.
    int mostChangesOfABar() const
    {
        int most = 0;
        for (int changes : barChanges)
            most = std::max(most, changes);
        return most;
    }

    // Runs the event loop until it has nothing more to do: a marker posted behind all else
    // comes back three times running with nothing done meanwhile. False when the preview
    // keeps it busy.
    bool settle()
    {
        // Rounds in a row in which nothing was counted; a change sets it back to 0.
        int quiet = 0;
        // At most 50 rounds: if the counts change every round, quiet never reaches 3 and settle
        // returns false instead of hanging.
        for (int round = 0; round < 50 && quiet < 3; ++round) {
            const int before = done();
            m_markerBack = false;
            // Posted events are handled in order, so once the marker comes back, everything posted
            // before it has run too.
            QCoreApplication::postEvent(this, new QEvent(markerType()));
            while (!m_markerBack)
                QCoreApplication::processEvents();
            // For example, a resize, then a bar shown, then three rounds with no change gives
            // quiet 1, 0, 1, 2, 3, and settle succeeds after five rounds.
            quiet = done() == before ? quiet + 1 : 0;
        }
        return quiet == 3;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == page) {
            // Adds 1 only for Resize; other events of the page add 0.
            layouts += event->type() == QEvent::Resize;
        } else if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            // Anything not the page here is one of the scroll bars, the only other objects this
            // filter is installed on.
            ++barChanges[watched];
        }
        return false;
    }
    bool event(QEvent* event) override
    {
        // Every other event goes to the base class, so the object behaves as a plain QObject apart
        // from the marker.
        if (event->type() != markerType())
            return QObject::event(event);
        m_markerBack = true;
        return true;
    }

private:
    static QEvent::Type markerType()
    {
        // Registered once, in a function-local static, so every call and every settle use the same
        // event type.
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    int done() const
    {
        // Relayouts, bar changes and changes the reader was told all count as work; settle treats
        // any rise in this sum as the preview still busy.
        int all = layouts + m_reader.changesTold();
        for (int changes : barChanges)
            all += changes;
        return all;
    }

    // Kept as a member so it counts changes told during the whole life of the watcher.
    AccessibleReader m_reader;
    bool m_markerBack = false;
};

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    // Sizes are given in twips and turned into pixels by Twips::toPixels, so the checks hold at
    // any screen resolution.
    void windowLayout();
    void pageAndZoomBarIsReachable();
    void settlesAtEveryZoomAndSize_data();
    void settlesAtEveryZoomAndSize();
    void showsTheWholeFirstPage();
    void enterPrintsThroughThePrinterDialog();
    void exportButton_data();
    void exportButton();
    void exportWritesTheTypeChosenInTheDialog_data();
    void exportWritesTheTypeChosenInTheDialog();
    void closingWhileTheExportQuestionIsOpenWaitsForIt();
    void previewsKeepTheirOwnReports();
    void unknownReportNameShowsAndExportsNothing();
    void unloadableDefinitionIsReportedNotShown();
    void paperSizeAndOrientation_data();
    void paperSizeAndOrientation();
    void marginsAreWholeNumbers();
    void longWorkShowsModalProgress_data();
    void longWorkShowsModalProgress();
};

void TestReportPreview::windowLayout()
{
    ListingFixture fx;
    frmReportPreview* w = previewOf("crpListCustomer");
    QCOMPARE(w->windowTitle(), QStringLiteral("Preview Report"));
    // Equal minimum and maximum sizes mean the window cannot be resized by the user.
    QCOMPARE(w->size(), Twips::toPixels(QSize(13485, 10425)));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->crViewer->geometry(), Twips::toPixels(QRect(0, 0, 13455, 9855)));

    struct Button
    {
        QPushButton* button;
        const char* name;
        const char* text;
        int left;
    };
    // The four buttons share a top of 9960 and a size of 1575 by 375 twips; each left is 1680
    // after the one before, which leaves 105 twips between buttons.
    const Button buttons[] = {{w->cmdSetupHeader, "cmdSetupHeader", "&Setup Header", 6840},
                              {w->cmdExport, "cmdExport", "&Export", 8520},
                              {w->cmdPrintReport, "cmdPrintReport", "&Print Report", 10200},
                              {w->cmdClose, "cmdClose", "&Close", 11880}};
    for (const Button& b : buttons) {
        // Looking each button up by object name checks that the name and the member point to the
        // same widget.
        QCOMPARE(w->findChild<QPushButton*>(b.name), b.button);
        QCOMPARE(b.button->text(), QString::fromLatin1(b.text));
        QCOMPARE(b.button->geometry(), Twips::toPixels(QRect(b.left, 9960, 1575, 375)));
        // Only Print Report is the default button, which is what makes Return print in
        // enterPrintsThroughThePrinterDialog.
        QCOMPARE(b.button->isDefault(), b.button == w->cmdPrintReport);
    }
    // Setup Header is laid out but hidden once the window is shown; the other three are visible.
    QVERIFY(w->showModeless());
    QVERIFY(!w->cmdSetupHeader->isVisible());
    QVERIFY(w->cmdExport->isVisible() && w->cmdPrintReport->isVisible() &&
            w->cmdClose->isVisible());
    // Exactly one window is registered under this name, and it is this one.
    QCOMPARE(WindowRegistry::windowsNamed("frmReportPreview"), QList<QWidget*>{w});
    QPointer<frmReportPreview> guard = w;
    w->cmdClose->click();
    // Close deletes the window later, so posted deletions are run here before the guard is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

// The bar's buttons and texts are found by a screen reader, named by their
// captions, and reached by Tab from the page.
void TestReportPreview::pageAndZoomBarIsReachable()
{
    ListingFixture fx;
    // Accessibility is switched on before the window is made, so interfaces exist for every widget
    // the walk reaches.
    QAccessible::setActive(true);
    frmReportPreview* w = previewOf("crpListCustomer");
    QVERIFY(w->showModeless());
    w->activateWindow();
    // The window must be active for setFocus and the Tab presses below to move keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QSet<QObject*> reached;
    collectAccessible(QAccessible::queryAccessibleInterface(w), reached);

    QToolBar* bar = w->crViewer->controlBar();
    QList<QWidget*> enabled;
    for (QAction* action : bar->actions()) {
        QWidget* control = bar->widgetForAction(action);
        // Separators have no control of their own to reach, so they are passed over.
        if (action->isSeparator())
            continue;
        QVERIFY2(reached.contains(control), qPrintable(action->text()));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // Labels are named by the text they show and take no part in the Tab order.
            QCOMPARE(a->text(QAccessible::Name), label->text());
            continue;
        }
        QCOMPARE(a->text(QAccessible::Name), action->text());
        // Checked before the enabled filter, so every non-label control takes Tab focus, enabled
        // or not; only the enabled ones are collected, in toolbar order.
        QVERIFY(control->focusPolicy() & Qt::TabFocus);
        if (control->isEnabled())
            enabled << control;
    }
    QCOMPARE(enabled.size(), 5); // the zoom commands; the listing has one page

    QWidget* desk = w->crViewer->viewport()->parentWidget();
    // Starting from the scroll area around the viewport, each Tab press must land on the next
    // enabled control in toolbar order.
    desk->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), desk);
    for (QWidget* expected : enabled) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // The last of them, Zoom In, works from the keyboard.
    const double before = w->crViewer->zoomFactor();
    // Space presses the control that has focus, which after the loop is the last enabled one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(w->crViewer->zoomFactor() > before);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestReportPreview::settlesAtEveryZoomAndSize_data()
{
    QTest::addColumn<int>("orientation");
    // The orientation is stored as an int, as the row is fetched as one and passed to
    // setOrientation.
    QTest::newRow("landscape") << int(ReportPageSetup::Landscape);
    QTest::newRow("portrait") << int(ReportPageSetup::Portrait);
}

// Each zoom and each size of the window lays the page out once and leaves the program idle,
// with the scroll bars the page needs and no other; also at the heights where the page at
// its full width just overflows, and would have the vertical bar come and go.
void TestReportPreview::settlesAtEveryZoomAndSize()
{
    QFETCH(int, orientation);
    ListingFixture fx;
    std::unique_ptr<ReportInstance> report = ReportInstance::create("crpListInvoice");
    QVERIFY(report);
    // The report runs outside any preview window, and its document is handed to a bare preview
    // widget so that its events alone are counted.
    report->setOrientation(orientation);
    const ReportInstance::RunResult run = report->run();
    QVERIFY(run.ok());

    ReportPreviewWidget preview;
    auto* zoomText = preview.findChild<QLabel*>("lblZoom");
    auto* pageText = preview.findChild<QLabel*>("lblPageNofM");
    const QSize viewer = Twips::toPixels(QSize(13455, 9855)); // as the preview window has it
    // A height of 2000 gives the page room to fit under the page-width zoom before the fitting
    // height below is measured.
    preview.resize(viewer.width(), 2000);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* desk = qobject_cast<QAbstractScrollArea*>(preview.viewport()->parentWidget());
    QScrollBar* down = desk->verticalScrollBar();
    QScrollBar* across = desk->horizontalScrollBar();
    // Made after the widget is shown and exposed, so the counts start once the first showing is
    // over.
    PreviewActivity activity(preview);
    preview.setDocument(run.document);
    preview.setZoom(1);
    QVERIFY(activity.settle());
    // The height at which the page, fitted to the viewport's width, just fits its height.
    const int fitting = activity.page->height() + preview.height() - preview.viewport()->height();

    QList<QSize> sizes{viewer, {640, 480}, {1280, 1000}, {300, 200}};
    // Adds the 32 heights from fitting - 30 to fitting + 1, around the point where the vertical
    // bar becomes needed.
    for (int height = fitting - 30; height <= fitting + 1; ++height)
        sizes << QSize(viewer.width(), height);
    struct Zoom
    {
        const char* name;
        std::function<void()> apply;
    };
    // Zoom In and Zoom Out act on the factor left by the step before, so the order of this list
    // sets what they start from.
    const Zoom zooms[] = {{"Page Width", [&] { preview.setZoom(1); }},
                          {"Whole Page", [&] { preview.setZoom(2); }},
                          {"100 %", [&] { preview.setZoom(100); }},
                          {"Zoom In", [&] { preview.zoomIn(); }},
                          {"Zoom Out", [&] { preview.zoomOut(); }},
                          {"Page Width again", [&] { preview.setZoom(1); }}};
    for (const QSize& size : sizes) {
        // Counts are cleared before each change, so the checks below cover only what that change
        // caused.
        activity.layouts = 0;
        activity.barChanges.clear();
        preview.resize(size);
        QVERIFY2(
            activity.settle(),
            qPrintable(QStringLiteral("resized to %1 x %2").arg(size.width()).arg(size.height())));
        // Once settled, a resize may lay out the page once at most.
        QVERIFY(activity.layouts <= 1);
        for (const Zoom& zoom : zooms) {
            const QString where = QStringLiteral("%1 at %2 x %3")
                                      .arg(QLatin1String(zoom.name))
                                      .arg(size.width())
                                      .arg(size.height());
            activity.layouts = 0;
            activity.barChanges.clear();
            zoom.apply();
            QVERIFY2(activity.settle(), qPrintable(where));
            QVERIFY2(activity.layouts <= 1, qPrintable(where));
            // Each bar may be shown or hidden once per change; a second change of the same bar
            // means it came and went.
            QVERIFY2(activity.mostChangesOfABar() <= 1, qPrintable(where));

            // The bars shown are those the page needs in the viewport they leave.
            const QSize page = activity.page->size();
            const QSize room = preview.viewport()->size();
            QCOMPARE(down->isVisible(), page.height() > room.height());
            QCOMPARE(across->isVisible(), page.width() > room.width());
            QCOMPARE(zoomText->text(),
                     QStringLiteral("%1 %").arg(std::lround(preview.zoomFactor() * 100)));
            QCOMPARE(pageText->text(), QStringLiteral("Page %1 of %2")
                                           .arg(preview.currentPage())
                                           .arg(preview.pageCount()));
            if (preview.zoomMode() == ReportPreviewWidget::ZoomMode::WholePage)
                QVERIFY2(!down->isVisible() && !across->isVisible(), qPrintable(where));
            if (preview.zoomMode() == ReportPreviewWidget::ZoomMode::PageWidth) {
                // As wide as the viewport less a margin, or as the viewport beside a
                // vertical bar that the page at the full width would need.
                QVERIFY2(!across->isVisible(), qPrintable(where));
                // With a viewport 880 wide and a bar 16 wide, the page width must be above 824 and
                // at most 880.
                QVERIFY2(page.width() <= room.width() &&
                             page.width() > room.width() - down->sizeHint().width() - 40,
                         qPrintable(where));
            }
        }
    }
}

void TestReportPreview::showsTheWholeFirstPage()
{
    ListingFixture fx;
    frmReportPreview* w = previewOf("crpListProduct");
    w->report()->setText("txtTitle", "Products");
    QVERIFY(w->showModeless());
    // The preview opens in whole-page mode at page 1, and the title set before showing is found in
    // the shown document.
    QCOMPARE(w->crViewer->zoomMode(), ReportPreviewWidget::ZoomMode::WholePage);
    QCOMPARE(w->crViewer->currentPage(), 1);
    QVERIFY(w->crViewer->document()->allTexts().contains("Products"));
    // An empty message log means showing raised no message.
    QVERIFY(fx.messages.log.isEmpty());
}

void TestReportPreview::enterPrintsThroughThePrinterDialog()
{
    ListingFixture fx;
    frmReportPreview* w = previewOf("crpListSupplier");
    QVERIFY(w->showModeless());
    // Return goes to the default button, Print Report, so one printer request is expected and the
    // printed file must begin with a PDF header.
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(fx.printerAsks, QList<bool>{true});
    QVERIFY(readFile(fx.printedFiles.value(0)).startsWith("%PDF-"));
}

void TestReportPreview::exportButton_data()
{
    // "<database>": the business database in use; "<lock>": the running program's lock file;
    // "<pipe>": a named pipe
    QTest::addColumn<QString>("answer");
    // When set, the report's record source is changed to read from tblMissing, so running it
    // fails.
    QTest::addColumn<bool>("breakQuery");
    // An empty start means no file may be left in the output folder.
    QTest::addColumn<QByteArray>("fileStart");
    // An empty title means no message may be shown.
    QTest::addColumn<QString>("messageTitle");
    QTest::addColumn<QString>("messageText"); // %1 the output folder

    const QString title = AppGlobals::applicationTitle();
    QTest::newRow("rich text") << "list.rtf" << false << QByteArray("{\\rtf") << ""
                               << "";
    QTest::newRow("upper-case PDF") << "LIST.PDF" << false << QByteArray("%PDF-") << ""
                                    << "";
    // An empty answer stands for the file question being cancelled.
    QTest::newRow("cancelled") << "" << false << QByteArray() << ""
                               << "";
    // The file and its cause are named; 905 is kept for a file another program holds.
    QTest::newRow("a file where a folder should be")
        << "afile.txt/list.pdf" << false << QByteArray() << title
        << "The report could not be exported to %1/afile.txt/list.pdf.\n\n"
           "%1/afile.txt is a file, not a folder.\nChoose another folder or file name, then "
           "try again.";
    QTest::newRow("a missing folder")
        << "no/such/list.xls" << false << QByteArray() << title
        << "The report could not be exported to %1/no/such/list.xls.\n\n"
           "The folder %1/no/such does not exist.";
    // For a file held by another program the title is the message code, and the text is the stock
    // text of message 905.
    QTest::newRow("held by another program")
        << "held.pdf" << false << QByteArray() << "Message Code : 905" << MessageText(905);
    QTest::newRow("the business database in use")
        << "<database>" << false << QByteArray() << title
        << "is a database of the program, kept in the program folder";
    QTest::newRow("the running program's lock file")
        << "<lock>" << false << QByteArray() << title
        << "is the lock file that keeps the program from running twice on the program folder";
    QTest::newRow("a named pipe") << "<pipe>" << false << QByteArray() << title
                                  << "pipe.pdf is a named pipe, not a file.";
    QTest::newRow("failed run is said, not dropped")
        << "list.pdf" << true << QByteArray() << title << "tblMissing";
}

void TestReportPreview::exportButton()
{
    QFETCH(QString, answer);
    QFETCH(bool, breakQuery);
    QFETCH(QByteArray, fileStart);
    QFETCH(QString, messageTitle);
    QFETCH(QString, messageText);
    ListingFixture fx;
    // An empty afile.txt in the output folder gives the row whose path treats it as a folder; it
    // is also the one file every row that writes nothing expects to find.
    QFile plain(fx.outPath("afile.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    frmReportPreview* w = previewOf("crpListCustomer");
    w->report()->setText("txtTitle", "Exported customers");
    if (breakQuery)
        w->report()->setRecordSourceSql("SELECT * FROM tblMissing");
    const QString database = MainConnection().databaseName();
    // The instance lock is taken so the lock file exists and has content; the lock row must leave
    // that content unchanged.
    InstanceLock running(AppGlobals::ApplicationFolder);
    QCOMPARE(running.acquire(), InstanceLock::Outcome::Locked);
    const QString lock = InstanceLock::fileNameIn(AppGlobals::ApplicationFolder);
    const QByteArray lockText = readFile(lock);
    // The marker answers are swapped for real paths: the database and the lock file lie outside
    // the output folder, and the others are inside it.
    const QString path = answer.isEmpty()                        ? QString()
                         : answer == QLatin1String("<database>") ? database
                         : answer == QLatin1String("<lock>")     ? lock
                         : answer == QLatin1String("<pipe>")     ? fx.outPath("pipe.pdf")
                                                                 : fx.outPath(answer);
    if (answer == QLatin1String("<pipe>"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    // The scripted file question will give this path, and an empty path for the cancelled row.
    fx.messages.fileAnswers << path;
    // Known by its inode: a file opened here would drop the connection's locks on it.
    const auto inodeOf = [](const QString& file) {
        struct stat info
        {
        };
        // Gives 0 when stat fails, so the check that follows proves the database is a file that
        // can be reached.
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
    };
    const auto databaseBefore = inodeOf(database);
    QVERIFY(databaseBefore != 0);
    std::optional<FileHeldByAnotherProgram> other;
    if (answer.startsWith("held")) {
        // For held rows another program holds the file before the export tries to write it.
        other.emplace(path);
        QVERIFY(other->held());
    }

    w->cmdExport->click();

    const auto asked = fx.messages.requests(ScriptedMessageService::Kind::File);
    // Each row asks the file question exactly once, with this title and no default name.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Export data in other format"));
    QCOMPARE(asked.first().file.defaultName, QString());
    const auto messages = fx.messages.requests(ScriptedMessageService::Kind::Message);
    if (messageTitle.isEmpty()) {
        QVERIFY(messages.isEmpty());
    } else {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, messageTitle);
        const QString expected = messageText.contains("%1")
                                     ? messageText.arg(QDir::cleanPath(fx.outPath(".")))
                                     : messageText;
        QVERIFY2(messages.first().text.contains(expected), qPrintable(messages.first().text));
    }
    // An unchanged inode shows the database file was neither replaced nor removed.
    QCOMPARE(inodeOf(database), databaseBefore);
    QCOMPARE(readFile(lock), lockText);
    if (fileStart.isEmpty()) {
        // Nothing written: the held file is as the other program has it, empty.
        QStringList expected{"afile.txt"};
        if (other)
            expected << "held.pdf";
        // QDir::Files alone leaves out special files such as FIFOs, so the pipe row also expects
        // only afile.txt.
        QCOMPARE(QDir(fx.outPath(".")).entryList(QDir::Files), expected);
        if (other)
            QCOMPARE(readFile(path), QByteArray());
        return;
    }
    const QByteArray written = readFile(path);
    QVERIFY(written.startsWith(fileStart));
    if (path.endsWith(".rtf"))
        QVERIFY(written.contains("Exported customers"));
}

// Through the real dialog: the name the type's ending gives, and the format read back
// follows that name.
void TestReportPreview::exportWritesTheTypeChosenInTheDialog_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("fileStart");
    QTest::addColumn<QByteArray>("part"); // a part of a zipped Office file

    // This is the start of a zipped file; the part column names an entry that must be found inside
    // it.
    const QByteArray zip("PK\x03\x04");
    QTest::newRow("Excel workbook") << "Excel workbook (*.xlsx)"
                                    << "test-xlsx"
                                    << "test-xlsx.xlsx" << zip << QByteArray("xl/workbook.xml");
    QTest::newRow("Word document") << "Word document (*.docx)"
                                   << "memo"
                                   << "memo.docx" << zip << QByteArray("word/document.xml");
    QTest::newRow("Microsoft Word") << "Microsoft Word (*.doc)"
                                    << "letter"
                                    << "letter.doc" << QByteArray("{\\rtf") << QByteArray();
    QTest::newRow("Microsoft Excel")
        << "Microsoft Excel (*.xls)"
        << "sheet"
        << "sheet.xls" << QByteArray::fromHex("d0cf11e0a1b11ae1") << QByteArray();
    // A name typed with its own known ending keeps it and is written in that ending's format,
    // whatever type was chosen.
    QTest::newRow("an ending of one's own") << "Excel workbook (*.xlsx)"
                                            << "a.pdf"
                                            << "a.pdf" << QByteArray("%PDF-") << QByteArray();
    QTest::newRow("All Files: the format its ending names")
        << "All Files (*)"
        << "x.rtf"
        << "x.rtf" << QByteArray("{\\rtf") << QByteArray();
    QTest::newRow("another type's ending chooses it")
        << "Adobe PDF Files (*.pdf)"
        << "inv1001.rtf"
        << "inv1001.rtf" << QByteArray("{\\rtf") << QByteArray();
    // An ending that names no format keeps its place and gets the chosen type's ending added, so
    // slist.csv becomes slist.csv.pdf.
    QTest::newRow("an ending that names no format gets the type's")
        << "Adobe PDF Files (*.pdf)"
        << "slist.csv"
        << "slist.csv.pdf" << QByteArray("%PDF-") << QByteArray();
    QTest::newRow("a dotted name gets the type's")
        << "Excel workbook (*.xlsx)"
        << "Quote J.Doe"
        << "Quote J.Doe.xlsx" << zip << QByteArray("xl/workbook.xml");
    QTest::newRow("double quotes in a name")
        << "Rich Text (*.rtf)"
        << "say \"hi\""
        << "say \"hi\".rtf" << QByteArray("{\\rtf") << QByteArray();
    // Double quotes around the whole name are dropped, while quotes inside a name stay in it.
    QTest::newRow("double quotes around a name")
        << "Adobe PDF Files (*.pdf)"
        << "\"quoted.pdf\""
        << "quoted.pdf" << QByteArray("%PDF-") << QByteArray();
}

void TestReportPreview::exportWritesTheTypeChosenInTheDialog()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, fileStart);
    QFETCH(QByteArray, part);
    ListingFixture fx;
    // A fresh subfolder is made, so the file written is the only file in it.
    const QString folder = fx.outPath(QStringLiteral("exports"));
    QVERIFY(QDir().mkpath(folder));
    // Scripted file questions are answered by a real dialog, which this callback points at the
    // folder and fills with the type and typed name.
    RealFileDialog::answerScriptedQuestions(fx.messages, [&](QFileDialog& dialog) {
        dialog.setDirectory(folder);
        RealFileDialog::chooseTypeAndName(dialog, filter, typed);
    });
    frmReportPreview* w = previewOf("crpListCustomer");
    QVERIFY(w->showModeless());

    w->cmdExport->click();

    // No message at all may be raised, so a wrong ending is neither warned about nor refused.
    QVERIFY(fx.messages.messageTexts().isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
    const QByteArray file = readFile(QDir(folder).filePath(written));
    QVERIFY(file.startsWith(fileStart));
    QVERIFY(file.contains(part));
}

void TestReportPreview::closingWhileTheExportQuestionIsOpenWaitsForIt()
{
    ListingFixture fx;
    QPointer<frmReportPreview> w = previewOf("crpListCustomer");
    QVERIFY(w->showModeless());
    const QString path = fx.outPath("kept.rtf");
    fx.messages.fileAnswers << path;
    int closeTries = 0;
    // The callback runs while the file question is open, so the close attempts reach the window in
    // the middle of the export.
    fx.messages.whileFileQuestionOpen = [&](const MessageService::FileRequest&) {
        // An accessibility client presses Close, the title bar's close and Escape
        // come in, while the file dialog's own event loop runs.
        QAccessibleInterface* close = QAccessible::queryAccessibleInterface(w->cmdClose);
        QVERIFY(close && close->actionInterface());
        // The press is an animated click: the button clicks once its animation ends.
        QSignalSpy clicked(w->cmdClose, &QPushButton::clicked);
        close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // QTRY_COMPARE keeps the event loop running until the animated click arrives or the
        // default timeout ends.
        QTRY_COMPARE(clicked.count(), 1);
        // close() returns false, which means the window refused to close while the question was
        // open.
        QVERIFY(!w->close());
        QTest::keyClick(w, Qt::Key_Escape);
        // Posted deletions are run to prove that no deletion was queued by the attempts above.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        ++closeTries;
    };

    w->cmdExport->click();

    // The callback ran exactly once, so the question was asked once and its answer was still
    // written.
    QCOMPARE(closeTries, 1);
    QVERIFY(w);
    // "Bob" is text of the customer listing, as previewsKeepTheirOwnReports also relies on.
    QVERIFY(readFile(path).contains("Bob"));
    // With the callback cleared, the same press must now close the window and let it be deleted.
    fx.messages.whileFileQuestionOpen = nullptr;
    QAccessible::queryAccessibleInterface(w->cmdClose)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // The window may be deleted or only hidden when the wait ends; the deletion run below must
    // then clear the QPointer.
    QTRY_VERIFY(!w || !w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
}

void TestReportPreview::previewsKeepTheirOwnReports()
{
    ListingFixture fx;
    frmReportPreview* customers = previewOf("crpListCustomer");
    customers->report()->setText("txtTitle", "First window");
    QVERIFY(customers->showModeless());
    frmReportPreview* products = previewOf("crpListProduct");
    products->report()->setText("txtTitle", "Second window");
    QVERIFY(products->showModeless());
    // A third window for the same report gets its own instance, so a title set in another window
    // does not show in it.
    frmReportPreview* moreProducts = previewOf("crpListProduct");

    QCOMPARE(customers->reportName(), QStringLiteral("crpListCustomer"));
    QCOMPARE(products->reportName(), QStringLiteral("crpListProduct"));
    QVERIFY(products->report() != moreProducts->report());
    QCOMPARE(moreProducts->report()->text("txtTitle"), QString());

    // The older window exports its own report, not the one named last.
    fx.messages.fileAnswers << fx.outPath("first.rtf");
    // The customer window was made before the two product windows, yet it must export its own
    // title and rows and none of the product rows.
    customers->cmdExport->click();
    const QByteArray first = readFile(fx.outPath("first.rtf"));
    QVERIFY(first.contains("First window"));
    QVERIFY(first.contains("Bob"));
    QVERIFY(!first.contains("Widget"));

    // Closing one window leaves the other visible with its report and title unchanged.
    products->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(customers->isVisible());
    QCOMPARE(customers->report()->text("txtTitle"), QStringLiteral("First window"));
}

void TestReportPreview::unknownReportNameShowsAndExportsNothing()
{
    ListingFixture fx;
    frmReportPreview* w = previewOf("crpNoSuchReport");
    // An unknown name leaves the window with no name, report or instance, yet it still shows, with
    // no document.
    QCOMPARE(w->reportName(), QString());
    QVERIFY(!w->report());
    QVERIFY(!w->instance("crpNoSuchReport"));
    QVERIFY(w->showModeless());
    QVERIFY(!w->crViewer->document());
    fx.messages.fileAnswers << fx.outPath("nothing.pdf");
    w->cmdExport->click();
    // Export with no report must write nothing, even with a file answer queued.
    QVERIFY(!QFile::exists(fx.outPath("nothing.pdf")));
}

void TestReportPreview::unloadableDefinitionIsReportedNotShown()
{
    ListingFixture fx;
    // The cache is cleared so the definition is looked for again, this time only in the given
    // folder under the output path.
    ReportDefinition::clearCache();
    ReportDefinition::setSearchPaths({fx.outPath("reports")});
    frmReportPreview* w = previewOf("crpListInvoice");
    QPointer<frmReportPreview> guard = w;
    QVERIFY(!w->report());
    QCOMPARE(w->instanceError("crpListInvoice").kind(), ReportError::Definition);
    // Showing fails, and exactly one message is raised, naming the report.
    QVERIFY(!w->showModeless());
    QCOMPARE(fx.messages.log.size(), 1);
    QVERIFY(fx.messages.log.first().text.contains("crpListInvoice"));
    // A window that fails to show is deleted, which the guard checks after posted deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    // The search paths are reset and RegisterReportDefinitions is called so later tests are not
    // left with the changed search.
    ReportDefinition::setSearchPaths({});
    RegisterReportDefinitions();
}

void TestReportPreview::paperSizeAndOrientation_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<int>("paperCode");
    QTest::addColumn<int>("orientationCode");
    QTest::newRow("Letter, Portrait") << "Letter"
                                      << "Portrait" << 1 << 1;
    QTest::newRow("LETTER, portrait") << "LETTER"
                                      << "portrait" << 1 << 1;
    QTest::newRow("A4, Landscape") << "A4"
                                   << "Landscape" << 9 << 2;
    // Only Letter and Portrait, in any letter case, give the first codes; empty, other and padded
    // texts all give the second pair, as there is no trimming.
    QTest::newRow("empty texts") << ""
                                 << "" << 9 << 2;
    QTest::newRow("other texts") << "Legal"
                                 << "upright" << 9 << 2;
    QTest::newRow("padded texts are other texts") << " letter"
                                                  << "portrait " << 9 << 2;
}

void TestReportPreview::paperSizeAndOrientation()
{
    QFETCH(QString, paper);
    QFETCH(QString, orientation);
    QFETCH(int, paperCode);
    QFETCH(int, orientationCode);
    ListingFixture fx;
    std::unique_ptr<ReportInstance> report = ReportInstance::create("crpListSupplier");
    QVERIFY(report);
    // Starting values unlike any expected code show that the function sets both values in every
    // row.
    report->setPaperSize(5);
    report->setOrientation(0);
    SetReportPaperSizeAndOrientation(*report, paper, orientation);
    QCOMPARE(report->paperSize(), paperCode);
    QCOMPARE(report->orientation(), orientationCode);
}

void TestReportPreview::marginsAreWholeNumbers()
{
    ListingFixture fx;
    std::unique_ptr<ReportInstance> report = ReportInstance::create("crpListSupplier");
    QVERIFY(report);
    // Halves round up: 0.4 gives 0, 1.5 gives 2, 2.6 gives 3 and 719.5 gives 720.
    SetReportMargins(*report, 0.4f, 1.5f, 2.6f, 719.5f);
    const ReportPageSetup page = report->pageSetup();
    QCOMPARE(QList<int>({page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin}),
             QList<int>({0, 2, 3, 720}));
}

// Makes the test program's main; the moc include is needed because TestReportPreview is a Q_OBJECT
// class declared in this source file.
QTEST_MAIN(TestReportPreview)
#include "tst_ReportPreview.moc"

void TestReportPreview::longWorkShowsModalProgress_data()
{
    QTest::addColumn<QString>("work");
    // Each row is a different kind of long work: showing a preview, printing, and exporting to a
    // file.
    QTest::newRow("preview") << "preview";
    QTest::newRow("print") << "print";
    QTest::newRow("export") << "export";
}

void TestReportPreview::longWorkShowsModalProgress()
{
    QFETCH(QString, work);
    ListingFixture fx;
    // A delay of 0 makes the progress window show even for short work, so each row can count it.
    ModalProgress::setShowDelay(0);
    ProgressWatch watch;
    frmReportPreview* w = previewOf("crpListCustomer");
    if (work == "preview")
        QVERIFY(w->showModeless());
    else if (work == "print")
        QVERIFY(PrintReport(*w->report(), false, w));
    else
        QVERIFY(ExportReportToFile(*w->report(), fx.outPath("list.xlsx")));
    // Exactly one progress window is shown, and afterwards no modal widget stays active and no
    // top-level window with that name is left, hidden or not.
    QCOMPARE(watch.shown, 1);
    QVERIFY(!QApplication::activeModalWidget());
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != QLatin1String("ModalProgressWindow"));
}
