// The program's numbered user messages, looked up by number. Each text is kept exactly as
// it is, double blanks included, and the tests compare the texts character for character.

#include "MessageTable.h"

namespace {

// Pairs a message number with its text. Entry is an aggregate, so each brace pair in kMessages
// fills id first and text second.
struct Entry
{
    // This is the number callers pass to MessageTable::text and MessageText. The lookups only
    // compare it with ==, so the ids need not be contiguous, and they are not: 201 follows 166,
    // 417 follows 414, and 704 and 708 to 721 have no row.
    int id;
    // Points at a u"" literal, which has static storage duration and ends in a zero. The pointer
    // therefore stays valid for the whole run, and fromUtf16 finds the end without a stored
    // length. Adjacent u"" literals on continued lines form one string, so a row split over lines
    // is still one message. Any blank at the end or start of a piece belongs to the text.
    const char16_t* text;
};

// Rows are written in ascending id order, and no id appears twice. text and contains stop at the
// first match, and ids returns rows in table order. A new row must therefore keep the ascending
// order the header promises, and reuse no id, or the later row would never be found. Some texts
// repeat under different ids (301 and 401, 103 and 703, 309 and 312), so a text does not identify
// its id. Being constexpr at namespace scope, the array is constant-initialized and ready before
// any dynamic initialization runs.
constexpr Entry kMessages[] = {
    {101, u"The field \"Invoice ID\" cannot be left empty."},
    {102, u"The \"Invoice ID\" used is used by another invoice found in the database.  Please "
          u"input another Invoice ID."},
    {103, u"The field \"Shipping and Handling\" can contain non-negative numeric value only.  "
          u"Please input non-negative numeric value."},
    {104, u"The selected product item has been added to the invoice / quotation before.  To "
          u"edit the quantity of this added product, please click \"Edit Item\" on the invoice "
          u"/ quotation screen."},
    {105, u"Please select an Invoice to copy."},
    {106, u"Please select an Invoice to delete."},
    {107, u"Please select an Invoice to edit."},
    {108, u"The field \"Product Description\" cannot be left empty."},
    {109, u"The field \"Product ID\" cannot be left empty."},
    {110, u"The Product ID used is found in the database.  Please input another Product ID."},
    {111, u"The field \"Unit Cost\" can contain non-negative numeric value only.  Please input "
          u"non-negative numeric value."},
    {112, u"The field \"Unit Price\" can contain non-negative numeric value only.  Please "
          u"input non-negative numeric value."},
    {113, u"The field \"Quantity ordered\" can contain positive numeric value only.  Please "
          u"input positive numeric value."},
    {114, u"The value of the field \"Discount Rate\" can range only between 0 to 100.  Please "
          u"input appropriate value."},
    {115, u"The field \"Tax Rate\" can contain non-negative numeric value only.  Please input "
          u"non-negative numeric value."},
    {116, u"The field \"Quantity\" can contain numeric value only.  Please input numeric "
          u"value."},
    {117, u"The field \"Purchased Quantity\" can contain positive numeric value only.  Please "
          u"input positive value."},
    {118, u"Please select a Product to copy."},
    {119, u"Please select a Product to delete."},
    {120, u"Please select a Product to edit."},
    {121, u"The input text cannot be accepted as search string.  Please input other text."},
    {122, u"The field \"Deposit\" can contain non-negative numeric value only.  Please input "
          u"non-negative numeric value."},
    {123, u"The field \"Spot Rate\" can contain positive numeric value only.  Please input "
          u"positive numeric value."},
    {124, u"Image not found"},
    {125, u"Please select an Invoice to print."},
    {126, u"Please select an Invoice to preview."},
    {127, u"The selected invoice has already been opened."},
    {128, u"Please select an Invoice to export."},
    {129, u"The invoice list contains no invoice."},
    {130, u"The invoice contains no product."},
    {131, u"Please select an item to edit."},
    {132, u"Please select an item to delete"},
    {133, u"The product list contains no product item."},
    {134, u"The selected product has already been opened."},
    {135, u"Do you want to save changes made since last saving?"},
    {136, u"The invoice should be saved before being printed, previewed or exported.  Proceed "
          u"to save?"},
    {137, u"Invoice Saving"},
    {138, u"Do you want to delete the selected record ?"},
    {139, u"Invoice Deletion"},
    {140, u"Please input invoice id."},
    {141, u"Open an invoice"},
    {142, u"The invoice cannot be found in the database.  Please check if the correct id is "
          u"input and try again."},
    {143, u"The text input contains special characters or sequence.  Please input some other "
          u"invoice id."},
    {144, u"The search will return no results if both Settled Invoice and Unsettled Invoice "
          u"are unchecked.  Please check either or both of them."},
    {145, u"Preview an invoice"},
    {146, u"Print an invoice"},
    {147, u"Copy an invoice"},
    {148, u"Delete an invoice"},
    {149, u"The selected invoice is opened.  To delete it, please click the \"Delete\" button "
          u"of this opened invoice."},
    {150, u"To view the transaction history of a salesperson, he / she must be selected first. "
          u" To select a salesperson, please click the \"Salesperson\" button."},
    {151, u"To view the transaction history of a customer, he / she must be selected first.  "
          u"To select a customer, please click the \"Customer\" button."},
    {152, u"Do you want to update the inventory when deleting this invoice?"},
    {153, u"Inventory Update"},
    {154, u"Cannot open quotation as quotation id is not specified.  Please specify a "
          u"quotation id."},
    {155, u"Input Invoice ID and press Enter to search"},
    {156, u"Click me to change the sort order."},
    {157, u"Export an invoice"},
    {158, u"The field \"Others\" can contain non-negative numeric value only.  Please input "
          u"non-negative numeric value."},
    {159, u"The field \"Payment Terms\" can contain non-negative numeric value only.  Please "
          u"input or select non-negative numeric value."},
    {160, u"The field \"Discount Rate\" can contain non-negative numeric value only.  Please "
          u"input or select non-negative numeric value."},
    {161, u"The field \"Rate\" can contain non-negative numeric value only.  Please input "
          u"non-negative numeric value."},
    {162, u"Cannot open invoice as invoice id is not specified.  Please specify an invoice "
          u"id."},
    {163, u"Cannot open credit as credit note id is not specified.  Please specify a credit "
          u"note id."},
    {164, u"The field, \"Base Currency\" cannot be left empty.  Please select a currency."},
    {165, u"The field, \"Reporting Currency\" cannot be left empty.  Please select a currency."},
    {166, u"Credit Note refers to any invoice or correction invoice associated with the "
          u"current invoice."},
    {201, u"The field \"Quantity (Inventory)\" can contain numeric value only.  Please input "
          u"numeric value."},
    {202, u"The field \"Reorder Quantity\" can contain numeric value only.  Please input "
          u"numeric value."},
    {203, u"The search will return no results if no search scope is specified.  Please specify "
          u"search scope."},
    {204, u"smaller or equal to, equal, smaller than, greater than, greater than or equal, "
          u"unequal to"},
    {205, u"Please input product id."},
    {206, u"Open a product record"},
    {207, u"The text input contains special characters or sequence.  Please input some other "
          u"product id."},
    {208, u"The product cannot be found in the database.  Please check if the correct id is "
          u"input and try again."},
    {209, u"Delete a product record"},
    {210, u"This is a newly created product and no transaction record is associated."},
    {211, u"The selected product is opened.  To delete it, please click the \"Delete\" button "
          u"of this opened record."},
    {212, u"Input Product Brief Description and Press Enter to search"},
    {301, u"The field \"First Name\" cannot be left empty."},
    {302, u"The field \"Customer ID\" cannot be left empty."},
    {303, u"The Customer ID used is found in the database.  Please input another Customer ID."},
    {304, u"Please select a customer's profile to copy."},
    {305, u"Please select a customer's profile to delete."},
    {306, u"Please select a customer's profile to edit."},
    {307, u"The field \"Recipient's First Name\" in shipping address cannot be left empty."},
    {308, u"The customer list contains no customer profile."},
    {309, u"The selected customer profile has already been opened."},
    {310, u"Please input customer id."},
    {311, u"Open a customer record."},
    {312, u"The selected customer profile has already been opened."},
    {313, u"The customer cannot be found in the database.  Please check if the correct id is "
          u"input and try again."},
    {314, u"The selected customer record is opened.  To delete it, please click the \"Delete\" "
          u"button of this opened record."},
    {315, u"This is a newly created customer record and no transaction record is associated."},
    {316, u"Input Customer's First Name and press Enter to search"},
    {317, u"The value of the field \"Customer Discount Rate\" can range only between 0 to 100. "
          u" Please input appropriate value."},
    {318, u"Delete a customer record."},
    {401, u"The field \"First Name\" cannot be left empty."},
    {402, u"The field \"Salesperson ID\" cannot be left empty."},
    {403, u"The Salesperson ID used is found in the database.  Please input another "
          u"Salesperson ID."},
    {404, u"Please select a salesperson's profile to copy."},
    {405, u"Please select a salesperson's profile to delete."},
    {406, u"Please select a salesperson's profile to edit."},
    {407, u"The salesperson list contains no salesperson profile."},
    {408, u"The selected salesperson profile has already been opened."},
    {409, u"The salesperson cannot be found in the database.  Please check if the correct id "
          u"is input and try again."},
    {410, u"Please input salesperon id."},
    {411, u"Open a salesperson record."},
    {412, u"The selected salesperson record is opened.  To delete it, please click the "
          u"\"Delete\" button of this opened record."},
    {413, u"This is a newly created salesperson record and no transaction record is associated."},
    {414, u"Input Salesperson's First Name and press Enter to search"},
    {417, u"Delete a salesperson record."},
    {501, u"The field \"Supplier Name\" cannot be left empty."},
    {502, u"The field \"Supplier ID\" cannot be left empty."},
    {503, u"The Supplier ID used is found in the database.  Please input another Supplier ID."},
    {504, u"Please select a supplier's profile to copy."},
    {505, u"Please select a supplier's profile to delete."},
    {506, u"Please select a supplier's profile to edit."},
    {507, u"The supplier list contains no supplier profile."},
    {508, u"The selected supplier profile has already been opened."},
    {509, u"The supplier cannot be found in the database.  Please check if the correct id is "
          u"input and try again."},
    {510, u"Please input supplier id."},
    {511, u"Open a supplier record."},
    {512, u"The selected supplier record is opened.  To delete it, please click the \"Delete\" "
          u"button of this opened record."},
    {513, u"This is a newly created supplier record and no product is associated."},
    {514, u"Input Supplier's Name and press Enter to search"},
    {515, u"Delete a supplier record."},
    {601, u"The Payment Method List should contain at least one entry.  Please input at least "
          u"one method"},
    {602, u"The Shipping Method List should contain at least one entry.  Please input at least "
          u"one method"},
    {603, u"Please select a Payment Method first."},
    {604, u"Please select a Shipping Method first."},
    {605, u"Please input a Payment Method before clicking \"Add\""},
    {606, u"Please input a Shipping Method before clicking \"Add\""},
    {607, u"Deletion cannot be performed because the current Layout List contains only ONE "
          u"layout.  Deleting the selected layout would render the Default Layout unassigned."},
    {608, u"Please select a Payment Terms first."},
    {609, u"Please input a Payment Terms before clicking \"Add\""},
    {610, u"The Payment Terms List should contain at least one entry.  Please input at least "
          u"one Payment Terms"},
    {611, u"The Default Thousand Symbol cannot left empty.  Please input a value."},
    {612, u"The Default Decimal Symbol cannot left empty.  Please input a value."},
    {613, u"The field Country cannot be left empty.  Please input a value."},
    {614, u"The field Currency Name cannot be left empty.  Please input a value."},
    {615, u"The field Currency Code cannot be left empty.  Please input a value."},
    {616, u"The field Currency Symbol cannot be left empty.  Please input a value."},
    {617, u"No currency is selected for deletion.  Please select a currency."},
    {701, u"The field Quotation ID\" cannot be left empty."},
    {702, u"The Quotation ID\" used is used by another quotation found in the database.  "
          u"Please input another Quotatin ID."},
    {703, u"The field \"Shipping and Handling\" can contain non-negative numeric value only.  "
          u"Please input non-negative numeric value."},
    {705, u"Please select an quotation to copy."},
    {706, u"Please select an quotation to delete."},
    {707, u"Please select an quotation to edit."},
    {722, u"Please select an quotation to export."},
    {725, u"Please select an quotation to print."},
    {726, u"Please select an quotation to preview."},
    {727, u"The selected quotation has already been opened."},
    {729, u"The quotation list contains no quotation."},
    {740, u"Please input quotation id."},
    {741, u"Open a quotation"},
    {742, u"The quotation cannot be found in the database.  Please check if the correct id is "
          u"input and try again."},
    {743, u"The text input contains special characters or sequence.  Please input some other "
          u"quotation id."},
    {745, u"Preview a quotation"},
    {746, u"Print a quotation"},
    {747, u"Copy a quotation"},
    {748, u"Delete a quotation"},
    {749, u"The selected quotation is opened.  To delete it, please click the \"Delete\" "
          u"button of this opened quotation."},
    {750, u"To view the quotation history of a salesperson, he / she must be selected first.  "
          u"To select a salesperson, please click the \"Salesperson\" button."},
    {751, u"To view the quotation history of a customer, he / she must be selected first.  To "
          u"select a customer, please click the \"Customer\" button."},
    {752, u"Input Quotation ID and press Enter to search"},
    {753, u"Export a quotation"},
    {754, u"Convert a quotation to invoice"},
    {801, u"No file name is given for the archive.  Please input a filename."},
    {802, u"Please click the browse button to specify the path of the archive."},
    {803, u"Please click the browse button to specify the path of the data."},
    {804, u"No import data file is selected.  Please specify a data file to import data."},
    {901, u"Records can be navigated by clicking the arrows, |<, <, > or >|"},
    {902, u"The value you entered is too big.  Please enter smaller value."},
    {903, u"Incorrect parameter value is passed to history form.  Please notify technical "
          u"support for the issue."},
    {904, u"The program is already running."},
    {905, u"The pdf file is in use by another application.  Please close the file opened and "
          u"export again."},
    {906, u"The archive file cannot be found.  Please check if a valid filename and path is "
          u"specified."},
    {907, u"Please close all opened record before creating and opening an archive."},
    {908, u"Please close all opened record before reverting to default database."},
    {909, u", please close the current data record."},
    {910, u"The requested web page cannot be found.  Please contact us for details."},
    {911, u"The user manual file cannot be found."},
    {912, u"The specified archive file is of unrecognized format.  The system is now reverting "
          u"to the original database."},
    {913, u"There are errors when importing the data.  For details, please check the error log "
          u"stored in the installation folder of the program."},
    {914, u"There are errors when importing the data.  Below is the data entries failed to be "
          u"imported.  Please check if wrong data or data format is provided."},
    {915, u"The import error log file cannot be found."},
    {916, u"Please close all opened record before importing data."},
    {1101, u"You have just attempted to change the Name of this data field.  Please be "
           u"reminded that this data field Name cannot be changed.  During printing, only the "
           u"Actual Value instead of the Name of a data field will be shown."},
    {1102, u"Please highlight an object / data field first."},
    {1103, u"This field is aligned justified in the printout. However, on screen, the text is "
           u"shown aligned left."},
    {1104, u"The change attempted cannot be applied to the highlighted image."},
    {1201, u"Please choose an object to add to the Layout Editor."},
    {1202, u"The highlighted object is a Shape object which should have border.  This function "
           u"selected does not apply to Shape objects."},
    {1203,
     u"The layout name cannot be left empty. Please input layout name for the current layout."},
    {1204, u"The layout name input contains special characters or sequence.  Please input some "
           u"other layout name."},
    {1205, u"The layout name is changed.  Do you want to save the current layout using the new "
           u"layout name?"},
    {1206, u"Saving the Current Layout"},
    {1207, u"The name of the layout is found in the database.  Do you want to overwrite the "
           u"layout in database?"},
    {1208, u"The value you input is too big or negative.  Please input positive integer."},
    {1301, u"The Sample List cannot be found"},
};

} // namespace

// Scans the rows from the start and converts the first row whose id matches. For an id with no
// row, such as 704, 0 or a negative number, nothing matches and an empty QString comes back. No
// row holds an empty text, so an empty result always means the id is unknown, never a blank
// message. Every row is returned exactly as stored, so 909 comes back beginning with a comma and a
// blank; joining it to other text is up to the caller.
QString MessageTable::text(int id)
{
    // This is a linear search over the whole table on every call, with no index or cache. The cost
    // grows with the number of rows, and a lookup for an unknown id always visits every row before
    // giving up.
    for (const Entry& e : kMessages) {
        // fromUtf16 builds a new QString from the zero-terminated literal. The caller therefore
        // gets its own string and may change it without affecting the table or later calls.
        if (e.id == id)
            return QString::fromUtf16(e.text);
    }
    // This line is reached only when no row matched. The default-constructed QString is both null
    // and empty, the same value that MessageText(const QString&) returns when parsing fails.
    return {};
}

// Uses the same linear scan as text, but only answers whether the id has a row. Because every
// stored text is non-empty, it always agrees with !text(id).isEmpty(), without building a string.
bool MessageTable::contains(int id)
{
    for (const Entry& e : kMessages) {
        // Returns at the first hit. Since each id appears in only one row, later rows could not
        // change the answer.
        if (e.id == id)
            return true;
    }
    // Every id outside the table gives false here, including 0, negative numbers and in-range
    // numbers with no row, such as 167 or 415.
    return false;
}

// Builds a fresh list on every call, one element per row, in table order. The list is ascending
// only because the rows are written that way; nothing here sorts or removes duplicates. The caller
// owns the returned list.
QList<int> MessageTable::ids()
{
    QList<int> result;
    // Appends ids only, never texts, so a caller wanting the wording of each id must still call
    // text for each one.
    for (const Entry& e : kMessages)
        result.append(e.id);
    return result;
}

// Free-function form of MessageTable::text for callers that hold an int. It gives the same result,
// including the empty text for a number the table does not hold.
QString MessageText(int number)
{
    return MessageTable::text(number);
}

// Takes the number as text, for example read from a field or a stored value. For instance, " 142 "
// is trimmed to "142", parsed to 142 and looked up. Inputs like "14a", "1.5" or an empty string
// fail to parse and return an empty text without scanning the table.
QString MessageText(const QString& number)
{
    bool ok = false;
    // Surrounding whitespace is stripped before parsing. toInt reports any failure through ok
    // rather than through the returned value, so a parsed 0 and a failed parse can be told apart.
    const int id = number.trimmed().toInt(&ok);
    // A failed parse returns a null QString, the same value text gives for an unknown id. Callers
    // therefore see one form of "no message" whether the number was unreadable or simply not in
    // the table.
    return ok ? MessageTable::text(id) : QString();
}
