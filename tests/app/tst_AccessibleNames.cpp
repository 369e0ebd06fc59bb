#include "EveryWindow.h"
#include "ProgramTestFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// A control the user can reach: itself not hidden, nor any container on the
// way up but the unshown pages of a tab or stack, which a click brings up.
bool isReachable(const QWidget* control, const QWidget* window)
{
    for (const QWidget* w = control; w && w != window; w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
        return true;
    default:
        return false;
    }
}

// "class objectName" of each control a screen reader would find without a name.
QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!isReachable(w, window))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (!a || !isControl(a->role()))
            continue;
        if (a->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 '%2' in %3")
                           .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }
    return unnamed;
}

// The caption as the user sees it: an access-key "&" is not shown, "&&" shows one "&".
QString shownCaption(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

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

// Words, not a symbol such as "+" or "...".
bool inWords(const QString& caption)
{
    return std::any_of(caption.begin(), caption.end(),
                       [](QChar c) { return c.isLetterOrNumber(); });
}

// The name a screen reader says for a control.
QString spokenName(QWidget* control)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    return a ? a->text(QAccessible::Name) : QString();
}

// Whether the name holds the caption as words: "X" in "X (left)", not "W" in "Width".
bool holdsCaption(const QString& name, const QString& caption)
{
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber(); };
    for (qsizetype at = name.indexOf(caption); at >= 0; at = name.indexOf(caption, at + 1)) {
        const qsizetype end = at + caption.size();
        const bool startsApart =
            at == 0 || !wordChar(caption.front()) || !wordChar(name.at(at - 1));
        const bool endsApart =
            end == name.size() || !wordChar(caption.back()) || !wordChar(name.at(end));
        if (startsApart && endsApart)
            return true;
    }
    return false;
}

// "class 'objectName': name lacks caption" of each control whose spoken name
// lacks the caption the user sees on it or on its label, so that voice
// control would not answer to the caption.
QStringList captionsNotInNames(QWidget* window)
{
    QStringList wrong;
    const auto check = [&](QWidget* control, const QString& caption) {
        if (!isReachable(control, window) || !inWords(caption))
            return;
        const QString name = spokenName(control);
        if (!holdsCaption(name, caption))
            wrong << QStringLiteral("%1 '%2': \"%3\" lacks \"%4\"")
                         .arg(QLatin1String(control->metaObject()->className()),
                              control->objectName(), name, caption);
    };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (showsText(button))
            check(button, shownCaption(button->text()).trimmed());
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy() || !isReachable(label, window))
            continue;
        // A label marks its access key in rich text too.
        QString caption =
            shownCaption(Qt::mightBeRichText(label->text())
                             ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                             : label->text());
        // The mark of a required box is no word of its caption.
        caption.remove(QStringLiteral("(*)"));
        check(label->buddy(), caption.trimmed());
    }
    return wrong;
}

// "grid: reads ..., shows ..." of each grid whose columns a screen reader
// finds otherwise than the user sees them: hidden ones offered, or the shown
// ones out of their order on the screen.
QStringList columnsNotAsShown(QWidget* window)
{
    QStringList wrong;
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        if (!isReachable(grid, window) || !grid->model())
            continue;
        QStringList shown;
        const QHeaderView* header = grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int c = header->logicalIndex(visual);
            if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
                shown << grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        QStringList read;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(grid);
        QAccessibleTableInterface* table = a ? a->tableInterface() : nullptr;
        for (int c = 0; table && c < table->columnCount(); ++c)
            read << table->columnDescription(c);
        if (read != shown)
            wrong << QStringLiteral("%1: reads %2; shows %3")
                         .arg(grid->objectName(), read.join(QLatin1String(", ")),
                              shown.join(QLatin1String(", ")));
    }
    return wrong;
}

} // namespace

class tst_AccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_program = std::make_unique<ProgramTestFixture>();
        QString error;
        QVERIFY2(m_program->start(&error), qPrintable(error));
        QAccessible::setActive(true);
    }
    void cleanupTestCase() { m_program.reset(); }
    void cleanup() { ProgramTestFixture::unloadWindows(); }

    // Every control a screen reader finds has a name, a control that shows a
    // caption is named with that caption as the user sees it, and a grid
    // offers the columns the user sees, no hidden one.
    void everyControlHasAName_data() { addWindowRows(); }
    void everyControlHasAName()
    {
        QFETCH(QString, window);
        const QList<QWidget*> shown = showWindow(window);
        for (QWidget* w : shown) {
            const QStringList unnamed = unnamedControls(w);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
            const QStringList wrong = captionsNotInNames(w) + columnsNotAsShown(w);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        }
        delete shown.first();
    }

private:
    std::unique_ptr<ProgramTestFixture> m_program;
};

QTEST_MAIN(tst_AccessibleNames)
#include "tst_AccessibleNames.moc"
