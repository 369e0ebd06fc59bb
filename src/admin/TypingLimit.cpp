#include "TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

void TypingLimit::apply(QLineEdit* box, int maxLength)
{
    // A line edit refuses typing beyond its maximum by itself.
    box->setMaxLength(qMax(maxLength, static_cast<int>(box->text().size())));
}

void TypingLimit::apply(QPlainTextEdit* box, int maxLength)
{
    new TypingLimit(box, qMax(maxLength, static_cast<int>(box->toPlainText().size())));
}

TypingLimit::TypingLimit(QPlainTextEdit* box, int allowed)
    : QObject(box), m_box(box), m_allowed(allowed)
{
    connect(box, &QPlainTextEdit::textChanged, this, &TypingLimit::cutSurplus);
}

void TypingLimit::cutSurplus()
{
    const int surplus = static_cast<int>(m_box->toPlainText().size()) - m_allowed;
    if (surplus <= 0)
        return;
    // What was just typed or pasted ends at the cursor: take back its end.
    QTextCursor cursor = m_box->textCursor();
    const int end = cursor.position();
    cursor.setPosition(qMax(0, end - surplus));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_box->setTextCursor(cursor);
}
