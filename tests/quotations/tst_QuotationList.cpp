#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DocumentOutput.h"
#include "InvoiceWindows.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "QuotationListCommands.h"
#include "QuotationWindows.h"
#include "ReportOutput.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <QTableView>
#include <QtTest>

namespace {

// Two quotations with one line each, shown in the quotation list.
struct ListFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    ListWindow* list = nullptr;

    ListFixture()
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        OptionsRecord.DefaultActionForRecordDeletion.clear();
        RegisterODBCDataSource(AppGlobals::DatabaseFolder + AppGlobals::DatabaseFileName);
        RegisterReportDefinitions();
        RegisterListWindows();
        RegisterInvoiceWindows();
        RegisterQuotationWindows();
        db.exec("INSERT INTO tblProduct (ProductID, Quantity, PurchasedQuantity) "
                "VALUES ('P', 10, 0)");
        addQuotation("Q-001");
        addQuotation("Q-002");
        ShowStartList("Quotation");
        list = qobject_cast<ListWindow*>(WindowRegistry::windowsNamed("frmQuotationList").value(0));
    }
    ~ListFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    QVariant key(const QString& id) const
    {
        return db.scalar("SELECT QuotationInternalUniqueID FROM tblQuotation WHERE QuotationID = ?",
                         {id});
    }

    void addQuotation(const QString& id) const
    {
        db.exec("INSERT INTO tblQuotation (QuotationID, QuotationDate, PaymentTerms, "
                "QuotationTotal) VALUES (?, '2024/03/05', '7', 30)",
                {id});
        db.exec("INSERT INTO tblQuotationProduct (QuotationInternalUniqueID, "
                "ProductInternalUniqueID, ProductID, BriefDescription, UnitPrice, "
                "PurchasedQuantity) SELECT ?, ProductInternalUniqueID, 'P', 'P', 10, 3 "
                "FROM tblProduct",
                {key(id)});
    }

    void select(const QString& id) const
    {
        const int row = list->dataControl()->findRow(key(id));
        QVERIFY(row >= 0);
        list->grid()->selectRow(row);
    }

    int scalar(const QString& sql) const { return db.scalar(sql).toInt(); }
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
        QuotationListCommands::processConvertCommand(*f.list, false);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice"), 1);
        QCOMPARE(f.scalar("SELECT CAST(Quantity AS INTEGER) FROM tblProduct"), 7);
        QCOMPARE(WindowRegistry::windowsNamed("frmInvoiceEntryModifier").size(), 1);

        f.messages.inputAnswers << "q-002";
        QuotationListCommands::processConvertCommand(*f.list, true);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice WHERE QuotationID = 'Q-002'"), 1);
        QCOMPARE(f.scalar("SELECT CAST(Quantity AS INTEGER) FROM tblProduct"), 4);

        f.messages.inputAnswers << "nope";
        QuotationListCommands::processConvertCommand(*f.list, true);
        QCOMPARE(f.messages.messageTexts().value(0), MessageText(742));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblInvoice"), 2);
    }

    void deleteTakesTheLinesAndRefusesAnOpenQuotation()
    {
        ListFixture f;
        f.select("Q-001");
        QuotationListCommands::processOpenRecordCommand(*f.list);
        QCOMPARE(WindowRegistry::windowsNamed("frmQuotationEntryModifier").size(), 1);
        f.select("Q-001");
        QuotationListCommands::processDeleteRecordCommand(*f.list);
        QCOMPARE(f.messages.messageTexts().value(0), MessageText(749));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblQuotation"), 2);

        f.messages.inputAnswers << "Q-002";
        f.messages.yesNoAnswers << true;
        QuotationListCommands::processDeleteRecordByIDCommand(*f.list);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblQuotation"), 1);
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM tblQuotationProduct"), 1);
    }

    void previewOpensTheViewer()
    {
        ListFixture f;
        f.select("Q-002");
        QuotationListCommands::processOutputCommand(
            *f.list, static_cast<int>(DocumentOutput::Preview), false);
        QCOMPARE(WindowRegistry::windowsNamed("frmReportPreview").size(), 1);
    }
};

QTEST_MAIN(tst_QuotationList)
#include "tst_QuotationList.moc"
