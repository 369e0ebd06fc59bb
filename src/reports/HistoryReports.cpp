/*
 * Runs the five history reports from one table of HistoryReport entries. Each entry names the
 * title, the HistoryReportSql builder, the saved query that receives the builder's text, and the
 * detail and brief definitions. generate fills a ReportJob with these and a prepare step, then
 * hands it to RunReport. The prepare step sets paper, date parameters and texts on the detail and
 * on its brief subreport, makes the first group descending, and puts the user's sort field ahead
 * of the definition's own sort fields.
 */
#include "HistoryReports.h"

#include "DateText.h"
#include "HistoryReportSql.h"
#include "OptionsRecord.h"
#include "ReportInstance.h"
#include "ReportOutput.h"
#include "ReportRun.h"

namespace {

struct HistoryReport
{
    const char* title;
    // Given the entity key, returns the totals SELECT saved under savedQuery.
    QString (*sql)(const QString& key);
    const char* savedQuery;
    const char* detail;
    // Name of the subreport inside the detail definition that shows the totals.
    const char* brief;
};

const HistoryReport kCustomerActivity{"Customer Activity Report", BuildCustomerActivitySQL,
                                      "qryPerReportCustomerRecordBrief",
                                      "crpPerReportCustomerDetail", "crpPerReportCustomerBrief"};
const HistoryReport kSalesPersonSales{
    "Salesperson Sales Report", BuildSalesPersonSalesSQL, "qryPerReportSalesPersonRecordBrief",
    "crpPerReportSalesPersonDetail", "crpPerReportSalesPersonBrief"};
const HistoryReport kProductSales{"Product Sales Report", BuildProductSalesSQL,
                                  "qryPerReportProductRecordBrief", "crpPerReportProductDetail",
                                  "crpPerReportProductBrief"};
const HistoryReport kCustomerQuotation{
    "Customer Quotation Report", BuildCustomerQuotationSQL, "qryQuotationReportCustomerRecordBrief",
    "crpQuotationReportCustomerDetail", "crpQuotationReportCustomerBrief"};
const HistoryReport kSalesPersonQuotation{
    "Salesperson Quotation Report", BuildSalesPersonQuotationSQL,
    "qryQuotationReportSalesPersonRecordBrief", "crpQuotationReportSalesPersonDetail",
    "crpQuotationReportSalesPersonBrief"};

// Paper, dates and texts of the detail definition and of its brief subreport.
void prepare(ReportInstance& detail, const HistoryReport& r)
{
    const QString title = QString::fromLatin1(r.title);
    SetReportPaperSizeAndOrientation(detail, OptionsRecord.PaperSize, QStringLiteral("Landscape"));
    // Saved data is discarded before the parameters are set, so the run reads the freshly saved
    // query.
    detail.discardSavedData();
    // Parameters 1 and 2 take the same all-dates bounds that the totals text holds as literals, so
    // detail and totals span one range.
    detail.setParameter(1, DateText::allDatesFrom());
    detail.setParameter(2, DateText::allDatesTo());
    detail.setText(QStringLiteral("txtCompanyName"), OptionsRecord.CompanyName);
    detail.setText(QStringLiteral("txtTitle"), title);
    // A detail without the named subreport still gets its own settings; only the brief's are
    // skipped.
    if (ReportInstance* brief = detail.subreport(QString::fromLatin1(r.brief))) {
        SetReportPaperSizeAndOrientation(*brief, OptionsRecord.PaperSize,
                                         QStringLiteral("Landscape"));
        brief->setParameter(1, DateText::allDatesFrom());
        brief->setParameter(2, DateText::allDatesTo());
        brief->setText(QStringLiteral("txtPageHeaderCompanyName"), OptionsRecord.CompanyName);
        brief->setText(QStringLiteral("txtPageHeaderReportName"), title);
    }
    // Only the first group is turned descending; a definition without groups is left as it is.
    if (!detail.groups().isEmpty())
        detail.groups().first().direction = SortDirection::Descending;
}

// The documents go in the order the user chose in the history window, those
// that share its value in the definition's own order (by date); a field they
// do not have keeps the definition's order alone.
void sortDocuments(ReportInstance& detail, const QString& sortField)
{
    // The field is matched case-insensitively against the detail's fields, so an empty or foreign
    // sort field leaves the existing order untouched.
    if (sortField.isEmpty() || !detail.fieldNames().contains(sortField, Qt::CaseInsensitive))
        return;
    // Prepending makes the chosen field the primary key; the definition's fields that follow order
    // rows with equal values.
    detail.sortFields().prepend({sortField, SortDirection::Ascending});
}

bool generate(const HistoryReport& r, const QString& key, const QString& sortField, bool preview,
              QWidget* parent)
{
    ReportJob job;
    job.reportName = QString::fromLatin1(r.detail);
    job.savedQuery = QString::fromLatin1(r.savedQuery);
    // The text is built from the key here, before the job runs, and stored by the job under
    // savedQuery.
    job.querySql = r.sql(key);
    // Captures r and sortField by reference, so the job must be run before generate returns, as it
    // is below.
    job.prepare = [&](ReportInstance& detail) -> ReportStepResult {
        prepare(detail, r);
        sortDocuments(detail, sortField);
        return std::nullopt;
    };
    // Returns RunReport's result, true when the report was shown or printed.
    return RunReport(job, PreviewOrPrint(preview, false), parent);
}

} // namespace

bool GenerateCustomerActivityReport(const QString& customerKey, const QString& sortField,
                                    bool preview, QWidget* parent)
{
    return generate(kCustomerActivity, customerKey, sortField, preview, parent);
}

bool GenerateSalesPersonSalesReport(const QString& salesPersonKey, const QString& sortField,
                                    bool preview, QWidget* parent)
{
    return generate(kSalesPersonSales, salesPersonKey, sortField, preview, parent);
}

bool GenerateProductSalesReport(const QString& productKey, const QString& sortField, bool preview,
                                QWidget* parent)
{
    return generate(kProductSales, productKey, sortField, preview, parent);
}

bool GenerateCustomerQuotationReport(const QString& customerKey, const QString& sortField,
                                     bool preview, QWidget* parent)
{
    return generate(kCustomerQuotation, customerKey, sortField, preview, parent);
}

bool GenerateSalesPersonQuotationReport(const QString& salesPersonKey, const QString& sortField,
                                        bool preview, QWidget* parent)
{
    return generate(kSalesPersonQuotation, salesPersonKey, sortField, preview, parent);
}
