#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class frmLayoutEditor;

// "Add Object": lists the editor's hidden objects; each one added is shown again
// on the canvas and leaves the list, which stays open for the next.
class frmFieldChooser : public QDialog
{
    Q_OBJECT
public:
    explicit frmFieldChooser(frmLayoutEditor* editor);

    // Adds the chosen entry (cmdAddField).
    void addChosenObject();

private:
    frmLayoutEditor* m_editor;
    QListWidget* lstInvisibleLayoutControl;
    QPushButton* cmdAddField;
    QPushButton* cmdClose;
};
