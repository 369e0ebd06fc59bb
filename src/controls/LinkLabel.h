#pragma once

#include <QLabel>
#include <QString>

// A link that is one stop in the Tab order: framed while it has the focus, opened by Enter or
// Space as by a click (linkActivated with its target), and heard as a link.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString& text, const QString& target, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_target;
};
