#include "StartUp.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "ClosedConnections.h"
#include "CompanyLogo.h"
#include "DatabaseHelpers.h"
#include "DatabaseRefusal.h"
#include "DatabaseTrouble.h"
#include "InstanceLock.h"
#include "KeptPictures.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalBoxes.h"
#include "OpenDocuments.h"
#include "OptionsRecord.h"
#include "PendingFile.h"
#include "ReportConnection.h"
#include "SessionManagerLoss.h"
#include "SessionManagerMessages.h"
#include "ShippedDatabases.h"
#include "Twips.h"
#include "UnsavedChangesOwner.h"
#include "WindowRegistry.h"
#include "frmMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

QString g_programFolder;
std::unique_ptr<InstanceLock> g_instanceLock;
// The end in order, held until nothing holds it.
QPointer<QObject> g_heldEnd;

bool programEnded()
{
    return AppGlobals::MainConnectionName.isEmpty();
}

const QString kSiteAddress = QStringLiteral("https://www.zapinvoice.example/");

// Closes every connection of the program, so that its database files are free for another.
void closeDatabases()
{
    // The reports' connections go first, so that closing the business one folds its log back.
    ReportConnection::closeSharedConnections();
    CloseADOConnection(AppGlobals::MainConnectionName);
    CloseADOConnection(AppGlobals::OptionsConnectionName);
    AppGlobals::MainConnectionName.clear();
    AppGlobals::OptionsConnectionName.clear();
}

void reportStartUpFailure(const QString& reason)
{
    MessageService::instance().showMessageBox(
        AppGlobals::applicationTitle(), QStringLiteral("The program cannot start.\n\n") + reason,
        MessageService::Icon::Exclamation);
}

// A failure on a file start-up has opened: SQLite's refusal in the words of every refusal of a
// database file, any other failure (a setting that holds no number) in its own.
QString refusalOf(const QSqlDatabase& db, const DbFailure& failure)
{
    if (failure.sqliteCode() == 0)
        return failure.reason();
    return DatabaseRefusal::ofFailure(db.databaseName(), failure, QStringLiteral("cannot be used"));
}

// The session manager's order to end the program, which Qt delivers as the application's
// quit, as it does once the last window has closed.
class QuitFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once the program has ended in order, the event loop ends as Qt ends it.
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit ||
            programEnded())
            return false;
        EndAsTheSessionOrders();
        return true;
    }
};

// Code of the program that waits for a window in a loop of its own (a message box, a dialog,
// a picker, the layout editor, a record window opened modal, the questions of an end already
// asked), also one whose window has closed while a deeper loop runs, or a command that runs
// under its progress window: that code goes on once its wait is over, in windows and over
// connections that an end meanwhile would have taken away.
bool somethingWaits()
{
    return ProgramWait::any() || QApplication::activeModalWidget();
}

// An open menu, choice list or calendar holds an end the program gives itself as well; it
// closes on the user's next click.
bool endMustBeHeld()
{
    return somethingWaits() || QApplication::activePopupWidget();
}

// The end in order once nothing holds it.
void holdTheEnd()
{
    if (g_heldEnd)
        return;
    g_heldEnd = whenReady(
        QCoreApplication::instance(), [] { return !endMustBeHeld(); },
        [] {
            g_heldEnd.clear();
            ExitApplication();
        });
}

// An end the user asks for while something waits is refused, and the window comes to the
// front to show the user what is in the way.
bool endMustWait()
{
    if (QWidget* window = QApplication::activeModalWidget()) {
        window->raise();
        window->activateWindow();
    }
    return somethingWaits();
}

} // namespace

void setProgramFolder(const QString& folder)
{
    g_programFolder = folder;
}

QString GetApplicationFolder()
{
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    return QCoreApplication::applicationDirPath();
}

void SetApplicationFolders()
{
    AppGlobals::setApplicationFolder(GetApplicationFolder());
}

void Delay(double seconds)
{
    QElapsedTimer clock; // monotonic: midnight or a clock change cannot stretch the wait
    clock.start();
    const qint64 wanted = static_cast<qint64>(std::ceil(seconds * 1000));
    while (clock.elapsed() < wanted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents,
                                        static_cast<int>(wanted - clock.elapsed()));
    }
}

int centredListPosition(int screenExtentTwips, int windowExtentTwips)
{
    return static_cast<int>(std::nearbyint((screenExtentTwips - windowExtentTwips) / 2.0));
}

QString startListName(const QString& setting)
{
    static const QStringList lists = {QStringLiteral("quotation"),   QStringLiteral("invoice"),
                                      QStringLiteral("product"),     QStringLiteral("supplier"),
                                      QStringLiteral("salesperson"), QStringLiteral("customer")};
    const QString wanted = setting.toLower();
    for (const QString& list : lists) {
        if (wanted == list)
            return list;
    }
    return QStringLiteral("invoice");
}

void releaseInstanceLock()
{
    g_instanceLock.reset();
}

bool RunStartUp(const StartUpHooks& hooks, double splashSeconds)
{
    SurviveClosedConnections();
    keepStandardPictures();
    BusyPointer busy;

    auto lock = std::make_unique<InstanceLock>(GetApplicationFolder());
    switch (lock->acquire()) {
    case InstanceLock::Outcome::Locked:
        break;
    case InstanceLock::Outcome::HeldByAnotherInstance:
        busy.release();
        ShowMessage(QStringLiteral("904"), false);
        return false;
    case InstanceLock::Outcome::Refused:
        busy.release();
        reportStartUpFailure(lock->refusal());
        return false;
    }
    g_instanceLock = std::move(lock);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize twips = Twips::fromPixels(screen->geometry().size());
        AppGlobals::ListWindowLeft = centredListPosition(twips.width(), 10575);
        AppGlobals::ListWindowTop = centredListPosition(twips.height(), 7575);
        AppGlobals::RecordWindowLeft = AppGlobals::ListWindowLeft + 300;
        AppGlobals::RecordWindowTop = AppGlobals::ListWindowTop + 300;
    }

    SetApplicationFolders();
    AppGlobals::DatabaseFileName = AppGlobals::defaultDatabaseFileName();
    AppGlobals::OptionsDatabaseFileName = AppGlobals::defaultOptionsFileName();

    const auto fail = [&busy](const QString& error) {
        busy.release();
        // The program ends once the message is answered: until then another instance (one on
        // an archive going back to its own database) may want the files.
        closeDatabases();
        reportStartUpFailure(error);
        return false;
    };
    if (auto made = ShippedDatabases::ensure(AppGlobals::DatabaseFolder); !made)
        return fail(made.error());
    // A file that lacks what the program uses is refused before anything is written into it.
    const auto open = [&](const QString& fileName, const QString& script, QString* connection) {
        const DbResult<QSqlDatabase> db =
            ShippedDatabases::openChecked(AppGlobals::DatabaseFolder + fileName, script);
        if (!db)
            return fail(db.error());
        *connection = db->connectionName();
        return true;
    };
    if (!open(AppGlobals::DatabaseFileName, ShippedDatabases::businessScript(),
              &AppGlobals::MainConnectionName) ||
        !open(AppGlobals::OptionsDatabaseFileName, ShippedDatabases::optionsScript(),
              &AppGlobals::OptionsConnectionName))
        return false;

    RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
    AppGlobals::CurrentReportName.clear();

    const QPalette palette = QApplication::palette();
    AppGlobals::NormalListBackColor = palette.color(QPalette::Active, QPalette::Base);
    AppGlobals::ArchiveListBackColor = QColor(212, 208, 200);
    AppGlobals::ListBackColor = AppGlobals::NormalListBackColor;

    const QString app = AppGlobals::ApplicationFolder;
    AppGlobals::CompanyLogoPath =
        QDir(app).filePath(AppGlobals::ownFileName(AppGlobals::OwnFile::CompanyLogo));
    AppGlobals::BlankCompanyLogoPath = app + QStringLiteral("/image/imgBlankCompanyLogo.bmp");
    // A fresh program folder starts with the blank logo, as Clear in the settings leaves it.
    CompanyLogo::saveBlankWhereMissing(AppGlobals::BlankCompanyLogoPath,
                                       AppGlobals::CompanyLogoPath);
    AppGlobals::ImportErrorLogPath =
        QDir(app).filePath(AppGlobals::ownFileName(AppGlobals::OwnFile::ImportErrorLog));

    if (auto loaded = LoadOptions(); !loaded)
        return fail(refusalOf(OptionsConnection(), loaded.failure()));

    AppGlobals::UserManualPath = app + QStringLiteral("/manual/manual.pdf");
    AppGlobals::SupportPageAddress = kSiteAddress + QStringLiteral("support.htm");
    AppGlobals::ProductUpdatePageAddress = kSiteAddress +
                                           QStringLiteral("zapinvoice/update.asp?nVersionNumber=") +
                                           AppGlobals::ProgramVersion;
    AppGlobals::HomePageAddress = kSiteAddress;
    AppGlobals::ContactPageAddress = kSiteAddress + QStringLiteral("contact_us.htm");

    // After a kill the snapshots hold the saved lines: they go back before
    // the buffers are emptied.
    if (auto upgraded = inOrder(
            [] {
                return ShippedDatabases::upgrade(MainConnection(),
                                                 ShippedDatabases::businessScript());
            },
            [] {
                return ShippedDatabases::upgrade(OptionsConnection(),
                                                 ShippedDatabases::optionsScript());
            });
        !upgraded)
        return fail(DatabaseRefusal::ofFailure(upgraded.failure().file(), upgraded.failure(),
                                               QStringLiteral("cannot be brought up to date")));
    if (const DbResult<void> restored = OpenDocuments::restoreLastSaved(MainConnection());
        !restored)
        return fail(refusalOf(MainConnection(), restored.failure()));
    // What a killed run left beside the files it was writing in the user's folders.
    if (const DbResult<void> removed = PendingFiles::removeLeftovers(OptionsConnection()); !removed)
        return fail(refusalOf(OptionsConnection(), removed.failure()));
    if (QString error; hooks.loadCurrencyList && !hooks.loadCurrencyList(&error))
        return fail(error);

    QPointer<frmMain> splash = new frmMain;
    splash->show();
    Delay(splashSeconds);
    busy.release();

    // Start-up has named what it met; from here on, the windows meet the files.
    WatchDatabaseTrouble();
    if (hooks.showList)
        hooks.showList(startListName(OptionsRecord.DefaultScreenAfterSplash));
    if (splash)
        splash->close();
    return true;
}

bool SettleUnsavedWork(UnsavedChangesOwner::Settling settling)
{
    if (endMustWait())
        return false;
    // The questions are a wait too, also between two of them.
    const ProgramWait asking;
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : WindowRegistry::loadedWindows())
        windows << window;
    for (const QPointer<QWidget>& window : windows) {
        auto* owner = dynamic_cast<UnsavedChangesOwner*>(window.data());
        if (owner && !owner->settleUnsavedWork(settling))
            return false;
    }
    return true;
}

bool RequestExit()
{
    if (!SettleUnsavedWork(UnsavedChangesOwner::Settling::Closing))
        return false;
    ExitApplication();
    return true;
}

bool SaveForSession(const std::function<bool()>& mayAsk)
{
    if (endMustWait())
        return false;
    // Qt waits for the manager's leave to ask in a loop of its own, in which the user goes on
    // working: an end meanwhile leaves nothing to ask about.
    if (!mayAsk() || programEnded())
        return true;
    return SettleUnsavedWork(UnsavedChangesOwner::Settling::StayingOpen);
}

void EndAsTheSessionOrders()
{
    if (!programEnded())
        ExitApplication();
}

void WatchEndRequests()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    application->installEventFilter(new QuitFilter(application));
    KeepRunningWithoutSessionManager();
    ReadSessionManagerOnlyWhen([] { return !somethingWaits(); });
    // Qt passes the cancel on to the session manager: a session's end is stopped where the
    // manager lets a program stop it, and a checkpoint is reported as not saved.
    QObject::connect(application, &QGuiApplication::commitDataRequest, application,
                     [](QSessionManager& session) {
                         if (!SaveForSession([&session] { return session.allowsInteraction(); }))
                             session.cancel();
                     });
}

void ExitApplication()
{
    if (endMustBeHeld()) {
        holdTheEnd();
        return;
    }
    // An end held before is this one.
    delete g_heldEnd.data();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* owner = dynamic_cast<UnsavedChangesOwner*>(window))
            owner->discardUnsavedChanges();
    }
    OpenDocuments::restoreLastSaved(MainConnection());
    closeDatabases();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}
