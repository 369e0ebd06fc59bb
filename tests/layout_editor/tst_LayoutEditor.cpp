/*
 * GUI tests of the layout editor window, each on fresh test databases through LayoutEditorFixture,
 * which init creates and cleanup destroys. A test opens the editor on the default invoice layout,
 * drives it with mouse clicks, keys, typed boxes, tool bar commands and the field chooser, and
 * then checks three places: the editor's canvas, the rows of tblInvoiceLayout read back with
 * rowsOf or storedLayout, and the invoice layout cache that printing reads. Message boxes go to a
 * scripted service that logs every message and answers yes/no questions from a queue the test
 * fills in beforehand, so refusals can be compared message by message.
 */
#include "LayoutControl.h"
#include "LayoutEditorFixture.h"
#include "MessageTable.h"
#include "PosixLocks.h"
#include "ProgramTestMain.h"
#include "frmFieldChooser.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Return is pressed after the text is set because the editor applies a box's value only on Return,
// as a user's Enter would.
void typeInto(frmLayoutEditor* editor, const char* box, const QString& text)
{
    auto* edit = editor->findChild<QLineEdit*>(QLatin1String(box));
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Returns -1 when the query fails, so a failure is never mistaken for a layout that has no rows.
int rowsOf(const QString& name, bool visibleOnly = false)
{
    QSqlQuery q(OptionsConnection());
    // The extra condition counts only rows whose object is shown, which matches the editor's
    // object list.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM tblInvoiceLayout WHERE LayoutName = ?") +
              (visibleOnly ? QStringLiteral(" AND DataFieldVisibility = 1") : QString()));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

bool execOptions(const QString& sql)
{
    QSqlQuery q(OptionsConnection());
    return q.exec(sql);
}

} // namespace

class tst_LayoutEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensTheDefaultInvoiceLayout();
    void opensTheDefaultInPlaceOfAMissingLayout();
    void movesAndSizesByKeyboardMouseAndBoxes();
    void hidesAndShowsThroughTheFieldChooser();
    void typingOnALabelChangesItsText();
    void savedChangesComeBackOnReload();
    void saveAsLeavesTheOriginalAsItWas();
    void refusedActionsSayWhy_data();
    void refusedActionsSayWhy();
    void failedSaveIsShownAndChangesNothing();
    void theObjectFollowsItsButtonHoweverPressed_data();
    void theObjectFollowsItsButtonHoweverPressed();
    void storedPicturesAreReadAsEveryPicture_data();
    void storedPicturesAreReadAsEveryPicture();

private:
    static frmLayoutEditor* open(const QString& name = kDefault)
    {
        return LayoutEditorFixture::open(name);
    }

    // Recreated in init, so each case gets new databases, an empty layout cache and a new message
    // log; resetting it in cleanup unloads every window.
    std::unique_ptr<LayoutEditorFixture> m_fixture;
    // Points into the fixture, so it is cleared in cleanup before the fixture that owns the
    // service is destroyed.
    ScriptedMessageService* m_messages = nullptr;
};

void tst_LayoutEditor::init()
{
    m_fixture = std::make_unique<LayoutEditorFixture>();
    // The database error text is shown when loading the settings fails, because no later check
    // could pass.
    QVERIFY2(m_fixture->ready, qPrintable(m_fixture->db.error()));
    m_messages = &m_fixture->messages;
    // A data field whose placeholder cannot be typed over, and a box.
    QVERIFY(
        execOptions(QStringLiteral("UPDATE tblInvoiceLayout SET DataFieldPrintOutName = "
                                   "'*Invoice ID' WHERE DataFieldInternalName = 'txtInvoiceID'")));
    // Adds a box, shpTotals, to the default layout's summary band; its band heights
    // "4920,240,2760,960" are the ones later tests read back.
    QVERIFY(execOptions(QStringLiteral(
        "INSERT INTO tblInvoiceLayout (LayoutName, LayoutType, PaperSize, ReportHeightProperty, "
        "DataFieldInternalName, DataFieldLocation, DataFieldPosition, DataFieldHeightWidth, "
        "DataFieldPictureFullPathAndFileName, DataFieldFontProperty, DataFieldBorder, "
        "DataFieldVisibility, DataFieldZOrder) VALUES ('Default Invoice Layout', 'Invoice', 'A4', "
        "'4920,240,2760,960', 'shpTotals', 'picReportSummary', '7700,100', '700,3800', 'n/a', "
        "'n/a', 1, 1, 1)")));
}

void tst_LayoutEditor::cleanup()
{
    m_messages = nullptr;
    m_fixture.reset();
}

void tst_LayoutEditor::opensTheDefaultInvoiceLayout()
{
    frmLayoutEditor* editor = open();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Layout Editor"));
    QCOMPARE(editor->findChild<QLineEdit*>("textLayoutName")->text(), kDefault);
    QCOMPARE(editor->findChild<QComboBox*>("cboPaperSize")->currentText(), QStringLiteral("A4"));
    const LayoutCanvas& canvas = editor->canvas();
    // The canvas holds one element per stored row, whether shown or hidden.
    QCOMPARE(int(canvas.elements().size()), rowsOf(kDefault));
    QCOMPARE(canvas.bandTag(0), QStringLiteral("O4920"));
    // The page: four bands one below the other, A4 wide.
    for (int i = 0; i < LayoutCanvas::BandCount; ++i) {
        LayoutBandWidget* band = bandOf(editor, i);
        QVERIFY(band);
        // Every band is as wide as 11905 twips converted to pixels.
        QCOMPARE(band->width(), LayoutBandWidget::toPixels(QPointF(11905, 0)).x());
        if (i > 0)
            QVERIFY(band->y() > bandOf(editor, i - 1)->geometry().bottom());
    }
    // Every visible object is listed once; hidden ones are not.
    auto* list = editor->findChild<QComboBox*>("cboControlName");
    QCOMPARE(list->count(), rowsOf(kDefault, true));
    // The display name puts a space before each capital of the printed name, so "InvoiceID" is
    // listed as "Invoice I D".
    QVERIFY(list->findText(QStringLiteral("Data Field - Invoice I D")) >= 0);
    QVERIFY(list->findText(QStringLiteral("Data Field - Product Details")) < 0);
    // The editor edits the very layout that printing takes from the cache.
    QCOMPARE(editor->mclsPrintLayout,
             InvoicePrintLayoutCollection().getPrintLayoutFromCollection(kDefault));
}

void tst_LayoutEditor::opensTheDefaultInPlaceOfAMissingLayout()
{
    frmLayoutEditor* editor = open(QStringLiteral("No Such Layout"));
    QCOMPARE(editor->findChild<QLineEdit*>("textLayoutName")->text(),
             QStringLiteral("No Such Layout"));
    // A missing name is filled from the default layout's objects while the name box keeps the name
    // asked for.
    QCOMPARE(int(editor->canvas().elements().size()), rowsOf(kDefault));
    // Saved under the name it was opened with, it gets rows of its own.
    editor->runCommand(QStringLiteral("save layout"));
    QVERIFY2(m_messages->log.isEmpty(), qPrintable(m_messages->messageTexts().join('\n')));
    QCOMPARE(rowsOf(QStringLiteral("No Such Layout")), rowsOf(kDefault));
}

void tst_LayoutEditor::movesAndSizesByKeyboardMouseAndBoxes()
{
    frmLayoutEditor* editor = open();
    const QString tag = QStringLiteral("lblInvoiceID"); // (7500, 1080), 1700 x 240
    clickObject(editor, tag);
    QCOMPARE(editor->canvas().selected(), tag);
    QCOMPARE(editor->findChild<QLineEdit*>("txtXCo")->text(), QStringLiteral("7500"));
    QCOMPARE(editor->findChild<QComboBox*>("cboControlName")->currentText(),
             QStringLiteral("Label - Invoice I D"));

    LayoutBandWidget* header = bandOf(editor, 0);
    QTest::keyClick(header, Qt::Key_Right);
    QTest::keyClick(header, Qt::Key_Down);
    const CanvasElement* e = editor->canvas().element(tag);
    // One key step each way: 7500 + 60 and 1080 + 60, both already on the grid.
    QCOMPARE(QPoint(e->x, e->y), QPoint(7560, 1140));
    QCOMPARE(editor->findChild<QLineEdit*>("txtYCo")->text(), QStringLiteral("1140"));

    // A drag 30 pixels left and 20 down moves it by 450 and 300 twips, snapped.
    const QPoint from = centreOf(e);
    QTest::mousePress(header, Qt::LeftButton, {}, from);
    QTest::mouseMove(header, from + QPoint(-15, 10));
    QTest::mouseRelease(header, Qt::LeftButton, {}, from + QPoint(-30, 20));
    e = editor->canvas().element(tag);
    QCOMPARE(QPoint(e->x, e->y), QPoint(LayoutCanvas::snap(7560 - 450, 60), 1440));

    command(editor, QStringLiteral("Widen Object"))->trigger();
    // 1700 + 60 = 1760 snaps down to 1740.
    QCOMPARE(editor->canvas().element(tag)->width, 1740);
    command(editor, QStringLiteral("Enlarge Object"))->trigger();
    // Enlarging adds 60 to the height exactly: 240 becomes 300.
    QCOMPARE(editor->canvas().element(tag)->height, 300);
    typeInto(editor, "txtWidth", QStringLiteral("2030"));
    // 2030 typed into the width box snaps down to 1980.
    QCOMPARE(editor->canvas().element(tag)->width, 1980);
    typeInto(editor, "txtXCo", QStringLiteral("3000"));
    QCOMPARE(editor->canvas().element(tag)->x, 3000);

    // Negative values without a message: a position goes to the band's
    // margin, a size that would be negative leaves the object as it is, and
    // the boxes show the object again.
    typeInto(editor, "txtXCo", QStringLiteral("-50"));
    typeInto(editor, "txtYCo", QStringLiteral("-50"));
    typeInto(editor, "txtWidth", QStringLiteral("-60"));
    typeInto(editor, "txtHeight", QStringLiteral("-30"));
    e = editor->canvas().element(tag);
    // Both positions go to the header's 240 margins, while the width -60 and the height -30 are
    // ignored.
    QCOMPARE(QRect(e->x, e->y, e->width, e->height), QRect(240, 240, 1980, 300));
    const QStringList shown = {editor->findChild<QLineEdit*>("txtXCo")->text(),
                               editor->findChild<QLineEdit*>("txtYCo")->text(),
                               editor->findChild<QLineEdit*>("txtWidth")->text(),
                               editor->findChild<QLineEdit*>("txtHeight")->text()};
    QCOMPARE(shown, (QStringList{"240", "240", "1980", "300"}));
    QVERIFY(m_messages->log.isEmpty());
}

void tst_LayoutEditor::hidesAndShowsThroughTheFieldChooser()
{
    frmLayoutEditor* editor = open();
    auto* list = editor->findChild<QComboBox*>("cboControlName");
    const int listed = list->count();
    clickObject(editor, QStringLiteral("txtOrderDate"));
    // Delete hides the object rather than removing it, so it can come back through the field
    // chooser.
    command(editor, QStringLiteral("Delete Object"))->trigger();
    QVERIFY(!editor->canvas().element("txtOrderDate")->visible);
    QCOMPARE(list->count(), listed - 1);
    QVERIFY(list->findText(QStringLiteral("Data Field - Order Date")) < 0);

    // The chooser is built on the editor and lists the editor's hidden objects.
    frmFieldChooser chooser(editor);
    auto* hidden = chooser.findChild<QListWidget*>("lstInvisibleLayoutControl");
    const auto found =
        hidden->findItems(QStringLiteral("Data Field - Order Date"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    hidden->setCurrentItem(found.first());
    // Adding shows the object again, selects it and takes it out of the chooser's hidden list.
    chooser.addChosenObject();
    QVERIFY(editor->canvas().element("txtOrderDate")->visible);
    QCOMPARE(editor->canvas().selected(), QStringLiteral("txtOrderDate"));
    QCOMPARE(list->count(), listed);
    QVERIFY(
        hidden->findItems(QStringLiteral("Data Field - Order Date"), Qt::MatchExactly).isEmpty());
    QVERIFY(m_messages->log.isEmpty());
}

void tst_LayoutEditor::typingOnALabelChangesItsText()
{
    frmLayoutEditor* editor = open();
    clickObject(editor, QStringLiteral("lblInvoiceID"));
    // Typing a character with a label selected opens the text box with that character added to the
    // label's text.
    QTest::keyClick(bandOf(editor, 0), 'X');
    auto* text = editor->findChild<QLineEdit*>("txtObjectText");
    QVERIFY(text->isVisible());
    QTest::keyClicks(text, QStringLiteral("Y"));
    QTest::keyClick(text, Qt::Key_Return);
    // Return applies the text and hides the box again.
    QVERIFY(!text->isVisible());
    // Both typed characters are added to the label's existing text.
    QCOMPARE(editor->canvas().element("lblInvoiceID")->text, QStringLiteral("Invoice No.:XY"));
    // The stored layout is untouched until it is saved.
    QCOMPARE(storedLayout(kDefault)->colLayoutControls.control("lblInvoiceID")->PrintOutName,
             QStringLiteral("Invoice No.:"));
}

void tst_LayoutEditor::savedChangesComeBackOnReload()
{
    frmLayoutEditor* editor = open();
    clickObject(editor, QStringLiteral("lblOrderDate"));
    QTest::keyClick(bandOf(editor, 0), Qt::Key_Left);
    command(editor, QStringLiteral("Bold"))->trigger();       // it was bold: now not
    command(editor, QStringLiteral("Align Left"))->trigger(); // left again: justified
    clickObject(editor, QStringLiteral("txtPrintDate"));
    command(editor, QStringLiteral("Delete Object"))->trigger();
    bandOf(editor, 2)->findChild<QToolButton*>("imgExtend")->click();
    bandOf(editor, 2)->findChild<QToolButton*>("imgTogglePanel")->click();
    // Kept to show the layout the editor had open before saving; the test does not read it.
    const std::shared_ptr<PrintLayout> opened = editor->mclsPrintLayout;

    command(editor, QStringLiteral("Save Layout"))->trigger();
    QVERIFY2(m_messages->log.isEmpty(), qPrintable(m_messages->messageTexts().join('\n')));
    QCOMPARE(editor->msPrintLayoutName, kDefault);
    QCOMPARE(rowsOf(kDefault), int(editor->canvas().elements().size()));

    const auto stored = storedLayout(kDefault);
    const auto date = stored->colLayoutControls.control("lblOrderDate");
    // The stored x is 60 less, from the single Left key, and y is unchanged.
    QCOMPARE(date->Co(), QStringLiteral("7440,1320"));
    // Bold is off, and the second Align Left turned the alignment into Justify, stored as code 4.
    QCOMPARE(date->FontProperty(), QStringLiteral("Arial,8.25,False,False,False,False,0,4"));
    QVERIFY(!stored->colLayoutControls.item("txtPrintDate")->Visible);
    // A closed band keeps its open height.
    QCOMPARE(stored->ReportHeightProperty(), QStringLiteral("4920,240,2820,960"));
    // The line's position is saved as it was loaded.
    QCOMPARE(stored->colLayoutControls.item("lne1")->Co(), QStringLiteral("600,2160"));
    // Printing takes the saved layout from the cache.
    QCOMPARE(InvoicePrintLayoutCollection().getPrintLayoutFromCollection(kDefault),
             editor->mclsPrintLayout);
    QVERIFY(!editor->mclsPrintLayout->colLayoutControls.item("txtPrintDate")->Visible);

    // A fresh editor on a fresh cache shows the saved state.
    WindowRegistry::unload(editor);
    InvoicePrintLayoutCollection().colPrintLayout.clear();
    frmLayoutEditor* again = open();
    QCOMPARE(again->canvas().element("lblOrderDate")->x, 7440);
    QCOMPARE(again->canvas().element("lblOrderDate")->align, CanvasElement::Align::Justify);
    QVERIFY(!again->canvas().element("txtPrintDate")->visible);
    // The reopened band shows the saved open height.
    QCOMPARE(again->canvas().band(2).openHeight, 2820);
    Q_UNUSED(opened);
}

void tst_LayoutEditor::saveAsLeavesTheOriginalAsItWas()
{
    frmLayoutEditor* editor = open();
    const std::shared_ptr<PrintLayout> original = editor->mclsPrintLayout;
    clickObject(editor, QStringLiteral("lblInvoiceID"));
    typeInto(editor, "txtXCo", QStringLiteral("6000"));
    // Quotes of both kinds are names like any other.
    const QString name = QStringLiteral("Mike's \"Best\" Layout");
    // Leading spaces are typed before the name and are not part of the saved name.
    editor->findChild<QLineEdit*>("textLayoutName")->setText(QStringLiteral("  ") + name);
    // The answer is queued before the save, which asks one yes/no question about the new name.
    m_messages->yesNoAnswers << true;
    command(editor, QStringLiteral("Save Layout"))->trigger();
    QCOMPARE(m_messages->log.size(), 1);
    QCOMPARE(m_messages->log.first().text, MessageTable::text(1205));
    QCOMPARE(m_messages->log.first().title, MessageTable::text(1206));

    QCOMPARE(editor->msPrintLayoutName, name);
    QCOMPARE(editor->mclsPrintLayout->LayoutName, name);
    // Save As makes a new layout object, so the one that was opened and the cache entry for it
    // keep the old values.
    QVERIFY(editor->mclsPrintLayout != original);
    QCOMPARE(rowsOf(name), rowsOf(kDefault));
    // The moved label is stored only under the new name; the default layout and the object opened
    // from it still hold 7500.
    QCOMPARE(storedLayout(name)->colLayoutControls.item("lblInvoiceID")->XCo, 6000);
    QCOMPARE(storedLayout(kDefault)->colLayoutControls.item("lblInvoiceID")->XCo, 7500);
    QCOMPARE(original->colLayoutControls.item("lblInvoiceID")->XCo, 7500);
    QCOMPARE(InvoicePrintLayoutCollection().getPrintLayoutFromCollection(kDefault), original);
    QCOMPARE(InvoicePrintLayoutCollection().getPrintLayoutFromCollection(name),
             editor->mclsPrintLayout);

    // Typing the new name in other capitals is a plain save of it: no question.
    m_messages->clear();
    // The typed name differs from the current one only in case, so the save asks no question and
    // the stored name keeps its earlier capitals.
    editor->findChild<QLineEdit*>("textLayoutName")->setText(name.toUpper());
    command(editor, QStringLiteral("Save Layout"))->trigger();
    QVERIFY(m_messages->log.isEmpty());
    QCOMPARE(editor->msPrintLayoutName, name);
}

void tst_LayoutEditor::refusedActionsSayWhy_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("messages");
    QTest::newRow("delete with nothing selected") << "delete" << QList<int>{1102};
    QTest::newRow("shorten with nothing selected") << "shorten" << QList<int>{1102};
    QTest::newRow("height box with nothing selected") << "height" << QList<int>{1102};
    QTest::newRow("letters in X") << "letters" << QList<int>{1208};
    QTest::newRow("typing on a data field") << "type on field" << QList<int>{1101};
    QTest::newRow("Ctrl+A on a data field") << "select all on field" << QList<int>{1101};
    QTest::newRow("border on a box") << "border on box" << QList<int>{1202};
    QTest::newRow("add with no entry chosen") << "add nothing" << QList<int>{1201};
    QTest::newRow("empty name") << "empty name" << QList<int>{1203};
    QTest::newRow("a tab in the name") << "tab in name" << QList<int>{1204};
    QTest::newRow("no to the new name") << "new name, no" << QList<int>{1205};
    QTest::newRow("no to overwriting") << "overwrite, no" << QList<int>{1205, 1207};
}

void tst_LayoutEditor::refusedActionsSayWhy()
{
    QFETCH(QString, action);
    QFETCH(QList<int>, messages);
    // Copies every default row under the name 'Other', so the overwrite case has a layout that
    // exists and whose rows can be counted.
    QVERIFY(execOptions(QStringLiteral(
        "INSERT INTO tblInvoiceLayout SELECT 'Other', LayoutType, PaperSize, "
        "ReportHeightProperty, DataFieldInternalName, DataFieldLocation, DataFieldPrintOutName, "
        "ShowCurrencySymbol, DataFieldPosition, DataFieldHeightWidth, "
        "DataFieldPictureFullPathAndFileName, DataFieldFontProperty, DataFieldBorder, "
        "DataFieldVisibility, DataFieldZOrder FROM tblInvoiceLayout "
        "WHERE LayoutName = 'Default Invoice Layout'")));
    frmLayoutEditor* editor = open();
    auto* name = editor->findChild<QLineEdit*>("textLayoutName");
    const int otherRows = rowsOf(QStringLiteral("Other"));
    // Two answers are queued: the overwrite case answers yes to the first question and no to the
    // second, and the other cases ask fewer or none.
    m_messages->yesNoAnswers << true << false;
    if (action == QLatin1String("delete"))
        command(editor, QStringLiteral("Delete Object"))->trigger();
    else if (action == QLatin1String("shorten"))
        command(editor, QStringLiteral("Shorten Object"))->trigger();
    else if (action == QLatin1String("height"))
        typeInto(editor, "txtHeight", QStringLiteral("300"));
    else if (action == QLatin1String("letters")) {
        clickObject(editor, QStringLiteral("lblInvoiceID"));
        typeInto(editor, "txtXCo", QStringLiteral("abc"));
        // The letters are refused, the object keeps its place and the box shows 7500 again.
        QCOMPARE(editor->canvas().element("lblInvoiceID")->x, 7500);
        QCOMPARE(editor->findChild<QLineEdit*>("txtXCo")->text(), QStringLiteral("7500"));
    } else if (action == QLatin1String("type on field") ||
               action == QLatin1String("select all on field")) {
        clickObject(editor, QStringLiteral("txtInvoiceID"));
        // A plain key press and Ctrl+A both count as typing on the data field; both must leave its
        // placeholder text as it was and keep the text box hidden.
        QTest::keyClick(bandOf(editor, 0), Qt::Key_A,
                        action == QLatin1String("type on field") ? Qt::NoModifier
                                                                 : Qt::ControlModifier);
        QCOMPARE(editor->canvas().element("txtInvoiceID")->text, QStringLiteral("*Invoice ID"));
        QVERIFY(!editor->findChild<QLineEdit*>("txtObjectText")->isVisible());
    } else if (action == QLatin1String("border on box")) {
        // The box lies behind the totals; the object list reaches it.
        editor->selectObject(QStringLiteral("shpTotals"));
        command(editor, QStringLiteral("Border"))->trigger();
        // The command stays checked, since a box's border cannot be turned off.
        QVERIFY(command(editor, QStringLiteral("Border"))->isChecked());
    } else if (action == QLatin1String("add nothing")) {
        frmFieldChooser chooser(editor);
        // Nothing is chosen in the hidden list, so the add is refused.
        chooser.addChosenObject();
    } else {
        if (action == QLatin1String("empty name"))
            name->setText(QStringLiteral("   "));
        else if (action == QLatin1String("tab in name"))
            name->setText(QStringLiteral("Bad\tName"));
        else if (action == QLatin1String("new name, no")) {
            // This case needs only one answer, a no to the question about a new name.
            m_messages->yesNoAnswers = {false};
            name->setText(QStringLiteral("Brand New"));
        } else
            name->setText(QStringLiteral("other"));
        clickObject(editor, QStringLiteral("lblInvoiceID"));
        // A move before saving gives the save something to write; the checks that follow show that
        // none of it reached the database.
        QTest::keyClick(bandOf(editor, 0), Qt::Key_Right);
        command(editor, QStringLiteral("Save Layout"))->trigger();
        QCOMPARE(editor->msPrintLayoutName, kDefault);
        QCOMPARE(storedLayout(kDefault)->colLayoutControls.item("lblInvoiceID")->XCo, 7500);
        QCOMPARE(rowsOf(QStringLiteral("Brand New")), 0);
        QCOMPARE(rowsOf(QStringLiteral("Other")), otherRows);
        QCOMPARE(storedLayout(QStringLiteral("Other"))->colLayoutControls.item("lblInvoiceID")->XCo,
                 7500);
    }
    // The messages are compared by text and in order, so an extra or missing message fails the row
    // as well.
    QStringList expected;
    for (int id : messages)
        expected << MessageTable::text(id);
    QStringList shown;
    for (const auto& request : m_messages->log)
        shown << request.text;
    QCOMPARE(shown, expected);
}

void tst_LayoutEditor::failedSaveIsShownAndChangesNothing()
{
    frmLayoutEditor* editor = open();
    clickObject(editor, QStringLiteral("lblInvoiceID"));
    QTest::keyClick(bandOf(editor, 0), Qt::Key_Right);
    const std::shared_ptr<PrintLayout> opened = editor->mclsPrintLayout;
    // The trigger makes every insert into the layout table fail with that text.
    QVERIFY(execOptions(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblInvoiceLayout "
                                       "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")));
    const int rows = rowsOf(kDefault);
    command(editor, QStringLiteral("Save Layout"))->trigger();
    QCOMPARE(m_messages->log.size(), 1);
    // The message reports the failure together with the database's own error text.
    QVERIFY(m_messages->log.first().text.contains(QStringLiteral("could not be saved")));
    QVERIFY(m_messages->log.first().text.contains(QStringLiteral("disk is full")));
    // The old rows are all there, and the editor still works on the layout it opened.
    QCOMPARE(rowsOf(kDefault), rows);
    QCOMPARE(editor->mclsPrintLayout, opened);
    QCOMPARE(opened->colLayoutControls.item("lblInvoiceID")->XCo, 7500);
    // The canvas keeps the unsaved move, while the layout object it was opened from still holds
    // the old x.
    QCOMPARE(editor->canvas().element("lblInvoiceID")->x, 7560);
}

// The style an object shows for a checkable command's button.
static bool styleOf(const CanvasElement* e, const QString& command)
{
    using Align = CanvasElement::Align;
    // Alignment buttons are checked only for their own alignment; a name not in the table gives
    // false.
    const QHash<QString, bool> styles = {{"Bold", e->bold},
                                         {"Italic", e->italic},
                                         {"Underline", e->underline},
                                         {"Strike Out", e->strikeOut},
                                         {"Border", e->border},
                                         {"Show Currency Symbol", e->showCurrencySymbol},
                                         {"Center", e->align == Align::Center},
                                         {"Align Right", e->align == Align::Right},
                                         {"Justify", e->align == Align::Justify}};
    return styles.value(command);
}

void tst_LayoutEditor::theObjectFollowsItsButtonHoweverPressed_data()
{
    QTest::addColumn<QString>("commandText");
    for (const char* c : {"Bold", "Italic", "Underline", "Strike Out", "Border",
                          "Show Currency Symbol", "Center", "Align Right", "Justify"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// An accessibility client's toggle and press, a click and the keyboard's
// trigger all change the object, and the button shows what the object has.
void tst_LayoutEditor::theObjectFollowsItsButtonHoweverPressed()
{
    QFETCH(QString, commandText);
    frmLayoutEditor* editor = open();
    clickObject(editor, QStringLiteral("txtInvoiceID"));
    const CanvasElement* e = editor->canvas().element(QStringLiteral("txtInvoiceID"));
    QAction* action = command(editor, commandText);
    auto* button = qobject_cast<QToolButton*>(
        editor->findChild<QToolBar*>("ctbToolBar")->widgetForAction(action));
    QVERIFY(button);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible && accessible->actionInterface());
    QAccessibleActionInterface* actions = accessible->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));

    // Four different ways of pressing the same button; each one must flip the style once, with no
    // double toggle and no missed update.
    const std::function<void()> presses[] = {
        [&] { actions->doAction(QAccessibleActionInterface::toggleAction()); },
        [&] { actions->doAction(QAccessibleActionInterface::pressAction()); },
        [&] { QTest::mouseClick(button, Qt::LeftButton); }, [&] { action->trigger(); }};
    // The starting style is read from the object, so the test holds whatever the default layout
    // stores for that field.
    bool expected = styleOf(e, commandText);
    for (const auto& press : presses) {
        press();
        expected = !expected;
        QCOMPARE(styleOf(e, commandText), expected);
        // After each press, the button and the action must both show the object's new state.
        QCOMPARE(button->isChecked(), expected);
        QCOMPARE(action->isChecked(), expected);
    }
    QVERIFY2(m_messages->log.isEmpty(), qPrintable(m_messages->messageTexts().join('\n')));
}

void tst_LayoutEditor::storedPicturesAreReadAsEveryPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("a picture") << "picture" << true;
    QTest::newRow("the business database") << "books" << false;
    QTest::newRow("the settings database's shared memory") << "shared memory" << false;
}

// The pictures that a stored layout names are read as every picture file is read: a database
// that the program has open never is, since closing it again would drop SQLite's locks on it.
void tst_LayoutEditor::storedPicturesAreReadAsEveryPicture()
{
    QFETCH(QString, picture);
    QFETCH(bool, drawn);
    const DataTestDatabases& db = m_fixture->db;
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString redPath = db.programFolder() + QStringLiteral("/red.png");
    QVERIFY(red.save(redPath));
    // The logo is pointed at a real picture, at the business database, or at the settings
    // database's shared-memory file.
    const QMap<QString, QString> paths{
        {"picture", redPath},
        {"books", db.main().databaseName()},
        {"shared memory", db.options().databaseName() + QStringLiteral("-shm")}};
    QSqlQuery named(OptionsConnection());
    named.prepare(QStringLiteral("UPDATE tblInvoiceLayout SET DataFieldPictureFullPathAndFileName "
                                 "= ? WHERE DataFieldInternalName = 'picCompanyLogo'"));
    named.addBindValue(paths.value(picture));
    // At least one row must have changed, or the layout would keep its own picture and the test
    // would prove nothing.
    QVERIFY(named.exec() && named.numRowsAffected() > 0);
    const QStringList books =
        PosixLocks::withJournals({db.main().databaseName(), db.options().databaseName()});
    // The witnesses are set up before the editor opens, so a lock dropped while the layout is
    // loaded is caught.
    const PosixLocks::Witnesses witnesses(books);
    QCOMPARE(witnesses.watched(), books);

    frmLayoutEditor* editor = open();
    const CanvasElement* logo = editor->canvas().element(QStringLiteral("picCompanyLogo"));
    QVERIFY(logo && logo->visible);
    // The path is kept on the element as stored, whether or not the file could be drawn.
    QCOMPARE(logo->picturePath, paths.value(picture));
    const QImage header = bandOf(editor, logo->band)->grab().toImage();
    // Only the real picture paints red at the logo's centre; the database files must not be drawn
    // as pictures.
    QCOMPARE(header.pixelColor(centreOf(logo)) == QColor(Qt::red), drawn);
    QCOMPARE(witnesses.dropped(), QStringList());
}

ZAP_TEST_MAIN(tst_LayoutEditor)
#include "tst_LayoutEditor.moc"
