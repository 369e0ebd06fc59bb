#include "RealFileDialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Whether the box watch that the first row left acted in a later row.
bool g_leftWatchActed = false;

} // namespace

class TestRealFileDialog : public QObject
{
    Q_OBJECT

private slots:
    // A row that ends before the box it waits for comes, as one whose check failed first,
    // leaves its watch behind.
    void aRowEndsBeforeItsBox()
    {
        RealFileDialog::whenShown<QMessageBox>([](QMessageBox& box) {
            g_leftWatchActed = true;
            box.button(QMessageBox::Yes)->click();
        });
    }

    // The box of the next row is that row's own: the watch left behind does not answer it,
    // though the row answers later than the watch looks.
    void theNextRowsBoxIsItsOwn()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Export data in other format"),
                        QStringLiteral("report.pdf already exists.\nDo you want to replace it?"),
                        QMessageBox::Yes | QMessageBox::No);
        QTimer::singleShot(100, &box, [&box] { box.button(QMessageBox::No)->click(); });
        QCOMPARE(box.exec(), int(QMessageBox::No));
        QVERIFY(!g_leftWatchActed);
    }
};

QTEST_MAIN(TestRealFileDialog)
#include "tst_RealFileDialog.moc"
