#include "LinkLabel.h"

#include <QKeyEvent>

LinkLabel::LinkLabel(const QString& text, const QString& target, QWidget* parent)
    : QLabel(parent), m_target(target)
{
    setText(QStringLiteral("<a href=\"%1\" style=\"color: blue;\">%2</a>")
                .arg(target.toHtmlEscaped(), text.toHtmlEscaped()));
    setTextFormat(Qt::RichText);
    // Qt's own keyboard links take a second Tab inside the label and show no focus on the
    // first, so that Enter on what looks like nothing opens the link.
    setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; }"
                                 "QLabel:focus { border: 1px dotted palette(text); }"));
    setAccessibleName(text);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit linkActivated(m_target);
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}
