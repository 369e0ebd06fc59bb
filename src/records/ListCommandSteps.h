#pragma once

#include "DbResult.h"

#include <QString>

#include <functional>
#include <optional>

class ListWindow;
class QWidget;

// The record commands of a list and the steps the lists' commands share.

// The six record commands each list of records has.
struct RecordCommands
{
    std::function<void(ListWindow& list)> newRecord;
    std::function<void(ListWindow& list)> openRecord;
    std::function<void(ListWindow& list)> copyRecord;
    // action: the kind's edit or copy action; handle: the opener the window
    // reports to. The list is not refreshed: it shows the record when it is
    // next activated.
    std::function<void(const QString& action, int handle)> openRecordByID;
    std::function<void(ListWindow& list)> deleteRecord;
    std::function<void(ListWindow& list)> deleteRecordByID;
};

// What tells apart the record commands of the customer, salesperson, product
// and supplier lists: a record shown in a record window is not opened for
// editing again, nor deleted; it can be copied.
struct RecordListKind
{
    // Names the table, its key and ID columns, the record window and the
    // actions: "Product" gives tblProduct, ProductInternalUniqueID, ProductID,
    // frmProductEntryModifier, "ProductAddNew", "ProductEdit", "ProductCopy".
    QString name;
    QString failureSubject; // "product"
    // Sets the window's members and shows it; its key as it stands then.
    QString (*open)(const QString& key, const QString& action, QWidget* window, int openerHandle,
                    bool modal);
    bool (*isOpen)(const QString& id);
    // A failure when the database refused; none: the row is deleted in a
    // transaction of its own.
    DbResult<void> (*remove)(const QString& key) = nullptr;
    // The numbers of the messages, in this order.
    struct Messages
    {
        int emptyList;
        int selectToOpen;
        int selectToCopy;
        int selectToDelete;
        int alreadyOpen;
        int alreadyOpenById;
        int openWhenDeleting;
        int idPrompt;
        int openTitle;
        int deleteTitle;
        int notFound;
    } messages;
    // The title of the ID prompt when it asks for a record to copy ("Copy a customer record.").
    QString copyTitle;
};

// The record commands of a list of that kind.
RecordCommands RecordCommandsOf(const RecordListKind& kind);

// Registers the commands as the list window's ProcessNewRecordCommand,
// ProcessOpenRecordCommand ... ProcessDeleteRecordByIDCommand.
void RegisterRecordCommands(const QString& listWindow, const RecordCommands& commands);

// The row the list's grid has selected; none, after message emptyMessage when
// the list has no rows or nothingSelectedMessage when no row is selected.
std::optional<int> SelectedListRow(const ListWindow& list, int emptyMessage,
                                   int nothingSelectedMessage);

// After a record window's start-up: the list reads its rows again and makes
// the window's record current (the list's own when the window has none yet).
void RefindListRecord(ListWindow& list, const QString& windowKey);

// The key of the row of table whose idField holds typed (as the input box gives it);
// none for an empty (cancelled) typed, after message notFoundMessage when no row
// has the ID, and when the rows could not be read after saying so of the records
// ("invoices") with the database's reason.
std::optional<QString> LookUpTypedKey(const QString& table, const QString& idField,
                                      const QString& typed, const QString& keyField,
                                      const QString& records, int notFoundMessage);
