#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

// The list windows' navigation bar: a column of large buttons, one per list,
// in numbered groups. A click reports the item's group and number, and the
// window reads the item's text back to know where to go.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    void addItem(int group, int number, const QString& text, const QColor& colour);
    // "" when the bar has no such item.
    QString itemText(int group, int number) const;
    // Marks the item that stands for the window the bar belongs to.
    void setCurrentItem(const QString& text);
    // The button of an item, for keyboard and accessibility clients; nullptr when none.
    QAbstractButton* itemButton(const QString& text) const;

signals:
    void itemClicked(int group, int number);

private:
    struct Item
    {
        int group;
        int number;
        QString text;
        QAbstractButton* button;
    };
    QList<Item> m_items;
    QVBoxLayout* m_layout;
};
