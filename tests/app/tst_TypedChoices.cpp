#include "ProgramTestFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// The start of an entry that is no entry itself ("Mr" of "Mr.", "6" of
// "60"); empty when the box has none.
QString startOfAnEntry(const QComboBox* box)
{
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->itemText(i);
        const QString start = entry.left(entry.size() - 1);
        if (!start.trimmed().isEmpty() && box->findText(start, Qt::MatchFixedString) < 0)
            return start;
    }
    return QString();
}

} // namespace

class tst_TypedChoices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_program = std::make_unique<ProgramTestFixture>();
        QString error;
        QVERIFY2(m_program->start(&error), qPrintable(error));
    }
    void cleanupTestCase() { m_program.reset(); }

    // In every window of the program, what the user types into a choice box
    // stays as typed, also the start of one of its entries: nothing completes
    // it, and the box counts as typed in, so that the typed value takes
    // effect when the user goes on.
    void typedTextStaysAsTyped()
    {
        QStringList typedIn;
        QStringList wrong;
        for (const QString& name : WindowRegistry::factoryNames()) {
            QPointer<QWidget> window = WindowRegistry::create(name);
            QVERIFY(window);
            window->show();
            QCoreApplication::processEvents();
            for (QComboBox* box :
                 window ? window->findChildren<QComboBox*>() : QList<QComboBox*>()) {
                const QString start = startOfAnEntry(box);
                if (!box->isEditable() || !box->isVisible() || start.isEmpty())
                    continue;
                window->activateWindow();
                QVERIFY2(QTest::qWaitForWindowActive(window), qPrintable(name));
                box->setFocus(Qt::MouseFocusReason);
                QTRY_VERIFY(box->hasFocus());
                box->lineEdit()->selectAll();
                QTest::keyClicks(box->lineEdit(), start);
                const QString where = window->objectName() + QLatin1Char(' ') + box->objectName();
                if (box->currentText() != start)
                    wrong
                        << QStringLiteral("%1: %2 became %3").arg(where, start, box->currentText());
                else if (!box->lineEdit()->isModified())
                    wrong << where + QStringLiteral(": not typed in");
                typedIn << window->objectName();
            }
            ProgramTestFixture::unloadWindows();
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        for (const char* name :
             {"frmInvoiceEntryModifier", "frmQuotationEntryModifier", "frmCustomerEntryModifier",
              "frmSupplierEntryModifier", "frmCustomerSearch", "frmLayoutEditor"})
            QVERIFY2(typedIn.contains(QLatin1String(name)), name);
    }

private:
    std::unique_ptr<ProgramTestFixture> m_program;
};

QTEST_MAIN(tst_TypedChoices)
#include "tst_TypedChoices.moc"
