#include "AccessibleInterfaces.h"
#include "TextBoxes.h"

#include <QAccessible>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

class TestTextBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessibleInterfaces(); }

    // A screen reader reads a text box to its last character: one run of
    // attributes covers the whole text (Qt's own gives each character a run of
    // no length, and the reader leaves out the last one). A password is read
    // as stars.
    void aScreenReaderReadsTheWholeText_data()
    {
        QTest::addColumn<QLineEdit::EchoMode>("echo");
        QTest::addColumn<QString>("heard");
        QTest::newRow("a text") << QLineEdit::Normal << QStringLiteral("New Invoice");
        QTest::newRow("a password") << QLineEdit::Password << QStringLiteral("***********");
    }
    void aScreenReaderReadsTheWholeText()
    {
        QFETCH(QLineEdit::EchoMode, echo);
        QFETCH(QString, heard);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("&Title:"));
        auto* box = new QLineEdit(QStringLiteral("New Invoice"));
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        box->setEchoMode(echo);
        box->setPlaceholderText(QStringLiteral("Type a title"));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Title:"));
        QCOMPARE(a->text(QAccessible::Value), heard);
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Type a title"));
        QCOMPARE(a->state().passwordEdit, echo != QLineEdit::Normal);
        QAccessibleTextInterface* text = a->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), heard);
        int start = -1;
        int end = -1;
        text->attributes(int(heard.size()) - 1, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(heard.size()));
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), heard);
    }

    void selectAllText()
    {
        QLineEdit box(QStringLiteral("INV0001"));
        box.setCursorPosition(3);
        SelectAllText(&box);
        QCOMPARE(box.selectionStart(), 0);
        QCOMPARE(box.selectedText(), QStringLiteral("INV0001"));
        // The next key typed replaces the whole text.
        QTest::keyClick(&box, Qt::Key_X);
        QCOMPARE(box.text(), QStringLiteral("x"));

        QLineEdit empty;
        SelectAllText(&empty);
        QVERIFY(!empty.hasSelectedText());
        SelectAllText(nullptr);
    }

    void textBoxMaxLength()
    {
        QLineEdit box(QStringLiteral("012"));
        SetTextBoxMaxLength(&box, 5);
        QCOMPARE(box.maxLength(), 5);
        box.end(false);
        QTest::keyClicks(&box, QStringLiteral("3456"));
        QCOMPARE(box.text(), QStringLiteral("01234"));
        // A stored text longer than the limit is not cut.
        QLineEdit stored(QStringLiteral("0123456789"));
        SetTextBoxMaxLength(&stored, 5);
        QCOMPARE(stored.text(), QStringLiteral("0123456789"));
        SetTextBoxMaxLength(&box, 0); // 0 means no limit
        QCOMPARE(box.maxLength(), 32767);
    }

    void multiLineMaxLength()
    {
        QPlainTextEdit footer;
        footer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&footer));
        footer.setFocus();
        SetTextBoxMaxLength(&footer, 5);
        // A loaded text longer than the limit stays whole, and cannot grow.
        footer.setPlainText(QStringLiteral("abcdefgh"));
        QCOMPARE(footer.toPlainText(), QStringLiteral("abcdefgh"));
        footer.moveCursor(QTextCursor::End);
        QTest::keyClicks(&footer, QStringLiteral("z"));
        QCOMPARE(footer.toPlainText(), QStringLiteral("abcdefgh"));
        footer.setPlainText(QStringLiteral("abc"));
        footer.moveCursor(QTextCursor::End);
        QTest::keyClicks(&footer, QStringLiteral("xyz"));
        QCOMPARE(footer.toPlainText(), QStringLiteral("abcxy"));
    }

    void formMaxLengthTouchesOnlyTextBoxes()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* id = new QLineEdit(&window);
        auto* name = new QLineEdit(&window);
        auto* footer = new QPlainTextEdit(&window);
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        auto* spin = new QSpinBox(&window);
        auto* date = new QDateEdit(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{id, name, footer, combo, spin, date})
            layout->addWidget(w);
        const int comboLimit = combo->lineEdit()->maxLength();
        const int spinLimit = spin->findChild<QLineEdit*>()->maxLength();

        SetFormTextBoxMaxLength(&window, 50);
        SetTextBoxMaxLength(id, 20);
        SetTextBoxMaxLength(footer, 255);

        QCOMPARE(id->maxLength(), 20);
        QCOMPARE(name->maxLength(), 50);
        footer->setPlainText(QString(300, QLatin1Char('a')));
        QCOMPARE(footer->toPlainText().size(), 300);
        QCOMPARE(combo->lineEdit()->maxLength(), comboLimit);
        QCOMPARE(spin->findChild<QLineEdit*>()->maxLength(), spinLimit);
    }
};

QTEST_MAIN(TestTextBoxes)
#include "tst_TextBoxes.moc"
