#pragma once

#include <QList>
#include <QString>

// The numbered user messages (ids 101 to 1301), kept in the program
// so that every window shows the same wording through ShowMessage.
class MessageTable
{
public:
    // The text of a message; an empty text for an id that the table does not hold.
    static QString text(int id);
    static bool contains(int id);
    // Every id of the table, ascending.
    static QList<int> ids();
};

// The text of a numbered message; an empty text for an id not in the table.
QString MessageText(int number);
QString MessageText(const QString& number);
