// Definitions: the JSON format, loading by name from folders and resources, errors; the
// data-source registry.

#include "ReportFixture.h"

#include "DataSourceRegistry.h"
#include "ReportDefinition.h"
#include "ReportInstance.h"

#include <QDir>
#include <QFile>
#include <QTest>

// cleanup runs after every slot and empties the search path, which also clears the definitions
// cache, so no test sees another's folders or loaded definitions.
class TestReportDefinition : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ReportDefinition::setSearchPaths({}); }
    void loadsEverythingFromJson();
    void loadsByNameFromSearchPath();
    void firstFolderWins();
    void errors_data();
    void errors();
    void dataSourceRegistry();
    void pageSizes_data();
    void pageSizes();
};

void TestReportDefinition::loadsEverythingFromJson()
{
    // The fixture listing is read from the test's Qt resources under this prefix.
    ReportDefinition::setSearchPaths({":/reports"});
    ReportError error;
    auto def = ReportDefinition::load("crpFixtureListing", &error);
    QVERIFY2(def, qPrintable(error.message()));
    QCOMPARE(def->name(), QStringLiteral("crpFixtureListing"));
    QCOMPARE(def->baseDir(), QStringLiteral(":/reports"));

    const ReportPageSetup& page = def->pageSetup();
    QCOMPARE(page.paperSize, int(ReportPageSetup::Letter));
    QCOMPARE(page.orientation, int(ReportPageSetup::Landscape));
    QCOMPARE(page.leftMargin, 360);
    QCOMPARE(page.topMargin, 480);
    QCOMPARE(page.rightMargin, 600);
    QCOMPARE(page.bottomMargin, 720);
    // Twips are 1/1440 inch: Letter is 8.5 × 11 in, i.e. 12240 × 15840, and landscape swaps the
    // two sides.
    QCOMPARE(page.pageSizeTwips(), QSize(15840, 12240));
    QCOMPARE(def->defaultFont().family, QStringLiteral("Liberation Sans"));
    QCOMPARE(def->defaultFont().pointSize, 8.0);

    QCOMPARE(def->recordSource().dataSource, QStringLiteral("riVororerOvezod"));
    QVERIFY(def->recordSource().sql.contains(":sStartDate"));
    QCOMPARE(def->parameters().size(), 2);
    QCOMPARE(def->parameters()[0].name, QStringLiteral("sStartDate"));
    QCOMPARE(def->parameters()[0].defaultValue.toString(), QStringLiteral("1000/01/01"));
    QCOMPARE(def->parameterIndex("SENDDATE"), 1);

    QCOMPARE(def->groups().size(), 1);
    const ReportGroup& group = def->groups()[0];
    QCOMPARE(group.name, QStringLiteral("grpCustomer"));
    QCOMPARE(group.field, QStringLiteral("CustomerID"));
    QCOMPARE(group.direction, SortDirection::Descending);
    QCOMPARE(group.sortSummary, ReportObject::Summary::Sum);
    QCOMPARE(group.sortSummaryField, QStringLiteral("InvoiceTotal"));
    QVERIFY(group.repeatHeader);
    QVERIFY(group.keepTogether);
    QCOMPARE(def->sortFields().size(), 2);
    QCOMPARE(def->sortFields()[0].direction, SortDirection::Ascending);
    QCOMPARE(def->sortFields()[1].field, QStringLiteral("OrderDate"));
    QCOMPARE(def->sortFields()[1].direction, SortDirection::Descending);

    QCOMPARE(def->sections().size(), size_t(7));
    const ReportSection* rh = def->section("secReportHeader");
    QVERIFY(rh);
    QCOMPARE(rh->kind(), ReportSection::Kind::ReportHeader);
    QCOMPARE(rh->height(), 900);
    QCOMPARE(rh->backColor(), QColor("#eeeeee"));
    const ReportObject* logo = rh->object("picCompanyLogo");
    QVERIFY(logo);
    QCOMPARE(logo->kind(), ReportObject::Kind::Picture);
    QCOMPARE(logo->picturePath(),
             QStringLiteral(":/reports/logo.png")); // relative to the definition
    QCOMPARE(logo->fallbackPicturePath(), QStringLiteral(":/img/missing.gif"));
    QVERIFY(logo->keepAspectRatio());
    const ReportObject* company = def->object("txtCompanyName");
    QVERIFY(company);
    QCOMPARE(company->font().pointSize, 14.0);
    QVERIFY(company->font().bold && company->font().italic);
    QCOMPARE(company->font().family, QStringLiteral("Liberation Sans")); // from the default font
    QCOMPARE(company->textColor(), QColor("#102030"));
    QCOMPARE(company->alignment(), HAlign::Center);
    QVERIFY(company->wordWrap()); // texts wrap by default
    const ReportObject* title = def->object("txtTitle");
    QCOMPARE(title->alignment(), HAlign::Right);
    QCOMPARE(title->borderStyle(0), 1);
    QCOMPARE(title->borderStyle(1), 0);
    QCOMPARE(title->borderStyle(2), 1);
    const ReportObject* line = def->object("lne1");
    QCOMPARE(line->kind(), ReportObject::Kind::Line);
    QCOMPARE(line->right(), 9000);
    QCOMPARE(line->bottom(), 380);
    QCOMPARE(line->lineWidth(), 20);

    const ReportSection* gh = def->section("ghrCustomerID");
    QCOMPARE(gh->kind(), ReportSection::Kind::GroupHeader);
    QCOMPARE(gh->group(), 0);
    QVERIFY(gh->newPageBefore());
    QCOMPARE(def->object("fldCustomer")->formula(), QStringLiteral("'Customer ' & CustomerID"));
    const ReportSection* details = def->section("DetailSection1");
    QVERIFY(!details->keepTogether());
    const ReportObject* total = def->object("fldTotal");
    QCOMPARE(total->field(), QStringLiteral("InvoiceTotal"));
    QCOMPARE(total->format().type, FieldFormat::Type::Number);
    // The field's format shows 1234.5 as "$1.234,500" and shows zero as empty text.
    QCOMPARE(total->format().format(1234.5), QStringLiteral("$1.234,500"));
    QCOMPARE(total->format().format(0), QString());
    const ReportObject* date = def->object("fldDate");
    QCOMPARE(date->format().format("2024/03/07"), QStringLiteral("Mar 07, 2024"));
    QVERIFY(date->canGrow());
    QVERIFY(date->suppressIfDuplicated());
    const ReportObject* box = def->object("shpBoxGrid1");
    QCOMPARE(box->lineColor(), QColor(Qt::red));
    QCOMPARE(box->fillColor(), QColor(Qt::green));
    const ReportObject* groupTotal = def->object("fldGroupTotal");
    QCOMPARE(groupTotal->summary(), ReportObject::Summary::Sum);
    QCOMPARE(groupTotal->summaryScope(), QStringLiteral("grpCustomer"));
    QCOMPARE(def->section("GroupFooterSection1")->group(), 0);
    const ReportObject* sub = def->object("crpFixtureSummary");
    QCOMPARE(sub->kind(), ReportObject::Kind::Subreport);
    QVERIFY(sub->inlineDefinition());
    QCOMPARE(sub->subreportName(), QStringLiteral("crpFixtureSummary"));
    QCOMPARE(sub->links().size(), 1);
    QCOMPARE(sub->links()[0].parameter, QStringLiteral("1"));
    QCOMPARE(def->object("txtPageNofM")->special(), ReportObject::Special::PageNofM);
    QCOMPARE(def->object("txtPageNofM")->pattern(), QStringLiteral("{N}/{M}"));
    QVERIFY(def->object("txtPrintDate")->isHidden());

    // An instance has the inline subreport, and its own copies.
    ReportInstance instance(*def);
    QVERIFY(instance.subreport("crpFixtureSummary"));
    // Moving the instance's copy leaves the definition's object at left 0.
    instance.object("txtTitle")->setLeft(100);
    QCOMPARE(def->object("txtTitle")->left(), 0);
    // Loaded definitions are cached by name.
    QCOMPARE(ReportDefinition::load("crpFixtureListing").get(), def.get());
}

void TestReportDefinition::loadsByNameFromSearchPath()
{
    ReportFixture fx; // sets the search path to its "reports" folder
    fx.writeDefinition(
        "crpListCustomer",
        Def::bytes(Def::report("crpListCustomer", "SELECT 1",
                               {Def::section("DetailSection1", "details", 300, {})})));
    ReportError error;
    auto def = ReportDefinition::load("crpListCustomer", &error);
    QVERIFY2(def, qPrintable(error.message()));
    QCOMPARE(def->sections().size(), size_t(1));
    // Def::report sets A4, paper code 9.
    QCOMPARE(def->pageSetup().paperSize, 9);
    // A name found in no folder gives a Definition error that names the report.
    QVERIFY(!ReportDefinition::load("crpListProduct", &error));
    QCOMPARE(error.kind(), ReportError::Definition);
    QVERIFY(error.message().contains("crpListProduct"));
    // Resource prefixes and folders mix on the search path.
    ReportDefinition::addSearchPath(":/reports");
    QVERIFY(ReportDefinition::load("crpFixtureListing", &error));
    QCOMPARE(ReportDefinition::searchPaths().size(), 2);
}

void TestReportDefinition::firstFolderWins()
{
    QTemporaryDir a, b;
    // Writes crpTwice.json with one page-header text that says which folder it came from.
    auto write = [](const QString& dir, const QString& title) {
        QFile f(QDir(dir).filePath("crpTwice.json"));
        f.open(QIODevice::WriteOnly);
        f.write(Def::bytes(Def::report(
            "crpTwice", "SELECT 1",
            {Def::section("s", "pageHeader", 300, {Def::text("txtTitle", title, 0, 0, 100)})})));
    };
    write(a.path(), "from a");
    write(b.path(), "from b");
    ReportDefinition::setSearchPaths({b.path(), a.path()});
    // With b first on the path, b's file is the one loaded.
    QCOMPARE(ReportDefinition::load("crpTwice")->object("txtTitle")->text(),
             QStringLiteral("from b"));
    ReportDefinition::setSearchPaths({a.path(), b.path()}); // also empties the cache
    // Without that cache clearing, load would return the copy already loaded from b.
    QCOMPARE(ReportDefinition::load("crpTwice")->object("txtTitle")->text(),
             QStringLiteral("from a"));
}

void TestReportDefinition::errors_data()
{
    // Each row pairs a malformed definition with text the error must contain, usually the bad
    // value or the name of the object, section or group.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("not json") << QByteArray("{ \"name\": ") << "JSON";
    QTest::newRow("not an object") << QByteArray("[1, 2]") << "JSON";
    QTest::newRow("unknown section kind")
        << QByteArray(R"({"name":"r","sections":[{"name":"s1","kind":"sidebar"}]})") << "sidebar";
    QTest::newRow("unknown object type")
        << QByteArray(
               R"({"name":"r","sections":[{"name":"s1","kind":"details","objects":[{"type":"chart","name":"c"}]}]})")
        << "chart";
    // The expected text is the object's name in double quotes.
    QTest::newRow("field without field")
        << QByteArray(
               R"({"name":"r","sections":[{"name":"s1","kind":"details","objects":[{"type":"field","name":"f"}]}]})")
        << "\"f\"";
    QTest::newRow("group footer of no group")
        << QByteArray(
               R"({"name":"r","sections":[{"name":"gf","kind":"groupFooter","group":"nope"}]})")
        << "gf";
    QTest::newRow("group without field")
        << QByteArray(R"({"name":"r","groups":[{"name":"g"}]})") << "\"g\"";
    QTest::newRow("unknown place of the page footers in a sheet")
        << QByteArray(R"({"name":"r","sheetPageFooters":"everyOther"})") << "everyOther";
    QTest::newRow("unknown special")
        << QByteArray(
               R"({"name":"r","sections":[{"name":"s","kind":"details","objects":[{"type":"special","name":"sp","special":"moonPhase"}]}]})")
        << "moonPhase";
}

// fromJson is checked first, then load by name from a temporary folder; both must report a
// Definition error.
void TestReportDefinition::errors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, mentions);
    ReportError error;
    ReportDefinition::fromJson(json, QString(), &error);
    QVERIFY(error);
    QCOMPARE(error.kind(), ReportError::Definition);
    QVERIFY2(error.message().contains(mentions), qPrintable(error.message()));
    // Loading such a file by name fails the same way.
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath("crpBad.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(json);
    f.close();
    // cleanup resets this path after the slot.
    ReportDefinition::setSearchPaths({dir.path()});
    ReportError loadError;
    QVERIFY(!ReportDefinition::load("crpBad", &loadError));
    QCOMPARE(loadError.kind(), ReportError::Definition);
}

void TestReportDefinition::dataSourceRegistry()
{
    // The registry is a process-wide singleton, so each name registered here is unregistered
    // before the slot ends.
    DataSourceRegistry& registry = DataSourceRegistry::instance();
    registry.registerDataSource("riVororerOvezod", "/data/Db/riVororerOvezod.dat");
    // Lookups ignore case: a differently cased name finds the same registration.
    QVERIFY(registry.contains("RIVORoreROVEZOD"));
    QCOMPARE(registry.databasePath("rivororerovezod"),
             QStringLiteral("/data/Db/riVororerOvezod.dat"));
    // Switching to an archive re-registers the name.
    registry.registerDataSource("riVororerOvezod", "/archives/2023.dat");
    QCOMPARE(registry.databasePath("riVororerOvezod"), QStringLiteral("/archives/2023.dat"));
    registry.unregisterDataSource("riVororerOvezod");
    QVERIFY(!registry.contains("riVororerOvezod"));
    // Once unregistered, the name gives an empty path.
    QCOMPARE(registry.databasePath("riVororerOvezod"), QString());

    // A registered file that does not exist is a DataSource failure of the run.
    registry.registerDataSource("gone", "/no/such/file.dat");
    ReportError error;
    // The definition parses cleanly; the missing file fails only when the run opens the data
    // source.
    ReportDefinition def = ReportDefinition::fromJson(
        R"({"name":"r","recordSource":{"dataSource":"gone","sql":"SELECT 1"}})", QString(), &error);
    QVERIFY(!error);
    ReportInstance instance(def);
    auto result = instance.run();
    QCOMPARE(result.error.kind(), ReportError::DataSource);
    QVERIFY(!QFile::exists("/no/such/file.dat")); // read-only: nothing was created
    registry.unregisterDataSource("gone");
}

void TestReportDefinition::pageSizes_data()
{
    // In the rows below, paper 1 is Letter and 9 is A4, and orientation 1 is portrait and 2
    // landscape.
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::newRow("letter portrait") << 1 << 1 << QSize(12240, 15840);
    QTest::newRow("letter landscape") << 1 << 2 << QSize(15840, 12240);
    QTest::newRow("a4 portrait") << 9 << 1 << QSize(11906, 16838);
    QTest::newRow("a4 landscape") << 9 << 2 << QSize(16838, 11906);
    // A4 is 210 × 297 mm, giving 11906 × 16838 twips; an unknown paper code falls back to that
    // size.
    QTest::newRow("unknown code is a4") << 77 << 1 << QSize(11906, 16838);
}

void TestReportDefinition::pageSizes()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    ReportPageSetup setup;
    setup.paperSize = paper;
    setup.orientation = orientation;
    QCOMPARE(setup.pageSizeTwips(), size);
}

QTEST_MAIN(TestReportDefinition)
#include "tst_reportdefinition.moc"
