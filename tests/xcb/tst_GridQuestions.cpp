// A screen reader's questions about the rows, columns, cells and children of a grid, table,
// list or tree, asked over the accessibility bus to Qt's bridge as Orca asks them: past the end,
// before the start, and about rows that went between its count and its question. Each is
// answered as about no cell, and the program answers on.

#include "BridgeQuestions.h"
#include "DateBoxes.h"
#include "EveryWindow.h"
#include "OpenedWindows.h"
#include "ProgramFileDialog.h"
#include "ProgramOnX.h"
#include "ProgramPrintDialog.h"
#include "ProgramState.h"
#include "ProgramTestMain.h"
#include "RecordGrid.h"
#include "StoredRecords.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDBusArgument>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPrinter>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kTable = QStringLiteral("org.a11y.atspi.Table");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// What a question about no row, column, cell or child must answer.
enum class Answer
{
    Zero,     // no extent
    False,    // not selected
    MinusOne, // at no index
    NoSpan,   // no cell, or a cell of no extent that is not selected
    Nothing,  // a reference to no object
    NoObject, // no object: a reference to none, or a refusal
    NoChild,  // no object, or one of the view's (Qt's list counts its rows by its model's root
              // however deep the view shows it: it has children past its count)
    Text,     // some text
    Any,      // an answer or a refusal
};

struct Question
{
    QString interface;
    QString method;
    QVariantList arguments;
    Answer answer;
};

// The questions a screen reader may ask of a table of that many rows, columns and children
// about what lies outside it: past its end (the count, far past it), before its start, a
// column past the last and before the first.
QList<Question> questionsOutside(int rows, int columns, int children)
{
    QList<Question> asked;
    const QList<QVariantList> cells = {{rows, 0},    {1000000, 0}, {-1, 0},
                                       {0, columns}, {0, -1},      {-5, -5}};
    for (const QVariantList& cell : cells) {
        asked << Question{kTable, QStringLiteral("GetRowExtentAt"), cell, Answer::Zero}
              << Question{kTable, QStringLiteral("GetColumnExtentAt"), cell, Answer::Zero}
              << Question{kTable, QStringLiteral("IsSelected"), cell, Answer::False}
              << Question{kTable, QStringLiteral("GetIndexAt"), cell, Answer::MinusOne}
              << Question{kTable, QStringLiteral("GetAccessibleAt"), cell, Answer::NoObject};
    }
    for (const int row : {rows, 1000000, -1}) {
        asked << Question{kTable, QStringLiteral("GetRowHeader"), {row}, Answer::Nothing}
              << Question{kTable, QStringLiteral("GetRowDescription"), {row}, Answer::Text};
    }
    for (const int column : {columns, 1000000, -1})
        asked << Question{kTable, QStringLiteral("GetColumnHeader"), {column}, Answer::Nothing};
    for (const int index : {children, 1000000, -1}) {
        asked << Question{kTable,
                          QStringLiteral("GetRowColumnExtentsAtIndex"),
                          {index},
                          Answer::NoSpan}
              << Question{kTable, QStringLiteral("GetRowAtIndex"), {index}, Answer::Any}
              << Question{kTable, QStringLiteral("GetColumnAtIndex"), {index}, Answer::Any}
              << Question{kAccessible,
                          QStringLiteral("GetChildAtIndex"),
                          {index},
                          index < 0 ? Answer::NoObject : Answer::NoChild};
    }
    return asked;
}

// The questions about a row that went, and the last child of the table as it was.
QList<Question> questionsAboutGoneRows(int counted, int columns, int children)
{
    QList<Question> asked;
    for (const int row : {counted - 1, counted / 2, 0}) {
        const QVariantList first{row, 0};
        const QVariantList last{row, columns - 1};
        asked << Question{kTable, QStringLiteral("GetRowExtentAt"), first, Answer::Zero}
              << Question{kTable, QStringLiteral("GetColumnExtentAt"), last, Answer::Zero}
              << Question{kTable, QStringLiteral("IsSelected"), first, Answer::False}
              << Question{kTable, QStringLiteral("GetIndexAt"), first, Answer::MinusOne}
              << Question{kTable, QStringLiteral("GetAccessibleAt"), first, Answer::NoObject}
              << Question{kTable, QStringLiteral("GetRowHeader"), {row}, Answer::Nothing};
    }
    asked << Question{kTable,
                      QStringLiteral("GetRowColumnExtentsAtIndex"),
                      {children - 1},
                      Answer::NoSpan}
          << Question{kTable, QStringLiteral("GetRowAtIndex"), {children - 1}, Answer::Any}
          << Question{
                 kAccessible, QStringLiteral("GetChildAtIndex"), {children - 1}, Answer::NoObject};
    return asked;
}

bool answers(const QDBusMessage& answer, Answer expected)
{
    const bool reply = answer.type() == QDBusMessage::ReplyMessage;
    const QVariantList values = answer.arguments();
    const QVariant first = values.value(0);
    switch (expected) {
    case Answer::Zero:
        return reply && first.toInt() == 0;
    case Answer::False:
        return reply && first.typeId() == QMetaType::Bool && !first.toBool();
    case Answer::MinusOne:
        return reply && first.toInt() == -1;
    case Answer::NoSpan:
        return reply && values.size() == 6 &&
               (!values.at(0).toBool() ||
                (values.at(3).toInt() == 0 && values.at(4).toInt() == 0 && !values.at(5).toBool()));
    case Answer::Nothing:
        return BridgeQuestions::namesNothing(answer);
    case Answer::NoObject:
        return answer.type() == QDBusMessage::ErrorMessage
                   ? answer.errorName() != QLatin1String("NoAnswer")
                   : BridgeQuestions::namesNothing(answer);
    case Answer::NoChild: {
        const QAccessibleInterface* child = BridgeQuestions::named(answer);
        return answers(answer, Answer::NoObject) || (child && child->isValid());
    }
    case Answer::Text:
        return reply && first.typeId() == QMetaType::QString;
    case Answer::Any:
        return reply || (answer.type() == QDBusMessage::ErrorMessage &&
                         answer.errorName() != QLatin1String("NoAnswer"));
    }
    return false;
}

QString shown(const QDBusMessage& answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage)
        return answer.errorName();
    QStringList values;
    for (const QVariant& value : answer.arguments())
        values << (value.canConvert<QDBusArgument>() ? QStringLiteral("(object)")
                                                     : value.toString());
    return values.join(QLatin1Char(' '));
}

QString nameOf(const QObject* view)
{
    return QLatin1String(view->metaObject()->className()) + QLatin1Char(' ') + view->objectName();
}

// The grids, tables, lists and trees of a window: its own, its combo boxes' and calendars',
// and the lists of its completions.
QList<QAbstractItemView*> viewsOf(const QWidget* window)
{
    QList<QAbstractItemView*> views;
    QList<QAbstractItemView*> all = window->findChildren<QAbstractItemView*>();
    if (auto* itself = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(window)))
        all.prepend(itself);
    for (QAbstractItemView* view : std::as_const(all)) {
        if (qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view) ||
            qobject_cast<QListView*>(view))
            views << view;
    }
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (QCompleter* completion = box->completer())
            views << completion->popup();
    }
    return views;
}

// The text of the view's first cell as it shows it: its first row, in the first column that a
// screen reader reads (a record grid's first shown column).
QString firstCellText(const QAbstractItemView* view)
{
    const auto* grid = qobject_cast<const RecordGrid*>(view);
    const int column = grid ? grid->shownColumns().value(0) : 0;
    return view->model()->index(0, column, view->rootIndex()).data().toString();
}

// The calendar of the first date box of the window that takes one, opened.
void openCalendar(const QWidget* window)
{
    for (DateBox* box : window->findChildren<DateBox*>()) {
        if (box->isEnabled() && !box->isReadOnly()) {
            QTest::keyClick(box, Qt::Key_F4);
            return;
        }
    }
}

QtMessageHandler g_otherMessages = nullptr;

// Qt's own tables warn of the children past their end that the questions ask for on purpose.
void dropTablesPastTheirEnd(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("QAccessibleTable::")) ||
                                 message.startsWith(QLatin1String("QAccessibleTree::"))))
        return;
    g_otherMessages(type, context, message);
}

} // namespace

class tst_GridQuestions : public ProgramOnX
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!startProgram())
            return;
        for (int n = 1; n <= 6; ++n) {
            const QString id = QStringLiteral("C%1").arg(n);
            QVERIFY(!storeCustomer(id, QStringLiteral("Ann"), id).isEmpty());
            QVERIFY(!storeInvoice(QStringLiteral("INV%1").arg(n)).isEmpty());
        }
        g_otherMessages = qInstallMessageHandler(dropTablesPastTheirEnd);
        m_bridge.emplace();
        QVERIFY2(m_bridge->isValid(), qPrintable(m_bridge->error()));
    }

    void questionsOutsideEveryView_data()
    {
        addWindowRows();
        QTest::newRow("file dialog") << QStringLiteral("file dialog");
        QTest::newRow("print dialog") << QStringLiteral("print dialog");
        QTest::newRow("table without columns") << QStringLiteral("table without columns");
    }
    // Every view of every window (a date box's calendar opened), of the file and print dialogs,
    // and a table with rows and no columns, which Qt's own table gives row headers as children.
    void questionsOutsideEveryView()
    {
        QFETCH(QString, window);
        QPrinter printer;
        QStandardItemModel rowsOnly(3, 0);
        std::unique_ptr<QWidget> owner;
        QList<QWidget*> windows;
        if (window == QLatin1String("file dialog")) {
            owner = std::make_unique<ProgramFileDialog>(QStringLiteral("Open"));
        } else if (window == QLatin1String("print dialog")) {
            owner = std::make_unique<ProgramPrintDialog>(&printer);
        } else if (window == QLatin1String("table without columns")) {
            auto table = std::make_unique<QTableView>();
            table->setModel(&rowsOnly);
            owner = std::move(table);
        } else {
            windows = showWindow(window);
            owner.reset(windows.constFirst());
        }
        if (windows.isEmpty()) {
            owner->show();
            windows << owner.get();
        }
        openCalendar(windows.constFirst());
        QStringList wrong;
        int asked = 0;
        for (QWidget* shownWindow : std::as_const(windows)) {
            for (QAbstractItemView* view : viewsOf(shownWindow)) {
                wrong << askOutside(view);
                ++asked;
            }
        }
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        if (asked == 0)
            QSKIP("the window has no grid, table, list or tree");
    }

    void questionsAboutRowsThatWent_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("customer list") << QStringLiteral("customer");
        QTest::newRow("invoice list") << QStringLiteral("invoice");
        QTest::newRow("settings list") << QStringLiteral("settings");
        QTest::newRow("tree") << QStringLiteral("tree");
    }
    // A reader reads the count, the rows go (deleted and the list read again, or cleared), and
    // it asks about the rows it counted.
    void questionsAboutRowsThatWent()
    {
        QFETCH(QString, view);
        std::unique_ptr<QWidget> owner;
        QAbstractItemView* shown = nullptr;
        std::function<void()> removeRows;
        std::function<void()> addRow;
        if (view == QLatin1String("settings")) {
            owner.reset(windowNamed(QStringLiteral("frmOptions")));
            owner->show();
            auto* entries = owner->findChild<QListWidget*>(QStringLiteral("lstPaymentTerms"));
            QVERIFY(entries);
            entries->addItems({QStringLiteral("Net 10"), QStringLiteral("Net 20")});
            shown = entries;
            removeRows = [entries] { entries->clear(); };
            addRow = [entries] { entries->addItem(QStringLiteral("Net 30")); };
        } else if (view == QLatin1String("tree")) {
            auto* tree = new QTreeWidget;
            owner.reset(tree);
            tree->setColumnCount(2);
            for (int n = 0; n < 5; ++n) {
                auto* branch = new QTreeWidgetItem(tree, {QStringLiteral("Folder %1").arg(n)});
                new QTreeWidgetItem(branch, {QStringLiteral("File"), QStringLiteral("1 KB")});
            }
            tree->expandAll();
            tree->show();
            shown = tree;
            removeRows = [tree] { tree->clear(); };
            addRow = [tree] { new QTreeWidgetItem(tree, {QStringLiteral("Folder A")}); };
        } else {
            ListWindow* list = showList(view);
            QVERIFY(list);
            shown = list->grid();
            const bool customers = view == QLatin1String("customer");
            removeRows = [list, customers] {
                QSqlQuery q(MainConnection());
                QVERIFY(q.exec(customers ? QStringLiteral("DELETE FROM tblCustomer")
                                         : QStringLiteral("DELETE FROM tblInvoice")));
                list->activateList();
            };
            addRow = [list, customers] {
                QVERIFY(!(customers ? storeCustomer(QStringLiteral("Z1"), QStringLiteral("Bea"),
                                                    QStringLiteral("Z1"))
                                    : storeInvoice(QStringLiteral("INV9")))
                             .isEmpty());
                list->activateList();
            };
        }
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(shown);
        const int counted = m_bridge->property(grid, kTable, QStringLiteral("NRows")).toInt();
        const int columns = m_bridge->property(grid, kTable, QStringLiteral("NColumns")).toInt();
        const int children =
            m_bridge->property(grid, kAccessible, QStringLiteral("ChildCount")).toInt();
        QVERIFY2(counted > 1 && columns > 0, qPrintable(nameOf(shown)));
        // The reader reads the first and the last row, as it counted them.
        for (const int row : {0, counted - 1})
            QVERIFY(BridgeQuestions::named(
                m_bridge->ask(grid, kTable, QStringLiteral("GetAccessibleAt"), {row, 0})));
        removeRows();
        QCOMPARE(grid->tableInterface()->rowCount(), 0);

        const QStringList wrong =
            ask(grid, questionsAboutGoneRows(counted, columns, children), nameOf(shown));
        QCOMPARE(m_bridge->property(grid, kTable, QStringLiteral("NRows")).toInt(), 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

        // A row that comes is read as it shows: the view's change reached its table.
        addRow();
        // A tree lays its rows out on a later turn of the event loop.
        QVERIFY(QTest::qWaitFor([grid] { return grid->tableInterface()->rowCount() == 1; }));
        QCOMPARE(m_bridge->property(grid, kTable, QStringLiteral("NRows")).toInt(), 1);
        QAccessibleInterface* first = BridgeQuestions::named(
            m_bridge->ask(grid, kTable, QStringLiteral("GetAccessibleAt"), {0, 0}));
        QVERIFY(first);
        QCOMPARE(m_bridge->property(first, kAccessible, QStringLiteral("Name")).toString(),
                 firstCellText(shown));
    }

private:
    QStringList ask(QAccessibleInterface* grid, const QList<Question>& questions,
                    const QString& view)
    {
        QStringList wrong;
        for (const Question& question : questions) {
            const QDBusMessage answer =
                m_bridge->ask(grid, question.interface, question.method, question.arguments);
            if (!answers(answer, question.answer)) {
                QStringList arguments;
                for (const QVariant& argument : question.arguments)
                    arguments << argument.toString();
                wrong << QStringLiteral("%1: %2(%3) answered %4")
                             .arg(view, question.method, arguments.join(QLatin1String(", ")),
                                  shown(answer));
            }
        }
        return wrong;
    }

    // The questions outside the view, then whether it answers on: its count of rows, and its
    // first cell by name.
    QStringList askOutside(QAbstractItemView* view)
    {
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
        if (!table)
            return {nameOf(view) + QStringLiteral(": no table")};
        const int rows = table->rowCount();
        const int columns = table->columnCount();
        QStringList wrong =
            ask(grid, questionsOutside(rows, columns, grid->childCount()), nameOf(view));
        const QVariant counted = m_bridge->property(grid, kTable, QStringLiteral("NRows"));
        if (!counted.isValid() || counted.toInt() != rows)
            wrong
                << nameOf(view) +
                       QStringLiteral(": counts %1 rows, not %2").arg(counted.toString()).arg(rows);
        if (rows > 0 && columns > 0) {
            QAccessibleInterface* first = BridgeQuestions::named(
                m_bridge->ask(grid, kTable, QStringLiteral("GetAccessibleAt"), {0, 0}));
            const QString name =
                first ? m_bridge->property(first, kAccessible, QStringLiteral("Name")).toString()
                      : QString();
            if (!first || name != table->cellAt(0, 0)->text(QAccessible::Name))
                wrong << nameOf(view) + QStringLiteral(": its first cell reads \"%1\"").arg(name);
            // The cell finds itself in its table, as the table finds it.
            const QDBusMessage inParent =
                m_bridge->ask(first, kAccessible, QStringLiteral("GetIndexInParent"));
            const QDBusMessage index =
                m_bridge->ask(grid, kTable, QStringLiteral("GetIndexAt"), {0, 0});
            if (shown(inParent) != shown(index) || index.arguments().value(0).toInt() < 0)
                wrong << nameOf(view) + QStringLiteral(": its first cell is child %1 of %2")
                                            .arg(shown(inParent), shown(index));
        }
        return wrong;
    }

    std::optional<BridgeQuestions> m_bridge;
};

ZAP_TEST_MAIN(tst_GridQuestions)
#include "tst_GridQuestions.moc"
