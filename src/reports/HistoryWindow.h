#pragma once

#include "HistoryDefinition.h"
#include "SelectedItemWindow.h"

#include <QString>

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
class HistoryWindow : public SelectedItemWindow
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

    void processToolBarCommand(const QString& command) override;
    void openSelectedDocument();
    void previewSelectedDocument();
    void printSelectedDocument();
    void printHistoryReport(bool preview);
    // Widths and captions of the columns for the window's kind.
    void formatHistoryGrid();

protected:
    void openSelected() override { openSelectedDocument(); }
    void sortRows() override;
    void formatGrid() override { formatHistoryGrid(); }

private:
    enum class Load
    {
        NotYet,
        Loaded,
        Refused
    };

    static Setup frame(const HistoryDefinition& definition);
    bool bindDocuments();
    // Previews (modal) or prints at once the document of the selected row.
    void outputSelectedDocument(bool preview);
    bool isEditorOpen(const QString& key) const;

    HistoryDefinition m_definition;
    const HistoryDefinition::Kind* m_kind = nullptr;
    int m_kindIndex = -1;
    Load m_load = Load::NotYet;
};
