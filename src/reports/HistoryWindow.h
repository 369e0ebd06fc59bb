#pragma once

#include "HistoryDefinition.h"

#include <QDialog>
#include <QString>

class DataControl;
class QComboBox;
class QLabel;
class QTableView;
class QToolBar;

// The frame of the two history windows: the documents of one customer,
// salesperson or product in a grid sorted as the user chooses, with commands
// to open, preview and print the selected document and to preview and print
// the entity's history report. Its opener creates it by name and sets the
// public members msDataSource (the kind: "Customer", "SalesPerson",
// "Salesperson" or "Product"), msRetrievalMode ("InternalUniqueId"),
// msIdentificationID (the entity's key) and msSelectedItemName (the name the
// title shows) as properties before showing it modal. A kind the window does
// not list shows message 903 and the window is not shown. The member
// msCurrentProductInternalUniqueID holds the key of the document in the
// current row; an editor opened from here writes into it the key of the
// document it saved, or "" for one it deleted.
class HistoryWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HistoryWindow(HistoryDefinition definition, QWidget* parent = nullptr);

    const HistoryDefinition& definition() const { return m_definition; }

    // Reads the members and lists the documents, once; false after message
    // 903 when the kind is none the window lists.
    bool loadHistory();
    int exec() override;
    void setVisible(bool visible) override;

    DataControl* dataControl() const { return m_rows; }
    QTableView* grid() const { return m_grid; }
    QComboBox* sortBox() const { return cboSortOrder; }
    QToolBar* toolBar() const { return ctbToolBar; }
    QString titleText() const;

    // The tool-bar commands by their text in any case.
    void processToolBarCommand(const QString& command);
    void openSelectedDocument();
    void previewSelectedDocument();
    void printSelectedDocument();
    void printHistoryReport(bool preview);
    // Widths and captions of the columns for the window's kind.
    void formatHistoryGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Load
    {
        NotYet,
        Loaded,
        Refused
    };

    void buildWindow();
    bool bindDocuments();
    void sortDocuments();
    void syncSelectedHistoryRow(int row);
    // The row the user selected; -1 after the kind's message when the list
    // is empty or no row is selected.
    int selectedRow(int noRowMessage) const;
    int column(const QString& field) const;
    // Previews (modal) or prints at once the document of the selected row.
    void outputSelectedDocument(bool preview);
    bool isEditorOpen(const QString& key) const;
    QString member(const char* name) const;

    HistoryDefinition m_definition;
    const HistoryDefinition::Kind* m_kind = nullptr;
    int m_kindIndex = -1;
    Load m_load = Load::NotYet;
    bool m_syncing = false;

    QToolBar* ctbToolBar = nullptr;
    QComboBox* cboSortOrder = nullptr;
    QLabel* lblInvoiceListTitle = nullptr;
    QTableView* m_grid = nullptr;
    DataControl* m_rows = nullptr;
};
