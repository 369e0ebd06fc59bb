/*
 * Stores a search window's entries by control name. Texts sit in a hash, where a later setText
 * replaces the earlier one. Ticks are kept as members of a set. A control that was never set reads
 * as an empty text and as unticked.
 */
#include "SearchCriteria.h"

SearchCriteria::SearchCriteria(std::initializer_list<std::pair<QString, QString>> texts)
{
    for (const auto& [control, text] : texts)
        setText(control, text);
}

void SearchCriteria::setText(const QString& control, const QString& text)
{
    m_texts.insert(control, text);
}

QString SearchCriteria::text(const QString& control) const
{
    return m_texts.value(control);
}

void SearchCriteria::setChecked(const QString& control, bool checked)
{
    if (checked)
        m_checked.insert(control);
    else
        m_checked.remove(control);
}

bool SearchCriteria::isChecked(const QString& control) const
{
    return m_checked.contains(control);
}
