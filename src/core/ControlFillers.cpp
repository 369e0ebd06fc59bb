/*
 * Fills combo boxes and list widgets from database rows or number ranges, and reads back which
 * settings row a combo box has chosen. fillFromTable walks a record set from GetADORecordSet and
 * hands each display text to a callback, so one loop serves both kinds of control. The settings
 * fillers read tblSettings_ComboBox_Double_Value through settingsRows and store each row's Index
 * as item data; GetSelectedSettingFieldName reads that Index back and looks the row up again.
 * finish either selects the first item or clears the selection and shows the prompt.
 */
#include "ControlFillers.h"

#include "DatabaseHelpers.h"
#include "ProgramState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace {

// An editable box shows the prompt as its edit text, so it reads as the box's typed value; a box
// that is not editable shows it as placeholder text while its index is -1.
void showPrompt(QComboBox* comboBox)
{
    comboBox->setCurrentIndex(-1);
    if (comboBox->isEditable())
        comboBox->setEditText(pleaseSelectText());
    else
        comboBox->setPlaceholderText(pleaseSelectText());
}

void finish(QComboBox* comboBox, bool selectFirst)
{
    // With selectFirst on an empty box, nothing is selected and no prompt is shown either.
    if (selectFirst) {
        if (comboBox->count() > 0)
            comboBox->setCurrentIndex(0);
    } else {
        showPrompt(comboBox);
    }
}

// Hands each row's display text to add, in the table's order.
DbResult<void> fillFromTable(const QSqlDatabase& db, const QString& table,
                             const QString& filterField, const QVariant& filterValue,
                             const QString& displayField,
                             const std::function<void(const QString&)>& add)
{
    auto rs = GetADORecordSet(db, table, filterField, filterValue);
    if (!rs)
        return rs.failure();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        add(rs->text(displayField));
    return {};
}

DbResult<void> addItemsWithData(QComboBox* comboBox, DbResult<RecordSet> rs,
                                const QString& displayField, const QString& dataField,
                                bool selectFirst)
{
    // A failed read adds nothing and leaves the selection as it was.
    if (!rs)
        return rs.failure();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        comboBox->addItem(rs->text(displayField), rs->value(dataField).toLongLong());
    finish(comboBox, selectFirst);
    return {};
}

// The settings table's names are the program's own: its rows are read by statements
// prepared once, without looking the names up in the schema each time a window opens.
DbResult<RecordSet> settingsRows(const QString& field, const QVariant& value)
{
    QString sql = QStringLiteral("SELECT * FROM \"tblSettings_ComboBox_Double_Value\"");
    // A null or empty value reads every row unfiltered; a category of "" lists the choices of all
    // categories.
    if (value.isNull() || value.toString().isEmpty())
        return readRecordSet(MainConnection(), sql);
    // Only the value is bound; field goes into the statement text as it is, so it must be one of
    // the table's own column names.
    sql += QStringLiteral(" WHERE \"%1\" = ?").arg(field);
    return readRecordSet(MainConnection(), sql, {value});
}

} // namespace

QString pleaseSelectText()
{
    return QStringLiteral("Please Select or Input");
}

DbResult<void> FillComboBoxFromTable(QComboBox* comboBox, const QSqlDatabase& db,
                                     const QString& table, const QString& filterField,
                                     const QVariant& filterValue, const QString& displayField,
                                     bool selectFirst)
{
    auto rs = fillFromTable(db, table, filterField, filterValue, displayField,
                            [comboBox](const QString& text) { comboBox->addItem(text); });
    // These fillers never call finish: with selectFirst false, no prompt is shown.
    if (rs && selectFirst && comboBox->count() > 0)
        comboBox->setCurrentIndex(0);
    return rs;
}

DbResult<void> FillListBoxFromTable(QListWidget* listBox, const QSqlDatabase& db,
                                    const QString& table, const QString& filterField,
                                    const QVariant& filterValue, const QString& displayField,
                                    bool selectFirst)
{
    auto rs = fillFromTable(db, table, filterField, filterValue, displayField,
                            [listBox](const QString& text) { listBox->addItem(text); });
    if (rs && selectFirst && listBox->count() > 0)
        listBox->setCurrentRow(0);
    return rs;
}

void FillComboBoxWithNumberRange(QComboBox* comboBox, int from, int to, bool selectFirst)
{
    // A range with from greater than to adds nothing; from 1 to 3 adds "1", "2" and "3".
    for (int i = from; i <= to; ++i)
        comboBox->addItem(QString::number(i));
    finish(comboBox, selectFirst);
}

DbResult<void> FillComboBoxFromSettings(QComboBox* comboBox, const QString& category)
{
    return addItemsWithData(comboBox, settingsRows(QStringLiteral("DataFieldCategory"), category),
                            QStringLiteral("DataFieldExternalName"), QStringLiteral("Index"), true);
}

QString GetSelectedSettingFieldName(const QComboBox* comboBox)
{
    // An index of -1 covers both an empty box and a box showing the prompt.
    if (!comboBox || comboBox->currentIndex() < 0)
        return {};
    const QVariant index = comboBox->currentData();
    // Items added without data, as FillComboBoxFromTable adds them, give no lookup and "".
    if (!index.isValid())
        return {};
    const auto rs = settingsRows(QStringLiteral("Index"), index);
    // A failed read and an Index that no row has both give "".
    if (!rs || rs->isEmpty())
        return {};
    return rs->text(QStringLiteral("DataFieldInternalName"));
}
