/*
 * Creates the report dialogs' controls at twip places and stores on each the pixel rectangle it
 * was designed at. fitTexts rereads those rectangles to widen controls whose text does not fit and
 * to shift their neighbours. It also grows the frame, the dialog's other children and the dialog
 * by the same amount. reserveWidth stores an extra text width that neededWidth counts for a list,
 * so controls must come from these helpers.
 */
#include "ReportDialogParts.h"

#include "DateBoxes.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// The place a control was designed at, in pixels, which fitting starts from.
const char* const kDesignedPlace = "zapDesignedPlace";

// Every helper places its widget through this and records the pixel rectangle as the designed
// place that fitTexts starts from.
template <typename W> W* place(W* widget, const QString& name, const QRect& twips)
{
    widget->setObjectName(name);
    widget->setGeometry(Twips::toPixels(twips));
    widget->setProperty(kDesignedPlace, widget->geometry());
    return widget;
}

// The advance of the widest text a list is to show besides its present entries.
const char* const kReservedText = "zapReservedText";

// A widget not placed by these helpers has no property; the null rectangle it then gets is
// invalid, and fitTexts skips it.
QRect designedPlace(const QWidget* widget)
{
    return widget->property(kDesignedPlace).toRect();
}

// The width a control needs to show its text, or each entry of a list, whole.
int neededWidth(QWidget* control)
{
    // Lists fit their widest entry or reserved text, plus the box width outside the edit field: a
    // widest entry of 100 in a 120-pixel box with a 96-pixel field needs 100 + 24 + 4 = 128.
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        int widest = box->property(kReservedText).toInt();
        for (int i = 0; i < box->count(); ++i)
            widest = qMax(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.frame = true;
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        // The style draws the entry a pixel in from each side of the field, and clips it.
        return widest + box->width() - field.width() + 4;
    }
    return control->sizeHint().width();
}

} // namespace

// Also records the dialog's rectangle as its designed place, which fitTexts grows from; the flags
// drop the maximize and help buttons.
void ReportDialogParts::setFixedTwipsSize(QDialog* dialog, int width, int height)
{
    dialog->setFixedSize(Twips::toPixels(QSize(width, height)));
    dialog->setProperty(kDesignedPlace, dialog->rect());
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

DateBox* ReportDialogParts::datePicker(QWidget* parent, const QString& name,
                                       const QString& accessibleName, const QRect& twips)
{
    auto* picker = place(new DateBox(parent), name, twips);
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
    // Without auto-default, a button that gets focus does not become the default button taking
    // Enter.
    b->setAutoDefault(false);
    return b;
}

QFrame* ReportDialogParts::separator(QWidget* parent, const QString& name, int top, bool dark)
{
    // Placed 15 twips tall for its designed place, then held at one pixel; the dark half takes the
    // palette's dark shade and the other half white.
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
    // Compared lowercased, so "Between" works; any other text returns before anything is hidden.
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

// Each call replaces the earlier reservation; an empty list reserves 0.
void ReportDialogParts::reserveWidth(QComboBox* box, const QStringList& texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, box->fontMetrics().horizontalAdvance(text));
    box->setProperty(kReservedText, widest);
}

void ReportDialogParts::fitTexts(QDialog* dialog, QGroupBox* frame)
{
    // Each control keeps the designed gap to every control of its row on its left.
    QList<QWidget*> controls;
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (designedPlace(w).isValid())
            controls.append(w);
    }
    // Sorted by designed left edge, so every control to a control's left already has its fitted
    // place when that control is reached.
    std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return designedPlace(a).left() < designedPlace(b).left();
    });
    int right = 0;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* w = controls.at(i);
        const QRect designed = designedPlace(w);
        int left = designed.left();
        // An earlier control counts when, in the designed layout, it ends left of this one and
        // their rows overlap vertically.
        for (qsizetype j = 0; j < i; ++j) {
            const QRect before = designedPlace(controls.at(j));
            if (before.right() < designed.left() && before.top() <= designed.bottom() &&
                designed.top() <= before.bottom()) {
                // The designed gap is kept from the earlier control's fitted edge. If A is
                // designed at 10..109 and B at 120, the gap is 10; when A widens to end at 139, B
                // moves to 150.
                const int gap = designed.left() - (before.right() + 1);
                left = qMax(left, controls.at(j)->geometry().right() + 1 + gap);
            }
        }
        w->setGeometry(left, designed.top(), qMax(designed.width(), neededWidth(w)),
                       designed.height());
        right = qMax(right, w->geometry().right() + 1);
    }

    // The frame, the dialog and the line above the buttons grow by what the widest row
    // needs beyond the frame; the buttons keep their distance from the right edge.
    const QRect frameDesigned = designedPlace(frame);
    // Growth is needed only when the widest row plus a 120-twip margin passes the frame's designed
    // width. Otherwise grow is 0 and every control keeps its designed place.
    const int grow = qMax(0, right + Twips::toPixels(120) - frameDesigned.width());
    frame->setGeometry(frameDesigned.adjusted(0, 0, grow, 0));
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect designed = designedPlace(w);
        if (w == frame || !designed.isValid())
            continue;
        // The dialog's other placed children, such as the separators, widen by the same amount.
        if (qobject_cast<QPushButton*>(w))
            w->setGeometry(designed.translated(grow, 0));
        else
            w->setGeometry(designed.adjusted(0, 0, grow, 0));
    }
    dialog->setFixedSize(designedPlace(dialog).size() + QSize(grow, 0));
}
