#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

// Limits what the user types into a text box without cutting a longer text
// that was loaded into it: such a box takes no more than its loaded length.
// Set the limit after the box holds its loaded text.
class TypingLimit : public QObject
{
    Q_OBJECT
public:
    static void apply(QLineEdit* box, int maxLength);
    static void apply(QPlainTextEdit* box, int maxLength);

private:
    TypingLimit(QPlainTextEdit* box, int allowed);
    void cutSurplus();

    QPlainTextEdit* m_box;
    int m_allowed;
};
