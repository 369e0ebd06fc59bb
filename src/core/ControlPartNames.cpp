#include "ControlPartNames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

// The caption a label shows: its plain text without access-key marks (a label
// marks a key only when it has a buddy) and without the "(*)" mark of a
// required box, its ends trimmed.
QString shownCaption(const QLabel* label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QString caption = rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    if (label->buddy())
        caption = withoutAccessKey(caption);
    return caption.remove(QStringLiteral("(*)")).trimmed();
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

// The name the window gave a control, and the name given here from its caption.
const char* const kOwnName = "ownAccessibleName";
const char* const kCaptionName = "captionAccessibleName";

void nameByCaption(QWidget* control, const QString& caption)
{
    if (!inWords(caption))
        return;
    // A name given here for an earlier caption is not the window's own.
    QString own = control->accessibleName();
    if (own == control->property(kCaptionName).toString())
        own = control->property(kOwnName).toString();
    QString name = own;
    const qsizetype at = name.indexOf(caption, 0, Qt::CaseInsensitive);
    if (at < 0)
        name = caption;
    else
        name.replace(at, caption.size(), caption);
    control->setProperty(kOwnName, own);
    control->setProperty(kCaptionName, name);
    control->setAccessibleName(name);
}

} // namespace

void NameControlsByCaptions(QWidget* window)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window && showsText(button))
            nameByCaption(button, withoutAccessKey(button->text()).trimmed());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->window() == window)
            nameByCaption(label->buddy(), shownCaption(label));
    }
    NameControlParts(window);
}

void NameControlParts(QWidget* window)
{
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        QLineEdit* field = box->lineEdit();
        if (!field)
            continue;
        // The field says the combo box's own name, also after it was renamed.
        if (!box->accessibleName().isEmpty()) {
            field->setAccessibleName(box->accessibleName());
            continue;
        }
        if (!field->accessibleName().isEmpty())
            continue;
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box))
            field->setAccessibleName(a->text(QAccessible::Name));
    }
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->inherits("QToolBarExtension") && button->accessibleName().isEmpty())
                button->setAccessibleName(QStringLiteral("More commands"));
        }
    }
}
