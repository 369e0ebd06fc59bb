#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ListWindow;

// Where the subsystems that the lists lead to plug their operations in. The
// lists' menus and tool bars name operations by fixed names
// ("ProcessOpenRecordCommand", "PrintListingReport", ...); a command
// whose operation nobody has registered is shown disabled. Register before
// the list windows are made: a window reads the registry when it builds its bars.
class ListCommandRegistry
{
public:
    // What the dispatch hands an operation beside the window.
    struct Call
    {
        // The command text as the bar delivered it.
        QString command;
        // "InvoiceEdit", "InvoiceCopy", ... for the by-ID commands.
        QString action;
        // The list's status, for the list printing and exports.
        QString listStatus;
        bool preview = false;
        bool printerDialog = false;
        // The current row's internal key and display name, for the history commands.
        QString key;
        QString name;
    };

    using Handler = std::function<void(ListWindow& list, const Call& call)>;

    // Registers an operation for the list windows named (frmInvoiceList, ...;
    // all six when the list is empty). A later registration replaces an earlier one.
    static void registerOperation(const QString& operation, Handler handler,
                                  const QStringList& listWindows = {});
    // The handler of an operation for a list window; empty when none.
    static Handler handler(const QString& operation, const QString& listWindow);
    static void unregisterOperation(const QString& operation);
};
