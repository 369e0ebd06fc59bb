#pragma once

#include <QString>
#include <QToolButton>

// A tool button whose picture shows a state, as the sort arrow shows the
// sort direction, and that says the state in words to a screen reader: the
// words are its text there, heard when the user reaches the button, and a
// change of them is heard at once.
class StateButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString stateWords READ stateWords)
public:
    using QToolButton::QToolButton;

    QString stateWords() const { return m_words; }
    void setStateWords(const QString& words);
    // Says the words again: the answer to a press that left the state as it was.
    void sayStateWords();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_words;
};
