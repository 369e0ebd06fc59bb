#pragma once

class QAbstractFileIconProvider;

// Icons and type texts of files by their names alone, for every list of files the program
// shows (its file dialog, the print dialog's completion of a file name). Qt's own provider
// reads a file's first bytes when its extension says nothing (the databases' .dat, .pre, -wal
// and -shm), and closing any descriptor of a database file would drop every SQLite lock the
// process holds on it. Shared by every model and by their gathering threads; never destroyed,
// so it outlives them all.
QAbstractFileIconProvider* nameOnlyIconProvider();
