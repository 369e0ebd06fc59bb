/*
 * Describes a list window's menu bar and tool bar as ordered lists of items, each with a level,
 * kind, caption and command text. The menu comes from one static table whose rows carry a bit mask
 * of the list kinds that show them, and menu() keeps the rows whose mask holds the window kind's
 * bit. The tool bar is assembled in code from the list's kind word, source and kind. It has a
 * fixed frame: the New drop-down, the record buttons, print and export, kind-specific extras, and
 * the search items at the end.
 */
#include "ListBars.h"

namespace {

using Kind = ListDefinition::Kind;

// One bit per list kind, combined into masks for the table rows. Documents and Masters name the
// two groups the menu splits on, and All covers every kind.
enum Lists : unsigned
{
    Invoice = 1u << 0,
    Quotation = 1u << 1,
    Product = 1u << 2,
    Supplier = 1u << 3,
    SalesPerson = 1u << 4,
    Customer = 1u << 5,
    Documents = Invoice | Quotation,
    Masters = Product | Supplier | SalesPerson | Customer,
    All = Documents | Masters,
};

// One table row: the level and kind as in ListBars::Item, the caption shown, the command text that
// the dispatcher later matches, and the mask of lists that show the row.
struct MenuRow
{
    int level;
    ListBars::ItemKind kind;
    const char* caption;
    const char* command;
    unsigned lists;
};

constexpr auto I = ListBars::ItemKind::Item;
constexpr auto S = ListBars::ItemKind::Separator;

// Row order is menu order. A level-2 row directly followed by level-3 rows opens a submenu of
// them, so a group such as Export must keep its leaf rows right after it, under a mask the group's
// lists share. Where two rows share a place with complementary masks, as the two Archive rows or
// the two Help titles do, each list kind gets exactly one of them. For example, an Invoice list
// gets "Archive..." and every other list gets "Archive".
constexpr MenuRow kMenu[] = {
    {1, I, "&File", "", All},
    {2, I, "New", "", All},
    {3, I, "Invoice", "New Invoice", All},
    {3, I, "Quotation", "New Quotation", All},
    {3, I, "Product", "New Product", All},
    {3, I, "Supplier", "New Supplier", All},
    {3, I, "Salesperson", "New Salesperson", All},
    {3, I, "Customer", "New Customer", All},
    {2, I, "Open", "", All},
    {3, I, "Selected Item", "Open Selected Item", All},
    {3, I, "Item by ID...", "Open Item by ID", All},
    {2, S, "", "", All},
    {2, I, "Import", "", All},
    {3, I, "Import Data Entry...", "Import Data Entry", All},
    {3, I, "Open Import Error Log", "Open Import Error Log", All},
    {2, I, "Export", "", Documents},
    {3, I, "Selected Item", "Export Selected Item", Documents},
    {3, I, "Item by ID", "Export Item by ID", Documents},
    {2, I, "Export Current List...", "Export Current List", Masters},
    {2, I, "Convert", "", Quotation},
    {3, I, "Selected Item to Invoice", "Convert Selected Item to Invoice", Quotation},
    {3, I, "Quotation by ID", "Convert Quotation by ID", Quotation},
    {2, I, "Archive...", "Archive", Invoice},
    {2, I, "Archive", "Archive", All & ~Invoice},
    {3, I, "Archive Current Invoice and Quotation...", "Archive Current Invoice and Quotation",
     All},
    {3, I, "Open Archive...", "Open Archive", All},
    {3, I, "Close Archive and Revert to Default Database",
     "Close Archive and Revert to Default Database", All},
    {2, S, "", "", All},
    {2, I, "Page Setup...", "Page Setup", All},
    {2, I, "Print Preview", "", Documents},
    {3, I, "Selected item", "Print Preview Selected Item", Documents},
    {3, I, "Item by ID", "Print Preview Item by ID", Documents},
    {2, I, "Print", "", Documents},
    {3, I, "Selected Item", "Print Selected Item", Documents},
    {3, I, "Item by ID...", "Print Item by ID", Documents},
    {2, I, "Print Preview Current List", "Print Preview Current List", Masters},
    {2, I, "Print Current List", "Print Current List", Masters},
    {2, S, "", "", All},
    {2, I, "Exit", "Exit", All},

    {1, I, "&Copy", "", All},
    {2, I, "Selected Item", "Copy Selected Item", All},
    {2, I, "Item by ID...", "Copy Item by ID", All},

    {1, I, "&Delete", "", All},
    {2, I, "Selected Item", "Delete Selected Item", All},
    {2, I, "Item by ID...", "Delete Item by ID", All},

    {1, I, "&View", "View Record List", All},
    {2, I, "All Invoices", "View All Invoices", Invoice},
    {2, I, "Unsettled Invoices", "View Unsettled Invoices", Invoice},
    {2, I, "Settled Invoices", "View Settled Invoices", Invoice},
    {2, I, "All Products", "View All Products", Product},
    {2, I, "Backorders", "View Backorders", Product},
    {2, I, "Product Requiring Reordering", "View Reorders", Product},
    {2, S, "", "", Invoice | Product},
    {2, I, "Invoice List", "View Invoice List", All},
    {2, I, "Quotation List", "View Quotation List", All},
    {2, I, "Product List", "View Product List", All},
    {2, I, "Supplier List", "View Supplier List", All},
    {2, I, "Salesperson List", "View Salesperson List", All},
    {2, I, "Customer List", "View Customer List", All},

    {1, I, "&Report", "", All},
    {2, I, "General Report", "Report General Report", All},
    {3, I, "Listing of All Invoices", "Listing of All Invoices", All},
    {3, I, "Listing of Invoices (Unsettled)", "Listing of Invoices (Unsettled)", All},
    {3, I, "Listing of Invoices (Settled)", "Listing of Invoices (Settled)", All},
    {3, S, "", "", All},
    {3, I, "Listing of All Quotation", "Listing of All Quotation", All},
    {3, S, "", "", All},
    {3, I, "Listing of All Products", "Listing of All Products", All},
    {3, I, "Listing of Products (Backorders)", "Listing of Products (Backorders)", All},
    {3, I, "Listing of Products (Requiring Reordering)",
     "Listing of Products (Requiring Reordering)", All},
    {3, S, "", "", All},
    {3, I, "Listing of All Suppliers", "Listing of All Suppliers", All},
    {3, I, "Listing of All Salespersons", "Listing of All Salespersons", All},
    {3, I, "Listing of All Customers", "Listing of All Customers", All},
    {2, I, "Sales Report...", "Report Sales Report", All},
    {2, I, "Performance Report...", "Report Performance Report", All},

    {1, I, "&Tools", "", All},
    {2, I, "Advanced Search...", "Advanced Search", All},
    {2, I, "Clear Search Results", "Clear Search Results", All},
    {2, I, "Options...", "Options", All},

    {1, I, "&Help", "Help", All & ~Customer},
    {1, I, "&Help", "", Customer},
    {2, I, "User's Guide", "User Manual", All},
    {2, S, "", "", All},
    {2, I, "Technical Support", "Technical Support", All},
    {2, I, "Product Update", "Product Update", All},
    {2, S, "", "", All},
    {2, I, "Go To Quince", "Go To Quince", All},
    {2, I, "Feedback", "Feedback", All},
    {2, S, "", "", All},
    {2, I, "About Zap! Invoice", "About", All},
};

// Turns a kind into its mask bit by its numeric value. A kind's rows are therefore picked
// correctly only when that value equals its bit position in Lists, from Invoice at 0 through
// Customer at 5.
unsigned bit(Kind kind)
{
    return 1u << static_cast<unsigned>(kind);
}

// A level-1 tool-bar button with no caption. The dispatcher shows its picture and uses the command
// as its text and tooltip.
ListBars::Item button(const QString& command, const QString& picture)
{
    return {1, I, QString(), command, picture};
}

ListBars::Item separator()
{
    return {1, S, QString(), QString(), QString()};
}

} // namespace

// Keeps each table row whose mask holds the kind's bit, in table order, converting the texts from
// UTF-8. Pictures stay empty because menu items have none. Example: a Product list keeps "Export
// Current List..." (mask Masters) and drops the Export submenu (mask Documents).
QList<ListBars::Item> ListBars::menu(ListDefinition::Kind kind)
{
    QList<Item> items;
    for (const MenuRow& row : kMenu) {
        if (row.lists & bit(kind)) {
            items.append({row.level, row.kind, QString::fromUtf8(row.caption),
                          QString::fromUtf8(row.command), QString()});
        }
    }
    return items;
}

QList<ListBars::Item> ListBars::toolBar(const ListDefinition& definition)
{
    // The list's kind word names the window's own record type and is compared with the six kind
    // words below.
    const QString own = definition.kindWord;
    const bool document = definition.source == ListDefinition::Source::Document;
    QList<Item> items;
    // The first button is the New drop-down. Its own command is "New " plus the kind word, the
    // same text as the menu's New entry for this kind.
    items.append(
        {1, ItemKind::DropDown, QStringLiteral("&New"), QStringLiteral("New ") + own, QString()});
    for (const char* word :
         {"Invoice", "Quotation", "Product", "Supplier", "Salesperson", "Customer"}) {
        const QString kind = QString::fromLatin1(word);
        // Only the entry for the window's own kind gets the " from PullDown" suffix. In an Invoice
        // list it reads "New Invoice from PullDown", while the others stay plain, such as "New
        // Quotation". The match is case-sensitive.
        const QString command = QStringLiteral("New ") + kind +
                                (kind == own ? QStringLiteral(" from PullDown") : QString());
        items.append({2, I, kind, command, QString()});
    }
    items.append(separator());
    items.append(button(QStringLiteral("Open ") + own, QStringLiteral("open")));
    items.append(button(QStringLiteral("Copy ") + own, QStringLiteral("copy")));
    items.append(button(QStringLiteral("Delete ") + own, QStringLiteral("delete")));
    items.append(separator());
    // Document lists print and export one record ("Print Invoice"); other lists print and export
    // the whole list ("Print Current List").
    const QString target = document ? own : QStringLiteral("Current List");
    items.append(button(QStringLiteral("Print Preview ") + target, QStringLiteral("preview")));
    items.append(button(QStringLiteral("Print ") + target, QStringLiteral("print")));
    items.append(separator());
    items.append(button(QStringLiteral("Export ") + target, QStringLiteral("export")));
    // Extra buttons by kind: none for invoices, Convert for quotations, two history buttons after
    // a separator for customers and salespersons, and one lookup button each for suppliers and
    // products.
    switch (definition.kind) {
    case Kind::Invoice:
        break;
    case Kind::Quotation:
        items.append(button(QStringLiteral("Convert to Invoice"), QStringLiteral("convert")));
        break;
    case Kind::Customer:
    case Kind::SalesPerson:
        items.append(separator());
        items.append(button(QStringLiteral("Show Transaction History of this ") + own,
                            QStringLiteral("history")));
        items.append(button(QStringLiteral("Show Quotation History of this ") + own,
                            QStringLiteral("quotation history")));
        break;
    case Kind::Supplier:
        items.append(button(QStringLiteral("Show Products Supplied by this Supplier"),
                            QStringLiteral("supplied")));
        break;
    case Kind::Product:
        items.append(button(QStringLiteral("Show Invoice Containing this Product"),
                            QStringLiteral("history")));
        break;
    }
    // The last four items must stay as two separators followed by Advanced Search and Clear. The
    // dispatcher puts the quick-search box after the separator four places from the end, which
    // lands it between these two.
    items.append(separator());
    items.append(separator());
    items.append(
        {1, I, QStringLiteral("Advanced Search"), QStringLiteral("Advanced Search"), QString()});
    items.append(
        {1, I, QStringLiteral("Clear"), QStringLiteral("Clear Search Results"), QString()});
    return items;
}
