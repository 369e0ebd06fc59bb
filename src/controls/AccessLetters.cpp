#include "AccessLetters.h"

#include "ControlPartNames.h"
#include "MenuLetters.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QSet>

namespace {

// The caption the menu pass gave an item, key and all.
const char* const kGivenCaption = "zapGivenCaption";

} // namespace

QChar accessKeyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toUpper();
        ++i;
    }
    return {};
}

qsizetype accessLetterFor(const QString& plain, const std::function<bool(QChar upper)>& fits)
{
    for (const bool wordStartOnly : {true, false}) {
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            const bool wordStart = i == 0 || !plain.at(i - 1).isLetterOrNumber();
            if (c.isLetter() && (wordStart || !wordStartOnly) && fits(c.toUpper()))
                return i;
        }
    }
    return -1;
}

QString withAccessKeyAt(const QString& plain, qsizetype at)
{
    QString result;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == at)
            result += QLatin1Char('&');
        result += plain.at(i);
        if (plain.at(i) == QLatin1Char('&'))
            result += QLatin1Char('&');
    }
    return result;
}

void GiveMenuItemsAccessKeys(QMenu* menu)
{
    QSet<QChar> taken;
    QList<QAction*> toKey;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator() || item->text().isEmpty())
            continue;
        if (QMenu* submenu = item->menu())
            GiveMenuItemsAccessKeys(submenu);
        const QString text = item->text();
        const QChar own = accessKeyOf(text);
        if (!own.isNull() && item->property(kGivenCaption).toString() != text)
            taken.insert(own);
        else
            toKey.append(item);
    }
    const auto give = [&taken](QAction* item, const QString& plain, qsizetype at) {
        const QString caption = withAccessKeyAt(plain, at);
        item->setProperty(kGivenCaption, caption);
        item->setText(caption);
        if (at >= 0)
            taken.insert(plain.at(at).toUpper());
    };
    // The table's letters go first, so that no other item takes one of them.
    QList<QAction*> byRule;
    for (QAction* item : std::as_const(toKey)) {
        const QString plain = withoutAccessKey(item->text());
        const QChar letter = MenuLetterOf(plain);
        const qsizetype at =
            letter.isNull() || taken.contains(letter)
                ? -1
                : accessLetterFor(plain, [letter](QChar c) { return c == letter; });
        if (at >= 0)
            give(item, plain, at);
        else
            byRule.append(item);
    }
    for (QAction* item : std::as_const(byRule)) {
        const QString plain = withoutAccessKey(item->text());
        give(item, plain,
             accessLetterFor(plain, [&taken](QChar upper) { return !taken.contains(upper); }));
    }
}

void KeyMenuItemsWhenShown(QMenu* menu)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { GiveMenuItemsAccessKeys(menu); });
}
