/*
 * Qt Test cases for the customer and salesperson record pickers, which are both built from a
 * PickerDefinition looked up in RecordPickers. A PickerFixture on top of ContactRecordFixture
 * picks the definition from a data row's name and registers the pickers. It inserts rows into that
 * kind's table and creates picker windows through WindowRegistry, stepping them through
 * setCurrentKey, loadPicker and activatePicker as a modal display would. Tests that go through a
 * blocking modal call first queue their actions with whenShown, so the actions run inside that
 * call's event loop. Results are read back as the returned key, the current row, the IDs shown and
 * the messages recorded by the fixture's scripted message service.
 */
#include "ContactRecordFixture.h"
#include "CustomerAndSalesPersonPickers.h"
#include "DataControl.h"
#include "ListRecordSources.h"
#include "RecordPickers.h"
#include "SpokenWords.h"
#include "frmCustomerEntryModifier.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Kind = PickerDefinition;

// Any name other than "customer" yields the salesperson definition. choose() tells the kinds apart
// by the address of the reference returned here.
const Kind& kindNamed(const QString& name)
{
    return name == QLatin1String("customer") ? RecordPickers::customer()
                                             : RecordPickers::salesPerson();
}

struct PickerFixture : ContactRecordFixture
{
    // Held by reference; every table, field, window and command name the fixture and the tests use
    // is read from it.
    const Kind& kind;

    explicit PickerFixture(const QString& kindName) : kind(kindNamed(kindName))
    {
        // Runs in the constructor, so it comes before any picker is created by name in make() or
        // opened through choose().
        RegisterCustomerAndSalesPersonPickers();
    }

    // A record with an ID, a first name and a last name; its key.
    QString add(const QString& id, const QVariant& first, const QString& last = QString()) const
    {
        // The first name is a QVariant so that a test can store a null first name; the last name
        // defaults to an empty string rather than null.
        db.exec(QStringLiteral("INSERT INTO %1 (%2, FirstName, LastName) VALUES (?, ?, ?)")
                    .arg(kind.table, kind.idField),
                {id, first, last});
        // The new record's key is taken as the largest key in the table. For example, adding A3,
        // A1 and A2 returns keys in that insertion order, whatever order the IDs sort in.
        return db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(kind.keyField, kind.table))
            .toString();
    }

    // Turns an ID into its key, so that tests can state expectations in IDs and compare keys.
    QString keyOf(const QString& id) const
    {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(kind.keyField, kind.table, kind.idField),
                    {id})
            .toString();
    }

    // The unique_ptr takes ownership, so each picker is deleted when the test's pointer goes out
    // of scope; the cast gives null if the created window is not a PickerWindow.
    std::unique_ptr<PickerWindow> make() const
    {
        return std::unique_ptr<PickerWindow>(
            qobject_cast<PickerWindow*>(WindowRegistry::create(kind.windowName)));
    }

    // A picker as it stands when its modal display begins, started on key.
    std::unique_ptr<PickerWindow> started(const QString& key = QString()) const
    {
        // No modal display is involved, so a test can inspect the picker directly after these
        // steps.
        auto picker = make();
        // The key is set before loading, which lets the load place the starting row on that
        // record.
        picker->setCurrentKey(key);
        picker->loadPicker();
        picker->activatePicker();
        return picker;
    }

    QString choose(QWidget* opener, const QString& key) const
    {
        // Compares addresses, not contents, against the customer definition; anything else goes to
        // the salesperson call.
        return &kind == &RecordPickers::customer() ? ChooseCustomer(opener, key)
                                                   : ChooseSalesPerson(opener, key);
    }
};

// Column 1 of each record is compared against IDs in the tests, so it lists the IDs in the order
// shown.
QStringList shownIds(const PickerWindow& picker)
{
    QStringList ids;
    const DataControl* rows = picker.dataControl();
    for (int r = 0; r < rows->recordCount(); ++r)
        ids << rows->text(r, 1);
    return ids;
}

QString currentId(const PickerWindow& picker)
{
    // Gives an empty string when no row is current (row -1), which the tests compare against a
    // null QString.
    return picker.currentRow() < 0 ? QString() : picker.dataControl()->text(picker.currentRow(), 1);
}

// Runs act on the newest loaded window of that name once the event loop of a
// modal display is running; a window that never came closes the modal one,
// so that the test fails instead of hanging.
void whenShown(const QString& windowName, std::function<void(QWidget*)> act)
{
    // A zero-delay timer fires on the next event loop pass, which is the modal loop started by the
    // blocking call made right after whenShown.
    QTimer::singleShot(0, [windowName, act] {
        // Starts from the first window (null when there is none), then the loop leaves the last
        // one listed, taken as the newest.
        QWidget* window = WindowRegistry::windowsNamed(windowName).value(0);
        for (QWidget* w : WindowRegistry::windowsNamed(windowName))
            window = w;
        if (!window || !window->isVisible()) {
            qWarning("%s was not shown", qPrintable(windowName));
            // Closing the modal window ends the blocking call, so the test goes on to fail its
            // checks.
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        act(window);
    });
}

// Fills the first name and ID boxes of a record window; the recipient first name is filled only
// where the window has that box.
void fillRequired(QWidget* window, const QString& first, const QString& id, const QString& idBox)
{
    type(window, "txtFirstName", first);
    type(window, idBox, id);
    if (box(window, "txtRecipientFirstName"))
        type(window, "txtRecipientFirstName", first);
}

QString idBoxOf(const Kind& kind)
{
    // For example, an idField of "SalesPersonID" gives the box name "txtSalesPersonID".
    return QStringLiteral("txt") + kind.idField;
}

// Stands in for the advanced search window: it binds the opener's data
// control, found by handle and name as the real one does, to one first name.
class NarrowingSearch : public QDialog
{
public:
    // The handle property name, data control name, table and first name are all given by the test;
    // the dialog uses them when it is shown.
    NarrowingSearch(QString handleMember, QString dataControl, QString table, QString first)
        : m_handleMember(std::move(handleMember)), m_dataControl(std::move(dataControl)),
          m_table(std::move(table)), m_first(std::move(first))
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Reads the opener's handle from this dialog's dynamic property named by m_handleMember,
        // so the picker must set that property before showing it.
        QWidget* opener = GetFormByHandle(property(m_handleMember.toLatin1()).toInt());
        // When no opener or data control is found, the list is left as it is and the dialog still
        // closes.
        if (auto* rows = opener ? opener->findChild<DataControl*>(m_dataControl) : nullptr)
            SetAdodcFilteredRecordSource(*rows, AppGlobals::DatabaseFileName, m_table, "FirstName",
                                         m_first, "FirstName", "=");
        // Accepting is queued until after the show completes, so the dialog closes on its own and
        // control returns to the picker.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QString m_handleMember;
    QString m_dataControl;
    QString m_table;
    QString m_first;
};

// Two data rows, one per kind, for the tests that run the same checks on both pickers.
void addKinds()
{
    QTest::addColumn<QString>("kindName");
    QTest::newRow("customer") << "customer";
    QTest::newRow("salesperson") << "salesperson";
}

} // namespace

class TestCustomerPickers : public QObject
{
    Q_OBJECT

private slots:
    void thePresetKeyIsTheStartingRow_data() { addKinds(); }
    void thePresetKeyIsTheStartingRow()
    {
        QFETCH(QString, kindName);
        PickerFixture f(kindName);
        // Inserted as Zoe, Mia, Al, so the first-name order A2, A1, A3 differs from both the
        // insertion order and the ID order.
        f.add("A3", "Zoe");
        const QString mid = f.add("A1", "Mia");
        f.add("A2", "Al");

        // mid is the key of A1 (Mia), the middle row once the rows are sorted by first name.
        const auto picker = f.started(mid);
        QCOMPARE(picker->objectName(), f.kind.windowName);
        QCOMPARE(picker->windowTitle(), f.kind.caption);
        QCOMPARE(picker->titleLabel()->palette().color(QPalette::Window), f.kind.titleColor);
        QVERIFY(picker->findChild<QPushButton*>(f.kind.selectButton));
        QVERIFY(picker->findChild<DataControl*>(f.kind.dataControl));
        QCOMPARE(picker->searchBox()->objectName(), f.kind.search.box);
        QCOMPARE(picker->searchBox()->selectedText(),
                 QStringLiteral(" Type First Name and press Enter"));
        // The second sort choice of the shipped list.
        QCOMPARE(picker->sortBox()->currentText(), QStringLiteral("First Name"));
        // The sort box stands on the title band, where it can be seen and clicked.
        QCOMPARE(picker->childAt(picker->sortBox()->geometry().center()), picker->sortBox());
        // Al, Mia, Zoe: sorted by first name, the starting sort choice.
        QCOMPARE(shownIds(*picker), (QStringList{"A2", "A1", "A3"}));
        QCOMPARE(currentId(*picker), QStringLiteral("A1"));
        // Exactly one grid row is selected, the one on the preset record.
        QCOMPARE(picker->grid()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(picker->currentKey(), mid);

        // Only the columns of the kind show, under their captions and widths.
        QStringList shown;
        const Kind& k = f.kind;
        // Walks every field of the data control; hidden columns are skipped and each visible
        // caption must match a column of the kind with the same width.
        for (int c = 0; c < picker->dataControl()->fieldNames().size(); ++c) {
            if (picker->grid()->isColumnHidden(c))
                continue;
            const QString caption =
                picker->dataControl()->model()->headerData(c, Qt::Horizontal).toString();
            shown << caption;
            const auto column = std::find_if(
                k.columns.begin(), k.columns.end(),
                [&](const PickerDefinition::Column& e) { return e.caption == caption; });
            QVERIFY(column != k.columns.end());
            QCOMPARE(picker->grid()->columnWidth(c), column->width);
        }
        // Six visible columns, each found among the kind's column definitions.
        QCOMPARE(shown.size(), 6);

        // No key, or the key of a record that is gone, starts on the first row
        // and chooses nothing.
        f.db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.table, k.keyField), {mid});
        // Three cases: a null key, the key of the just-deleted Mia, and a string that is no key.
        // All three start on A2 (Al), the first row by first name.
        for (const QString& key : {QString(), mid, QStringLiteral("not a key")}) {
            const auto again = f.started(key);
            QCOMPARE(currentId(*again), QStringLiteral("A2"));
            QCOMPARE(again->currentKey(), QString());
        }
    }

    void aColumnNarrowsBeyondSeventeenRows_data()
    {
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("wide");
        QTest::addColumn<int>("narrow");
        // With 17 records the column keeps its wide width; an 18th record brings it to the narrow
        // one (201 to 184 for customers, 110 to 95 for salespersons).
        QTest::newRow("customer company") << "customer"
                                          << "CompanyName" << 201 << 184;
        QTest::newRow("salesperson ID") << "salesperson"
                                        << "SalesPersonID" << 110 << 95;
    }
    void aColumnNarrowsBeyondSeventeenRows()
    {
        QFETCH(QString, kindName);
        QFETCH(QString, field);
        QFETCH(int, wide);
        QFETCH(int, narrow);
        PickerFixture f(kindName);
        for (int i = 1; i <= 17; ++i)
            f.add(QStringLiteral("A%1").arg(i), QStringLiteral("Name %1").arg(i));
        // Each call starts a fresh picker, so the width reflects the row count at load time.
        const auto width = [&f, &field] {
            const auto picker = f.started();
            return picker->grid()->columnWidth(
                int(picker->dataControl()->fieldNames().indexOf(field)));
        };
        QCOMPARE(width(), wide);
        f.add("A18", "Name 18");
        QCOMPARE(width(), narrow);
    }

    // Through the editors' call, shown modal: what comes back.
    void theResultDependsOnHowThePickerCloses_data()
    {
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expectedId");
        // With no preset, Select returns the first row; first names Ann, Bob, Cy sort in the same
        // order as A1, A2, A3.
        QTest::newRow("select untouched, no preset") << "customer"
                                                     << ""
                                                     << "select"
                                                     << "A1";
        QTest::newRow("select untouched, preset") << "customer"
                                                  << "A3"
                                                  << "select"
                                                  << "A3";
        // "click 1" selects grid row 1, which is A2, overriding the preset A3.
        QTest::newRow("select a clicked row") << "customer"
                                              << "A3"
                                              << "click 1"
                                              << "A2";
        QTest::newRow("select after Down") << "salesperson"
                                           << "A1"
                                           << "down"
                                           << "A2";
        // Return opens the record window instead of choosing; Select is clicked afterwards, so the
        // first row A1 comes back.
        QTest::newRow("Enter in the grid does not choose") << "salesperson"
                                                           << ""
                                                           << "enter"
                                                           << "A1";
        // The last three rows move to row 1 first, so an empty result shows that the move is
        // discarded.
        QTest::newRow("cancel after moving") << "customer"
                                             << "A1"
                                             << "cancel"
                                             << "";
        QTest::newRow("escape") << "salesperson"
                                << "A1"
                                << "escape"
                                << "";
        QTest::newRow("title-bar close") << "customer"
                                         << "A1"
                                         << "close"
                                         << "";
    }
    void theResultDependsOnHowThePickerCloses()
    {
        QFETCH(QString, kindName);
        QFETCH(QString, preset);
        QFETCH(QString, how);
        QFETCH(QString, expectedId);
        PickerFixture f(kindName);
        f.add("A1", "Ann");
        f.add("A2", "Bob");
        f.add("A3", "Cy");
        // The opener is registered under the invoice editor's name, and its handle must reach the
        // picker's mlInvoiceEntryModifierHandle property.
        auto* opener = new QWidget;
        const int openerHandle = WindowRegistry::registerWindow(opener, "frmInvoiceEntryModifier");

        QVariantMap seen;
        // Everything is captured by reference; the lambda runs inside the modal loop of choose()
        // below, while these locals still exist.
        whenShown(f.kind.windowName, [&](QWidget* w) {
            auto* picker = qobject_cast<PickerWindow*>(w);
            seen["handle"] = picker->property("mlInvoiceEntryModifierHandle");
            seen["action"] = picker->property(f.kind.actionMember.toLatin1());
            seen["modal"] = picker->isModal();
            seen["startsInSearch"] = picker->focusWidget() == picker->searchBox();
            if (how.startsWith("click")) {
                // mid(6) drops the "click " prefix, leaving the row number.
                picker->grid()->selectRow(how.mid(6).toInt());
            } else if (how == "down") {
                QTest::keyClick(picker->grid(), Qt::Key_Down);
            } else if (how == "enter") {
                // The record window opens in edit mode; closing it keeps the row.
                whenShown(f.kind.recordWindow, [&](QWidget* record) {
                    seen["recordAction"] = record->property(f.kind.actionMember.toLatin1());
                    record->close();
                });
                QTest::keyClick(picker->grid(), Qt::Key_Return);
            } else if (how == "cancel" || how == "escape" || how == "close") {
                picker->grid()->selectRow(1);
                if (how == "cancel")
                    picker->findChild<QPushButton*>("cmdCancel")->click();
                else if (how == "escape")
                    QTest::keyClick(picker, Qt::Key_Escape);
                else
                    picker->close();
                // These ways close the picker without Select, so the Select click below is
                // skipped.
                return;
            }
            // Reached for select, click, down and enter; the Select button closes the picker with
            // the current row.
            picker->findChild<QPushButton*>(f.kind.selectButton)->click();
        });
        // An empty preset passes a null key; otherwise the preset ID is turned into its key.
        const QString key = f.choose(opener, preset.isEmpty() ? QString() : f.keyOf(preset));

        QCOMPARE(key, expectedId.isEmpty() ? QString() : f.keyOf(expectedId));
        QCOMPARE(seen["handle"].toInt(), openerHandle);
        QCOMPARE(seen["action"].toString(), f.kind.actionPrefix + "Select");
        QVERIFY(seen["modal"].toBool());
        QVERIFY(seen["startsInSearch"].toBool());
        if (how == "enter")
            QCOMPARE(seen["recordAction"].toString(), f.kind.actionPrefix + "Edit");
        // The picker is unloaded once the choice is read.
        QCOMPARE(WindowRegistry::windowsNamed(f.kind.windowName).size(), 0);
        // The opener was created with new and has no parent, so it is freed here by hand.
        delete opener;
    }

    void theQuickSearchFindsFirstNamesContainingTheText()
    {
        PickerFixture f("customer");
        // Double quotes and an apostrophe in the name check that the search text is quoted
        // correctly in the filter.
        const QString quoted = f.add("A1", "Jo \"JJ\" O'Neil");
        f.add("A2", "Joanna");
        f.add("A3", "100% Ann");
        // A null first name: this record is counted when the list is unfiltered but found by no
        // search, not even an empty one.
        f.add("A4", QVariant());
        f.add("A5", "Cy 10");
        const auto picker = f.started();
        QCOMPARE(picker->dataControl()->recordCount(), 5);

        // The text stays selected after each search, to be typed over.
        bool textSelected = true;
        const auto search = [&picker, &textSelected](const QString& text) {
            picker->searchBox()->setText(text);
            QTest::keyClick(picker->searchBox(), Qt::Key_Return);
            textSelected = textSelected && picker->searchBox()->selectedText() == text;
            return shownIds(*picker);
        };
        // " jo " finds "Jo ..." and "Joanna", so surrounding spaces are dropped and case is
        // ignored. The space after "Jo" sorts before "a", which puts A1 first.
        QCOMPARE(search(" jo "), (QStringList{"A1", "A2"}));
        QCOMPARE(search("\"JJ\" O'"), QStringList{"A1"});
        QCOMPARE(search("0%"), (QStringList{"A3", "A5"})); // % is any run
        QCOMPARE(search("anna"), QStringList{"A2"});
        // Any part of the name; an empty text lists every record with a first name.
        QCOMPARE(search(""), (QStringList{"A3", "A5", "A1", "A2"}));
        QVERIFY(textSelected);

        // Row 2 of the list just shown is A1, whose key is quoted.
        picker->chooseRow(2);
        QCOMPARE(picker->currentKey(), quoted);
        // The untouched prompt is searched as typed; Select in an empty list
        // keeps the record chosen before.
        QCOMPARE(search(" Type First Name and press Enter"), QStringList());
        picker->selectRecord();
        QCOMPARE(picker->currentKey(), quoted);

        // Clearing the search shows every record again, on the chosen one.
        picker->processToolBarCommand("CLEAR SEARCH RESULTS");
        QCOMPARE(picker->dataControl()->recordCount(), 5);
        QCOMPARE(currentId(*picker), QStringLiteral("A1"));
        QCOMPARE(picker->searchBox()->selectedText(),
                 QStringLiteral(" Type First Name and press Enter"));
        // None of the searches, including the one that found nothing, raised a message.
        QCOMPARE(f.messages.log.size(), 0);
    }

    void aSortChoiceOrdersTheRowsAndKeepsTheRow()
    {
        PickerFixture f("salesperson");
        // Last names Zulu, Alpha and Mike give A2, A3, A1 in last-name order, unlike the ID and
        // first-name orders.
        f.add("A1", "Ann", "Zulu");
        f.add("A2", "Bob", "Alpha");
        f.add("A3", "Cy", "Mike");
        const auto picker = f.started();
        picker->chooseRow(1);
        QCOMPARE(currentId(*picker), QStringLiteral("A2"));

        picker->sortBox()->setCurrentIndex(picker->sortBox()->findText("Last Name"));
        // Changing the sort box alone does not reorder the rows; sortOrderClicked applies the
        // choice.
        picker->sortOrderClicked();
        QCOMPARE(shownIds(*picker), (QStringList{"A2", "A3", "A1"}));
        QCOMPARE(currentId(*picker), QStringLiteral("A2"));

        picker->sortBox()->setCurrentIndex(picker->sortBox()->findText("Salesperson ID"));
        picker->sortOrderClicked();
        QCOMPARE(shownIds(*picker), (QStringList{"A1", "A2", "A3"}));
        // Row 1 under ID order is again A2, so the current record follows each re-sort.
        QCOMPARE(picker->currentRow(), 1);
    }

    void rowCommandsNeedRowsAndACurrentRow_data()
    {
        QTest::addColumn<QString>("kindName");
        QTest::addColumn<QStringList>("empty");
        QTest::addColumn<QStringList>("noRow");
        // On an empty list, open, copy and delete each give the same "contains no" message, hence
        // three copies.
        QTest::newRow("customer") << "customer"
                                  << QStringList(3,
                                                 "The customer list contains no customer profile.")
                                  << QStringList{"Please select a customer's profile to edit.",
                                                 "Please select a customer's profile to copy.",
                                                 "Please select a customer's profile to delete."};
        QTest::newRow("salesperson")
            << "salesperson"
            << QStringList(3, "The salesperson list contains no salesperson profile.")
            << QStringList{"Please select a salesperson's profile to edit.",
                           "Please select a salesperson's profile to copy.",
                           "Please select a salesperson's profile to delete."};
    }
    void rowCommandsNeedRowsAndACurrentRow()
    {
        QFETCH(QString, kindName);
        QFETCH(QStringList, empty);
        QFETCH(QStringList, noRow);
        PickerFixture f(kindName);
        // Clears earlier messages, then runs open, copy and delete in that order and returns the
        // texts they raised.
        const auto commands = [&f](PickerWindow& picker) {
            f.messages.clear();
            picker.processToolBarCommand(f.kind.commands.open);
            picker.processToolBarCommand(f.kind.commands.copy);
            picker.processToolBarCommand(f.kind.commands.remove);
            return f.messages.messageTexts();
        };
        // The temporary picker from started() lives until the end of this full expression, so
        // commands runs on a live window.
        QCOMPARE(commands(*f.started()), empty);

        // A search whose rows leave out the chosen record leaves no row current.
        const QString ann = f.add("A1", "Ann");
        f.add("A2", "Bob");
        const Kind& k = f.kind;
        // Advanced Search will now create a NarrowingSearch that filters the list down to Bob,
        // leaving out the chosen Ann.
        WindowRegistry::registerFactory(k.searchWindow, [&k] {
            return new NarrowingSearch(k.searchHandleMember, k.dataControl, k.table, "Bob");
        });
        const auto picker = f.started(ann);
        QVERIFY(picker->toolBar()->findChild<QAction*>("Advanced Search")->isEnabled());
        picker->processToolBarCommand("Advanced Search");
        QCOMPARE(shownIds(*picker), QStringList{"A2"});
        // Ann, the preset record, is no longer in the list, so no row is current.
        QCOMPARE(picker->currentRow(), -1);
        QCOMPARE(commands(*picker), noRow);
        // Neither refused delete removed a record.
        QCOMPARE(f.count(k.table), 2);
        // Select then keeps the record chosen before.
        picker->selectRecord();
        QCOMPARE(picker->currentKey(), ann);
    }

    void recordWindowsOpenedFromThePickerReportTheirRecord_data() { addKinds(); }
    void recordWindowsOpenedFromThePickerReportTheirRecord()
    {
        QFETCH(QString, kindName);
        PickerFixture f(kindName);
        const Kind& k = f.kind;
        f.add("A1", "Ann");
        const QString bob = f.add("A2", "Bob");
        const auto picker = f.started();
        picker->chooseRow(1);

        // A new record closed without saving: the row the user was on stays.
        int openerHandleSeen = 0;
        whenShown(k.recordWindow, [&](QWidget* w) {
            openerHandleSeen = qobject_cast<RecordWindow*>(w)->listHandle();
            QVERIFY(w->isModal());
            // A No answer is queued before the unsaved new record window is closed.
            f.messages.yesNoAnswers << false;
            w->close();
        });
        picker->processToolBarCommand(k.commands.newRecord);
        // The record window was given the picker's own handle as its list handle.
        QCOMPARE(openerHandleSeen, picker->handle());
        QCOMPARE(currentId(*picker), QStringLiteral("A2"));
        QCOMPARE(picker->currentKey(), bob);

        // A new record saved becomes the current row and the choice.
        whenShown(k.recordWindow, [&](QWidget* w) {
            // Abe sorts before Ann and Bob, so the saved record becomes the first row.
            fillRequired(w, "Abe", "A0", idBoxOf(k));
            qobject_cast<RecordWindow*>(w)->menuItemChosen("Save and Close");
        });
        picker->processNewRecordCommand();
        QCOMPARE(f.messages.messageTexts(), QStringList());
        QCOMPARE(shownIds(*picker), (QStringList{"A0", "A1", "A2"}));
        QCOMPARE(currentId(*picker), QStringLiteral("A0"));
        QCOMPARE(picker->currentKey(), f.keyOf("A0"));

        // An edit that moves the record in the sort: the picker finds it again.
        picker->chooseRow(1);
        whenShown(k.recordWindow, [&](QWidget* w) {
            QCOMPARE(w->property(k.actionMember.toLatin1()).toString(), k.actionPrefix + "Edit");
            // Renaming A1 to Zed moves it to the end: Abe, Bob, Zed gives A0, A2, A1.
            fillRequired(w, "Zed", "A1", idBoxOf(k));
            qobject_cast<RecordWindow*>(w)->menuItemChosen("Save and Close");
        });
        picker->processOpenRecordCommand();
        QCOMPARE(shownIds(*picker), (QStringList{"A0", "A2", "A1"}));
        QCOMPARE(currentId(*picker), QStringLiteral("A1"));
        QCOMPARE(picker->currentKey(), f.keyOf("A1"));

        // A copy saved under a new ID is the new choice.
        whenShown(k.recordWindow, [&](QWidget* w) {
            QCOMPARE(w->property(k.actionMember.toLatin1()).toString(), k.actionPrefix + "Copy");
            // A copy of A1 saved as A9 adds a fourth record.
            fillRequired(w, "Zed", "A9", idBoxOf(k));
            qobject_cast<RecordWindow*>(w)->menuItemChosen("Save and Close");
        });
        picker->processCopyRecordCommand();
        QCOMPARE(f.count(k.table), 4);
        QCOMPARE(currentId(*picker), QStringLiteral("A9"));
        QCOMPARE(picker->currentKey(), f.keyOf("A9"));

        // Deleted in its own window: the record window empties the choice and
        // the picker is back on its first row.
        f.messages.yesNoAnswers << true;
        whenShown(k.recordWindow,
                  [&](QWidget* w) { qobject_cast<RecordWindow*>(w)->DeleteCurrentRecord(); });
        picker->processOpenRecordCommand();
        // The WHERE clause travels inside the table argument of the fixture's count helper.
        QCOMPARE(f.count(QStringLiteral("%1 WHERE %2 = 'A9'").arg(k.table, k.idField)), 0);
        QCOMPARE(picker->currentKey(), QString());
        // A0, Abe, is the first row once A9 is gone.
        QCOMPARE(currentId(*picker), QStringLiteral("A0"));
        QCOMPARE(WindowRegistry::windowsNamed(k.recordWindow).size(), 0);
    }

    void aTableThatCannotBeReadIsReportedAndThePickerStaysUsable()
    {
        PickerFixture f("salesperson");
        f.add("A1", "Ann");
        // The salesperson table is renamed away, so loading the picker fails to read it.
        f.db.exec("ALTER TABLE tblSalesPerson RENAME TO tblGone");
        const auto picker = f.started();
        QCOMPARE(f.messages.log.size(), 1);
        QVERIFY(f.messages.log.first().text.startsWith(
            "The salespersons cannot be read from the database."));
        QCOMPARE(picker->dataControl()->recordCount(), 0);

        // A table that could not be read is not called empty.
        f.messages.clear();
        // With the table unreadable, the open command repeats the read failure rather than the
        // "contains no" message.
        picker->processOpenRecordCommand();
        QCOMPARE(f.messages.log.size(), 1);
        QVERIFY2(f.messages.log.first().text.startsWith(
                     "The salespersons cannot be read from the database.\n\n"),
                 qPrintable(f.messages.log.first().text));
        // Rejecting the picker leaves no key chosen.
        picker->reject();
        QCOMPARE(picker->currentKey(), QString());
    }

    void openAndDeleteAreRefusedWhileTheRecordIsOpenInItsWindow()
    {
        PickerFixture f("customer");
        const QString ann = f.add("A1", "Ann");
        // The customer record is first opened for editing in its own window through the fixture.
        f.open<frmCustomerEntryModifier>("CustomerEdit", ann);
        const auto picker = f.started(ann);

        // Both the open command and the Delete key are refused with a message; the record and its
        // single window remain.
        picker->processOpenRecordCommand();
        QTest::keyClick(picker->grid(), Qt::Key_Delete);
        QCOMPARE(f.messages.messageTexts(),
                 (QStringList{"The selected customer profile has already been opened.",
                              "The selected customer record is opened.  To delete it, please "
                              "click the \"Delete\" button of this opened record."}));
        QCOMPARE(f.count("tblCustomer"), 1);
        QCOMPARE(WindowRegistry::windowsNamed("frmCustomerEntryModifier").size(), 1);
        QCOMPARE(picker->currentKey(), ann);
    }

    void deletingAsksAndTakesTheNextRowAsTheChoice_data() { addKinds(); }
    void deletingAsksAndTakesTheNextRowAsTheChoice()
    {
        QFETCH(QString, kindName);
        PickerFixture f(kindName);
        const Kind& k = f.kind;
        const QString ann = f.add("A1", "Ann");
        const QString bob = f.add("A2", "Bob");
        // A record that a document names is deleted all the same; the
        // document keeps the values it copied.
        f.db.exec(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, %1) VALUES ('I1', ?)")
                      .arg(k.keyField),
                  {ann});
        const auto picker = f.started(ann);

        // Answering No to the first confirmation leaves both records and the choice in place.
        f.messages.yesNoAnswers << false;
        picker->processDeleteRecordCommand();
        QCOMPARE(f.count(k.table), 2);
        QCOMPARE(picker->currentKey(), ann);

        f.messages.yesNoAnswers << true;
        // The Delete key in the grid takes the same path as the delete command. After Yes, A2
        // becomes the current row and the choice.
        QTest::keyClick(picker->grid(), Qt::Key_Delete);
        QCOMPARE(shownIds(*picker), QStringList{"A2"});
        QCOMPARE(picker->currentKey(), bob);
        QCOMPARE(f.count("tblInvoice"), 1);

        // The last record gone: nothing is chosen, and Select returns nothing.
        f.messages.yesNoAnswers << true;
        picker->processDeleteRecordCommand();
        QCOMPARE(f.count(k.table), 0);
        QCOMPARE(picker->currentRow(), -1);
        picker->selectRecord();
        QCOMPARE(picker->currentKey(), QString());
        // Three Yes/No questions were asked in all: the refused delete and the two accepted ones.
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).size(), 3);
        QVERIFY(!f.messages.ranDry());
    }

    void keysMoveTheChoiceAndEveryControlIsNamedInWords_data() { addKinds(); }
    void keysMoveTheChoiceAndEveryControlIsNamedInWords()
    {
        QFETCH(QString, kindName);
        PickerFixture f(kindName);
        for (const char* id : {"A1", "A2", "A3", "A4"})
            f.add(id, QStringLiteral("Name %1").arg(id));
        const auto picker = f.started();
        const auto press = [&picker](Qt::Key key) {
            QTest::keyClick(picker->grid(), key);
            return currentId(*picker);
        };
        // End goes to A4, Down on the last row stays there, and Up moves to A3; Home goes to A1,
        // and Up on the first row stays there.
        QCOMPARE(press(Qt::Key_End), QStringLiteral("A4"));
        QCOMPARE(press(Qt::Key_Down), QStringLiteral("A4"));
        QCOMPARE(press(Qt::Key_Up), QStringLiteral("A3"));
        QCOMPARE(picker->currentKey(), f.keyOf("A3"));
        QCOMPARE(press(Qt::Key_Home), QStringLiteral("A1"));
        QCOMPARE(press(Qt::Key_Up), QStringLiteral("A1"));
        QCOMPARE(picker->currentKey(), f.keyOf("A1"));

        // Each toolbar button other than the search box carries its action's data as its
        // accessible name and tooltip, and can be reached with Tab.
        for (QAction* action : picker->toolBar()->actions()) {
            QWidget* button = picker->toolBar()->widgetForAction(action);
            if (action->isSeparator() || button == picker->searchBox())
                continue;
            QCOMPARE(button->accessibleName(), action->data().toString());
            QCOMPARE(action->toolTip(), action->data().toString());
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
        // Every line edit, combo box and table view in the picker must have a non-empty spoken
        // caption; a failure names the widget by its object name.
        for (QWidget* input : picker->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(input) || qobject_cast<QComboBox*>(input) ||
                qobject_cast<QTableView*>(input))
                QVERIFY2(!spokenCaption(input).isEmpty(), qPrintable(input->objectName()));
        }
    }
};

// Creates the application object that the widget tests need and runs every private slot, once for
// each of its data rows.
QTEST_MAIN(TestCustomerPickers)
#include "tst_CustomerPickers.moc"
