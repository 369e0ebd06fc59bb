#pragma once

#include <QList>

class QFrame;
class QWidget;

// The sunken rule across the import and archive windows above their
// buttons: a dark line at 1725 twips and a white one under it at 1740.
struct WizardLines
{
    QFrame* lneBlack = nullptr;
    QFrame* lneWhite = nullptr;
};

WizardLines addWizardLines(QWidget* window);

// The windows are laid out in twips for a small font. When the system font
// makes a caption run past the right edge, the window grows by the
// difference: `follow` (the buttons on the right) move by it, `stretch`
// (the path box) widens by it and the rule spans the new width.
void fitWizardWidth(QWidget* window, const QList<QWidget*>& captions, const QList<QWidget*>& follow,
                    QWidget* stretch, const WizardLines& lines);
