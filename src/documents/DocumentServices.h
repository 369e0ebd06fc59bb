#pragma once

#include <QString>

class PrintLayout;
class QWidget;

// Services of the invoice and quotation editors that the lists and other
// windows use as well.

// "Collective", "Customer", "Product" or "Zero" for the four discount-mode
// items (compared in lower case); "" for any other text.
QString GetProductDiscountModeCode(const QString& itemText);

// Every word capitalised, "id" words as typed; an access-key "&" before a
// word is passed over; a run of blanks is kept and the
// ends are trimmed ("Shipping Date  (M/D/YY)" -> "Shipping Date  (m/d/yy)").
QString ToProperCase(const QString& text);

// Captions every QLabel of the window whose name begins with "lbl" with the
// print-out name of the layout object of that name (an "&" in it shown as
// such), or with its own caption when the layout has none, proper-cased.
void ApplyLayoutPrintOutNames(QWidget* window, const PrintLayout& layout);
