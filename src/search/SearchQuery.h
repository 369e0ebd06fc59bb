#pragma once

#include "SearchCriteria.h"
#include "SearchDefinition.h"
#include "SearchResult.h"

#include <QSqlDatabase>
#include <QStringList>

// The query builder of the search windows: from what the user entered, one
// SELECT over the definition's table with a condition per criterion that
// takes part, joined by AND, then the scope, then the definition's order.
//
// Every value is bound. In a text % and _ are the wildcards of LIKE, as the
// user may type them; single quotes and backslashes are found as typed, and
// double quotes are cleaned away as the definition says. Column names are
// checked against the table's schema and quoted; comparisons come from a
// fixed list. Blanks around a value are dropped, and a box that is blank or
// shows the choice prompt takes no part.
class SearchQuery
{
public:
    static SearchResult build(const QSqlDatabase& db, const SearchDefinition& definition,
                              const SearchCriteria& criteria);

    // The comparisons an operator box may offer.
    static const QStringList& comparisons();
};
