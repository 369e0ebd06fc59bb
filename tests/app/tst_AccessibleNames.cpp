#include "AppGlobals.h"
#include "CurrencyList.h"
#include "ListDefinitions.h"
#include "ListWindow.h"
#include "OptionsRecord.h"
#include "ProgramWindows.h"
#include "RecordPickers.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmAbout.h"
#include "frmArchive.h"
#include "frmCustomerEntryModifier.h"
#include "frmCustomerSearch.h"
#include "frmFieldChooser.h"
#include "frmHistory.h"
#include "frmImportWizard1.h"
#include "frmImportWizard2.h"
#include "frmInvoiceEntryModifier.h"
#include "frmInvoiceProductEntryModifier.h"
#include "frmInvoiceProductSelectionList.h"
#include "frmInvoiceSearch.h"
#include "frmLayoutEditor.h"
#include "frmLayoutEditorHelp.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "frmProductEntryModifier.h"
#include "frmProductSearch.h"
#include "frmProductSupplied.h"
#include "frmQuotationEntryModifier.h"
#include "frmQuotationHistory.h"
#include "frmQuotationProductEntryModifier.h"
#include "frmQuotationProductSelectionList.h"
#include "frmQuotationSearch.h"
#include "frmReportPreview.h"
#include "frmReportSelectionPerformanceReport.h"
#include "frmReportSelectionSalesReport.h"
#include "frmSalesPersonEntryModifier.h"
#include "frmSalesPersonSearch.h"
#include "frmSupplierEntryModifier.h"
#include "frmSupplierSearch.h"

#include <QAccessible>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<QWidget*()>;

// Every window but the invoice and quotation editors and their line editors.
const QList<std::pair<const char*, Factory>>& windows()
{
    static const QList<std::pair<const char*, Factory>> list = {
        {"frmMain", [] { return new frmMain; }},
        {"frmAbout", [] { return new frmAbout; }},
        {"frmInvoiceList",
         [] { return new ListWindow(listDefinition(ListDefinition::Kind::Invoice)); }},
        {"frmQuotationList",
         [] { return new ListWindow(listDefinition(ListDefinition::Kind::Quotation)); }},
        {"frmCustomerList",
         [] { return new ListWindow(listDefinition(ListDefinition::Kind::Customer)); }},
        {"frmSalesPersonList",
         [] { return new ListWindow(listDefinition(ListDefinition::Kind::SalesPerson)); }},
        {"frmSupplierList",
         [] { return new ListWindow(listDefinition(ListDefinition::Kind::Supplier)); }},
        {"frmProductList",
         [] { return new ListWindow(listDefinition(ListDefinition::Kind::Product)); }},
        {"frmCustomerEntryModifier", [] { return new frmCustomerEntryModifier; }},
        {"frmSalesPersonEntryModifier", [] { return new frmSalesPersonEntryModifier; }},
        {"frmSupplierEntryModifier", [] { return new frmSupplierEntryModifier; }},
        {"frmProductEntryModifier", [] { return new frmProductEntryModifier; }},
        {"frmProductSupplied", [] { return new frmProductSupplied; }},
        {"frmInvoiceEntryModifier", [] { return new frmInvoiceEntryModifier; }},
        {"frmQuotationEntryModifier", [] { return new frmQuotationEntryModifier; }},
        {"frmInvoiceProductEntryModifier", [] { return new frmInvoiceProductEntryModifier; }},
        {"frmQuotationProductEntryModifier", [] { return new frmQuotationProductEntryModifier; }},
        {"frmInvoiceCustomerSelectionList",
         [] { return new PickerWindow(RecordPickers::customer()); }},
        {"frmInvoiceSalesPersonSelectionList",
         [] { return new PickerWindow(RecordPickers::salesPerson()); }},
        {"frmProductSupplierSelectionList",
         [] { return new PickerWindow(RecordPickers::supplier()); }},
        {"frmInvoiceProductSelectionList", [] { return new frmInvoiceProductSelectionList; }},
        {"frmQuotationProductSelectionList", [] { return new frmQuotationProductSelectionList; }},
        {"frmInvoiceSearch", [] { return new frmInvoiceSearch; }},
        {"frmQuotationSearch", [] { return new frmQuotationSearch; }},
        {"frmCustomerSearch", [] { return new frmCustomerSearch; }},
        {"frmSalesPersonSearch", [] { return new frmSalesPersonSearch; }},
        {"frmSupplierSearch", [] { return new frmSupplierSearch; }},
        {"frmProductSearch", [] { return new frmProductSearch; }},
        {"frmHistory", [] { return new frmHistory; }},
        {"frmQuotationHistory", [] { return new frmQuotationHistory; }},
        {"frmReportSelectionSalesReport", [] { return new frmReportSelectionSalesReport; }},
        {"frmReportSelectionPerformanceReport",
         [] { return new frmReportSelectionPerformanceReport; }},
        {"frmReportPreview", [] { return new frmReportPreview; }},
        {"frmOptions", [] { return new frmOptions; }},
        {"frmImportWizard1", [] { return new frmImportWizard1; }},
        {"frmImportWizard2", [] { return new frmImportWizard2; }},
        {"frmArchive", [] { return new frmArchive; }},
        {"frmLayoutEditor", [] { return new frmLayoutEditor; }},
        {"frmLayoutEditorHelp", [] { return new frmLayoutEditorHelp; }},
    };
    return list;
}

// A control the user can reach: itself not hidden, nor any container on the
// way up but the unshown pages of a tab or stack, which a click brings up.
bool isReachable(const QWidget* control, const QWidget* window)
{
    for (const QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
        return true;
    default:
        return false;
    }
}

// "class objectName" of each control a screen reader would find without a name.
QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!isReachable(w, window))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !isControl(a->role()))
            continue;
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 '%2' in %3")
                           .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }
    return unnamed;
}

} // namespace

class tst_AccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabases>();
        QVERIFY2(m_db->isValid(), qPrintable(m_db->error()));
        ScriptedMessageService::install();
        setProgramFolder(m_db->programFolder());
        QVERIFY(LoadOptions());
        QVERIFY(LoadCurrencyNameList());
        RegisterProgramWindows();
        QAccessible::setActive(true);
    }
    void cleanupTestCase()
    {
        MessageService::install(nullptr);
        m_db.reset();
    }
    void cleanup()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("window");
        for (const auto& [name, factory] : windows())
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyControlHasAName()
    {
        QFETCH(QString, window);
        Factory factory;
        for (const auto& [name, f] : windows()) {
            if (window == QLatin1String(name))
                factory = f;
        }
        QPointer<QWidget> w = factory();
        w->show();
        QCoreApplication::processEvents();
        QVERIFY(w);
        const QStringList unnamed = unnamedControls(w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

        // The field chooser belongs to the layout editor.
        if (auto* editor = qobject_cast<frmLayoutEditor*>(w.data())) {
            frmFieldChooser chooser(editor);
            chooser.show();
            QCoreApplication::processEvents();
            const QStringList inChooser = unnamedControls(&chooser);
            QVERIFY2(inChooser.isEmpty(), qPrintable(inChooser.join(QLatin1Char('\n'))));
        }
        delete w;
    }

private:
    std::unique_ptr<TestDatabases> m_db;
};

QTEST_MAIN(tst_AccessibleNames)
#include "tst_AccessibleNames.moc"
