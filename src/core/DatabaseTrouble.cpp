#include "DatabaseTrouble.h"

#include "AppGlobals.h"
#include "DatabaseRefusal.h"
#include "MessageService.h"
#include "ModalProgress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <optional>

namespace {

constexpr int kProgressPoll = 100;

class TroubleBox : public QObject
{
public:
    static TroubleBox& instance()
    {
        static TroubleBox* box = new TroubleBox(QCoreApplication::instance());
        return *box;
    }

    void watch()
    {
        m_told.reset();
        DatabaseRefusal::setTroubleListener([this](const DbFailure& failure) { met(failure); });
    }

    bool tell(const DbFailure& failure, const QString& lead)
    {
        if (!DatabaseRefusal::isFileTrouble(failure))
            return false;
        if (m_shown || isTold(failure))
            return true;
        // The failure of the command at hand, in its words, stands for what it met on its way.
        m_waiting = failure;
        m_lead = lead;
        showWaiting();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The user's next key or click starts another command, which may meet the trouble anew.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (!m_shown)
                m_told.reset();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit TroubleBox(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool isTold(const DbFailure& failure) const
    {
        return m_told && m_told->file() == failure.file() &&
               m_told->sqliteCode() == failure.sqliteCode();
    }

    void met(const DbFailure& failure)
    {
        if (m_shown || m_waiting || isTold(failure))
            return;
        m_waiting = failure;
        showWaitingLater();
    }

    // Not in the middle of a paint or of a command: once the event is handled. A run under a
    // progress window lets events through as it goes; the trouble it meets waits for its end,
    // when the run says what it could not do.
    void showWaitingLater()
    {
        QTimer::singleShot(ModalProgress::current() ? kProgressPoll : 0, this, [this] {
            if (ModalProgress::current())
                showWaitingLater();
            else
                showWaiting();
        });
    }

    void showWaiting()
    {
        if (!m_waiting || m_shown)
            return;
        const DbFailure failure = *std::exchange(m_waiting, std::nullopt);
        const QString lead = std::exchange(m_lead, QString());
        if (isTold(failure))
            return;
        // Nearly every read and write goes to the business database.
        const QString file =
            failure.file().isEmpty() ? MainConnection().databaseName() : failure.file();
        QString text = DatabaseRefusal::ofFailure(file, failure, QStringLiteral("cannot be used"));
        if (!lead.isEmpty())
            text = lead + QStringLiteral("\n\n") + text;
        m_told = failure;
        m_shown = true;
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), text,
                                                  MessageService::Icon::Exclamation);
        m_shown = false;
    }

    std::optional<DbFailure> m_waiting;
    QString m_lead;
    std::optional<DbFailure> m_told;
    bool m_shown = false;
};

} // namespace

void WatchDatabaseTrouble()
{
    TroubleBox::instance().watch();
}

bool TellDatabaseTrouble(const DbFailure& failure, const QString& lead)
{
    return TroubleBox::instance().tell(failure, lead);
}
