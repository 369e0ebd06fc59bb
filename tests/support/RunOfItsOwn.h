#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QTest>

// A test of what a run of the program starts with (state that the program keeps for the
// whole run, such as whether a file dialog has been taken to a folder yet, or which windows it
// can open) runs again in a process of its own, where no other test of its program ran first:
//     if (!RunOfItsOwn::isThisOne()) {
//         const QString failure = RunOfItsOwn::failureOfTheRun();
//         QVERIFY2(failure.isEmpty(), qPrintable(failure));
//         return;
//     }
namespace RunOfItsOwn {

inline const char* const kMark = "ZAP_TEST_RUN_OF_ITS_OWN";

// True in that process, where the test goes on.
inline bool isThisOne()
{
    return qEnvironmentVariableIsSet(kMark);
}

// Runs the current test function (its current row) in a process of its own: "" when it
// passed, what it printed when it failed.
inline QString failureOfTheRun()
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* row = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromUtf8(row);
    QStringList arguments{function};
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        arguments << QStringLiteral("-platform") << QGuiApplication::platformName();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kMark), QStringLiteral("1"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = run.waitForFinished(90000);
    if (!finished) {
        run.kill();
        run.waitForFinished();
    }
    const QString printed = QString::fromLocal8Bit(run.readAll());
    if (finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
        return QString();
    return (finished ? QString() : QStringLiteral("(it did not end)\n")) + printed;
}

} // namespace RunOfItsOwn
