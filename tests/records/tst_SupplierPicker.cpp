/*
 * Tests the supplier picker window built from RecordPickers::supplier(). It covers its starting
 * state, the ID column width by row count, the key left behind depending on how a modal picker is
 * closed, quick search, commands on an empty list, deletion, a supplier saved from the picker,
 * refusing a supplier that is already open, and the advanced search. PickerFixture provides fresh
 * databases and scripted message boxes; started() loads and activates a picker, and the destructor
 * unloads every window. SavingSupplierWindow and the search dialog factory act inside their own
 * show or event loop and reach back to the picker through the handle property its opener sets.
 */
#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "ListRecordSources.h"
#include "RecordPickers.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

struct PickerFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();

    ~PickerFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    QString addSupplier(const QString& id, const QVariant& name) const
    {
        db.exec("INSERT INTO tblSupplier (SupplierID, SupplierName) VALUES (?, ?)", {id, name});
        // Reads back the largest internal ID, which is the new row's when IDs rise with each
        // insert; the name is a QVariant so that a null name can be stored.
        return db.scalar("SELECT MAX(SupplierInternalUniqueID) FROM tblSupplier").toString();
    }

    // A picker as it stands after its start and first activation.
    std::unique_ptr<PickerWindow> started() const
    {
        // loadPicker and then activatePicker, the two steps a shown picker goes through, run in
        // that order.
        auto picker = std::make_unique<PickerWindow>(RecordPickers::supplier());
        picker->loadPicker();
        picker->activatePicker();
        return picker;
    }
};

QStringList shownNames(const PickerWindow& picker)
{
    QStringList names;
    // Column 2 of each row holds the supplier name.
    const DataControl* rows = picker.dataControl();
    for (int r = 0; r < rows->recordCount(); ++r)
        names << rows->text(r, 2);
    return names;
}

// Stands in for the supplier record window: on showing it adds a supplier,
// reports it to its opener by handle as the real window does, and closes.
class SavingSupplierWindow : public QDialog
{
protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Inserts supplier S9 as soon as the dialog shows, through the main connection.
        executeStatement(MainConnection(), "INSERT INTO tblSupplier (SupplierID, SupplierName) "
                                           "VALUES ('S9', 'Brand New')");
        // last_insert_rowid is read on the same connection as the insert, so it gives the new
        // row's internal ID.
        const QString key = readRecordSet(MainConnection(), "SELECT last_insert_rowid()")
                                ->rows()
                                .first()
                                .value(0)
                                .toString();
        setProperty("msSupplierInternalUniqueID", key);
        // The opener's handle comes from mlSupplierListHandle, and the opener's current key
        // becomes the new supplier.
        if (QWidget* opener = GetFormByHandle(property("mlSupplierListHandle").toInt()))
            opener->setProperty("msCurrentSupplierInternalUniqueID", key);
        // The accept is queued, so it runs after showEvent returns, inside the dialog's own loop.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

} // namespace

class TestSupplierPicker : public QObject
{
    Q_OBJECT

private slots:
    void startsOnAllSuppliersSortedByTheSecondChoice()
    {
        PickerFixture f;
        f.addSupplier("S3", "Zeta");
        f.addSupplier("S1", "Alpha");
        f.addSupplier("S2", "Mid");
        const auto picker = f.started();

        QCOMPARE(picker->windowTitle(), QStringLiteral("Select Supplier"));
        QCOMPARE(picker->sortBox()->currentText(), QStringLiteral("Supplier Name"));
        // Rows follow the Supplier Name sort, Alpha, Mid, Zeta, not the insertion order S3, S1,
        // S2.
        QCOMPARE(shownNames(*picker), (QStringList{"Alpha", "Mid", "Zeta"}));
        QCOMPARE(picker->currentRow(), 0);
        QCOMPARE(picker->grid()->selectionModel()->selectedRows().size(), 1);
        // Row 0 is current and selected, but the key stays empty until a record is chosen.
        QCOMPARE(picker->currentKey(), QString());
        // The prompt text is selected, so the first typed character replaces it.
        QCOMPARE(picker->searchBox()->selectedText(),
                 QStringLiteral(" Type Supplier Name and press Enter"));

        QStringList captions;
        // Only visible columns give captions, so hidden fields such as the internal key drop out.
        for (int c = 0; c < picker->dataControl()->fieldNames().size(); ++c) {
            if (!picker->grid()->isColumnHidden(c))
                captions
                    << picker->dataControl()->model()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(captions,
                 (QStringList{"Supplier ID", "Supplier Name", "Phone", "Fax", "Contact", "Title"}));
        QCOMPARE(picker->grid()->columnWidth(1), 90);
    }

    void theIdColumnNarrowsBeyondSeventeenRows()
    {
        PickerFixture f;
        for (int i = 1; i <= 17; ++i)
            f.addSupplier(QStringLiteral("S%1").arg(i), QStringLiteral("Name %1").arg(i));
        // Each started() builds a new picker: with 17 rows the ID column is 90 wide, with 18 it
        // narrows to 75.
        QCOMPARE(f.started()->grid()->columnWidth(1), 90);
        f.addSupplier("S18", "Name 18");
        QCOMPARE(f.started()->grid()->columnWidth(1), 75);
    }

    // Shown modal as the product window shows it: the key it leaves behind.
    void theResultDependsOnHowThePickerCloses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expectedName");
        // row -1 means no row is clicked, so "select untouched" takes row 0, Alpha; cancel leaves
        // no key; the title-bar close keeps the clicked row, Mid.
        QTest::newRow("select untouched") << "cmdSelectSupplier" << -1 << "Alpha";
        QTest::newRow("select a clicked row") << "cmdSelectSupplier" << 1 << "Mid";
        QTest::newRow("cancel") << "cmdCancel" << 1 << "";
        QTest::newRow("title-bar close") << "" << 1 << "Mid";
    }
    void theResultDependsOnHowThePickerCloses()
    {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(QString, expectedName);
        PickerFixture f;
        f.addSupplier("S1", "Alpha");
        f.addSupplier("S2", "Mid");
        auto* picker = new PickerWindow(RecordPickers::supplier());
        // The guard shows the picker still exists after closing modally, so currentKey can be read
        // from it.
        QPointer<PickerWindow> guard = picker;
        // A key left from before is emptied by the start.
        picker->setCurrentKey("999");
        // ShowModalWindow blocks, so this timer runs inside the modal loop: it selects the row,
        // then clicks the named button or closes the window when no button is given.
        QTimer::singleShot(0, picker, [picker, button, row] {
            if (row >= 0)
                picker->grid()->selectRow(row);
            if (button.isEmpty())
                picker->close();
            else
                picker->findChild<QPushButton*>(button)->click();
        });
        ShowModalWindow(picker);
        QVERIFY(guard);
        const QString key = picker->currentKey();
        // An empty key gives an empty name; otherwise the name is looked up by internal key.
        const QString name = key.isEmpty()
                                 ? QString()
                                 : f.db.scalar("SELECT SupplierName FROM tblSupplier WHERE "
                                               "SupplierInternalUniqueID = ?",
                                               {key})
                                       .toString();
        QCOMPARE(name, expectedName);
    }

    void theQuickSearchFindsNamesThatContainTheText()
    {
        PickerFixture f;
        const QString alpha = f.addSupplier("S1", "Alpha");
        f.addSupplier("S2", "Alphabet Soup");
        f.addSupplier("S3", "Ninety 100% Pure");
        f.addSupplier("S4", QVariant());
        const auto picker = f.started();
        QCOMPARE(picker->dataControl()->recordCount(), 4);

        // The text is trimmed, case is ignored and a match may be anywhere in the name, so " LPHA
        // " finds Alpha and Alphabet Soup.
        picker->searchBox()->setText(" LPHA ");
        picker->quickSearch();
        QCOMPARE(shownNames(*picker), (QStringList{"Alpha", "Alphabet Soup"}));
        // selectRecord takes the current row, the first shown, Alpha.
        picker->selectRecord();
        QCOMPARE(picker->currentKey(), alpha);

        // A search that finds nothing leaves the key taken before.
        picker->searchBox()->setText(" Type Supplier Name and press Enter");
        picker->quickSearch();
        QCOMPARE(picker->dataControl()->recordCount(), 0);
        picker->selectRecord();
        QCOMPARE(picker->currentKey(), alpha);

        // The per-cent sign is found as typed; an empty search shows every named supplier.
        picker->searchBox()->setText("0%");
        // "0%" matches only names with that literal text, so % is not treated as a wildcard.
        picker->quickSearch();
        QCOMPARE(shownNames(*picker), QStringList{"Ninety 100% Pure"});
        picker->searchBox()->clear();
        picker->quickSearch();
        // An empty search shows three rows: the supplier with a null name is left out.
        QCOMPARE(picker->dataControl()->recordCount(), 3);

        // Clearing the results restores all four rows and puts the prompt back.
        picker->processClearSearchResultsCommand();
        QCOMPARE(picker->dataControl()->recordCount(), 4);
        QCOMPARE(picker->searchBox()->text(),
                 QStringLiteral(" Type Supplier Name and press Enter"));
    }

    void rowCommandsNeedRows()
    {
        PickerFixture f;
        const auto picker = f.started();
        // On an empty list copy, open and delete each show the same message and do nothing else.
        picker->processCopyRecordCommand();
        picker->processOpenRecordCommand();
        picker->processDeleteRecordCommand();
        QCOMPARE(f.messages.messageTexts(),
                 QStringList(3, QStringLiteral("The supplier list contains no supplier profile.")));
    }

    void deletingTakesTheNextRowAsTheChoice()
    {
        PickerFixture f;
        f.addSupplier("S1", "Alpha");
        const QString mid = f.addSupplier("S2", "Mid");
        const QString zeta = f.addSupplier("S3", "Zeta");
        const auto picker = f.started();
        // chooseRow(1) makes Mid both the current row and the chosen key.
        picker->chooseRow(1);
        QCOMPARE(picker->currentKey(), mid);

        // Answering no keeps all three rows.
        f.messages.yesNoAnswers << false;
        picker->processDeleteRecordCommand();
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblSupplier").toInt(), 3);

        f.messages.yesNoAnswers << true;
        picker->processDeleteRecordCommand();
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblSupplier WHERE SupplierID = 'S2'").toInt(),
                 0);
        QCOMPARE(shownNames(*picker), (QStringList{"Alpha", "Zeta"}));
        // After Mid is deleted, the next row, Zeta, becomes the choice; each delete command asked
        // one yes/no question.
        QCOMPARE(picker->currentKey(), zeta);
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).size(), 2);
    }

    void aSupplierSavedFromThePickerBecomesTheChoice()
    {
        PickerFixture f;
        f.addSupplier("S1", "Alpha");
        f.addSupplier("S2", "Zeta");
        WindowRegistry::registerFactory("frmSupplierEntryModifier",
                                        [] { return new SavingSupplierWindow; });
        const auto picker = f.started();
        // The command name is matched ignoring case.
        picker->processToolBarCommand("NEW SUPPLIER");
        // The new supplier appears in name order at row 1, and that row becomes current.
        QCOMPARE(shownNames(*picker), (QStringList{"Alpha", "Brand New", "Zeta"}));
        QCOMPARE(picker->currentRow(), 1);
        picker->selectRecord();
        QCOMPARE(picker->currentKey(),
                 f.db.scalar("SELECT SupplierInternalUniqueID FROM tblSupplier WHERE "
                             "SupplierID = 'S9'")
                     .toString());
    }

    void aSupplierShownInASupplierWindowIsNotOpenedAgain()
    {
        PickerFixture f;
        f.addSupplier("S1", "Alpha");
        WindowRegistry::registerFactory("frmSupplierEntryModifier",
                                        [] { return new SavingSupplierWindow; });
        auto* open = new QWidget;
        auto* idBox = new QLineEdit("s1", open);
        idBox->setObjectName("txtSupplierID");
        // An open supplier window whose ID box holds "s1" in lower case matches S1.
        WindowRegistry::registerWindow(open, "frmSupplierEntryModifier");
        const auto picker = f.started();
        picker->processOpenRecordCommand();
        QCOMPARE(f.messages.messageTexts(),
                 QStringList{"The selected supplier profile has already been opened."});
        // Still one supplier, so the factory, which would have added S9, was never shown.
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblSupplier").toInt(), 1);
    }

    void theAdvancedSearchRebindsThePickerByItsHandle()
    {
        PickerFixture f;
        f.addSupplier("S1", "Alpha");
        const QString zeta = f.addSupplier("S2", "Zeta");
        WindowRegistry::registerFactory("frmSupplierSearch", [] {
            auto* search = new QDialog;
            // Once the dialog's loop runs, it finds the picker by handle, filters its
            // adoSupplierList data control to S2 and accepts.
            QTimer::singleShot(0, search, [search] {
                QWidget* opener = GetFormByHandle(search->property("mlSupplierListHandle").toInt());
                auto* rows = opener->findChild<DataControl*>("adoSupplierList");
                SetAdodcFilteredRecordSource(*rows, AppGlobals::DatabaseFileName, "tblSupplier",
                                             "SupplierID", "S2", "SupplierName", QString());
                search->accept();
            });
            return search;
        });
        const auto picker = f.started();
        picker->processAdvancedSearchCommand();
        // The picker shows the rows of the filtered data control, so only Zeta is listed and
        // becomes the choice.
        QCOMPARE(shownNames(*picker), QStringList{"Zeta"});
        picker->selectRecord();
        QCOMPARE(picker->currentKey(), zeta);
    }
};

QTEST_MAIN(TestSupplierPicker)
#include "tst_SupplierPicker.moc"
