#pragma once

#include "DiskWaits.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// A temporary folder with an SQLite database "data.db" (WAL, kept open for writing as
// the application keeps its business database) registered as data source "testdata",
// and a folder "reports" on the definitions' search path. While it lives, its commits
// and the files written whole do not wait for the disk.
class ReportFixture
{
public:
    static constexpr const char* DataSource = "testdata";

    ReportFixture();
    ~ReportFixture();
    ReportFixture(const ReportFixture&) = delete;
    ReportFixture& operator=(const ReportFixture&) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QString databasePath() const;
    QSqlDatabase database() const;

    // Runs a statement with bound values; returns false (and warns) on failure.
    bool exec(const QString& sql, const QVariantList& values = {}) const;
    // Table tblSale(SaleID INTEGER, Customer TEXT, Product TEXT, Quantity INTEGER,
    // Amount REAL, SaleDate TEXT) with `count` rows: customers "C1".."C<customers>"
    // in turn, amounts i * 1.25, dates from 2024/01/01.
    bool createSales(int count, int customers = 3) const;
    // Writes reports/<name>.json.
    QString writeDefinition(const QString& name, const QByteArray& json) const;

private:
    DiskWaits m_diskWaits{false};
    QTemporaryDir m_dir;
    QString m_connection;
    bool m_valid = false;
};

#include <QJsonArray>
#include <QJsonObject>

// Small builders for definitions in tests.
namespace Def {
QJsonObject text(const QString& name, const QString& text, int left, int top, int width,
                 int height = 240);
QJsonObject field(const QString& name, const QString& field, int left, int top, int width,
                  const QString& format = QString(), const QString& align = QStringLiteral("left"));
QJsonObject summary(const QString& name, const QString& function, const QString& field, int left,
                    int top, int width, const QString& format = QString(),
                    const QString& scope = QString());
QJsonObject special(const QString& name, const QString& special, int left, int top, int width,
                    const QString& pattern = QString());
QJsonObject section(const QString& name, const QString& kind, int height, const QJsonArray& objects,
                    const QString& group = QString());
// A definition on data source "testdata"; A4 portrait with 720-twip margins.
QJsonObject report(const QString& name, const QString& sql, const QJsonArray& sections,
                   const QJsonArray& parameters = {}, const QJsonArray& groups = {},
                   const QJsonArray& sortFields = {});
QByteArray bytes(const QJsonObject& definition);
} // namespace Def
