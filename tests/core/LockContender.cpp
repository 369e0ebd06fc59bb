// Starts of the program as far as its locks, one after another in one process: for each
// request it reads on its input it takes the lock on a program folder ("<folder>", or
// "at <time> <folder>" to start at that moment of the steady clock, in nanoseconds) or
// opens a database file as the program does ("open <file>"), says what it got ("locked",
// "running", "opened" or "refused: ..."), and holds it until the next request, an empty
// line ("ended"), or the end of the process (or its kill). One process serves many
// contests, so that they stay quick on a busy machine.

#include "DatabaseHelpers.h"
#include "DatabaseRefusal.h"
#include "InstanceLock.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace {

void say(const QString& text)
{
    std::puts(qPrintable(text));
    std::fflush(stdout);
}

QString takeLock(const QString& folder, std::unique_ptr<InstanceLock>& lock)
{
    lock = std::make_unique<InstanceLock>(folder);
    switch (lock->acquire()) {
    case InstanceLock::Outcome::Locked:
        return QStringLiteral("locked");
    case InstanceLock::Outcome::HeldByAnotherInstance:
        return QStringLiteral("running");
    case InstanceLock::Outcome::Refused:
        break;
    }
    return QStringLiteral("refused: ") + lock->refusal().simplified();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    say(QStringLiteral("ready"));
    // Each start comes a little earlier or later than the others, so that the contests
    // meet every order of the steps of taking the lock, not only the one that a wake-up
    // at the same moment favours.
    std::minstd_rand jitter(std::random_device{}());
    std::uniform_int_distribution<int> micros(0, 200);
    std::unique_ptr<InstanceLock> lock;
    QString connection;
    for (std::string line; std::getline(std::cin, line);) {
        lock.reset();
        CloseADOConnection(connection);
        connection.clear();
        const QString request = QString::fromStdString(line);
        if (request.isEmpty()) {
            say(QStringLiteral("ended"));
            continue;
        }
        if (request.startsWith(QLatin1String("open "))) {
            const QString file = request.mid(5);
            const DbResult<QSqlDatabase> db = OpenADOConnection(QString(), file);
            if (db)
                connection = db->connectionName();
            say(db ? QStringLiteral("opened")
                   : QStringLiteral("refused: ") +
                         DatabaseRefusal::ofFailure(file, db.failure(),
                                                    QStringLiteral("cannot be opened"))
                             .simplified());
            continue;
        }
        QString folder = request;
        auto start = std::chrono::steady_clock::now();
        if (request.startsWith(QLatin1String("at "))) {
            const qsizetype space = request.indexOf(QLatin1Char(' '), 3);
            start = std::chrono::steady_clock::time_point(
                std::chrono::nanoseconds(request.mid(3, space - 3).toLongLong()));
            folder = request.mid(space + 1);
            // Asleep until just before the moment, then on the processor: a wake-up takes longer
            // than the steps of taking the lock.
            std::this_thread::sleep_until(start - std::chrono::microseconds(300));
        }
        const auto until = start + std::chrono::microseconds(micros(jitter));
        while (std::chrono::steady_clock::now() < until) {
        }
        say(takeLock(folder, lock));
    }
    return 0;
}
