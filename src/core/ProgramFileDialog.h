#pragma once

#include <QFileDialog>
#include <QString>

// The program's file dialog: Qt's own widgets, knowing files by their names alone, and taking
// the text of its name box as one name (TypedFileName). It never opens a file: closing any
// descriptor of a database file would drop every SQLite lock the process holds on it. Its
// refusals and questions go through the message service.
class ProgramFileDialog final : public QFileDialog
{
public:
    explicit ProgramFileDialog(const QString& title);

    // Save: the ending of the name decides the format written (TypedFileName::toSave).
    void setEndingNamesFormat(bool names) { m_endingNamesFormat = names; }

    // The full path of the file chosen, once the dialog is accepted; "" before.
    QString chosenFile() const { return m_chosen; }

    // Saves or opens the file typed, opens a folder typed, or tells why the name cannot be
    // used; a file to save that exists is replaced only when the user agrees. The folder of
    // the file chosen is where the next file dialog starts, however it was reached.
    void accept() override;

    // Asks whether the file at `path`, which exists, is to be replaced, No offered first: true
    // for Yes. Every dialog that saves or prints to a file asks so, through the message
    // service, over the dialog that is up.
    static bool agreesToReplace(const QString& title, const QString& path);

    // Starts the dialog in `folder`, wherever the last file dialog was left. Closed without a
    // file chosen or a folder opened and left open, it leaves the next dialog (of any kind) to
    // start where it would have started.
    void startIn(const QString& folder);
    // startIn(folder) while no file dialog of this run has been taken to a folder; after
    // that, the dialog starts in the folder where the last one was left.
    void startFirstIn(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QString m_chosen;
    QString m_shownFolder;
    QString m_folderBeforeStart;
    bool m_endingNamesFormat = false;
};
