#include "ProgramTestMain.h"
#include "TroubleFixture.h"

#include "DataControl.h"
#include "ListCommandDispatcher.h"
#include "PickerWindow.h"
#include "RecordPickers.h"
#include "ShownRows.h"

#include <QTableView>
#include <memory>

// Lists over a damaged file keep what they can read and say what they cannot.
class tst_DamagedLists : public QObject
{
    Q_OBJECT

private slots:
    // A by-ID command of any list on a row in a damaged page blames the file, once, and
    // never what the user typed.
    void byIdCommandsBlameTheFileNotTheID_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("padding");
        const QStringList documentCommands = {"Open Item by ID",          "Copy Item by ID",
                                              "Delete Item by ID",        "Export Item by ID",
                                              "Print Preview Item by ID", "Print Item by ID"};
        for (const QString& command : documentCommands)
            QTest::newRow(qPrintable("invoice, " + command)) << "invoice" << command << "";
        for (const QString& command : documentCommands + QStringList{"Convert Quotation by ID"})
            QTest::newRow(qPrintable("quotation, " + command))
                << "quotation" << command << "QuotationFooter";
        const QList<QPair<QString, QString>> records = {{"customer", "Fax"},
                                                        {"salesperson", "Fax"},
                                                        {"supplier", "Fax"},
                                                        {"product", "DetailedDescription"}};
        for (const auto& [list, padding] : records) {
            for (const char* command : {"Open Item by ID", "Copy Item by ID", "Delete Item by ID"})
                QTest::newRow(qPrintable(list + ", " + command)) << list << command << padding;
        }
    }
    void byIdCommandsBlameTheFileNotTheID()
    {
        QFETCH(QString, list);
        QFETCH(QString, command);
        QFETCH(QString, padding);
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        const QString name = list == QLatin1String("salesperson")
                                 ? QStringLiteral("SalesPerson")
                                 : list.at(0).toUpper() + list.mid(1);
        const QString table = QStringLiteral("tbl") + name;
        const QString idField = name + QStringLiteral("ID");
        if (!padding.isEmpty())
            QVERIFY(f.addRows(table, idField, QStringLiteral("X"), padding));
        const int rows = f.count(table);
        const auto id = f.damageRowOf(table, idField);
        QVERIFY(id);

        ListWindow* window = showList(list);
        QVERIFY(window);
        QCOMPARE(f.told(), QStringList());
        f.messages.inputAnswers << *id;
        f.messages.yesNoAnswers << true;
        window->commands()->menuItemChosen(command);

        const QStringList told = f.told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(f.damageToldAfter(
                     QStringLiteral("The %1s cannot be read from the database.").arg(list))),
                 qPrintable(told.first()));
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).size(), 0);
        QCOMPARE(WindowRegistry::loadedWindows().size(), 1);
        QCOMPARE(f.count(table), rows);
    }

    // Damaged pages of a table in the middle of its list cost their own rows, and nothing
    // more: the list keeps every row it counted, the rows after the damage read as before,
    // those on it say that they cannot be read, and the count, the end of the list and
    // every order agree throughout.
    void aListDamagedInItsMiddleKeepsEveryRowItCanRead()
    {
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(f.damageMiddleLeaves(QStringLiteral("tblInvoice"), 3));
        ListWindow* list = showList(QStringLiteral("invoice"));
        QVERIFY(list);
        // Its first activation, which reads the rows again, is over before the user scrolls.
        QApplication::setActiveWindow(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
        const QString found = QStringLiteral("3000 invoices found");
        QTRY_COMPARE(list->countText(), found);
        QTest::keyClick(list->grid(), Qt::Key_End);
        QCOMPARE(list->dataControl()->currentText(1), QStringLiteral("I3000"));
        QCOMPARE(f.told(), QStringList());

        // Scrolling up through the middle meets the damage, once.
        for (int row = kInvoices - 1; row >= 0 && f.told().isEmpty(); row -= 20)
            list->dataControl()->setCurrentRow(row);
        QTRY_COMPARE(f.told().size(), 1);
        QVERIFY2(f.told().first().startsWith(f.damageToldAfter(QString()).mid(2)),
                 qPrintable(f.told().first()));
        const QString partly = found + QStringLiteral("; some of them cannot be read: the file "
                                                      "is damaged");
        QTRY_COMPARE(list->countText(), partly);
        const auto unreadableRows = [list] {
            QList<int> rows;
            const QStringList ids = shownIds(list);
            for (int row = 0; row < ids.size(); ++row) {
                if (ids.at(row) == QLatin1String("Cannot be read"))
                    rows << row;
            }
            return std::pair{ids, rows};
        };
        const auto [ids, unreadable] = unreadableRows();
        QCOMPARE(ids.size(), kInvoices);
        QVERIFY(unreadable.size() > 3 && unreadable.size() < 300);
        QCOMPARE(unreadable.last() - unreadable.first() + 1, unreadable.size());
        QCOMPARE(ids.at(unreadable.last() + 1),
                 QStringLiteral("I%1").arg(unreadable.last() + 2, 4, 10, QLatin1Char('0')));
        QCOMPARE(list->countText(), partly);

        // The other way round, the same rows, and the same of them cannot be read once read
        // again; the end is the first invoice.
        list->toggleSortDirection();
        QCOMPARE(list->countText(), found);
        QCOMPARE(unreadableRows().second.size(), unreadable.size());
        QTRY_COMPARE(list->countText(), partly);
        QTest::keyClick(list->grid(), Qt::Key_End);
        QCOMPARE(list->dataControl()->currentRow(), kInvoices - 1);
        QCOMPARE(list->dataControl()->currentText(1), QStringLiteral("I0001"));
        QCOMPARE(f.told().size(), 1);

        // A command on a row that cannot be read blames the file, and opens nothing.
        QTest::keyClick(list->grid(), Qt::Key_Home);
        list->dataControl()->setCurrentRow(kInvoices - 1 - unreadable.first());
        list->commands()->menuItemChosen(QStringLiteral("Open Selected Item"));
        QCOMPARE(f.told().size(), 2);
        QVERIFY2(f.told().last().startsWith(f.damageToldAfter(
                     QStringLiteral("The selected invoice cannot be read from the database."))),
                 qPrintable(f.told().last()));
        QCOMPARE(loaded("frmInvoiceEntryModifier"), 0);
    }

    // A list whose rows could not all be read says so where its count stands, from the first
    // count on, and a command on a row that could not be read blames the file, not the row.
    void listsCutShortSaySo_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("commandLead");
        QTest::newRow("customer list, nothing read")
            << "customer list"
            << "No customers could be read; the file is damaged"
            << "The selected customer cannot be read from the database.";
        QTest::newRow("invoice list, a view over a table damaged in its middle")
            << "invoice list"
            << "%1 unsettled invoices could be read; some rows cannot be read: the file is damaged"
            << "";
        QTest::newRow("customer picker, nothing read")
            << "customer picker"
            << ""
            << "The selected customer cannot be read from the database.";
    }
    void listsCutShortSaySo()
    {
        QFETCH(QString, window);
        QFETCH(QString, status);
        QFETCH(QString, commandLead);
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        const bool customers = window.startsWith(QLatin1String("customer"));
        // Whether an invoice is unsettled cannot be told of those on the damaged pages.
        OptionsRecord.InvoiceLoadingMode = QStringLiteral("Unsettled");
        QVERIFY(customers ? f.damageCustomers()
                          : f.damageMiddleLeaves(QStringLiteral("tblInvoice")));

        QWidget* grid = nullptr;
        std::function<void()> open;
        std::unique_ptr<PickerWindow> picker;
        if (window == QLatin1String("customer picker")) {
            picker.reset(qobject_cast<PickerWindow*>(
                WindowRegistry::create(RecordPickers::customer().windowName)));
            QVERIFY(picker);
            picker->loadPicker();
            picker->activatePicker();
            picker->show();
            grid = picker->grid();
            open = [&picker] { picker->processOpenRecordCommand(); };
        } else {
            ListWindow* list =
                showList(customers ? QStringLiteral("customer") : QStringLiteral("invoice"));
            QVERIFY(list);
            grid = list->grid();
            open = [list] {
                list->commands()->menuItemChosen(QStringLiteral("Open Selected Item"));
            };
            // A long list is counted once its first rows are painted: the count that meets the
            // damaged table gives the first count the list shows, of the rows that could be
            // read.
            QTRY_VERIFY(!list->countText().isEmpty());
            QTRY_COMPARE(f.told().size(), 1);
            const int rows = list->dataControl()->recordCount();
            QVERIFY(customers ? rows == kCustomers : rows > kInvoices - 200 && rows < kInvoices);
            QCOMPARE(list->countText(), status.arg(rows));
            const QStringList ids = shownIds(list);
            QCOMPARE(ids.size(), rows);
            if (!customers) {
                QStringList inOrder = ids;
                inOrder.sort();
                QCOMPARE(ids, inOrder);
                QCOMPARE(inOrder.removeDuplicates(), 0);
                QVERIFY(!ids.contains(QStringLiteral("Cannot be read")));
            }
            // The end of the rows that could be reached is where End goes.
            QTest::keyClick(list->grid(), Qt::Key_End);
            QCOMPARE(list->dataControl()->currentRow(), rows - 1);
            QCOMPARE(list->countText(), status.arg(rows));
        }
        QTRY_COMPARE(f.told().size(), 1);
        if (commandLead.isEmpty())
            return;

        // The user's next command tells the trouble in its own words.
        QTest::keyClick(grid, Qt::Key_Down);
        open();
        const QStringList told = f.told();
        QCOMPARE(told.size(), 2);
        QVERIFY2(told.last().startsWith(f.damageToldAfter(commandLead)), qPrintable(told.last()));
    }
};

ZAP_TEST_MAIN(tst_DamagedLists)
#include "tst_DamagedLists.moc"
