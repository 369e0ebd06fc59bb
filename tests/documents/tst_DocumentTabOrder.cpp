// The keyboard's way through an invoice or quotation window: a document first saved in the
// window that wrote it, and the same document opened again, are walked with Tab and Shift+Tab.
#include "DocumentEditorFixture.h"
#include "ProgramTestMain.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>

namespace {

// The control with the focus, by name: a tool bar's own button by its tool tip, a choice
// box's edit field by its box.
QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* tool = qobject_cast<QToolButton*>(focus); tool && tool->defaultAction())
        return tool->defaultAction()->toolTip();
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return {};
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Every stop of Tab around the window, from the date box back to it.
QStringList tabChain(DocumentEditor* editor, const DocumentKind& kind)
{
    editor->activateWindow();
    if (!QTest::qWaitForWindowActive(editor))
        return {};
    child<QWidget>(editor, kind.dateBox)->setFocus();
    QStringList chain{focusName()};
    for (int stop = 0; stop < 200; ++stop) {
        press(Qt::Key_Tab);
        if (focusName() == chain.first())
            return chain;
        chain << focusName();
    }
    return chain << QStringLiteral("(no way back to the date)");
}

// How many Shift+Tabs take the focus from the date box to the named control; -1 for none.
int backTabsTo(DocumentEditor* editor, const DocumentKind& kind, const QString& name)
{
    child<QWidget>(editor, kind.dateBox)->setFocus();
    for (int count = 1; count <= 200; ++count) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        if (focusName() == name)
            return count;
    }
    return -1;
}

} // namespace

class DocumentTabOrderTest : public QObject
{
    Q_OBJECT

private slots:
    // The buttons that open the settings and the layout editor are in the chain, as in the
    // program; no test here presses them.
    void initTestCase()
    {
        for (const QString& name :
             {QStringLiteral("frmOptions"), QStringLiteral("frmLayoutEditor")})
            WindowRegistry::registerFactory(name, [] { return nullptr; });
    }

    // A document saved in the window that wrote it keeps an editable ID; otherwise that
    // window takes the keyboard along the same way as one that opened it from the list.
    // The User's Guide counts the Shift+Tabs from the invoice date to Payment in both.
    void savedAndReopenedDifferOnlyInTheId_data() { addKinds(); }
    void savedAndReopenedDifferOnlyInTheId()
    {
        QFETCH(QString, kind);
        Fixture f(kind);
        const QString idBox = QStringLiteral("txt%1ID").arg(f.kind.name);
        const bool invoice = kind == QLatin1String("invoice");

        DocumentEditor* editor = f.open("AddNew");
        const QString key = editor->documentKey();
        typeInto(child<QLineEdit>(editor, idBox), QStringLiteral("D-1"));
        editor->processMenuCommand("Save");
        QCOMPARE(editor->windowTitle(), f.kind.name + QStringLiteral(" D-1"));
        const QStringList saved = tabChain(editor, f.kind);
        if (invoice)
            QCOMPARE(backTabsTo(editor, f.kind, QStringLiteral("cmdPayment")), 4);
        f.closeAnswering(editor, false);

        editor = f.open("Edit", key);
        const QStringList reopened = tabChain(editor, f.kind);
        if (invoice)
            QCOMPARE(backTabsTo(editor, f.kind, QStringLiteral("cmdPayment")), 3);

        QVERIFY2(saved.contains(idBox), qPrintable(saved.join(u' ')));
        QVERIFY2(!reopened.contains(idBox), qPrintable(reopened.join(u' ')));
        QStringList savedWithoutId = saved;
        savedWithoutId.removeAll(idBox);
        QCOMPARE(savedWithoutId, reopened);
        // Boxes that only show a figure or a chosen person are passed by.
        for (const QString& shown :
             {f.kind.subTotalBox, QStringLiteral("txtTax"), QStringLiteral("txtCustomer"),
              QStringLiteral("txtSalesPerson")})
            QVERIFY2(!reopened.contains(shown), qPrintable(shown));
    }
};

ZAP_TEST_MAIN(DocumentTabOrderTest)
#include "tst_DocumentTabOrder.moc"
