/*
 * Checks the text-box helpers and the accessible interfaces that InstallAccessibleInterfaces puts
 * in place. The checks cover what a screen reader hears from a line edit, including its attribute
 * runs and the text at word, sentence and character boundaries. They also cover how the max-length
 * helpers treat typed and loaded text, and how a MultiLineBox turns pasted or dropped data into
 * plain text. dataOf builds the data for a paste or a drop, and dropInto plays a drag over a box
 * as a sequence of events. initTestCase installs the interfaces once, so every test that follows
 * queries the installed ones.
 */
#include "AccessibleInterfaces.h"
#include "TextBoxes.h"

#include <QAccessible>

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtTest>

#include <utility>

namespace {

using Formats = QList<std::pair<QString, QByteArray>>;

// Data holding the formats in that order; none at all is what X gives for a clipboard
// that no program holds.
QMimeData* dataOf(const Formats& formats)
{
    // The caller owns the returned data: a drop test deletes it afterwards, while a paste test
    // hands it to the clipboard, which takes ownership.
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : formats)
        data->setData(format, bytes);
    return data;
}

// Drags the data over the box and drops it after the text of its first line.
void dropInto(QPlainTextEdit* box, const QMimeData* data)
{
    // A point 4 pixels inside the viewport's right edge, a little below the middle of the first
    // line; a viewport 200 wide with a 16-pixel font gives (196, 10), past the end of the first
    // line's text.
    const QPoint at(box->viewport()->width() - 4, box->fontMetrics().height() / 2 + 2);
    // Enter, move and drop go to the viewport in the order a real drag would send them, so the box
    // handles the drop as it would one from the user.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &drop);
}

} // namespace

class TestTextBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, so every later queryAccessibleInterface call returns the
    // installed interfaces.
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
        // Eleven stars, one for each character of "New Invoice".
        QTest::newRow("a password") << QLineEdit::Password << QStringLiteral("***********");
    }
    void aScreenReaderReadsTheWholeText()
    {
        QFETCH(QLineEdit::EchoMode, echo);
        QFETCH(QString, heard);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The label is the box's buddy, which is where the accessible name comes from; the
        // ampersand only marks a mnemonic and is not heard.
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
        // Asking at the last character (offset 10 for "New Invoice") must return the single run
        // [0, 11), not a run of no length.
        text->attributes(int(heard.size()) - 1, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(heard.size()));
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), heard);
    }

    // A screen reader gets the character, word or sentence at any offset of a text, its end
    // too, whatever the text starts or ends with (Qt 6.4's own search never came back for
    // some, and the program hung).
    void theWordAtAnyOffset_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("heard");
        const QString prompt = QStringLiteral(" Type Invoice ID and press Enter");
        QTest::newRow("the blank that starts a prompt")
            << prompt << 0 << int(QAccessible::WordBoundary) << QStringLiteral(" ");
        QTest::newRow("a word within")
            << prompt << 3 << int(QAccessible::WordBoundary) << QStringLiteral("Type");
        QTest::newRow("the last word, at the end")
            << prompt << -1 << int(QAccessible::WordBoundary) << QStringLiteral("Enter");
        QTest::newRow("signs") << QStringLiteral("<=") << 0 << int(QAccessible::WordBoundary)
                               << QStringLiteral("<=");
        // Offset 15 is the length of "Paid. Thank you", which is its end.
        QTest::newRow("the last sentence, at the end")
            << QStringLiteral("Paid. Thank you") << 15 << int(QAccessible::SentenceBoundary)
            << QStringLiteral("Thank you");
        QTest::newRow("a character")
            << QStringLiteral("<=") << 1 << int(QAccessible::CharBoundary) << QStringLiteral("=");
        // Offset 2 is the length of "<=", so there is no character there and an empty string is
        // expected.
        QTest::newRow("no character past the end")
            << QStringLiteral("<=") << 2 << int(QAccessible::CharBoundary) << QString();
    }
    void theWordAtAnyOffset()
    {
        QFETCH(QString, shown);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, heard);
        QLineEdit box(shown);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(&box)->textInterface();
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(offset, QAccessible::TextBoundaryType(boundary), &start, &end),
                 heard);
        // Checks that start and end mark the heard text within the shown one; for example, "Type"
        // at offset 3 of the prompt spans [1, 5).
        if (!heard.isEmpty())
            QCOMPARE(shown.mid(start, end - start), heard);
    }

    void selectAllText()
    {
        QLineEdit box(QStringLiteral("INV0001"));
        box.setCursorPosition(3);
        // The whole text is selected from 0 whatever the cursor position was, so the next key
        // replaces it.
        SelectAllText(&box);
        QCOMPARE(box.selectionStart(), 0);
        QCOMPARE(box.selectedText(), QStringLiteral("INV0001"));
        // The next key typed replaces the whole text.
        QTest::keyClick(&box, Qt::Key_X);
        QCOMPARE(box.text(), QStringLiteral("x"));

        QLineEdit empty;
        SelectAllText(&empty);
        QVERIFY(!empty.hasSelectedText());
        // With a null box the call only needs to return.
        SelectAllText(nullptr);
    }

    void textBoxMaxLength()
    {
        QLineEdit box(QStringLiteral("012"));
        SetTextBoxMaxLength(&box, 5);
        QCOMPARE(box.maxLength(), 5);
        box.end(false);
        // The first two keys bring "012" to five characters, and the last two are refused.
        QTest::keyClicks(&box, QStringLiteral("3456"));
        QCOMPARE(box.text(), QStringLiteral("01234"));
        // A stored text longer than the limit is not cut.
        QLineEdit stored(QStringLiteral("0123456789"));
        SetTextBoxMaxLength(&stored, 5);
        QCOMPARE(stored.text(), QStringLiteral("0123456789"));
        SetTextBoxMaxLength(&box, 0); // 0 means no limit
        // 32767 is QLineEdit's own default maximum length.
        QCOMPARE(box.maxLength(), 32767);
    }

    void multiLineMaxLength()
    {
        QPlainTextEdit footer;
        // The box is shown, exposed and focused so that the simulated key clicks reach it.
        footer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&footer));
        footer.setFocus();
        // The limit is set before any text is loaded; it governs typing only.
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
        // "abc" has room for two more characters, so x and y go in and z is refused.
        QCOMPARE(footer.toPlainText(), QStringLiteral("abcxy"));
    }

    // What a multi-line box is given by Ctrl+V, Shift+Insert or a drop goes in as plain
    // text at the caret, whatever the data holds; data without text puts nothing in and
    // ends nothing (Qt's own box read the first format of data that had none).
    void pastedDataGoesInAsPlainText_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<Formats>("formats");
        QTest::addColumn<QString>("after");
        // Bytes that are no text, for a format the box does not know.
        const QByteArray odd("\x01\x02");
        const struct
        {
            const char* name;
            Formats formats;
            const char* after;
        } data[] = {
            {"nothing held", {}, "Terms: "},
            {"another program's own format", {{"application/x-zap-odd", odd}}, "Terms: "},
            {"empty text", {{"text/plain", ""}}, "Terms: "},
            {"rich text alone", {{"text/html", "<b>Net</b> 30"}}, "Terms: "},
            {"text", {{"text/plain", "Net 30"}}, "Terms: Net 30"},
            {"lines", {{"text/plain", "Net 30\r\nNo discount"}}, "Terms: Net 30\nNo discount"},
            {"markdown and rich text before the text",
             {{"text/markdown", "**Net** 30"},
              {"text/html", "<b>Net</b> 30"},
              {"text/plain", "Net 30"}},
             "Terms: Net 30"},
        };
        // Each of the seven cases runs for each of the three ways, giving 21 rows.
        for (const char* way : {"Ctrl+V", "Shift+Insert", "drop"}) {
            for (const auto& d : data)
                QTest::addRow("%s, %s", way, d.name) << way << d.formats << d.after;
        }
    }
    void pastedDataGoesInAsPlainText()
    {
        QFETCH(QString, way);
        QFETCH(Formats, formats);
        QFETCH(QString, after);
        MultiLineBox box;
        box.setPlainText(QStringLiteral("Terms: "));
        box.moveCursor(QTextCursor::End);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QMimeData* data = dataOf(formats);
        if (way == QLatin1String("drop")) {
            dropInto(&box, data);
            // A drop event does not take the data, so it is deleted here; in the other branch the
            // clipboard takes ownership.
            delete data;
        } else {
            QGuiApplication::clipboard()->setMimeData(data);
            if (way == QLatin1String("Ctrl+V"))
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        }
        QCOMPARE(box.toPlainText(), after);
        // Every fragment must have normal weight, so the bold in the rich-text cases did not come
        // in as formatting.
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            for (auto part = block.begin(); !part.atEnd(); ++part)
                QCOMPARE(part.fragment().charFormat().fontWeight(), int(QFont::Normal));
        }
    }

    // A box that shows text for reading only takes nothing pasted.
    void aReadOnlyMultiLineBoxTakesNothingPasted()
    {
        MultiLineBox box;
        box.setPlainText(QStringLiteral("12 Harbour Lane"));
        box.setReadOnly(true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QGuiApplication::clipboard()->setMimeData(dataOf({{"text/plain", "Quay Street"}}));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        // The drop uses the clipboard's own data after the Ctrl+V, so both ways are tried against
        // the same text.
        dropInto(&box, QGuiApplication::clipboard()->mimeData());
        QCOMPARE(box.toPlainText(), QStringLiteral("12 Harbour Lane"));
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
        // These are the limits of the combo's and spin box's inner line edits before the form-wide
        // call; they must come out unchanged.
        const int comboLimit = combo->lineEdit()->maxLength();
        const int spinLimit = spin->findChild<QLineEdit*>()->maxLength();

        // The form-wide limit comes first, and the per-box limits after it override it: id ends at
        // 20, while name keeps 50.
        SetFormTextBoxMaxLength(&window, 50);
        SetTextBoxMaxLength(id, 20);
        SetTextBoxMaxLength(footer, 255);

        QCOMPARE(id->maxLength(), 20);
        QCOMPARE(name->maxLength(), 50);
        // A 300-character text loaded into the box with a 255 limit stays whole, as in
        // multiLineMaxLength.
        footer->setPlainText(QString(300, QLatin1Char('a')));
        QCOMPARE(footer->toPlainText().size(), 300);
        QCOMPARE(combo->lineEdit()->maxLength(), comboLimit);
        QCOMPARE(spin->findChild<QLineEdit*>()->maxLength(), spinLimit);
    }
};

QTEST_MAIN(TestTextBoxes)
#include "tst_TextBoxes.moc"
