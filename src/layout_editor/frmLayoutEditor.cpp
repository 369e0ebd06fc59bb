/*
 * The layout editor window: two tool bars of commands and boxes above a scrolling page of four
 * band widgets, all working on one LayoutCanvas. On first show it reads the layout into
 * mclsPrintLayout, loads the canvas from it and sizes itself to the page. Each command, key, drop
 * or typed value calls a canvas edit and passes its Outcome to report for a message. It then
 * refreshes the band widgets and the tool bar state from the canvas. Captions are edited in a
 * single floating line box placed over the selected element and applied when editing finishes.
 * Saving goes through LayoutSaver, whose result replaces the name and layout the editor works on.
 */
#include "frmLayoutEditor.h"

#include "AppGlobals.h"
#include "ChoiceBoxes.h"
#include "ControlFillers.h"
#include "ControlPartNames.h"
#include "FailureReporter.h"
#include "LayoutBandWidget.h"
#include "LayoutSaver.h"
#include "LayoutStore.h"
#include "MessageService.h"
#include "Messages.h"
#include "ModalBoxes.h"
#include "PictureFile.h"
#include "PrintLayout.h"
#include "Twips.h"
#include "frmFieldChooser.h"
#include "frmLayoutEditorHelp.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Letters typed into the object list this close together make one name: room
// for a user who hears each letter from a screen reader before the next.
constexpr qint64 kTypedNameInterval = 1000;

// Left of every band and room around the page, in twips.
constexpr int kBandLeft = 48;
constexpr int kPageExtraHeight = 480;

// Draws the glyph in bold, centred on a transparent 24 by 24 pixmap. A glyph of two or more
// characters, such as "W+" or "Co", uses 11-pixel type instead of 16 so that it fits. An empty
// glyph gives a blank icon.
QIcon glyphIcon(const QString& glyph, const QColor& color = Qt::black)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = p.font();
    font.setPixelSize(glyph.size() > 1 ? 11 : 16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(color);
    p.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// Packs the colour with red in the low byte, green in the next and blue above: pure red gives 255,
// and pure blue gives 0xFF0000 (16711680).
qint32 rgbValue(const QColor& c)
{
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Reverse of rgbValue. Bits above the third byte are dropped, so 0x01FF0000 still reads as pure
// blue.
QColor colorOf(qint32 rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Adds a caption label and a line box to the bar. The label is the box's buddy, so the caption's &
// key moves into the box. The spoken name is set on its own because the caption carries an &
// marker and padding spaces. The box is 555 twips wide in pixels, plus 8.
QLineEdit* coordinateBox(QToolBar* bar, const QString& name, const QString& caption,
                         const QString& spoken)
{
    auto* label = new QLabel(caption, bar);
    auto* box = new QLineEdit(bar);
    box->setObjectName(name);
    box->setAccessibleName(spoken);
    box->setFixedWidth(Twips::toPixels(555) + 8);
    box->setBackgroundRole(QPalette::Button);
    label->setBuddy(box);
    bar->addWidget(label);
    bar->addWidget(box);
    return box;
}

} // namespace

// Builds the widgets only. The layout is read in load on the first show, so fields such as
// msPrintLayoutName and msLayoutType set after construction are in place when it is read.
frmLayoutEditor::frmLayoutEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLayoutEditor"));
    setWindowTitle(QStringLiteral("Layout Editor"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBars();
    layout->addWidget(ctbToolBar);
    layout->addWidget(ctbCoordinateToolBar);
    buildPage();
    auto* scroll = new QScrollArea(this);
    // A Tab stop of its own, where arrow keys and Page Down scroll the page.
    scroll->setAccessibleName(QStringLiteral("Layout page"));
    scroll->setWidget(m_page);
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes all the height left under the two tool bars (stretch 1).
    layout->addWidget(scroll, 1);
    NameControlsByCaptions(this);
}

frmLayoutEditor::~frmLayoutEditor() = default;

// Creates a tool bar action with a glyph icon and names it "cmd" plus the caption without spaces,
// so "Strike Out" becomes cmdStrikeOut. It files the action in m_commands under the lower-case
// caption, the key that runCommand, refreshToolBarState and the standard-key table look it up by.
QAction* frmLayoutEditor::addCommand(QToolBar* bar, const QString& text, const QString& glyph,
                                     bool checkable)
{
    QAction* action = bar->addAction(glyphIcon(glyph), text);
    action->setToolTip(text);
    action->setCheckable(checkable);
    action->setObjectName(QStringLiteral("cmd") + QString(text).remove(u' '));
    m_commands.insert(text.toLower(), action);
    // Reachable by Tab, and by arrow keys from one button to the next.
    bar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    // A checkable command follows its button's state, however it changed: a
    // click, a shortcut, or an accessibility client's toggle, which reaches
    // only the button and never triggers the action.
    if (auto* button = qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
        button && checkable) {
        // m_showingState is set while refreshToolBarState mirrors the selection onto the buttons,
        // so those setChecked calls do not run the command back onto the canvas.
        connect(button, &QAbstractButton::toggled, this, [this, text](bool down) {
            if (!m_showingState)
                runCommand(text.toLower(), down);
        });
    } else {
        // Commands that are not checkable run on triggered with down false, which their branches
        // in runCommand do not read.
        connect(action, &QAction::triggered, this,
                [this, text] { runCommand(text.toLower(), false); });
    }
    return action;
}

// Dispatches a lower-case caption to its canvas edit, passing the button's new state to the
// toggles. An unknown caption does nothing but refresh. Every branch ends in the same two
// refreshes, so the bands and buttons show the canvas afterwards. A toggle whose edit was refused,
// for example with nothing selected, is set back to the canvas's state.
void frmLayoutEditor::runCommand(const QString& command, bool down)
{
    // Width and height commands change the size by one grid step; widening and shortening also
    // snap the width to that step.
    const int step = AppGlobals::LayoutGridStep;
    if (command == QLatin1String("show currency symbol"))
        report(m_canvas.setShowCurrencySymbol(down));
    else if (command == QLatin1String("bold"))
        report(m_canvas.setBold(down));
    else if (command == QLatin1String("italic"))
        report(m_canvas.setItalic(down));
    else if (command == QLatin1String("underline"))
        report(m_canvas.setUnderline(down));
    else if (command == QLatin1String("strike out"))
        report(m_canvas.setStrikeOut(down));
    else if (command == QLatin1String("align left"))
        report(m_canvas.applyAlignment(CanvasElement::Align::Left));
    else if (command == QLatin1String("center"))
        report(m_canvas.applyAlignment(CanvasElement::Align::Center));
    else if (command == QLatin1String("align right"))
        report(m_canvas.applyAlignment(CanvasElement::Align::Right));
    else if (command == QLatin1String("justify"))
        report(m_canvas.applyAlignment(CanvasElement::Align::Justify));
    else if (command == QLatin1String("border"))
        report(m_canvas.setBorder(down));
    else if (command == QLatin1String("font color"))
        chooseFontColor();
    else if (command == QLatin1String("widen object"))
        report(m_canvas.resizeWidth(step, step));
    else if (command == QLatin1String("shorten object"))
        report(m_canvas.resizeWidth(-step, step));
    else if (command == QLatin1String("enlarge object"))
        report(m_canvas.resizeHeight(step));
    else if (command == QLatin1String("compress object"))
        report(m_canvas.resizeHeight(-step));
    else if (command == QLatin1String("delete object")) {
        // Only a hide that changed something rebuilds the object list, since the hidden object
        // then leaves the visible names.
        if (report(m_canvas.hideSelected()))
            fillControlNameList();
    } else if (command == QLatin1String("add object"))
        openFieldChooser();
    else if (command == QLatin1String("help")) {
        frmLayoutEditorHelp help(this);
        waitForAnswer(help);
    } else if (command == QLatin1String("save layout"))
        saveLayout();
    else if (command == QLatin1String("reset the layout to the last saved one"))
        resetLayout();
    else if (command == QLatin1String("use default company address"))
        m_canvas.useDefaultCompanyAddress();
    refreshCanvas();
    refreshToolBarState();
}

// Builds the format bar (paper, font and size boxes and the formatting commands) and the
// coordinate bar (save, reset, company address, name box, object list and the X, Y, W and H
// boxes), then wires the boxes' signals. The standard keys are assigned after all commands exist,
// because they are found in m_commands by caption.
void frmLayoutEditor::buildToolBars()
{
    ctbToolBar = new QToolBar(this);
    ctbToolBar->setObjectName(QStringLiteral("ctbToolBar"));
    ctbToolBar->setIconSize(QSize(20, 20));
    cboPaperSize = new QComboBox(ctbToolBar);
    cboPaperSize->setObjectName(QStringLiteral("cboPaperSize"));
    cboPaperSize->setAccessibleName(QStringLiteral("Paper size"));
    cboPaperSize->setToolTip(QStringLiteral("Paper size"));
    cboFont = new QComboBox(ctbToolBar);
    cboFont->setObjectName(QStringLiteral("cboFont"));
    cboFont->setAccessibleName(QStringLiteral("Font"));
    cboFont->setToolTip(QStringLiteral("Font"));
    cboFont->setMinimumContentsLength(16);
    cboFontSize = NewEditableChoiceBox(ctbToolBar);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setAccessibleName(QStringLiteral("Font size"));
    cboFontSize->setToolTip(QStringLiteral("Font size"));
    ctbToolBar->addWidget(cboPaperSize);
    ctbToolBar->addWidget(cboFont);
    ctbToolBar->addWidget(cboFontSize);
    ctbToolBar->addSeparator();
    addCommand(ctbToolBar, QStringLiteral("Show Currency Symbol"), QStringLiteral("$"), true);
    ctbToolBar->addSeparator();
    addCommand(ctbToolBar, QStringLiteral("Bold"), QStringLiteral("B"), true);
    addCommand(ctbToolBar, QStringLiteral("Italic"), QStringLiteral("I"), true);
    addCommand(ctbToolBar, QStringLiteral("Underline"), QStringLiteral("U"), true);
    addCommand(ctbToolBar, QStringLiteral("Strike Out"), QStringLiteral("S"), true);
    ctbToolBar->addSeparator();
    addCommand(ctbToolBar, QStringLiteral("Align Left"), QStringLiteral("⇤"), true);
    addCommand(ctbToolBar, QStringLiteral("Center"), QStringLiteral("↔"), true);
    addCommand(ctbToolBar, QStringLiteral("Align Right"), QStringLiteral("⇥"), true);
    addCommand(ctbToolBar, QStringLiteral("Justify"), QStringLiteral("≡"), true);
    ctbToolBar->addSeparator();
    addCommand(ctbToolBar, QStringLiteral("Border"), QStringLiteral("□"), true);
    // The black icon that addCommand drew is replaced by a red one.
    addCommand(ctbToolBar, QStringLiteral("Font Color"), QStringLiteral("A"))
        ->setIcon(glyphIcon(QStringLiteral("A"), Qt::red));
    ctbToolBar->addSeparator();
    addCommand(ctbToolBar, QStringLiteral("Widen Object"), QStringLiteral("W+"));
    addCommand(ctbToolBar, QStringLiteral("Shorten Object"), QStringLiteral("W−"));
    addCommand(ctbToolBar, QStringLiteral("Enlarge Object"), QStringLiteral("H+"));
    addCommand(ctbToolBar, QStringLiteral("Compress Object"), QStringLiteral("H−"));
    ctbToolBar->addSeparator();
    addCommand(ctbToolBar, QStringLiteral("Delete Object"), QStringLiteral("✕"));
    addCommand(ctbToolBar, QStringLiteral("Add Object"), QStringLiteral("+"));
    ctbToolBar->addSeparator();
    addCommand(ctbToolBar, QStringLiteral("Help"), QStringLiteral("?"));

    ctbCoordinateToolBar = new QToolBar(this);
    ctbCoordinateToolBar->setObjectName(QStringLiteral("ctbCoordinateToolBar"));
    ctbCoordinateToolBar->setIconSize(QSize(20, 20));
    // An empty glyph gives a blank icon, which is replaced here by the style's save icon; the
    // reset command below gets the style's reload icon the same way.
    addCommand(ctbCoordinateToolBar, QStringLiteral("Save Layout"), QString())
        ->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ctbCoordinateToolBar->addSeparator();
    addCommand(ctbCoordinateToolBar, QStringLiteral("Reset the Layout to the Last Saved One"),
               QString())
        ->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    ctbCoordinateToolBar->addSeparator();
    addCommand(ctbCoordinateToolBar, QStringLiteral("Use Default Company Address"),
               QStringLiteral("Co"));
    ctbCoordinateToolBar->addSeparator();
    // On a screen too narrow for a bar, the commands that do not fit wait
    // behind its extension button: Tab reaches that too.
    for (QToolBar* bar : {ctbToolBar, ctbCoordinateToolBar}) {
        // Looked up by the object name Qt's tool bar gives its extension button; a null result is
        // skipped.
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        if (more) {
            more->setFocusPolicy(Qt::TabFocus);
            more->setAccessibleName(QStringLiteral("More commands"));
        }
    }
    // The commands that have a standard key take it; it shows in the tool tip.
    // A box where the key means something else keeps it (Delete, and Ctrl+U
    // that empties the line, while typing).
    const std::pair<const char*, QKeySequence::StandardKey> standardKeys[] = {
        {"save layout", QKeySequence::Save},     {"bold", QKeySequence::Bold},
        {"italic", QKeySequence::Italic},        {"underline", QKeySequence::Underline},
        {"delete object", QKeySequence::Delete}, {"help", QKeySequence::HelpContents}};
    for (const auto& [command, key] : standardKeys) {
        // Each caption in the table must match, in lower case, one given to addCommand; value()
        // returns null for a caption that is not there.
        QAction* action = m_commands.value(QLatin1String(command));
        // setShortcuts takes every binding the platform has for the standard key, while the tool
        // tip shows only the primary one, as in "Bold (Ctrl+B)".
        action->setShortcuts(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
            action->text(), action->shortcut().toString(QKeySequence::NativeText)));
    }
    auto* nameLabel = new QLabel(QStringLiteral("&Layout name "), ctbCoordinateToolBar);
    textLayoutName = new QLineEdit(ctbCoordinateToolBar);
    textLayoutName->setObjectName(QStringLiteral("textLayoutName"));
    textLayoutName->setAccessibleName(QStringLiteral("Layout name"));
    textLayoutName->setFixedWidth(Twips::toPixels(2535));
    nameLabel->setBuddy(textLayoutName);
    ctbCoordinateToolBar->addWidget(nameLabel);
    ctbCoordinateToolBar->addWidget(textLayoutName);
    auto* objectLabel = new QLabel(QStringLiteral(" &Object "), ctbCoordinateToolBar);
    cboControlName = new QComboBox(ctbCoordinateToolBar);
    cboControlName->setObjectName(QStringLiteral("cboControlName"));
    cboControlName->setFixedWidth(Twips::toPixels(3615));
    cboControlName->setToolTip(
        QStringLiteral("Down, Up or the typed name chooses an object; Enter goes to it"));
    // The window's event filter sees key presses in the object list before the combo box does, to
    // handle Enter and typed names; see eventFilter.
    cboControlName->installEventFilter(this);
    objectLabel->setBuddy(cboControlName);
    ctbCoordinateToolBar->addWidget(objectLabel);
    ctbCoordinateToolBar->addWidget(cboControlName);
    txtXCo = coordinateBox(ctbCoordinateToolBar, QStringLiteral("txtXCo"), QStringLiteral(" &X "),
                           QStringLiteral("X (left)"));
    txtYCo = coordinateBox(ctbCoordinateToolBar, QStringLiteral("txtYCo"), QStringLiteral(" &Y "),
                           QStringLiteral("Y (top)"));
    txtWidth = coordinateBox(ctbCoordinateToolBar, QStringLiteral("txtWidth"),
                             QStringLiteral(" &W "), QStringLiteral("W (width)"));
    txtHeight = coordinateBox(ctbCoordinateToolBar, QStringLiteral("txtHeight"),
                              QStringLiteral(" &H "), QStringLiteral("H (height)"));

    // activated is emitted only on the user's choice, not on setCurrentIndex, so showing a
    // selection's font in the box writes nothing back to the canvas.
    connect(cboFont, &QComboBox::activated, this, [this] {
        report(m_canvas.setFontName(cboFont->currentText()));
        refreshCanvas();
    });
    connect(cboFontSize, &QComboBox::activated, this, [this] {
        bool ok = false;
        // A size that is no number is dropped without a message.
        const double size = cboFontSize->currentText().toDouble(&ok);
        if (ok)
            report(m_canvas.setFontSize(size));
        refreshCanvas();
    });
    connect(cboPaperSize, &QComboBox::activated, this, &frmLayoutEditor::onPaperSizeChosen);
    connect(cboControlName, &QComboBox::activated, this, &frmLayoutEditor::onControlNameChosen);
    const std::pair<QLineEdit*, LayoutCanvas::Coordinate> boxes[] = {
        {txtXCo, LayoutCanvas::Coordinate::X},
        {txtYCo, LayoutCanvas::Coordinate::Y},
        {txtWidth, LayoutCanvas::Coordinate::Width},
        {txtHeight, LayoutCanvas::Coordinate::Height}};
    // Each box applies its value only on Enter; leaving a box after typing applies nothing, and
    // the next toolbar refresh replaces the text.
    for (const auto& [edit, box] : boxes)
        connect(edit, &QLineEdit::returnPressed, this,
                [this, edit = edit, box = box] { applyCoordinateBox(box, edit); });
}

// Creates one LayoutBandWidget per band on the page, all sharing the canvas, and wires their
// signals. The bands are placed by arrangeBands, not by a layout manager. The caption box is a
// hidden child of the page so that it can be laid over an element in any band.
void frmLayoutEditor::buildPage()
{
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("pageCanvas"));
    for (int i = 0; i < LayoutCanvas::BandCount; ++i) {
        auto* band = new LayoutBandWidget(m_canvas, i, m_page);
        m_bands[size_t(i)] = band;
        connect(band, &LayoutBandWidget::elementPressed, this, &frmLayoutEditor::selectObject);
        connect(band, &LayoutBandWidget::elementDropped, this, &frmLayoutEditor::onElementDropped);
        connect(band, &LayoutBandWidget::elementDoubleClicked, this,
                &frmLayoutEditor::onElementDoubleClicked);
        connect(band, &LayoutBandWidget::keyPressed, this,
                [this, band](QKeyCombination key, const QString& text) {
                    onKeyPressed(band, key, text);
                });
        // Band buttons change band heights, so the whole page is arranged again rather than only
        // redrawn.
        connect(band, &LayoutBandWidget::toggleClicked, this, [this](int b) {
            m_canvas.toggleBand(b);
            arrangeBands();
        });
        connect(band, &LayoutBandWidget::extendClicked, this, [this](int b) {
            m_canvas.extendBand(b, AppGlobals::LayoutGridStep);
            arrangeBands();
        });
        connect(band, &LayoutBandWidget::retractClicked, this, [this](int b) {
            m_canvas.retractBand(b, AppGlobals::LayoutGridStep);
            arrangeBands();
        });
    }
    txtObjectText = new QLineEdit(m_page);
    txtObjectText->setObjectName(QStringLiteral("txtObjectText"));
    txtObjectText->setAccessibleName(QStringLiteral("Text of the object"));
    txtObjectText->hide();
    // editingFinished comes on Enter and when the box loses focus, so clicking elsewhere also
    // applies the typed caption.
    connect(txtObjectText, &QLineEdit::editingFinished, this, &frmLayoutEditor::finishTextEdit);
}

void frmLayoutEditor::showEvent(QShowEvent* event)
{
    // The layout is read only on the first show; later shows keep the canvas and any unsaved
    // edits.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void frmLayoutEditor::load()
{
    m_loaded = true;
    textLayoutName->setText(msPrintLayoutName);
    {
        // Signals are blocked while the boxes are refilled, so clearing and choosing the first
        // entries runs no canvas edit.
        const QSignalBlocker blockFont(cboFont);
        const QSignalBlocker blockSize(cboFontSize);
        const QSignalBlocker blockPaper(cboPaperSize);
        cboFont->clear();
        QStringList families = QFontDatabase::families();
        // Empty family names are removed. The box starts on the first family, or on none when
        // there are no fonts.
        families.removeAll(QString());
        families.sort(Qt::CaseInsensitive);
        cboFont->addItems(families);
        cboFont->setCurrentIndex(cboFont->count() > 0 ? 0 : -1);
        cboFontSize->clear();
        FillComboBoxWithNumberRange(cboFontSize, 8, 72, true);
        cboPaperSize->clear();
        FillComboBoxFromTable(cboPaperSize, MainConnection(), QStringLiteral("tblSettings_Combox"),
                              QStringLiteral("ComboxCategory"), QStringLiteral("PaperSize"),
                              QStringLiteral("ComboxItem"), true);
    }

    // An unknown layout type still opens the editor, on an empty PrintLayout.
    const auto kind = LayoutKindFromType(msLayoutType);
    if (kind) {
        // An empty connection name or table name falls back to the options connection and the
        // kind's own table.
        const QSqlDatabase db = mconLayoutTableConnection.isEmpty()
                                    ? OptionsConnection()
                                    : QSqlDatabase::database(mconLayoutTableConnection);
        const QString table =
            msLayoutTableName.isEmpty() ? LayoutTableName(*kind) : msLayoutTableName;
        std::optional<DbFailure> failure;
        mclsPrintLayout = GetPrintLayout(LayoutCache(*kind), db, table, msPrintLayoutName,
                                         msDefautPrintLayoutName, &failure);
        // A failed read is reported together with the database failure it returned.
        if (failure)
            ReportDatabaseFailure(QStringLiteral("The layout cannot be read."), *failure);
    } else {
        mclsPrintLayout = std::make_shared<PrintLayout>();
    }
    // The selection is cleared before resetLayout, because LayoutCanvas::load keeps the selection
    // it had.
    m_canvas.select(QString());
    resetLayout();

    // The window takes the page width plus 24 pixels, or the wider tool bar if that is wider. Its
    // height is the page height plus room for two bars. Both are capped by the screen's available
    // area, and the height by that area less 40 pixels.
    const QSize page = m_page->size();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int toolBars =
        std::max(ctbToolBar->sizeHint().width(), ctbCoordinateToolBar->sizeHint().width());
    resize(std::min(std::max(page.width() + 24, toolBars), screen.width()),
           std::min(page.height() + ctbToolBar->sizeHint().height() * 2 + 8, screen.height() - 40));
}

// Discards the canvas edits by loading the canvas again from mclsPrintLayout, which is the layout
// as read or last saved. It then brings the paper box, band placement, object list and buttons in
// line with the reloaded canvas.
void frmLayoutEditor::resetLayout()
{
    // A caption box still open is closed first, so it is not left over the reloaded page. What it
    // applies is replaced by the load.
    finishTextEdit();
    m_canvas.load(*mclsPrintLayout);
    {
        const QSignalBlocker block(cboPaperSize);
        const QString paper = m_canvas.paperSize();
        // A paper name missing from the list (matched in any case) is added so that it can be
        // shown. An empty name leaves the box at index -1, with no choice.
        int index = cboPaperSize->findText(paper, Qt::MatchFixedString);
        if (index < 0 && !paper.isEmpty()) {
            cboPaperSize->addItem(paper);
            index = cboPaperSize->count() - 1;
        }
        cboPaperSize->setCurrentIndex(index);
    }
    arrangeBands();
    fillControlNameList();
    refreshToolBarState();
}

// Stacks the band widgets at their canvas tops converted to pixels. kBandLeft is used both as the
// left margin and as the space above the first band. The page height is fitted to the last band's
// bottom plus kPageExtraHeight. The page width comes from the first band plus the margin on both
// sides, since the bands share one width.
void frmLayoutEditor::arrangeBands()
{
    const int left = Twips::toPixels(kBandLeft);
    int bottom = 0;
    for (LayoutBandWidget* band : m_bands) {
        band->refresh();
        band->move(left, left + Twips::toPixels(m_canvas.bandTop(band->band())));
        // bottom keeps the value from the last widget in m_bands, which is the lowest band.
        bottom = band->geometry().bottom();
    }
    m_page->setFixedSize(m_bands[0]->width() + 2 * left,
                         bottom + Twips::toPixels(kPageExtraHeight));
}

void frmLayoutEditor::refreshCanvas()
{
    // Called after each edit. Band sizes and positions change only through arrangeBands.
    for (LayoutBandWidget* band : m_bands)
        band->refreshSelection();
}

void frmLayoutEditor::fillControlNameList()
{
    // Signals are blocked while the list is rebuilt and the selected object's entry chosen. A
    // hidden object, or no selection, matches nothing and leaves the list with no choice.
    const QSignalBlocker block(cboControlName);
    cboControlName->clear();
    cboControlName->addItems(m_canvas.displayNames(true));
    cboControlName->setCurrentIndex(
        cboControlName->findText(GetLayoutObjectDisplayName(m_canvas.selected())));
}

QStringList frmLayoutEditor::ListLayoutObjects(bool visible) const
{
    return m_canvas.displayNames(visible);
}

// Mirrors the selected element onto the controls. A toggle is checked only for a Text element that
// has that format. The font boxes follow a Text element only. The four coordinate boxes show
// numbers for anything but a line and are blank otherwise. The object list moves to the selection
// when it is listed there.
void frmLayoutEditor::refreshToolBarState()
{
    const CanvasElement* e = m_canvas.selectedElement();
    const bool text = e && e->kind == CanvasElement::Kind::Text;
    // Set for the duration of this call and restored to its previous value on return.
    const QScopedValueRollback showing(m_showingState, true);
    const auto check = [this](const char* command, bool down) {
        m_commands.value(QLatin1String(command))->setChecked(down);
    };
    check("show currency symbol", text && e->showCurrencySymbol);
    check("bold", text && e->bold);
    check("italic", text && e->italic);
    check("underline", text && e->underline);
    check("strike out", text && e->strikeOut);
    check("align left", text && e->align == CanvasElement::Align::Left);
    check("center", text && e->align == CanvasElement::Align::Center);
    check("align right", text && e->align == CanvasElement::Align::Right);
    check("justify", text && e->align == CanvasElement::Align::Justify);
    // An element of type "shp" shows Border down even without the border flag, in line with the
    // canvas's ShapeKeepsBorder refusal.
    check("border", text && (e->border || e->type() == QLatin1String("shp")));
    if (text) {
        const QSignalBlocker blockFont(cboFont);
        const QSignalBlocker blockSize(cboFontSize);
        int font = cboFont->findText(e->fontName, Qt::MatchFixedString);
        // A font this screen lacks is still the object's font: show its name.
        if (font < 0 && !e->fontName.isEmpty()) {
            cboFont->addItem(e->fontName);
            // Sorted again so the added name sits in order; its index is then looked up again,
            // because sorting moves it.
            cboFont->model()->sort(0);
            font = cboFont->findText(e->fontName, Qt::MatchFixedString);
        }
        cboFont->setCurrentIndex(font);
        // The size is shown as the number it holds, for example "10.5", whether or not that is one
        // of the listed sizes.
        cboFontSize->setCurrentText(QString::number(e->fontSize));
    }
    const bool sized = e && e->kind != CanvasElement::Kind::Line;
    txtXCo->setText(sized ? QString::number(e->x) : QString());
    txtYCo->setText(sized ? QString::number(e->y) : QString());
    txtWidth->setText(sized ? QString::number(e->width) : QString());
    txtHeight->setText(sized ? QString::number(e->height) : QString());
    const QSignalBlocker block(cboControlName);
    const int listed = cboControlName->findText(GetLayoutObjectDisplayName(m_canvas.selected()));
    // A selection missing from the list, such as a hidden object or no selection, leaves the
    // list's choice as it was.
    if (listed >= 0)
        cboControlName->setCurrentIndex(listed);
}

// Turns an Outcome into its message. It returns true only for Changed, so callers can act on a
// real change. Unchanged shows nothing.
bool frmLayoutEditor::report(LayoutCanvas::Outcome outcome)
{
    switch (outcome) {
    case LayoutCanvas::Outcome::Changed:
        return true;
    case LayoutCanvas::Outcome::Unchanged:
        break;
    case LayoutCanvas::Outcome::NothingSelected:
        ShowMessage(1102);
        break;
    case LayoutCanvas::Outcome::DataFieldLocked:
        ShowMessage(1101);
        break;
    case LayoutCanvas::Outcome::InvalidValue:
        ShowMessage(1208);
        break;
    case LayoutCanvas::Outcome::ShapeKeepsBorder:
        ShowMessage(1202);
        break;
    }
    return false;
}

void frmLayoutEditor::runCommand(const QString& command)
{
    // Runs a command by its caption in any case, through its action, the same path a click takes.
    // An unknown caption does nothing.
    if (QAction* action = m_commands.value(command.toLower()))
        action->trigger();
}

void frmLayoutEditor::selectObject(const QString& tag)
{
    // selectObject also moves the focus to the object's band. chooseObject only selects, for
    // places such as the object list where the focus must stay.
    chooseObject(tag);
    goToSelectedObject();
}

void frmLayoutEditor::chooseObject(const QString& tag)
{
    // A caption edit open on another object is applied first: finishTextEdit selects its own
    // object, and the new one is selected only afterwards.
    finishTextEdit();
    m_canvas.select(tag);
    refreshCanvas();
    refreshToolBarState();
}

void frmLayoutEditor::goToSelectedObject()
{
    const CanvasElement* e = m_canvas.selectedElement();
    // A hidden object has no place on the page, so the focus stays where it is.
    if (e && e->visible)
        m_bands[size_t(e->band)]->setFocus(Qt::OtherFocusReason);
}

void frmLayoutEditor::AddInvisibleLayoutControlToLayout(const QString& sHighlightedControlTag)
{
    // Called by the field chooser with an object name. An empty name, or one that showObject
    // refuses, changes nothing. The list is refilled before selecting, so the shown object has an
    // entry to be chosen.
    if (sHighlightedControlTag.isEmpty() || !m_canvas.showObject(sHighlightedControlTag))
        return;
    fillControlNameList();
    selectObject(sHighlightedControlTag);
}

void frmLayoutEditor::onElementDropped(const QString& tag, const QPointF& topLeft)
{
    // The dropped element is selected first, because dropAt moves the selected object.
    m_canvas.select(tag);
    report(m_canvas.dropAt(topLeft.x(), topLeft.y(), AppGlobals::LayoutGridStep));
    refreshCanvas();
    refreshToolBarState();
}

// Handles keys pressed on a band while an element is selected. Ctrl+A opens the caption box with
// the whole text chosen. Arrows move the element by one grid step, then call the band's
// sayPosition for the axis moved along. F2 and Enter act as a double-click. A printable character
// opens the box with the text so far plus that character. Without a selection, nothing happens.
void frmLayoutEditor::onKeyPressed(LayoutBandWidget* band, QKeyCombination combination,
                                   const QString& text)
{
    const CanvasElement* e = m_canvas.selectedElement();
    if (!e)
        return;
    // Ctrl+A takes the whole text, so that what is typed next replaces it.
    if (QKeySequence::keyBindings(QKeySequence::SelectAll).contains(QKeySequence(combination))) {
        // Elements without an editable caption still take Ctrl+A, which then does nothing.
        if (hasEditableText(*e))
            editText(*e, e->text, true);
        return;
    }
    const int key = combination.key();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        report(m_canvas.moveByKey(key, AppGlobals::LayoutGridStep));
        refreshCanvas();
        refreshToolBarState();
        band->sayPosition(key == Qt::Key_Left || key == Qt::Key_Right ? Qt::Horizontal
                                                                      : Qt::Vertical);
        return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        onElementDoubleClicked(e->tag);
        return;
    default:
        break;
    }
    // Typing on a label goes on with its text; a data field's placeholder stays.
    if (!text.isEmpty() && text.at(0).isPrint() && hasEditableText(*e))
        editText(*e, e->text + text, false);
}

void frmLayoutEditor::onElementDoubleClicked(const QString& tag)
{
    // Opens the element's own editor: a file choice for a picture, or the caption box with the
    // whole text selected for an element with an editable caption. Any other element is only
    // selected.
    const CanvasElement* e = m_canvas.element(tag);
    if (!e)
        return;
    m_canvas.select(tag);
    if (e->kind == CanvasElement::Kind::Picture)
        loadLogoPicture();
    else if (hasEditableText(*e))
        editText(*e, e->text, true);
    refreshCanvas();
    refreshToolBarState();
}

bool frmLayoutEditor::hasEditableText(const CanvasElement& e)
{
    // Only Text elements take a caption edit, and those of type "shp" are left out.
    return e.kind == CanvasElement::Kind::Text && e.type() != QLatin1String("shp");
}

void frmLayoutEditor::editText(const CanvasElement& e, const QString& initial, bool replaceAll)
{
    // A locked element is refused with message 1101, the same message the canvas gives for
    // DataFieldLocked, before any box opens.
    if (e.locked)
        ShowMessage(1101);
    else
        beginTextEdit(initial, replaceAll);
}

// Places the caption box over the selected element, at its position and size in pixels, with a
// minimum of 60 by 20 so that a tiny element still gets a usable box. The element's tag is
// recorded on the box, so the text goes back to that element even if the selection changes
// meanwhile. With replaceAll the text is selected so typing replaces it; otherwise the caret goes
// to the end, after the character just typed.
void frmLayoutEditor::beginTextEdit(const QString& initial, bool replaceAll)
{
    const CanvasElement* e = m_canvas.selectedElement();
    if (!e)
        return;
    LayoutBandWidget* band = m_bands[size_t(e->band)];
    const QPoint size = LayoutBandWidget::toPixels(QPointF(e->width, e->height));
    // The band's position is added because the box is a child of the page, not of the band.
    const QRect r(band->pos() + LayoutBandWidget::toPixels(QPointF(e->x, e->y)),
                  QSize(std::max(size.x(), 60), std::max(size.y(), 20)));
    txtObjectText->setGeometry(r);
    txtObjectText->setText(initial);
    txtObjectText->setProperty("objectTag", e->tag);
    txtObjectText->show();
    txtObjectText->raise();
    txtObjectText->setFocus(Qt::OtherFocusReason);
    if (replaceAll)
        txtObjectText->selectAll();
    else
        txtObjectText->end(false);
}

void frmLayoutEditor::finishTextEdit()
{
    // The caption is applied only while the box is shown. The box is hidden before anything else,
    // so the editingFinished that follows the focus change finds it hidden and applies nothing a
    // second time.
    if (!txtObjectText->isVisible())
        return;
    const QString tag = txtObjectText->property("objectTag").toString();
    txtObjectText->hide();
    // The element the box was opened for is selected again, so setText reaches it even if another
    // element was clicked meanwhile.
    m_canvas.select(tag);
    report(m_canvas.setText(txtObjectText->text()));
    if (const CanvasElement* e = m_canvas.selectedElement())
        m_bands[size_t(e->band)]->setFocus(Qt::OtherFocusReason);
    refreshCanvas();
}

void frmLayoutEditor::cancelTextEdit()
{
    // Hidden first, so that the focus leaving the box applies nothing.
    txtObjectText->hide();
    // Focus goes back to the selected element's band, as it does after a caption is applied.
    if (const CanvasElement* e = m_canvas.selectedElement())
        m_bands[size_t(e->band)]->setFocus(Qt::OtherFocusReason);
    refreshCanvas();
}

void frmLayoutEditor::keyPressEvent(QKeyEvent* event)
{
    // Esc takes back a caption being typed and never closes the editor: closing drops every
    // change not saved, without a question, and is left to the window's close button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (txtObjectText->isVisible())
            cancelTextEdit();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Down, Up and typed letters choose in the list as they go: the focus stays in
// it, so that the next key chooses again and never moves or types into an
// object. Enter goes to the chosen object.
void frmLayoutEditor::onControlNameChosen(int index)
{
    // An index of -1 chooses nothing.
    if (index >= 0)
        chooseObject(GetLayoutObjectNameFromDisplayName(cboControlName->itemText(index)));
}

bool frmLayoutEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the object list are taken over. Enter, plain or from the keypad, goes to
    // the chosen object when that object is visible, and the key is consumed. Any other key goes
    // to chooseByTypedName, and whatever that returns false for reaches the combo box as usual.
    if (watched != cboControlName || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const CanvasElement* chosen = m_canvas.selectedElement();
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && chosen && chosen->visible) {
        goToSelectedObject();
        return true;
    }
    return chooseByTypedName(key);
}

bool frmLayoutEditor::chooseByTypedName(QKeyEvent* key)
{
    // Type-ahead over the object list: letters typed less than kTypedNameInterval ms apart build
    // one name, matched against the start of entries, wrapping at the end. Example: with entries
    // "Date", "Due" and "Total" and "Date" chosen, a "d" after a pause looks from "Due" and
    // chooses it. A second "d" within a second is still one letter and wraps round to "Date". An
    // "a" instead makes "da", looked up from "Due" onward, which finds "Date".
    const bool plain =
        (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    // Keys with Ctrl, Alt or Meta, and keys that type no printable character, are left to the
    // combo box, so arrows and shortcuts keep working.
    if (!plain || key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    const bool goingOn =
        m_sinceTypedName.isValid() && m_sinceTypedName.elapsed() < kTypedNameInterval;
    // Space opens the list, except within a name.
    if (!goingOn && key->key() == Qt::Key_Space)
        return false;
    // The timer restarts on every letter, so the interval counts from the last letter typed.
    m_sinceTypedName.start();
    if (!goingOn)
        m_typedName.clear();
    m_typedName += key->text();
    const int count = cboControlName->count();
    // With an empty list the letter is still consumed and kept in the name.
    if (count == 0)
        return true;
    // A new name, or one letter typed again, looks from the next entry on, so
    // that the letter steps through the entries that begin with it.
    const QString typed = m_typedName.toLower();
    // True when every character equals the first, as in "ddd", compared in lower case.
    const bool oneLetter = typed.count(typed.front()) == typed.size();
    const int current = std::max(cboControlName->currentIndex(), 0);
    const int from = (!goingOn || oneLetter) ? (current + 1) % count : current;
    const QModelIndexList found = cboControlName->model()->match(
        cboControlName->model()->index(from, cboControlName->modelColumn()), Qt::DisplayRole,
        oneLetter ? m_typedName.left(1) : m_typedName, 1, Qt::MatchStartsWith | Qt::MatchWrap);
    // The list moves only when the match is a different entry. onControlNameChosen is called
    // directly because setCurrentIndex does not emit activated.
    if (!found.isEmpty() && found.first().row() != cboControlName->currentIndex()) {
        cboControlName->setCurrentIndex(found.first().row());
        onControlNameChosen(found.first().row());
    }
    return true;
}

void frmLayoutEditor::onPaperSizeChosen(int index)
{
    if (index < 0)
        return;
    // A new paper changes the band widths and can narrow elements, so the page is arranged again
    // and the boxes refilled.
    m_canvas.setPaperSize(cboPaperSize->itemText(index));
    arrangeBands();
    refreshToolBarState();
}

void frmLayoutEditor::applyCoordinateBox(LayoutCanvas::Coordinate box, QLineEdit* edit)
{
    // Whatever the outcome, the boxes are refilled from the canvas afterwards, so a refused value
    // is replaced by the object's actual one.
    report(m_canvas.applyCoordinateText(box, edit->text(), AppGlobals::LayoutGridStep));
    refreshCanvas();
    refreshToolBarState();
}

void frmLayoutEditor::saveLayout()
{
    // A caption edit still open is applied first, so that it is part of what gets saved.
    finishTextEdit();
    const LayoutSaver::Result result = LayoutSaver::save(
        m_canvas, textLayoutName->text(), msPrintLayoutName, msLayoutType, mclsPrintLayout);
    // Name and layout are taken from the result in every case. The name box is set only after a
    // save, so a refused name stays typed for correcting.
    msPrintLayoutName = result.name;
    mclsPrintLayout = result.layout;
    if (result.saved)
        textLayoutName->setText(result.name);
}

void frmLayoutEditor::chooseFontColor()
{
    const CanvasElement* e = m_canvas.selectedElement();
    // Only Text elements have a font colour; for anything else no dialog opens. The dialog starts
    // on the element's colour, and a cancel or an invalid colour changes nothing.
    if (!e || e->kind != CanvasElement::Kind::Text)
        return;
    QColorDialog dialog(colorOf(e->color), this);
    dialog.setWindowTitle(QStringLiteral("Select font color of the selected text"));
    if (waitForAnswer(dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
        report(m_canvas.setColor(rgbValue(dialog.selectedColor())));
}

void frmLayoutEditor::loadLogoPicture()
{
    MessageService::FileRequest request;
    request.mode = MessageService::FileMode::Open;
    request.title = QStringLiteral("Load company logo image");
    request.filter =
        QStringLiteral("Bitmaps (*.bmp *.dib);;GIF Images (*.gif);;JPEG Images (*.jpg *.jpeg);;"
                       "Metafiles (*.wmf *.emf);;Icons (*.ico *.cur);;All Files (*)");
    request.parent = this;
    const QString path = MessageService::instance().fileDialog(request);
    // An empty path, as from a cancelled dialog, or a file that ReadPictureFile cannot read,
    // changes nothing and shows no message.
    if (path.isEmpty())
        return;
    const QImage image = ReadPictureFile(path);
    if (image.isNull())
        return;
    // The picture's pixel size is converted to twips, so the logo starts at the size it has on
    // screen.
    report(m_canvas.setPicture(path, Twips::fromPixels(image.width()),
                               Twips::fromPixels(image.height())));
}

void frmLayoutEditor::openFieldChooser()
{
    frmFieldChooser chooser(this);
    waitForAnswer(chooser);
    // The chooser may have shown hidden objects again, so the object list is refilled after it
    // closes.
    fillControlNameList();
}
