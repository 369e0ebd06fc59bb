#pragma once

#include "DbResult.h"
#include "RecordGrid.h"

#include <QObject>
#include <QString>

class DataControl;
struct DocumentKind;

// The line grid of an invoice or quotation editor: the document's lines sorted
// by brief description, six columns with their captions and widths, the
// Product ID column narrowed by the kind's rule, and its keys (Enter edits,
// Delete deletes, Home, End, Up and Down move).
class DocumentLineGrid : public QObject
{
    Q_OBJECT
public:
    DocumentLineGrid(const DocumentKind& kind, QObject* parent);

    RecordGrid* view() const { return m_view; }
    DataControl* rows() const { return m_rows; }

    // Shows the lines of the document with that key; false when they cannot be read. Shown
    // again, the document's lines keep the line selected.
    DbResult<void> bind(const QString& documentKey);
    // Lays out the columns again (also after the grid changed its height).
    void format();

    // -1 when no line is selected.
    int selectedLine() const;
    // The product key of a line, "" outside the lines.
    QString productKey(int line) const;
    void selectProduct(const QString& productKey);

    // The grid's height for its designed number of lines.
    static int designedHeight();

signals:
    void editRequested();
    void deleteRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const DocumentKind& m_kind;
    DataControl* m_rows;
    RecordGrid* m_view;
    QString m_documentKey;
};
