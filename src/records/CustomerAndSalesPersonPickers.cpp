/*
 * Shows a customer or salesperson picker modally and returns the key it holds as it closes. choose
 * makes a fresh PickerWindow for each call and parents it to the opener's top-level window. It
 * stores the opener's handle, the action and an empty highlighted key as properties, then waits.
 * finished copies the key out before the window can be destroyed, and a QPointer tells whether the
 * picker still exists to be unloaded.
 */
#include "CustomerAndSalesPersonPickers.h"

#include "ModalBoxes.h"
#include "RecordPickers.h"
#include "WindowRegistry.h"

#include <QPointer>

namespace {

QString choose(const PickerDefinition& kind, QWidget* opener, const QString& currentKey,
               const QString& action)
{
    auto* picker = new PickerWindow(kind);
    int openerHandle = 0;
    if (opener) {
        // Passing the picker's own flags keeps it a separate window, because setParent with a
        // parent alone resets the window flags.
        picker->setParent(opener->window(), picker->windowFlags());
        openerHandle = WindowRegistry::handleOf(opener->window());
    }
    picker->setProperty("mlInvoiceEntryModifierHandle", openerHandle);
    picker->setProperty(kind.actionMember.toLatin1(), action);
    picker->setProperty(kind.highlightedMember.toLatin1(), QString());
    picker->setCurrentKey(currentKey);
    // The key the picker holds as it closes is the answer, also where it is gone by the time
    // its loop returns.
    QString key;
    QObject::connect(picker, &QDialog::finished, picker,
                     [&key, picker] { key = picker->currentKey(); });
    // The key is captured by reference, which is valid because choose does not return until
    // waitForAnswer has.
    QPointer<PickerWindow> guard = picker;
    waitForAnswer(*picker);
    if (guard)
        WindowRegistry::unload(picker);
    return key;
}

} // namespace

void RegisterCustomerAndSalesPersonPickers()
{
    // Each lambda captures a pointer to a definition the picker accessors keep, so the factories
    // can build pickers at any later time.
    for (const PickerDefinition* kind : {&RecordPickers::customer(), &RecordPickers::salesPerson()})
        WindowRegistry::registerFactory(kind->windowName,
                                        [kind] { return new PickerWindow(*kind); });
}

QString ChooseCustomer(QWidget* opener, const QString& currentKey)
{
    return choose(RecordPickers::customer(), opener, currentKey, QStringLiteral("CustomerSelect"));
}

QString ChooseSalesPerson(QWidget* opener, const QString& currentKey)
{
    return choose(RecordPickers::salesPerson(), opener, currentKey,
                  QStringLiteral("SalesPersonSelect"));
}
