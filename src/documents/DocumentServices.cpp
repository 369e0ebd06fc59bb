/*
 * Maps the shown discount-mode item texts to mode codes, proper-cases captions, and re-captions a
 * window's "lbl" labels from a print layout. ApplyLayoutPrintOutNames stores each label's first
 * caption as a property, escapes the "&" in layout names, and passes every caption through
 * ToProperCase.
 */
#include "DocumentServices.h"

#include "LayoutControl.h"
#include "PrintLayout.h"

#include <QLabel>
#include <QList>
#include <QPair>
#include <QWidget>

QString GetProductDiscountModeCode(const QString& itemText)
{
    static const QList<QPair<QString, QString>> modes = {
        {QStringLiteral("this collective rate ->"), QStringLiteral("Collective")},
        {QStringLiteral("this preset customer rate ->"), QStringLiteral("Customer")},
        {QStringLiteral("individual product rate"), QStringLiteral("Product")},
        {QStringLiteral("zero discount"), QStringLiteral("Zero")}};
    // Only the lowered text is compared, with no trimming, so " zero discount" gives "".
    const QString lower = itemText.toLower();
    for (const auto& [text, code] : modes) {
        if (lower == text)
            return code;
    }
    return QString();
}

QString ToProperCase(const QString& text)
{
    QString result;
    // Splitting on single blanks makes empty words for a run of blanks; each word still adds one
    // blank, so "a  b" keeps both blanks.
    for (const QString& word : text.split(QLatin1Char(' '))) {
        result += QLatin1Char(' ');
        // "&Base" keeps its access key on the letter that is capitalised.
        const qsizetype first =
            word.startsWith(QLatin1Char('&')) && word.size() > 1 && word.at(1) != QLatin1Char('&')
                ? 1
                : 0;
        // "id", "ID" and "&Id" are kept exactly as typed.
        if (word.mid(first).compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            result += word;
        else if (!word.isEmpty())
            result += word.left(first + 1).toUpper() + word.mid(first + 1, 1000).toLower();
    }
    return result.trimmed();
}

void ApplyLayoutPrintOutNames(QWidget* window, const PrintLayout& layout)
{
    if (!window)
        return;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!name.startsWith(QLatin1String("lbl"), Qt::CaseInsensitive))
            continue;
        const auto control = layout.colLayoutControls.control(name);
        // The label's own design caption stays the fallback across layout changes.
        if (!label->property("designCaption").isValid())
            label->setProperty("designCaption", label->text());
        // A print-out name is plain text: its "&" shows, it marks no access key.
        const QString caption =
            control ? QString(control->PrintOutName).replace(QLatin1Char('&'), QStringLiteral("&&"))
                    : label->property("designCaption").toString();
        label->setText(ToProperCase(caption));
    }
}
