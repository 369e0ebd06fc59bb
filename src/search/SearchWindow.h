#pragma once

#include "SearchCriteria.h"
#include "SearchDefinition.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <utility>

class DateBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The frame of the six search windows: a modal window of criteria with the
// buttons Search, Clear All and Close. Search builds the query of the
// window's definition and hands it to the opener: the window whose handle the
// opener left in the definition's handle member, reached by handle and then
// by the name of its data control, so that a list and a picker alike can open
// the window. Places and sizes are in twips.
class SearchWindow : public QDialog
{
    Q_OBJECT
public:
    const SearchDefinition& definition() const { return m_definition; }

    // What the controls hold now, by control name, as the query builder reads it.
    SearchCriteria criteria() const;

    // The button Search: a refused search tells the user why and leaves the
    // window open with its criteria; a search the opener has taken closes it.
    void search();
    // The button Clear All: empties the boxes, shows the prompt in the choice
    // boxes and sets the dates to today; a window with further criteria
    // resets those as well.
    virtual void clearSearchCriteria();

    // The dynamic property in which a person box keeps the picked record's key.
    static const char* keyProperty() { return "Tag"; }

    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    SearchWindow(SearchDefinition definition, const QSize& sizeTwips, QWidget* parent);

    // A picker of people for a person box and the record it names.
    struct PersonPicker
    {
        QString window;
        QString actionMember;
        QString action;
        QString keyMember;
        QString table;
        QString keyField;
    };
    static PersonPicker personPicker(const QString& kind);
    // Shows the picker; the person chosen fills the box with name and key. A
    // cancelled picker keeps an earlier choice, its name read again.
    void pickPerson(QLineEdit* box, const PersonPicker& picker);
    // Empties a person box and its key.
    static void clearPerson(QLineEdit* box);

    QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& caption,
                        const QRect& twips);
    QLabel* addLabel(QWidget* parent, const QString& text, const QRect& twips);
    // The controls below take the label as buddy, or, when the label has its
    // buddy already (the comparison of a row), are named after it.

    // A one-line box.
    QLineEdit* addTextBox(QWidget* parent, const QString& name, QLabel* label, const QRect& twips);
    // A box of the user-visible IDs, whose text shows in dark green.
    QLineEdit* addIdBox(QWidget* parent, const QString& name, QLabel* label, const QRect& twips);
    // A box that shows a picked person; the user cannot type into it.
    QLineEdit* addPersonBox(QWidget* parent, const QString& name, const QString& accessibleName,
                            const QRect& twips);
    // A pick-only list of comparisons, named "<label> comparison".
    QComboBox* addOperatorBox(QWidget* parent, const QString& name, QLabel* label,
                              const QRect& twips);
    // An editable box with a list of choices.
    QComboBox* addChoiceBox(QWidget* parent, const QString& name, QLabel* label,
                            const QRect& twips);
    DateBox* addDatePicker(QWidget* parent, const QString& name, QLabel* label, const QRect& twips);
    QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& text,
                           const QRect& twips);
    QPushButton* addButton(QWidget* parent, const QString& name, const QString& text,
                           const QRect& twips);
    // Search, Clear All and Close in a row at that top.
    void addSearchButtons(int top);

    // A run of labelled rows, one every `step` twips from `top`: the label,
    // for compared rows its comparison (615 twips wide), then the box.
    struct Row
    {
        QString label;
        QString box;
        QString comparison = QString();
    };
    struct RowPlaces
    {
        int top;
        int step;
        int labelLeft;
        int labelWidth;
        int boxLeft;
        int boxWidth;
        int height;
        int comparisonLeft = 0;
        // The box's own height where it differs from the label's.
        int boxHeight = 0;
    };
    // One-line boxes, kept in m_textBoxes; comparisons go to m_comparisons.
    void addTextRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places);
    // The same with boxes of user-visible IDs.
    void addIdRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places);
    // Choice boxes, kept in m_choices.
    void addChoiceRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places);
    // Date pickers after their comparisons, kept in m_dates.
    void addDateRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places);
    // The seven rows of an address, boxes named txt<prefix>Address1 ...
    // txt<prefix>PostalCode; returns the top below them.
    int addAddressRows(QWidget* parent, const QString& prefix, const QString& postalCodeLabel,
                       const RowPlaces& places);
    // The salutation label and its choice box, filled and empty.
    void addSalutionRow(QWidget* parent, const QRect& labelTwips, const QRect& boxTwips);
    // Every box takes 50 characters at most; the boxes named take their own.
    void limitLengths(std::initializer_list<std::pair<const char*, int>> own = {});

    // What Clear All empties, shows the prompt in and sets to today.
    QList<QLineEdit*> m_textBoxes;
    QList<QComboBox*> m_choices;
    QList<DateBox*> m_dates;
    QList<QComboBox*> m_comparisons;

    // Fills an operator box from the choice list of comparisons, the first selected.
    static void fillOperatorBox(QComboBox* box);
    // Fills a choice box from a choice-list category, its items sorted.
    static void fillChoiceBox(QComboBox* box, const QString& category);
    static void sortItems(QComboBox* box);
    // Shows the choice prompt in an editable box.
    static void showPrompt(QComboBox* box);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static void nameAfter(QWidget* control, QLabel* label);
    template <typename Box>
    void addRows(QWidget* parent, const QList<Row>& rows, const RowPlaces& places,
                 Box* (SearchWindow::*addBox)(QWidget*, const QString&, QLabel*, const QRect&),
                 QList<Box*>& kept);
    void reportRefusedSearch(const QString& reason);

    SearchDefinition m_definition;
};
