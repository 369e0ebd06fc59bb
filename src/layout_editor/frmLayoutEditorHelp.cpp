#include "frmLayoutEditorHelp.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmLayoutEditorHelp::frmLayoutEditorHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLayoutEditorHelp"));
    setWindowTitle(QStringLiteral("Layout Editor Help"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    static const std::pair<const char*, const char*> notes[] = {
        {"How to select an object?",
         "Click the object on the page, or choose its name in the Object list."},
        {"How to move an object?",
         "Drag it with the mouse, press the arrow keys, or type its position in X and Y and "
         "press Enter. Objects snap to the grid and keep inside their band's margins."},
        {"How to add or delete an object?",
         "Delete Object hides the selected object; Add Object lists the hidden objects so that "
         "you can show them again."},
        {"How to reverse to the last saved layout?",
         "Click Reset the Layout to the Last Saved One: every change since the last save is "
         "dropped."},
        {"How to use Company Address saved in Options?",
         "Click Use Default Company Address to fill the company name, address, phone, web, VAT "
         "number and logo from the settings."},
        {"How to handle the layout panel's dimension?",
         "Use the button at a band's top left corner to close or open it, and the arrows at its "
         "top right to make it higher or lower by one grid step."},
        {"How to save a new layout?",
         "Type a new name in the Layout name box and click Save Layout: the layout is saved under "
         "the new name and the old one stays as it was last saved."}};
    auto* layout = new QVBoxLayout(this);
    for (const auto& [title, text] : notes) {
        auto* box = new QGroupBox(QLatin1String(title), this);
        auto* label = new QLabel(QLatin1String(text), box);
        label->setWordWrap(true);
        auto* inner = new QVBoxLayout(box);
        inner->addWidget(label);
        layout->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setFixedWidth(480);
}
