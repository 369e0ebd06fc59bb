#include "StateButton.h"

#include "AccessibleInterfaces.h"

#include <QPainter>

#include <utility>

void StateButton::setStateWords(const QString& words)
{
    if (words == m_words)
        return;
    AnnounceTextChange(this, std::exchange(m_words, words), words);
}

void StateButton::sayStateWords()
{
    AnnounceTextChange(this, m_words, m_words);
}

void StateButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!hasFocus())
        return;
    // A raised-on-hover button shows no focus of its own, and the style's faint mark is lost on
    // a coloured band: a frame in the colour of the band's text shows a keyboard user where it is.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
