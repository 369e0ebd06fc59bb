#include "QuotationServices.h"

#include "AppGlobals.h"
#include "BusyPointer.h"
#include "DatabaseHelpers.h"
#include "InvoiceServices.h"
#include "Lookups.h"
#include "MessageService.h"
#include "Messages.h"
#include "QuotationConversion.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QWidget>

namespace {
const QString kEditorName = QStringLiteral("frmQuotationEntryModifier");
}

bool IsQuotationKeyOpen(const QString& quotationKey)
{
    for (QWidget* window : WindowRegistry::windowsNamed(kEditorName)) {
        const QWidget* box = window->findChild<QWidget*>(QStringLiteral("txtQuotationID"));
        if (box && box->property("Tag").toString() == quotationKey)
            return true;
    }
    return false;
}

QString OpenQuotationEntryModifier(const QString& key, const QString& action, int listHandle)
{
    QWidget* window = WindowRegistry::create(kEditorName);
    if (!window)
        return QString();
    window->setProperty("msQuotationAction", action);
    window->setProperty("msQuotationInternalUniqueID", key);
    window->setProperty("mlQuotationListHandle", listHandle);
    // A modeless window would take no input under a modal one.
    if (QApplication::activeModalWidget())
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    return window->property("msQuotationInternalUniqueID").toString();
}

std::optional<QString> LookUpQuotationKey(const QString& quotationId)
{
    const QString key =
        LookupFieldValue(QStringLiteral("tblQuotation"), QStringLiteral("QuotationID"), quotationId,
                         QStringLiteral("QuotationInternalUniqueID"));
    const QString lower = key.toLower();
    if (lower.isEmpty())
        return std::nullopt;
    if (lower == QLatin1String("error")) {
        ShowMessage(743, false);
        return std::nullopt;
    }
    if (lower == QLatin1String("not found")) {
        ShowMessage(742, false);
        return std::nullopt;
    }
    return key;
}

bool ConvertQuotationAndOpenInvoice(const QString& quotationKey)
{
    BusyPointer busy;
    const auto invoiceKey = QuotationConversion::convert(quotationKey);
    busy.release();
    if (!invoiceKey) {
        MessageService::instance().showMessageBox(
            AppGlobals::applicationTitle(),
            QStringLiteral("The quotation cannot be converted into an invoice.\n\n") +
                lastDatabaseError(),
            MessageService::Icon::Exclamation);
        return false;
    }
    OpenInvoiceEntryModifier(*invoiceKey, QStringLiteral("InvoiceEdit"), 0, false);
    return true;
}
