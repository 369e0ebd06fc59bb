#include "AccessLetters.h"
#include "ChoiceBoxes.h"
#include "DateBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A box of each kind with the label "&Box", and another box to come from.
QWidget* makeBox(const QString& kind, const QString& text)
{
    if (kind == QLatin1String("date")) {
        auto* date = new DateBox;
        date->setToday(QDate(2025, 6, 15));
        date->setDate(QDate::fromString(text, QStringLiteral("M/d/yyyy")));
        return date;
    }
    if (kind == QLatin1String("number")) {
        auto* number = new QSpinBox;
        number->setRange(0, 999);
        number->setValue(text.toInt());
        return number;
    }
    if (kind == QLatin1String("choice")) {
        QComboBox* choice = NewEditableChoiceBox();
        choice->addItems({QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")});
        choice->setCurrentText(text);
        return choice;
    }
    if (kind == QLatin1String("multi-line"))
        return new QPlainTextEdit(text);
    return new QLineEdit(text);
}

QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* number = qobject_cast<const QSpinBox*>(box))
        return number->text();
    if (const auto* choice = qobject_cast<const QComboBox*>(box))
        return choice->currentText();
    return qobject_cast<const QPlainTextEdit*>(box)->toPlainText();
}

} // namespace

class TestBoxAccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallBoxAccessKeys(); }

    // A label's access key selects its box's text, so that what is typed then replaces
    // it, whether the key moves the focus to the box or the box has it already with the
    // caret in its text. A multi-line box keeps its caret either way.
    void aLabelsKeySelectsItsBoxText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        for (const bool focused : {true, false}) {
            const QByteArray from = focused ? " in the box" : " from another box";
            QTest::newRow("text" + from) << "text" << focused << "Harbour Lane"
                                         << "Quay Street"
                                         << "Quay Street";
            QTest::newRow("number" + from) << "number" << focused << "45"
                                           << "50"
                                           << "50";
            QTest::newRow("date" + from) << "date" << focused << "6/15/2025"
                                         << "7/1/25"
                                         << "7/1/25";
            QTest::newRow("choice" + from) << "choice" << focused << "45"
                                           << "50"
                                           << "50";
            QTest::newRow("multi-line" + from) << "multi-line" << focused << "Thanks"
                                               << " a lot"
                                               << "Thanks a lot";
        }
    }
    void aLabelsKeySelectsItsBoxText()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(QStringLiteral("&Box"));
        QWidget* box = makeBox(kind, text);
        auto* other = new QLineEdit;
        label->setBuddy(box);
        layout->addWidget(label);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The caret at the end of the text, as after typing there.
        box->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        if (!focused) {
            other->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(other->hasFocus());
        }
        QTest::keyClick(&window, Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(textOf(box), after);
    }
};

QTEST_MAIN(TestBoxAccessKeys)
#include "tst_BoxAccessKeys.moc"
