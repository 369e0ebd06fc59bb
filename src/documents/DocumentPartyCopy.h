#pragma once

#include "DbResult.h"

#include <QString>

// The customer and salesperson copies that an invoice or quotation header
// keeps. table and keyField are the document's header table and its key
// column, always names from the program's own code. The person's key is
// written even when the person's row is gone; the copies then keep what the
// last save wrote.
DbResult<void> CopySalesPersonToDocument(const QString& table, const QString& keyField,
                                         const QString& documentKey, const QString& salesPersonKey);
DbResult<void> CopyCustomerToDocument(const QString& table, const QString& keyField,
                                      const QString& documentKey, const QString& customerKey);
