/*
 * Builds the common fixed-size frame of small wizard dialogs from twip coordinates converted to
 * pixels: window settings, captions, a read-only path box with a Browse button, a two-line divider
 * and OK and Cancel buttons. Each helper creates widgets parented to the window and returns them
 * for the caller to connect. Only Cancel is connected here, to reject. fitWizardWidth runs after
 * the captions exist; when a caption would overrun the right margin, it widens the window and
 * moves or stretches the given widgets by the same amount.
 */
#include "WizardLayout.h"

#include "AppGlobals.h"
#include "Twips.h"
#include "WindowRegistry.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

QFrame* line(QWidget* window, const char* name, int top, const QColor& color)
{
    auto* frame = new QFrame(window);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, color);
    frame->setPalette(palette);
    // Left, top and width come from twips, but the height is forced to one pixel; the 15 twips
    // only feed the conversion.
    const QRect pixels = Twips::toPixels(QRect(0, top, 6180, 15));
    frame->setGeometry(pixels.x(), pixels.y(), pixels.width(), 1);
    return frame;
}

} // namespace

void setUpWizardWindow(QDialog* window, const QString& name, const QString& title)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(Twips::toPixels(QSize(6000, 2250)));
    // Places the dialog offset by 300 from the list window's stored left and top.
    WindowRegistry::moveTo(window,
                           {AppGlobals::ListWindowLeft + 300, AppGlobals::ListWindowTop + 300});
}

QLabel* addWizardCaption(QWidget* window, const QString& name, const QString& text,
                         const QPoint& twips)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    label->move(Twips::toPixels(twips));
    label->adjustSize();
    return label;
}

WizardPath addWizardPath(QWidget* window, const QString& boxName, const QString& accessibleName)
{
    auto* box = new QLineEdit(window);
    box->setObjectName(boxName);
    box->setGeometry(Twips::toPixels(QRect(120, 720, 4695, 315)));
    box->setReadOnly(true);
    box->setAccessibleName(accessibleName);
    return {box, addWizardButton(window, QStringLiteral("cmdBrowseArchivePathAndName"),
                                 QStringLiteral("Browse..."), QRect(4860, 720, 1095, 375))};
}

void takeChosenFile(QLineEdit* box, QPushButton* ok, const QString& file)
{
    box->setText(file);
    // Moving focus to OK after a file is chosen makes the next key press act on OK.
    ok->setFocus(Qt::OtherFocusReason);
}

QPushButton* addWizardButton(QWidget* window, const QString& name, const QString& text,
                             const QRect& twips)
{
    auto* button = new QPushButton(text, window);
    button->setObjectName(name);
    button->setGeometry(Twips::toPixels(twips));
    return button;
}

WizardLines addWizardLines(QWidget* window)
{
    // The dark line lies 15 twips above the white one, which forms the two-line divider.
    return {line(window, "lneBlack", 1725, window->palette().color(QPalette::Dark)),
            line(window, "lneWhite", 1740, Qt::white)};
}

WizardFoot addWizardFoot(QDialog* window)
{
    WizardFoot foot{addWizardLines(window), nullptr, nullptr};
    foot.ok = addWizardButton(window, QStringLiteral("cmdOK"), QStringLiteral("OK"),
                              QRect(3600, 1800, 1095, 375));
    foot.ok->setDefault(true);
    foot.cancel = addWizardButton(window, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                                  QRect(4800, 1800, 1095, 375));
    QObject::connect(foot.cancel, &QPushButton::clicked, window, &QDialog::reject);
    return foot;
}

void fitWizardWidth(QWidget* window, const QList<QWidget*>& captions, const QList<QWidget*>& follow,
                    QWidget* stretch, const WizardLines& lines)
{
    const int margin = Twips::toPixels(120);
    int needed = window->width();
    // Example: if 120 twips convert to 8 pixels and the window is 400 wide, a caption whose right
    // edge is 405 needs 414, so extra is 14.
    for (const QWidget* caption : captions)
        needed = qMax(needed, caption->geometry().right() + 1 + margin);
    const int extra = needed - window->width();
    if (extra <= 0)
        return;
    window->setFixedSize(needed, window->height());
    for (QWidget* widget : follow)
        widget->move(widget->x() + extra, widget->y());
    // Only the one widget given as stretch grows; the widgets in follow keep their size and shift
    // right.
    if (stretch)
        stretch->resize(stretch->width() + extra, stretch->height());
    // The lines are widened to at least the new window width and never shrunk.
    for (QFrame* line : {lines.lneBlack, lines.lneWhite})
        line->resize(qMax(line->width(), needed), line->height());
}
