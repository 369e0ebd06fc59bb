#pragma once

#include "CommandGate.h"
#include "DocumentOutput.h"
#include "DocumentRecord.h"
#include "LayoutStore.h"
#include "UnsavedChangesOwner.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DateBox;
class DocumentLineGrid;
class PrintLayout;
class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class StandardMenus;
class QVBoxLayout;
class RecordSet;
struct DocumentKind;
enum class Failure;

// The record window of one invoice or quotation. The opener sets the public
// members ms<Kind>Action ("<Kind>AddNew", "<Kind>Copy", "<Kind>Edit"),
// ms<Kind>InternalUniqueID and ml<Kind>ListHandle (properties by name) and
// shows it; it loads when first shown. The document is edited in place: a new
// or copied document has its header row from the start, lines are written at
// once, and a saved document keeps a snapshot of its lines so that leaving
// without saving puts them back.
//
// This frame holds what both kinds share: bars, header fields and their option
// buttons, customer and salesperson, discount mode and rate, lines, footer and
// figures, the save, close, delete and output commands. Each kind's subclass
// adds its own controls and its own record writes.
class DocumentEditor : public QMainWindow, public UnsavedChangesOwner
{
    Q_OBJECT

public:
    ~DocumentEditor() override;

    const DocumentKind& kind() const { return m_kind; }
    QString action() const;
    QString documentKey() const;

    // Adds the product the picker holds with that quantity; ignored outside the
    // three editing actions.
    void addPickedProduct(int quantity);
    void openProductPicker();

    bool settleUnsavedWork(Settling settling) override;
    void discardUnsavedChanges() override;

    // A menu or tool-bar command by its command text (any case).
    void processMenuCommand(const QString& text);
    void processToolBarCommand(const QString& text);

    // Validates and writes the document; false, with the reason shown, when
    // nothing was saved.
    bool saveDocument();
    // The Save command: saves and goes on editing the saved document; false when nothing was
    // saved.
    bool saveAndStay();

protected:
    using Output = DocumentOutput;
    enum class FilePlace
    {
        AfterExport,
        BeforePreview
    };

    DocumentEditor(const DocumentKind& kind, QWidget* parent);
    // Builds the window; the subclass's constructor calls it, so the hooks below are its own.
    void buildWindow();

    // Hooks of each kind.
    virtual void addOwnFileItems(QMenu* file, FilePlace place) = 0;
    virtual void addOwnTools(QToolBar* bar) = 0;
    // Adds the kind's own controls to the frames built so far.
    virtual void buildOwnParts() = 0;
    virtual void fillOwnChoiceLists() {}
    virtual void setOwnDefaults() {}
    virtual void loadOwnFields(const RecordSet& row) = 0;
    virtual void clearOwnFields() {}
    virtual QString defaultFooter() const = 0;
    virtual QString defaultLayoutName() const = 0;
    // The kind's own boxes: adds its columns to the header and writes it with
    // whatever goes with it. A failure when nothing was saved.
    virtual DbResult<void> storeHeader(DocumentRecord::Header& header) = 0;
    // Deletes the document; a failure when it could not be.
    virtual DbResult<void> deleteRecord() { return record().remove(documentKey()); }
    // The deposit box of a kind that has one.
    virtual QLineEdit* depositBox() const { return nullptr; }
    // A menu or tool-bar command only this kind has; false when it is not one.
    virtual bool processOwnCommand(const QString& lowerText) = 0;
    virtual void layoutChosen() {}
    // Runs when a load has put every field in place, before the figures.
    virtual void loadFinished() {}
    // The customer chosen in the picker, its whole tblCustomer row.
    virtual void customerChosen(const RecordSet& row) { Q_UNUSED(row) }

    // What the subclasses use.
    void setAction(const QString& action);
    void setDocumentKey(const QString& key);
    DocumentRecord record() const { return DocumentRecord(m_kind); }
    void tellOpener(const QString& key);
    QString personKey(QLineEdit* box) const;
    QString loadedId() const { return m_loadedId; }
    void calculateTotal();
    // False when a charge was refused (a message shown) or the total could not be formed.
    bool updateTotalOnChargeChange(bool withMessages);
    QString discountModeCode() const;
    QLabel* buddyLabel(const QString& name, const QString& text, QWidget* buddy);
    static QComboBox* choiceBox(const QString& name, bool editable);
    static QLineEdit* textBox(const QString& name);
    static QPushButton* button(const QString& name, const QString& text, const QString& tip);
    static DateBox* datePicker(const QString& name);
    QPushButton* optionButton(const QString& name, const QString& tip, const QString& category,
                              const QString& option, QWidget* focus);
    QLineEdit* amountBox(const QString& name, const QString& label, bool readOnly);
    void editPrintLayout(LayoutKind layoutKind, QComboBox* names, const QString& defaultName);
    bool isEditing() const;
    void switchToEditMode();
    void bindLines(const QString& key);
    void applyCaptions();
    // A menu item whose command goes through the menu dispatch.
    QAction* addMenuItem(QMenu* menu, const QString& caption, const QString& command);
    QAction* addTool(const QString& caption, const QString& text,
                     QStyle::StandardPixmap icon = QStyle::SP_CustomBase);
    // Asks to save first, saves, sends the document out in the layout of that kind (the
    // document's own by default) and goes on editing the saved document.
    void outputCommand(Output output);
    void outputCommand(Output output, LayoutKind layoutKind);
    // The window closes without asking (after a save or a deletion).
    void closeWithoutQuestion();
    // Runs command when signal of sender comes, as a command of the window (CommandGate) that
    // takes a value typed and not yet handled first, as the menus and the tool bar do: also
    // when no focus has left the box, as when a screen reader presses a button.
    template <typename Sender, typename Signal, typename Command>
    void connectCommand(Sender* sender, Signal signal, Command command)
    {
        CommandGate::connect(sender, signal, this, [this, command] {
            if (commitEntries())
                command();
        });
    }
    // Shows in names the layout's name, or when the layout could not be read, the name the
    // document holds, so that saving keeps it and the document goes out in no other layout.
    static void showLayoutName(QComboBox* names, const PrintLayout& layout, const QString& held);

    StandardMenus* m_menus = nullptr;
    QToolBar* ctbToolBar = nullptr;
    QComboBox* cboPrintLayoutName = nullptr;
    QGridLayout* m_headerGrid = nullptr;
    QVBoxLayout* m_rightFrame = nullptr;
    QGridLayout* m_figures = nullptr;
    QLineEdit* txtID = nullptr;
    DateBox* dtpDate = nullptr;
    DateBox* dtpDue = nullptr;
    QComboBox* cboPaymentMethod = nullptr;
    QComboBox* cboPaymentTerms = nullptr;
    QComboBox* cboShippingMethod = nullptr;
    QComboBox* cboBaseCurrency = nullptr;
    QComboBox* cboReportingCurrency = nullptr;
    QLineEdit* txtSpotRate = nullptr;
    QPushButton* cmdSalesPerson = nullptr;
    QLineEdit* txtSalesPerson = nullptr;
    QPushButton* cmdCustomer = nullptr;
    QLineEdit* txtCustomer = nullptr;
    QComboBox* cboProductDiscountMode = nullptr;
    QLineEdit* txtProductUniversalDiscountRate = nullptr;
    DocumentLineGrid* m_lines = nullptr;
    QPlainTextEdit* txtFooter = nullptr;
    QLineEdit* txtSubTotal = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtFreightCost = nullptr;
    QLineEdit* txtOthers = nullptr;
    QLineEdit* txtDeposit = nullptr;
    QLineEdit* txtTotal = nullptr;
    QLineEdit* txtTotalProfit = nullptr;
    QLabel* lblTotalProfit = nullptr;

    QPushButton* cmdSelectProduct = nullptr;

    // The window loads when it is first shown; one that cannot load its document does not show.
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QByteArray actionProperty() const;
    QByteArray keyProperty() const;
    QByteArray listHandleProperty() const;

    void buildBars();
    QWidget* buildLeftFrame();
    QWidget* buildRightFrame();
    QWidget* buildLinesAndFigures();

    // False when the document's row could not be written or read: the window goes.
    bool formLoad();
    void fitToScreen();
    void fillChoiceLists();
    void fillPrintLayoutNames();
    // The new row, with a copy of the lines of linesOf for a copy.
    bool insertHeader(const QString& linesOf = QString());
    // Checks the input and writes the document; shows its own messages.
    bool writeDocument();
    bool removeDocument();
    // False when the document's row cannot be read (the reason has been shown).
    bool loadRecord(const QString& key, const QString& copyKey);
    void clearForm();
    void refreshOptionLists();
    void openSettings(const QString& category, const QString& option, QWidget* focus);

    // The selected line; none after message 130 when there are no lines or
    // nothingSelectedMessage when none is selected.
    std::optional<int> lineToWorkOn(int nothingSelectedMessage) const;
    void editLine();
    void deleteLine();
    void calculateSubtotalTaxAndProfit();
    // A box whose typed text takes effect when the user leaves it, presses
    // Return or uses a command (WatchTypedEntry): handler runs once for each
    // entry, and returns false when it refused the entry with a message.
    void actOnEntry(QLineEdit* box, std::function<bool()> handler);
    struct EntryBox
    {
        QLineEdit* box;
        std::function<bool()> handler;
    };
    bool runEntry(const EntryBox& entry);
    // Runs the handler of a box whose typed text has not taken effect yet, as
    // leaving the box would; every command runs this first, so that a save
    // sees the lines, figures and dates that the typed values give. False when
    // an entry was refused: the command then stops, the message shown and the
    // user back in the box.
    bool commitEntries();

    void showRateBox(bool shown);
    void discountModeChosen();
    // Gives the lines under linesKey their individual rates as the Product
    // mode does for that action; false when the action changes no line.
    bool applyIndividualRates(const QString& linesKey, const QString& action);
    void setUniversalRateText(const QString& text);
    // The handlers of typed values: false when the value was refused.
    bool universalRateChanged();
    // Terms typed (check), or an entry Qt matched on leaving the box or a
    // step with Up or Down; the due date follows them only for another
    // number of days.
    bool paymentTermsChanged(bool check);
    // Terms that are no days give way to the default terms, with message 159; false then.
    bool checkPaymentTerms();
    // The due date becomes the date the terms shown give after the order date.
    void followTerms();
    void currencyChosen();
    bool spotRateChanged();
    void choosePerson(QLineEdit* box, bool customer);
    void chooseCustomer();
    void chooseSalesPerson();
    void showHistory(bool customer);

    // Typing starts in the first box that takes it, its text selected so that what is typed
    // replaces it: the proposed number of a new document, opened or started by Save and New.
    void focusFirstEntryBox();
    void saveAndClose();
    void saveAndNew();
    bool discardChanges();
    bool confirmSaveBeforeClosing();
    // What the window shows and the document's lines now count as unchanged: once loaded
    // and after each save.
    void keepAsUnchanged();
    // A copy not yet saved, or boxes or lines other than they were kept (lines that cannot
    // be read count as changed).
    bool hasUnsavedChanges() const;
    void deleteCurrent();
    void menuTriggered(const QString& text);
    void printLayoutChosen();
    // "invoice", and "items of the invoice", as failures name them.
    QString kindWord() const;
    QString itemsWord() const;
    // Shows the failure with the database's reason.
    void reportFailure(Failure failure, const QString& subject, const DbFailure& dbFailure) const;

    const DocumentKind& m_kind;
    bool m_loaded = false;
    bool m_loading = false;
    // The window is on its way out, saved, deleted or discarded: it asks
    // nothing more and writes nothing more.
    bool m_closing = false;
    QString m_loadedId;
    QString m_loadedMode;
    double m_loadedRate = 0;
    // The terms the due date last followed. A due date set by hand stays until
    // the user changes the order date or the terms.
    QString m_followedTerms;
    std::shared_ptr<PrintLayout> m_layout;
    // The name of the layout the document holds, or was given as a new one.
    QString m_layoutHeld;
    QPointer<QWidget> m_picker;
    std::vector<EntryBox> m_entryBoxes;
    ControlValues m_unchangedValues;
    QStringList m_unchangedLines;
};
