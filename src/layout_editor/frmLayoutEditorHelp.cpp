/*
 * Builds a help dialog of question-and-answer notes. Each note becomes a group box titled with the
 * question, holding a wrapped, focusable label with the answer. The boxes stack on one page inside
 * a scroll area, above a single Close button that accepts the dialog. The dialog's size is fixed
 * once in the constructor, from the page's wrapped height and the screen the dialog opens on.
 */
#include "frmLayoutEditorHelp.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wide enough that most notes take one or two lines.
constexpr int kWidth = 640;
// Room for the title bar and frame that the window system adds.
constexpr int kFrameAllowance = 48;

} // namespace

frmLayoutEditorHelp::frmLayoutEditorHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLayoutEditorHelp"));
    setWindowTitle(QStringLiteral("Layout Editor Help"));
    // Clears only the context-help button flag and keeps the rest of the window's flags.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // One pair per note: the question, then the answer, in display order. Both are read as Latin-1
    // text through QLatin1String.
    static const std::pair<const char*, const char*> notes[] = {
        {"How to select an object?",
         "Click the object on the page, or choose its name in the Object list (Alt+O): Down, Up "
         "or typing the name chooses it and shows it selected. Enter then goes to the object, "
         "where the arrow keys move it and typing, F2 or Ctrl+A edits its text."},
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
         "top right to make it higher or lower by one grid step. Tab reaches them after the band; "
         "Space or Enter presses them."},
        {"How to save a new layout?",
         "Type a new name in the Layout name box and click Save Layout: the layout is saved under "
         "the new name and the old one stays as it was last saved."}};
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    // Zero margins let the boxes take the full width that the scroll area gives the page.
    pageLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* first = nullptr;
    for (const auto& [title, text] : notes) {
        auto* box = new QGroupBox(QLatin1String(title), page);
        auto* label = new QLabel(QLatin1String(text), box);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Each answer is a Tab stop, read with its question by a screen reader.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
        auto* inner = new QVBoxLayout(box);
        inner->addWidget(label);
        pageLayout->addWidget(box);
        // Remembers the first answer so that the dialog can open with focus on it.
        if (!first)
            first = label;
    }
    // Any spare height gathers below the last note instead of spreading the boxes apart.
    pageLayout->addStretch();
    // Every note keeps the lines it needs; a screen too low for all of them
    // scrolls them instead of cutting them.
    auto* notesArea = new QScrollArea(this);
    notesArea->setObjectName(QStringLiteral("scrNotes"));
    notesArea->setAccessibleName(QStringLiteral("Help notes"));
    // The scroll area itself takes no focus, so Tab moves only between the answer labels and the
    // Close button.
    notesArea->setFocusPolicy(Qt::NoFocus);
    notesArea->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar and a resizable widget, the page is always as wide as the view and
    // scrolls only vertically. The labels wrap to that width.
    notesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notesArea->setWidgetResizable(true);
    notesArea->setWidget(page);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notesArea, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    // The Close button has the accept role, so choosing it closes the dialog through accept().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    first->setFocus();

    // Without a parent, the primary screen decides the size.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const int width = std::min(kWidth, available.width());
    const QMargins margins = layout->contentsMargins();
    // The height the whole layout needs at the chosen width: its top and bottom margins, the notes
    // page at the inner width, one spacing and the button row.
    const int whole = margins.top() +
                      pageLayout->totalHeightForWidth(width - margins.left() - margins.right()) +
                      layout->spacing() + buttons->sizeHint().height() + margins.bottom();
    // Example: with 1920x1040 available, the width is 640. If the notes need 900 pixels in all,
    // the dialog is 900 high. With only 700 available, it is 652 high and the notes scroll.
    setFixedSize(width, std::min(whole, available.height() - kFrameAllowance));
}
