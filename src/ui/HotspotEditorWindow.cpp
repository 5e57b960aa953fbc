/*
 * Presents a HotspotEditor as a modal dialog with two custom widgets. The magnified picture
 * reports moves, releases and leaving through callbacks. The test area passes presses, drags and
 * releases to the model and draws its test points. Positions over the picture are divided by
 * kMagnification into pixel coordinates before they reach the model, and the X and Y boxes are
 * refreshed from the model's txtX and txtY after each move or leave. A release asks the model to
 * take that pixel, then gives the test area a cursor built from the model's cursor picture and
 * hotspot. Captions are reloaded from the language file on every show.
 */
#include "ui/HotspotEditorWindow.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "canvas/ZoomedCanvas.h"
#include "settings/WindowTexts.h"
#include "ui/FileDialogStyle.h"
#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {

constexpr QColor kTransparentShown{197, 197, 197};
constexpr QColor kGrid{150, 150, 150};
constexpr QColor kTestPoint{0, 0, 255};
constexpr QSize kTestAreaSize{200, 160};

// Drops the alpha; used where a cell is filled opaquely.
QColor qColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
// Keeps the alpha, so a 32-bit pixel blends over the checkerboard beneath it.
QColor qColorWithAlpha(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c), alphaOf(c)); }

}  // namespace

// picIco: the scratch icon, each pixel a square of kMagnification screen pixels with a grid;
// a 32-bit icon over a checkerboard of two squares a pixel side, as the canvas shows it.
class HotspotPicture : public QWidget {
public:
    HotspotPicture(const Image& picture, bool keepsAlpha, std::function<void(const QPoint&)> moved,
                   std::function<void(const QPoint&)> released, std::function<void()> left)
        : picture_(picture), keepsAlpha_(keepsAlpha), moved_(std::move(moved)), released_(std::move(released)),
          left_(std::move(left)) {
        setObjectName("picIco");
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        // The extra pixel leaves room for the last grid line at width * cell. Example: 32 pixels
        // at 8 give 257.
        setFixedSize(picture.width * HotspotEditorWindow::kMagnification + 1,
                     picture.height * HotspotEditorWindow::kMagnification + 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int cell = HotspotEditorWindow::kMagnification;
        QPainter painter(this);
        for (int y = 0; y < picture_.height; ++y)
            for (int x = 0; x < picture_.width; ++x) {
                const Color c = picture_.at(x, y);
                if (!keepsAlpha_) {
                    // Without alpha, a transparent pixel (kNoColor) is shown in the fixed grey
                    // instead.
                    painter.fillRect(x * cell, y * cell, cell, cell, c == kNoColor ? kTransparentShown : qColor(c));
                    continue;
                }
                // Each cell is split into quarters: top-left and bottom-right light, the other two
                // dark. With cell 8, half is 4.
                constexpr int half = cell / 2;
                const QColor dark = qColor(ZoomedCanvas::kCheckDark);
                painter.fillRect(x * cell, y * cell, cell, cell, qColor(ZoomedCanvas::kCheckLight));
                painter.fillRect(x * cell + half, y * cell, cell - half, half, dark);
                painter.fillRect(x * cell, y * cell + half, half, cell - half, dark);
                if (c != kNoColor) painter.fillRect(x * cell, y * cell, cell, cell, qColorWithAlpha(c));
            }
        painter.setPen(kGrid);
        for (int x = 0; x <= picture_.width; ++x) painter.drawLine(x * cell, 0, x * cell, height());
        for (int y = 0; y <= picture_.height; ++y) painter.drawLine(0, y * cell, width(), y * cell);
    }
    // Positions are passed in widget pixels; the dialog does the division.
    void mouseMoveEvent(QMouseEvent* event) override { moved_(event->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* event) override { released_(event->position().toPoint()); }
    // While a button is held the image keeps the pointer, and positions outside it count.
    void leaveEvent(QEvent*) override {
        // Leaving while a button is held is ignored, so a drag outside the picture keeps reporting
        // positions.
        if (QApplication::mouseButtons() == Qt::NoButton) left_();
    }

private:
    // A reference to the model's image, so each paint shows what the model holds at that moment.
    const Image& picture_;
    bool keepsAlpha_;
    std::function<void(const QPoint&)> moved_;
    std::function<void(const QPoint&)> released_;
    std::function<void()> left_;
};

// picTestArea: white; dragging leaves blue points under the pointer's hot spot.
class HotspotTestArea : public QWidget {
public:
    explicit HotspotTestArea(pix::HotspotEditor& model) : model_(model) {
        setObjectName("picTestArea");
        setFixedSize(kTestAreaSize);
        // Each paint fills the whole rectangle white, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(kTestPoint);
        for (const TestPoint& point : model_.testPoints()) painter.drawPoint(point.x, point.y);
    }
    // Press and release carry no position; only moves pass coordinates, each followed by a
    // repaint.
    void mousePressEvent(QMouseEvent*) override { model_.testPress(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        model_.testMove(at.x(), at.y());
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override { model_.testRelease(); }

private:
    pix::HotspotEditor& model_;
};

HotspotEditorWindow::HotspotEditorWindow(pix::HotspotEditor& model, const std::string& languageFile, QWidget* parent)
    : QDialog(parent), model_(model), languageFile_(languageFile) {
    setObjectName("Form3");
    setWindowTitle("Set Cursor Hotspots");
    setModal(true);
    // Lets moves over the dialog outside the child widgets reach mouseMoveEvent, which clears the
    // readouts.
    setMouseTracking(true);
    setStyleSheet(fileDialogStyleSheet());

    picture_ = new HotspotPicture(
        model_.picture(), model_.keepsAlpha(), [this](const QPoint& at) { pointerOverImage(at); },
        [this](const QPoint& at) { imageClicked(at); }, [this] { pointerAway(); });
    testArea_ = new HotspotTestArea(model_);

    const auto makeLabel = [](const char* name, const char* caption) {
        auto* label = new QLabel(labelCaption(caption));
        label->setObjectName(name);
        return label;
    };
    const auto makeReadout = [](const char* name) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        box->setReadOnly(true);
        // Read-only and unfocusable, so these boxes only display the model's values.
        box->setFocusPolicy(Qt::NoFocus);
        box->setFixedWidth(48);
        return box;
    };
    lblX_ = makeLabel("lblX", "X");
    lblY_ = makeLabel("lblY", "Y");
    txtX_ = makeReadout("txtX");
    txtY_ = makeReadout("txtY");
    label2_ = makeLabel("Label2", "Click On Image To Set X,Y Hotspots");
    label3_ = makeLabel("Label3", "Hotspot Test Area - Click && Drag");

    ok_ = new QPushButton("OK");
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel");
    cancel_->setObjectName("cmdCancel");
    connect(ok_, &QPushButton::clicked, this, &HotspotEditorWindow::confirm);
    connect(cancel_, &QPushButton::clicked, this, &HotspotEditorWindow::reject);

    auto* readouts = new QHBoxLayout;
    readouts->addWidget(lblX_);
    readouts->addWidget(txtX_);
    readouts->addSpacing(12);
    readouts->addWidget(lblY_);
    readouts->addWidget(txtY_);
    readouts->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(label2_);
    left->addWidget(picture_, 0, Qt::AlignLeft);
    left->addLayout(readouts);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(label3_);
    right->addWidget(testArea_);
    right->addStretch();
    auto* panes = new QHBoxLayout;
    panes->addLayout(left);
    panes->addSpacing(16);
    panes->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes);
    layout->addLayout(buttons);
}

void HotspotEditorWindow::pointerOverImage(const QPoint& position) {
    const auto pixel = [](int coordinate) {
        // Floors rather than truncates, which matters for drags that leave the picture. Example: x
        // 17 gives 2, and x -3 gives -1, where integer division would give 0.
        return static_cast<int>(std::floor(static_cast<double>(coordinate) / kMagnification));
    };
    model_.pointerMoved(pixel(position.x()), pixel(position.y()));
    showReadouts();
}

void HotspotEditorWindow::imageClicked(const QPoint& position) {
    // Moves the model to the released pixel first, so released() takes that pixel.
    pointerOverImage(position);
    model_.released();
    // Only when the model has a cursor does the test area's pointer change. Its hotspot is placed
    // from the model's stored point.
    if (const auto& cursor = model_.cursor())
        testArea_->setCursor(
            QCursor(QPixmap::fromImage(toAlphaQImage(cursor->picture, kNoColor)), cursor->hotspot.x, cursor->hotspot.y));
}

void HotspotEditorWindow::mouseMoveEvent(QMouseEvent* event) {
    // A move over the dialog itself counts as the pointer having left the picture.
    pointerAway();
    QDialog::mouseMoveEvent(event);
}

void HotspotEditorWindow::pointerAway() {
    model_.pointerLeft();
    showReadouts();
}

void HotspotEditorWindow::showReadouts() {
    txtX_->setText(QString::fromStdString(model_.txtX));
    txtY_->setText(QString::fromStdString(model_.txtY));
}

void HotspotEditorWindow::confirm() {
    // If ok() returns false the dialog stays open.
    if (model_.ok()) accept();
}

void HotspotEditorWindow::reject() {
    // Overridden so that Escape, the close button and Cancel all reach model_.cancel() before the
    // dialog closes.
    model_.cancel();
    QDialog::reject();
}

void HotspotEditorWindow::showEvent(QShowEvent* event) {
    // The language file is applied before each showing.
    applyTexts();
    QDialog::showEvent(event);
}

void HotspotEditorWindow::applyTexts() {
    // The texts are keyed by the form name "Form3". Each control entry gives its name, index -1,
    // its kind and a setter; label setters pass the text through labelCaption.
    WindowTexts texts{"Form3", [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); }, {}};
    const auto label = [](QLabel* widget) {
        return [widget](const std::string& text) { widget->setText(labelCaption(QString::fromStdString(text))); };
    };
    const auto plain = [](auto* widget) {
        return [widget](const std::string& text) { widget->setText(QString::fromStdString(text)); };
    };
    texts.controls = {
        {"lblX", -1, ControlKind::Label, label(lblX_)},
        {"txtX", -1, ControlKind::TextBox, plain(txtX_)},
        {"lblY", -1, ControlKind::Label, label(lblY_)},
        {"txtY", -1, ControlKind::TextBox, plain(txtY_)},
        {"Label2", -1, ControlKind::Label, label(label2_)},
        {"Label3", -1, ControlKind::Label, label(label3_)},
        {"cmdOK", -1, ControlKind::CommandButton, plain(ok_)},
        {"cmdCancel", -1, ControlKind::CommandButton, plain(cancel_)},
    };
    applyWindowTexts(texts, languageFile_);
}

}  // namespace pix::ui
