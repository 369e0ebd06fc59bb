/*
 * Qt Test cases that damage one page of the business database and then check that invoices and
 * quotations are used only whole. Each case adds item rows through TroubleFixture and damages the
 * page that holds a chosen row: a document's items or header row, or a layout settings table. It
 * then runs one command, either as a list's menu item or in an editor opened on the document.
 * Afterwards the fixture must hold exactly one told message that starts with the case's lead and
 * goes on to blame the damaged file. No question, file request, editor or preview may remain. A
 * text snapshot of counts and stored layout names must read as before, so nothing was written.
 */
#include "ProgramTestMain.h"
#include "TroubleFixture.h"

#include "DataControl.h"
#include "DocumentEditor.h"
#include "DocumentKind.h"
#include "DocumentOpening.h"
#include "ListCommandDispatcher.h"
#include "ReportOutput.h"

#include <QPrinter>
#include <QPushButton>
#include <QTabBar>

// Invoices and quotations of a damaged file are used whole or not at all.
class tst_DamagedDocuments : public QObject
{
    Q_OBJECT

private slots:
    // An invoice or quotation whose items (or header) sit on a damaged page is opened,
    // copied, sent out and converted only whole: the command says once what it cannot do
    // and why, in the user's words, and writes nothing.
    void documentsAreUsedOnlyWhole_data()
    {
        // Picks the document: "invoice" selects DocumentKind::invoice(), and any other text
        // selects the quotation.
        QTest::addColumn<QString>("kind");
        // Picks the damaged table: "items" damages the document's lines table, and anything else
        // damages its header table.
        QTest::addColumn<QString>("part");
        // A list's menu command, or "editor" for an editor opened on the document.
        QTest::addColumn<QString>("command");
        // True for by-ID commands, which get the document's ID as the scripted answer to their
        // input request; the other commands act on the list's current row.
        QTest::addColumn<bool>("byId");
        // The start of the one told message, before the fixture's text that blames the damaged
        // file.
        QTest::addColumn<QString>("lead");
        // The shared ending, so that a lead reads, for example, "The invoice cannot be opened: its
        // items cannot be read from the database."
        const QString items = QStringLiteral(": its items cannot be read from the database.");
        const QString invoice = QStringLiteral("The invoice cannot be ");
        const QString quotation = QStringLiteral("The quotation cannot be ");
        QTest::newRow("invoice items, opened")
            << "invoice"
            << "items"
            << "Open Selected Item" << false << invoice + "opened" + items;
        QTest::newRow("invoice items, opened by ID")
            << "invoice"
            << "items"
            << "Open Item by ID" << true << invoice + "opened" + items;
        QTest::newRow("invoice items, copied")
            << "invoice"
            << "items"
            << "Copy Selected Item" << false << invoice + "copied" + items;
        QTest::newRow("invoice items, copied by ID")
            << "invoice"
            << "items"
            << "Copy Item by ID" << true << invoice + "copied" + items;
        QTest::newRow("invoice items, previewed")
            << "invoice"
            << "items"
            << "Print Preview Selected Item" << false << invoice + "previewed" + items;
        QTest::newRow("invoice items, printed by ID")
            << "invoice"
            << "items"
            << "Print Item by ID" << true << invoice + "printed" + items;
        QTest::newRow("invoice items, exported")
            << "invoice"
            << "items"
            << "Export Selected Item" << false << invoice + "exported" + items;
        QTest::newRow("invoice items, deleted by ID")
            << "invoice"
            << "items"
            << "Delete Item by ID" << true << invoice + "deleted" + items;
        // The only header row: the editor is opened straight on the damaged key, and the lead says
        // "it" rather than "its items".
        QTest::newRow("invoice header, opened")
            << "invoice"
            << "header"
            << "editor" << false << invoice + "opened: it cannot be read from the database.";
        QTest::newRow("quotation items, opened")
            << "quotation"
            << "items"
            << "Open Selected Item" << false << quotation + "opened" + items;
        QTest::newRow("quotation items, deleted")
            << "quotation"
            << "items"
            << "Delete Selected Item" << false << quotation + "deleted" + items;
        QTest::newRow("quotation items, copied by ID")
            << "quotation"
            << "items"
            << "Copy Item by ID" << true << quotation + "copied" + items;
        QTest::newRow("quotation items, exported by ID")
            << "quotation"
            << "items"
            << "Export Item by ID" << true << quotation + "exported" + items;
        QTest::newRow("quotation items, converted")
            << "quotation"
            << "items"
            << "Convert Selected Item to Invoice" << false
            << quotation + "converted into an invoice" + items;
        QTest::newRow("quotation items, converted by ID")
            << "quotation"
            << "items"
            << "Convert Quotation by ID" << true << quotation + "converted into an invoice" + items;
    }
    void documentsAreUsedOnlyWhole()
    {
        QFETCH(QString, kind);
        QFETCH(QString, part);
        QFETCH(QString, command);
        QFETCH(bool, byId);
        QFETCH(QString, lead);
        TroubleFixture f;
        // Expects one Qt warning of any text and keeps it out of the output; QtTest fails the
        // function if no warning arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        // Gives the documents item rows, so that a lines table has a row to damage.
        QVERIFY(f.addDocumentItems());
        const DocumentKind& document =
            kind == QLatin1String("invoice") ? DocumentKind::invoice() : DocumentKind::quotation();
        // Damages the page that holds a row of the chosen table and returns that row's document
        // key, or an empty optional, which the next check rejects.
        const auto key = f.damageRowOf(part == QLatin1String("items") ? document.linesTable
                                                                      : document.headerTable,
                                       document.keyField);
        QVERIFY(key);
        // Reads the document's user-facing ID from its header row through the key; when the header
        // itself is damaged this can come back empty, so the check below allows an empty ID only
        // in the header case.
        const QString id =
            f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(document.idField, document.headerTable, document.keyField),
                        {key->toLongLong()})
                .toString();
        QVERIFY(part == QLatin1String("header") || !id.isEmpty());
        // One text holding the four document table counts separated by spaces, then every
        // sqlite_sequence value joined by commas. Any row added or removed, or any key handed out,
        // changes it.
        const QString written = QStringLiteral(
            "SELECT (SELECT count(*) FROM tblInvoice) || ' ' || (SELECT count(*) FROM "
            "tblQuotation) || ' ' || (SELECT count(*) FROM tblInvoiceProduct) || ' ' || (SELECT "
            "count(*) FROM tblQuotationProduct) || ' ' || (SELECT group_concat(seq) FROM "
            "sqlite_sequence)");
        const QString before = f.db.scalar(written).toString();

        if (command == QLatin1String("editor")) {
            // Opens the editor with the document's edit action on the damaged key; the lead must
            // then be its only message, and no editor may stay loaded.
            OpenDocumentEditor(document, *key, document.editAction(), 0);
        } else {
            ListWindow* list = showList(kind);
            QVERIFY(list);
            // Showing the list must tell nothing yet, so the one message counted below comes from
            // the command.
            QCOMPARE(f.told(), QStringList());
            // A by-ID command takes the ID from the scripted input answers; the other commands
            // need the damaged row made current, and that move must succeed.
            if (byId)
                f.messages.inputAnswers << id;
            else
                QVERIFY(list->dataControl()->moveToKey(key->toLongLong()));
            list->commands()->menuItemChosen(command);
        }

        // Exactly one message, which must start with the lead followed by the fixture's damage
        // text; if it does not, the whole message is printed.
        const QStringList told = f.told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith(f.damageToldAfter(lead)), qPrintable(told.first()));
        // Nothing is asked of a document that cannot be used.
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::YesNo).size(), 0);
        // Neither document editor and no report preview is left loaded, and the snapshot text is
        // unchanged, so nothing was written or numbered.
        QCOMPARE(loaded("frmInvoiceEntryModifier") + loaded("frmQuotationEntryModifier"), 0);
        QCOMPARE(loaded("frmReportPreview"), 0);
        QCOMPARE(f.db.scalar(written).toString(), before);
    }

    // A document whose print layout cannot be read goes out in no other layout: preview,
    // print and export, of either kind and of an invoice's purchase order and delivery note,
    // from the editor and from the list, say the same and stop; nothing is printed, asked
    // for or written, and the document keeps its layout.
    void documentsGoOutOnlyInTheirLayout_data()
    {
        QTest::addColumn<QString>("kind");
        // The settings table whose page is damaged: the layout table of the document, of the
        // purchase order or of the delivery note.
        QTest::addColumn<QString>("layouts");
        // A list's menu command, an editor's menu command ("editor: Print"), or a button of the
        // invoice editor ("editor: cmdPreviewPO").
        QTest::addColumn<QString>("command");
        // The start of the one message, before the blank line and the file sentence checked below.
        QTest::addColumn<QString>("lead");
        const QString layout =
            QStringLiteral(": its print layout cannot be read from the database.");
        const QString invoice = QStringLiteral("tblInvoiceLayout");
        QTest::newRow("invoice, previewed in the editor")
            << "invoice" << invoice << "editor: Print Preview"
            << "The invoice cannot be previewed" + layout;
        QTest::newRow("invoice, printed in the editor") << "invoice" << invoice << "editor: Print"
                                                        << "The invoice cannot be printed" + layout;
        QTest::newRow("invoice, exported in the editor")
            << "invoice" << invoice << "editor: Export"
            << "The invoice cannot be exported" + layout;
        QTest::newRow("invoice, previewed from the list")
            << "invoice" << invoice << "Print Preview Selected Item"
            << "The invoice cannot be previewed" + layout;
        QTest::newRow("invoice, printed by ID") << "invoice" << invoice << "Print Item by ID"
                                                << "The invoice cannot be printed" + layout;
        QTest::newRow("invoice, exported from the list")
            << "invoice" << invoice << "Export Selected Item"
            << "The invoice cannot be exported" + layout;
        QTest::newRow("quotation, previewed in the editor")
            << "quotation"
            << "tblQuotationLayout"
            << "editor: Print Preview"
            << "The quotation cannot be previewed" + layout;
        QTest::newRow("quotation, exported by ID") << "quotation"
                                                   << "tblQuotationLayout"
                                                   << "Export Item by ID"
                                                   << "The quotation cannot be exported" + layout;
        QTest::newRow("purchase order, previewed")
            << "invoice"
            << "tblPOLayout"
            << "editor: cmdPreviewPO"
            << "The purchase order cannot be previewed" + layout;
        QTest::newRow("delivery note, printed") << "invoice"
                                                << "tblDeliveryNoteLayout"
                                                << "editor: cmdPrintDeliveryNote"
                                                << "The delivery note cannot be printed" + layout;
    }
    void documentsGoOutOnlyInTheirLayout()
    {
        QFETCH(QString, kind);
        QFETCH(QString, layouts);
        QFETCH(QString, command);
        QFETCH(QString, lead);
        TroubleFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
        QVERIFY(f.addDocumentItems());
        // Documents the editors save as they are before sending them out.
        for (const char* table : {"tblInvoice", "tblQuotation"})
            QVERIFY(f.db.exec(
                QStringLiteral("UPDATE %1 SET PaymentTerms = '7', BaseCurrency = ?, "
                               "ReportingCurrency = ?, SpotRate = 1")
                    .arg(QLatin1String(table)),
                {OptionsRecord.DefaultBaseCurrency, OptionsRecord.DefaultReportingCurrency}));
        // Gives every invoice and quotation a layout by name, so that sending any of them out
        // needs the damaged layout table.
        QVERIFY(f.db.exec(QStringLiteral(
            "UPDATE tblInvoice SET LayoutName = 'Default Invoice Layout', POLayoutName = 'Default "
            "Purchase Order Layout', DeliveryNoteLayoutName = 'Default Delivery Note Layout'")));
        QVERIFY(f.db.exec(
            QStringLiteral("UPDATE tblQuotation SET LayoutName = 'Default Quotation Layout'")));
        OptionsRecord.DefaultActionBeforePrintingPreviewingExporting =
            QStringLiteral("save immediately");
        // Damages a page of the chosen layout table; the case means nothing unless this succeeds.
        QVERIFY(f.damageSettingsTable(layouts));
        bool printerAsked = false;
        // Replaces the printer setup step: any call records that the printer was asked for and
        // returns false, and the final checks require that this never happens.
        setPrinterSetup([&printerAsked](QPrinter&, bool, QWidget*) {
            printerAsked = true;
            return false;
        });
        // Puts back the default setup step when the function returns, including an early return
        // from a failed check.
        const auto restorePrinter = qScopeGuard([] { setPrinterSetup({}); });
        // Reads row 5's stored layout names. For an invoice this gives "Default Invoice
        // Layout/Default Purchase Order Layout/Default Delivery Note Layout"; for a quotation it
        // gives "Default Quotation Layout/", because the second part is an empty string.
        const QString stored =
            QStringLiteral("SELECT LayoutName || '/' || %1 FROM tbl%2 WHERE rowid = 5")
                .arg(kind == QLatin1String("invoice")
                         ? QStringLiteral("POLayoutName || '/' || DeliveryNoteLayoutName")
                         : QStringLiteral("''"),
                     kind == QLatin1String("invoice") ? QStringLiteral("Invoice")
                                                      : QStringLiteral("Quotation"));
        const QString layoutNames = f.db.scalar(stored).toString();
        const DocumentKind& document =
            kind == QLatin1String("invoice") ? DocumentKind::invoice() : DocumentKind::quotation();

        if (command.startsWith(QLatin1String("editor: "))) {
            // Editor commands run on the document with key 5, the same row that the list commands
            // use.
            OpenDocumentEditor(document, QStringLiteral("5"), document.editAction(), 0);
            auto* editor = qobject_cast<DocumentEditor*>(
                WindowRegistry::windowsNamed(document.editorWindow).value(0));
            QVERIFY(editor);
            // Opening met the trouble; the command, started anew, tells it in its words.
            QTRY_COMPARE(f.told().size(), 1);
            // Drops the message from opening, so that the one counted below is the command's.
            f.messages.clear();
            // A key press starts a new user command, so the trouble met at opening is told again
            // by the command instead of staying silent.
            QTest::keyClick(editor, Qt::Key_Shift);
            // Strips the eight characters of "editor: ", leaving either a menu command or a button
            // name.
            const QString what = command.mid(8);
            // For a button name, first picks the associated-document tab: index 1 for a name
            // ending in "PO", 2 otherwise. The button of that name is then clicked.
            if (what.startsWith(QLatin1String("cmd"))) {
                editor->findChild<QTabBar*>(QStringLiteral("tbsAssociatedDocument"))
                    ->setCurrentIndex(what.endsWith(QLatin1String("PO")) ? 1 : 2);
                editor->findChild<QPushButton*>(what)->click();
            } else
                editor->processMenuCommand(what);
        } else {
            ListWindow* list = showList(kind);
            QVERIFY(list);
            // Both ways of reaching row 5 are prepared: the row is made current, and its ID is
            // queued as the input answer. Selected-item and by-ID commands in the data therefore
            // both act on it.
            QVERIFY(list->dataControl()->moveToKey(5));
            f.messages.inputAnswers
                << f.db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = 5")
                                   .arg(document.idField, document.headerTable))
                       .toString();
            list->commands()->menuItemChosen(command);
        }

        const QStringList told = f.told();
        QCOMPARE(told.size(), 1);
        QVERIFY2(
            told.first().startsWith(lead + QStringLiteral("\n\nThe database file ") +
                                    QDir::toNativeSeparators(OptionsConnection().databaseName()) +
                                    QStringLiteral(" cannot be used: it is damaged.")),
            qPrintable(told.first()));
        // No preview window, no printer setup, no file request, and the same stored layout names,
        // so the document did not go out in any other layout.
        QCOMPARE(loaded("frmReportPreview"), 0);
        QVERIFY(!printerAsked);
        QCOMPARE(f.messages.requests(ScriptedMessageService::Kind::File).size(), 0);
        QCOMPARE(f.db.scalar(stored).toString(), layoutNames);
    }
};

ZAP_TEST_MAIN(tst_DamagedDocuments)
#include "tst_DamagedDocuments.moc"
