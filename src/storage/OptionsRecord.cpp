/*
 * Reads the single settings row of tblOptions from OptionsConnection into the global
 * OptionsRecord. readOptions fills a copy of the current record. It composes the address, city,
 * phone and web lines from several columns and parses the numeric columns through readNumber and
 * readInt16. The copy replaces the global only after every field has been read, so an early return
 * leaves it untouched. LoadOptions turns that outcome into a DbResult.
 */
#include "OptionsRecord.h"

#include "DatabaseHelpers.h"
#include "ProgramState.h"

#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

OptionsRecordData OptionsRecord;

namespace {

// Joins the non-empty fields with ", " and skips the empty ones. For example, "A", "" and "B" give
// "A, B" with no doubled separator, and all-empty fields give an empty line.
QString joinParts(const RecordSet& rs, std::initializer_list<const char*> fields)
{
    QString line;
    for (const char* f : fields) {
        const QString part = rs.text(QString::fromLatin1(f));
        if (part.isEmpty())
            continue;
        if (!line.isEmpty())
            line += QStringLiteral(", ");
        line += part;
    }
    return line;
}

bool readNumber(const RecordSet& rs, const char* field, double* out, QString* error)
{
    const QVariant v = rs.value(QString::fromLatin1(field));
    bool ok = false;
    // A null column leaves ok false, so it fails the same way as text that does not parse. *out is
    // written only on success.
    const double d = v.isNull() ? 0 : v.toString().trimmed().toDouble(&ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("The setting %1 holds no number.").arg(QLatin1String(field));
        return false;
    }
    *out = d;
    return true;
}

bool readInt16(const RecordSet& rs, const char* field, qint16* out, QString* error)
{
    double d = 0;
    if (!readNumber(rs, field, &d, error))
        return false;
    // For example, 2.5 becomes 2 and 3.5 becomes 4. 32767.5 rounds to 32768, which the range test
    // below then rejects.
    const double r = std::nearbyint(d); // halves to even in the default rounding mode
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) {
        if (error)
            *error = QStringLiteral("The setting %1 is too big.").arg(QLatin1String(field));
        return false;
    }
    *out = static_cast<qint16>(r);
    return true;
}

bool readOptions(QString* error, std::optional<DbFailure>* failure)
{
    const auto rs =
        GetADORecordSet(OptionsConnection(), QStringLiteral("tblOptions"), QString(), QVariant());
    // A query failure is reported only through failure, with error left empty. LoadOptions relies
    // on this to decide which of the two to return.
    if (!rs) {
        *failure = rs.failure();
        return false;
    }
    // When the table has no row, this returns success and OptionsRecord keeps its old values.
    if (rs->isEmpty())
        return true;
    const RecordSet& r = *rs;
    auto t = [&r](const char* f) { return r.text(QString::fromLatin1(f)); };

    OptionsRecordData o = OptionsRecord;
    o.CompanyName = t("CompanyName");
    o.CompanyAddressLine = joinParts(r, {"Address1", "Address2", "Address3"});
    o.CompanyCityLine = joinParts(r, {"City", "State", "PostalCode", "Country"});
    // This line is built even when both columns are empty, giving "Phone: ", two tabs, then "Fax:
    // ".
    o.CompanyPhoneFaxLine =
        QStringLiteral("Phone: ") + t("Phone") + QStringLiteral("\t\tFax: ") + t("Fax");
    o.CompanyWebEmailLine.clear();
    if (!t("CompanyWebsiteAddress").isEmpty())
        o.CompanyWebEmailLine = QStringLiteral("Web site: ") + t("CompanyWebsiteAddress");
    // A website alone gives "Web site: X". An email alone gives the bare address with no label.
    // Both give "Web site: X", a tab, then "Email: Y".
    if (!t("DefaultEmailAddress").isEmpty()) {
        if (o.CompanyWebEmailLine.isEmpty())
            o.CompanyWebEmailLine = t("DefaultEmailAddress");
        else
            o.CompanyWebEmailLine += QStringLiteral("\tEmail: ") + t("DefaultEmailAddress");
    }
    o.VATRegistrationNumber = t("VATRegistrationNumber");
    o.DefaultScreenAfterSplash = t("DefaultScreenAfterSplash");
    o.DefaultActionBeforeClosing = t("DefaultActionBeforeClosing");
    o.DefaultActionBeforePrintingPreviewingExporting =
        t("DefaultActionBeforePrintingPreviewingExporting");
    o.DefaultActionForRecordDeletion = t("DefaultActionForRecordDeletion");
    o.DefaultActionForInvoiceDeletion = t("DefaultActionForInvoiceDeletion");
    o.DefaultPaymentMethod = t("DefaultPaymentMethod");
    o.DefaultShippingMethod = t("DefaultShippingMethod");
    o.DefaultProductDiscountMode = t("DefaultProductDiscountMode");

    double d = 0;
    if (!readNumber(r, "DefaultProductDiscountRate", &d, error))
        return false;
    o.DefaultProductDiscountRate = static_cast<float>(d);
    if (!readInt16(r, "DefaultProductReorderLevel", &o.DefaultProductReorderLevel, error))
        return false;
    if (!readNumber(r, "DefaultCollectiveDiscountRate", &d, error))
        return false;
    o.DefaultCollectiveDiscountRate = static_cast<float>(d);
    if (!readNumber(r, "DefaultTaxRate", &d, error))
        return false;
    o.DefaultTaxRate = static_cast<float>(d);

    o.DefaultFooter = t("DefaultFooter");
    o.DefaultQuotationSignatureText = t("DefaultQuotationSignatureText");
    o.DefaultQuotationFooter = t("DefaultQuotationFooter");
    o.DefaultInvoiceLayoutName = t("DefaultInvoiceLayoutName");
    o.DefaultQuotationLayoutName = t("DefaultQuotationLayoutName");
    o.DefaultPOLayoutName = t("DefaultPOLayoutName");
    o.DefaultDeliveryNoteLayoutName = t("DefaultDeliveryNoteLayoutName");
    o.DefaultCreditNoteLayoutName = t("DefaultCreditNoteLayoutName");
    if (!readInt16(r, "DefaultPaymentTerms", &o.DefaultPaymentTerms, error))
        return false;
    o.DefaultBaseCurrency = t("DefaultBaseCurrency");
    o.DefaultReportingCurrency = t("DefaultReportingCurrency");
    o.InvoiceLoadingMode = t("InvoiceLoadingMode");
    o.ProductLoadingMode = t("ProductLoadingMode");
    o.DecimalSymbol = t("DecimalSymbol");
    o.ThousandSymbol = t("ThousandSymbol");
    o.PaperSize = t("PaperSize");

    // Reached only after every numeric read has succeeded.
    OptionsRecord = o;
    return true;
}

} // namespace

DbResult<void> LoadOptions()
{
    QString error;
    std::optional<DbFailure> failure;
    if (!readOptions(&error, &failure))
        return failure.value_or(DbFailure(error));
    return {};
}
