#pragma once

#include <QPrintDialog>

class QComboBox;
class QLineEdit;

// The program's print dialog: Qt's own, whose output file, when it prints to a file, is judged
// as every save dialog judges a name typed (TypedFileName), in place of Qt's own checks: those
// open the file there to see that it can be written (which would wait on a named pipe, and
// closing a descriptor of a database file would drop the locks SQLite holds on it), make it
// and remove it again, and judge links by their text. A name that is one of the program's own
// files, in this program folder or any other, a folder, a name in a missing folder, or a
// pipe, a device or a socket, is refused with the reason, and the dialog stays for another
// name; a file that exists is replaced only when the user agrees, as in every save dialog.
// Its refusals and its question go through the message service. Its completion of the name
// typed and its Browse button know files by their names alone.
class ProgramPrintDialog final : public QPrintDialog
{
public:
    explicit ProgramPrintDialog(QPrinter* printer);

private:
    // The Print button: a file checked as above, a printer by the checks Qt makes of its
    // options; then the print.
    void print();
    // Whether the options chosen can be printed together; tells why not.
    bool pageOptionsAgree();
    // Browse...: the program's own file dialog.
    void browse();

    QLineEdit* m_outputFile = nullptr;
    QComboBox* m_printers = nullptr;
};
