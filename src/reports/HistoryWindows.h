#pragma once

#include <QString>

class QWidget;

// Makes the history windows available: the factories "frmHistory" and
// "frmQuotationHistory", by which record windows open them, and the list
// operations ShowTransactionHistory (customer, salesperson and product
// lists) and ShowQuotationHistory (customer and salesperson lists). Call
// once at start-up, before the list windows are made.
void RegisterHistoryWindows();

// Opens a history window ("frmHistory", "frmQuotationHistory") on one
// entity, modal, 300 twips right of and below the opener, and returns when
// it has closed. dataSource is the kind ("Customer", "SalesPerson",
// "Product"); key the entity's internal key, name the name its title shows.
// A key that is empty opens nothing: an entity not saved yet has no history.
void OpenHistoryWindow(const QString& windowName, const QString& dataSource, const QString& key,
                       const QString& name, QWidget* opener);
