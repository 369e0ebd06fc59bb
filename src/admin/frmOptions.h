#pragma once

#include "LayoutDeletionQueue.h"
#include "OptionsFormValues.h"

#include <QDialog>
#include <QList>
#include <QMap>

#include <functional>

class OptionsLayoutKind;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The settings dialog: company information, general behaviour, default
// input with the payment, terms and shipping lists, currencies, print
// layouts and footers. List, currency and layout-deletion edits stay pending
// until OK or Apply saves them; the logo is written at once.
class frmOptions : public QDialog
{
    Q_OBJECT
    // The tab to show: "CompanyInformation", "General", "DefaultInput",
    // "CurrencySettings" or "Print" (any case); anything else shows the first.
    Q_PROPERTY(QString msOptionCategory READ optionCategory WRITE setOptionCategory)
    // The setting of that tab whose label is shown in red ("TaxRate", ...).
    Q_PROPERTY(QString msDefaultInputOptionName READ defaultInputOptionName WRITE
                   setDefaultInputOptionName)

public:
    explicit frmOptions(QWidget* parent = nullptr);

    QString optionCategory() const { return m_optionCategory; }
    void setOptionCategory(const QString& category);
    QString defaultInputOptionName() const { return m_defaultInputOptionName; }
    void setDefaultInputOptionName(const QString& name);

    // Fills every control from the settings row, the choice lists, the
    // currency list and the layout tables.
    void LoadOptionsIntoForm();
    // What the controls hold, as OptionsValidator and OptionsSaver take it.
    OptionsFormValues formValues() const;
    // Checks the entries; shows the first failing check's message and puts
    // the focus on its box.
    bool ValidateOptions();
    // Saves everything; shows what failed. True when all was saved.
    bool SaveOptions();

    const LayoutDeletionQueue& layoutDeletionQueue() const { return m_layoutDeletions; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A rectangle given in twips, in pixels of this window.
    QRect place(int left, int top, int width, int height) const;
    void buildCompanyPage(QWidget* frame);
    void buildGeneralPage(QWidget* frame);
    void buildDefaultInputPage(QWidget* frame);
    void buildCurrencyPage(QWidget* frame);
    void buildPrintPage(QWidget* frame);
    // Where a choice list and its commands stand on the Default Input tab, in twips.
    struct ChoiceListPlace
    {
        int left;
        int labelTop;
        int listTop;
        int listHeight;
        int deleteTop;
        int addTop;
        int addButtonTop;
    };
    void buildChoiceList(QWidget* frame, const ChoiceListPlace& at, const QString& kind,
                         const QString& caption, const QString& deleteCaption);
    void limitTyping();
    void showOptionLabels();
    // Boxes whose Add button takes what they hold (a list entry, a currency): Enter
    // in one of them presses that button, or OK when the box holds nothing typed.
    void addsWith(const QList<QLineEdit*>& boxes, QPushButton* button, std::function<bool()> add);
    // What is typed for a list or a currency is added as its Add button adds it
    // before OK or Apply saves, never dropped; false when an addition was refused.
    bool addTypedEntries();

    void cmdOK_Click();
    void cmdApply_Click();
    // The additions: false, after saying why, when nothing was added.
    bool addListEntry(QListWidget* list, QLineEdit* box, int emptyMessage);
    bool addPaymentTerms();
    void deleteListEntry(QListWidget* list, int noSelectionMessage);
    bool addCurrency();
    void deleteCurrency();
    void queueLayoutDeletion(const OptionsLayoutKind& kind);
    void editLayout(const OptionsLayoutKind& kind);
    void loadCompanyLogo();
    void clearCompanyLogo();
    // The logo written shown, or why none was written.
    void showWrittenLogo(const QImage& written, const QString& error);
    void showFailure(const QString& text);

    QTabWidget* tbsOptions = nullptr;
    QLabel* imgCompanyDisplayLogo = nullptr;
    QListWidget* lstPaymentMethod = nullptr;
    QListWidget* lstPaymentTerms = nullptr;
    QListWidget* lstShippingMethod = nullptr;
    QComboBox* cboBaseCurrency = nullptr;
    QComboBox* cboReportingCurrency = nullptr;
    QComboBox* cboDeleteCurrency = nullptr;
    QLineEdit* txtCurrencyCountry = nullptr;
    QLineEdit* txtCurrencyName = nullptr;
    QLineEdit* txtCurrencyCode = nullptr;
    QLineEdit* txtCurrencySymbol = nullptr;

    // tblOptions field -> the line edit, combo box or multi-line box showing it.
    QMap<QString, QWidget*> m_fieldControls;
    double m_scale = 1.0;
    // The labels that an opener can have shown in red, by object name.
    QMap<QString, QLabel*> m_optionLabels;
    // The boxes beside an Add button, with what adds their text.
    struct Addition
    {
        QList<QLineEdit*> boxes;
        QPushButton* button = nullptr;
        std::function<bool()> add;
    };
    QList<Addition> m_additions;
    QPushButton* cmdOK = nullptr;
    QString m_optionCategory;
    QString m_defaultInputOptionName;
    LayoutDeletionQueue m_layoutDeletions;
};
