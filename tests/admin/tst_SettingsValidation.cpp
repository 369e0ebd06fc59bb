/*
 * Tests the number parsing and rounding that the options form relies on, and the validator's
 * checks with the message number each one gives. validValues builds a form that passes every
 * check, and each checks row spoils one field and expects a message number, 0 meaning none. For
 * fields whose names start with "Default", a row also expects the name of the field that failed.
 * The last two tests show that validate and checkNewPaymentTerm write back into the values passed
 * to them: empty number boxes become "0", and a rejected new term is replaced.
 */
#include "OptionsNumber.h"
#include "OptionsValidator.h"

#include <QtTest>

#include <cmath>

namespace {

// Values that pass every check; each case spoils one of them.
OptionsFormValues validValues()
{
    OptionsFormValues v;
    v.paymentMethods = {QStringLiteral("Cash")};
    v.paymentTerms = {QStringLiteral("30")};
    v.shippingMethods = {QStringLiteral("Mail")};
    // Both separator symbols are set because an empty one fails, with 611 or 612.
    v.fields = {{QStringLiteral("DefaultPaymentTerms"), QStringLiteral("30")},
                {QStringLiteral("DefaultProductReorderLevel"), QStringLiteral("5")},
                {QStringLiteral("DefaultProductDiscountRate"), QStringLiteral("10")},
                {QStringLiteral("DefaultCollectiveDiscountRate"), QStringLiteral("0")},
                {QStringLiteral("DefaultTaxRate"), QStringLiteral("7.5")},
                {QStringLiteral("ThousandSymbol"), QStringLiteral(",")},
                {QStringLiteral("DecimalSymbol"), QStringLiteral(".")}};
    return v;
}

} // namespace

class tst_SettingsValidation : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void wholeValues();
    void checks_data();
    void checks();
    void emptyNumberBoxesBecomeZeroEvenWhenALaterCheckFails();
    void newPaymentTerms_data();
    void newPaymentTerms();
};

void tst_SettingsValidation::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<double>("value");
    // parse accepts surrounding blanks, a sign, a comma between digits, an exponent and a leading
    // point; 1.5e2 gives 150.
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("sign and decimals") << "-0.5" << true << -0.5;
    QTest::newRow("thousands") << "1,234.5" << true << 1234.5;
    QTest::newRow("exponent") << "1.5e2" << true << 150.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    // Empty, blank-only, trailing letters, a lone sign, a leading comma and a second point all
    // give no value.
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("digits then letters") << "12abc" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("separator first") << ",5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
}

void tst_SettingsValidation::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, numeric);
    QFETCH(double, value);
    // No value means "not a number"; the value is compared only when parsing succeeded.
    const std::optional<double> parsed = OptionsNumber::parse(text);
    QCOMPARE(parsed.has_value(), numeric);
    if (numeric)
        QCOMPARE(*parsed, value);
}

void tst_SettingsValidation::wholeValues()
{
    // Halves round to even: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    QCOMPARE(OptionsNumber::whole(2.5), std::optional<qint32>(2));
    QCOMPARE(OptionsNumber::whole(3.5), std::optional<qint32>(4));
    QCOMPARE(OptionsNumber::whole(-0.5), std::optional<qint32>(0));
    // 2147483647 is the largest qint32 and is accepted; one more is rejected.
    QCOMPARE(OptionsNumber::whole(2147483647.0), std::optional<qint32>(2147483647));
    QVERIFY(!OptionsNumber::whole(2147483648.0));
    // "1e400" is beyond the range of double, yet parse still gives a value here; whole rejects it,
    // as it rejects NaN.
    QVERIFY(!OptionsNumber::whole(*OptionsNumber::parse(QStringLiteral("1e400"))));
    QVERIFY(!OptionsNumber::whole(std::nan("")));
}

void tst_SettingsValidation::checks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("message");

    // An empty field name changes nothing, so the untouched valid form must give 0.
    QTest::newRow("valid") << ""
                           << "" << 0;
    QTest::newRow("no payment method") << "paymentMethods"
                                       << "" << 601;
    QTest::newRow("no shipping method") << "shippingMethods"
                                        << "" << 602;
    QTest::newRow("no payment terms") << "paymentTerms"
                                      << "" << 610;
    QTest::newRow("default term not a number") << "DefaultPaymentTerms"
                                               << "soon" << 159;
    // 40000 days is a whole number but too big for the 16-bit settings field, so it gives 902
    // rather than 159.
    QTest::newRow("default term too big for the settings") << "DefaultPaymentTerms"
                                                           << "40000" << 902;
    QTest::newRow("reorder level with blanks") << "DefaultProductReorderLevel"
                                               << " 12 " << 0;
    QTest::newRow("reorder level with letters") << "DefaultProductReorderLevel"
                                                << "12abc" << 202;
    QTest::newRow("reorder level negative") << "DefaultProductReorderLevel"
                                            << "-1" << 202;
    // Eleven digits exceed qint32 and give 902 rather than the range message 202.
    QTest::newRow("reorder level eleven digits") << "DefaultProductReorderLevel"
                                                 << "12345678901" << 902;
    QTest::newRow("reorder level beyond 16 bits") << "DefaultProductReorderLevel"
                                                  << "40000" << 902;
    // Rates are rounded before the range check: 100.5 rounds to 100 and passes, while 100.6 rounds
    // to 101 and fails with 114. In the same way, -0.5 rounds to 0 and passes, while -0.6 gives -1
    // and fails.
    QTest::newRow("discount 100.5 is 100") << "DefaultProductDiscountRate"
                                           << "100.5" << 0;
    QTest::newRow("discount 100.6") << "DefaultProductDiscountRate"
                                    << "100.6" << 114;
    QTest::newRow("discount minus 0.5 is 0") << "DefaultProductDiscountRate"
                                             << "-0.5" << 0;
    QTest::newRow("discount minus 0.6") << "DefaultProductDiscountRate"
                                        << "-0.6" << 114;
    QTest::newRow("discount not a number") << "DefaultProductDiscountRate"
                                           << "ten" << 114;
    // Too large for a whole number, so overflow gives 902 rather than 114.
    QTest::newRow("discount overflow") << "DefaultProductDiscountRate"
                                       << "99999999999" << 902;
    QTest::newRow("collective discount 101") << "DefaultCollectiveDiscountRate"
                                             << "101" << 114;
    QTest::newRow("collective discount not a number") << "DefaultCollectiveDiscountRate"
                                                      << "x" << 114;
    QTest::newRow("tax negative") << "DefaultTaxRate"
                                  << "-1" << 115;
    QTest::newRow("tax not a number") << "DefaultTaxRate"
                                      << "VAT" << 115;
    // The tax rate has no cap of 100, so "1,000" passes where a discount would not.
    QTest::newRow("tax with thousands") << "DefaultTaxRate"
                                        << "1,000" << 0;
    QTest::newRow("no thousand symbol") << "ThousandSymbol"
                                        << "" << 611;
    // A single blank is a valid thousand symbol; only an empty one fails.
    QTest::newRow("thousand symbol a blank") << "ThousandSymbol"
                                             << " " << 0;
    QTest::newRow("no decimal symbol") << "DecimalSymbol"
                                       << "" << 612;
}

void tst_SettingsValidation::checks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, message);
    OptionsFormValues v = validValues();
    // List cases clear the whole list; any other non-empty name overwrites that one field.
    if (field == QLatin1String("paymentMethods"))
        v.paymentMethods.clear();
    else if (field == QLatin1String("shippingMethods"))
        v.shippingMethods.clear();
    else if (field == QLatin1String("paymentTerms"))
        v.paymentTerms.clear();
    else if (!field.isEmpty())
        v.fields[field] = text;

    const OptionsValidator::Result r = OptionsValidator::validate(v);
    QCOMPARE(r.message, message);
    QCOMPARE(r.ok, message == 0);
    // The failing field's name is checked only for rows whose field starts with "Default", not for
    // the list or symbol checks.
    if (!r.ok && field.startsWith(QLatin1String("Default")))
        QCOMPARE(r.field, field);
}

void tst_SettingsValidation::emptyNumberBoxesBecomeZeroEvenWhenALaterCheckFails()
{
    OptionsFormValues v = validValues();
    for (const char* f : {"DefaultProductReorderLevel", "DefaultProductDiscountRate",
                          "DefaultCollectiveDiscountRate", "DefaultTaxRate"})
        v.fields[QString::fromLatin1(f)].clear();
    v.fields[QStringLiteral("ThousandSymbol")].clear();

    // The empty ThousandSymbol fails with 611 only after the number checks have run, and those
    // checks have already written "0" into the empty boxes of v, which is passed by reference.
    QCOMPARE(OptionsValidator::validate(v).message, 611);
    for (const char* f : {"DefaultProductReorderLevel", "DefaultProductDiscountRate",
                          "DefaultCollectiveDiscountRate", "DefaultTaxRate"})
        QCOMPARE(v.fields.value(QString::fromLatin1(f)), QStringLiteral("0"));
}

void tst_SettingsValidation::newPaymentTerms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("boxAfter");
    // checkNewPaymentTerm edits its argument: letters and negatives give 159 and replace the text
    // with "0", while blanks, an empty text and a value too big for the settings are left as
    // typed.
    QTest::newRow("30") << "30" << 0 << "30";
    QTest::newRow("0") << "0" << 0 << "0";
    QTest::newRow("blanks kept") << " 14 " << 0 << " 14 ";
    QTest::newRow("empty") << "" << 609 << "";
    QTest::newRow("letters") << "abc" << 159 << "0";
    QTest::newRow("negative") << "-5" << 159 << "0";
    QTest::newRow("too many days") << "99999" << 902 << "99999";
}

void tst_SettingsValidation::newPaymentTerms()
{
    QFETCH(QString, text);
    QFETCH(int, message);
    QFETCH(QString, boxAfter);
    const OptionsValidator::Result r = OptionsValidator::checkNewPaymentTerm(text);
    QCOMPARE(r.message, message);
    // text is the variable passed in, so this compares what the check left in it.
    QCOMPARE(text, boxAfter);
}

QTEST_GUILESS_MAIN(tst_SettingsValidation)
#include "tst_SettingsValidation.moc"
