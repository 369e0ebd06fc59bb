#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <initializer_list>
#include <utility>

// What the user entered in a search window, by control name: the text of each
// box (a date as "yyyy/mm/dd", a picked record's internal key, an operator
// box's comparison) and the ticked check boxes. A control that was never set reads as empty.
class SearchCriteria
{
public:
    SearchCriteria() = default;
    SearchCriteria(std::initializer_list<std::pair<QString, QString>> texts);

    void setText(const QString& control, const QString& text);
    QString text(const QString& control) const;

    void setChecked(const QString& control, bool checked);
    bool isChecked(const QString& control) const;

private:
    QHash<QString, QString> m_texts;
    QSet<QString> m_checked;
};
