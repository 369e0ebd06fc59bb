#include "ReportDialogParts.h"

#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace {

template <typename W> W* place(W* widget, const QString& name, const QRect& twips)
{
    widget->setObjectName(name);
    widget->setGeometry(Twips::toPixels(twips));
    return widget;
}

} // namespace

void ReportDialogParts::setFixedTwipsSize(QDialog* dialog, int width, int height)
{
    dialog->setFixedSize(Twips::toPixels(QSize(width, height)));
    dialog->setWindowFlags((dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                           ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
}

QGroupBox* ReportDialogParts::frame(QWidget* parent, const QString& name, const QString& caption,
                                    const QRect& twips)
{
    return place(new QGroupBox(caption, parent), name, twips);
}

QComboBox* ReportDialogParts::comboBox(QWidget* parent, const QString& name,
                                       const QString& accessibleName, const QRect& twips)
{
    auto* box = place(new QComboBox(parent), name, twips);
    box->setAccessibleName(accessibleName);
    return box;
}

QDateEdit* ReportDialogParts::datePicker(QWidget* parent, const QString& name,
                                         const QString& accessibleName, const QRect& twips)
{
    auto* picker = place(new QDateEdit(parent), name, twips);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    picker->setAccessibleName(accessibleName);
    return picker;
}

QLabel* ReportDialogParts::label(QWidget* parent, const QString& name, const QString& text,
                                 const QRect& twips)
{
    return place(new QLabel(text, parent), name, twips);
}

QCheckBox* ReportDialogParts::checkBox(QWidget* parent, const QString& name, const QString& text,
                                       const QRect& twips)
{
    return place(new QCheckBox(text, parent), name, twips);
}

QPushButton* ReportDialogParts::button(QWidget* parent, const QString& name, const QString& text,
                                       const QRect& twips)
{
    auto* b = place(new QPushButton(text, parent), name, twips);
    b->setAutoDefault(false);
    return b;
}

QFrame* ReportDialogParts::separator(QWidget* parent, const QString& name, int top, bool dark)
{
    auto* line = place(new QFrame(parent), name, QRect(120, top, 7800, 15));
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, dark ? p.color(QPalette::Dark) : QColor(Qt::white));
    line->setPalette(p);
    return line;
}

void ReportDialogParts::showCriterion(const QString& criterion, QWidget* periodList,
                                      QWidget* startDate, QWidget* andLabel, QWidget* endDate)
{
    const QString c = criterion.toLower();
    if (c != QLatin1String("for") && c != QLatin1String("on") && c != QLatin1String("between"))
        return;
    periodList->setVisible(c == QLatin1String("for"));
    startDate->setVisible(c != QLatin1String("for"));
    andLabel->setVisible(c == QLatin1String("between"));
    endDate->setVisible(c == QLatin1String("between"));
}

bool ReportDialogParts::isDescending(const QComboBox* direction)
{
    return direction->currentText().compare(QLatin1String("in descending order"),
                                            Qt::CaseInsensitive) == 0;
}
