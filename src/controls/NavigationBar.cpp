/*
 * Builds the list windows' navigation column: each added item becomes a checkable tool button with
 * a drawn sheet icon, stacked above a trailing stretch. Every item's group, number, text and
 * button go into m_items, and each lookup and marking call scans that list in order added,
 * comparing texts without regard to case.
 */
#include "NavigationBar.h"

#include "KeptPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A sheet of paper in the list's colour, the same shape for every list.
QIcon itemIcon(const QColor& colour)
{
    QPixmap pixmap(32, 32);
    // Transparent, so the grey bar shows around the sheet's cut corner.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    // Five points: the top edge stops at x 20 and a diagonal to (26, 9) cuts off the corner.
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    p.setPen(QPen(colour.darker(140), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setPen(QPen(colour, 2));
    // Four text lines, at y 13, 17, 21 and 25.
    for (int y = 13; y <= 25; y += 4)
        p.drawLine(11, y, 22, y);
    return QIcon(pixmap);
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    pal.setColor(QPalette::ButtonText, Qt::white);
    // The panel behind a hovered or current item: dark, so that its white text stands out.
    pal.setColor(QPalette::Button, QColor(64, 64, 64));
    setPalette(pal);
    m_layout->setContentsMargins(4, 8, 4, 8);
    m_layout->setSpacing(6);
    // The stretch stays last, keeping buttons at the top.
    m_layout->addStretch();
}

void NavigationBar::addItem(int group, int number, const QString& text, const QColor& colour)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    // The key carries the colour with its alpha, so items of one colour ask for the same picture.
    button->setIcon(keptPicture(QStringLiteral("navigation ") + colour.name(QColor::HexArgb),
                                [&colour] { return itemIcon(colour); }));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAccessibleName(text);
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QToolButton::clicked, this, [this, group, number, button] {
        // The bar shows where the user is, not where a click went.
        button->setChecked(!button->isChecked());
        emit itemClicked(group, number);
    });
    // count() - 1 is the stretch's place, so each new button lands just above it.
    m_layout->insertWidget(m_layout->count() - 1, button);
    m_items.append({group, number, text, button});
}

QString NavigationBar::itemText(int group, int number) const
{
    for (const Item& item : m_items) {
        if (item.group == group && item.number == number)
            return item.text;
    }
    return QString();
}

void NavigationBar::setCurrentItem(const QString& text)
{
    for (const Item& item : m_items)
        item.button->setChecked(item.text.compare(text, Qt::CaseInsensitive) == 0);
}

QAbstractButton* NavigationBar::itemButton(const QString& text) const
{
    for (const Item& item : m_items) {
        if (item.text.compare(text, Qt::CaseInsensitive) == 0)
            return item.button;
    }
    return nullptr;
}
