#include "AccessKeys.h"

#include "AccessLetters.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QList>
#include <QMenuBar>
#include <QSet>
#include <QStackedWidget>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

// The caption this pass gave a control, key and all.
const char* const kGivenCaption = "zapGivenCaption";

using Pages = QList<const QWidget*>;

// The pages of stacks (a tab widget's among them) that hold the widget,
// outermost first.
Pages pagesHolding(const QWidget* widget, const QWidget* window)
{
    Pages pages;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(w->parentWidget()))
            pages.prepend(w);
    }
    return pages;
}

// Whether keys on these pages can be live at once: one lies on the way to the
// other, not on another page of a stack they share.
bool meet(const Pages& a, const Pages& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    return std::equal(a.begin(), a.begin() + n, b.begin());
}

struct Key
{
    QChar key;
    Pages pages;
};

// Labels of a box the key can move to, and buttons with a caption in words;
// small symbol buttons ("+", "...") carry no key.
bool takesKey(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->buddy() && label->buddy()->focusPolicy() != Qt::NoFocus;
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    return button && withoutAccessKey(button->text()).size() > 3 &&
           !qobject_cast<const QToolBar*>(button->parentWidget());
}

// The control whose key a caption gives: a label's box, or the button itself.
const QWidget* keyed(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->buddy();
    return control;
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
    control->setProperty(kGivenCaption, text);
}

} // namespace

void AssignAccessKeys(QWidget* window, const QHash<const QWidget*, QChar>& fixedKeys)
{
    QList<Key> taken;
    const auto reserve = [&](const QString& text, const QWidget* holder) {
        const QChar key = accessKeyOf(text);
        if (!key.isNull())
            taken.append({key, pagesHolding(holder, window)});
    };
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions())
            reserve(action->text(), bar);
    }
    for (QAbstractButton* tool : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QToolBar*>(tool->parentWidget()))
            reserve(tool->text(), tool);
    }
    // A caption built with its own key keeps it; one whose key an earlier
    // pass gave, or that a layout has retitled since, is given a key anew.
    QList<QWidget*> toKey;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!takesKey(control))
            continue;
        const QString plain = withoutAccessKey(captionOf(control));
        if (const QChar key = fixedKeys.value(keyed(control)); !key.isNull()) {
            const qsizetype at = accessLetterFor(plain, [key](QChar c) { return c == key; });
            setCaption(control, at >= 0 ? withAccessKeyAt(plain, at)
                                        : withAccessKeyAt(plain, -1) + QStringLiteral(" (&") + key +
                                              QLatin1Char(')'));
            taken.append({key, pagesHolding(control, window)});
            continue;
        }
        const QString text = captionOf(control);
        if (control->property(kGivenCaption).toString() != text && !accessKeyOf(text).isNull())
            reserve(text, control);
        else
            toKey.append(control);
    }
    // What the user always sees chooses before what shows on a page.
    std::stable_sort(toKey.begin(), toKey.end(), [window](const QWidget* a, const QWidget* b) {
        return pagesHolding(a, window).size() < pagesHolding(b, window).size();
    });
    for (QWidget* control : std::as_const(toKey)) {
        const Pages pages = pagesHolding(control, window);
        QSet<QChar> used;
        for (const Key& k : std::as_const(taken)) {
            if (meet(k.pages, pages))
                used.insert(k.key);
        }
        const QString plain = withoutAccessKey(captionOf(control));
        const qsizetype at = accessLetterFor(plain, [&used](QChar c) { return !used.contains(c); });
        setCaption(control, withAccessKeyAt(plain, at));
        if (at >= 0)
            taken.append({plain.at(at).toUpper(), pages});
    }
}
