#pragma once

#include <QString>

// The names the program derives from a record's name ("SalesPerson"): its table,
// key, list controls and windows. Lists and pickers both use them.
namespace RecordNames {

inline QString list(const QString& name)
{
    return name + QStringLiteral("List");
}
inline QString table(const QString& name)
{
    return QStringLiteral("tbl") + name;
}
inline QString keyField(const QString& name)
{
    return name + QStringLiteral("InternalUniqueID");
}
inline QString currentKeyMember(const QString& name)
{
    return QStringLiteral("msCurrent") + keyField(name);
}
inline QString dataControl(const QString& name)
{
    return QStringLiteral("ado") + list(name);
}
inline QString grid(const QString& name)
{
    return QStringLiteral("dgd") + list(name);
}
inline QString titleLabel(const QString& name)
{
    return QStringLiteral("lbl") + list(name) + QStringLiteral("Title");
}
inline QString searchWindow(const QString& name)
{
    return QStringLiteral("frm") + name + QStringLiteral("Search");
}
inline QString searchHandleMember(const QString& name)
{
    return QStringLiteral("ml") + list(name) + QStringLiteral("Handle");
}

} // namespace RecordNames
