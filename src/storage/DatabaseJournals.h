#pragma once

#include <QStringList>

// The endings of the files SQLite keeps beside a database ("-wal", "-shm", "-journal").
inline const QStringList& journalSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-journal")};
    return suffixes;
}
