#pragma once

#include "MessageService.h"
#include "MessageTable.h"

#include <QString>

class QWidget;

// Messages by number, the three confirmations, the overflow message and the
// input box. Every box goes through MessageService::instance().

// Shows message `messageNumber` (its id written as text, "904") in a box with
// only an OK button and no icon, titled "Message Code : " + messageNumber when
// showCode is true, else with the application's title. An id that is not in
// the table shows nothing and returns false (and logs it) for the caller to handle.
bool ShowMessage(const QString& messageNumber, bool showCode = false);
bool ShowMessage(int messageNumber, bool showCode = false);

// True at once when DefaultActionBeforeClosing is "save immediately" (any
// case); else asks message 135, titled "Save changes", Yes the default button.
bool ConfirmSaveChanges();
// The same question for a window that the program's end would close, with Cancel besides,
// which keeps the program running: Yes at once under "save immediately"; else message 135,
// titled "Save changes", asked over that window, which comes to the front first.
MessageService::Answer ConfirmSaveChangesBeforeExit(QWidget* window);
// What a document is saved for before it goes out, which the question names.
enum class SaveBeforeOutput
{
    InvoiceOutput,      // message 136, titled with message 137
    QuotationOutput,    // the same words for a quotation
    QuotationConversion // a quotation converted into an invoice
};
// True at once when DefaultActionBeforePrintingPreviewingExporting is "save
// immediately"; else asks whether to save the document for that, No the default.
bool ConfirmSaveBeforePrinting(SaveBeforeOutput purpose = SaveBeforeOutput::InvoiceOutput);
// True at once when DefaultActionForRecordDeletion is "delete immediately";
// else asks message 138, titled with message 139 (for every kind of record), No the default.
bool ConfirmRecordDeletion();

// Called where a value box or a validation found a failure: when it is a
// numeric overflow, shows message 902 ("The value you entered is too big…")
// with the application's title; any other failure shows nothing.
void ShowOverflowMessage(bool isOverflow = true);

// The input box with that prompt and title and an empty default; the typed
// text without the spaces around it (an ID pasted with them is that ID), or ""
// when the user cancels.
QString ShowInputBox(const QString& prompt, const QString& title);

// Opens a document or web address with its associated program (the shell
// commands); when that fails shows message `failureMessage`
// (910 web pages, 911 manual, 915 import error log, 1301 sample lists) and
// returns false. A file that is there but that no program opens is told so,
// not as missing. The desktop's opener answers after the call has returned:
// its failure is told then, in the same words. Until it answers, a note on
// the window the command came from says "Opening <what>...".
bool OpenWithShell(QWidget* window, const QString& target, int failureMessage, const QString& what);
