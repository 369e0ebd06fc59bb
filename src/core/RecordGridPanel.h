#pragma once

#include "RecordGrid.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class DataControl;
class QColor;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The grid part that the list windows and the pickers share: the data
// control, the read-only grid on it, the sort box and the quick-search box.
// It formats the columns, shows the current row, keeps the window's current
// key (a property of the window, so that other windows reach it by name) and
// turns the user's mouse and keys into requests that the window answers.
// The window places the widgets and binds the rows.
class RecordGridPanel : public QObject
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString caption;
        int width; // pixels
    };

    struct Setup
    {
        QString dataControlName;
        QString keyField;
        QStringList amountFields;
        QString gridName;
        QString gridWords;
        QString searchBoxName;
        QString searchPrompt;
        QString searchWords;
        QString currentKeyMember;
        // The column the selection shows as current: this field, else the second column.
        QString selectionField;
    };

    // The coloured band above the grid with the window's title in bold white letters.
    static QLabel* makeTitleBand(QWidget* parent, const QString& name, const QString& text,
                                 const QColor& colour);

    // The widgets become children of parent; the key lives on window.
    RecordGridPanel(const Setup& setup, QWidget* window, QWidget* parent);

    DataControl* dataControl() const { return m_dataControl; }
    RecordGrid* grid() const { return m_grid; }
    QComboBox* sortBox() const { return m_sortBox; }
    QLineEdit* searchBox() const { return m_searchBox; }

    QString currentKey() const;
    void setCurrentKey(const QString& key);
    // The key of a row, "" outside the rows.
    QString keyAt(int row) const;
    // The row of a key in the present order, -1 when none or not a number.
    int findRow(const QString& key) const;

    // The sort choice's field, "" when none is chosen.
    QString sortField() const;
    // Fills the sort box from a settings category and chooses an entry when there is one.
    void fillSortBox(const QString& category, int index);

    // Shows the column captions and widths, hides the columns not listed, and
    // with more than rowsThatFit rows narrows overflowField to overflowWidth
    // so that the scroll bar does not cover a column.
    void formatColumns(const QList<Column>& columns, int rowsThatFit, const QString& overflowField,
                       int overflowWidth);
    // Selects the row alone and scrolls to it; -1 clears the selection.
    void showRow(int row);
    // The grid's background; nothing else of the grid changes.
    void setGridBackground(const QColor& colour);
    // The prompt back in the search box, selected to be typed over.
    void resetSearchBox();
    QString searchText() const;

signals:
    // The user moved the grid's current row.
    void rowClicked(int row);
    // A double click or Enter on the grid.
    void openRequested();
    // Delete on the grid.
    void deleteRequested();
    // End, Home, Up or Down on the grid, as a NavigateRecordByKey code.
    void navigationRequested(int code);
    // Enter in the quick-search box.
    void searchRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Setup m_setup;
    QWidget* m_window;
    bool m_showingRow = false;
    DataControl* m_dataControl;
    // Made in this order, which is the order of the window's tab chain.
    QComboBox* m_sortBox;
    RecordGrid* m_grid;
    QLineEdit* m_searchBox;
};
