#include "ControlPartNames.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

QString withoutAccessKey(const QString& text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != QLatin1Char('&')) {
                plain += text.at(i);
                continue;
            }
        }
        plain += text.at(i);
    }
    return plain;
}

namespace {

const QString kRequiredMark = QStringLiteral("(*)");
const QString kRequired = QStringLiteral("required");

// The text a label shows, as plain text.
QString shownText(const QLabel* label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The caption a label shows: its plain text without access-key marks (a label
// marks a key only when it has a buddy) and without the "(*)" mark of a
// required box, its ends trimmed.
QString shownCaption(const QLabel* label)
{
    QString caption = shownText(label);
    if (label->buddy())
        caption = withoutAccessKey(caption);
    return caption.remove(kRequiredMark).trimmed();
}

// A screen reader says the description after the control's role and value,
// the state "required" being one Qt does not give. The tool tip, which the
// description replaces, follows it.
void describeAsRequired(QWidget* control)
{
    const QString tip = control->toolTip();
    control->setAccessibleDescription(tip.isEmpty() ? kRequired
                                                    : kRequired + QStringLiteral(". ") + tip);
}

// An icon-only tool button shows no text.
bool showsText(const QAbstractButton* button)
{
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (!tool || tool->icon().isNull())
        return true;
    Qt::ToolButtonStyle style = tool->toolButtonStyle();
    if (style == Qt::ToolButtonFollowStyle)
        style = Qt::ToolButtonStyle(tool->style()->styleHint(QStyle::SH_ToolButtonStyle));
    return style != Qt::ToolButtonIconOnly;
}

bool inWords(const QString& caption)
{
    return std::any_of(caption.cbegin(), caption.cend(),
                       [](QChar c) { return c.isLetterOrNumber(); });
}

// Where the name holds the caption as words of its own, in any case: not
// "W" within "Width". -1 when it does not.
qsizetype captionAt(const QString& name, const QString& caption)
{
    const auto joins = [](QChar a, QChar b) {
        return a.isLetterOrNumber() && b.isLetterOrNumber();
    };
    for (qsizetype at = name.indexOf(caption, 0, Qt::CaseInsensitive); at >= 0;
         at = name.indexOf(caption, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + caption.size();
        if ((at == 0 || !joins(name.at(at - 1), caption.front())) &&
            (end == name.size() || !joins(caption.back(), name.at(end))))
            return at;
    }
    return -1;
}

// The name the window gave a control, and the name given here from its captions.
const char* const kOwnName = "ownAccessibleName";
const char* const kCaptionName = "captionAccessibleName";

// Names a control by all the captions it shows or is labelled with: the
// window's own name where it holds one of them, the captions' letters as
// shown, with each caption it lacks added.
void nameByCaptions(QWidget* control, const QStringList& captions)
{
    // A name given here for earlier captions is not the window's own.
    QString own = control->accessibleName();
    if (own == control->property(kCaptionName).toString())
        own = control->property(kOwnName).toString();
    const bool ownHoldsOne = std::any_of(captions.cbegin(), captions.cend(),
                                         [&](const QString& c) { return captionAt(own, c) >= 0; });
    QString name = ownHoldsOne ? own : QString();
    for (const QString& caption : captions) {
        const qsizetype at = captionAt(name, caption);
        if (at >= 0)
            name.replace(at, caption.size(), caption);
        else
            name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + caption;
    }
    control->setProperty(kOwnName, own);
    control->setProperty(kCaptionName, name);
    control->setAccessibleName(name);
}

} // namespace

void NameControlsByCaptions(QWidget* window)
{
    QHash<QWidget*, QStringList> captions;
    QList<QWidget*> order;
    const auto add = [&](QWidget* control, const QString& caption) {
        if (!inWords(caption) || captions.value(control).contains(caption))
            return;
        if (!captions.contains(control))
            order << control;
        captions[control] << caption;
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window && showsText(button))
            add(button, withoutAccessKey(button->text()).trimmed());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy() || label->window() != window)
            continue;
        // A combo box is named by what it shows; its label is its caption.
        if (!qobject_cast<QComboBox*>(label->buddy()))
            add(label->buddy(), shownCaption(label));
        // The mark is said as the word, which the control's description
        // then does not repeat.
        if (shownText(label).contains(kRequiredMark)) {
            label->setAccessibleName(shownCaption(label) + QStringLiteral(", ") + kRequired);
            describeAsRequired(label->buddy());
        }
    }
    for (QWidget* control : std::as_const(order))
        nameByCaptions(control, captions.value(control));
    NameControlParts(window);
}

void NameControlParts(QWidget* window)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->inherits("QToolBarExtension") && button->accessibleName().isEmpty())
                button->setAccessibleName(QStringLiteral("More commands"));
        }
    }
}

void MarkRequired(QWidget* control, QLabel* mark)
{
    mark->setAccessibleName(kRequired);
    describeAsRequired(control);
}
