/*
 * The main window: it builds the widgets and menus around an Editor, which holds the program's
 * state and logic, and copies that state back into the widgets. The constructor hands the Editor
 * its ports, this window among them, then builds the layout, restores the view settings and builds
 * the menus. start() loads the language file and document, and refresh() mirrors the editor's
 * model into the title, read-outs, wells, menu states, recent files, image strip and wait pointer.
 * Menu actions are kept by object name so the language file can give them texts and refresh can
 * enable them. An application-wide event filter gives letter and arrow keys to the editor's hot
 * keys, and files handed over by later starts are queued and opened once no dialog, popup or
 * nested event loop is running.
 */
#include "ui/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "settings/WindowTexts.h"
#include "ui/AnimatedCursorWindows.h"
#include "ui/ApplicationIcon.h"
#include "ui/BarLook.h"
#include "ui/AppearanceChooser.h"
#include "ui/CanvasView.h"
#include "ui/ColorWell.h"
#include "ui/ImageStrip.h"
#include "ui/Look.h"
#include "ui/PreviewView.h"
#include "ui/Toolbar.h"

namespace pix::ui {

namespace {

// Builds an opaque colour from the three channels; the alpha channel is dropped, unlike the left
// and right wells, whose colours refresh builds with alpha.
QColor qColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// A read-out: `name` for the language file, `spoken` for screen readers.
void colorReadout(QLineEdit* box, const QColor& background) {
    // Base and Window are both set because the auto-filled background paints with Window while the
    // text area uses Base; the text colour comes from the current look, so this must run again
    // after a change of look, as colorParts does.
    QPalette colors = box->palette();
    colors.setColor(QPalette::Base, background);
    colors.setColor(QPalette::Window, background);
    colors.setColor(QPalette::Text, look().readoutText);
    box->setPalette(colors);
}

QLineEdit* makeReadout(const QString& name, const QString& spoken, Qt::Alignment alignment) {
    // Read-only, frameless and never focused, so Tab passes it by and only code sets its text.
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAccessibleName(spoken);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(alignment);
    box->setTextMargins(6, 0, 6, 0);
    // Filled edge to edge: the line edit's own panel leaves a pixel of the window around it.
    box->setAutoFillBackground(true);
    return box;
}

// The grey border around the canvas; in the focus colour while Tab has put the keyboard
// on the canvas.
class CanvasBorder : public QWidget {
public:
    CanvasBorder() { setObjectName("canvasBorder"); }

    // Repaints only when the state really changes; driven by the canvas's keyboardFocusShown
    // signal.
    void showFocus(bool shown) {
        if (shown == focusShown_) return;
        focusShown_ = shown;
        update();
    }

protected:
    // The whole rectangle is filled with the border colour, then the inner part with the window
    // colour, leaving a five-pixel ring; kWidth matches the five-pixel margins buildLayout gives
    // the frame's layout, so the canvas covers the inner part exactly.
    void paintEvent(QPaintEvent*) override {
        constexpr int kWidth = 5;
        QPainter painter(this);
        painter.fillRect(rect(), focusShown_ ? look().focus : QColor(128, 128, 128));
        painter.fillRect(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth), palette().window());
    }

private:
    bool focusShown_ = false;
};

// The title with the place of Qt's unsaved-changes mark, after the document's name: a
// "[*]" of the name itself is doubled, as Qt shows it then as it is.
QString titleWithModifiedMark(QString title) {
    // Qt replaces a single "[*]" with the modified mark and shows "[*][*]" as a literal "[*]", so
    // a document named "a[*].ico" keeps its name.
    title.replace("[*]", "[*][*]");
    const QString program = QStringLiteral(" - Pixalon");
    // With the program suffix, the mark goes just before it: "pic.ico" plus the suffix becomes
    // "pic.ico[*]" plus the suffix.
    if (title.endsWith(program)) return title.insert(title.size() - program.size(), "[*]");
    // Without the suffix the mark is simply appended.
    return title + "[*]";
}

// A hot key a menu item shows beside its text without owning it.
constexpr const char* kShownKey = "shownKey";

// Key code and modifier state as the hot keys count them; -1 for keys they never use.
int hotKeyCode(int qtKey) {
    // Qt's letter key codes are contiguous, so Key_C maps to 'C'; Shift and Ctrl are passed
    // separately as the modifier state.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    switch (qtKey) {
    case Qt::Key_Escape: return kKeyEscape;
    // The main Return key and the keypad's Enter count as the same hot key.
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    // -1 tells eventFilter to leave the key to normal delivery.
    default: return -1;
    }
}

}  // namespace

MainWindow::MainWindow(SettingsStore& settings, const QString& programFolder)
    : dialogs_(this), toolbar_(std::make_unique<Toolbar>(this)), appearance_(new AppearanceChooser(settings, this)) {
    // The editor calls back through these references, this window included, so every port must be
    // constructed before this line runs.
    editor_ = std::make_unique<Editor>(
        Ports{dialogs_, clipboard_, *toolbar_, settings, decoder_, text_, *this, desktop_, fileTypeIcons_, encoder_, drawings_}, programFolder.toStdString());
    setObjectName("Form1");
    setAcceptDrops(true);
    setMouseTracking(true);
    // Toolbar commands reach the editor as plain strings, the same path the About entry of the
    // Help menu uses.
    connect(toolbar_.get(), &Toolbar::fsCommand, this, [this](const QString& command, const QString& argument) {
        editor_->fsCommand(command.toStdString(), argument.toStdString());
    });
    // Drives the moving selection outline; setMarqueeTimer starts and stops it as the editor asks.
    marqueeTimer_.setInterval(500);
    connect(&marqueeTimer_, &QTimer::timeout, this, [this] { editor_->tools.marqueeTick(); });
    buildLayout();
    // Runs before buildMenus, which reads the restored grid and preview settings to set its check
    // marks.
    editor_->view.restoreSettings();
    buildMenus();
    // The parts with colours of their own follow a change of look.
    connect(appearance_, &AppearanceChooser::lookChanged, this, &MainWindow::colorParts);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { editor_->clipboardChanged(); });
    // Installed on the whole application so hot keys are seen before the focused control; the
    // destructor removes it.
    qApp->installEventFilter(this);
    editor_->initialiseWindow();
}

MainWindow::~MainWindow() {
    // The filter goes first so no key event reaches a window that is being torn down.
    qApp->removeEventFilter(this);
    dialogs_.destroyKeptWindows();
}

CanvasView& MainWindow::canvasView() { return *canvas_; }

void MainWindow::buildLayout() {
    // Top to bottom: the command bar, the middle row (tool palette, centre stack, side column) and
    // the colour read-out.
    auto* central = new QWidget;
    central->setMouseTracking(true);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);
    outer->addWidget(toolbar_->commandBar());

    auto* middle = new QHBoxLayout;
    middle->setSpacing(8);
    middle->addWidget(toolbar_->toolPalette(), 0, Qt::AlignTop);

    canvas_ = new CanvasView(*editor_);
    auto* border = new CanvasBorder;
    canvasFrame_ = border;
    connect(canvas_, &CanvasView::keyboardFocusShown, border, &CanvasBorder::showFocus);
    auto* frameLayout = new QVBoxLayout(canvasFrame_);
    // Five pixels on each side, the same as CanvasBorder's ring.
    frameLayout->setContentsMargins(5, 5, 5, 5);
    frameLayout->addWidget(canvas_);
    // A stack, so refresh can put the About panel in the canvas frame's place without moving the
    // rest of the layout.
    centre_ = new QStackedWidget;
    centre_->addWidget(canvasFrame_);
    middle->addWidget(centre_, 1);

    imageStrip_ = new ImageStrip(*editor_);
    stripArea_ = new QScrollArea;
    stripArea_->setObjectName("ImageStripArea");
    stripArea_->setWidget(imageStrip_);
    // The strip keeps its own size, and refresh fixes the area's width to match it.
    stripArea_->setWidgetResizable(false);
    stripArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stripArea_->setFrameShape(QFrame::NoFrame);
    // A click on an image is the way in; the keyboard has Page Up and Page Down.
    stripArea_->setFocusPolicy(Qt::NoFocus);
    stripArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On a small screen the strip scrolls rather than push the window's height.
    stripArea_->setMinimumHeight(40);
    stripColumn_ = new QWidget;
    auto* stripLayout = new QVBoxLayout(stripColumn_);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(4);
    stripLayout->addWidget(toolbar_->imageBar());
    stripLayout->addWidget(stripArea_, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    preview_ = new PreviewView(*editor_);
    side->addWidget(preview_, 0, Qt::AlignHCenter);
    positionReadout_ = makeReadout("lblMsePos", "Pointer position", Qt::AlignLeft);
    positionReadout_->setMinimumWidth(150);
    // The zoom beside the pointer's cell, so the column grows no taller.
    zoomReadout_ = makeReadout("lblZoom", "Zoom", Qt::AlignRight);
    zoomReadout_->setAccessibleName("Zoom");
    // Wide enough for the widest zoom text plus the read-out's 6+6 pixel text margins and a little
    // room.
    zoomReadout_->setFixedWidth(zoomReadout_->fontMetrics().horizontalAdvance("6400%") + 16);
    auto* readouts = new QHBoxLayout;
    readouts->setSpacing(4);
    readouts->addWidget(positionReadout_, 1);
    readouts->addWidget(zoomReadout_);
    side->addLayout(readouts);
    // The zoom read-out follows the canvas directly, without waiting for a full refresh.
    connect(canvas_, &CanvasView::zoomChanged, zoomReadout_,
            [this] { zoomReadout_->setText(QString::fromStdString(editor_->view.zoomText())); });

    auto* wells = new QGridLayout;
    wells->setSpacing(6);
    // Captions and tips come from the language file.
    leftWell_ = new ColorWell("Left button colour");
    rightWell_ = new ColorWell("Right button colour");
    transparentWell_ = new ColorWell("Transparent colour");
    leftWellLabel_ = new QLabel;
    leftWellLabel_->setObjectName("lblLeftWell");
    rightWellLabel_ = new QLabel;
    rightWellLabel_->setObjectName("lblRightWell");
    transparentWellLabel_ = new QLabel;
    transparentWellLabel_->setObjectName("lblTransparentWell");
    wells->addWidget(leftWellLabel_, 0, 0);
    wells->addWidget(leftWell_, 0, 1);
    wells->addWidget(rightWellLabel_, 1, 0);
    wells->addWidget(rightWell_, 1, 1);
    wells->addWidget(transparentWellLabel_, 2, 0);
    wells->addWidget(transparentWell_, 2, 1);
    side->addLayout(wells);
    // The About panel hides the preview and the position box; the wells keep their place.
    for (QWidget* hideable : {static_cast<QWidget*>(preview_), static_cast<QWidget*>(positionReadout_),
                                static_cast<QWidget*>(zoomReadout_)}) {
        // Hidden widgets keep their space, so the wells and the strip stay where they are while
        // About is shown.
        QSizePolicy policy = hideable->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        hideable->setSizePolicy(policy);
    }
    transparentLabel_ = new QLabel;
    transparentLabel_->setObjectName("Label5");
    transparentLabel_->setWordWrap(true);
    // The text changes with the colour; its length must not move the canvas.
    transparentLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    side->addWidget(transparentLabel_);
    // The images under the wells, the strip taking the rest of the column's height.
    side->addWidget(stripColumn_, 1);
    middle->addLayout(side);
    outer->addLayout(middle, 1);

    colorReadout_ = makeReadout("lblRGB", "Colour under the pointer", Qt::AlignCenter);
    colorReadout_->setMinimumHeight(26);
    outer->addWidget(colorReadout_);
    setCentralWidget(central);
    colorParts();

    // Tab goes round the controls the mouse would otherwise be needed for, top to bottom and
    // left to right; the letter keys keep working wherever the keyboard is.
    QWidget* const order[] = {toolbar_->transparentColorButton(), toolbar_->brushWidthBox(), canvas_,
                                    leftWell_, rightWell_, transparentWell_};
    // Links each widget to the next; i + 1 < size stops before the last, so six widgets give five
    // links.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The paint wells ignore the button; only the transparent well passes it on as a button code.
    connect(leftWell_, &ColorWell::pressed, this, [this](Qt::MouseButton) { editor_->wells.paintWellPressed(true); });
    connect(rightWell_, &ColorWell::pressed, this, [this](Qt::MouseButton) { editor_->wells.paintWellPressed(false); });
    connect(transparentWell_, &ColorWell::pressed, this,
            [this](Qt::MouseButton button) { editor_->wells.transparentWellPressed(buttonCode(button)); });
    // Hovering a well reports that well's current colour, read when the pointer moves, not when
    // the connection is made.
    connect(leftWell_, &ColorWell::hovered, this, [this] { editor_->wells.wellPointerMove(editor_->model.leftColor); });
    connect(rightWell_, &ColorWell::hovered, this, [this] { editor_->wells.wellPointerMove(editor_->model.rightColor); });
    connect(transparentWell_, &ColorWell::hovered, this,
            [this] { editor_->wells.wellPointerMove(editor_->model.transparentWell); });
    // Wide enough for the command bar on one row; smaller screens get a wrapped bar.
    const QMargins around = central->layout()->contentsMargins();
    // At least 1120 pixels wide, or the command bar's preferred width plus the outer margins if
    // that is more: a 1200-pixel bar gives 1212; showWindow later trims the size to the screen.
    resize(std::max(1120, toolbar_->commandBar()->sizeHint().width() + around.left() + around.right()), 760);
}

QAction* MainWindow::addMenuAction(QMenu* menu, const QString& name, const QKeySequence& shortcut,
                                   const std::function<void()>& handler) {
    // The name is the object name, the key in actions_ and the text until applyLanguage replaces
    // it; a repeated name would replace the earlier map entry, and an empty key sequence sets no
    // shortcut.
    auto* action = menu->addAction(name);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    actions_[name] = action;
    return action;
}

void MainWindow::buildMenus() {
    Editor& e = *editor_;
    fileMenu_ = menuBar()->addMenu("mnuFile");
    fileMenu_->setObjectName("mnuFile");
    // The menu's own action is kept too, so the language file can translate the menu title.
    actions_["mnuFile"] = fileMenu_->menuAction();
    addMenuAction(fileMenu_, "mnuNew", QKeySequence("Ctrl+N"), [&e] { e.files.newDocument(); });
    addMenuAction(fileMenu_, "mnuOpen", QKeySequence("Ctrl+O"), [&e] { e.files.open(); });
    fileMenu_->addSeparator();
    addMenuAction(fileMenu_, "mnuExtract", QKeySequence("Ctrl+E"), [&e] { e.files.extract(); });
    fileMenu_->addSeparator();
    addMenuAction(fileMenu_, "mnuNormalSave", QKeySequence("Ctrl+S"), [&e] { e.files.save(); });
    addMenuAction(fileMenu_, "mnuSave", QKeySequence("Ctrl+U"), [&e] { e.files.saveAs(); });
    addMenuAction(fileMenu_, "mnuIconSize", QKeySequence("Ctrl+I"), [&e] { e.iconSizeCommand(); });
    addMenuAction(fileMenu_, "mnuExportIconSet", QKeySequence(), [&e] { e.files.exportIconSet(); });
    fileMenu_->addSeparator();
    // Recent files are inserted before this separator, between it and the one above.
    recentSeparator_ = fileMenu_->addSeparator();
    addMenuAction(fileMenu_, "mnuAssociate", QKeySequence(), [&e] { e.associateWithIconFiles(); });
    fileMenu_->addSeparator();
    exitAction_ = addMenuAction(fileMenu_, "mnuExit", QKeySequence("Ctrl+Q"), [&e] { e.exitCommand(); });

    QMenu* edit = menuBar()->addMenu("MnuEdit");
    edit->setObjectName("MnuEdit");
    actions_["MnuEdit"] = edit->menuAction();
    const struct {
        int index;
        const char* shortcut;
    } options[] = {{kEditUndo, "Ctrl+Z"},   {kEditRedo, "Ctrl+Y"},           {-1, nullptr},
                   {kEditCut, "Ctrl+X"},    {kEditCopy, "Ctrl+C"},           {kEditPaste, "Ctrl+V"},
                   {-1, nullptr},           {kEditDelete, "Del"},            {kEditClearClipboard, "Shift+Del"},
                   {kEditCancelSelect, "Alt+Backspace"}};
    // Slots are indexed by the kEdit constants, so each must be below 10; slots with no menu item
    // stay null and refresh skips them.
    editOptions_.resize(10);
    for (const auto& option : options) {
        if (option.index < 0) {
            edit->addSeparator();
            continue;
        }
        const int index = option.index;
        // Named "MnuEditOpts_<index>", which applyLanguage splits back into a name and an index.
        editOptions_[static_cast<size_t>(index)] =
            addMenuAction(edit, QString("MnuEditOpts_%1").arg(index), QKeySequence(option.shortcut),
                          [&e, index] { e.editOption(index); });
    }
    addMenuAction(edit, "mnuSelectAll", QKeySequence("Ctrl+A"), [&e] { e.selectionCommands.selectAll(); });
    // The editor updates its model first, so refresh enables the items correctly before the menu
    // appears.
    connect(edit, &QMenu::aboutToShow, this, [this] {
        editor_->editMenuOpening();
        refresh();
    });

    // View > Appearance: the look the user chose, or the desktop's; one of three at a time.
    QMenu* view = menuBar()->addMenu("mnuView");
    view->setObjectName("mnuView");
    actions_["mnuView"] = view->menuAction();
    QMenu* appearance = view->addMenu("mnuAppearance");
    appearance->setObjectName("mnuAppearance");
    actions_["mnuAppearance"] = appearance->menuAction();
    // The group makes the three appearance choices exclusive; the initial check reflects the
    // stored choice.
    auto* looks = new QActionGroup(appearance);
    for (const auto& [name, choice] : {std::pair{"mnuAppearanceSystem", Appearance::System},
                                       std::pair{"mnuAppearanceLight", Appearance::Light},
                                       std::pair{"mnuAppearanceDark", Appearance::Dark}}) {
        QAction* item = addMenuAction(appearance, name, QKeySequence(), [this, choice] { appearance_->choose(choice); });
        item->setCheckable(true);
        item->setChecked(appearance_->choice() == choice);
        looks->addAction(item);
    }
    view->addSeparator();
    // The zoom keeps the cell under the pointer for the wheel, the view's centre for these.
    QAction* zoomIn = addMenuAction(view, "mnuZoomIn", QKeySequence(Qt::CTRL | Qt::Key_Plus), [&e] { e.view.zoomIn(); });
    // Both Ctrl with + and Ctrl with = zoom in.
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    addMenuAction(view, "mnuZoomOut", QKeySequence(Qt::CTRL | Qt::Key_Minus), [&e] { e.view.zoomOut(); });
    addMenuAction(view, "mnuFitWindow", QKeySequence(Qt::CTRL | Qt::Key_0), [&e] { e.view.fitWindow(); });
    addMenuAction(view, "mnuActualPixels", QKeySequence(Qt::CTRL | Qt::Key_1), [&e] { e.view.actualPixels(); });
    view->addSeparator();
    showGrid_ = addMenuAction(view, "mnuShowGrid", QKeySequence(Qt::CTRL | Qt::Key_G), [&e] { e.view.toggleGrid(); });
    showGrid_->setCheckable(true);
    // Set from the restored setting; refresh keeps it in step later.
    showGrid_->setChecked(e.view.gridWanted());
    // The preview at 2x and over the desktops the icon will sit on.
    QMenu* preview = view->addMenu("mnuPreview");
    preview->setObjectName("mnuPreview");
    actions_["mnuPreview"] = preview->menuAction();
    QAction* doubled = addMenuAction(preview, "mnuPreviewDouble", QKeySequence(), [this, &e] {
        // Toggles the preview scale between 1 and 2.
        e.view.setPreviewScale(e.view.previewLook().scale == 2 ? 1 : 2);
    });
    doubled->setCheckable(true);
    doubled->setChecked(e.view.previewLook().scale == 2);
    preview->addSeparator();
    auto* backgrounds = new QActionGroup(preview);
    for (const auto& [name, background] : {std::pair{"mnuPreviewWindow", PreviewBackground::Window},
                                           std::pair{"mnuPreviewLight", PreviewBackground::Light},
                                           std::pair{"mnuPreviewDark", PreviewBackground::Dark},
                                           std::pair{"mnuPreviewChecker", PreviewBackground::Checkerboard}}) {
        QAction* item = addMenuAction(preview, name, QKeySequence(), [&e, background] { e.view.setPreviewBackground(background); });
        item->setCheckable(true);
        item->setChecked(e.view.previewLook().background == background);
        backgrounds->addAction(item);
    }

    QMenu* effects = menuBar()->addMenu("nmuEffects");
    effects->setObjectName("nmuEffects");
    actions_["nmuEffects"] = effects->menuAction();
    const struct {
        const char* name;
        const char* shortcut;
        Transform transform;
    } transforms[] = {{"mnuHorz", "F5", Transform::FlipHorizontal},
                      {"mnuVert", "F6", Transform::FlipVertical},
                      {"mnuRotateLeft", "F7", Transform::RotateCounterClockwise},
                      {"mnuRotateRight", "F8", Transform::RotateClockwise}};
    for (const auto& item : transforms) {
        const Transform transform = item.transform;
        // The transform is captured by value, so each action keeps its own after the loop moves
        // on.
        addMenuAction(effects, item.name, QKeySequence(item.shortcut), [&e, transform] { e.effects.applyTransform(transform); });
    }
    effects->addSeparator();
    // Their letters are hot keys, which reach them wherever the keyboard is: the menu only
    // shows them, as a shortcut would take the letter from the hot keys.
    const struct {
        const char* name;
        const char* key;
        Filter filter;
    } filters[] = {{"mnuBlur", "B", Filter::Blur},
                   {"mnuSharpen", "H", Filter::Sharpen},
                   {"mnuGreyLevels", "Y", Filter::Grey},
                   {"mnuInverse", "S", Filter::Inverse}};
    for (const auto& item : filters) {
        const Filter filter = item.filter;
        QAction* action = addMenuAction(effects, item.name, QKeySequence(), [&e, filter] { e.effects.applyFilter(filter); });
        // The key is kept as a property; applyLanguage appends it after a tab, and the menu draws
        // text after a tab in its shortcut column.
        action->setProperty(kShownKey, QString(item.key));
    }

    QMenu* image = menuBar()->addMenu("mnuImage");
    image->setObjectName("mnuImage");
    actions_["mnuImage"] = image->menuAction();
    addMenuAction(image, "mnuNewImage", QKeySequence("Ctrl+Shift+N"), [&e] { e.imageCommands.newImage(); });
    addMenuAction(image, "mnuDuplicateImage", QKeySequence("Ctrl+D"), [&e] { e.imageCommands.duplicate(); });
    addMenuAction(image, "mnuDeleteImage", QKeySequence("Ctrl+Del"), [&e] { e.imageCommands.remove(); });
    addMenuAction(image, "mnuMoveImageUp", QKeySequence("Ctrl+Shift+PgUp"), [&e] { e.imageCommands.moveUp(); });
    addMenuAction(image, "mnuMoveImageDown", QKeySequence("Ctrl+Shift+PgDown"), [&e] { e.imageCommands.moveDown(); });
    image->addSeparator();
    addMenuAction(image, "mnuImageDepth", QKeySequence("Ctrl+Shift+I"), [&e] { e.imageCommands.changeDepth(); });
    addMenuAction(image, "mnuImageNominal", QKeySequence(), [&e] { e.imageCommands.changeNominalSize(); });
    image->addSeparator();
    addMenuAction(image, "mnuPreviousImage", QKeySequence(Qt::Key_PageUp), [&e] { e.imageCommands.previous(); });
    addMenuAction(image, "mnuNextImage", QKeySequence(Qt::Key_PageDown), [&e] { e.imageCommands.next(); });

    // Created before the Animated menu so its actions can reach the windows it manages.
    aniWindows_ = std::make_unique<AnimatedCursorWindows>(e, this);
    QMenu* animated = menuBar()->addMenu("mnuAni");
    animated->setObjectName("mnuAni");
    actions_["mnuAni"] = animated->menuAction();
    addMenuAction(animated, "mnuAniCreate", QKeySequence("Ctrl+R"), [this] { aniWindows_->showCreator(); });
    addMenuAction(animated, "mnuAniView", QKeySequence("Ctrl+W"), [this] { aniWindows_->showViewer(); });
    addMenuAction(animated, "mnuAniTheme", QKeySequence(), [this] { aniWindows_->showThemeMaker(); });

    QMenu* help = menuBar()->addMenu("mnuHelp");
    help->setObjectName("mnuHelp");
    actions_["mnuHelp"] = help->menuAction();
    addMenuAction(help, "mnuContents", QKeySequence(Qt::Key_F1), [&e] { e.showHelp(); });
    help->addSeparator();
    addMenuAction(help, "mnuAbout", QKeySequence(), [&e] { e.fsCommand("ID-FS-About", ""); });

    // The selection's popup menu: never in the menu bar, shown by a right press on the selection.
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("mnuPopUp");
    const struct {
        const char* name;
        PopupItem item;
    } popupItems[] = {{"mnuPopCut", PopupItem::Cut},
                      {"mnuPopCopy", PopupItem::Copy},
                      {"mnuPopPaste", PopupItem::Paste},
                      {nullptr, PopupItem::Cut},
                      {"mnuPopDelete", PopupItem::Delete},
                      {"mnuPopCancel", PopupItem::CancelSelect}};
    for (const auto& entry : popupItems) {
        // A null name marks a separator; that entry's item is never used.
        if (!entry.name) {
            popupMenu_->addSeparator();
            continue;
        }
        const PopupItem item = entry.item;
        addMenuAction(popupMenu_, entry.name, QKeySequence(), [&e, item] { e.selectionCommands.popupCommand(item); });
    }
}

void MainWindow::applyLanguage() {
    // Collects each control's language-file name and a setter; applyWindowTexts then calls the
    // setters with the texts it finds.
    WindowTexts texts;
    texts.name = "Form1";
    texts.setTitle = [this](const std::string& title) { editor_->setTitle(title); };
    for (auto& [name, action] : actions_) {
        // A guarded pointer, so the setter does nothing if the action has been deleted by then.
        QPointer<QAction> target = action;
        WindowControl control;
        control.kind = ControlKind::MenuItem;
        const QString key = name;
        const int underscore = key.lastIndexOf('_');
        // "MnuEditOpts_3" becomes name "MnuEditOpts" with index 3; every other key is used whole.
        if (key.startsWith("MnuEditOpts_")) {
            control.name = "MnuEditOpts";
            control.index = key.mid(underscore + 1).toInt();
        } else {
            control.name = key.toStdString();
        }
        control.setText = [target](const std::string& text) {
            if (!target) return;
            const QString key = target->property(kShownKey).toString();
            // The shown key, if any, is put back after the translated text, so a language change
            // keeps it.
            target->setText(QString::fromStdString(text) + (key.isEmpty() ? QString() : "\t" + key));
        };
        texts.controls.push_back(control);
    }
    // These two texts go into the editor's state rather than into a widget; refresh shows label5
    // under the wells.
    WindowControl label5{"Label5", -1, ControlKind::Label,
                         [this](const std::string& text) { editor_->model.label5 = text; }};
    WindowControl path{"lblPath", -1, ControlKind::Label,
                       [this](const std::string& text) { editor_->state.currentPath = text; }};
    texts.controls.push_back(label5);
    texts.controls.push_back(path);
    const std::pair<const char*, QPointer<QLabel>> captions[] = {
        {"lblLeftWell", leftWellLabel_}, {"lblRightWell", rightWellLabel_},
        {"lblTransparentWell", transparentWellLabel_}};
    for (const auto& [name, caption] : captions) {
        QPointer<QLabel> label = caption;
        texts.controls.push_back({name, -1, ControlKind::Label, [label](const std::string& text) {
                                      if (label) label->setText(QString::fromStdString(text));
                                  }});
    }
    const std::pair<const char*, QPointer<ColorWell>> tips[] = {
        {"PicMseColor", leftWell_}, {"PicMseColorR", rightWell_}, {"picTransparent", transparentWell_}};
    for (const auto& [name, well] : tips) {
        QPointer<ColorWell> target = well;
        texts.controls.push_back({name, -1, ControlKind::Label, [target](const std::string& text) {
                                      if (target) target->setToolTip(QString::fromStdString(text));
                                  }});
    }
    // The toolbar's own controls are moved in, so one call fills all of them.
    for (WindowControl& control : toolbar_->windowControls()) texts.controls.push_back(std::move(control));
    applyWindowTexts(texts, editor_->languageFile);
}

void MainWindow::showWindow() {
    // Never larger than the screen's work area: the smallest screen the display check
    // accepts must still show the whole window, its frame included.
    create();
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        // Example: a 1366x728 work area with 8, 31, 8, 8 frame margins bounds the client size to
        // 1350x689, so a 1212x760 window becomes 1212x689; a larger minimum size hint still wins.
        resize(size().boundedTo(area.size().shrunkBy(frame)).expandedTo(minimumSizeHint()));
        // Placed at the work area's top-left, so the frame stays on screen too.
        move(area.topLeft());
    }
    show();
}

bool MainWindow::start(const std::string& commandLinePath, const ScreenInfo& screen) {
    // Window texts come from the language file the load handler picks, before the
    // command line can set the title and path.
    const bool shown = editor_->load(screen, commandLinePath, [this] {
        dialogs_.setLanguageFile(editor_->languageFile);
        applyLanguage();
    });
    // False means the window was not shown, and the caller gets the same answer.
    if (!shown) return false;
    refresh();
    return true;
}

void MainWindow::rebuildRecentFiles() {
    const auto& items = editor_->model.recentFiles;
    // Nothing is rebuilt while the captions and states match what is shown, so routine refreshes
    // leave the menu alone.
    if (items.size() == shownRecentFiles_.size() &&
        std::equal(items.begin(), items.end(), shownRecentFiles_.begin(), [](const auto& a, const auto& b) {
            return a.caption == b.caption && a.visible == b.visible && a.enabled == b.enabled;
        }))
        return;
    // The old actions are deleted outright, which also takes them out of the File menu.
    for (auto& action : recentActions_) delete action;
    recentActions_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        // A path is shown as it is: "&" in it is no access key.
        QString caption = QString::fromStdString(items[i].caption);
        // "&" is doubled so a path like "R&D.ico" shows as written rather than underlining a
        // letter.
        auto* action = new QAction(caption.replace('&', "&&"), fileMenu_);
        action->setObjectName(QString("mnuRecentFiles_%1").arg(i));
        action->setVisible(items[i].visible);
        action->setEnabled(items[i].enabled);
        const int index = static_cast<int>(i);
        // The index is captured by value, so each item opens its own entry.
        connect(action, &QAction::triggered, this, [this, index] { editor_->files.recentFileClicked(index); });
        // Inserting each item before the separator keeps the list in its original order.
        fileMenu_->insertAction(recentSeparator_, action);
        recentActions_.push_back(action);
    }
    shownRecentFiles_ = items;
}

void MainWindow::refresh() {
    const MainWindowModel& model = editor_->model;
    setWindowTitle(titleWithModifiedMark(QString::fromStdString(model.title)));
    // Shows or hides the mark placed by titleWithModifiedMark.
    setWindowModified(editor_->modified());
    positionReadout_->setText(QString::fromStdString(model.positionText));
    zoomReadout_->setText(QString::fromStdString(editor_->view.zoomText()));
    if (showGrid_) showGrid_->setChecked(editor_->view.gridWanted());
    colorReadout_->setText(QString::fromStdString(model.colorText));
    leftWell_->setColor(QColor(redOf(model.leftColor), greenOf(model.leftColor), blueOf(model.leftColor),
                               alphaOf(model.leftColor)));
    rightWell_->setColor(QColor(redOf(model.rightColor), greenOf(model.rightColor), blueOf(model.rightColor),
                                alphaOf(model.rightColor)));
    // The transparent well is always drawn opaque, through qColor.
    transparentWell_->setColor(qColor(model.transparentWell));
    transparentLabel_->setText(QString::fromStdString(model.label5));
    toolbar_->setCurrentTool(QString::fromStdString(model.activeTool));
    toolbar_->setBrushWidthIndex(model.brushIndex);

    // About hides the canvas, its frame, the preview, its frame and the position box.
    if (model.aboutShown) {
        QWidget* about = toolbar_->aboutPanel();
        // The About panel joins the stack the first time it is shown and stays there afterwards.
        if (centre_->indexOf(about) < 0) centre_->addWidget(about);
        centre_->setCurrentWidget(about);
        about->setVisible(true);
    } else {
        centre_->setCurrentWidget(canvasFrame_);
        if (toolbar_->hasAboutPanel()) toolbar_->aboutPanel()->setVisible(false);
    }
    preview_->setVisible(!model.aboutShown);
    positionReadout_->setVisible(!model.aboutShown);
    zoomReadout_->setVisible(!model.aboutShown);

    for (size_t i = 0; i < editOptions_.size(); ++i)
        if (editOptions_[i]) editOptions_[i]->setEnabled(model.editEnabled[i]);
    // Deleting needs at least two images; Previous needs one before the current; Next needs one
    // after: with 3 images and the current at 2, Next is off.
    actions_["mnuDeleteImage"]->setEnabled(model.imageCount > 1);
    actions_["mnuPreviousImage"]->setEnabled(model.currentImage > 0);
    actions_["mnuNextImage"]->setEnabled(model.currentImage + 1 < model.imageCount);
    rebuildRecentFiles();
    canvas_->updateFromEditor();
    preview_->updateFromEditor();
    imageStrip_->updateFromEditor();
    // As wide as the widest image: every image shows whole, at actual size.
    stripArea_->setFixedWidth(imageStrip_->width() + stripArea_->verticalScrollBar()->sizeHint().width());
    // The strip follows the image the canvas edits, and otherwise stays where the user scrolled it.
    if (model.currentImage != stripScrolledTo_ || model.imageCount != stripScrolledCount_) {
        const QRect item = imageStrip_->itemRect(model.currentImage);
        // Centres on the item with a vertical margin of half its height plus two, so the whole
        // item shows; an empty rectangle, meaning no such item, is skipped.
        if (!item.isEmpty()) stripArea_->ensureVisible(item.center().x(), item.center().y(), 0, item.height() / 2 + 2);
        stripScrolledTo_ = model.currentImage;
        stripScrolledCount_ = model.imageCount;
    }
    stripColumn_->setVisible(!model.aboutShown);
    // Only the wait pointer is ours to take back: a pointer trial keeps its own.
    if (model.busy != waitPointerShown_) {
        if (model.busy) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
        waitPointerShown_ = model.busy;
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // Work that need not hold back the first picture of the window waits for it: the icon
    // is drawn at seven sizes and sent to the window system (given before the native
    // window exists, every size would even be sent twice), and the clipboard is asked
    // whether it holds a picture, which waits on the program that owns it.
    if (!firstPaintDone_) {
        // Set before scheduling, so later paints never schedule this work again.
        firstPaintDone_ = true;
        // A zero-delay timer runs once control is back in the event loop, after this paint has
        // been shown.
        QTimer::singleShot(0, this, [this] {
            QApplication::setWindowIcon(applicationIcon());
            editor_->clipboardChanged();
        });
    }
}

void MainWindow::processEvents() {
    // The depth tells openHandedOverWhenFree that events are being processed inside a running
    // command, so it waits.
    ++commandEventsDepth_;
    QCoreApplication::processEvents();
    --commandEventsDepth_;
}

void MainWindow::takeHandedOver(const std::string& request) {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // An empty request only brings the window forward.
    if (request.empty()) return;
    handedOver_.push_back(request);
    // Starts of many files at once arrive one by one: those of the next moment go together.
    if (handOverGathering_) return;
    // The first request starts the gathering timer; any that arrive before it fires are only
    // queued.
    handOverGathering_ = true;
    QTimer::singleShot(kHandOverGatherMs, this, [this] {
        handOverGathering_ = false;
        openHandedOverWhenFree();
    });
}

void MainWindow::openHandedOverWhenFree() {
    if (handedOver_.empty() || ending_) return;
    // Retries every 200 ms while a command's event loop, a dialog or a popup is open.
    if (commandEventsDepth_ > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(200, this, &MainWindow::openHandedOverWhenFree);
        return;
    }
    // Every file handed over by now, together: one question, one message for what failed.
    const std::vector<std::string> paths(handedOver_.begin(), handedOver_.end());
    handedOver_.clear();
    editor_->files.openHandedOver(paths);
    // The question, if any, had the front: the window takes it back.
    activateWindow();
    if (!handedOver_.empty()) QTimer::singleShot(0, this, &MainWindow::openHandedOverWhenFree);
}

void MainWindow::minimize() { showMinimized(); }

void MainWindow::endProgram() {
    // With ending_ set, closeEvent accepts without asking, and queued handed-over files are
    // dropped.
    ending_ = true;
    close();
    QCoreApplication::exit(0);
}

void MainWindow::setMarqueeTimer(bool running) {
    if (running) marqueeTimer_.start();
    else marqueeTimer_.stop();
}

void MainWindow::showSelectionPopup() {
    // Paste is enabled only if the clipboard holds a picture at the moment the popup opens.
    if (QAction* paste = actions_["mnuPopPaste"]) paste->setEnabled(editor_->clipboardHasBitmap());
    // popup does not block; the chosen item arrives through its action's handler.
    popupMenu_->popup(QCursor::pos());
}

void MainWindow::focusCanvas() {
    if (canvas_) canvas_->setFocus();
}

void MainWindow::showAnimatedCursor(const std::string& path) { aniWindows_->showViewer(path); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Hot keys are seen before any control of the main window, but only keys meant for the
    // window itself: an open menu or popup, the menu bar's keyboard mode and dialogs keep theirs.
    auto* target = qobject_cast<QWidget*>(watched);
    // Only key presses for this window's own controls count, and only while no popup, dialog or
    // other window is active and the menu bar is not taking keys.
    if (event->type() == QEvent::KeyPress && target && target->window() == this && target != menuBar() &&
        QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr &&
        QApplication::activeWindow() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = hotKeyCode(key->key());
        // The keypad flag is dropped, so keypad arrows and Enter count like the main ones.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // 0 for none, 1 for Shift, 2 for Ctrl and 3 for any other combination, such as Alt or
        // Ctrl+Shift.
        const int modifiers = mods == Qt::NoModifier ? 0 : mods == Qt::ShiftModifier ? 1
                              : mods == Qt::ControlModifier ? 2 : 3;
        // Auto-repeats are ignored, so a held key fires once; the event is consumed only when the
        // editor handles it, otherwise delivery continues.
        if (code >= 0 && !key->isAutoRepeat() && editor_->hotKey(code, modifiers)) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // closeRequested can refuse, in which case the close is ignored and the window stays;
    // endProgram skips the question through ending_.
    if (ending_ || editor_->closeRequested()) {
        ending_ = true;
        dialogs_.destroyKeptWindows();
        event->accept();
        // Leaves the event loop at once, without waiting for other windows to close.
        QCoreApplication::exit(0);
    } else {
        event->ignore();
    }
}

void MainWindow::colorParts() {
    // Both position read-outs share one fill; the colour read-out has its own.
    colorReadout(positionReadout_, look().positionFill);
    colorReadout(zoomReadout_, look().positionFill);
    colorReadout(colorReadout_, look().colorFill);
    QPalette labelColors = transparentLabel_->palette();
    labelColors.setColor(QPalette::WindowText, look().noteText);
    transparentLabel_->setPalette(labelColors);
    toolbar_->colorParts();
}

void MainWindow::changeEvent(QEvent* event) {
    // The editor hears of activation only, not of deactivation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) editor_->activated();
    QMainWindow::changeEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Reached for moves over areas of the window that no child handles, since mouse tracking is
    // on.
    editor_->windowPointerMove();
    QMainWindow::mouseMoveEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Drops are offered only when the canvas would accept them; the canvas then handles the
    // dropped file.
    if (CanvasView::acceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    canvas_->dropFile(event->mimeData());
}

}  // namespace pix::ui
