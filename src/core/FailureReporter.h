#pragma once

#include "DbResult.h"

#include <QString>

// What the user is told when the database refuses a read or a write. The
// texts live in FailureTable.cpp beside the numbered messages, so that every
// window words the same failure the same way; each names its subject
// ("customers", "record", "supplier").
enum class Failure
{
    Read,    // The <subject> cannot be read from the database.
    Delete,  // The <subject> cannot be deleted from the database.
    Save,    // The <subject> cannot be saved to the database.
    Check,   // The <subject> cannot be checked against the database.
    Restore, // The <subject> cannot be restored from the database.
    Convert, // The <subject> cannot be converted into an invoice.
    Picture, // The file "<subject>" cannot be shown as a picture. The product keeps its picture.
    Gone,    // This <subject> is no longer in the database; ... Nothing was saved.
    Missing, // This <subject> is no longer in the database.
    Unsaved, // The <subject> has not been saved. Do you want to close ... ?
};

// The text of a failure about subject.
QString FailureText(Failure failure, const QString& subject);
// Shows the failure in an exclamation box, with the database's reason (when
// there is one) below it.
void ReportFailure(Failure failure, const QString& subject, const QString& reason = QString());
// The same for a failure the database reported: when the file itself is in
// trouble, the box holds the failure's text and then the file's message
// (TellDatabaseTrouble, DatabaseTrouble.h).
void ReportFailure(Failure failure, const QString& subject, const DbFailure& dbFailure);
// Shows what could not be done, then why the database refused: the file's trouble
// as ReportFailure tells it, any other refusal in the database's words.
void ReportDatabaseFailure(const QString& what, const DbFailure& dbFailure);
// Asks the question of a failure (Unsaved); true when the user answers Yes.
bool AskAfterFailure(Failure failure, const QString& subject);
