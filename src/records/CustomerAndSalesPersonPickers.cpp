#include "CustomerAndSalesPersonPickers.h"

#include "WindowRegistry.h"
#include "frmInvoiceCustomerSelectionList.h"
#include "frmInvoiceSalesPersonSelectionList.h"

#include <QPointer>

namespace {

QString choose(ContactSelectionList* picker, QWidget* opener, const QString& currentKey,
               const QString& action)
{
    const ContactSelectionList::Kind& kind = picker->kind();
    int openerHandle = 0;
    if (opener) {
        picker->setParent(opener->window(), picker->windowFlags());
        openerHandle = WindowRegistry::handleOf(opener->window());
    }
    picker->setProperty("mlInvoiceEntryModifierHandle", openerHandle);
    picker->setProperty(kind.actionMember.toLatin1(), action);
    picker->setProperty(kind.highlightedMember.toLatin1(), QString());
    picker->setCurrentKey(currentKey);
    QPointer<ContactSelectionList> guard = picker;
    picker->exec();
    if (!guard)
        return QString();
    const QString key = picker->currentKey();
    WindowRegistry::unload(picker);
    return key;
}

} // namespace

void RegisterCustomerAndSalesPersonPickers()
{
    WindowRegistry::registerFactory(ContactSelectionList::customerKind().windowName,
                                    [] { return new frmInvoiceCustomerSelectionList; });
    WindowRegistry::registerFactory(ContactSelectionList::salesPersonKind().windowName,
                                    [] { return new frmInvoiceSalesPersonSelectionList; });
}

QString ChooseCustomer(QWidget* opener, const QString& currentKey)
{
    return choose(new frmInvoiceCustomerSelectionList, opener, currentKey,
                  QStringLiteral("CustomerSelect"));
}

QString ChooseSalesPerson(QWidget* opener, const QString& currentKey)
{
    return choose(new frmInvoiceSalesPersonSelectionList, opener, currentKey,
                  QStringLiteral("SalesPersonSelect"));
}
