/*
 * Builds three Qt widgets from static button tables: a wrapping command bar, a two-column tool
 * palette with a brush width chooser, and an image bar. Every button goes through makeButton,
 * which records it in buttons_ under its command string and makes a click emit fsCommand with that
 * string. setVariable stores each incoming string variable and reacts to a few of them: dim flags
 * enable or disable buttons, the two size variables refresh the size button's text, and others set
 * the transparent colour text or the version. buttons_ is what later lets setVariable,
 * setCurrentTool and windowControls find a button by its command. The about panel is made only on
 * first request, and it reads any version already stored.
 */
#include "ui/Toolbar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "ui/AboutPanel.h"
#include "ui/BarButton.h"
#include "ui/BarLook.h"
#include "ui/BrushWidthButton.h"
#include "ui/FlowLayout.h"
#include "ui/ToolbarIcons.h"

namespace pix::ui {

namespace {

// One button. command is at once its object name, its key in buttons_, its icon lookup and the
// string fsCommand sends; textKey links it to its entry in windowControls.
struct ButtonEntry {
    const char* command;
    const char* textKey;  // of the name in the main window's section of the language file
    const char* name;     // until the language file's is set
    // Used here only in tooltips. An empty value leaves the tooltip as the bare name.
    const char* keys;
};

using Group = std::vector<ButtonEntry>;

// Each inner vector becomes one box of buttons, with a separator before every box but the first.
// The static is built once and shared by buildCommandBar and windowControls, so both walk the same
// order.
const std::vector<Group>& leftCommandGroups() {
    static const std::vector<Group> groups{
        {{"ID-FS-New", "cmdNew", "New", "Ctrl+N"}, {"ID-FS-Open", "cmdOpen", "Open", "Ctrl+O"}, {"ID-FS-Save", "cmdSave", "Save", "Ctrl+S"}},
        {{"ID-FS-Undo", "cmdUndo", "Undo", "Ctrl+Z"}, {"ID-FS-Redo", "cmdRedo", "Redo", "Ctrl+Y"}},
        {{"ID-FS-Cut", "cmdCut", "Cut", "Ctrl+X"},
         {"ID-FS-Copy", "cmdCopy", "Copy", "Ctrl+C"},
         {"ID-FS-Paste", "cmdPaste", "Paste", "Ctrl+V"},
         {"ID-FS-Remove", "cmdRemove", "Remove", "Del"}},
        {{"ID-FS-Sharper", "cmdSharp", "Sharpen", "H"},
         {"ID-FS-Blurer", "cmdBlur", "Blur", "B"},
         {"ID-FS-GrayScale", "cmdGray", "Grey", "Y"},
         {"ID-FS-Inverse", "cmdInverse", "Inverse", "S"}},
        {{"ID-FS-Up", "cmdMoveU", "Shift up", "Ctrl+Up"},
         {"ID-FS-Down", "cmdMoveD", "Shift down", "Ctrl+Down"},
         {"ID-FS-Left", "cmdMoveL", "Shift left", "Ctrl+Left"},
         {"ID-FS-Right", "cmdMoveR", "Shift right", "Ctrl+Right"}},
        {{"ID-FS-FlipHorizontal", "cmdFlipH", "Flip horizontally", "F5"},
         {"ID-FS-FlipVertical", "cmdFlipV", "Flip vertically", "F6"},
         {"ID-FS-RotateLeft", "cmdRotateL", "Rotate +90", "F7"},
         {"ID-FS-RotateRight", "cmdRotateR", "Rotate -90", "F8"}},
        {{"ID-FS-iconSizeBtn", "cmdIconSize", "Icon size", "Ctrl+I"}, {"ID-FS-changeTransColor", "cmdChangeTC", "Change transparent colour", ""}},
    };
    return groups;
}

// Placed after the left groups, with no separator before it.
const Group& rightCommandGroup() {
    static const Group group{{"ID-FS-help", "cmdHelp", "Help", "F1"}, {"ID-FS-About", "cmdAbout", "About", ""}};
    return group;
}

// The document's images, over the image strip.
const Group& imageButtons() {
    static const Group images{
        {"ID-FS-NewImage", "cmdNewImage", "New image", "Ctrl+Shift+N"},
        {"ID-FS-DuplicateImage", "cmdDuplicateImage", "Duplicate image", "Ctrl+D"},
        {"ID-FS-DeleteImage", "cmdDeleteImage", "Delete image", "Ctrl+Del"},
    };
    return images;
}

// Row by row: related tools share a row.
const Group& toolButtons() {
    // buildToolPalette puts entry i at row i / 2, column i % 2, so Pencil and Eraser fill row 0
    // and Select (index 10) lands at row 5, column 0.
    static const Group tools{
        {"ID-FS-Pencil", "cmdPencil", "Pencil", "P"},
        {"ID-FS-Eraser", "cmdEraser", "Eraser", "E"},
        {"ID-FS-Line", "cmdLine", "Line", "L"},
        {"ID-FS-Fill", "cmdFill", "Fill", "F"},
        {"ID-FS-Rectangle", "cmdRect", "Rectangle", "R"},
        {"ID-FS-FilledRectangle", "cmdFillRect", "Filled rectangle", "Shift+R"},
        {"ID-FS-Ellipse", "cmdCircle", "Ellipse", "C"},
        {"ID-FS-FilledEllipse", "cmdFillCircle", "Filled ellipse", "Shift+C"},
        {"ID-FS-PickColor", "cmdPickColor", "Pick colour", "Shift+P"},
        {"ID-FS-ChangeColor", "cmdChangeColor", "Change colour", "G"},
        {"ID-FS-Select", "cmdRegion", "Select", "I"},
        {"ID-FS-Text", "cmdText", "Text", "T"},
    };
    return tools;
}

// Maps a dim variable to the command of the button it governs. A value of exactly "1" disables the
// button; any other value, including an empty one, enables it. Image bar buttons are reached too,
// since buttons_ holds every bar's buttons.
const QHash<QString, QString>& dimmedButtons() {
    static const QHash<QString, QString> byVariable{
        {"_root.undodim", "ID-FS-Undo"},   {"_root.redodim", "ID-FS-Redo"},
        {"_root.cutdim", "ID-FS-Cut"},     {"_root.copydim", "ID-FS-Copy"},
        {"_root.pastedim", "ID-FS-Paste"}, {"_root.removedim", "ID-FS-Remove"},
        {"_root.deleteimagedim", "ID-FS-DeleteImage"},
    };
    return byVariable;
}

// The brush chooser's object name, and the command sent with the chosen width's text as its
// argument.
const QString kBrushWidthCommand = QStringLiteral("IDC_FS_brushWidth");
// Sent with an empty argument when the about panel's OK is clicked.
const QString kOkAboutCommand = QStringLiteral("ID-FS-okAbout");

// The line between two command groups; it can shrink to nothing where the bar wraps.
class GroupSeparator : public QWidget {
public:
    // The name matches the #separator rule in the toolbar style sheet.
    explicit GroupSeparator(QWidget* parent) : QWidget(parent) { setObjectName("separator"); }
    QSize sizeHint() const override { return {1, 24}; }

protected:
    // Fills whatever rectangle the layout gives it, so a separator squeezed to zero width draws
    // nothing.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), look().separator); }
};

// The widest texts the size and transparent-colour buttons show: the bar is laid out for
// them once, so it does not move when the texts change.
constexpr const char* kWidestTexts[][2] = {{"ID-FS-iconSizeBtn", "256 x 256"},
                                           {"ID-FS-changeTransColor", "(255,255,255)"}};

// The right button and the menu key over the toolbar must do nothing, and
// must not reach the main window's own menus either.
void preventContextMenus(QWidget* root) {
    // Widgets created after this call keep the default policy, which is why each build method
    // calls it last.
    root->setContextMenuPolicy(Qt::PreventContextMenu);
    for (QWidget* child : root->findChildren<QWidget*>()) child->setContextMenuPolicy(Qt::PreventContextMenu);
}

}  // namespace

// All three bars are parented to host. With a null host they are top-level widgets without a
// parent, and the destructor deletes the ones it covers.
Toolbar::Toolbar(QWidget* host, QObject* parent) : QObject(parent), host_(host) {
    buildCommandBar(host);
    buildToolPalette(host);
    buildImageBar(host);
}

// A QPointer reads null once its widget is gone, for example after being deleted with the host. A
// widget that has a parent belongs to that parent and is left alone here.
Toolbar::~Toolbar() {
    for (QWidget* widget : {commandBar_.data(), toolPalette_.data(), static_cast<QWidget*>(aboutPanel_.data())})
        if (widget && !widget->parentWidget()) delete widget;
}

QWidget* Toolbar::commandBar() const { return commandBar_; }
QWidget* Toolbar::toolPalette() const { return toolPalette_; }

QWidget* Toolbar::imageBar() const { return imageBar_; }

void Toolbar::buildImageBar(QWidget* host) {
    imageBar_ = new QWidget(host);
    imageBar_->setObjectName("imageBar");
    auto* row = new QHBoxLayout(imageBar_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    // The stretches on both sides centre the buttons in the row.
    row->addStretch();
    for (const ButtonEntry& entry : imageButtons()) row->addWidget(makeButton(entry.command, entry.name, entry.keys, imageBar_));
    row->addStretch();
    preventContextMenus(imageBar_);
}
bool Toolbar::hasAboutPanel() const { return !aboutPanel_.isNull(); }
QWidget* Toolbar::transparentColorButton() const { return buttons_.value("ID-FS-changeTransColor"); }
QWidget* Toolbar::brushWidthBox() const { return brushWidth_; }

// setVariable may have received "_root.version" before the panel existed, so the stored value is
// copied in here; setVariable updates later versions directly.
QWidget* Toolbar::aboutPanel() {
    if (!aboutPanel_) {
        aboutPanel_ = new AboutPanel(host_);
        const auto version = variables_.find("_root.version");
        if (version != variables_.end()) aboutPanel_->setVersion(QString::fromStdString(version->second));
        connect(aboutPanel_, &AboutPanel::okClicked, this, [this] { emit fsCommand(kOkAboutCommand, QString()); });
    }
    return aboutPanel_;
}

// The tooltip becomes "Undo (Ctrl+Z)" for Undo, or just "About" when keys is empty. A second
// button with the same command would replace the first in buttons_.
QToolButton* Toolbar::makeButton(const QString& command, const QString& name, const QString& keys,
                                  QWidget* parent) {
    auto* button = new BarButton(parent);
    button->setObjectName(command);
    button->setIcon(toolbarIcon(command));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(keys.isEmpty() ? name : QString("%1 (%2)").arg(name, keys));
    button->setAccessibleName(name);
    // Letter hot keys belong to the main window, so no button may take the focus.
    button->setFocusPolicy(Qt::NoFocus);
    // command is captured by value, so each button sends its own string.
    connect(button, &QToolButton::clicked, this, [this, command] { emit fsCommand(command, QString()); });
    buttons_.insert(command, button);
    return button;
}

void Toolbar::buildCommandBar(QWidget* host) {
    commandBar_ = new QWidget(host);
    commandBar_->setObjectName("commandBar");
    // Groups wrap onto a second row on a narrow screen; each keeps its buttons together.
    auto* flow = new FlowLayout(commandBar_, 6);
    flow->setContentsMargins(8, 6, 8, 6);
    // Each group sits in a box with its own row, so the flow layout wraps whole boxes and never
    // splits a group.
    const auto addGroup = [&](const Group& group, bool separated) {
        if (separated) flow->addSeparator(new GroupSeparator(commandBar_));
        auto* box = new QWidget(commandBar_);
        box->setObjectName("commandGroup");
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        for (const ButtonEntry& entry : group) row->addWidget(makeButton(entry.command, entry.name, entry.keys, box));
        flow->addWidget(box);
    };
    // Separators go between the left groups only, never before the first one.
    bool first = true;
    for (const Group& group : leftCommandGroups()) {
        addGroup(group, !first);
        first = false;
    }
    // Both buttons must already exist from the left groups, or value() returns null. Each button
    // is measured with its widest text beside the icon, that width is kept as its minimum, and the
    // text is cleared. A later "32 x 32" then fits without widening the bar.
    for (const auto& [command, widest] : kWidestTexts) {
        QToolButton* button = buttons_.value(command);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setText(widest);
        button->setMinimumWidth(button->sizeHint().width());
        button->setText(QString());
    }
    // The right group follows straight after the last left group, with no separator between them.
    addGroup(rightCommandGroup(), false);
    // The transparent colour has no key of its own, so Tab reaches its button.
    buttons_.value("ID-FS-changeTransColor")->setFocusPolicy(Qt::TabFocus);
    preventContextMenus(commandBar_);
}

void Toolbar::buildToolPalette(QWidget* host) {
    toolPalette_ = new QWidget(host);
    toolPalette_->setObjectName("toolPalette");
    auto* column = new QVBoxLayout(toolPalette_);
    column->setContentsMargins(6, 8, 6, 8);
    column->setSpacing(4);

    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    // A QButtonGroup is exclusive by default, so checking one tool unchecks the one checked
    // before.
    tools_ = new QButtonGroup(toolPalette_);
    const Group& tools = toolButtons();
    for (int i = 0; i < static_cast<int>(tools.size()); ++i) {
        QToolButton* button = makeButton(tools[i].command, tools[i].name, tools[i].keys, toolPalette_);
        button->setCheckable(true);
        tools_->addButton(button);
        grid->addWidget(button, i / 2, i % 2);
    }
    column->addLayout(grid);
    column->addSpacing(8);

    brushCaption_ = new QLabel("Brush", toolPalette_);
    column->addWidget(brushCaption_);
    brushWidth_ = new BrushWidthButton(toolPalette_);
    brushWidth_->setObjectName(kBrushWidthCommand);
    brushWidth_->setToolTip("Brush width");
    brushWidth_->setAccessibleName("Brush width");
    // Tab reaches it, a click leaves the keyboard where it was.
    brushWidth_->setFocusPolicy(Qt::TabFocus);
    // Items "1" to "5" sit at indexes 0 to 4. Choosing index 2 sends "3" as the argument.
    for (int width = 1; width <= 5; ++width) brushWidth_->addItem(brushWidthIcon(width), QString::number(width));
    // Only a choice made by the user is sent; setBrushWidthIndex stays silent.
    connect(brushWidth_, &BrushWidthButton::activated, this,
            [this](int index) { emit fsCommand(kBrushWidthCommand, brushWidth_->itemText(index)); });
    column->addWidget(brushWidth_);
    column->addStretch();
    brushCaption_->setBuddy(brushWidth_);

    preventContextMenus(toolPalette_);
}

void Toolbar::setVariable(const std::string& name, const std::string& value) {
    // Every variable is stored first, handled or not, so getVariable, showDocumentSize and
    // aboutPanel can read it later.
    variables_[name] = value;
    const QString key = QString::fromStdString(name);
    const QString text = QString::fromStdString(value);
    if (const auto dim = dimmedButtons().constFind(key); dim != dimmedButtons().cend()) {
        if (QToolButton* button = buttons_.value(dim.value())) button->setEnabled(text != "1");
    } else if (key == "_root.iconWidth" || key == "_root.iconHight") {
        showDocumentSize();
    } else if (key == "_root.transRGB") {
        // The raw value becomes the button's text; the minimum width set in buildCommandBar was
        // measured for "(255,255,255)".
        if (QToolButton* button = buttons_.value("ID-FS-changeTransColor")) button->setText(text);
    } else if (key == "_root.version") {
        // Without a panel the value waits in variables_ until aboutPanel() creates one.
        if (aboutPanel_) aboutPanel_->setVersion(text);
    }
}

// An unknown name gives an empty string, which looks the same as a variable stored as empty.
std::string Toolbar::getVariable(const std::string& name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? std::string() : found->second;
}

// With width "32" and height "16" the text becomes "32 x 16". If either value is missing or empty,
// the text is cleared.
void Toolbar::showDocumentSize() {
    QToolButton* button = buttons_.value("ID-FS-iconSizeBtn");
    if (!button) return;
    const std::string width = getVariable("_root.iconWidth");
    const std::string height = getVariable("_root.iconHight");
    button->setText(width.empty() || height.empty()
                        ? QString()
                        : QString::fromStdString(width) + " x " + QString::fromStdString(height));
}

// A tool's command checks that tool, and exclusivity unchecks the previous one. A command outside
// the group, even one that has a button such as "ID-FS-Undo", leaves no tool checked.
void Toolbar::setCurrentTool(const QString& command) {
    if (!tools_) return;
    QToolButton* chosen = buttons_.value(command);
    if (chosen && tools_->buttons().contains(chosen)) {
        chosen->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last button.
    tools_->setExclusive(false);
    for (QAbstractButton* button : tools_->buttons()) button->setChecked(false);
    tools_->setExclusive(true);
}

// Gives one entry per table button, in the order left groups, right group, image bar, tools,
// followed by the brush caption and the brush chooser. Each setter holds a QPointer and does
// nothing once its widget is gone. Each setter also reuses the entry's keys, so a translated name
// gets the same "(keys)" suffix that makeButton gives.
std::vector<WindowControl> Toolbar::windowControls() {
    std::vector<WindowControl> controls;
    const auto named = [&](const ButtonEntry& entry) {
        QPointer<QToolButton> target = buttons_.value(entry.command);
        const QString keys = entry.keys;
        controls.push_back({entry.textKey, -1, ControlKind::CommandButton, [target, keys](const std::string& text) {
                                if (!target) return;
                                const QString name = QString::fromStdString(text);
                                target->setToolTip(keys.isEmpty() ? name : QString("%1 (%2)").arg(name, keys));
                                target->setAccessibleName(name);
                            }});
    };
    for (const Group& group : leftCommandGroups())
        for (const ButtonEntry& entry : group) named(entry);
    for (const ButtonEntry& entry : rightCommandGroup()) named(entry);
    for (const ButtonEntry& entry : imageButtons()) named(entry);
    for (const ButtonEntry& entry : toolButtons()) named(entry);
    QPointer<QLabel> caption = brushCaption_;
    controls.push_back({"lblBrush", -1, ControlKind::Label, [caption](const std::string& text) {
                            if (caption) caption->setText(QString::fromStdString(text));
                        }});
    QPointer<BrushWidthButton> width = brushWidth_;
    controls.push_back({"cmdBrushWidth", -1, ControlKind::CommandButton, [width](const std::string& text) {
                            if (!width) return;
                            width->setToolTip(QString::fromStdString(text));
                            width->setAccessibleName(QString::fromStdString(text));
                        }});
    return controls;
}

// Copies the current look's caption colour into the label's palette, so it must run again after
// the look changes.
void Toolbar::colorParts() {
    if (!brushCaption_) return;
    QPalette captionColors = brushCaption_->palette();
    captionColors.setColor(QPalette::WindowText, look().caption);
    brushCaption_->setPalette(captionColors);
}

// Does nothing once the chooser is gone.
void Toolbar::setBrushWidthIndex(int index) {
    if (brushWidth_) brushWidth_->setCurrentIndex(index);
}

}  // namespace pix::ui
