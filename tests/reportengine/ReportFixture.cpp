/*
 * Sets up a throwaway SQLite database and report folder for a test, and builds report definitions
 * as JSON. The constructor opens a uniquely named connection on data.db inside the fixture's
 * directory, registers that file as a data source and points report lookups at its reports folder,
 * and m_valid becomes true only when every one of those steps is reached. exec, createSales and
 * writeDefinition then fill the database and the folder. The Def helpers compose objects, sections
 * and whole reports, and bytes turns one into the text handed to writeDefinition.
 */
#include "ReportFixture.h"

#include "DataSourceRegistry.h"
#include "Durability.h"
#include "ReportDefinition.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

ReportFixture::ReportFixture()
{
    // The counter gives each fixture its own connection name, so successive fixtures never reuse
    // one.
    static int counter = 0;
    // An unusable directory, or later a database that fails to open, leaves m_valid false.
    if (!m_dir.isValid())
        return;
    m_connection = QStringLiteral("fixture-%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databasePath());
    if (!db.open())
        return;
    QSqlQuery q(db);
    q.exec(QString::fromLatin1(Durability::synchronousStatement()));
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    QDir(m_dir.path()).mkpath(QStringLiteral("reports"));
    DataSourceRegistry::instance().registerDataSource(QString::fromLatin1(DataSource),
                                                      databasePath());
    ReportDefinition::setSearchPaths({QDir(m_dir.path()).filePath(QStringLiteral("reports"))});
    m_valid = true;
}

ReportFixture::~ReportFixture()
{
    {
        // The handle lives in its own scope so that no QSqlDatabase copy is alive when
        // removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    // The search paths are a static setting, so they are emptied instead of being left pointing
    // into this fixture's folder.
    ReportDefinition::setSearchPaths({});
}

QString ReportFixture::databasePath() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("data.db"));
}

QSqlDatabase ReportFixture::database() const
{
    // Passing false returns the fixture's connection without opening it again.
    return QSqlDatabase::database(m_connection, false);
}

bool ReportFixture::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q(database());
    if (!q.prepare(sql)) {
        qWarning() << "prepare failed:" << q.lastError().text() << sql;
        return false;
    }
    // Values bind positionally, in order, to the ? placeholders.
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << "exec failed:" << q.lastError().text() << sql;
        return false;
    }
    return true;
}

bool ReportFixture::createSales(int count, int customers) const
{
    // NOCASE makes comparisons and ordering of customers and products ignore case.
    if (!exec(QStringLiteral(
            "CREATE TABLE tblSale (SaleID INTEGER PRIMARY KEY, Customer TEXT COLLATE NOCASE, "
            "Product TEXT COLLATE NOCASE, Quantity INTEGER, Amount REAL, SaleDate TEXT)")))
        return false;
    QSqlDatabase db = database();
    // All rows go in one transaction, so a failed insert rolls back every row while the table
    // created above stays.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO tblSale VALUES (?, ?, ?, ?, ?, ?)"));
    const QDate start(2024, 1, 1);
    for (int i = 1; i <= count; ++i) {
        q.addBindValue(i);
        // Customers cycle from C1 up to the customers count, e.g. 5 sales over 2 customers give
        // C1, C2, C1, C2, C1; customers must be above 0.
        q.addBindValue(QStringLiteral("C%1").arg((i - 1) % customers + 1));
        q.addBindValue(QStringLiteral("Product %1").arg(i));
        // Quantity cycles through 1 to 7 and the amount is 1.25 per sale number, e.g. sale 4 has
        // quantity 5 and amount 5.0.
        q.addBindValue(i % 7 + 1);
        q.addBindValue(i * 1.25);
        // Sale i is dated i-1 days after the start, stored as yyyy/MM/dd text.
        q.addBindValue(start.addDays(i - 1).toString(QStringLiteral("yyyy/MM/dd")));
        if (!q.exec()) {
            qWarning() << q.lastError().text();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

QString ReportFixture::writeDefinition(const QString& name, const QByteArray& json) const
{
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("reports/%1.json").arg(name));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(json);
    // The cache is cleared even when the write failed, so the next lookup rereads the folder; the
    // path is returned either way.
    ReportDefinition::clearCache();
    return file;
}

#include <QJsonDocument>

namespace Def {

QJsonObject text(const QString& name, const QString& text, int left, int top, int width, int height)
{
    return {{"type", "text"}, {"name", name},   {"text", text},    {"left", left},
            {"top", top},     {"width", width}, {"height", height}};
}

QJsonObject field(const QString& name, const QString& field, int left, int top, int width,
                  const QString& format, const QString& align)
{
    QJsonObject o{{"type", "field"}, {"name", name},  {"left", left},  {"top", top},
                  {"width", width},  {"height", 240}, {"align", align}};
    // A name holding a space, +, & or ( is treated as an expression and stored under formula;
    // anything else is a plain field name.
    if (field.contains(u' ') || field.contains(u'+') || field.contains(u'&') ||
        field.contains(u'('))
        o.insert("formula", field);
    else
        o.insert("field", field);
    if (!format.isEmpty())
        o.insert("format", format);
    return o;
}

QJsonObject summary(const QString& name, const QString& function, const QString& field, int left,
                    int top, int width, const QString& format, const QString& scope)
{
    // A summary is a right-aligned field plus its function and an optional scope.
    QJsonObject o = Def::field(name, field, left, top, width, format, QStringLiteral("right"));
    o.insert("summary", function);
    if (!scope.isEmpty())
        o.insert("scope", scope);
    return o;
}

QJsonObject special(const QString& name, const QString& special, int left, int top, int width,
                    const QString& pattern)
{
    QJsonObject o{{"type", "special"}, {"name", name},   {"special", special}, {"left", left},
                  {"top", top},        {"width", width}, {"height", 240}};
    if (!pattern.isEmpty())
        o.insert("pattern", pattern);
    return o;
}

QJsonObject section(const QString& name, const QString& kind, int height, const QJsonArray& objects,
                    const QString& group)
{
    QJsonObject o{{"name", name}, {"kind", kind}, {"height", height}, {"objects", objects}};
    if (!group.isEmpty())
        o.insert("group", group);
    return o;
}

QJsonObject report(const QString& name, const QString& sql, const QJsonArray& sections,
                   const QJsonArray& parameters, const QJsonArray& groups,
                   const QJsonArray& sortFields)
{
    // Every report gets the same page, margins and font, and reads from the testdata data source.
    return {{"name", name},
            {"page", QJsonObject{{"paperSize", 9},
                                 {"orientation", 1},
                                 {"margins", QJsonArray{720, 720, 720, 720}}}},
            {"font", QJsonObject{{"family", "DejaVu Sans"}, {"size", 9}}},
            {"recordSource", QJsonObject{{"dataSource", "testdata"}, {"sql", sql}}},
            {"parameters", parameters},
            {"groups", groups},
            {"sortFields", sortFields},
            {"sections", sections}};
}

QByteArray bytes(const QJsonObject& definition)
{
    return QJsonDocument(definition).toJson();
}

} // namespace Def
