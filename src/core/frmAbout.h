#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about window: the splash picture with the program's version and a Close button.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblProgramName = nullptr;
    QPushButton* cmdClose = nullptr;
};

// Shows the about window modally.
void ShowAboutBox(QWidget* parent = nullptr);
