#pragma once

#include "LayoutCanvas.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <array>
#include <memory>

class LayoutBandWidget;
class PrintLayout;
class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QToolBar;
class QWidget;

// The layout editor: one print layout of one document kind on a page of four
// bands, edited on a working copy (LayoutCanvas) until "Save Layout". The opener
// sets the six properties below, then shows the window modal; it loads when it
// is first shown (or by load()).
class frmLayoutEditor : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString mconLayoutTableConnection MEMBER mconLayoutTableConnection)
    Q_PROPERTY(QString msLayoutTableName MEMBER msLayoutTableName)
    Q_PROPERTY(QString msLayoutBufferTableName MEMBER msLayoutBufferTableName)
    Q_PROPERTY(QString msLayoutType MEMBER msLayoutType)
    Q_PROPERTY(QString msPrintLayoutName MEMBER msPrintLayoutName)
    Q_PROPERTY(QString msDefautPrintLayoutName MEMBER msDefautPrintLayoutName)

public:
    explicit frmLayoutEditor(QWidget* parent = nullptr);
    ~frmLayoutEditor() override;

    // Connection name of the settings database.
    QString mconLayoutTableConnection;
    QString msLayoutTableName;
    QString msLayoutBufferTableName;
    // "invoice", "quotation", "po" or "deliverynote" (any case).
    QString msLayoutType;
    QString msPrintLayoutName;
    QString msDefautPrintLayoutName;
    // The layout being edited: the object the kind's cache holds.
    std::shared_ptr<PrintLayout> mclsPrintLayout;

    // Opens msPrintLayoutName (or the default layout) onto the canvas.
    void load();
    const LayoutCanvas& canvas() const { return m_canvas; }

    // Runs a command of either tool bar by its text, any case.
    void runCommand(const QString& command);
    // Shows a hidden object again and selects it (the field chooser's "add").
    void AddInvisibleLayoutControlToLayout(const QString& sHighlightedControlTag);
    // The display names of the visible or hidden objects, sorted.
    QStringList ListLayoutObjects(bool visible) const;
    // Selects the object of that name as a press on it does.
    void selectObject(const QString& tag);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBars();
    QAction* addCommand(QToolBar* bar, const QString& text, const QString& glyph,
                        bool checkable = false);
    // A tool-bar command by its lower-case text; `down` is a toggle's new state.
    void runCommand(const QString& command, bool down);
    void buildPage();
    void arrangeBands();
    void fillControlNameList();
    void refreshToolBarState();
    void refreshCanvas();
    // Shows the message an edit calls for; true when the canvas changed.
    bool report(LayoutCanvas::Outcome outcome);

    void onElementDropped(const QString& tag, const QPointF& topLeft);
    // A key on a band acts on the selected object; an arrow key's move is
    // heard on that band.
    void onKeyPressed(LayoutBandWidget* band, QKeyCombination key, const QString& text);
    void onElementDoubleClicked(const QString& tag);
    void onControlNameChosen(int index);
    // Shows the object selected, leaving the focus where it is.
    void chooseObject(const QString& tag);
    // The focus to the band of the selected object, where keys act on it.
    void goToSelectedObject();
    // Letters typed into the closed object list choose the first entry that
    // begins with them, as one name while they come close together.
    bool chooseByTypedName(QKeyEvent* key);
    void onPaperSizeChosen(int index);
    void applyCoordinateBox(LayoutCanvas::Coordinate box, QLineEdit* edit);
    // A label's or data field's text; a box has none.
    static bool hasEditableText(const CanvasElement& e);
    // Edits the object's text starting from `initial`; a data field's
    // placeholder refuses with a message.
    void editText(const CanvasElement& e, const QString& initial, bool replaceAll);
    void beginTextEdit(const QString& initial, bool replaceAll);
    void finishTextEdit();
    void cancelTextEdit();
    void saveLayout();
    void resetLayout();
    void chooseFontColor();
    void loadLogoPicture();
    void openFieldChooser();

    LayoutCanvas m_canvas;
    bool m_loaded = false;

    QToolBar* ctbToolBar = nullptr;
    QToolBar* ctbCoordinateToolBar = nullptr;
    QComboBox* cboPaperSize = nullptr;
    QComboBox* cboFont = nullptr;
    QComboBox* cboFontSize = nullptr;
    QLineEdit* textLayoutName = nullptr;
    QComboBox* cboControlName = nullptr;
    QLineEdit* txtXCo = nullptr;
    QLineEdit* txtYCo = nullptr;
    QLineEdit* txtWidth = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLineEdit* txtObjectText = nullptr;
    QWidget* m_page = nullptr;
    std::array<LayoutBandWidget*, LayoutCanvas::BandCount> m_bands{};
    QHash<QString, QAction*> m_commands; // lower-case text -> action
    // The buttons are being set to show the selected object, not pressed.
    bool m_showingState = false;
    // The name being typed into the object list, and since its last letter.
    QString m_typedName;
    QElapsedTimer m_sinceTypedName;
};
