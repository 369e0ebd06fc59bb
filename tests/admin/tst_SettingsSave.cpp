/*
 * Tests that saving the options dialog writes the settings row, the choice lists, the buffered
 * currency changes and the queued layout deletions, and that a failure in either the settings part
 * or the lists part leaves both as they were. Each test gets fresh databases from init, with the
 * options and currency names loaded into memory and the currency buffer emptied. cleanup drops
 * them, so no test sees another's edits. The helpers in the anonymous namespace read the options
 * connection or the main database directly, so each check looks at the stored rows rather than at
 * what the saver reports. Every save uses the input from editedValues.
 */
#include "AppGlobals.h"
#include "CurrencyList.h"
#include "LayoutDeletionQueue.h"
#include "LayoutStore.h"
#include "OptionsCurrencyBuffer.h"
#include "OptionsLayoutKind.h"
#include "OptionsRecord.h"
#include "OptionsSaver.h"
#include "TestDatabases.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Binds the values by position in list order and returns the first column of the first row. A
// failed query and a query with no rows both give an invalid QVariant, so callers cannot tell the
// two apart.
QVariant optionsValue(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(OptionsConnection());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0);
}

// Runs unprepared SQL on the options connection and reports only whether it executed; the tests
// use it to set up triggers and deletes.
bool optionsExec(const QString& sql)
{
    QSqlQuery q(OptionsConnection());
    return q.exec(sql);
}

// Collects the first column of every row from the main database as text, in result order. A failed
// query gives an empty list, the same as no rows.
QStringList column(const TestDatabases& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db.main());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    QStringList texts;
    if (q.exec()) {
        while (q.next())
            texts << q.value(0).toString();
    }
    return texts;
}

// Returns one category's choice-list entries ordered by rowid, which is insertion order, so a
// comparison checks the order as well as the content.
QStringList category(const TestDatabases& db, const char* name)
{
    return column(db,
                  QStringLiteral("SELECT ComboxItem FROM tblSettings_Combox WHERE "
                                 "ComboxCategory = ? ORDER BY rowid"),
                  {QString::fromLatin1(name)});
}

// Returns the currency display names in insertion order, for before-and-after comparisons.
QStringList currencies(const TestDatabases& db)
{
    return column(db, QStringLiteral("SELECT CurrencyName FROM tblSettings_Currency_Double_Value "
                                     "ORDER BY rowid"));
}

// What a dialog holding the shipped settings would hand over, with a few edits.
OptionsFormValues editedValues()
{
    OptionsFormValues v;
    // Values carry surrounding blanks, quotes, a newline and the thousands separator in "1,000",
    // so the save tests can check trimming and number conversion. ThousandSymbol is a single blank
    // that must be stored as it is. DefaultReportingCurrency is left out on purpose.
    v.fields = {
        {QStringLiteral("CompanyName"), QStringLiteral("  Smith's \"Best\" Shop  ")},
        {QStringLiteral("City"), QStringLiteral("Dublin ")},
        {QStringLiteral("DefaultScreenAfterSplash"), QStringLiteral("product")},
        {QStringLiteral("DefaultPaymentMethod"), QStringLiteral("Cheque ")},
        {QStringLiteral("DefaultPaymentTerms"), QStringLiteral(" 14")},
        {QStringLiteral("DefaultShippingMethod"), QStringLiteral("Courier")},
        {QStringLiteral("DefaultBaseCurrency"), QStringLiteral("EUR (European Union Euro)")},
        {QStringLiteral("DefaultProductDiscountRate"), QStringLiteral("12.5")},
        {QStringLiteral("DefaultCollectiveDiscountRate"), QStringLiteral("0")},
        {QStringLiteral("DefaultTaxRate"), QStringLiteral("1,000")},
        {QStringLiteral("DefaultProductReorderLevel"), QStringLiteral(" 12 ")},
        {QStringLiteral("DefaultFooter"), QStringLiteral(" Pay \"now\" \n")},
        {QStringLiteral("PaperSize"), QStringLiteral("Letter")},
        {QStringLiteral("ThousandSymbol"), QStringLiteral(" ")},
        {QStringLiteral("DecimalSymbol"), QStringLiteral(".")}};
    // The list repeats "Cash" and keeps the blank in "Cheque ". The list test expects both to be
    // stored exactly as given, while the DefaultPaymentMethod field "Cheque " is expected to be
    // trimmed.
    v.paymentMethods = {QStringLiteral("Cash"), QStringLiteral("Cheque "),
                        QStringLiteral("Say \"hi\""), QStringLiteral("Cash")};
    v.paymentTerms = {QStringLiteral("14"), QStringLiteral("30")};
    v.shippingMethods = {QStringLiteral("Courier")};
    return v;
}

// Resolves a layout kind from the prefix used in deletion-queue entries; the tests pass only
// prefixes they rely on, such as "IN", "QN", "PO" and "DN".
const OptionsLayoutKind& kind(const char* prefix)
{
    return *OptionsLayoutKind::byPrefix(QString::fromLatin1(prefix));
}

// One layout row of that kind and name.
bool addLayout(const OptionsLayoutKind& k, const QString& name)
{
    // The table name is formatted into the SQL because a table cannot be a bound parameter. The
    // layout name and the kind's type are bound.
    QSqlQuery q(OptionsConnection());
    q.prepare(QStringLiteral("INSERT INTO %1 (LayoutName, LayoutType, DataFieldInternalName) "
                             "VALUES (?, ?, 'lblTitle')")
                  .arg(k.table()));
    q.addBindValue(name);
    q.addBindValue(k.type());
    return q.exec();
}

// Matches the name with "=", so case and characters such as "_" count exactly. A failed query
// yields an invalid value whose toInt is 0, which reads the same as no rows.
int layoutRows(const OptionsLayoutKind& k, const QString& name)
{
    return optionsValue(
               QStringLiteral("SELECT count(*) FROM %1 WHERE LayoutName = ?").arg(k.table()),
               {name})
        .toInt();
}

} // namespace

// Each slot checks one promise of OptionsSaver::save against the real tables and the in-memory
// globals.
class tst_SettingsSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settingsRowRoundTrip();
    void choiceListsRewrittenInOrder();
    void currencyChangesReplayInTheOrderMade_data();
    void currencyChangesReplayInTheOrderMade();
    void currencyDisplayTextSplit_data();
    void currencyDisplayTextSplit();
    void queuedLayoutsDeletedFromTheirOwnTables();
    void aDeletedLayoutLeavesItsCache();
    void failureOfTheSettingsRowLeavesListsAsTheyWere();
    void failureOfTheListsLeavesTheSettingsAsTheyWere();
    void noSettingsRowSavesNothingAndSaysSo();

private:
    // Owns the per-test databases; replaced in init and released in cleanup.
    std::unique_ptr<TestDatabases> m_db;
};

void tst_SettingsSave::init()
{
    m_db = std::make_unique<TestDatabases>();
    // Fails the test with the builder's own error text when the databases could not be made.
    QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
    // Loads OptionsRecord from the fresh database, so the in-memory checks start from this
    // database's rows.
    QVERIFY(LoadOptions());
    // Fills AppGlobals::CurrencyNameList, which the currency test expects the save to keep in step
    // with the table.
    QVERIFY(LoadCurrencyNameList());
    // Empties the currency change buffer, so only the changes a test appends are replayed by the
    // save.
    QVERIFY(OptionsCurrencyBuffer::clear(m_db->main()));
}

void tst_SettingsSave::cleanup()
{
    m_db.reset();
}

void tst_SettingsSave::settingsRowRoundTrip()
{
    // Read before saving; the dialog values have no such field, so this value must survive the
    // save unchanged.
    const QVariant signature =
        optionsValue(QStringLiteral("SELECT DefaultQuotationSignatureText FROM tblOptions"));
    // An empty deletion queue, so the save writes only the settings row and the lists.
    const OptionsSaver::Result r = OptionsSaver::save(editedValues(), LayoutDeletionQueue());
    QVERIFY2(r.ok(), qPrintable(r.failure));
    // ok() alone is not enough here; both parts must report that they were saved.
    QVERIFY(r.settingsSaved && r.listsSaved);

    const auto stored = [](const char* field) {
        return optionsValue(QStringLiteral("SELECT %1 FROM tblOptions").arg(QLatin1String(field)));
    };
    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("Smith's \"Best\" Shop"));
    QCOMPARE(stored("City").toString(), QStringLiteral("Dublin"));
    QCOMPARE(stored("DefaultPaymentMethod").toString(), QStringLiteral("Cheque"));
    QCOMPARE(stored("DefaultFooter").toString(), QStringLiteral("Pay \"now\""));
    QCOMPARE(stored("ThousandSymbol").toString(), QStringLiteral(" "));
    QCOMPARE(stored("PaperSize").toString(), QStringLiteral("Letter"));
    // Numbers are stored as numbers, whatever the box showed around them.
    QCOMPARE(stored("DefaultPaymentTerms").toInt(), 14);
    QCOMPARE(stored("DefaultProductReorderLevel").toInt(), 12);
    QCOMPARE(stored("DefaultTaxRate").toDouble(), 1000.0);
    // SQLite's typeof checks the stored type: reorder level " 12 " must be stored as "integer" and
    // discount rate "12.5" as "real", giving the joined text "integerreal" rather than text
    // values.
    QCOMPARE(optionsValue(QStringLiteral("SELECT typeof(DefaultProductReorderLevel) || "
                                         "typeof(DefaultProductDiscountRate) FROM tblOptions"))
                 .toString(),
             QStringLiteral("integerreal"));
    // Fields the dialog does not show, and a choice with nothing selected, keep their values.
    QCOMPARE(stored("DefaultQuotationSignatureText"), signature);
    // The edited values leave this field out, so the stored value is expected to remain as it was.
    QCOMPARE(stored("DefaultReportingCurrency").toString(),
             QStringLiteral("USD (United States Dollar)"));

    // The rest of the program sees the new settings.
    QCOMPARE(OptionsRecord.CompanyName, QStringLiteral("Smith's \"Best\" Shop"));
    // The cast matches the record field's 16-bit type, since QCOMPARE needs both sides of the same
    // type.
    QCOMPARE(OptionsRecord.DefaultPaymentTerms, qint16(14));
    QCOMPARE(OptionsRecord.DefaultBaseCurrency, QStringLiteral("EUR (European Union Euro)"));
    // 12.5 is exact in float, so an exact comparison holds.
    QCOMPARE(OptionsRecord.DefaultProductDiscountRate, 12.5f);
}

void tst_SettingsSave::choiceListsRewrittenInOrder()
{
    // DefaultScreen is not among the lists the dialog sends; it is captured so the test can show
    // the save leaves other categories alone.
    const QStringList screens = category(*m_db, "DefaultScreen");
    QVERIFY(OptionsSaver::save(editedValues(), LayoutDeletionQueue()).ok());
    // Entries are stored as given, with no trimming or removal of duplicates, in the order of the
    // dialog's list.
    QCOMPARE(category(*m_db, "PaymentMethod"),
             QStringList({"Cash", "Cheque ", "Say \"hi\"", "Cash"}));
    QCOMPARE(category(*m_db, "PaymentTerms"), QStringList({"14", "30"}));
    QCOMPARE(category(*m_db, "ShippingMethod"), QStringList({"Courier"}));
    QCOMPARE(category(*m_db, "DefaultScreen"), screens);
}

void tst_SettingsSave::currencyChangesReplayInTheOrderMade_data()
{
    // Each change is either "+" with code, country, name and symbol separated by "|", or "-" with
    // the display text "CODE (Country Name)".
    QTest::addColumn<QStringList>("changes"); // "+CODE|Country|Name|Symbol" or "-Display text"
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("add") << QStringList{"+EUR|European|Euro|€"}
                         << QStringList{"EUR (European Euro)"} << QStringList{};
    QTest::newRow("add then delete")
        << QStringList{"+NZD|New Zealand|Dollar|$", "-NZD (New Zealand Dollar)"} << QStringList{}
        << QStringList{"NZD (New Zealand Dollar)"};
    QTest::newRow("delete then add again")
        << QStringList{"-GBP (United Kingdom Pound)", "+GBP|United Kingdom|Pound|£"}
        << QStringList{"GBP (United Kingdom Pound)"} << QStringList{};
    // The lower-case text must still remove "JPY (Japan Yen)", so deletion is expected to ignore
    // case.
    QTest::newRow("delete in another case")
        << QStringList{"-jpy (japan yen)"} << QStringList{} << QStringList{"JPY (Japan Yen)"};
    // Quotes in the country and the name must survive the replay, giving "QQQ (Q \"land\"
    // O'Coin)".
    QTest::newRow("quotes") << QStringList{"+QQQ|Q \"land\"|O'Coin|q"}
                            << QStringList{"QQQ (Q \"land\" O'Coin)"} << QStringList{};
}

void tst_SettingsSave::currencyChangesReplayInTheOrderMade()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Changes are appended to the buffer in list order, and the save must replay them in that
    // order. "add then delete" therefore leaves NZD out, and "delete then add again" leaves
    // exactly one GBP.
    for (const QString& change : changes) {
        if (change.startsWith(QLatin1Char('+'))) {
            const QStringList p = change.mid(1).split(QLatin1Char('|'));
            // p[0] to p[3] are the code, country, name and symbol from the change text.
            QVERIFY(OptionsCurrencyBuffer::appendAdd(m_db->main(), p[0], p[1], p[2], p[3]));
        } else {
            QVERIFY(OptionsCurrencyBuffer::appendDelete(m_db->main(), change.mid(1)));
        }
    }
    QVERIFY(OptionsSaver::save(editedValues(), LayoutDeletionQueue()).ok());

    const QStringList names = currencies(*m_db);
    for (const QString& name : present) {
        // Exactly once, so a delete followed by an add does not leave two rows.
        QCOMPARE(names.count(name), 1);
        // The in-memory list must change with the table.
        QVERIFY(AppGlobals::CurrencyNameList.contains(name));
    }
    for (const QString& name : absent) {
        // Absence is checked without regard to case, so a row differing only in case would also
        // fail the test.
        QVERIFY(!names.contains(name, Qt::CaseInsensitive));
        QVERIFY(!AppGlobals::CurrencyNameList.contains(name, Qt::CaseInsensitive));
    }
    // A currency that no change touched is still there.
    QVERIFY(names.contains(QStringLiteral("USD (United States Dollar)")));
    // A successful save empties the buffer once its changes are replayed.
    QCOMPARE(m_db->scalar(QStringLiteral(
                              "SELECT count(*) FROM tblSettings_Currency_Double_Value_Buffer"))
                 .toInt(),
             0);
}

void tst_SettingsSave::currencyDisplayTextSplit_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("currency");
    // Rows expect the code to be the text before the first parenthesis and the currency everything
    // inside the outer pair, with inner parentheses kept. Without any parenthesis the whole text
    // is the code and the currency is empty.
    QTest::newRow("usual") << "USD (U.S. Dollars)"
                           << "USD"
                           << "U.S. Dollars";
    QTest::newRow("parenthesis inside") << "XAU (Gold (troy) Ounce)"
                                        << "XAU"
                                        << "Gold (troy) Ounce";
    QTest::newRow("no parenthesis") << "Odd"
                                    << "Odd"
                                    << "";
}

void tst_SettingsSave::currencyDisplayTextSplit()
{
    QFETCH(QString, display);
    QFETCH(QString, code);
    QFETCH(QString, currency);
    const OptionsCurrencyBuffer::Row row = OptionsCurrencyBuffer::splitDisplayText(display);
    QCOMPARE(row.code, code);
    QCOMPARE(row.currency, currency);
    // name always keeps the full display text it was split from.
    QCOMPARE(row.name, display);
    // displayText trims each part before joining: " USD ", "U.S. " and " Dollars" give "USD (U.S.
    // Dollars)".
    QCOMPARE(OptionsCurrencyBuffer::displayText(QStringLiteral(" USD "), QStringLiteral("U.S. "),
                                                QStringLiteral(" Dollars")),
             QStringLiteral("USD (U.S. Dollars)"));
}

// The next request for a deleted layout, or for a missing one it stood in
// for, gets the kind's default; a window holding the layout keeps it.
void tst_SettingsSave::aDeletedLayoutLeavesItsCache()
{
    // The shipped default invoice layout name, which the save is expected to restore.
    const QString shipped = OptionsRecord.DefaultInvoiceLayoutName;
    QVERIFY(!shipped.isEmpty());
    QVERIFY(addLayout(kind("IN"), QStringLiteral("Fancy")));
    // Empties the invoice layout cache, so "Fancy" is loaded from the row just added and not from
    // an earlier cache entry.
    LayoutCache(LayoutKind::Invoice).colPrintLayout.clear();
    // The shared pointer keeps this layout object alive whatever happens to the cache, like a
    // window showing it.
    const std::shared_ptr<PrintLayout> held = GetPrintLayout(LayoutKind::Invoice, "Fancy");
    QCOMPARE(held->LayoutName, QStringLiteral("Fancy"));
    OptionsRecord.DefaultInvoiceLayoutName = QStringLiteral("Fancy");
    // With the default set to "Fancy", a request for the missing name is answered with "Fancy".
    QCOMPARE(GetPrintLayout(LayoutKind::Invoice, "Missing")->LayoutName, QStringLiteral("Fancy"));

    LayoutDeletionQueue queue;
    // Queued in upper case; the save must still drop the cache entries for "Fancy", so the match
    // is expected to ignore case.
    QVERIFY(queue.add(kind("IN"), QStringLiteral("FANCY")));
    QVERIFY(OptionsSaver::save(editedValues(), queue).ok());
    // Deleting the layout that was the default puts the shipped name back into the record.
    QCOMPARE(OptionsRecord.DefaultInvoiceLayoutName, shipped);
    // Both the deleted name and the missing name it answered for now give the shipped layout.
    for (const char* name : {"Fancy", "Missing"})
        QCOMPARE(GetPrintLayout(LayoutKind::Invoice, name)->LayoutName, shipped);
    // The held object is unchanged, because deletion removes cache entries and not objects already
    // handed out.
    QCOMPARE(held->LayoutName, QStringLiteral("Fancy"));
}

void tst_SettingsSave::queuedLayoutsDeletedFromTheirOwnTables()
{
    // Quotes in the name check that it reaches each delete as data.
    const QString name = QStringLiteral("Shared \"Name\"");
    for (const char* prefix : {"IN", "QN", "PO"})
        QVERIFY(addLayout(kind(prefix), name));
    // "_" is a LIKE wildcard; this row must survive if deletes match names exactly.
    QVERIFY(addLayout(kind("IN"), QStringLiteral("Shared _Name_")));

    LayoutDeletionQueue queue;
    QVERIFY(queue.add(kind("IN"), name));
    // A second add of the same kind and name, differing only in case, is refused; the same name
    // under another kind is accepted.
    QVERIFY(!queue.add(kind("IN"), name.toUpper()));
    QVERIFY(queue.add(kind("QN"), name));
    // Entries are the kind's prefix followed by the name, in the order they were added.
    QCOMPARE(queue.entries(), QStringList({"IN" + name, "QN" + name}));

    QVERIFY(OptionsSaver::save(editedValues(), queue).ok());
    QCOMPARE(layoutRows(kind("IN"), name), 0);
    QCOMPARE(layoutRows(kind("QN"), name), 0);
    // The PO row stays because only IN and QN were queued, although all three tables share the
    // name.
    QCOMPARE(layoutRows(kind("PO"), name), 1);
    // Names are matched as they are, not as patterns.
    QCOMPARE(layoutRows(kind("IN"), QStringLiteral("Shared _Name_")), 1);
}

void tst_SettingsSave::failureOfTheSettingsRowLeavesListsAsTheyWere()
{
    // The trigger aborts any update of tblOptions with the message "disk full", so the settings
    // step of the save fails.
    QVERIFY(optionsExec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblOptions "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    // A queued layout deletion and a buffered currency add give the test two more changes that
    // must not happen.
    QVERIFY(addLayout(kind("IN"), QStringLiteral("Old")));
    LayoutDeletionQueue queue;
    queue.add(kind("IN"), QStringLiteral("Old"));
    QVERIFY(OptionsCurrencyBuffer::appendAdd(m_db->main(), QStringLiteral("EUR"),
                                             QStringLiteral("European"), QStringLiteral("Euro"),
                                             QStringLiteral("€")));
    const QStringList methods = category(*m_db, "PaymentMethod");
    const QStringList currenciesBefore = currencies(*m_db);
    // A copy of the in-memory record, to show that the failed save leaves it unchanged.
    const OptionsRecordData before = OptionsRecord;

    const OptionsSaver::Result r = OptionsSaver::save(editedValues(), queue);
    QVERIFY(!r.ok());
    QVERIFY(!r.settingsSaved && !r.listsSaved);
    // The user-facing failure text must say nothing was changed, while cause carries the
    // database's own reason.
    QVERIFY2(r.failure.contains(QStringLiteral("nothing was changed")), qPrintable(r.failure));
    QVERIFY(r.cause);
    QVERIFY2(r.cause->reason().contains(QStringLiteral("disk full")),
             qPrintable(r.cause->reason()));

    // Lists, currencies and layouts are compared with their state before the save.
    QCOMPARE(category(*m_db, "PaymentMethod"), methods);
    QCOMPARE(currencies(*m_db), currenciesBefore);
    QCOMPARE(layoutRows(kind("IN"), QStringLiteral("Old")), 1);
    // The pending change is still there for another try.
    QCOMPARE(m_db->scalar(QStringLiteral(
                              "SELECT count(*) FROM tblSettings_Currency_Double_Value_Buffer"))
                 .toInt(),
             1);
    QCOMPARE(OptionsRecord.CompanyName, before.CompanyName);
}

void tst_SettingsSave::failureOfTheListsLeavesTheSettingsAsTheyWere()
{
    // The trigger on the main database refuses every insert into the choice lists, so the lists
    // step fails after the settings step may already have run.
    QVERIFY(m_db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblSettings_Combox "
                                      "BEGIN SELECT RAISE(ABORT, 'no room'); END")));
    QVERIFY(addLayout(kind("DN"), QStringLiteral("Old")));
    LayoutDeletionQueue queue;
    queue.add(kind("DN"), QStringLiteral("Old"));
    const QVariant name = optionsValue(QStringLiteral("SELECT CompanyName FROM tblOptions"));

    const OptionsSaver::Result r = OptionsSaver::save(editedValues(), queue);
    QVERIFY(!r.ok());
    QVERIFY(!r.settingsSaved && !r.listsSaved);
    // The settings row still holds the old company name, so the settings change must not stay when
    // the lists fail.
    QCOMPARE(optionsValue(QStringLiteral("SELECT CompanyName FROM tblOptions")), name);
    QCOMPARE(layoutRows(kind("DN"), QStringLiteral("Old")), 1);
    // The deletion of the old entries went back with the failed insert.
    QCOMPARE(category(*m_db, "PaymentMethod").size(), 4);
}

void tst_SettingsSave::noSettingsRowSavesNothingAndSaysSo()
{
    // Removes the only settings row, so the save has nothing to update.
    QVERIFY(optionsExec(QStringLiteral("DELETE FROM tblOptions")));
    const QStringList methods = category(*m_db, "PaymentMethod");
    const OptionsSaver::Result r = OptionsSaver::save(editedValues(), LayoutDeletionQueue());
    QVERIFY(!r.ok());
    QVERIFY(!r.settingsSaved && !r.listsSaved);
    // The lists are unchanged too, so a missing settings row stops the whole save.
    QCOMPARE(category(*m_db, "PaymentMethod"), methods);
}

// Runs the test slots under a QCoreApplication, since no widget is created.
QTEST_GUILESS_MAIN(tst_SettingsSave)
#include "tst_SettingsSave.moc"
