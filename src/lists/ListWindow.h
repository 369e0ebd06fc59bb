#pragma once

#include "ListDefinition.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

class DataControl;
class ListCommandDispatcher;
class NavigationBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class RecordGridPanel;
class StateButton;

// The frame the six list windows share: a grid of one business table with a
// sort choice and direction, a quick search, views, a title and count, the
// navigation bar and the command bars. Record and search windows reach a list
// by its handle and then its members by name: the current-key member (a
// dynamic property named as the list's definition says) and the data control
// (a child object named adoInvoiceList, adoCustomerList, ...).
class ListWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit ListWindow(ListDefinition definition, QWidget* parent = nullptr);
    ~ListWindow() override;

    const ListDefinition& definition() const { return m_definition; }
    int handle() const { return m_handle; }
    DataControl* dataControl() const { return m_dataControl; }
    QTableView* grid() const { return m_grid; }
    QComboBox* sortBox() const { return m_sortBox; }
    QLineEdit* searchBox() const { return m_searchBox; }
    NavigationBar* navigationBar() const { return m_navigation; }
    ListCommandDispatcher* commands() const { return m_commands; }

    QString currentKey() const;
    void setCurrentKey(const QString& key);
    QString currentView() const { return m_currentView; }
    QString listStatus() const { return m_listStatus; }
    QString sortDirection() const { return m_sortDirection; }
    // The title and the count text that the last formatting wrote.
    QString titleText() const;
    QString countText() const;
    // The rows as a failure to read them names them: "customer list".
    QString rowsWords() const;
    // The selected row as a failure to read it names it: "selected customer".
    QString selectedRecordWords() const;
    // The name of the picture the sort arrow shows ("AscendingInvoiceList", ...).
    QString sortArrowPicture() const { return m_sortArrowPicture; }

    // The re-sort that every change of rows ends with: sorts by the chosen
    // field and direction, makes the remembered record current again (the
    // first row when it is gone) and formats the grid.
    void reSort();
    // A click on the sort arrow.
    void toggleSortDirection();
    // Enter in the quick-search box.
    void quickSearch();
    // The window became the active window after another window of ours:
    // reads the rows again and finds the remembered record.
    void activateList();
    void formatListGrid(const QString& status);
    // A view command: the view becomes the list's view and status.
    void changeView(const QString& view);
    void showListView(const QString& view);
    void processAdvancedSearchCommand();
    void processClearSearchResultsCommand();
    void processOpenArchiveCommand();
    void processCloseArchiveCommand();
    // "view ... list" for another list: this list's place is kept for the next.
    void switchList(const QString& command);

    // A part of the window disabled around a command (a bar, the grid) takes the focus
    // with it; once no part is disabled, the focus is back where the user left it.
    void disablePart(QWidget* part);
    void enablePart(QWidget* part);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void loadList();
    bool bindRows(const QString& order);
    // The rows of the current view, without a search: the list leaves the search state.
    bool bindViewRows();
    bool bindSearch(const QString& text);
    void reportListFailure();
    // Shows the rows a search found, so that trouble met reading them is told as the
    // search's: that some rows could not be read, and the file's trouble.
    void tellSearchTrouble();
    void paintGridBackground();
    // The count text of the title that the last formatting chose, once the rows are counted.
    void writeCountText();
    void syncCurrentRecord(int row);
    void runRowOperation(const QString& operation);
    bool sortsAscending() const;
    // The sort arrow's picture and name after the sort direction.
    void showSortDirection();
    QString sortField() const;
    // The control the user last put the focus on (a click, Tab, an access key); not
    // where the window's activation or a disabled part moved it.
    void followUserFocus();
    // The focus back on that control, the quick search's text selected to be typed over;
    // nothing while the control is disabled.
    void restoreFocus();
    // A screen reader told again where the focus is, once the rows have been read anew.
    void tellFocus();

    ListDefinition m_definition;
    int m_handle = 0;
    QString m_currentView;
    QString m_listStatus;
    QString m_sortDirection = QStringLiteral("Asc");
    QString m_sortArrowPicture;
    const ListDefinition::Title* m_countTitle = nullptr;
    bool m_activatedBefore = false;
    bool m_otherWindowActivated = false;
    // Another window of ours (a record window, a dialog, a message box) took the
    // activation from this one.
    bool m_leftForOwnWindow = false;
    QPointer<QWidget> m_userFocus;
    QList<QPointer<QWidget>> m_disabledParts;

    RecordGridPanel* m_panel = nullptr;
    DataControl* m_dataControl = nullptr;
    QTableView* m_grid = nullptr;
    QComboBox* m_sortBox = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_countPanel = nullptr;
    StateButton* m_sortArrow = nullptr;
    NavigationBar* m_navigation = nullptr;
    ListCommandDispatcher* m_commands = nullptr;
};
