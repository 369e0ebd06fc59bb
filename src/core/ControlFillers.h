#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QComboBox;
class QListWidget;

// Fill choice controls from a table. Items are appended to what the control
// holds, in the order the database returns the rows. A read that fails adds
// nothing and gives its reason.

DbResult<void> FillComboBoxFromTable(QComboBox* comboBox, const QSqlDatabase& db,
                                     const QString& table, const QString& filterField,
                                     const QVariant& filterValue, const QString& displayField,
                                     bool selectFirst);
DbResult<void> FillListBoxFromTable(QListWidget* listBox, const QSqlDatabase& db,
                                    const QString& table, const QString& filterField,
                                    const QVariant& filterValue, const QString& displayField,
                                    bool selectFirst);
void FillComboBoxWithNumberRange(QComboBox* comboBox, int from, int to, bool selectFirst);

// Appends the choices of one category of tblSettings_ComboBox_Double_Value to
// a combo box (item data: the row's Index) and selects the first.
DbResult<void> FillComboBoxFromSettings(QComboBox* comboBox, const QString& category);
// The internal field name of the selected choice, "" when there is none.
QString GetSelectedSettingFieldName(const QComboBox* comboBox);

// The prompt an editable choice box shows when nothing is chosen.
QString pleaseSelectText();
