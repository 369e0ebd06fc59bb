#pragma once

#include "ListingReports.h"
#include "RecordGridPanel.h"
#include "RecordNames.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// What makes one list window differ from the other five: names, texts,
// columns, titles and places. Each list window holds one of these.
struct ListDefinition
{
    // The six lists are the six listings.
    using Kind = ListingKind;

    // How the rows are bound: documents and products have views, contacts a
    // plain table.
    enum class Source
    {
        Document,
        Product,
        Contact
    };

    using Column = RecordGridPanel::Column;

    // Title and count text for a list status; an empty status stands for any other.
    struct Title
    {
        QString status;
        QString caption;
        QString noun;
        QString ending;
    };

    // A view command of the View menu and the view it shows.
    struct View
    {
        QString command;
        QString view;
    };

    Kind kind = Kind::Invoice;
    Source source = Source::Document;
    QString windowName;
    QString caption;
    QString table;
    QString keyField;
    QString currentKeyMember;
    QString dataControlName;
    QString gridName;
    QString statusBarName;
    QString titleLabelName;
    QString searchBoxName;
    QString searchPrompt;
    // The field the quick search looks in, which is also the order of the plain rows.
    QString searchField;
    // The search field in words, for accessibility.
    QString searchFieldWords;
    QString sortCategory;
    int startSortItem = 0;
    int searchToolTipMessage = 0;
    QColor titleColor;
    std::function<QString()> startView;
    QList<View> views;
    QList<Column> columns;
    int overflowPosition = 0;
    int overflowWidth = 0;
    // The invoice list counts the rows that fit in its grid; the others take 20.
    bool overflowFromGridHeight = false;
    QList<Title> titles;
    QRect searchBoxTwips;
    QPoint sortArrowTwips;
    QRect sortBoxTwips;
    bool sortedByCaptionVisible = false;
    QString searchWindow;
    QString searchHandleMember;
    // "Invoice" in "New Invoice", "Open Invoice"; "Salesperson" for salespersons.
    QString kindWord;
    // "Invoice" in "InvoiceEdit"; "SalesPerson" for salespersons.
    QString actionPrefix;
    // Shown when a command on the current row finds the list empty; 0 for none.
    int emptyListMessage = 0;
    QStringList amountFields;

    // A definition with the names every list derives from its record's name
    // ("SalesPerson"): frmSalesPersonList, tblSalesPerson, adoSalesPersonList and
    // the rest. The caller fills in what is its own.
    static ListDefinition named(const QString& name)
    {
        ListDefinition d;
        d.windowName = QStringLiteral("frm") + RecordNames::list(name);
        d.table = RecordNames::table(name);
        d.keyField = RecordNames::keyField(name);
        d.currentKeyMember = RecordNames::currentKeyMember(name);
        d.dataControlName = RecordNames::dataControl(name);
        d.gridName = RecordNames::grid(name);
        d.statusBarName = QStringLiteral("stb") + RecordNames::list(name);
        d.titleLabelName = RecordNames::titleLabel(name);
        d.sortCategory = name;
        d.searchWindow = RecordNames::searchWindow(name);
        d.searchHandleMember = RecordNames::searchHandleMember(name);
        d.kindWord = name;
        d.actionPrefix = name;
        return d;
    }
};
