/*
 * Lets the user pick the part of a large picture to import. ImportPicture shows the picture at
 * actual size inside a scroll area and passes mouse presses, drags, releases and double clicks
 * straight to the LargePictureImport model. After a release or double click, the window repaints
 * the two ImportPreview widgets, which draw the model's fill and aspect previews over the
 * transparent colour. The radio buttons write model_.fitting. Import closes the window only when
 * the model says the import has ended; Cancel, Esc and the close box all cancel the model.
 * Captions come from the language file on every showing.
 */
#include "ui/LargePictureImportWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

#include "settings/WindowTexts.h"
#include "ui/FileDialogStyle.h"
#include "ui/ImageConversion.h"

namespace pix::ui {

namespace {

constexpr QColor kSelectionColor{255, 0, 0};
constexpr QColor kContainerColor{59, 62, 81};
constexpr QSize kStartSize{640, 600};

// Alpha is ignored; only red, green and blue are used.
QColor qColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// Our picture over the transparent colour, as the import shows it: see-through pixels in
// that colour, half see-through ones half way to it.
QImage shownPicture(const Image& picture, Color transparent) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    // Rounded integer blend. For example, top 200 over bottom 0 at alpha 128 gives (25600 + 127) /
    // 255 = 100. At alpha 0 the result is exactly the bottom colour.
    const auto over = [](int top, int bottom, int alpha) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
    for (int y = 0; y < picture.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const Color c = picture.at(x, y);
            const int alpha = alphaOf(c);
            // Opaque pixels are copied unchanged, which skips the blend for most of a typical
            // picture.
            line[x] = alpha == 255 ? qRgb(redOf(c), greenOf(c), blueOf(c))
                                   : qRgb(over(redOf(c), redOf(transparent), alpha),
                                          over(greenOf(c), greenOf(transparent), alpha),
                                          over(blueOf(c), blueOf(transparent), alpha));
        }
    }
    return image;
}

}  // namespace

// picInner with shRect: the picture at actual size, one screen pixel per picture pixel,
// and the red outline of the rectangle being dragged. Only the exposed part is painted, so
// a picture of any size scrolls freely.
class ImportPicture : public QWidget {
public:
    // The shown picture is computed once here, from the transparent colour the model has at
    // construction.
    ImportPicture(pix::LargePictureImport& model, std::function<void()> released)
        : model_(model), image_(shownPicture(model.picture(), model.transparentColor())),
          released_(std::move(released)) {
        setObjectName("picInner");
        // The widget is exactly the picture's size, so the scroll area can reach every pixel and
        // widget coordinates are picture coordinates.
        setFixedSize(image_.size());
        setCursor(Qt::CrossCursor);
        // Each paint covers its whole exposed rectangle with the picture, so Qt can skip erasing
        // the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QRect exposed = event->rect();
        painter.drawImage(exposed.topLeft(), image_, exposed);
        if (!model_.rectangleShown()) return;
        const PixelRect& r = model_.rectangle();
        painter.setPen(QPen(kSelectionColor, 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen covers one pixel more than the rectangle it is given, so one is
        // subtracted to outline exactly r.width × r.height pixels. For example, 10,10,4,3 draws
        // pixels x 10 to 13 and y 10 to 12.
        painter.drawRect(r.x, r.y, std::max(0, r.width - 1), std::max(0, r.height - 1));
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        model_.press(at.x(), at.y());
        update();
    }
    // Only the union of the old and new outlines is repainted: enough to erase the previous
    // outline and draw the new one without repainting the whole picture.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!model_.dragging()) return;
        const QPoint at = event->position().toPoint();
        const QRect before = outline();
        model_.move(at.x(), at.y());
        update(before.united(outline()));
    }
    // Releasing the button without a drag in progress changes nothing and leaves the previews
    // alone.
    void mouseReleaseEvent(QMouseEvent*) override {
        if (!model_.dragging()) return;
        model_.release();
        update();
        released_();
    }
    // A double click is always forwarded and always refreshes the previews, with no check for
    // dragging.
    void mouseDoubleClickEvent(QMouseEvent*) override {
        model_.doubleClick();
        update();
        released_();
    }

private:
    // One pixel wider and taller than the rectangle, matching what paintEvent's outline covers.
    QRect outline() const {
        const PixelRect& r = model_.rectangle();
        return QRect(r.x, r.y, r.width + 1, r.height + 1);
    }

    pix::LargePictureImport& model_;
    QImage image_;
    std::function<void()> released_;
};

// picFill / picRatio: a preview on the transparent colour, enlarged so its pixels show; a
// preview with alpha shows its half see-through pixels over that colour.
class ImportPreview : public QWidget {
public:
    ImportPreview(const char* name, const pix::LargePictureImport& model, bool aspect)
        : model_(model), aspect_(aspect) {
        setObjectName(name);
        // The 64-pixel preview area at full magnification, plus a 1-pixel border on each side.
        const int side = 64 * LargePictureImportWindow::kPreviewMagnification;
        setFixedSize(side + 2, side + 2);
    }

    // The preview's own image, as drawn.
    const Image& shown() const { return aspect_ ? model_.previews().aspect : model_.previews().fill; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const int scale = LargePictureImportWindow::kPreviewMagnification;
        // Until a region is taken, the area takes the document's size and is only filled with the
        // transparent colour. Afterwards it takes the preview's own size.
        const int width = model_.regionTaken() ? shown().width : model_.documentWidth();
        const int height = model_.regionTaken() ? shown().height : model_.documentHeight();
        const QRect area(1, 1, width * scale, height * scale);
        painter.fillRect(area, qColor(model_.transparentColor()));
        if (model_.regionTaken()) painter.drawImage(area, toAlphaQImage(shown(), model_.transparentColor()));
        painter.setPen(QColor(96, 96, 96));
        // The area spans 1 to W; the adjusted rectangle, drawn with its extra pen pixel, puts the
        // border at 0 and W+1, just outside the area.
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
    }

private:
    const pix::LargePictureImport& model_;
    bool aspect_;
};

LargePictureImportWindow::LargePictureImportWindow(pix::LargePictureImport& model, const std::string& languageFile,
                                                   QWidget* parent)
    : QDialog(parent), model_(model), languageFile_(languageFile) {
    setObjectName("MDIForm1");
    setWindowTitle("Click and Drag to Select area- Doubl Click to select all");
    setModal(true);
    // The shared file-dialog style, with the container colour added as the dialog's background.
    setStyleSheet(fileDialogStyleSheet() +
                  QString("QDialog { background: rgb(%1,%2,%3); }")
                      .arg(kContainerColor.red())
                      .arg(kContainerColor.green())
                      .arg(kContainerColor.blue()));

    picture_ = new ImportPicture(model_, [this] { regionChanged(); });
    scroller_ = new QScrollArea;
    scroller_->setObjectName("picOuter");
    scroller_->setWidget(picture_);
    scroller_->setAlignment(Qt::AlignCenter);
    scroller_->setBackgroundRole(QPalette::Dark);

    optFill_ = new QRadioButton("Fill");
    optFill_->setObjectName("OptFill");
    optFill_->setChecked(model_.fitting == ImportFitting::Fill);
    optRatio_ = new QRadioButton("Aspect Ratio");
    optRatio_->setObjectName("OptRatio");
    optRatio_->setChecked(model_.fitting == ImportFitting::AspectRatio);
    // Only the button being turned on writes the fitting, so the partner button's switch-off does
    // not overwrite it.
    connect(optFill_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) model_.fitting = ImportFitting::Fill;
    });
    connect(optRatio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) model_.fitting = ImportFitting::AspectRatio;
    });
    picFill_ = new ImportPreview("picFill", model_, false);
    picRatio_ = new ImportPreview("picRatio", model_, true);

    frame_ = new QGroupBox("Check Image to Import");
    frame_->setObjectName("Frame1");
    auto* fillColumn = new QVBoxLayout;
    fillColumn->addWidget(optFill_);
    fillColumn->addWidget(picFill_);
    auto* ratioColumn = new QVBoxLayout;
    ratioColumn->addWidget(optRatio_);
    ratioColumn->addWidget(picRatio_);
    auto* options = new QHBoxLayout(frame_);
    options->addLayout(fillColumn);
    options->addSpacing(16);
    options->addLayout(ratioColumn);
    options->addStretch();

    label1_ = new QLabel;
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    label2_ = new QLabel;
    label2_->setObjectName("Label2");
    import_ = new QPushButton("Import");
    import_->setObjectName("Command1");
    import_->setDefault(true);
    cancel_ = new QPushButton("Cancel");
    cancel_->setObjectName("Command2");
    connect(import_, &QPushButton::clicked, this, &LargePictureImportWindow::importClicked);
    connect(cancel_, &QPushButton::clicked, this, &LargePictureImportWindow::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(label1_);
    buttons->addWidget(label2_);
    buttons->addStretch();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(import_);
    buttonRow->addWidget(cancel_);
    buttons->addLayout(buttonRow);

    auto* select = new QWidget;
    select->setObjectName("frmSelect");
    auto* selectLayout = new QHBoxLayout(select);
    selectLayout->setContentsMargins(0, 0, 0, 0);
    selectLayout->addWidget(frame_);
    selectLayout->addLayout(buttons, 1);

    auto* layout = new QVBoxLayout(this);
    // The scroll area takes all extra height when the window is resized; the selection row keeps
    // its natural height.
    layout->addWidget(scroller_, 1);
    layout->addWidget(select);
    resize(kStartSize);
}

void LargePictureImportWindow::regionChanged() {
    picFill_->update();
    picRatio_->update();
}

// importPressed runs synchronously, with a wait cursor shown meanwhile. If it returns false, the
// window stays open for another try.
void LargePictureImportWindow::importClicked() {
    setCursor(Qt::WaitCursor);
    const bool ended = model_.importPressed();
    unsetCursor();
    if (ended) accept();
}

// The model is cancelled before the dialog closes.
void LargePictureImportWindow::reject() {
    model_.cancel();
    QDialog::reject();
}

void LargePictureImportWindow::showEvent(QShowEvent* event) {
    applyTexts();
    // Centres the window over its parent each time it is shown.
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void LargePictureImportWindow::applyTexts() {
    const auto plain = [](auto* widget) {
        return [widget](const std::string& text) { widget->setText(QString::fromStdString(text)); };
    };
    const auto label = [](QLabel* widget) {
        return [widget](const std::string& text) { widget->setText(labelCaption(QString::fromStdString(text))); };
    };
    // The container keeps its own caption; the two panes have no title bar of their own.
    applyWindowTexts({"frmScroll", [](const std::string&) {}, {}}, languageFile_);
    WindowTexts select{"frmSelect", [](const std::string&) {}, {}};
    // The frame is a group box, so its text goes through setTitle rather than setText.
    select.controls = {
        {"Frame1", -1, ControlKind::Frame, [this](const std::string& text) { frame_->setTitle(QString::fromStdString(text)); }},
        {"OptFill", -1, ControlKind::OptionButton, plain(optFill_)},
        {"OptRatio", -1, ControlKind::OptionButton, plain(optRatio_)},
        {"Command1", -1, ControlKind::CommandButton, plain(import_)},
        {"Command2", -1, ControlKind::CommandButton, plain(cancel_)},
        {"Label1", -1, ControlKind::Label, label(label1_)},
        {"Label2", -1, ControlKind::Label, label(label2_)},
    };
    applyWindowTexts(select, languageFile_);
    // Both labels describe this import, whatever the language file's fixed captions say.
    label1_->setText(labelCaption(QString::fromStdString(model_.label1())));
    // Both labels take the model's own texts after the language file's captions, so these always
    // win.
    label2_->setText(labelCaption(QString::fromStdString(model_.label2())));
}

}  // namespace pix::ui
