/*
 * Runs the quotation list commands on a list window seeded with quotations Q-001 and Q-002:
 * converting selected or typed quotations, deleting, opening and copying by ID, and previewing.
 * ListFixture hands DocumentListFixture the quotation kind, the two IDs and a setup step that
 * registers the ODBC data source, the report definitions and the invoice and quotation windows.
 * Prompts and confirmations are answered from the fixture's scripted messages, queued before each
 * command runs.
 */
#include "DatabaseHelpers.h"
#include "DocumentListFixture.h"
#include "DocumentOutput.h"
#include "InvoiceWindows.h"
#include "Messages.h"
#include "ProgramTestMain.h"
#include "QuotationListCommands.h"
#include "QuotationWindows.h"
#include "ReportOutput.h"

#include <QTableView>
#include <QtTest>

namespace {

struct ListFixture : DocumentListFixture
{
    ListFixture()
        : DocumentListFixture(DocumentKind::quotation(), {"Q-001", "Q-002"}, [] {
              RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
              RegisterReportDefinitions();
              RegisterInvoiceWindows();
              RegisterQuotationWindows();
          })
    {
    }
};

} // namespace

class tst_QuotationList : public QObject
{
    Q_OBJECT

private slots:
    void convertSelectedAndByIdTakeStockEachTime()
    {
        ListFixture f;
        QVERIFY(f.list);
        f.select("Q-001");
        // Converting the selected quotation creates one invoice, lowers stock to 7 and opens an
        // invoice editor.
        ConvertQuotationFromList(*f.list, false);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice"), 1);
        QCOMPARE(f.scalar("SELECT CAST(Quantity AS INTEGER) FROM tblProduct"), 7);
        QCOMPARE(WindowRegistry::windowsNamed("frmInvoiceEntryModifier").size(), 1);

        // With true, the command asks for an ID. The lower-case "q-002" still finds Q-002, and its
        // conversion takes stock down by 3 more.
        f.messages.inputAnswers << "q-002";
        ConvertQuotationFromList(*f.list, true);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice WHERE QuotationID = 'Q-002'"), 1);
        QCOMPARE(f.scalar("SELECT CAST(Quantity AS INTEGER) FROM tblProduct"), 4);

        // An ID that matches nothing shows message 742 and creates no invoice.
        f.messages.inputAnswers << "nope";
        ConvertQuotationFromList(*f.list, true);
        QCOMPARE(f.messages.messageTexts().value(0), MessageText(742));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice"), 2);
    }

    void deleteTakesTheLinesAndRefusesAnOpenQuotation()
    {
        ListFixture f;
        f.select("Q-001");
        // A quotation that is open in an editor is refused for deletion with message 749, and both
        // rows stay.
        QuotationListCommands().openRecord(*f.list);
        QCOMPARE(WindowRegistry::windowsNamed("frmQuotationEntryModifier").size(), 1);
        f.select("Q-001");
        QuotationListCommands().deleteRecord(*f.list);
        QCOMPARE(f.messages.messageTexts().value(0), MessageText(749));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblQuotation"), 2);

        // The typed ID is matched after its blanks are trimmed, and the Yes answer confirms. The
        // single line left shows that Q-002's lines went with its header.
        f.messages.inputAnswers << " Q-002 ";
        f.messages.yesNoAnswers << true;
        QuotationListCommands().deleteRecordByID(*f.list);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblQuotation"), 1);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblQuotationProduct"), 1);
    }

    // Each ID prompt is titled for its command; a copy opens an editor on a new quotation.
    void openAndCopyByIdPromptsAreTitledForTheirCommand()
    {
        ListFixture f;
        // The empty answer to the open prompt opens nothing; " q-002 " for the copy opens one
        // editor in QuotationCopy mode.
        f.messages.inputAnswers << ""
                                << " q-002 ";
        QuotationListCommands().openRecordByID(QStringLiteral("QuotationEdit"), f.list->handle());
        QuotationListCommands().openRecordByID(QStringLiteral("QuotationCopy"), f.list->handle());
        const auto prompts = f.messages.requests(ScriptedMessageService::Kind::Input);
        QCOMPARE(prompts.size(), 2);
        QCOMPARE(prompts.first().title, QStringLiteral("Open a quotation"));
        QCOMPARE(prompts.last().title, QStringLiteral("Copy a quotation"));
        const QList<QWidget*> editors = WindowRegistry::windowsNamed("frmQuotationEntryModifier");
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors.first()->property("msQuotationAction").toString(),
                 QStringLiteral("QuotationCopy"));
    }

    void previewOpensTheViewer()
    {
        ListFixture f;
        f.select("Q-002");
        // DocumentOutput::Preview, passed as an int, selects preview, and one report preview
        // window opens.
        OutputQuotationFromList(*f.list, static_cast<int>(DocumentOutput::Preview), false);
        QCOMPARE(WindowRegistry::windowsNamed("frmReportPreview").size(), 1);
    }
};

ZAP_TEST_MAIN(tst_QuotationList)
#include "tst_QuotationList.moc"
