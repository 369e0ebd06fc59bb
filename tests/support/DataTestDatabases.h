#pragma once

#include "DiskWaits.h"
#include "OptionsRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// The first column of the first row of a query with bound values; invalid
// (with a warning) when the query fails or gives no row.
QVariant queryScalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// A fresh pair of shipped databases in a temporary program folder, opened as
// the process-wide connections. Each test makes its own and adds its fixture. One made
// while another lives (a test with rows of its own beside a fixture shared by a whole
// test class) takes the program's folders, connections and settings over for its life
// and hands the other's back when it ends.
class DataTestDatabases
{
public:
    // While the fixture lives, commits and files written whole wait for the disk
    // (Durable, as in the program) or not (Quick). Only a test of what a kill or
    // a power cut leaves needs the wait; the others would slow down with the disk.
    enum class Commits
    {
        Quick,
        Durable
    };

    explicit DataTestDatabases(Commits commits = Commits::Quick);
    ~DataTestDatabases();
    DataTestDatabases(const DataTestDatabases&) = delete;
    DataTestDatabases& operator=(const DataTestDatabases&) = delete;

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    QString programFolder() const { return m_dir.path(); }
    QSqlDatabase main() const;
    QSqlDatabase options() const;

    // Runs a statement with bound values on the business database; fails the test on error.
    bool exec(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row of a query on the business database.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

private:
    // What the fixture takes over, as it was before.
    struct Replaced
    {
        QString applicationFolder;
        QString databaseFolder;
        QString databaseFileName;
        QString optionsFileName;
        QString mainConnection;
        QString optionsConnection;
        OptionsRecordData options;
    };

    const Replaced m_before;
    DiskWaits m_diskWaits;
    QTemporaryDir m_dir;
    bool m_valid = false;
    QString m_error;
};
