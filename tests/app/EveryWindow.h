/*
 * Lists every top-level window the program builds, each with a factory, so tests can create any
 * one of them by name or run a case once for each window. List windows and pickers are generic
 * ListWindow and PickerWindow objects built from a definition, yet listed under their frm-style
 * names. showWindow also opens the field chooser, because that window appears only over the layout
 * editor.
 */
#pragma once

#include "ListDefinitions.h"
#include "ListWindow.h"
#include "RecordPickers.h"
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

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <utility>

using Factory = std::function<QWidget*()>;

// Every window of the program.
inline const QList<std::pair<const char*, Factory>>& everyWindow()
{
    // A function-local static, built on first call and shared afterwards. Its order sets the order
    // of the test rows, and its names are both the row tags and the keys windowNamed looks up.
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

// A new window of that name, not shown; null for a name not in the list.
inline QWidget* windowNamed(const QString& window)
{
    // Exact, case-sensitive match of the name. The factory runs only on a match, so each call
    // gives a new window that the caller must delete.
    for (const auto& [name, factory] : everyWindow()) {
        if (window == QLatin1String(name))
            return factory();
    }
    return nullptr;
}

// A QTest data column "window" with one row for each window of the program.
inline void addWindowRows()
{
    QTest::addColumn<QString>("window");
    // Each row's tag and its "window" value are the same name.
    for (const auto& [name, factory] : everyWindow())
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The window of that name shown, and after it what opens only over it: the
// layout editor's field chooser, its child. Deleting the first deletes all.
inline QList<QWidget*> showWindow(const QString& window)
{
    // The name must be one from everyWindow, since the result is shown without a null check.
    QWidget* w = windowNamed(window);
    QList<QWidget*> shown{w};
    w->show();
    if (auto* editor = qobject_cast<frmLayoutEditor*>(w)) {
        auto* chooser = new frmFieldChooser(editor);
        chooser->show();
        shown << chooser;
    }
    // Lets the show and layout events be handled before the caller inspects the windows.
    QCoreApplication::processEvents();
    return shown;
}
