/*
 * A dialog listing the editor's hidden objects by display name, filled once at construction
 * through the editor's ListLayoutObjects(false). Add, or a double-click on an entry, maps the
 * chosen display name back to an object name and has the editor show that object again. The entry
 * is then removed from the list, and the dialog stays open until Close accepts it.
 */
#include "frmFieldChooser.h"

#include "ControlPartNames.h"
#include "LayoutStore.h"
#include "Messages.h"
#include "frmLayoutEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmFieldChooser::frmFieldChooser(frmLayoutEditor* editor) : QDialog(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("frmFieldChooser"));
    setWindowTitle(QStringLiteral("Choose a data field to add to the layout"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* label = new QLabel(QStringLiteral("&Hidden objects:"), this);
    lstInvisibleLayoutControl = new QListWidget(this);
    lstInvisibleLayoutControl->setObjectName(QStringLiteral("lstInvisibleLayoutControl"));
    lstInvisibleLayoutControl->setSortingEnabled(true);
    // The list is never refilled from the editor afterwards; it only shrinks as entries are added
    // to the layout.
    lstInvisibleLayoutControl->addItems(editor->ListLayoutObjects(false));
    label->setBuddy(lstInvisibleLayoutControl);
    // A list does not take its name from its label.
    lstInvisibleLayoutControl->setAccessibleName(QStringLiteral("Hidden objects"));
    cmdAddField = new QPushButton(QStringLiteral("&Add Ojbect"), this);
    cmdAddField->setObjectName(QStringLiteral("cmdAddField"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdAddField->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddField);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lstInvisibleLayoutControl);
    layout->addLayout(buttons);
    setFixedSize(360, 320);

    connect(cmdAddField, &QPushButton::clicked, this, &frmFieldChooser::addChosenObject);
    connect(lstInvisibleLayoutControl, &QListWidget::itemDoubleClicked, this,
            &frmFieldChooser::addChosenObject);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    NameControlsByCaptions(this);
}

void frmFieldChooser::addChosenObject()
{
    QListWidgetItem* item = lstInvisibleLayoutControl->currentItem();
    // A list can have a current row that is not selected; that case counts as nothing chosen, and
    // message 1201 is shown.
    if (!item || !item->isSelected()) {
        ShowMessage(1201);
        return;
    }
    const QString name = GetLayoutObjectNameFromDisplayName(item->text());
    // A display name that maps to no object name is ignored without a message, and the entry stays
    // in the list.
    if (name.isEmpty())
        return;
    m_editor->AddInvisibleLayoutControlToLayout(name);
    // takeItem only detaches the item from the list, so it is deleted here.
    delete lstInvisibleLayoutControl->takeItem(lstInvisibleLayoutControl->row(item));
}
