#pragma once

#include <QString>

#include <memory>

class PrintLayout;
class QWidget;

// How one quotation leaves the program; the editor and the quotation list share it.
enum class QuotationOutput
{
    Preview,
    PrintWithDialog,
    Print,
    Export
};

// Prepares crpQuotationProductDetails for the stored quotation under the
// layout and previews it in a modeless viewer, prints it, or exports it to a
// file asked for with defaultFileName offered. Failures are reported.
void OutputQuotation(const QString& quotationKey, const std::shared_ptr<PrintLayout>& layout,
                     QuotationOutput output, const QString& defaultFileName, QWidget* parent);
