#pragma once

#include "RecordGrid.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QVariant>

class DataControl;
class QComboBox;
class QLabel;
class QToolBar;

// The frame of the modal windows that list what belongs to one item the user
// selected (a customer's documents, a supplier's products): a tool bar of
// picture commands, a sort list, a title band and a read-only grid whose
// current row follows the data control. The opener sets the public members
// msDataSource, msRetrievalMode, msIdentificationID and msSelectedItemName
// as properties by name before showing it; msCurrentProductInternalUniqueID
// holds the key of the current row.
class SelectedItemWindow : public QDialog
{
    Q_OBJECT
public:
    DataControl* dataControl() const { return m_rows; }
    RecordGrid* grid() const { return m_grid; }
    QComboBox* sortBox() const { return m_sortBox; }
    QToolBar* toolBar() const { return m_toolBar; }
    QString titleText() const;

    // The tool-bar commands by their text in any case.
    virtual void processToolBarCommand(const QString& command) = 0;

protected:
    static constexpr const char* kDataSource = "msDataSource";
    static constexpr const char* kRetrievalMode = "msRetrievalMode";
    static constexpr const char* kIdentificationID = "msIdentificationID";
    static constexpr const char* kSelectedItemName = "msSelectedItemName";
    static constexpr const char* kCurrentKey = "msCurrentProductInternalUniqueID";
    // Beyond this many rows the grid shows a scroll bar, and a column makes room for it.
    static constexpr int kRowsWithoutScrollBar = 19;

    // A tool-bar command and its picture; an empty command is a separator.
    struct Command
    {
        QString text;
        QStyle::StandardPixmap picture = QStyle::SP_CustomBase;
    };

    struct Setup
    {
        QString windowName;
        QString caption;
        QString dataControlName;
        QString keyField;
        QStringList amountFields;
        QStringList yesNoFields;
        QList<Command> commands;
        QString titleName;
        QString title;
        QColor titleColor;
        QString gridName;
        QString gridWords;
        // The rows as a failure to read them names them ("documents").
        QString rowsWords;
    };

    SelectedItemWindow(const Setup& setup, QWidget* parent);

    QLabel* titleBand() const { return m_title; }
    QString member(const char* name) const;
    // The column of that field, compared without regard to case; -1 for none.
    int column(const QString& field) const;
    // The row the user selected; -1 after emptyMessage when the list is
    // empty, after saying why when its rows could not be read, or after
    // noRowMessage when no row is selected.
    int selectedRow(int emptyMessage, int noRowMessage) const;
    // False, after saying why, when there is no row: emptyMessage, or why the
    // rows could not be read.
    bool hasRows(int emptyMessage) const;
    // Keys are bound as the numbers they are, so that the indexes on them serve.
    static QVariant keyValue(const QString& key);

    // A double-click and Enter in the grid.
    virtual void openSelected() = 0;
    // A new choice in the sort list.
    virtual void sortRows() = 0;
    // Captions and widths, whenever the rows are read again.
    virtual void formatGrid() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncSelectedRow(int row);

    QString m_keyField;
    QString m_rowsWords;
    bool m_syncing = false;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_sortBox = nullptr;
    QLabel* m_title = nullptr;
    RecordGrid* m_grid = nullptr;
    DataControl* m_rows = nullptr;
};
