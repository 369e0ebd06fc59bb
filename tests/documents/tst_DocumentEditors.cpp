#include "AccessKeys.h"
#include "CurrencyList.h"
#include "DataControl.h"
#include "DateText.h"
#include "DocumentEditor.h"
#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "DocumentServices.h"
#include "InvoiceWindows.h"
#include "MessageService.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "QuotationWindows.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QtTest>

namespace {

const QString kCollective = QStringLiteral("this collective rate ->");
const QString kCustomerMode = QStringLiteral("this preset customer rate ->");
const QString kProductMode = QStringLiteral("individual product rate");
const QString kZero = QStringLiteral("zero discount");

// Both editors over fresh databases, the same fixture for either kind.
struct Fixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    const DocumentKind& kind;

    explicit Fixture(const QString& kindName)
        : kind(kindName == QLatin1String("invoice") ? DocumentKind::invoice()
                                                    : DocumentKind::quotation())
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        OptionsRecord.DefaultActionBeforeClosing.clear();
        OptionsRecord.DefaultActionBeforePrintingPreviewingExporting =
            QStringLiteral("save immediately");
        OptionsRecord.DefaultProductDiscountMode = kCollective;
        OptionsRecord.DefaultCollectiveDiscountRate = 10;
        OptionsRecord.DefaultPaymentTerms = 30;
        RegisterInvoiceWindows();
        RegisterQuotationWindows();
    }
    ~Fixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    QString addProduct(const QString& id, double rate = 5) const
    {
        db.exec("INSERT INTO tblProduct (ProductID, BriefDescription, UnitPrice, UnitCost, "
                "DiscountRate, TaxRate, Quantity, PurchasedQuantity) "
                "VALUES (?, ?, 10, 4, ?, 5, 100, 0)",
                {id, id, rate});
        return db.scalar("SELECT ProductInternalUniqueID FROM tblProduct WHERE ProductID = ?", {id})
            .toString();
    }

    DocumentEditor* open(const QString& action, const QString& key = QString()) const
    {
        auto* editor = qobject_cast<DocumentEditor*>(WindowRegistry::create(kind.editorWindow));
        editor->setProperty(QStringLiteral("ms%1Action").arg(kind.name).toLatin1(),
                            kind.name + action);
        editor->setProperty(QStringLiteral("ms%1InternalUniqueID").arg(kind.name).toLatin1(), key);
        editor->show();
        return editor;
    }

    void addLine(DocumentEditor* editor, const QString& product) const
    {
        QCOMPARE(*DocumentLines::addProduct(kind, editor->documentKey(), product, 1, "Product", 0),
                 DocumentLines::AddResult::Added);
    }

    QString rates(const QString& key) const
    {
        return db
            .scalar(QStringLiteral("SELECT GROUP_CONCAT(DiscountRate, '/') FROM (SELECT "
                                   "DiscountRate FROM %1 WHERE %2 = ? ORDER BY ProductID)")
                        .arg(kind.linesTable, kind.keyField),
                    {key.toLongLong()})
            .toString();
    }

    void closeAnswering(DocumentEditor* editor, bool save)
    {
        QPointer<DocumentEditor> guard = editor;
        messages.yesNoAnswers << save;
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    QString lastMessage() const
    {
        const QStringList texts = messages.messageTexts();
        return texts.isEmpty() ? QString() : texts.last();
    }
};

template <typename T> T* child(QWidget* editor, const QString& name)
{
    T* found = editor->findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

void chooseMode(DocumentEditor* editor, const QString& mode)
{
    auto* box = child<QComboBox>(editor, "cboProductDiscountMode");
    box->setCurrentIndex(box->findText(mode, Qt::MatchFixedString));
    emit box->activated(box->currentIndex());
}

// Types into a box and leaves it, as the user does.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    box->setModified(true);
    emit box->editingFinished();
}

void addKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("invoice") << "invoice";
    QTest::newRow("quotation") << "quotation";
}

// The editor active with the focus in box, as after a click into it, and text
// typed over what it showed; the box is not left.
void typeWithoutLeaving(DocumentEditor* editor, QLineEdit* box, const QString& text)
{
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    box->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);
}

QLineEdit* entryBox(DocumentEditor* editor, const QString& name)
{
    if (auto* combo = editor->findChild<QComboBox*>(name))
        return combo->lineEdit();
    return child<QLineEdit>(editor, name);
}

void clickTool(DocumentEditor* editor, const QString& text)
{
    auto* bar = child<QToolBar>(editor, "ctbToolBar");
    for (QAction* action : bar->actions()) {
        if (action->data().toString() == text) {
            QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable("no tool " + text));
}

// Answers the program's real message boxes as a user does: each once it has
// taken the activation, and with it the focus, from the window below. OK boxes
// are accepted, questions answered No.
class MessageBoxUser : public QObject
{
public:
    QStringList texts;

    MessageBoxUser()
    {
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxUser::look);
        m_timer.start(10);
    }

private:
    void look()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_answered)
            return;
        // Not active after a second: the test must not hang on it.
        if (QApplication::activeWindow() != box && ++m_waits < 100)
            return;
        m_waits = 0;
        m_answered = box;
        texts << box->text();
        box->button(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No)->click();
    }

    QTimer m_timer;
    QPointer<QMessageBox> m_answered;
    int m_waits = 0;
};

// The stored header against its own lines and dates, and against the window
// when it is still open on the document.
void checkStoredDocumentAgrees(const Fixture& f, const QString& key, DocumentEditor* open)
{
    const DocumentKind& k = f.kind;
    const QVariantList keyValue{key.toLongLong()};
    const auto header = [&](const QString& column) {
        return f.db.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, k.headerTable, k.keyField),
            keyValue);
    };
    const auto lines = [&](const QString& expression) {
        return f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(expression, k.linesTable, k.keyField),
                           keyValue);
    };
    const double rate = header("ProductUniversalDiscountRate").toDouble();
    QCOMPARE(lines("COUNT(*)").toInt(), 2);
    QCOMPARE(lines("MIN(DiscountRate)").toDouble(), rate);
    QCOMPARE(lines("MAX(DiscountRate)").toDouble(), rate);
    const double subTotal =
        lines("ROUND(SUM(UnitPrice * PurchasedQuantity * (100 - DiscountRate) / 100.0), 2)")
            .toDouble();
    const double tax = lines("ROUND(SUM(UnitPrice * PurchasedQuantity * (100 - DiscountRate) / "
                             "100.0 * TaxRate / 100.0), 2)")
                           .toDouble();
    QCOMPARE(header("SubTotal").toDouble(), subTotal);
    QCOMPARE(header("Tax").toDouble(), tax);
    const double deposit = k.hasDeposit ? header("Deposit").toDouble() : 0;
    QCOMPARE(header(k.name + "Total").toDouble(), subTotal + tax +
                                                      header("FreightCost").toDouble() +
                                                      header("Others").toDouble() - deposit);
    const QDate date = DateText::toDate(header(k.datePrefix + "Date").toString());
    const QDate due = DateText::toDate(header(k.duePrefix + "Date").toString());
    QCOMPARE(due, date.addDays(header("PaymentTerms").toInt()));
    if (!open || open->documentKey() != key)
        return;
    QCOMPARE(DocumentFigures::readAmount(child<QLineEdit>(open, k.subTotalBox)->text())->toDouble(),
             subTotal);
    QCOMPARE(child<QLineEdit>(open, "txtProductUniversalDiscountRate")->text().toDouble(), rate);
    QCOMPARE(child<QDateEdit>(open, k.dueBox)->date(), due);
}

} // namespace

class tst_DocumentEditors : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentTakesItsDefaultMode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("rateBox");
        QTest::addColumn<bool>("shown");
        for (const char* kind : {"invoice", "quotation"}) {
            const QString k = QString::fromLatin1(kind);
            QTest::addRow("%s, collective", kind) << k << kCollective << "10" << true;
            QTest::addRow("%s, customer", kind) << k << kCustomerMode << "0" << true;
            QTest::addRow("%s, product", kind) << k << kProductMode << "100" << false;
            QTest::addRow("%s, zero", kind) << k << kZero << "0" << false;
        }
    }
    void newDocumentTakesItsDefaultMode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        Fixture f(kind);
        OptionsRecord.DefaultProductDiscountMode = mode;
        DocumentEditor* editor = f.open("AddNew");
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");
        QCOMPARE(child<QComboBox>(editor, "cboProductDiscountMode")->currentText().toLower(), mode);
        QTEST(rate->text(), "rateBox");
        QTEST(rate->isVisible(), "shown");
        QVERIFY(f.messages.log.isEmpty());
    }

    // Every mode chosen after every other: the lines follow the mode, never
    // the text another mode left in the box.
    void modeSwitchFromEachMode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("rates");
        const QString modes[] = {kCollective, kCustomerMode, kProductMode, kZero};
        // Lines of products A and B (own rates 5 and 7) on a new document whose
        // rate box shows the collective rate 10; no customer. The lines change
        // only when the box's text does; a new invoice has no individual rates
        // to go back to, a new quotation takes its products' rates.
        const char* const expected[2][4][4] = {{{"5/7", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "0/0", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "0/0", "0/0"}},
                                               {{"5/7", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"},
                                                {"10/10", "0/0", "5/7", "0/0"}}};
        for (int k = 0; k < 2; ++k) {
            const char* kind = k == 0 ? "invoice" : "quotation";
            for (int from = 0; from < 4; ++from) {
                for (int to = 0; to < 4; ++to) {
                    QTest::addRow("%s: %s to %s", kind, qPrintable(modes[from]),
                                  qPrintable(modes[to]))
                        << QString::fromLatin1(kind) << modes[from] << modes[to]
                        << QString::fromLatin1(expected[k][from][to]);
                }
            }
        }
    }
    void modeSwitchFromEachMode()
    {
        QFETCH(QString, kind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f(kind);
        const QString a = f.addProduct("A", 5);
        const QString b = f.addProduct("B", 7);
        DocumentEditor* editor = f.open("AddNew");
        f.addLine(editor, a);
        f.addLine(editor, b);
        chooseMode(editor, from);
        chooseMode(editor, to);
        QTEST(f.rates(editor->documentKey()), "rates");
        QVERIFY(f.messages.log.isEmpty());
    }

    void loadedModeBringsBackTheStoredRate_data() { addKinds(); }
    void loadedModeBringsBackTheStoredRate()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        const QString a = f.addProduct("A", 5);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        f.addLine(editor, a);
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "12.5");
        QCOMPARE(f.rates(key), QString("12.5"));
        editor->processMenuCommand("Save");
        f.closeAnswering(editor, false);

        editor = f.open("Edit", key);
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");
        QCOMPARE(rate->text(), QString("12.5"));
        chooseMode(editor, kZero);
        QCOMPARE(f.rates(key), QString("0"));
        chooseMode(editor, kCollective);
        QCOMPARE(rate->text(), QString("12.5"));
        QCOMPARE(f.rates(key), QString("12.5"));
        chooseMode(editor, kProductMode);
        QCOMPARE(f.rates(key), QString("5"));
    }

    // A stored document opens with its lines at the rate of the mode it was
    // saved in, whichever rate a line was given when it was added; closing
    // it unsaved leaves the lines as stored.
    void openingAppliesTheStoredModeToTheLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("rates");
        QTest::addColumn<QString>("subTotal");
        // Two products of own rates 10 and 0, two units at 10.00 each, added
        // in the mode at a rate of 12.5: an invoice gives them the mode's rate,
        // a quotation their own. Product A's own rate then becomes 5.
        QTest::newRow("quotation, collective") << "quotation" << kCollective << "Edit"
                                               << "0/10"
                                               << "12.5/12.5"
                                               << "35.00";
        QTest::newRow("quotation, customer") << "quotation" << kCustomerMode << "Edit"
                                             << "0/10"
                                             << "12.5/12.5"
                                             << "35.00";
        QTest::newRow("quotation, zero") << "quotation" << kZero << "Edit"
                                         << "0/10"
                                         << "0/0"
                                         << "40.00";
        QTest::newRow("quotation, product") << "quotation" << kProductMode << "Edit"
                                            << "0/10"
                                            << "0/10"
                                            << "38.00";
        QTest::newRow("quotation copy, collective") << "quotation" << kCollective << "Copy"
                                                    << "0/10"
                                                    << "12.5/12.5"
                                                    << "35.00";
        // A copy takes the products' rates of today.
        QTest::newRow("quotation copy, product") << "quotation" << kProductMode << "Copy"
                                                 << "0/10"
                                                 << "5/10"
                                                 << "37.00";
        QTest::newRow("invoice, collective") << "invoice" << kCollective << "Edit"
                                             << "12.5/12.5"
                                             << "12.5/12.5"
                                             << "35.00";
        QTest::newRow("invoice, product") << "invoice" << kProductMode << "Edit"
                                          << "0/10"
                                          << "0/10"
                                          << "38.00";
        QTest::newRow("invoice copy, product") << "invoice" << kProductMode << "Copy"
                                               << "0/10"
                                               << "0/10"
                                               << "38.00";
    }
    void openingAppliesTheStoredModeToTheLines()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mode);
        QFETCH(QString, opening);
        QFETCH(QString, stored);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        chooseMode(editor, mode);
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");
        if (rate->isVisible())
            typeInto(rate, "12.5");
        const QString code = GetProductDiscountModeCode(mode);
        QString productA;
        for (const auto& [id, own] : {std::pair{"A", 0.0}, std::pair{"B", 10.0}}) {
            const QString product = f.addProduct(id, own);
            if (productA.isEmpty())
                productA = product;
            QCOMPARE(*DocumentLines::addProduct(f.kind, key, product, 2, code, 12.5),
                     DocumentLines::AddResult::Added);
        }
        editor->processMenuCommand("Save");
        f.closeAnswering(editor, false);
        QCOMPARE(f.rates(key), stored);
        f.db.exec("UPDATE tblProduct SET DiscountRate = 5 WHERE ProductInternalUniqueID = ?",
                  {productA.toLongLong()});

        editor = f.open(opening, key);
        const QString opened = editor->documentKey();
        QTEST(f.rates(opened), "rates");
        QTEST(child<QLineEdit>(editor, f.kind.subTotalBox)->text(), "subTotal");
        f.closeAnswering(editor, false);
        QCOMPARE(f.rates(key), stored);
    }

    void typedRatesAndChargesAreCheckedAtOnce_data() { addKinds(); }
    void typedRatesAndChargesAreCheckedAtOnce()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        const QString a = f.addProduct("A", 5);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        f.addLine(editor, a);
        auto* rate = child<QLineEdit>(editor, "txtProductUniversalDiscountRate");

        typeInto(rate, "abc");
        QCOMPARE(f.lastMessage(), MessageText(160));
        QCOMPARE(rate->text(), QString("0"));
        QCOMPARE(f.rates(key), QString("0"));
        typeInto(rate, "101");
        QCOMPARE(f.messages.messageTexts().size(), 2);
        QCOMPARE(rate->text(), QString("0"));

        auto* freight = child<QLineEdit>(editor, "txtFreightCost");
        auto* total = child<QLineEdit>(editor, QStringLiteral("txt%1Total").arg(f.kind.name));
        typeInto(freight, "-0.2");
        QCOMPARE(f.lastMessage(), MessageText(f.kind.freightMessage));
        QCOMPARE(freight->text(), QString("0"));
        QCOMPARE(total->text(), QString("10.50"));
        typeInto(child<QLineEdit>(editor, "txtOthers"), "x");
        QCOMPARE(f.lastMessage(), MessageText(158));
        QCOMPARE(total->text(), QString("10.50"));

        // A rate typed for one line stays when the box is left untouched.
        f.db.exec(QStringLiteral("UPDATE %1 SET DiscountRate = 3").arg(f.kind.linesTable));
        emit rate->editingFinished();
        QCOMPARE(f.rates(key), QString("3"));
    }

    void paymentTermsAreCheckedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("terms");
        for (const char* kind : {"invoice", "quotation"}) {
            QTest::addRow("%s, letters", kind) << QString::fromLatin1(kind) << "abc";
            QTest::addRow("%s, negative", kind) << QString::fromLatin1(kind) << "-3";
            QTest::addRow("%s, empty", kind) << QString::fromLatin1(kind) << "";
        }
    }
    void paymentTermsAreCheckedAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, terms);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        auto* box = child<QComboBox>(editor, "cboPaymentTerms");
        auto* date = child<QDateEdit>(editor, f.kind.dateBox);
        date->setDate(QDate(2024, 1, 31));
        typeInto(box->lineEdit(), terms);
        QCOMPARE(f.lastMessage(), MessageText(159));
        QCOMPARE(box->currentText(), QString("30"));
        QCOMPARE(child<QDateEdit>(editor, f.kind.dueBox)->date(), QDate(2024, 3, 1));
    }

    // Whichever way a save is reached, the box being typed in takes effect
    // first: the stored header, its lines, its figures and dates agree.
    void typedValueTakesEffectBeforeTheSave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("way");
        const struct
        {
            const char* box;
            const char* typed;
            const char* column;
            QStringList ways;
        } cases[] = {
            {"txtProductUniversalDiscountRate",
             "9",
             "ProductUniversalDiscountRate",
             {"tool bar Save and Close", "Ctrl+S", "menu Save", "tool bar Save and New",
              "Yes to the close question", "tool bar Export"}},
            {"cboPaymentTerms", "45", "PaymentTerms", {"Ctrl+S", "tool bar Save and Close"}},
            {"txtFreightCost", "7", "FreightCost", {"Ctrl+S", "tool bar Save and Close"}},
        };
        for (const char* kind : {"invoice", "quotation"}) {
            for (const auto& c : cases) {
                for (const QString& way : c.ways) {
                    QTest::addRow("%s, %s, %s", kind, c.box, qPrintable(way))
                        << QString::fromLatin1(kind) << c.box << c.typed << c.column << way;
                }
            }
        }
    }
    void typedValueTakesEffectBeforeTheSave()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, way);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        f.addLine(editor, f.addProduct("A"));
        f.addLine(editor, f.addProduct("B"));
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "5");
        editor->processMenuCommand("Save");
        f.closeAnswering(editor, false);
        editor = f.open("Edit", key);
        QCOMPARE(f.rates(key), QString("5/5"));

        typeWithoutLeaving(editor, entryBox(editor, box), typed);
        QPointer<DocumentEditor> window = editor;
        if (way == QLatin1String("Ctrl+S")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else if (way == QLatin1String("menu Save")) {
            editor->findChild<QAction*>("Save")->trigger();
        } else if (way == QLatin1String("Yes to the close question")) {
            f.messages.yesNoAnswers << true;
            editor->close();
        } else {
            clickTool(editor, way.mid(QStringLiteral("tool bar ").size()));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.messages.messageTexts().isEmpty());
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(column, f.kind.headerTable, f.kind.keyField),
                             {key.toLongLong()})
                     .toDouble(),
                 typed.toDouble());
        checkStoredDocumentAgrees(f, key, window);
        if (QTest::currentTestFailed())
            return;
        // Whatever the window does as it closes or goes on, the stored document stays so.
        if (window)
            f.closeAnswering(window, false);
        checkStoredDocumentAgrees(f, key, nullptr);
    }

    // A refused entry shows its message once, however the box is left, with
    // message boxes that take the focus as the real ones do.
    void refusedEntryShowsOneMessage_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("after");
        for (const char* kind : {"invoice", "quotation"}) {
            const QString k = QString::fromLatin1(kind);
            const int freight = k == QLatin1String("invoice") ? 103 : 703;
            QTest::addRow("%s, negative freight, Tab", kind) << k << "txtFreightCost"
                                                             << "-0.4"
                                                             << "Tab" << freight << "0";
            QTest::addRow("%s, negative freight, Return", kind) << k << "txtFreightCost"
                                                                << "-0.4"
                                                                << "Return" << freight << "0";
            QTest::addRow("%s, negative freight, click into others", kind)
                << k << "txtFreightCost"
                << "-0.4"
                << "click txtOthers" << freight << "0";
            QTest::addRow("%s, letters in others, Tab", kind) << k << "txtOthers"
                                                              << "abc"
                                                              << "Tab" << 158 << "0";
            QTest::addRow("%s, freight too big, Tab", kind) << k << "txtFreightCost"
                                                            << "3000000000"
                                                            << "Tab" << 902 << "3000000000";
            QTest::addRow("%s, rate above 100, Return", kind)
                << k << "txtProductUniversalDiscountRate"
                << "101"
                << "Return" << 160 << "0";
            QTest::addRow("%s, letters in terms, Return", kind) << k << "cboPaymentTerms"
                                                                << "abc"
                                                                << "Return" << 159 << "30";
            // A save does not go on over an entry it has just refused.
            QTest::addRow("%s, rate above 100, Ctrl+S", kind)
                << k << "txtProductUniversalDiscountRate"
                << "101"
                << "Ctrl+S" << 160 << "0";
            QTest::addRow("%s, freight too big, Ctrl+S", kind) << k << "txtFreightCost"
                                                               << "3000000000"
                                                               << "Ctrl+S" << 902 << "3000000000";
        }
        QTest::newRow("invoice, spot rate above 100, Return") << "invoice"
                                                              << "txtSpotRate"
                                                              << "150"
                                                              << "Return" << 161 << "1";
    }
    void refusedEntryShowsOneMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(int, message);
        MessageBoxUser user;
        Fixture f(kind);
        MessageService::install(nullptr);
        DocumentEditor* editor = f.open("AddNew");
        QLineEdit* entry = entryBox(editor, box);
        typeWithoutLeaving(editor, entry, typed);
        if (leave == QLatin1String("Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (leave == QLatin1String("Return"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (leave == QLatin1String("Ctrl+S"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(child<QLineEdit>(editor, leave.section(' ', 1)), Qt::LeftButton);
        QTRY_VERIFY(!user.texts.isEmpty());
        // A second box would come up as the first one goes, or from what that posts.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCoreApplication::processEvents();
        QCOMPARE(user.texts, QStringList{MessageText(message)});
        QTEST(entry->text(), "after");
        QCOMPARE(editor->action(), f.kind.addNewAction());
    }

    void captionFollowsTheSave_data() { addKinds(); }
    void captionFollowsTheSave()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        QCOMPARE(editor->windowTitle(), QStringLiteral("New ") + f.kind.name);
        auto* idBox = child<QLineEdit>(editor, QStringLiteral("txt%1ID").arg(f.kind.name));
        idBox->setText("D-7");
        editor->processMenuCommand("Save");
        QCOMPARE(editor->windowTitle(), f.kind.name + QStringLiteral(" D-7"));

        // A document created in this window keeps an editable ID after its first save.
        QVERIFY(idBox->isEnabled());
        idBox->setText("D-8");
        editor->processMenuCommand("Save");
        QCOMPARE(editor->windowTitle(), f.kind.name + QStringLiteral(" D-8"));
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT %1ID FROM %2 WHERE %3 = ?")
                                 .arg(f.kind.name, f.kind.headerTable, f.kind.keyField),
                             {editor->documentKey().toLongLong()})
                     .toString(),
                 QStringLiteral("D-8"));
    }

    void quotationOpensOnceFromTheInvoiceEditor()
    {
        Fixture f("quotation");
        DocumentEditor* quotation = f.open("AddNew");
        const QString quotationKey = quotation->documentKey();
        child<QLineEdit>(quotation, "txtQuotationID")->setText("Q-1");
        f.addLine(quotation, f.addProduct("A"));
        quotation->processMenuCommand("Save");

        auto* invoice =
            qobject_cast<DocumentEditor*>(WindowRegistry::create("frmInvoiceEntryModifier"));
        invoice->setProperty("msInvoiceAction", "InvoiceAddNew");
        invoice->show();
        child<QLineEdit>(invoice, "txtQuotationID")->setText("q-1");
        child<QPushButton>(invoice, "cmdOpenQuotation")->click();
        QCOMPARE(f.lastMessage(), MessageText(727));
        QCOMPARE(WindowRegistry::windowsNamed("frmQuotationEntryModifier").size(), 1);
        QVERIFY(f.messages.requests(ScriptedMessageService::Kind::YesNo).isEmpty());

        // Once it is closed, the same button opens it.
        f.closeAnswering(quotation, false);
        child<QPushButton>(invoice, "cmdOpenQuotation")->click();
        const auto open = WindowRegistry::windowsNamed("frmQuotationEntryModifier");
        QCOMPARE(open.size(), 1);
        QCOMPARE(qobject_cast<DocumentEditor*>(open.first())->documentKey(), quotationKey);
        QCOMPARE(f.db.scalar("SELECT COUNT(*) FROM tblQuotationProduct").toInt(), 1);
    }

    void storedQuotationShowsItsOwnAddressCopy()
    {
        Fixture f("quotation");
        f.db.exec("INSERT INTO tblCustomer (CustomerID, FirstName, LastName, BAAddress1, BACity, "
                  "BAPostalCode, BACountry, SAAddress1) "
                  "VALUES ('C1', 'Ann', 'Lee', '12 High Street', 'Leeds', 'LS1 4AB', 'UK', "
                  "'Dock 4')");
        const QString customer =
            f.db.scalar("SELECT CustomerInternalUniqueID FROM tblCustomer").toString();
        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        auto* name = child<QLineEdit>(editor, "txtCustomer");
        name->setText("Ann Lee");
        name->setProperty("Tag", customer);
        editor->processMenuCommand("Save");
        f.closeAnswering(editor, false);
        f.db.exec("UPDATE tblCustomer SET BAAddress1 = '1 New Road', SAAddress1 = 'Pier 9'");

        editor = f.open("Edit", key);
        QCOMPARE(child<QPlainTextEdit>(editor, "txtBillingAddress")->toPlainText(),
                 QString("12 High Street\n, Leeds, LS1 4AB, UK"));
        QCOMPARE(child<QPlainTextEdit>(editor, "txtShippingAddress")->toPlainText(),
                 QString("Dock 4\n"));
    }

    void lineGridNarrowsAtItsThreshold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        // The invoice narrows when its rows no longer fit the grid, the
        // quotation from its eleventh line.
        QTest::newRow("invoice, rows that fit") << "invoice" << -1 << 170;
        QTest::newRow("invoice, one row more") << "invoice" << 0 << 154;
        QTest::newRow("quotation, ten lines") << "quotation" << 10 << 170;
        QTest::newRow("quotation, eleven lines") << "quotation" << 11 << 154;
    }
    void lineGridNarrowsAtItsThreshold()
    {
        QFETCH(QString, kind);
        QFETCH(int, lines);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        auto* grid = child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(f.kind.name));
        const int fitting = grid->height() / 16 - 2;
        // At least eight lines show at the designed size.
        QVERIFY2(fitting >= 8, qPrintable(QString::number(fitting)));
        if (lines <= 0)
            lines = fitting + 1 + lines;
        for (int i = 0; i < lines; ++i)
            f.addLine(editor, f.addProduct(QStringLiteral("P%1").arg(i, 2, 10, QChar('0'))));
        // The lines show again once the rate reaches them.
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "1");
        QHeaderView* header = grid->horizontalHeader();
        QStringList captions;
        int productId = -1;
        for (int column = 0; column < header->count(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            captions << caption;
            if (caption == QLatin1String("Product ID"))
                productId = column;
        }
        QCOMPARE(captions, QStringList({"Product ID", "Product Brief Description", "Unit Price",
                                        "Discount (%)", "Tax (%)", "Quantity"}));
        QTEST(grid->columnWidth(productId), "width");
    }

    // Every cell's text starts at the cell's left, numbers too, as painted.
    void lineCellsAlignLeft_data() { addKinds(); }
    void lineCellsAlignLeft()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        f.addLine(editor, f.addProduct(QStringLiteral("A")));
        // The lines show again once the rate reaches them.
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "1");
        auto* grid = child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(f.kind.name));
        grid->selectionModel()->clear();
        const QImage shot = grid->viewport()->grab().toImage();
        int checked = 0;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QRect cell = grid->visualRect(grid->model()->index(0, column));
            int first = -1, last = -1;
            for (int x = cell.left(); x <= cell.right(); ++x) {
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    if (qGray(shot.pixel(x, y)) >= 128)
                        continue;
                    if (first < 0)
                        first = x;
                    last = x;
                }
            }
            const QString caption = grid->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(first >= 0, qPrintable(caption));
            QVERIFY2(first - cell.left() < cell.right() - last,
                     qPrintable(QStringLiteral("%1: ink from %2 to %3 in %4..%5")
                                    .arg(caption)
                                    .arg(first)
                                    .arg(last)
                                    .arg(cell.left())
                                    .arg(cell.right())));
            ++checked;
        }
        QCOMPARE(checked, 6);
    }

    void gridKeysMoveEditAndDelete_data() { addKinds(); }
    void gridKeysMoveEditAndDelete()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        for (const char* id : {"A", "B", "C"})
            f.addLine(editor, f.addProduct(QString::fromLatin1(id)));
        auto* grid = child<QTableView>(editor, QStringLiteral("dgd%1ProductList").arg(f.kind.name));
        typeInto(child<QLineEdit>(editor, "txtProductUniversalDiscountRate"), "1");
        grid->setFocus();
        const auto selected = [grid] {
            const auto rows = grid->selectionModel()->selectedRows();
            return rows.isEmpty() ? -1 : rows.first().row();
        };
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(selected(), 2);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(selected(), 2);
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(selected(), 0);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(selected(), 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT GROUP_CONCAT(ProductID, '/') FROM (SELECT "
                                            "ProductID FROM %1 ORDER BY ProductID)")
                                 .arg(f.kind.linesTable))
                     .toString(),
                 QString("A/C"));
        QVERIFY(f.messages.log.isEmpty());
    }

    // The window as a user meets it: on the screen, every caption whole, one
    // access key per control, a name for every control.
    void windowFitsAndSpeaks_data() { addKinds(); }
    void windowFitsAndSpeaks()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        DocumentEditor* editor = f.open("AddNew");
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // With its title bar and borders the window fits a 1024x768 screen,
        // and it is placed on the screen it opens on when that is as large.
        const QSize smallest = editor->minimumSizeHint();
        QVERIFY2(smallest.width() <= 1024 - 16 && smallest.height() <= 768 - 48,
                 qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
        const QRect screen = editor->screen()->availableGeometry();
        if (screen.width() >= 1024 && screen.height() >= 768)
            QVERIFY(screen.contains(editor->frameGeometry()));

        QMap<QChar, QString> keys;
        const auto claim = [&keys](const QString& text) {
            const QChar key = accessKeyOf(text);
            if (key.isNull())
                return;
            QVERIFY2(!keys.contains(key),
                     qPrintable(
                         QStringLiteral("%1 and %2 share Alt+%3").arg(keys.value(key), text, key)));
            keys.insert(key, text);
        };
        for (QAction* menu : editor->menuBar()->actions())
            claim(menu->text());
        for (QAction* tool : child<QToolBar>(editor, "ctbToolBar")->actions())
            claim(tool->text());
        for (QLabel* label : editor->findChildren<QLabel*>()) {
            if (label->buddy())
                claim(label->text());
            if (!label->isVisibleTo(editor) || label->text().isEmpty() || label->wordWrap())
                continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        }
        for (QAbstractButton* button : editor->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QToolBar*>(button->parentWidget()))
                continue;
            claim(button->text());
        }
        for (QComboBox* box : editor->findChildren<QComboBox*>()) {
            if (!box->isVisibleTo(editor))
                continue;
            const int room = box->isEditable() ? box->lineEdit()->width() : box->width() - 24;
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->currentText()) <= room,
                     qPrintable(box->objectName() + QLatin1Char(' ') + box->currentText()));
        }
        // Nothing of the tool bar hides behind its overflow arrow.
        auto* bar = child<QToolBar>(editor, "ctbToolBar");
        for (QAction* action : bar->actions()) {
            if (QWidget* w = bar->widgetForAction(action))
                QVERIFY2(w->isVisible(), qPrintable(action->toolTip()));
        }
        for (QWidget* w : editor->findChildren<QWidget*>()) {
            const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractButton*>(w) ||
                               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTableView*>(w);
            if (!input || !w->isVisibleTo(editor) || qobject_cast<QComboBox*>(w->parentWidget()) ||
                w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const auto* button = qobject_cast<QAbstractButton*>(w);
            const QString name = w->accessibleName().isEmpty() && button
                                     ? withoutAccessKey(button->text())
                                     : w->accessibleName();
            QVERIFY2(!name.trimmed().isEmpty() && !name.startsWith(QLatin1String("txt")) &&
                         !name.startsWith(QLatin1String("cbo")),
                     qPrintable(w->objectName() + QLatin1Char(' ') +
                                QString::fromLatin1(w->metaObject()->className())));
        }
        // Named as the user sees them, a literal "&" too; the tool tip stays
        // the description.
        const auto spoken = [editor](const char* name, QAccessible::Text text) {
            QWidget* w = child<QWidget>(editor, QString::fromLatin1(name));
            return QAccessible::queryAccessibleInterface(w)->text(text);
        };
        QCOMPARE(spoken("txtFreightCost", QAccessible::Name), QString("Shp & Handling"));
        QCOMPARE(spoken("cmdSelectProduct", QAccessible::Name), QString("Add Item..."));
        QCOMPARE(spoken("cmdSelectProduct", QAccessible::Description),
                 "Add product item to " + kind);
        QCOMPARE(spoken("cmdCustomer", QAccessible::Name), QString("Customer..."));
        QCOMPARE(spoken("cmdSalesPerson", QAccessible::Name), QString("Salesperson..."));
        QCOMPARE(spoken("cmdDeleteProduct", QAccessible::Name),
                 kind == "invoice" ? QString("Delete Item") : QString("Delete Item..."));
    }
};

QTEST_MAIN(tst_DocumentEditors)
#include "tst_DocumentEditors.moc"
