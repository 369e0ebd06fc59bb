#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Name, caption and frame of an import or archive window: 6000 x 2250
// twips, fixed, placed 300 twips below and right of the list windows.
void setUpWizardWindow(QDialog* window, const QString& name, const QString& title);

// A caption at a place in twips, as wide as its text.
QLabel* addWizardCaption(QWidget* window, const QString& name, const QString& text,
                         const QPoint& twips);

// The read-only box of the chosen file at 720 twips and "Browse..." beside it.
struct WizardPath
{
    QLineEdit* box = nullptr;
    QPushButton* browse = nullptr;
};
WizardPath addWizardPath(QWidget* window, const QString& boxName, const QString& accessibleName);
// The file that Browse... chose goes into the box, and the focus on to OK, so that Enter
// then runs the window's command, not Browse... again.
void takeChosenFile(QLineEdit* box, QPushButton* ok, const QString& file);

// A button at a place in twips.
QPushButton* addWizardButton(QWidget* window, const QString& name, const QString& text,
                             const QRect& twips);

// The sunken rule across the import and archive windows above their
// buttons: a dark line at 1725 twips and a white one under it at 1740.
struct WizardLines
{
    QFrame* lneBlack = nullptr;
    QFrame* lneWhite = nullptr;
};

WizardLines addWizardLines(QWidget* window);

// The rule, then OK (the default) and Cancel at the bottom right; Cancel
// rejects the window.
struct WizardFoot
{
    WizardLines lines;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
WizardFoot addWizardFoot(QDialog* window);

// The windows are laid out in twips for a small font. When the system font
// makes a caption run past the right edge, the window grows by the
// difference: `follow` (the buttons on the right) move by it, `stretch`
// (the path box) widens by it and the rule spans the new width.
void fitWizardWidth(QWidget* window, const QList<QWidget*>& captions, const QList<QWidget*>& follow,
                    QWidget* stretch, const WizardLines& lines);
