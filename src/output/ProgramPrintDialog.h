#pragma once

#include <QPrintDialog>

class QComboBox;
class QLineEdit;

// The program's print dialog: Qt's own, whose output file, when it prints to a file, is judged
// as every save dialog judges a name typed (TypedFileName) before Qt's own checks look at it:
// Qt opens the file there to see that it can be written, which would wait on a named pipe,
// and closing a descriptor of a database file would drop the locks SQLite holds on it. A name
// that is one of the program's own files, in this program folder or any other, or a pipe, a
// device or a socket, is refused with the reason, and the dialog stays for another name.
// Its completion of the name typed and its Browse button know files by their names alone.
class ProgramPrintDialog final : public QPrintDialog
{
public:
    explicit ProgramPrintDialog(QPrinter* printer);

private:
    // The Print button: the name checked first, then Qt's own checks and the print.
    void print();
    // Browse...: the program's own file dialog.
    void browse();

    QLineEdit* m_outputFile = nullptr;
    QComboBox* m_printers = nullptr;
};
