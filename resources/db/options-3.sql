-- Settings database, version 2 -> 3: the journal of the files that the program is writing
-- beside the files they are to replace (an export, a print to a file, an archive). A row is
-- on disk before its file is made and goes once the file is in its place or removed, so that
-- start-up removes what a killed run left in the user's folders.
--
-- Paths are compared as the system compares them: case counts.

CREATE TABLE IF NOT EXISTS tblPendingFile (
    Path                            TEXT NOT NULL PRIMARY KEY
);

PRAGMA user_version = 3;
