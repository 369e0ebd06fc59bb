#pragma once

#include "TestDatabases.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

class ScriptedMessageService;

// Fresh databases with a few records of every kind, the report data source
// and definitions registered, a scripted message service, and prints going
// to PDF files in a folder of their own. Every window is gone when it ends.
//
//   invoices    INV001 (Alice, unsettled), INV002 (Bob, settled), INV003 (Carol, unsettled)
//   quotations  Q001, Q002
//   products    P1 Widget (10 in stock, reorder at 5), P2 Bolt (-3, 0), P3 Nut (2, 5)
//   suppliers   S1 Zeta Supplies, S2 Acme
//   salespersons SP1 Zed, SP2 Ann
//   customers   C1 Bob Young, C2 Carol Adams
class ListingFixture
{
public:
    ListingFixture();
    ~ListingFixture();
    ListingFixture(const ListingFixture&) = delete;
    ListingFixture& operator=(const ListingFixture&) = delete;

    bool isValid() const { return m_valid; }

    TestDatabases db;
    ScriptedMessageService& messages;

    // A path in the output folder.
    QString outPath(const QString& name) const;
    // The SQL text of a saved query.
    QString viewText(const QString& view) const;
    // Adds a customer.
    bool addCustomer(const QString& id, const QString& first, const QString& last) const;

    // What the printer set-up was asked, one entry per print; the files printed.
    QList<bool> printerAsks;
    QStringList printedFiles;

private:
    QTemporaryDir m_out;
    bool m_valid = false;
};
