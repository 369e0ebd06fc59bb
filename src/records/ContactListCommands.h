#pragma once

#include <QString>

class ListWindow;

// What the customer and salesperson lists do with their records: open a new,
// the selected or a typed record in a record window (edit or copy), and delete
// the selected or a typed record. The two lists differ only in names and
// messages, which a Kind holds.
class ContactListCommands
{
public:
    struct Kind
    {
        QString listWindow;   // "frmCustomerList"
        QString recordWindow; // "frmCustomerEntryModifier"
        QString table;
        QString keyField;
        QString idField;
        QString actionPrefix; // "Customer": "CustomerAddNew", "CustomerEdit", ...
        bool (*isOpen)(const QString& id);
        int emptyList;
        int selectToOpen;
        int selectToCopy;
        int alreadyOpen;
        int idPrompt;
        int openTitle;
        int alreadyOpenById;
        int badInput;
        int notFound;
        int selectToDelete;
        int openWhenDeleting;
        int deleteTitle;
        int openWhenDeletingById;
    };

    static Kind customers();
    static Kind salesPersons();
    // Registers the six record operations for the kind's list window.
    static void registerOperations(const Kind& kind);

    static void processNewRecordCommand(ListWindow& list, const Kind& kind);
    static void processOpenRecordCommand(ListWindow& list, const Kind& kind);
    static void processCopyRecordCommand(ListWindow& list, const Kind& kind);
    // action: the kind's edit or copy action; handle: the opener the window
    // reports to. The list is not refreshed: it shows the record when it is
    // next activated.
    static void processOpenRecordByIDCommand(const Kind& kind, const QString& action, int handle);
    static void processDeleteRecordCommand(ListWindow& list, const Kind& kind);
    static void processDeleteRecordByIDCommand(ListWindow& list, const Kind& kind);
};
