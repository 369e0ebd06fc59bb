#include "ContactRecordFixture.h"
#include "frmCustomerEntryModifier.h"

// Ending the program stops the event loops for good, so it is tested alone.
class TestRecordWindowShutdown : public QObject
{
    Q_OBJECT

private slots:
    void theLastWindowClosedByItsMenuEndsTheProgram()
    {
        ContactRecordFixture f;
        ListWindow* list = f.list("customer");
        auto* w = f.open<frmCustomerEntryModifier>("CustomerAddNew");
        f.messages.yesNoAnswers << false;
        w->menuItemChosen("Close");
        QVERIFY(!AppGlobals::MainConnectionName.isEmpty());

        // The title-bar button leaves the clean-up to the toolkit.
        WindowRegistry::unload(list);
        auto* byButton = f.open<frmCustomerEntryModifier>("CustomerAddNew");
        f.messages.yesNoAnswers << false;
        byButton->close();
        QVERIFY(!AppGlobals::MainConnectionName.isEmpty());

        auto* last = f.open<frmCustomerEntryModifier>("CustomerAddNew");
        f.messages.yesNoAnswers << false;
        last->menuItemChosen("Close");
        QVERIFY(AppGlobals::MainConnectionName.isEmpty());
    }
};

QTEST_MAIN(TestRecordWindowShutdown)
#include "tst_RecordWindowShutdown.moc"
