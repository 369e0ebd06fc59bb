/*
 * Tests NameControlsByCaptions, which gives controls their accessible names from the labels they
 * are buddies of and from button captions. The accessible interfaces are installed once for the
 * whole run. Each test builds a window of labels and controls, runs the naming and reads back what
 * a screen reader gets through QAccessible: the name, the description or the value. The cases
 * cover mnemonics and rich text in captions, words kept from a name given beforehand, symbol
 * buttons, combo boxes and their line edits, controls with two labels, and a second run after
 * captions change.
 */
#include "AccessibleInterfaces.h"
#include "ControlPartNames.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The name a screen reader gets for the control, read through its accessible interface.
QString spokenName(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

} // namespace

class TestControlPartNames : public QObject
{
    Q_OBJECT

private slots:
    // Installed before any test, because every case reads names through these interfaces.
    void initTestCase() { InstallAccessibleInterfaces(); }

    // An input is named by its label's caption as shown; a name of the
    // window's own that holds the caption keeps its other words.
    void inputsTakeTheirLabelsCaption_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("name");
        // In 'Shp && &Handling', '&&' shows one ampersand and '&H' only marks the mnemonic, so the
        // shown text is 'Shp & Handling'. That text replaces the given name, which has lost the
        // ampersand.
        QTest::newRow("literal ampersand") << "Shp && &Handling" << false << "Shp  Handling"
                                           << "Shp & Handling";
        // With rich text, the mnemonic '&' and the '(*)' span are expected to drop out, leaving
        // 'Product ID'; no name is given beforehand.
        QTest::newRow("required, rich text")
            << "Product &ID <span style=\"color:red\">(*)</span>" << true << ""
            << "Product ID";
        // 'Delivery Note layout' holds the caption word in another case, so it keeps its own words
        // and takes the caption's capital L.
        QTest::newRow("own words kept, caption's letters")
            << "Layout" << false << "Delivery Note layout"
            << "Delivery Note Layout";
        // 'Region or State' does not hold the caption, so the whole name becomes the caption.
        QTest::newRow("other words replaced") << "Region / State" << false << "Region or State"
                                              << "Region / State";
        // '&W' shows as 'W', which is no word of 'Width', so the name becomes just 'W'.
        QTest::newRow("a letter is no word of a name") << " &W " << false << "Width"
                                                       << "W";
        // 'X (left)' holds 'X' as a word of its own, so the name is kept whole.
        QTest::newRow("a letter as a word kept") << " &X " << false << "X (left)"
                                                 << "X (left)";
    }
    void inputsTakeTheirLabelsCaption()
    {
        QFETCH(QString, label);
        QFETCH(bool, rich);
        QFETCH(QString, given);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* caption = new QLabel(label);
        caption->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
        auto* box = new QLineEdit;
        box->setAccessibleName(given);
        // The buddy link is what the naming follows from the caption to the input.
        caption->setBuddy(box);
        layout->addWidget(caption);
        layout->addWidget(box);
        NameControlsByCaptions(&window);
        // Compared with the 'name' column of the current row.
        QTEST(spokenName(box), "name");
    }

    // A button is named by its caption, its tool tip stays its description; a
    // symbol says nothing, so a button showing one keeps its name.
    void buttonsTakeTheirCaption()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* add = new QPushButton(QStringLiteral("&Add Item..."));
        add->setToolTip(QStringLiteral("Add product item to invoice"));
        // The tool tip is first copied into the name, so the test shows the caption replacing it
        // while the tool tip becomes the description.
        add->setAccessibleName(add->toolTip());
        // '+' is a symbol, so the name given here has to survive the run.
        auto* more = new QPushButton(QStringLiteral("+"));
        more->setAccessibleName(QStringLiteral("Add More Payment Method Options"));
        layout->addWidget(add);
        layout->addWidget(more);
        NameControlsByCaptions(&window);
        QCOMPARE(spokenName(add), QStringLiteral("Add Item..."));
        QCOMPARE(QAccessible::queryAccessibleInterface(add)->text(QAccessible::Description),
                 QStringLiteral("Add product item to invoice"));
        QCOMPARE(spokenName(more), QStringLiteral("Add More Payment Method Options"));
    }

    // A combo box is named by its caption, as a screen reader says it, not by
    // the text it shows; its value is that text. One without a caption or a
    // name of its own says its text.
    void comboBoxesSayTheirCaption()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* caption = new QLabel(QStringLiteral("Payment &Method"));
        auto* method = new QComboBox;
        method->setEditable(true);
        // The edit text is a prompt: the caption, not this text, must become the name, and this
        // text the value.
        method->setEditText(QStringLiteral("Please Select or Input"));
        caption->setBuddy(method);
        auto* comparison = new QComboBox;
        comparison->addItems({QStringLiteral("<="), QStringLiteral(">")});
        comparison->setAccessibleName(QStringLiteral("Order Date comparison"));
        auto* bare = new QComboBox;
        bare->addItem(QStringLiteral("A4"));
        for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(method),
                           static_cast<QWidget*>(comparison), static_cast<QWidget*>(bare)})
            layout->addWidget(w);
        NameControlsByCaptions(&window);
        QCOMPARE(spokenName(method), QStringLiteral("Payment Method"));
        // The editable box's line edit gets the name too, so a reader on the field also says the
        // caption.
        QCOMPARE(spokenName(method->lineEdit()), QStringLiteral("Payment Method"));
        QCOMPARE(QAccessible::queryAccessibleInterface(method)->text(QAccessible::Value),
                 QStringLiteral("Please Select or Input"));
        QCOMPARE(spokenName(comparison), QStringLiteral("Order Date comparison"));
        QCOMPARE(QAccessible::queryAccessibleInterface(comparison)->text(QAccessible::Value),
                 QStringLiteral("<="));
        // Without a caption or a name given, the box says its current item's text.
        QCOMPARE(spokenName(bare), QStringLiteral("A4"));
    }

    // A control labelled twice is named with both captions, whatever the
    // order of its labels.
    void everyCaptionOfAControlIsInItsName()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QLineEdit;
        list->setAccessibleName(QStringLiteral("Methods to choose from"));
        // Both labels are buddies of the one edit. 'Methods' is already a word of the given name,
        // so only 'Default' is added at the end.
        for (const char* text : {"Methods", "Default"}) {
            auto* caption = new QLabel(QString::fromLatin1(text));
            caption->setBuddy(list);
            layout->addWidget(caption);
        }
        layout->addWidget(list);
        NameControlsByCaptions(&window);
        QCOMPARE(spokenName(list), QStringLiteral("Methods to choose from Default"));
    }

    // Run again after a caption changed, the name follows it, the window's own
    // words still kept; an editable combo box's field takes the new name too.
    void namesFollowChangedCaptions()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* rateCaption = new QLabel(QStringLiteral("Zero Discount Rate (%)"));
        auto* rate = new QLineEdit;
        rateCaption->setBuddy(rate);
        auto* listCaption = new QLabel(QStringLiteral("Layout"));
        auto* list = new QComboBox;
        list->setEditable(true);
        // 'Invoice layout' holds the caption word, so the first run changes only its case, to
        // 'Invoice Layout'.
        list->setAccessibleName(QStringLiteral("Invoice layout"));
        listCaption->setBuddy(list);
        for (QWidget* w : {static_cast<QWidget*>(rateCaption), static_cast<QWidget*>(rate),
                           static_cast<QWidget*>(listCaption), static_cast<QWidget*>(list)})
            layout->addWidget(w);
        NameControlsByCaptions(&window);
        QCOMPARE(spokenName(rate), QStringLiteral("Zero Discount Rate (%)"));
        QCOMPARE(list->accessibleName(), QStringLiteral("Invoice Layout"));

        // On the second run 'Invoice Layout' does not hold 'Print Layout', so, as in the 'other
        // words replaced' row, the name becomes the new caption.
        rateCaption->setText(QStringLiteral("Discount Rate (%)"));
        listCaption->setText(QStringLiteral("Print Layout"));
        NameControlsByCaptions(&window);
        QCOMPARE(spokenName(rate), QStringLiteral("Discount Rate (%)"));
        QCOMPARE(list->accessibleName(), QStringLiteral("Print Layout"));
        // The line edit takes the new name as well.
        QCOMPARE(spokenName(list->lineEdit()), QStringLiteral("Print Layout"));
    }
};

QTEST_MAIN(TestControlPartNames)
#include "tst_ControlPartNames.moc"
