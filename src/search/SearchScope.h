#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The rows a search is limited to besides its criteria, as the scope check
// boxes of a window choose them: the rows that meet any of the terms (every
// row when there is none), or no search at all when no scope is specified.
struct SearchScope
{
    // field op value, or field op otherField when otherField is set.
    struct Term
    {
        QString field;
        QString op;
        QVariant value;
        QString otherField;
    };

    bool specified = true;
    QList<Term> anyOf;
};
