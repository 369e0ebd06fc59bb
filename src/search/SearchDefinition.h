#pragma once

#include "SearchCriteria.h"
#include "SearchField.h"
#include "SearchScope.h"

#include <QList>
#include <QString>

#include <functional>

// What makes one search window differ from the other five: its names, the
// table it searches, its criteria in the order of the query, its scope and
// the opener's members it reaches.
struct SearchDefinition
{
    QString windowName;
    QString caption;
    QString table;
    // The public member in which the opener leaves its window handle.
    QString handleMember;
    // The opener's data control that takes the search as its record source.
    QString dataControlName;
    // The column the rows are ordered by; "" leaves the order to the opener.
    QString orderBy;
    QList<SearchField> fields;
    // What a double quote typed into a text or choice box becomes before the
    // value is matched; the value is trimmed after that, and a box that holds
    // nothing but quotes and blanks still takes part, matching any text.
    enum class DoubleQuote
    {
        Blank,
        Deleted
    };
    DoubleQuote doubleQuote = DoubleQuote::Blank;
    // The scope of the window's check boxes; unset for a window without them.
    std::function<SearchScope(const SearchCriteria&)> scope;
    // Shown when no scope is specified.
    int noScopeMessage = 0;

    static SearchDefinition invoice();
    static SearchDefinition quotation();
    static SearchDefinition customer();
    static SearchDefinition salesPerson();
    static SearchDefinition supplier();
    static SearchDefinition product();

    // The value a text criterion matches: the box's text with its double
    // quotes treated as the window's rule (or the field) says, then trimmed.
    QString cleanedText(const SearchField& field, const QString& text) const;
};
