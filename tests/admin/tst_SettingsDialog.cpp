/*
 * Drives the options dialog, frmOptions, through its controls and checks what it shows, what it
 * refuses and what it writes to the options and main databases. Before every test, init builds
 * fresh test databases, installs a scripted message service that records messages and file-dialog
 * requests, points the logo paths into the program folder and loads the options and currency list
 * the dialog reads. After every test, cleanup unloads registered windows and then drops the
 * service and the databases. The helpers find controls by object name, read and write tblOptions
 * over the options connection, and read choice lists and currencies over the main connection.
 */
#include "AppGlobals.h"
#include "CurrencyList.h"
#include "FieldFocus.h"
#include "FileSizeLimit.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "ProgramTestMain.h"
#include "ScriptedMessageService.h"
#include "SettingsWindows.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmOptions.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

namespace {

// Searches all descendants, so a control on any tab is found. When no control has the name, qFatal
// stops the whole run, so a renamed control fails at once instead of handing a null pointer to the
// test.
template <typename T> T* child(const QWidget* window, const QString& name)
{
    T* widget = window->findChild<T*>(name);
    if (!widget)
        qFatal("no control named %s", qPrintable(name));
    return widget;
}

// These shorthands take Latin-1 names. click goes through QPushButton::click, which emits clicked
// before it returns, so the command's effects can be checked on the next line without running an
// event loop.
QLineEdit* box(const QWidget* w, const char* name)
{
    return child<QLineEdit>(w, QString::fromLatin1(name));
}
QComboBox* combo(const QWidget* w, const char* name)
{
    return child<QComboBox>(w, QString::fromLatin1(name));
}
QListWidget* list(const QWidget* w, const char* name)
{
    return child<QListWidget>(w, QString::fromLatin1(name));
}
void click(const QWidget* w, const char* name)
{
    child<QPushButton>(w, QString::fromLatin1(name))->click();
}

// Returns the texts in index order; an empty combo gives an empty list, so comparisons also catch
// entries that were added or lost.
QStringList items(const QComboBox* c)
{
    QStringList texts;
    for (int i = 0; i < c->count(); ++i)
        texts << c->itemText(i);
    return texts;
}

// Same as the combo version, for list widgets, so tests can compare whole lists or check the last
// entry.
QStringList items(const QListWidget* l)
{
    QStringList texts;
    for (int i = 0; i < l->count(); ++i)
        texts << l->item(i)->text();
    return texts;
}

// Gives the first selected item's text, or a null QString when nothing is selected, which is why
// tests compare with QString() to mean "no selection".
QString selected(const QListWidget* l)
{
    const QList<QListWidgetItem*> s = l->selectedItems();
    return s.isEmpty() ? QString() : s.first()->text();
}

// Only the label's own palette is checked, against pure red. openerChoosesTabAndRedLabel uses this
// to find the label the opener highlighted.
bool isRed(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

// Reads the column from the first row of tblOptions. If the query fails or the table has no row,
// the result is an invalid QVariant, so a comparison with a real value fails. The field name is
// pasted into the SQL, so only column names written in the tests go here.
QVariant stored(const char* field)
{
    QSqlQuery q(OptionsConnection());
    if (!q.exec(QStringLiteral("SELECT %1 FROM tblOptions").arg(QLatin1String(field))) || !q.next())
        return {};
    return q.value(0);
}

// The UPDATE has no WHERE clause, so every row of tblOptions gets the value, and stored, which
// reads the first row, sees it. Returns false when the statement fails, so tests wrap it in
// QVERIFY.
bool setStored(const char* field, const QVariant& value)
{
    QSqlQuery q(OptionsConnection());
    q.prepare(QStringLiteral("UPDATE tblOptions SET %1 = ?").arg(QLatin1String(field)));
    q.addBindValue(value);
    return q.exec();
}

// Runs any statement on the options connection with positional bind values in list order. It is
// used for the trigger that makes saving fail and for layout inserts.
bool optionsExec(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(OptionsConnection());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// Uses the main connection, unlike stored and optionsExec. It returns the first column of each
// result row as text. A failed query gives an empty list, which looks the same as no rows.
QStringList rows(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(MainConnection());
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

// Ordering by rowid gives the entries in insertion order, so last() is the newest entry. That is
// how tests see an entry that OK added at the end.
QStringList category(const char* name)
{
    return rows(QStringLiteral("SELECT ComboxItem FROM tblSettings_Combox WHERE ComboxCategory = ? "
                               "ORDER BY rowid"),
                {QString::fromLatin1(name)});
}

// Has no ORDER BY, so tests either count one name or compare against a list read the same way
// earlier.
QStringList currencies()
{
    return rows(QStringLiteral("SELECT CurrencyName FROM tblSettings_Currency_Double_Value"));
}

// Counts pending currency changes. If the query fails, value(0) of the empty list is an invalid
// QVariant and toInt gives 0.
int bufferRows()
{
    return rows(QStringLiteral("SELECT count(*) FROM tblSettings_Currency_Double_Value_Buffer"))
        .value(0)
        .toInt();
}

// Inserts a layout row straight into the options database, bypassing the dialog. The table name is
// pasted into the SQL and the layout name and type are bound.
bool addLayout(const QString& table, const QString& type, const QString& name)
{
    return optionsExec(
        QStringLiteral("INSERT INTO %1 (LayoutName, LayoutType) VALUES (?, ?)").arg(table),
        {name, type});
}

// Returns -1 when the query fails, so a failure cannot pass for a check that expects zero rows.
int layoutRows(const QString& table, const QString& name)
{
    QSqlQuery q(OptionsConnection());
    q.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE LayoutName = ?").arg(table));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// Paints the left half yellow and the rest blue, so a scaled copy shows whether left and right
// kept their places. For example, 300 by 100 is yellow for x below 150, and once stretched to 100
// by 100 the yellow ends at x 50. The temporary QPainter ends its painting at the end of its
// statement, before the save. The path is returned so it can be queued as a file-dialog answer.
QString writePicture(const QString& path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QPainter(&picture).fillRect(0, 0, width / 2, height, Qt::yellow);
    QDir().mkpath(QFileInfo(path).absolutePath());
    picture.save(path);
    return path;
}

} // namespace

// Each private slot is a test run by QtTest. init and cleanup run around every one, so each test
// starts from a new dialog state, new databases and an empty message record.
class tst_SettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadShowsTheStoredValues();
    void openerChoosesTabAndRedLabel_data();
    void openerChoosesTabAndRedLabel();
    void ctrlTabMovesToTheNextTabAndWraps();
    void typingStartsInTheCompanyName();
    void everyInputIsNamedForScreenReaders();
    void typingIsLimitedButLoadedTextsStayWhole();
    void okRefusesAtTheFirstFailingCheck();
    void okSavesEverythingAndCloses();
    void applySavesAndStaysOpen();
    void cancelDropsPendingEdits();
    void enterInABoxPressesOK();
    void typedEntryIsAddedByOK_data();
    void typedEntryIsAddedByOK();
    void enterInAnEmptyBoxBesideAddPressesOK_data();
    void enterInAnEmptyBoxBesideAddPressesOK();
    void whatARefusalPutInABoxIsNotAdded_data();
    void whatARefusalPutInABoxIsNotAdded();
    void choiceListCommands();
    void paymentTermsCommand();
    void currencyCommands();
    void layoutDeletionCommand();
    void editLayoutRefillsTheList();
    void logoCommands();
    void failedSaveSaysSoAndKeepsTheDialogOpen();

private:
    // Created anew in init and destroyed in cleanup, so no test sees rows another test wrote.
    std::unique_ptr<TestDatabases> m_db;
    // Points at the service that install returned; the test does not own it. cleanup installs a
    // null service before clearing this pointer.
    ScriptedMessageService* m_messages = nullptr;
};

void tst_SettingsDialog::init()
{
    // The databases must exist before LoadOptions and LoadCurrencyNameList run, because those fill
    // OptionsRecord and AppGlobals::CurrencyNameList from them, and the dialog reads both when it
    // opens.
    m_db = std::make_unique<TestDatabases>();
    QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
    // From here on, every message the program shows and every file dialog it asks for is recorded
    // by this service, and answered from its queues instead of being shown.
    m_messages = &ScriptedMessageService::install();
    // Both logo paths lie inside the test's program folder, so logoCommands writes and reads only
    // there. The blank logo does not exist until a test saves one.
    AppGlobals::CompanyLogoPath =
        m_db->programFolder() + QStringLiteral("/image/myCompanyLogo.bmp");
    AppGlobals::BlankCompanyLogoPath =
        m_db->programFolder() + QStringLiteral("/image/imgBlankCompanyLogo.bmp");
    QVERIFY(LoadOptions());
    QVERIFY(LoadCurrencyNameList());
}

void tst_SettingsDialog::cleanup()
{
    // Windows made through the registry are unloaded first, and their deferred deletions are
    // delivered at once, so none of them outlives the message service or the databases that are
    // dropped next.
    for (QWidget* w : WindowRegistry::loadedWindows())
        WindowRegistry::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The service is uninstalled before the pointer is cleared, so later code cannot reach the
    // recording service through a dangling reference.
    MessageService::install(nullptr);
    m_messages = nullptr;
    m_db.reset();
}

void tst_SettingsDialog::loadShowsTheStoredValues()
{
    // The prefix has 15 characters, including an apostrophe and double quotes, so with 104 x's the
    // name is 119 characters long. That is one below the 120 that typing allows, and it checks
    // that quoting survives loading and saving.
    const QString longName = QStringLiteral("O'Brien \"Best\" ") + QString(104, QLatin1Char('x'));
    QVERIFY(setStored("CompanyName", longName));
    // The upper-case stored value must still pick the "product" entry, so stored choices are
    // matched without regard to case. "cheque" likewise selects "Cheque" further down, while
    // "Camel" matches no entry and leaves the shipping list unselected.
    QVERIFY(setStored("DefaultScreenAfterSplash", QStringLiteral("PRODUCT")));
    QVERIFY(setStored("DefaultPaymentMethod", QStringLiteral("cheque")));
    QVERIFY(setStored("DefaultShippingMethod", QStringLiteral("Camel")));
    QVERIFY(setStored("PaperSize", QStringLiteral("letter")));
    QVERIFY(setStored("DefaultTaxRate", 7.5));
    QVERIFY(setStored("DefaultQuotationFooter", QStringLiteral("Valid \"30\" days")));
    // A stored choice that is not listed shows nothing selected rather than another entry.
    QVERIFY(setStored("InvoiceLoadingMode", QStringLiteral("gone")));
    // The currencies shown are those in use, not the row just read.
    OptionsRecord.DefaultBaseCurrency = QStringLiteral("EUR (European Union Euro)");
    // A leftover buffer row from before the dialog opened. The dialog must empty the buffer on
    // opening, so bufferRows is 0 right after construction.
    QVERIFY(m_db->exec(QStringLiteral("INSERT INTO tblSettings_Currency_Double_Value_Buffer "
                                      "(CurrencyName, DatabaseAction) VALUES ('Stale', 'Add')")));

    frmOptions dialog;
    QCOMPARE(bufferRows(), 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(box(&dialog, "txtCompanyName")->text(), longName);
    QCOMPARE(combo(&dialog, "cboDefaultScreenAfterSplash")->currentText(),
             QStringLiteral("product"));
    // An index of -1 means no entry is selected, because the stored "gone" is not in the list.
    QCOMPARE(combo(&dialog, "cboInvoiceLoadingMode")->currentIndex(), -1);
    QCOMPARE(items(combo(&dialog, "cboInvoiceLoadingMode")),
             QStringList({"all", "unsettled", "settled"}));
    QCOMPARE(items(list(&dialog, "lstPaymentMethod")),
             QStringList({"Cash", "Cheque", "Credit Card", "Bank Transfer"}));
    QCOMPARE(selected(list(&dialog, "lstPaymentMethod")), QStringLiteral("Cheque"));
    QCOMPARE(selected(list(&dialog, "lstShippingMethod")), QString());
    // Nothing set the payment terms, so "30" comes from the test databases' own stored default.
    QCOMPARE(selected(list(&dialog, "lstPaymentTerms")), QStringLiteral("30"));
    QCOMPARE(combo(&dialog, "cboBaseCurrency")->currentText(),
             QStringLiteral("EUR (European Union Euro)"));
    QCOMPARE(combo(&dialog, "cboReportingCurrency")->currentText(),
             QStringLiteral("USD (United States Dollar)"));
    // The delete-currency combo lists exactly the global currency list, in the same order, with
    // the first entry selected.
    QCOMPARE(items(combo(&dialog, "cboDeleteCurrency")), AppGlobals::CurrencyNameList);
    QCOMPARE(combo(&dialog, "cboDeleteCurrency")->currentIndex(), 0);
    QCOMPARE(box(&dialog, "txtDefaultTaxRate")->text(), QStringLiteral("7.5"));
    QCOMPARE(box(&dialog, "txtThousandSymbol")->text(), QStringLiteral(","));
    QCOMPARE(combo(&dialog, "cboPaperSize")->currentText(), QStringLiteral("Letter"));
    QCOMPARE(combo(&dialog, "cboInvoicePrintLayoutName")->currentText(),
             QStringLiteral("Default Invoice Layout"));
    QCOMPARE(
        child<QPlainTextEdit>(&dialog, QStringLiteral("txtDefaultQuotationFooter"))->toPlainText(),
        QStringLiteral("Valid \"30\" days"));
    // With no category given, the dialog opens on the first tab.
    QCOMPARE(child<QTabWidget>(&dialog, QStringLiteral("tbsOptions"))->currentIndex(), 0);
    QVERIFY(m_messages->messageTexts().isEmpty());

    // Saving what was loaded changes nothing, the unlisted choice included.
    click(&dialog, "cmdOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The stored values come back unchanged: the 119-character name is not cut, the unlisted
    // "gone" is kept rather than replaced, and the unmatched shipping method stays.
    QCOMPARE(stored("CompanyName").toString(), longName);
    QCOMPARE(stored("InvoiceLoadingMode").toString(), QStringLiteral("gone"));
    QCOMPARE(stored("DefaultShippingMethod").toString(), QStringLiteral("Camel"));
}

// Categories and option names are matched without regard to case, as in "defaultinput" and
// "PAYMENTTERMS". An unknown category leaves the first tab showing. An option that does not belong
// to the chosen tab, like TaxRate under General or Print, switches the tab but reddens no label.
void tst_SettingsDialog::openerChoosesTabAndRedLabel_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("redLabel");
    QTest::newRow("options command") << ""
                                     << "" << 0 << "";
    QTest::newRow("page setup command") << "Print"
                                        << "" << 4 << "";
    QTest::newRow("report header setup") << "CompanyInformation"
                                         << "" << 0 << "";
    QTest::newRow("general") << "General"
                             << "TaxRate" << 1 << "";
    QTest::newRow("tax rate") << "DefaultInput"
                              << "TaxRate" << 2 << "lblDefaultProductTaxRate";
    QTest::newRow("payment terms in any case") << "defaultinput"
                                               << "PAYMENTTERMS" << 2 << "lblDefaultPaymentTerms";
    QTest::newRow("lower-case category") << "currencysettings"
                                         << "BaseCurrency" << 3 << "lblDefaultBaseCurrency";
    QTest::newRow("unknown category") << "Currency"
                                      << "BaseCurrency" << 0 << "";
    QTest::newRow("quotation footer") << "Print"
                                      << "QuotationFooterText" << 4 << "lblDefaultQuotationFooter";
    QTest::newRow("setting of another tab") << "Print"
                                            << "TaxRate" << 4 << "";
}

void tst_SettingsDialog::openerChoosesTabAndRedLabel()
{
    QFETCH(QString, category);
    QFETCH(QString, option);
    QFETCH(int, tab);
    QFETCH(QString, redLabel);

    // This makes frmOptions creatable by name. The option name is set before the category, and the
    // tab and labels are checked right after, with no event processing, so setting the category is
    // what applies both.
    RegisterSettingsWindows();
    QWidget* dialog = WindowRegistry::create(QStringLiteral("frmOptions"));
    QVERIFY(qobject_cast<frmOptions*>(dialog));
    dialog->setProperty("msDefaultInputOptionName", option);
    dialog->setProperty("msOptionCategory", category);

    QCOMPARE(child<QTabWidget>(dialog, QStringLiteral("tbsOptions"))->currentIndex(), tab);
    QStringList red;
    // Every red label is collected, so a second highlighted label, or a label left red from
    // before, makes the comparison fail.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (isRed(label))
            red << label->objectName();
    }
    QCOMPARE(red, redLabel.isEmpty() ? QStringList() : QStringList{redLabel});
}

// Print is tab 4 in the opener table. The first Ctrl+Tab lands on 0, so Print is the last tab and
// the move wraps around; the second step checks that moving forward goes on normally.
void tst_SettingsDialog::ctrlTabMovesToTheNextTabAndWraps()
{
    frmOptions dialog;
    dialog.setOptionCategory(QStringLiteral("Print"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Keys go to the focus widget, which needs an active window; without the wait, the key events
    // could reach a window that is not yet active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* tabs = child<QTabWidget>(&dialog, QStringLiteral("tbsOptions"));
    child<QPlainTextEdit>(&dialog, QStringLiteral("txtDefaultFooter"))->setFocus();

    // Each key goes to whatever holds the focus at that moment, because changing the tab can move
    // the focus to another control.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
}

void tst_SettingsDialog::typingStartsInTheCompanyName()
{
    // Created through the registry, as the program opens it. Once shown, the focus must land on
    // the company name with its whole stored text, "My Company", selected, so the first keys typed
    // replace it.
    RegisterSettingsWindows();
    std::unique_ptr<QWidget> dialog(WindowRegistry::create(QStringLiteral("frmOptions")));
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QLineEdit* name = box(dialog.get(), "txtCompanyName");
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->selectedText(), QStringLiteral("My Company"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Harbour Lane Stationers"));
    QCOMPARE(name->text(), QStringLiteral("Harbour Lane Stationers"));
}

void tst_SettingsDialog::everyInputIsNamedForScreenReaders()
{
    frmOptions dialog;
    // A control that a label names as its buddy already counts as named for screen readers.
    QSet<const QWidget*> labelled;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy())
            labelled.insert(label->buddy());
    }
    QStringList unnamed;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        // The line edit that an editable combo box holds inside itself is skipped, because the
        // combo counts as the input.
        const bool input =
            qobject_cast<const QComboBox*>(w) || qobject_cast<const QListWidget*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) ||
            (qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parent()));
        if (input && !labelled.contains(w) && w->accessibleName().isEmpty())
            unnamed << w->objectName();
    }
    QCOMPARE(unnamed, QStringList());
    // Buttons whose caption repeats on a tab say which list they work on.
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) {
        // A caption such as "Delete" appears on several tabs. The accessible name must be longer
        // than the caption, which means it adds which list the button acts on.
        if (b->text() == QLatin1String("Delete") || b->text() == QLatin1String("Add") ||
            b->text() == QLatin1String("Edit..."))
            QVERIFY2(b->accessibleName().size() > b->text().size(), qPrintable(b->objectName()));
    }
}

void tst_SettingsDialog::typingIsLimitedButLoadedTextsStayWhole()
{
    // Typing at the end of the full 120-character name adds nothing. After one backspace leaves
    // 119, typing "ab" adds only the 'a', so 120 is the limit. The 300-character footer takes no
    // typing at all, yet both texts loaded from storage are shown whole.
    const QString longName(120, QLatin1Char('n'));
    const QString longFooter(300, QLatin1Char('f'));
    QVERIFY(setStored("CompanyName", longName));
    QVERIFY(setStored("DefaultFooter", longFooter));
    frmOptions dialog;

    QLineEdit* name = box(&dialog, "txtCompanyName");
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("abc"));
    QCOMPARE(name->text(), longName);
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, QStringLiteral("ab"));
    QCOMPARE(name->text(), longName.left(119) + QLatin1Char('a'));

    auto* footer = child<QPlainTextEdit>(&dialog, QStringLiteral("txtDefaultFooter"));
    footer->moveCursor(QTextCursor::Start);
    QTest::keyClicks(footer, QStringLiteral("xy"));
    QCOMPARE(footer->toPlainText(), longFooter);

    QLineEdit* city = box(&dialog, "txtCity");
    QTest::keyClicks(city, QString(60, QLatin1Char('c')));
    // 60 characters are typed and 50 are kept, in both the city box and the box for adding a
    // payment method.
    QCOMPARE(city->text().size(), 50);
    QLineEdit* method = box(&dialog, "txtAddPaymentMethod");
    QTest::keyClicks(method, QString(60, QLatin1Char('m')));
    QCOMPARE(method->text().size(), 50);
}

void tst_SettingsDialog::okRefusesAtTheFirstFailingCheck()
{
    // Four boxes are emptied, yet OK records a single message. Afterwards the emptied number boxes
    // read "0" instead of each raising its own message. The dialog stays open, and the changed
    // name is not written.
    const QVariant before = stored("CompanyName");
    frmOptions dialog;
    box(&dialog, "txtCompanyName")->setText(QStringLiteral("Changed"));
    for (const char* name :
         {"txtDefaultProductReorderLevel", "txtDefaultProductDiscountRate", "txtDefaultTaxRate"})
        box(&dialog, name)->clear();
    box(&dialog, "txtThousandSymbol")->clear();

    click(&dialog, "cmdOK");
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(611)});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(box(&dialog, "txtDefaultTaxRate")->text(), QStringLiteral("0"));
    QCOMPARE(box(&dialog, "txtDefaultProductReorderLevel")->text(), QStringLiteral("0"));
    QCOMPARE(stored("CompanyName"), before);

    // Apply checks as well, and shows where the entry is wrong.
    m_messages->clear();
    box(&dialog, "txtThousandSymbol")->setText(QStringLiteral(","));
    // 12345678901 is larger than a 32-bit int can hold (2147483647). Apply refuses it and switches
    // to tab 2, the DefaultInput tab in the opener table, where that box is.
    box(&dialog, "txtDefaultProductReorderLevel")->setText(QStringLiteral("12345678901"));
    click(&dialog, "cmdApply");
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(902)});
    QCOMPARE(child<QTabWidget>(&dialog, QStringLiteral("tbsOptions"))->currentIndex(), 2);
    QCOMPARE(stored("CompanyName"), before);
}

void tst_SettingsDialog::okSavesEverythingAndCloses()
{
    // Several edits are checked in one save. The name and the footer lose their outer blanks, the
    // reorder level " 12 " is stored as 12, and the thousand symbol, a single blank, is stored as
    // it is.
    frmOptions dialog;
    box(&dialog, "txtCompanyName")->setText(QStringLiteral(" Smith's \"Best\" Shop "));
    box(&dialog, "txtVATRegistrationNumber")->setText(QStringLiteral("IE 123"));
    combo(&dialog, "cboDefaultScreenAfterSplash")->setCurrentText(QStringLiteral("customer"));
    combo(&dialog, "cboReportingCurrency")->setCurrentText(QStringLiteral("JPY (Japan Yen)"));
    combo(&dialog, "cboPaperSize")->setCurrentText(QStringLiteral("Letter"));
    box(&dialog, "txtDefaultProductReorderLevel")->setText(QStringLiteral(" 12 "));
    box(&dialog, "txtDecimalSymbol")->setText(QStringLiteral(","));
    box(&dialog, "txtThousandSymbol")->setText(QStringLiteral(" "));
    child<QPlainTextEdit>(&dialog, QStringLiteral("txtDefaultFooter"))
        ->setPlainText(QStringLiteral("Thanks \"a lot\"  "));
    QListWidget* methods = list(&dialog, "lstPaymentMethod");
    box(&dialog, "txtAddPaymentMethod")->setText(QStringLiteral("IOU "));
    click(&dialog, "cmdAddPaymentMethod");
    // Selecting the newly added last entry makes it the default payment method on save.
    methods->setCurrentRow(methods->count() - 1, QItemSelectionModel::ClearAndSelect);

    click(&dialog, "cmdOK");
    QVERIFY2(m_messages->messageTexts().isEmpty(),
             qPrintable(m_messages->messageTexts().join('|')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("Smith's \"Best\" Shop"));
    QCOMPARE(stored("VATRegistrationNumber").toString(), QStringLiteral("IE 123"));
    QCOMPARE(stored("DefaultScreenAfterSplash").toString(), QStringLiteral("customer"));
    QCOMPARE(stored("DefaultReportingCurrency").toString(), QStringLiteral("JPY (Japan Yen)"));
    QCOMPARE(stored("PaperSize").toString(), QStringLiteral("Letter"));
    QCOMPARE(stored("DefaultProductReorderLevel").toInt(), 12);
    QCOMPARE(stored("ThousandSymbol").toString(), QStringLiteral(" "));
    QCOMPARE(stored("DefaultFooter").toString(), QStringLiteral("Thanks \"a lot\""));
    // The default is stored without the trailing blank, while the list entry below keeps it.
    QCOMPARE(stored("DefaultPaymentMethod").toString(), QStringLiteral("IOU"));
    QCOMPARE(category("PaymentMethod").last(), QStringLiteral("IOU "));

    // OK also updates OptionsRecord in memory, so the rest of the program sees the new values
    // without reloading.
    QCOMPARE(OptionsRecord.CompanyName, QStringLiteral("Smith's \"Best\" Shop"));
    QCOMPARE(OptionsRecord.DefaultScreenAfterSplash, QStringLiteral("customer"));
    QCOMPARE(OptionsRecord.DecimalSymbol, QStringLiteral(","));

    // At the next opening the entry with its blank is listed but is not the default.
    frmOptions again;
    // The stored default "IOU" does not equal the list entry "IOU ", so no entry is selected on
    // the next opening.
    QCOMPARE(items(list(&again, "lstPaymentMethod")).last(), QStringLiteral("IOU "));
    QCOMPARE(selected(list(&again, "lstPaymentMethod")), QString());
}

void tst_SettingsDialog::applySavesAndStaysOpen()
{
    // The added currency is only buffered at first (one row). Apply writes it to the currency
    // table and to AppGlobals::CurrencyNameList and empties the buffer. The result stays Rejected
    // because the dialog was not accepted and stays open. The name "EUX (European Euro)" is built
    // from the code, then the country and the name.
    frmOptions dialog;
    box(&dialog, "txtCurrencyCountry")->setText(QStringLiteral("European"));
    box(&dialog, "txtCurrencyName")->setText(QStringLiteral("Euro"));
    box(&dialog, "txtCurrencyCode")->setText(QStringLiteral("EUX"));
    box(&dialog, "txtCurrencySymbol")->setText(QStringLiteral("€"));
    click(&dialog, "cmdAddCurrency");
    QCOMPARE(bufferRows(), 1);

    click(&dialog, "cmdApply");
    QVERIFY(m_messages->messageTexts().isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(currencies().count(QStringLiteral("EUX (European Euro)")), 1);
    QVERIFY(AppGlobals::CurrencyNameList.contains(QStringLiteral("EUX (European Euro)")));
    QCOMPARE(bufferRows(), 0);

    // A second Apply writes the same again and adds no second currency.
    click(&dialog, "cmdApply");
    QCOMPARE(currencies().count(QStringLiteral("EUX (European Euro)")), 1);
    // What Apply saved stays saved after Cancel.
    click(&dialog, "cmdCancel");
    QCOMPARE(currencies().count(QStringLiteral("EUX (European Euro)")), 1);
}

void tst_SettingsDialog::cancelDropsPendingEdits()
{
    // An extra invoice layout, "Second", is added so there is one that may be deleted.
    QVERIFY(addLayout(QStringLiteral("tblInvoiceLayout"), QStringLiteral("Invoice"),
                      QStringLiteral("Second")));
    const QStringList methods = category("PaymentMethod");
    const QStringList currenciesBefore = currencies();
    {
        // The dialog lives only in this block. It is destroyed before the checks, so whatever
        // Cancel left behind would show up in the database.
        frmOptions dialog;
        box(&dialog, "txtAddPaymentMethod")->setText(QStringLiteral("Barter"));
        click(&dialog, "cmdAddPaymentMethod");
        combo(&dialog, "cboDeleteCurrency")
            ->setCurrentText(QStringLiteral("GBP (United Kingdom Pound)"));
        click(&dialog, "cmdDeleteCurrency");
        combo(&dialog, "cboInvoicePrintLayoutName")->setCurrentText(QStringLiteral("Second"));
        click(&dialog, "cmdDeleteInvoicePrintLayout");
        // The layout deletion only waits in a queue until the dialog is saved, so Cancel can drop
        // it.
        QCOMPARE(dialog.layoutDeletionQueue().entries(), QStringList{"INSecond"});
        click(&dialog, "cmdCancel");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // Cancel leaves all three stores unchanged: the payment choice list, the currency table and
    // the layout table.
    QCOMPARE(category("PaymentMethod"), methods);
    QCOMPARE(currencies(), currenciesBefore);
    QCOMPARE(layoutRows(QStringLiteral("tblInvoiceLayout"), QStringLiteral("Second")), 1);
    // The next opening starts afresh.
    frmOptions next;
    QCOMPARE(bufferRows(), 0);
    QVERIFY(next.layoutDeletionQueue().isEmpty());
}

// OK is the default button: Enter in a box presses it. In a footer Enter starts a new
// line, and in a box of a currency to add it adds the currency rather than drop it.
void tst_SettingsDialog::enterInABoxPressesOK()
{
    // The window must be active for the focus and key checks below to work.
    frmOptions dialog;
    dialog.setOptionCategory(QStringLiteral("Print"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Focus is set with the tab reason and awaited, because key clicks go to the control itself
    // but only act as the user's Enter once it truly has the focus.
    const auto enterIn = [](QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key_Return);
    };
    auto* footer = child<QPlainTextEdit>(&dialog, QStringLiteral("txtDefaultFooter"));
    footer->setPlainText(QStringLiteral("Thank you"));
    // The cursor is moved to the end, so Enter appends the new line after "Thank you" instead of
    // splitting the text.
    footer->moveCursor(QTextCursor::End);
    enterIn(footer);
    QVERIFY(dialog.isVisible());
    QCOMPARE(footer->toPlainText(), QStringLiteral("Thank you\n"));

    dialog.setOptionCategory(QStringLiteral("CurrencySettings"));
    box(&dialog, "txtCurrencyCountry")->setText(QStringLiteral("European"));
    box(&dialog, "txtCurrencyName")->setText(QStringLiteral("Euro"));
    box(&dialog, "txtCurrencyCode")->setText(QStringLiteral("EUX"));
    QLineEdit* symbol = box(&dialog, "txtCurrencySymbol");
    // The euro sign is sent as one key event carrying its text, because keyClicks passes each
    // character on as Latin-1, and the euro sign has no Latin-1 form.
    QTest::sendKeyEvent(QTest::Click, symbol, Qt::Key_unknown, QStringLiteral("€"), Qt::NoModifier);
    enterIn(symbol);
    QVERIFY(dialog.isVisible());
    QCOMPARE(bufferRows(), 1);

    dialog.setOptionCategory(QStringLiteral("CompanyInformation"));
    QLineEdit* name = box(&dialog, "txtCompanyName");
    name->setText(QStringLiteral("Harbour Lane Stationers"));
    // Enter in the name presses OK, which saves everything pending together: the name, the footer
    // with its trailing new line dropped, and the buffered currency.
    enterIn(name);
    QVERIFY2(m_messages->messageTexts().isEmpty(),
             qPrintable(m_messages->messageTexts().join('|')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("Harbour Lane Stationers"));
    QCOMPARE(stored("DefaultFooter").toString(), QStringLiteral("Thank you"));
    QCOMPARE(currencies().count(QStringLiteral("EUX (European Euro)")), 1);
}

// A value typed beside an Add button and not yet added is added by OK, as Add adds it,
// whether OK is clicked or pressed by Enter in another box; one that Add refuses keeps
// the dialog open on its box, with Add's message, and nothing is saved.
void tst_SettingsDialog::typedEntryIsAddedByOK_data()
{
    // Each "box=text" entry is split at its first '='. The entry column is split at its first ':'
    // into a kind and a text, and the kind "Currency" is checked against the currency table
    // instead of a choice list. A message of 0 means the save is expected to succeed.
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("typed"); // box=text, typed in this order
    QTest::addColumn<QString>("press");     // "click" on OK, or "enter" in this box
    QTest::addColumn<QString>("entry");     // category:entry saved; "" when refused
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("refusedBox");
    const QString enterInRate = QStringLiteral("txtDefaultTaxRate");
    // Every addition row is made twice: once clicking OK, and once pressing Enter in the tax rate
    // box. The suffix keeps the row names apart.
    for (const QString& press : {QStringLiteral("click"), enterInRate}) {
        const QByteArray how = press == QLatin1String("click") ? " (click)" : " (Enter)";
        QTest::newRow("payment method" + how)
            << "DefaultInput" << QStringList{"txtAddPaymentMethod=Bitcoin"} << press
            << "PaymentMethod:Bitcoin" << 0 << "";
        QTest::newRow("shipping method" + how)
            << "DefaultInput" << QStringList{"txtAddShippingMethod= Drone "} << press
            << "ShippingMethod: Drone " << 0 << "";
        QTest::newRow("payment terms" + how)
            << "DefaultInput" << QStringList{"txtAddPaymentTerms=50"} << press << "PaymentTerms:50"
            << 0 << "";
    }
    const QStringList currency{"txtCurrencyCountry=European", "txtCurrencyName=Euro",
                               "txtCurrencyCode=EUX", "txtCurrencySymbol=E"};
    QTest::newRow("currency (click)") << "CurrencySettings" << currency << "click"
                                      << "Currency:EUX (European Euro)" << 0 << "";
    QTest::newRow("currency (Enter)") << "CurrencySettings" << currency << "txtThousandSymbol"
                                      << "Currency:EUX (European Euro)" << 0 << "";
    QTest::newRow("terms that are no number")
        << "DefaultInput" << QStringList{"txtAddPaymentTerms=abc"} << "click"
        << "" << 159 << "txtAddPaymentTerms";
    // Only the country is typed, so the refusal puts the focus on the currency name box.
    QTest::newRow("currency half typed")
        << "CurrencySettings" << QStringList{"txtCurrencyCountry=European"} << "click"
        << "" << 614 << "txtCurrencyName";
    // The first addition refused stops OK before the second is looked at.
    QTest::newRow("refused on another tab")
        << "CurrencySettings" << QStringList{"txtCurrencyCountry=European", "txtAddPaymentTerms=-5"}
        << "click"
        << "" << 159 << "txtAddPaymentTerms";
}

void tst_SettingsDialog::typedEntryIsAddedByOK()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, typed);
    QFETCH(QString, press);
    QFETCH(QString, entry);
    QFETCH(int, message);
    QFETCH(QString, refusedBox);
    const QStringList methodsBefore = category("PaymentMethod");
    const QStringList termsBefore = category("PaymentTerms");
    const QStringList currenciesBefore = currencies();
    const QVariant nameBefore = stored("CompanyName");
    const QVariant defaultMethod = stored("DefaultPaymentMethod");

    // The dialog is shown and activated because the test waits for the focus to arrive in boxes.
    frmOptions dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box(&dialog, "txtCompanyName")->setText(QStringLiteral("Harbour Lane Stationers"));
    // BringToField is called before each box is typed in, and the focus is awaited. The tab is
    // chosen only after all typing, so in the last data row the refused box is on another tab than
    // the one showing.
    for (const QString& t : std::as_const(typed)) {
        QLineEdit* typedBox = box(&dialog, qPrintable(t.section(QLatin1Char('='), 0, 0)));
        BringToField(typedBox);
        QTRY_VERIFY(typedBox->hasFocus());
        QTest::keyClicks(typedBox, t.section(QLatin1Char('='), 1));
    }
    dialog.setOptionCategory(tab);
    if (press == QLatin1String("click")) {
        QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("cmdOK")), Qt::LeftButton);
    } else {
        QLineEdit* other = box(&dialog, qPrintable(press));
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QTest::keyClick(other, Qt::Key_Return);
    }

    // A refusal records exactly one message, keeps the dialog visible with the focus on the
    // refused box, and saves nothing. The name typed earlier is not saved either, and the test
    // ends here.
    if (message != 0) {
        QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(message)});
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY(box(&dialog, qPrintable(refusedBox))->hasFocus());
        QCOMPARE(stored("CompanyName"), nameBefore);
        QCOMPARE(category("PaymentMethod"), methodsBefore);
        QCOMPARE(category("PaymentTerms"), termsBefore);
        QCOMPARE(currencies(), currenciesBefore);
        return;
    }
    QVERIFY2(m_messages->messageTexts().isEmpty(),
             qPrintable(m_messages->messageTexts().join('|')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("Harbour Lane Stationers"));
    // "PaymentMethod:Bitcoin" gives the kind "PaymentMethod" and the entry "Bitcoin". A count of
    // exactly 1 shows the entry was added once, not twice.
    const QString kind = entry.section(QLatin1Char(':'), 0, 0);
    const QString added = entry.section(QLatin1Char(':'), 1);
    const QStringList saved =
        kind == QLatin1String("Currency") ? currencies() : category(qPrintable(kind));
    QCOMPARE(saved.count(added), 1);
    // An entry added so is not chosen as the default.
    QCOMPARE(stored("DefaultPaymentMethod"), defaultMethod);
}

// Enter in a box beside Add that holds nothing (blanks are nothing) is OK's, as in every
// other box: the dialog saves and closes, and nothing is added.
void tst_SettingsDialog::enterInAnEmptyBoxBesideAddPressesOK_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    // Rows are named after the box, and the text typed is empty. The extra "blanks" row types
    // three spaces, which must also count as nothing.
    for (const char* name : {"txtAddPaymentMethod", "txtAddShippingMethod", "txtAddPaymentTerms"})
        QTest::newRow(name) << "DefaultInput" << name << "";
    for (const char* name :
         {"txtCurrencyCountry", "txtCurrencyName", "txtCurrencyCode", "txtCurrencySymbol"})
        QTest::newRow(name) << "CurrencySettings" << name << "";
    QTest::newRow("blanks") << "DefaultInput"
                            << "txtAddShippingMethod"
                            << "   ";
}

void tst_SettingsDialog::enterInAnEmptyBoxBesideAddPressesOK()
{
    QFETCH(QString, tab);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    // Snapshots of the shipping list and the currency buffer, to show that Enter added nothing to
    // either.
    const QStringList shipping = category("ShippingMethod");
    const int bufferBefore = bufferRows();
    frmOptions dialog;
    dialog.setOptionCategory(tab);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    box(&dialog, "txtCompanyName")->setText(QStringLiteral("Harbour Lane Stationers"));
    QLineEdit* empty = box(&dialog, qPrintable(name));
    empty->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(empty->hasFocus());
    QTest::keyClicks(empty, typed);
    // Enter in an empty box beside Add must reach OK: no message is recorded, the dialog is
    // accepted, and the name is saved.
    QTest::keyClick(empty, Qt::Key_Return);
    QVERIFY2(m_messages->messageTexts().isEmpty(),
             qPrintable(m_messages->messageTexts().join('|')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("Harbour Lane Stationers"));
    QCOMPARE(category("ShippingMethod"), shipping);
    QCOMPARE(bufferRows(), bufferBefore);
}

// A refused term leaves "0" in its box, its text selected for retyping; that is the
// program's, not typed, so neither OK nor Enter in the box (pressing OK there, as in a box
// that holds nothing) adds a term the user never asked for: the dialog closes.
void tst_SettingsDialog::whatARefusalPutInABoxIsNotAdded_data()
{
    QTest::addColumn<bool>("enter");
    QTest::newRow("OK") << false;
    QTest::newRow("Enter in the box") << true;
}

void tst_SettingsDialog::whatARefusalPutInABoxIsNotAdded()
{
    // Each row presses the same way twice: the first press is refused, the second goes through.
    QFETCH(bool, enter);
    const QStringList terms = category("PaymentTerms");
    frmOptions dialog;
    dialog.setOptionCategory(QStringLiteral("DefaultInput"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* add = box(&dialog, "txtAddPaymentTerms");
    add->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(add->hasFocus());
    QTest::keyClicks(add, QStringLiteral("abc"));
    auto* ok = child<QPushButton>(&dialog, QStringLiteral("cmdOK"));
    const auto press = [&] {
        if (enter)
            QTest::keyClick(add, Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
    };
    press();
    // The refusal records its message, puts "0" in the box, and returns the focus there with the
    // "0" selected, so typing replaces it.
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(159)});
    QCOMPARE(add->text(), QStringLiteral("0"));
    QTRY_VERIFY(add->hasFocus());
    QCOMPARE(add->selectedText(), QStringLiteral("0"));

    m_messages->clear();
    // The second press treats the program's own "0" like an empty box. The dialog is accepted, and
    // the payment terms list stays as it was.
    press();
    QVERIFY2(m_messages->messageTexts().isEmpty(),
             qPrintable(m_messages->messageTexts().join('|')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(category("PaymentTerms"), terms);
}

void tst_SettingsDialog::choiceListCommands()
{
    frmOptions dialog;
    dialog.setOptionCategory(QStringLiteral("DefaultInput"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QListWidget* methods = list(&dialog, "lstPaymentMethod");
    QLineEdit* add = box(&dialog, "txtAddPaymentMethod");
    // Row 1 is selected first, so the test can check that adding an entry leaves the selection
    // alone.
    methods->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);

    // Enter adds; the box empties and keeps the focus; the selection stays.
    add->setFocus();
    QTest::keyClicks(add, QStringLiteral("Barter"));
    QTest::keyClick(add, Qt::Key_Return);
    QCOMPARE(items(methods).last(), QStringLiteral("Barter"));
    QCOMPARE(add->text(), QString());
    QVERIFY(add->hasFocus());
    QCOMPARE(selected(methods), QStringLiteral("Cheque"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());

    // Add with the box now empty records one message and keeps the focus in the box.
    click(&dialog, "cmdAddPaymentMethod");
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(605)});
    QVERIFY(add->hasFocus());
    // Through the Add button, three blanks are added as an entry, unlike Enter or OK, where a box
    // holding only blanks counts as empty.
    add->setText(QStringLiteral("   "));
    click(&dialog, "cmdAddPaymentMethod");
    QCOMPARE(items(methods).last(), QStringLiteral("   "));

    // Deleting the selected entry selects the first; the last one leaves none.
    QListWidget* shipping = list(&dialog, "lstShippingMethod");
    // The shipping list is cut to its first three entries directly in the widget, so the number of
    // deletions that follow is known.
    while (shipping->count() > 3)
        delete shipping->takeItem(3);
    shipping->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    click(&dialog, "cmdDeleteShippingMethod");
    QCOMPARE(items(shipping), QStringList({"Mail", "Freight"}));
    QCOMPARE(selected(shipping), QStringLiteral("Mail"));
    shipping->clearSelection();
    m_messages->clear();
    // With nothing selected, Delete records one message and removes nothing. The second click adds
    // one more message, which is cleared before the next check.
    click(&dialog, "cmdDeleteShippingMethod");
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(604)});
    click(&dialog, "cmdDeleteShippingMethod"); // nothing selected still
    shipping->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    // Deleting Mail at row 0 selects the first entry left, Freight, so the next click deletes it
    // and the list is empty.
    click(&dialog, "cmdDeleteShippingMethod");
    click(&dialog, "cmdDeleteShippingMethod");
    QCOMPARE(shipping->count(), 0);

    m_messages->clear();
    click(&dialog, "cmdOK");
    // OK with an empty shipping list is refused, the focus goes to the shipping add box, and the
    // stored list still holds its 4 entries. Barter and the blanks entry are not saved either.
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(602)});
    QVERIFY(box(&dialog, "txtAddShippingMethod")->hasFocus());
    QCOMPARE(category("ShippingMethod").size(), 4);
}

void tst_SettingsDialog::paymentTermsCommand()
{
    frmOptions dialog;
    QListWidget* terms = list(&dialog, "lstPaymentTerms");
    QLineEdit* add = box(&dialog, "txtAddPaymentTerms");
    const int before = terms->count();

    // A term that is not a number is refused: the box is set to "0", one message is recorded, and
    // the list is unchanged.
    add->setText(QStringLiteral("abc"));
    click(&dialog, "cmdAddPaymentTerms");
    QCOMPARE(add->text(), QStringLiteral("0"));
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(159)});
    QCOMPARE(terms->count(), before);

    add->setText(QStringLiteral("45"));
    // A valid term is appended at the end of the list, and its box is emptied for the next entry.
    click(&dialog, "cmdAddPaymentTerms");
    QCOMPARE(items(terms).last(), QStringLiteral("45"));
    QCOMPARE(add->text(), QString());
    // Enter adds the terms typed, as in the other lists' boxes.
    QTest::keyClicks(add, QStringLiteral("50"));
    QTest::keyClick(add, Qt::Key_Return);
    QCOMPARE(items(terms).last(), QStringLiteral("50"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void tst_SettingsDialog::currencyCommands()
{
    frmOptions dialog;
    QComboBox* base = combo(&dialog, "cboBaseCurrency");
    QComboBox* reporting = combo(&dialog, "cboReportingCurrency");
    QComboBox* removal = combo(&dialog, "cboDeleteCurrency");
    // The reporting currency is changed before any addition, so the test can check that adding and
    // deleting keep it.
    reporting->setCurrentText(QStringLiteral("JPY (Japan Yen)"));
    const int count = removal->count();

    // Add with every currency box empty is refused with one message and buffers nothing.
    click(&dialog, "cmdAddCurrency");
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(613)});
    QCOMPARE(bufferRows(), 0);

    box(&dialog, "txtCurrencyCountry")->setText(QStringLiteral(" European "));
    box(&dialog, "txtCurrencyName")->setText(QStringLiteral("Euro"));
    box(&dialog, "txtCurrencyCode")->setText(QStringLiteral("EURO"));
    box(&dialog, "txtCurrencySymbol")->setText(QStringLiteral("€"));
    click(&dialog, "cmdAddCurrency");
    QCOMPARE(bufferRows(), 0); // a code is three characters, as documents read it

    // " European " is trimmed and joined with "Euro" into "European Euro", so the display name
    // becomes "EUN (European Euro)". It is appended at the same new last index in all three
    // combos, and none of their selections moves.
    box(&dialog, "txtCurrencyCode")->setText(QStringLiteral("EUN"));
    click(&dialog, "cmdAddCurrency");
    const QString added = QStringLiteral("EUN (European Euro)");
    for (QComboBox* c : {base, reporting, removal}) {
        QCOMPARE(c->count(), count + 1);
        QCOMPARE(c->itemText(count), added);
    }
    QCOMPARE(base->currentText(), QStringLiteral("USD (United States Dollar)"));
    QCOMPARE(reporting->currentText(), QStringLiteral("JPY (Japan Yen)"));
    QCOMPARE(box(&dialog, "txtCurrencyCountry")->text(), QString());
    // The single buffer row joins code, name, symbol and the action "Add" with '|'.
    QCOMPARE(rows(QStringLiteral("SELECT CurrencyCode || '|' || Currency || '|' || CurrencySymbol "
                                 "|| '|' || DatabaseAction FROM "
                                 "tblSettings_Currency_Double_Value_Buffer")),
             QStringList{"EUN|European Euro|€|Add"});

    // Deleting the base currency moves it to the first entry; the reporting one stays.
    removal->setCurrentText(QStringLiteral("USD (United States Dollar)"));
    // Deleting the base currency moves the base selection to index 0, and the removal combo also
    // returns to 0. The buffer now holds two rows, the addition and this deletion.
    click(&dialog, "cmdDeleteCurrency");
    QCOMPARE(base->currentIndex(), 0);
    QVERIFY(!items(base).contains(QStringLiteral("USD (United States Dollar)")));
    QCOMPARE(reporting->currentText(), QStringLiteral("JPY (Japan Yen)"));
    QCOMPARE(removal->currentIndex(), 0);
    QCOMPARE(bufferRows(), 2);

    // The last currency stays: every document needs one.
    while (removal->count() > 1)
        click(&dialog, "cmdDeleteCurrency");
    m_messages->clear();
    click(&dialog, "cmdDeleteCurrency");
    QCOMPARE(removal->count(), 1);
    QCOMPARE(m_messages->messageTexts().size(), 1);

    click(&dialog, "cmdOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // After OK only the remaining currency is stored, and it has become the base currency.
    QCOMPARE(currencies(), QStringList{removal->itemText(0)});
    QCOMPARE(stored("DefaultBaseCurrency").toString(), removal->itemText(0));
}

void tst_SettingsDialog::layoutDeletionCommand()
{
    // With only the default quotation layout present, Delete is refused with a message and nothing
    // is queued.
    frmOptions single;
    click(&single, "cmdDeleteQuotationPrintLayout");
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(607)});
    QVERIFY(single.layoutDeletionQueue().isEmpty());

    QVERIFY(addLayout(QStringLiteral("tblQuotationLayout"), QStringLiteral("Quotation"),
                      QStringLiteral("Second")));
    // A PO layout named like the quotation default shows that a deletion removes the name only
    // from its own table.
    QVERIFY(addLayout(QStringLiteral("tblPOLayout"), QStringLiteral("PO"),
                      QStringLiteral("Default Quotation Layout")));
    m_messages->clear();
    frmOptions dialog;
    QComboBox* layouts = combo(&dialog, "cboQuotationPrintLayoutName");
    QCOMPARE(items(layouts), QStringList({"Default Quotation Layout", "Second"}));
    QCOMPARE(layouts->currentIndex(), 0);
    click(&dialog, "cmdDeleteQuotationPrintLayout");
    // Deleting the selected first layout removes it from the combo and selects the next one. The
    // last layout left cannot be deleted, so the queue keeps one entry.
    QCOMPARE(items(layouts), QStringList{"Second"});
    QCOMPARE(layouts->currentText(), QStringLiteral("Second"));
    click(&dialog, "cmdDeleteQuotationPrintLayout");
    QCOMPARE(m_messages->messageTexts(), QStringList{MessageText(607)});
    QCOMPARE(dialog.layoutDeletionQueue().entries(), QStringList{"QNDefault Quotation Layout"});

    click(&dialog, "cmdOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // OK runs the queued deletion in tblQuotationLayout alone, leaves the PO row with the same
    // name, and makes the remaining layout the default both in storage and in OptionsRecord.
    QCOMPARE(layoutRows(QStringLiteral("tblQuotationLayout"),
                        QStringLiteral("Default Quotation Layout")),
             0);
    QCOMPARE(layoutRows(QStringLiteral("tblPOLayout"), QStringLiteral("Default Quotation Layout")),
             1);
    QCOMPARE(stored("DefaultQuotationLayoutName").toString(), QStringLiteral("Second"));
    QCOMPARE(OptionsRecord.DefaultQuotationLayoutName, QStringLiteral("Second"));
}

void tst_SettingsDialog::editLayoutRefillsTheList()
{
    // The editor saves a copy under a new name before it closes.
    QVariantMap handed;
    WindowRegistry::registerFactory(QStringLiteral("frmLayoutEditor"), [&handed] {
        auto* editor = new QDialog;
        QTimer::singleShot(0, editor, [editor, &handed] {
            // Every property the dialog passed to the editor is recorded, so the test can check
            // them after the click returns.
            for (const char* p :
                 {"mconLayoutTableConnection", "msLayoutTableName", "msLayoutBufferTableName",
                  "msLayoutType", "msPrintLayoutName", "msDefautPrintLayoutName"})
                handed.insert(QString::fromLatin1(p), editor->property(p));
            addLayout(editor->property("msLayoutTableName").toString(),
                      editor->property("msLayoutType").toString(), QStringLiteral("Copy"));
            editor->accept();
        });
        return editor;
    });
    // Two more invoice layouts are added and then queued for deletion, to show that refilling the
    // list after editing leaves the queued deletions out.
    QVERIFY(addLayout(QStringLiteral("tblInvoiceLayout"), QStringLiteral("Invoice"),
                      QStringLiteral("Second")));
    QVERIFY(addLayout(QStringLiteral("tblInvoiceLayout"), QStringLiteral("Invoice"),
                      QStringLiteral("Third")));

    frmOptions dialog;
    QComboBox* layouts = combo(&dialog, "cboInvoicePrintLayoutName");
    layouts->setCurrentText(QStringLiteral("Second"));
    click(&dialog, "cmdDeleteInvoicePrintLayout");
    layouts->setCurrentText(QStringLiteral("Third"));
    click(&dialog, "cmdDeleteInvoicePrintLayout");
    layouts->setCurrentText(QStringLiteral("Default Invoice Layout"));

    click(&dialog, "cmdEditInvoicePrintLayout");
    QCOMPARE(handed.value(QStringLiteral("msLayoutTableName")).toString(),
             QStringLiteral("tblInvoiceLayout"));
    QCOMPARE(handed.value(QStringLiteral("msLayoutBufferTableName")).toString(),
             QStringLiteral("tblLayoutBuffer"));
    QCOMPARE(handed.value(QStringLiteral("msLayoutType")).toString(), QStringLiteral("Invoice"));
    QCOMPARE(handed.value(QStringLiteral("msPrintLayoutName")).toString(),
             QStringLiteral("Default Invoice Layout"));
    QCOMPARE(handed.value(QStringLiteral("msDefautPrintLayoutName")).toString(),
             OptionsRecord.DefaultInvoiceLayoutName);
    QCOMPARE(handed.value(QStringLiteral("mconLayoutTableConnection")).toString(),
             AppGlobals::OptionsConnectionName);

    // The refilled list holds the default layout and the editor's new "Copy", but not the two
    // layouts queued for deletion, and the default stays selected.
    QCOMPARE(items(layouts), QStringList({"Default Invoice Layout", "Copy"}));
    QCOMPARE(layouts->currentText(), QStringLiteral("Default Invoice Layout"));
    WindowRegistry::registerFactory(QStringLiteral("frmLayoutEditor"), {});
}

void tst_SettingsDialog::logoCommands()
{
    // The logo path was set in init. No logo file exists until the first load, which the later
    // QFile::exists check relies on.
    const QString logo = AppGlobals::CompanyLogoPath;
    frmOptions dialog;

    // Cancelling the file dialog changes nothing and says nothing.
    click(&dialog, "cmdLoadCompanyLogoImage");
    // No answer is queued, so the file dialog counts as cancelled. Only its request with its title
    // is recorded: no message, and no logo is written.
    QCOMPARE(m_messages->requests(ScriptedMessageService::Kind::File).size(), 1);
    QCOMPARE(m_messages->requests(ScriptedMessageService::Kind::File).first().title,
             QStringLiteral("Load company logo image"));
    QVERIFY(m_messages->messageTexts().isEmpty());
    QVERIFY(!QFile::exists(logo));

    // Any proportions give a 100 x 100 bitmap at once.
    m_messages->fileAnswers << writePicture(m_db->programFolder() + QStringLiteral("/wide.png"),
                                            300, 100);
    click(&dialog, "cmdLoadCompanyLogoImage");
    // The 300 by 100 picture is stretched to 100 by 100 and written as a bitmap. Its yellow left
    // half now ends at x 50, so pixel 10 is yellow and pixel 90 is blue. The logo label then shows
    // a picture.
    QImage written(logo);
    QCOMPARE(written.size(), QSize(100, 100));
    QCOMPARE(QImageReader(logo).format(), QByteArray("bmp"));
    QCOMPARE(written.pixelColor(10, 50), QColor(Qt::yellow));
    QCOMPARE(written.pixelColor(90, 50), QColor(Qt::blue));
    QVERIFY(!child<QLabel>(&dialog, QStringLiteral("imgCompanyDisplayLogo"))->pixmap().isNull());

    // A file that holds no picture is refused and the logo stays.
    const QString text = m_db->programFolder() + QStringLiteral("/notes.bmp");
    QFile notes(text);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture");
    notes.close();
    m_messages->fileAnswers << text;
    click(&dialog, "cmdLoadCompanyLogoImage");
    // A file that holds no picture records one message and leaves the yellow-left logo in place.
    QCOMPARE(m_messages->messageTexts().size(), 1);
    QCOMPARE(QImage(logo).pixelColor(10, 50), QColor(Qt::yellow));

    // Clearing needs the blank logo; without it the logo stays and the user is told.
    click(&dialog, "cmdClearCompanyLogoImage");
    // Clearing without a blank logo file records a second message and keeps the old logo. Once a
    // 40 by 40 white blank is saved, clearing writes it out scaled to 100 by 100.
    QCOMPARE(m_messages->messageTexts().size(), 2);
    QCOMPARE(QImage(logo).pixelColor(10, 50), QColor(Qt::yellow));
    QImage blank(40, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(blank.save(AppGlobals::BlankCompanyLogoPath));
    click(&dialog, "cmdClearCompanyLogoImage");
    QCOMPARE(QImage(logo).size(), QSize(100, 100));
    QCOMPARE(QImage(logo).pixelColor(10, 50), QColor(Qt::white));

    // A full disk keeps the previous logo whole and says what could not be written.
    m_messages->fileAnswers << m_db->programFolder() + QStringLiteral("/wide.png");
    {
        // While full is in scope, writes of the logo fail as on a full disk. The third message
        // names the logo path in native separators, and the white logo stays whole.
        FileSizeLimit full(1000);
        click(&dialog, "cmdLoadCompanyLogoImage");
    }
    QCOMPARE(m_messages->messageTexts().size(), 3);
    QVERIFY2(m_messages->messageTexts().last().contains(QDir::toNativeSeparators(logo)),
             qPrintable(m_messages->messageTexts().last()));
    QCOMPARE(QImage(logo).size(), QSize(100, 100));
    QCOMPARE(QImage(logo).pixelColor(90, 50), QColor(Qt::white));
    // The pattern matches every file whose name starts with the logo's name. Only the logo itself
    // is found, so the failed write left no partial or side file beside it.
    QCOMPARE(QFileInfo(logo).dir().entryList({QFileInfo(logo).fileName() + "*"}, QDir::Files),
             QStringList{QFileInfo(logo).fileName()});

    // The logo was written at once: Cancel does not take it back.
    click(&dialog, "cmdCancel");
    // Cancel does not restore the yellow logo, because logo commands write the file immediately
    // rather than on save.
    QCOMPARE(QImage(logo).pixelColor(10, 50), QColor(Qt::white));
}

void tst_SettingsDialog::failedSaveSaysSoAndKeepsTheDialogOpen()
{
    // The trigger aborts every update of tblOptions, so saving fails partway through while the
    // dialog is still open.
    QVERIFY(optionsExec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblOptions "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    const QStringList methods = category("PaymentMethod");
    frmOptions dialog;
    box(&dialog, "txtCompanyName")->setText(QStringLiteral("New name"));
    box(&dialog, "txtAddPaymentMethod")->setText(QStringLiteral("Barter"));
    click(&dialog, "cmdAddPaymentMethod");

    click(&dialog, "cmdOK");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A failed save records one message saying the options could not be saved, keeps the dialog
    // open, and keeps both the stored values and OptionsRecord unchanged. The new payment method
    // is not kept in the main database either.
    QCOMPARE(m_messages->messageTexts().size(), 1);
    QVERIFY(m_messages->messageTexts().first().contains(QStringLiteral("could not be saved")));
    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("My Company"));
    QCOMPARE(category("PaymentMethod"), methods);
    QCOMPARE(OptionsRecord.CompanyName, QStringLiteral("My Company"));

    // Once the fault is gone the same dialog saves.
    QVERIFY(optionsExec(QStringLiteral("DROP TRIGGER refuse")));
    // The dialog still holds its pending edits, so the same OK saves both the name and Barter once
    // the trigger is dropped.
    click(&dialog, "cmdOK");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(stored("CompanyName").toString(), QStringLiteral("New name"));
    QCOMPARE(category("PaymentMethod").last(), QStringLiteral("Barter"));
}

ZAP_TEST_MAIN(tst_SettingsDialog)
#include "tst_SettingsDialog.moc"
