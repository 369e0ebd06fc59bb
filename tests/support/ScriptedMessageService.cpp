/*
 * Stands in for the message service in tests by recording each request in `log` and answering it
 * from the matching queue. Each call builds its Request through record(), then takes the front of
 * that kind's queue; when the queue is empty it gives a default and sets ranDry. Message boxes are
 * only recorded, after whileMessageOpen runs. Shell openers either call their callback at once or
 * wait in m_waitingOpeners until answerOpeners(). The query methods read `log` afterwards, and
 * clear() resets every queue, hook and waiting opener.
 */
#include "ScriptedMessageService.h"

#include <utility>

ScriptedMessageService::Request& ScriptedMessageService::record(Kind kind, const QString& title,
                                                                const QString& text, Icon icon)
{
    Request r;
    r.kind = kind;
    r.title = title;
    r.text = text;
    r.icon = icon;
    log.append(r);
    // The reference points into `log` and stays good only until the next append, so callers fill
    // in their fields before anything else can record a request.
    return log.last();
}

void ScriptedMessageService::showMessageBoxNow(const QString& title, const QString& text, Icon icon)
{
    // The hook runs before the message is recorded, so during the hook `log` does not hold this
    // message yet.
    if (whileMessageOpen)
        whileMessageOpen(text);
    record(Kind::Message, title, text, icon);
}

bool ScriptedMessageService::askYesNo(const QString& title, const QString& text, Icon icon,
                                      bool yesIsDefault, NoDrops noDrops)
{
    Request& r = record(Kind::YesNo, title, text, icon);
    r.yesIsDefault = yesIsDefault;
    r.noDrops = noDrops;
    bool yes = false;
    if (yesNoAnswers.isEmpty())
        r.ranDry = true;
    else
        yes = yesNoAnswers.takeFirst();
    // An empty queue still records "no", with ranDry set beside it.
    r.answer = yes ? QStringLiteral("yes") : QStringLiteral("no");
    return yes;
}

MessageService::Answer ScriptedMessageService::askYesNoCancel(const QString& title,
                                                              const QString& text, Icon icon,
                                                              QWidget* window)
{
    Request& r = record(Kind::YesNoCancel, title, text, icon);
    r.window = window;
    Answer given = Answer::Cancel;
    if (yesNoCancelAnswers.isEmpty())
        r.ranDry = true;
    else
        given = yesNoCancelAnswers.takeFirst();
    // Yes gives "yes" and No gives "no"; any other Answer, including the dry-run default, gives
    // "cancel".
    r.answer = given == Answer::Yes  ? QStringLiteral("yes")
               : given == Answer::No ? QStringLiteral("no")
                                     : QStringLiteral("cancel");
    return given;
}

// On an empty queue r.answer keeps what it held, which is "" for a freshly recorded request, and
// that is returned.
QString ScriptedMessageService::answer(Request& r, QStringList& answers)
{
    if (answers.isEmpty())
        r.ranDry = true;
    else
        r.answer = answers.takeFirst();
    return r.answer;
}

QString ScriptedMessageService::inputBox(const QString& prompt, const QString& title)
{
    // The prompt goes into `text` and the title into `title`, the reverse of the order inputBox
    // takes them.
    return answer(record(Kind::Input, title, prompt, Icon::None), inputAnswers);
}

QString ScriptedMessageService::fileDialog(const FileRequest& request)
{
    // The hook runs before record(), so a request it makes cannot move `log` under the reference
    // held below.
    if (whileFileQuestionOpen)
        whileFileQuestionOpen(request);
    Request& r = record(Kind::File, request.title, QString(), Icon::None);
    r.file = request;
    return answer(r, fileAnswers);
}

// failureText is ignored. A false or dry-run start never calls `answered`.
bool ScriptedMessageService::openWithShell(const QString& target, const QString&,
                                           std::function<void()> answered)
{
    Request& r = record(Kind::Shell, QString(), target, Icon::None);
    bool opened = false;
    if (shellAnswers.isEmpty())
        r.ranDry = true;
    else
        opened = shellAnswers.takeFirst();
    r.answer = opened ? QStringLiteral("true") : QStringLiteral("false");
    if (opened && answered) {
        if (openersWait)
            m_waitingOpeners << std::move(answered);
        else
            answered();
    }
    return opened;
}

void ScriptedMessageService::answerOpeners()
{
    // std::exchange empties the list before any callback runs, so an opener started from a
    // callback while openersWait is set waits for the next call.
    for (const auto& answered : std::exchange(m_waitingOpeners, {}))
        answered();
}

QList<ScriptedMessageService::Request> ScriptedMessageService::requests(Kind kind) const
{
    QList<Request> result;
    for (const Request& r : log) {
        if (r.kind == kind)
            result.append(r);
    }
    return result;
}

QStringList ScriptedMessageService::messageTexts() const
{
    QStringList result;
    for (const Request& r : log) {
        if (r.kind == Kind::Message)
            result.append(r.text);
    }
    return result;
}

int ScriptedMessageService::dryRuns() const
{
    int n = 0;
    for (const Request& r : log) {
        if (r.ranDry)
            ++n;
    }
    return n;
}

int ScriptedMessageService::unusedAnswers() const
{
    // For example, two yes/no answers queued and one question asked leave 1.
    return static_cast<int>(yesNoAnswers.size() + yesNoCancelAnswers.size() + inputAnswers.size() +
                            fileAnswers.size() + shellAnswers.size());
}

void ScriptedMessageService::clear()
{
    log.clear();
    yesNoAnswers.clear();
    yesNoCancelAnswers.clear();
    inputAnswers.clear();
    fileAnswers.clear();
    shellAnswers.clear();
    whileFileQuestionOpen = nullptr;
    whileMessageOpen = nullptr;
    openersWait = false;
    m_waitingOpeners.clear();
}

ScriptedMessageService& ScriptedMessageService::install()
{
    // The reference is taken before ownership moves to MessageService, which empties `service`.
    auto service = std::make_unique<ScriptedMessageService>();
    ScriptedMessageService& ref = *service;
    MessageService::install(std::move(service));
    return ref;
}
