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

// The caption this pass gave a control, key and all.
const char* const kGivenCaption = "zapGivenCaption";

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

// Labels of a box and buttons with a caption in words; small symbol buttons
// ("+", "...") carry no key.
bool takesKey(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->buddy() != nullptr;
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return button && withoutAccessKey(button->text()).size() > 3 &&
           !qobject_cast<const QToolBar*>(button->parentWidget());
}

QString captionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return static_cast<const QAbstractButton*>(control)->text();
}

void setCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else
        static_cast<QAbstractButton*>(control)->setText(text);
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
    // A caption built with its own key keeps it; one whose key an earlier
    // pass gave, or that a layout has retitled since, is given a key anew.
    QList<QWidget*> toKey;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!takesKey(control))
            continue;
        const QString text = captionOf(control);
        const bool given = control->property(kGivenCaption).toString() == text;
        if (!given && !accessKeyOf(text).isNull())
            reserve(text);
        else
            toKey.append(control);
    }
    for (QWidget* control : std::as_const(toKey)) {
        const QString keyed = withKey(withoutAccessKey(captionOf(control)), used);
        setCaption(control, keyed);
        control->setProperty(kGivenCaption, keyed);
    }
}
