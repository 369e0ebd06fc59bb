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

QString spokenName(QWidget* control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

} // namespace

class TestControlPartNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallAccessibleInterfaces(); }

    // An input is named by its label's caption as shown; a name of the
    // window's own that holds the caption keeps its other words.
    void inputsTakeTheirLabelsCaption_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("name");
        QTest::newRow("literal ampersand") << "Shp && &Handling" << false << "Shp  Handling"
                                           << "Shp & Handling";
        QTest::newRow("required, rich text")
            << "Product &ID <span style=\"color:red\">(*)</span>" << true << ""
            << "Product ID";
        QTest::newRow("own words kept, caption's letters")
            << "Layout" << false << "Delivery Note layout"
            << "Delivery Note Layout";
        QTest::newRow("other words replaced") << "Region / State" << false << "Region or State"
                                              << "Region / State";
        QTest::newRow("a letter is no word of a name") << " &W " << false << "Width"
                                                       << "W";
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
        caption->setBuddy(box);
        layout->addWidget(caption);
        layout->addWidget(box);
        NameControlsByCaptions(&window);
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
        add->setAccessibleName(add->toolTip());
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

    // The caption pass leaves a combo box the text it shows as its name, its
    // label being its caption, and an editable box's field unnamed: a name
    // there would be heard as the box's value while it is empty.
    void comboBoxesKeepTheirShownText()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* caption = new QLabel(QStringLiteral("&Salutation"));
        auto* salutation = new QComboBox;
        salutation->setEditable(true);
        salutation->addItem(QStringLiteral("Mr."));
        salutation->setEditText(QString());
        caption->setBuddy(salutation);
        layout->addWidget(caption);
        layout->addWidget(salutation);
        NameControlsByCaptions(&window);
        QVERIFY(salutation->accessibleName().isEmpty());
        QCOMPARE(spokenName(salutation), QStringLiteral("Salutation"));
        QVERIFY(spokenName(salutation->lineEdit()).isEmpty());
        salutation->setCurrentIndex(0);
        QCOMPARE(spokenName(salutation), QStringLiteral("Mr."));
    }

    // A label's "(*)" is said as "required", once: the marked control is
    // described as required, its tool tip after it, and a screen reader does
    // not repeat a description its label says. A mark of its own beside the
    // control reads as the word.
    void requiredMarksSayRequired()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* caption =
            new QLabel(QStringLiteral("First &Name <span style=\"color:red\">(*)</span>"));
        auto* name = new QLineEdit;
        caption->setBuddy(name);
        auto* idCaption = new QLabel(QStringLiteral("Product &ID (*)"));
        auto* id = new QLineEdit;
        id->setToolTip(QStringLiteral("Letters and digits"));
        idCaption->setBuddy(id);
        auto* mark = new QLabel(QStringLiteral("(*)"));
        auto* invoiceId = new QLineEdit;
        for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(idCaption), static_cast<QWidget*>(id),
                           static_cast<QWidget*>(mark), static_cast<QWidget*>(invoiceId)})
            layout->addWidget(w);
        MarkRequired(invoiceId, mark);
        NameControlsByCaptions(&window);
        NameControlsByCaptions(&window);

        const auto description = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
        };
        QCOMPARE(spokenName(caption), QStringLiteral("First Name, required"));
        QCOMPARE(spokenName(name), QStringLiteral("First Name"));
        QCOMPARE(description(name), QStringLiteral("required"));
        QCOMPARE(spokenName(idCaption), QStringLiteral("Product ID, required"));
        QCOMPARE(description(id), QStringLiteral("required. Letters and digits"));
        QCOMPARE(spokenName(mark), QStringLiteral("required"));
        QCOMPARE(description(invoiceId), QStringLiteral("required"));
    }

    // A control labelled twice is named with both captions, whatever the
    // order of its labels.
    void everyCaptionOfAControlIsInItsName()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QLineEdit;
        list->setAccessibleName(QStringLiteral("Methods to choose from"));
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
    // words still kept.
    void namesFollowChangedCaptions()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* rateCaption = new QLabel(QStringLiteral("Zero Discount Rate (%)"));
        auto* rate = new QLineEdit;
        rateCaption->setBuddy(rate);
        auto* listCaption = new QLabel(QStringLiteral("Layout"));
        auto* list = new QLineEdit;
        list->setAccessibleName(QStringLiteral("Invoice layout"));
        listCaption->setBuddy(list);
        for (QWidget* w : {static_cast<QWidget*>(rateCaption), static_cast<QWidget*>(rate),
                           static_cast<QWidget*>(listCaption), static_cast<QWidget*>(list)})
            layout->addWidget(w);
        NameControlsByCaptions(&window);
        QCOMPARE(spokenName(rate), QStringLiteral("Zero Discount Rate (%)"));
        QCOMPARE(list->accessibleName(), QStringLiteral("Invoice Layout"));

        rateCaption->setText(QStringLiteral("Discount Rate (%)"));
        listCaption->setText(QStringLiteral("Print Layout"));
        NameControlsByCaptions(&window);
        QCOMPARE(spokenName(rate), QStringLiteral("Discount Rate (%)"));
        QCOMPARE(list->accessibleName(), QStringLiteral("Print Layout"));
    }
};

QTEST_MAIN(TestControlPartNames)
#include "tst_ControlPartNames.moc"
