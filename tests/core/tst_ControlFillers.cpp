/*
 * Tests the helpers that fill list and combo boxes from a table, from a range of numbers and from
 * the settings table of field names, each against a fresh TestDatabases database.
 */
#include "ControlFillers.h"
#include "TestDatabases.h"

#include <QComboBox>
#include <QListWidget>
#include <QtTest>

class TestControlFillers : public QObject
{
    Q_OBJECT

private slots:
    void fillersAppendRows()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO tblCustomer (CustomerID, FirstName) VALUES ('C1','Ann'), ('C2','Bob')")));
        QListWidget list;
        // The filter value 'c2' is lower case against the stored 'C2', and the one match shows its
        // FirstName, so the test expects the match to ignore case.
        QVERIFY(FillListBoxFromTable(&list, db.main(), QStringLiteral("tblCustomer"),
                                     QStringLiteral("CustomerID"), QStringLiteral("c2"),
                                     QStringLiteral("FirstName"), true));
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.item(0)->text(), QStringLiteral("Bob"));

        QComboBox months;
        months.setEditable(true);
        // An editable box filled with 1 to 12 holds 12 items, the last being "12", and its edit
        // text is the prompt rather than a number.
        FillComboBoxWithNumberRange(&months, 1, 12, false);
        QCOMPARE(months.count(), 12);
        QCOMPARE(months.itemText(11), QStringLiteral("12"));
        QCOMPARE(months.currentText(), QStringLiteral("Please Select or Input"));
    }

    void settingChoices()
    {
        TestDatabases db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        QVERIFY(db.exec(QStringLiteral(
            "INSERT INTO tblSettings_ComboBox_Double_Value (DataFieldCategory, "
            "DataFieldExternalName, DataFieldInternalName) VALUES ('ZZTest', 'Invoice ID', "
            "'InvoiceID'), ('ZZTest', 'Order Date', 'OrderDate DESC')")));
        QComboBox box;
        // Category 'zztest' matches rows stored as 'ZZTest'. The box shows the external names with
        // the first one current, and GetSelectedSettingFieldName maps the current row to its
        // internal name, DESC included.
        QVERIFY(FillComboBoxFromSettings(&box, QStringLiteral("zztest")));
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.currentText(), QStringLiteral("Invoice ID"));
        QCOMPARE(GetSelectedSettingFieldName(&box), QStringLiteral("InvoiceID"));
        box.setCurrentIndex(1);
        QCOMPARE(GetSelectedSettingFieldName(&box), QStringLiteral("OrderDate DESC"));
        // A box with no items gives an empty QString.
        QComboBox empty;
        QCOMPARE(GetSelectedSettingFieldName(&empty), QString());
    }
};

QTEST_MAIN(TestControlFillers)
#include "tst_ControlFillers.moc"
