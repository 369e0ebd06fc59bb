#include "AnalysisFixture.h"
#include "frmReportSelectionPerformanceReport.h"
#include "frmReportSelectionSalesReport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest>

namespace {

// The texts of a dialog that its font does not show whole, named by control: every entry
// of a list (any of them can be the chosen one), and every caption; a button that shows
// only its icon, as a date box's calendar arrow, has none. A control that reaches past
// its frame or the dialog is cut off as well.
QStringList cutTexts(QDialog* dialog)
{
    QStringList cut;
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.frame = true;
        // The entry is drawn, and clipped, a pixel in from each side of the field.
        const int room =
            box->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                .width() -
            2;
        for (int i = 0; i < box->count(); ++i) {
            if (box->fontMetrics().horizontalAdvance(box->itemText(i)) > room)
                cut << box->objectName() + QLatin1Char(':') + box->itemText(i);
        }
    }
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        const auto* tool = qobject_cast<QToolButton*>(w);
        const bool iconOnly = tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
        if (qobject_cast<QLabel*>(w) || (qobject_cast<QAbstractButton*>(w) && !iconOnly)) {
            if (w->width() < w->sizeHint().width())
                cut << w->objectName();
        }
        QWidget* parent = w->parentWidget();
        if ((qobject_cast<QGroupBox*>(parent) || parent == dialog) &&
            !parent->rect().contains(w->geometry()))
            cut << w->objectName() + QStringLiteral(" outside");
    }
    return cut;
}

// Controls of one row that cover each other; the period list and the start date share
// a place in the sales dialog and are never shown together.
QStringList overlaps(QWidget* frame)
{
    QStringList found;
    const QList<QWidget*> controls = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : controls) {
        for (QWidget* b : controls) {
            // A pixel's touch between a caption's box and the list below it hides nothing.
            const QRect common = a->geometry().intersected(b->geometry());
            if (a < b && a->isVisible() && b->isVisible() && common.width() > 2 &&
                common.height() > 2)
                found << a->objectName() + QLatin1Char('/') + b->objectName();
        }
    }
    return found;
}

} // namespace

class TestReportDialogTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyCaptionShowsWhole()
    {
        AnalysisFixture f;
        frmReportSelectionSalesReport sales;
        sales.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sales));
        QCOMPARE(cutTexts(&sales), QStringList());
        for (const char* criterion : {"for", "on", "between"}) {
            sales.criterion()->setCurrentText(QString::fromLatin1(criterion));
            QCOMPARE(overlaps(sales.criteriaFrame()), QStringList());
        }

        frmReportSelectionPerformanceReport performance;
        performance.show();
        QVERIFY(QTest::qWaitForWindowExposed(&performance));
        const QSize size = performance.size();
        for (int kind = 0; kind < performance.cboPerformanceReportType->count(); ++kind) {
            performance.cboPerformanceReportType->setCurrentIndex(kind);
            for (const char* criterion : {"for", "on", "between"}) {
                performance.criterion()->setCurrentText(QString::fromLatin1(criterion));
                QCOMPARE(cutTexts(&performance), QStringList());
                QCOMPARE(overlaps(performance.criteriaFrame()), QStringList());
            }
        }
        // The dialog keeps its size while the user picks.
        QCOMPARE(performance.size(), size);
    }
};

QTEST_MAIN(TestReportDialogTexts)
#include "tst_ReportDialogTexts.moc"
