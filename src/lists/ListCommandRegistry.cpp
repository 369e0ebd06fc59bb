/*
 * Keeps, per lower-cased operation name, a newest-first list of handlers, each tied to a set of
 * list windows or to all of them. A lookup returns the first handler that covers the window.
 */
#include "ListCommandRegistry.h"

#include <QHash>
#include <QList>

namespace {

struct Registration
{
    QStringList lists;
    ListCommandRegistry::Handler handler;
};

QHash<QString, QList<Registration>>& registrations()
{
    static QHash<QString, QList<Registration>> map;
    return map;
}

bool covers(const Registration& r, const QString& listWindow)
{
    return r.lists.isEmpty() || r.lists.contains(listWindow, Qt::CaseInsensitive);
}

} // namespace

void ListCommandRegistry::registerOperation(const QString& operation, Handler handler,
                                            const QStringList& listWindows)
{
    QList<Registration>& list = registrations()[operation.toLower()];
    list.removeIf([&listWindows](const Registration& r) {
        // Only a registration for the same window set is replaced, compared in order and by case;
        // an all-windows handler never replaces a narrower one.
        return r.lists.isEmpty() ? listWindows.isEmpty() : r.lists == listWindows;
    });
    list.prepend({listWindows, std::move(handler)});
}

ListCommandRegistry::Handler ListCommandRegistry::handler(const QString& operation,
                                                          const QString& listWindow)
{
    // Newest first, so a later all-windows handler also overrides an earlier handler for one
    // window.
    for (const Registration& r : registrations().value(operation.toLower())) {
        if (covers(r, listWindow))
            return r.handler;
    }
    return {};
}

void ListCommandRegistry::unregisterOperation(const QString& operation)
{
    registrations().remove(operation.toLower());
}
