#pragma once

#include "AppGlobals.h"
#include "LayoutBandWidget.h"
#include "LayoutEditorWindows.h"
#include "LayoutStore.h"
#include "OptionsRecord.h"
#include "PrintLayout.h"
#include "ScriptedMessageService.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"
#include "frmLayoutEditor.h"

#include <QAction>
#include <QtTest>

#include <memory>

inline const QString kDefault = QStringLiteral("Default Invoice Layout");

// Fresh databases with the shipped layouts and settings, no layout cached,
// scripted message boxes; every window is gone again when it ends.
struct LayoutEditorFixture
{
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    bool ready = false;

    LayoutEditorFixture()
    {
        RegisterLayoutEditor();
        AppGlobals::BlankCompanyLogoPath =
            db.programFolder() + QStringLiteral("/image/imgBlankCompanyLogo.bmp");
        ready = db.isValid() && LoadOptions();
        for (LayoutKind kind : {LayoutKind::Invoice, LayoutKind::Quotation,
                                LayoutKind::PurchaseOrder, LayoutKind::DeliveryNote})
            LayoutCache(kind).colPrintLayout.clear();
    }
    ~LayoutEditorFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    // The editor on an invoice layout, shown as its openers show it.
    static frmLayoutEditor* open(const QString& name = kDefault)
    {
        auto* editor = qobject_cast<frmLayoutEditor*>(WindowRegistry::create("frmLayoutEditor"));
        if (!editor)
            return nullptr;
        editor->setProperty("mconLayoutTableConnection", AppGlobals::OptionsConnectionName);
        editor->setProperty("msLayoutTableName", QStringLiteral("tblInvoiceLayout"));
        editor->setProperty("msLayoutBufferTableName", QStringLiteral("tblLayoutBuffer"));
        editor->setProperty("msLayoutType", QStringLiteral("invoice"));
        editor->setProperty("msPrintLayoutName", name);
        editor->setProperty("msDefautPrintLayoutName", kDefault);
        editor->show();
        return editor;
    }
};

inline LayoutBandWidget* bandOf(frmLayoutEditor* editor, int band)
{
    return editor->findChild<LayoutBandWidget*>(LayoutCanvas::bandName(band));
}

inline QPoint centreOf(const CanvasElement* e)
{
    return LayoutBandWidget::toPixels(QPointF(e->x + e->width / 2.0, e->y + e->height / 2.0));
}

// Clicks the object on its band, as the user selects it.
inline void clickObject(frmLayoutEditor* editor, const QString& tag)
{
    const CanvasElement* e = editor->canvas().element(tag);
    QVERIFY(e);
    QTest::mouseClick(bandOf(editor, e->band), Qt::LeftButton, {}, centreOf(e));
}

// A command of the tool bars by its text.
inline QAction* command(frmLayoutEditor* editor, const QString& text)
{
    return editor->findChild<QAction*>(QStringLiteral("cmd") + QString(text).remove(u' '));
}

// The invoice layout of that name as the settings database holds it; null when it has none.
inline std::shared_ptr<PrintLayout> storedLayout(const QString& name)
{
    auto layout = std::make_shared<PrintLayout>();
    if (LoadPrintLayoutFromTable(OptionsConnection(), QStringLiteral("tblInvoiceLayout"), name,
                                 *layout) != LayoutLoad::Loaded)
        return nullptr;
    return layout;
}
