#include "StateButton.h"

#include "AccessibleInterfaces.h"

#include <utility>

void StateButton::setStateWords(const QString& words)
{
    if (words == m_words)
        return;
    AnnounceTextChange(this, std::exchange(m_words, words), words);
}
