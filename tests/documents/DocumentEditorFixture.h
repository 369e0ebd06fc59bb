/*
 * Shared fixture for the invoice and quotation editor tests. It points the program at fresh test
 * databases, loads options and currency names, fixes the options the tests rely on, registers both
 * kinds' editor windows and installs a scripted message service. Helpers then add products, open
 * an editor with its action and key set as properties, add lines, read line discount rates back
 * through SQL, close an editor while answering its save question, and build a stored document
 * whose header columns are set by hand. The destructor unloads every window and removes the
 * message service, so each test starts with no editor open.
 */
#pragma once

// What the tests of the invoice and quotation editors share: the fixture over
// fresh databases and the ways of reaching and typing into the controls.

#include "CurrencyList.h"
#include "DocumentEditor.h"
#include "DocumentKind.h"
#include "DocumentLines.h"
#include "InvoiceWindows.h"
#include "MessageService.h"
#include "OptionsRecord.h"
#include "QuotationWindows.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// The mode texts in lower case, since the tests lower the mode box's text before comparing.
inline const QString kCollective = QStringLiteral("this collective rate ->");
inline const QString kCustomerMode = QStringLiteral("this preset customer rate ->");
inline const QString kProductMode = QStringLiteral("individual product rate");
inline const QString kZero = QStringLiteral("zero discount");

// Both editors over fresh databases, the same fixture for either kind.
struct Fixture
{
    TestDatabases db;
    // Declared after db, so the scripted service is installed once the databases exist and before
    // any editor opens.
    ScriptedMessageService& messages = ScriptedMessageService::install();
    const DocumentKind& kind;

    explicit Fixture(const QString& kindName)
        : kind(kindName == QLatin1String("invoice") ? DocumentKind::invoice()
                                                    : DocumentKind::quotation())
    {
        // The folder is set first, because the options and currency names are read from it.
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        OptionsRecord.DefaultActionBeforeClosing.clear();
        OptionsRecord.DefaultActionBeforePrintingPreviewingExporting =
            QStringLiteral("save immediately");
        // Collective mode at 10 is why a new document's rate box shows 10, and the 30 days below
        // are the default terms other tests expect.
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
        // Every product sells at 10, costs 4, taxes at 5 and has 100 in stock; its ID doubles as
        // its brief description.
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
        // Property names are built from the kind's name: ms, the name, then Action, holding the
        // name followed by the action.
        editor->setProperty(QStringLiteral("ms%1Action").arg(kind.name).toLatin1(),
                            kind.name + action);
        editor->setProperty(QStringLiteral("ms%1InternalUniqueID").arg(kind.name).toLatin1(), key);
        editor->show();
        return editor;
    }

    void addLine(DocumentEditor* editor, const QString& product) const
    {
        // Adds one unit of the product under mode code "Product" at rate 0, and fails the test
        // unless the line was added.
        QCOMPARE(*DocumentLines::addProduct(kind, editor->documentKey(), product, 1, "Product", 0),
                 DocumentLines::AddResult::Added);
    }

    QString rates(const QString& key) const
    {
        // Joins the rates of one document's lines with '/' in product ID order, so lines of
        // product A at 0 and product B at 10 read "0/10".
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
        // The answer is queued before closing, for the yes/no question the close asks.
        messages.yesNoAnswers << save;
        editor->close();
        // Flushes the deferred deletion so the guard can show that the editor is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // A new document saved and closed, whose header then takes `assignments` as
    // stored by hand ("%date" and "%due" name its order and due date columns); its key.
    QString storedDocument(QString assignments, QVariantList values = {})
    {
        DocumentEditor* editor = open("AddNew");
        const QString key = editor->documentKey();
        editor->processMenuCommand("Save");
        // The document is already saved, so the close is answered no.
        closeAnswering(editor, false);
        assignments.replace(QLatin1String("%date"), kind.datePrefix + QLatin1String("Date"))
            .replace(QLatin1String("%due"), kind.duePrefix + QLatin1String("Date"));
        // The key comes last, matching the WHERE placeholder that follows those in the
        // assignments.
        values << key.toLongLong();
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                    .arg(kind.headerTable, assignments, kind.keyField),
                values);
        return key;
    }

    QString lastMessage() const
    {
        const QStringList texts = messages.messageTexts();
        return texts.isEmpty() ? QString() : texts.last();
    }
};

template <typename T> inline T* child(QWidget* editor, const QString& name)
{
    T* found = editor->findChild<T*>(name);
    // qFatal ends the whole run, so a missing control stops the tests at once instead of crashing
    // later on a null pointer.
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Types into a box and leaves it, as the user does.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // setText clears the modified flag; setting it again makes the box look typed into.
    box->setModified(true);
    emit box->editingFinished();
}

inline void addKinds()
{
    QTest::addColumn<QString>("kind");
    // Each row's kind text goes to the Fixture constructor, where only "invoice" selects the
    // invoice kind.
    QTest::newRow("invoice") << "invoice";
    QTest::newRow("quotation") << "quotation";
}
