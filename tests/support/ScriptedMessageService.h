#pragma once

#include "MessageService.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A MessageService for tests: it shows nothing, records every request in `log`
// and answers from queues that the test fills beforehand. An empty queue
// answers No, Cancel, "", "" or false and marks the request as having run dry, so a
// test never hangs on a modal box and can still see that an answer was missing.
//
//     auto& messages = ScriptedMessageService::install();
//     messages.yesNoAnswers << true;          // the next question is answered Yes
//     QVERIFY(ConfirmRecordDeletion());
//     QCOMPARE(messages.log.size(), 1);
//     QCOMPARE(messages.log.last().title, QStringLiteral("Invoice Deletion"));
class ScriptedMessageService final : public MessageService
{
public:
    enum class Kind
    {
        Message,
        YesNo,
        YesNoCancel,
        Input,
        File,
        Shell
    };

    struct Request
    {
        Kind kind = Kind::Message;
        // Box, input box or dialog title; empty for a shell request.
        QString title;
        // Message or question text, input prompt, or the shell target.
        QString text;
        Icon icon = Icon::None;
        bool yesIsDefault = false;          // YesNo only
        NoDrops noDrops = NoDrops::Nothing; // YesNo only
        QWidget* window = nullptr;          // YesNoCancel only: the window it stands over
        FileRequest file;                   // File only
        // What the service answered: "yes"/"no" ("cancel"), the input text, the file
        // path, "true"/"false" for a shell request; "" for a message box.
        QString answer;
        // True when the answer's queue was empty and the default was given.
        bool ranDry = false;
    };

    // Every request in the order asked.
    QList<Request> log;

    // Answers, taken from the front; a file answer is the path as the dialog returns it.
    QList<bool> yesNoAnswers;
    QList<Answer> yesNoCancelAnswers;
    QStringList inputAnswers;
    QStringList fileAnswers;
    QList<bool> shellAnswers;

    // Runs while a file question is open, before it is answered: what a user
    // could do to other windows while the file dialog is up.
    std::function<void(const FileRequest&)> whileFileQuestionOpen;
    // Runs while a message box is up, with its text: what another program could do meanwhile.
    std::function<void(const QString&)> whileMessageOpen;

    bool askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault,
                  NoDrops noDrops) override;
    Answer askYesNoCancel(const QString& title, const QString& text, Icon icon,
                          QWidget* window) override;
    QString inputBox(const QString& prompt, const QString& title) override;
    QString fileDialog(const FileRequest& request) override;
    // A start answered true leaves the user waiting until answerOpeners(), as the
    // desktop's opener does, when openersWait; otherwise the opener answers at once.
    bool openWithShell(const QString& target, const QString& failureText,
                       std::function<void()> answered) override;
    bool openersWait = false;
    // The openers started while openersWait answer now.
    void answerOpeners();

    // The requests of one kind, in order.
    QList<Request> requests(Kind kind) const;
    // The texts of the message boxes shown, in order.
    QStringList messageTexts() const;
    // How many requests found their queue empty.
    int dryRuns() const;
    bool ranDry() const { return dryRuns() > 0; }
    // Answers that the code under test never asked for.
    int unusedAnswers() const;
    // Forgets the log, every queued answer and the openers still waiting.
    void clear();

    // Installs a fresh scripted service as MessageService::instance() and
    // returns it; it lives until the next install (MessageService::install(nullptr)
    // restores the Qt service).
    static ScriptedMessageService& install();

protected:
    void showMessageBoxNow(const QString& title, const QString& text, Icon icon) override;

private:
    QList<std::function<void()>> m_waitingOpeners;

    Request& record(Kind kind, const QString& title, const QString& text, Icon icon);
    // The next queued answer; an empty queue answers "" and marks the request.
    static QString answer(Request& r, QStringList& answers);
};
