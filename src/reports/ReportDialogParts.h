#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class DateBox;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// The controls the two report dialogs share, placed in twips (left, top,
// width, height) relative to their parent, and the criterion switch.
// Inputs without a visible caption get an accessible name.
class ReportDialogParts
{
public:
    static void setFixedTwipsSize(QDialog* dialog, int width, int height);
    static QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption,
                            const QRect& twips);
    static QComboBox* comboBox(QWidget* parent, const QString& name, const QString& accessibleName,
                               const QRect& twips);
    static DateBox* datePicker(QWidget* parent, const QString& name, const QString& accessibleName,
                               const QRect& twips);
    static QLabel* label(QWidget* parent, const QString& name, const QString& text,
                         const QRect& twips);
    static QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text,
                               const QRect& twips);
    static QPushButton* button(QWidget* parent, const QString& name, const QString& text,
                               const QRect& twips);
    // One half of the etched line above the buttons, from 120 to 7920 twips.
    static QFrame* separator(QWidget* parent, const QString& name, int top, bool dark);
    // Widens the frame's controls whose text, or any entry of a list, the font does not
    // show whole at the designed width, moving the controls right of them in their row
    // along; the frame and the dialog grow with the widest row. Starts from the designed
    // places each time, so it can run again after a list is filled anew.
    static void fitTexts(QDialog* dialog, QGroupBox* frame);
    // Makes fitTexts leave room in a list for texts it will show later.
    static void reserveWidth(QComboBox* box, const QStringList& texts);

    // "for" shows the period list, "on" the start date, "between" both dates
    // and the "and" between them (any case); another text changes nothing.
    static void showCriterion(const QString& criterion, QWidget* periodList, QWidget* startDate,
                              QWidget* andLabel, QWidget* endDate);
    // True when the chosen direction reads "in descending order" (any case).
    static bool isDescending(const QComboBox* direction);
};
