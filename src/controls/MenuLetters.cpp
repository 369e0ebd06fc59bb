#include "MenuLetters.h"

#include "ControlPartNames.h"

#include <QHash>

namespace {

struct Letter
{
    const char* caption;
    char letter;
};

// Within one menu no two of its items share a letter: the File menus of the
// editors, record windows and lists, their sub-menus, and the lists' other
// menus, whose items are the same in every list.
constexpr Letter kLetters[] = {
    // File
    {"New", 'N'},
    {"Open", 'O'},
    {"Import", 'I'},
    {"Save", 'S'},
    {"Save and New", 'A'},
    {"Save and Close", 'C'},
    {"Export", 'E'},
    {"Export Current List", 'E'},
    {"Convert", 'V'},
    {"Convert to Invoice", 'V'},
    {"Archive", 'A'},
    {"Page Setup", 'P'},
    {"Print Preview", 'R'},
    {"Print Preview Current List", 'R'},
    {"Print", 'T'},
    {"Print Current List", 'T'},
    {"Close", 'L'},
    {"Exit", 'X'},
    // File > New; the kinds of record keep these letters in the View menu.
    {"Invoice", 'I'},
    {"Quotation", 'Q'},
    {"Product", 'P'},
    {"Supplier", 'S'},
    {"Salesperson", 'L'},
    {"Customer", 'C'},
    // File > Open, Export, Print Preview, Print; Copy; Delete
    {"Selected Item", 'S'},
    {"Item by ID", 'I'},
    // File > Import
    {"Import Data Entry", 'I'},
    {"Open Import Error Log", 'O'},
    // File > Convert
    {"Selected Item to Invoice", 'S'},
    {"Quotation by ID", 'Q'},
    // File > Archive
    {"Archive Current Invoice and Quotation", 'A'},
    {"Open Archive", 'O'},
    {"Close Archive and Revert to Default Database", 'C'},
    // View
    {"All Invoices", 'A'},
    {"Unsettled Invoices", 'U'},
    {"Settled Invoices", 'E'},
    {"All Products", 'A'},
    {"Backorders", 'B'},
    {"Product Requiring Reordering", 'R'},
    {"Invoice List", 'I'},
    {"Quotation List", 'Q'},
    {"Product List", 'P'},
    {"Supplier List", 'S'},
    {"Salesperson List", 'L'},
    {"Customer List", 'C'},
    // Report
    {"General Report", 'G'},
    {"Sales Report", 'S'},
    {"Performance Report", 'P'},
    // Report > General Report
    {"Listing of All Invoices", 'I'},
    {"Listing of Invoices (Unsettled)", 'U'},
    {"Listing of Invoices (Settled)", 'E'},
    {"Listing of All Quotation", 'Q'},
    {"Listing of All Products", 'P'},
    {"Listing of Products (Backorders)", 'B'},
    {"Listing of Products (Requiring Reordering)", 'R'},
    {"Listing of All Suppliers", 'S'},
    {"Listing of All Salespersons", 'L'},
    {"Listing of All Customers", 'C'},
    // Tools
    {"Advanced Search", 'A'},
    {"Clear Search Results", 'C'},
    {"Options", 'O'},
    // Help
    {"User's Guide", 'U'},
    {"Technical Support", 'T'},
    {"Product Update", 'P'},
    {"Go To Quince", 'G'},
    {"Feedback", 'F'},
};

QString keyOf(const QString& caption)
{
    QString key = withoutAccessKey(caption).trimmed().toLower();
    if (key.endsWith(QLatin1String("...")))
        key.chop(3);
    return key;
}

} // namespace

QChar MenuLetterOf(const QString& caption)
{
    static const QHash<QString, QChar> letters = [] {
        QHash<QString, QChar> table;
        for (const Letter& l : kLetters)
            table.insert(keyOf(QString::fromUtf8(l.caption)), QLatin1Char(l.letter));
        return table;
    }();
    return letters.value(keyOf(caption));
}
