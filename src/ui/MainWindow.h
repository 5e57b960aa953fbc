#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

#include "editor/Editor.h"
#include "ports/MainView.h"
#include "ui/QtClipboard.h"
#include "ui/QtDesktopServices.h"
#include "ui/QtDialogs.h"
#include "formats/svg/RsvgDrawingRenderer.h"
#include "ui/QtFileTypeIcons.h"
#include "ui/QtPictureDecoder.h"
#include "ui/QtPictureEncoder.h"
#include "ui/QtTextRasterizer.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStackedWidget;

namespace pix::ui {

class AnimatedCursorWindows;
class CanvasView;
class ColorWell;
class ImageStrip;
class PreviewView;
class Toolbar;
class AppearanceChooser;

// The main window: a thin view over the editor's logic.
class MainWindow : public QMainWindow, public MainView {
    Q_OBJECT
public:
    MainWindow(SettingsStore& settings, const QString& programFolder);
    ~MainWindow() override;

    // Runs the editor's start-up; false when the display check refused the screen.
    bool start(const std::string& commandLinePath, const ScreenInfo& screen);

    Editor& editor() { return *editor_; }
    Toolbar& toolbar() { return *toolbar_; }
    CanvasView& canvasView();
    // What a later start of the program handed over: the window comes to the front and,
    // for a file, opens it once no command, dialog or menu is under way.
    void takeHandedOver(const std::string& request);

    void showWindow() override;
    void refresh() override;
    void processEvents() override;
    void minimize() override;
    void endProgram() override;
    void setMarqueeTimer(bool running) override;
    void focusCanvas() override;
    void showSelectionPopup() override;
    void showAnimatedCursor(const std::string& path) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void openHandedOverWhenFree();
    void buildLayout();
    void buildMenus();
    void applyLanguage();
    void colorParts();
    void rebuildRecentFiles();
    QAction* addMenuAction(QMenu* menu, const QString& name, const QKeySequence& shortcut,
                           const std::function<void()>& handler);

    QtDialogs dialogs_;
    QtClipboard clipboard_;
    QtPictureDecoder decoder_;
    QtPictureEncoder encoder_;
    RsvgDrawingRenderer drawings_;
    QtTextRasterizer text_;
    QtDesktopServices desktop_;
    QtFileTypeIcons fileTypeIcons_;
    std::unique_ptr<Toolbar> toolbar_;
    AppearanceChooser* appearance_;
    std::unique_ptr<AnimatedCursorWindows> aniWindows_;
    bool waitPointerShown_ = false;
    // The image the strip last scrolled to, and the count it had then.
    int stripScrolledTo_ = -1;
    int stripScrolledCount_ = 0;
    std::unique_ptr<Editor> editor_;

    QPointer<CanvasView> canvas_;
    QPointer<QWidget> canvasFrame_;
    QPointer<QStackedWidget> centre_;
    QPointer<PreviewView> preview_;
    QPointer<ImageStrip> imageStrip_;
    QPointer<QScrollArea> stripArea_;
    QPointer<QWidget> stripColumn_;
    QPointer<QLineEdit> positionReadout_;
    QPointer<QLineEdit> zoomReadout_;
    QPointer<QAction> showGrid_;
    QPointer<QLineEdit> colorReadout_;
    QPointer<ColorWell> leftWell_;
    QPointer<ColorWell> rightWell_;
    QPointer<ColorWell> transparentWell_;
    QPointer<QLabel> transparentLabel_;
    QPointer<QLabel> leftWellLabel_;
    QPointer<QLabel> rightWellLabel_;
    QPointer<QLabel> transparentWellLabel_;
    QPointer<QMenu> fileMenu_;
    QPointer<QMenu> popupMenu_;
    QPointer<QAction> recentSeparator_;
    QPointer<QAction> exitAction_;
    std::vector<QPointer<QAction>> recentActions_;
    std::vector<RecentFileItem> shownRecentFiles_;
    std::map<QString, QPointer<QAction>> actions_;
    std::vector<QPointer<QAction>> editOptions_;
    QTimer marqueeTimer_;
    bool ending_ = false;
    bool firstPaintDone_ = false;
    std::deque<std::string> handedOver_;
    bool handOverGathering_ = false;
    static constexpr int kHandOverGatherMs = 300;
    // Events let run inside a command (processEvents): no file is opened in the middle of one.
    int commandEventsDepth_ = 0;
};

}  // namespace pix::ui
