/*
 * Builds a list window of one document kind over a fresh database, with one product and the given
 * documents. It also supplies helpers to look up keys, select rows, run menu commands and count
 * rows or editor windows. The constructor's order matters: the folder and options are loaded
 * before the windows are registered, and the rows exist before the start list is shown. The
 * destructor unloads every window before the databases close.
 */
#pragma once

#include "AppGlobals.h"
#include "CurrencyList.h"
#include "DataControl.h"
#include "DocumentKind.h"
#include "ListCommandDispatcher.h"
#include "ListWindow.h"
#include "ListWindows.h"
#include "OptionsRecord.h"
#include "ScriptedMessageService.h"
#include "StartUp.h"
#include "TestDatabases.h"
#include "WindowRegistry.h"

#include <functional>

#include <QAction>
#include <QMenuBar>
#include <QTableView>
#include <QtTest>

// The list of one document kind showing the given documents, each with one
// line of three of the product P (ten in stock); every question is asked.
// Header-only: each test links the libraries of its own kind.
struct DocumentListFixture
{
    // Declared first, so it is built first and destroyed last, after the windows that use its
    // connections.
    TestDatabases db;
    ScriptedMessageService& messages = ScriptedMessageService::install();
    // A reference: the kind passed in must outlive the fixture.
    const DocumentKind& kind;
    ListWindow* list = nullptr;

    DocumentListFixture(const DocumentKind& documentKind, const QStringList& ids,
                        const std::function<void()>& registerWindows)
        : kind(documentKind)
    {
        setProgramFolder(db.programFolder());
        LoadOptions();
        LoadCurrencyNameList();
        OptionsRecord.DefaultActionForRecordDeletion.clear();
        OptionsRecord.DefaultActionForInvoiceDeletion.clear();
        RegisterListWindows();
        registerWindows();
        // Ten in stock, against the three that each document's line takes.
        db.exec("INSERT INTO tblProduct (ProductID, Quantity, PurchasedQuantity) "
                "VALUES ('P', 10, 0)");
        for (const QString& id : ids)
            addDocument(id);
        ShowStartList(kind.name);
        // Null when no window of that name was registered or shown.
        list = qobject_cast<ListWindow*>(
            WindowRegistry::windowsNamed(QStringLiteral("frm%1List").arg(kind.name)).value(0));
    }
    ~DocumentListFixture()
    {
        for (QWidget* w : WindowRegistry::loadedWindows())
            WindowRegistry::unload(w);
        // Flushes the deferred deletes so the unloaded windows are gone before the connections
        // close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageService::install(nullptr);
    }

    QVariant key(const QString& id) const
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(kind.keyField, kind.headerTable, kind.idField),
                         {id});
    }

    void addDocument(const QString& id) const
    {
        // Both dates, the terms and the total of 30 are the same for every document; 30 is the
        // line's 3 units at 10.
        db.exec(
            QStringLiteral("INSERT INTO %1 (%2, %3Date, %4Date, PaymentTerms, %5Total) "
                           "VALUES (?, '2024/03/05', '2024/03/12', '7', 30)")
                .arg(kind.headerTable, kind.idField, kind.datePrefix, kind.duePrefix, kind.name),
            {id});
        // One line per tblProduct row; only P exists, so each document gets exactly one line.
        db.exec(QStringLiteral("INSERT INTO %1 (%2, ProductInternalUniqueID, ProductID, "
                               "BriefDescription, UnitPrice, PurchasedQuantity) "
                               "SELECT ?, ProductInternalUniqueID, 'P', 'P', 10, 3 FROM tblProduct")
                    .arg(kind.linesTable, kind.keyField),
                {key(id)});
    }

    void select(const QString& id) const
    {
        // QVERIFY returns from this function when the document is not in the list, so no row is
        // selected.
        const int row = list->dataControl()->findRow(key(id));
        QVERIFY(row >= 0);
        list->grid()->selectRow(row);
    }

    // Runs a command of the list's menu bar, as the user picks it.
    void run(const QString& command) const
    {
        // Looks the action up by its object name among the menu bar's children.
        QAction* action = list->commands()->menuBar()->findChild<QAction*>(command);
        QVERIFY2(action, qPrintable(command));
        action->trigger();
    }

    // A failed query gives an invalid value, which converts to 0.
    int scalar(const QString& sql) const { return db.scalar(sql).toInt(); }
    int editors() const { return WindowRegistry::windowsNamed(kind.editorWindow).size(); }
};
