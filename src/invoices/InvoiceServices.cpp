#include "InvoiceServices.h"

#include "DatabaseHelpers.h"
#include "LayoutControl.h"
#include "Lookups.h"
#include "Messages.h"
#include "PrintLayout.h"
#include "SqlIdentifier.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

const QString kEditorName = QStringLiteral("frmInvoiceEntryModifier");

} // namespace

QString GetProductDiscountModeCode(const QString& itemText)
{
    static const QList<QPair<QString, QString>> modes = {
        {QStringLiteral("this collective rate ->"), QStringLiteral("Collective")},
        {QStringLiteral("this preset customer rate ->"), QStringLiteral("Customer")},
        {QStringLiteral("individual product rate"), QStringLiteral("Product")},
        {QStringLiteral("zero discount"), QStringLiteral("Zero")}};
    const QString lower = itemText.toLower();
    for (const auto& [text, code] : modes) {
        if (lower == text)
            return code;
    }
    return QString();
}

QString ToProperCase(const QString& text)
{
    QString result;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        result += QLatin1Char(' ');
        if (word.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            result += word;
        else if (!word.isEmpty())
            result += word.left(1).toUpper() + word.mid(1, 1000).toLower();
    }
    return result.trimmed();
}

void ApplyLayoutPrintOutNames(QWidget* window, const PrintLayout& layout)
{
    if (!window)
        return;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        if (!name.startsWith(QLatin1String("lbl"), Qt::CaseInsensitive))
            continue;
        const auto control = layout.colLayoutControls.control(name);
        // The label's own design caption stays the fallback across layout changes.
        if (!label->property("designCaption").isValid())
            label->setProperty("designCaption", label->text());
        const QString caption =
            control ? control->PrintOutName : label->property("designCaption").toString();
        label->setText(ToProperCase(caption));
    }
}

std::optional<RecordSet> GetInvoiceProductRecordSet(const QSqlDatabase& db, const QString& table,
                                                    const QString& field1, const QString& value1,
                                                    const QString& field2, const QString& value2)
{
    if (!SqlIdentifier::isColumn(db, table, field1) || !SqlIdentifier::isColumn(db, table, field2))
        return std::nullopt;
    return readRecordSet(db,
                         QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?")
                             .arg(SqlIdentifier::quoted(table), SqlIdentifier::quoted(field1),
                                  SqlIdentifier::quoted(field2)),
                         {value1, value2});
}

bool IsInvoiceEntryModifierOpen(const QString& invoiceId)
{
    const QString key = LookupFieldValue(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceID"),
                                         invoiceId, QStringLiteral("InvoiceInternalUniqueID"));
    for (QWidget* window : WindowRegistry::windowsNamed(kEditorName)) {
        const QWidget* box = window->findChild<QWidget*>(QStringLiteral("txtInvoiceID"));
        if (box && box->property("Tag").toString().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString OpenInvoiceEntryModifier(const QString& key, const QString& action, int listHandle,
                                 bool modal)
{
    QWidget* window = WindowRegistry::create(kEditorName);
    if (!window)
        return QString();
    window->setProperty("msInvoiceAction", action);
    window->setProperty("msInvoiceInternalUniqueID", key);
    window->setProperty("mlInvoiceListHandle", listHandle);
    if (modal) {
        QString lastKey = key;
        const QMetaObject::Connection reading =
            QObject::connect(window, &QObject::destroyed, [&lastKey](QObject* gone) {
                lastKey = gone->property("msInvoiceInternalUniqueID").toString();
            });
        QPointer<QWidget> guard = window;
        ShowModalWindow(window);
        if (guard)
            lastKey = guard->property("msInvoiceInternalUniqueID").toString();
        QObject::disconnect(reading);
        return lastKey;
    }
    // A modeless window would take no input under a modal one.
    if (QApplication::activeModalWidget())
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    return window->property("msInvoiceInternalUniqueID").toString();
}

void OpenInvoiceByID(const QString& invoiceId)
{
    if (IsInvoiceEntryModifierOpen(invoiceId)) {
        ShowMessage(127, false);
        return;
    }
    const QString key = LookupFieldValue(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceID"),
                                         invoiceId, QStringLiteral("InvoiceInternalUniqueID"));
    const QString lower = key.toLower();
    if (lower.isEmpty())
        return;
    if (lower == QLatin1String("error")) {
        ShowMessage(143, false);
        return;
    }
    if (lower == QLatin1String("not found")) {
        ShowMessage(142, false);
        return;
    }
    OpenInvoiceEntryModifier(key, QStringLiteral("InvoiceEdit"), 0, false);
}
