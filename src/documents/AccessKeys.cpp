#include "AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QWidget>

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

namespace {

// The plain text with "&" before the chosen letter; "&&" for a literal "&".
QString withKey(const QString& plain, QSet<QChar>& used)
{
    qsizetype chosen = -1;
    // Word starts first, then any letter.
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (qsizetype i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            const bool wordStart = i == 0 || !plain.at(i - 1).isLetterOrNumber();
            if (!c.isLetter() || used.contains(c.toUpper()) || (pass == 0 && !wordStart))
                continue;
            chosen = i;
            break;
        }
    }
    QString result;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == chosen)
            result += QLatin1Char('&');
        result += plain.at(i);
        if (plain.at(i) == QLatin1Char('&'))
            result += QLatin1Char('&');
    }
    if (chosen >= 0)
        used.insert(plain.at(chosen).toUpper());
    return result;
}

} // namespace

void AssignAccessKeys(QWidget* window)
{
    QSet<QChar> used;
    const auto reserve = [&used](const QString& text) {
        const QChar key = accessKeyOf(text);
        if (!key.isNull())
            used.insert(key);
    };
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions())
            reserve(action->text());
    }
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions())
            reserve(action->text());
    }
    for (QObject* child : window->findChildren<QObject*>()) {
        if (auto* label = qobject_cast<QLabel*>(child)) {
            if (label->buddy())
                label->setText(withKey(withoutAccessKey(label->text()), used));
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            const QString plain = withoutAccessKey(button->text());
            // Small symbol buttons ("+", "...") carry no key.
            if (plain.size() > 3 && !qobject_cast<QToolBar*>(button->parentWidget()))
                button->setText(withKey(plain, used));
        }
    }
}
