#include "RecordGrid.h"

#include "KeptPictures.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTableView>

namespace {

// The application's look with light grey lines between a grid's cells. A style
// sheet gives the same lines, but it makes Qt polish the grid and each of its
// parts through a style-sheet style, which costs a list more than its rows.
class LightGridLineStyle : public QProxyStyle
{
public:
    LightGridLineStyle() : QProxyStyle(QStyleFactory::create(applicationStyleName())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Table_GridLineColor)
            return int(qRgb(211, 211, 211));
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QFont designFont(const QString& family, double points)
{
    QFont font(family);
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    return font;
}

QFont setUpRecordGrid(QTableView* grid, QAbstractItemModel* model)
{
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(16);
    grid->verticalHeader()->setDefaultSectionSize(16);
    QFont headerFont = designFont(QStringLiteral("MS Sans Serif"), 9);
    headerFont.setUnderline(true);
    QHeaderView* header = grid->horizontalHeader();
    header->setFont(headerFont);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    return headerFont;
}

void setLightGridLines(QTableView* grid)
{
    // One style serves every grid and lives as long as the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new LightGridLineStyle;
        style->setParent(qApp);
    }
    grid->setStyle(style);
}
