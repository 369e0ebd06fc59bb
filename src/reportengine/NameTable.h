#pragma once

#include <QString>

#include <optional>
#include <span>

// The names of an enumeration's values as files and tables write them. A value may have
// several names: the first is the one written, the others are read as well. Reading
// ignores case.
template <typename E> struct NamedValue
{
    E value;
    const char* name;
};

template <typename E>
std::optional<E> valueOfName(std::span<const NamedValue<E>> table, const QString& name)
{
    for (const NamedValue<E>& n : table)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.value;
    return std::nullopt;
}

template <typename E> QString nameOfValue(std::span<const NamedValue<E>> table, E value)
{
    for (const NamedValue<E>& n : table)
        if (n.value == value)
            return QLatin1String(n.name);
    return QString();
}
