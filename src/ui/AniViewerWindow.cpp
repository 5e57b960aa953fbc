/*
 * Runs the AniViewer model in a fixed-width dialog with Open and Exit buttons above a status line.
 * open() and tryFile() both pass to the model and then followModel(), which shows the model's
 * status, makes the window as tall as the status needs and hands the model's trial to
 * followTrial(). WrappedText answers height-for-width, which is what lets the layout report the
 * height the status needs.
 */
#include "ui/AniViewerWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/WindowTexts.h"

namespace pix::ui {

namespace {
// Smallest size of the window; followModel() only ever makes it taller.
constexpr QSize kWindowSize{182, 137};
constexpr qreal kStatusPointSize = 8;
QString qString(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The line about the file: wrapped between words, and inside a word too long for a line
// (a long file name), never cut.
class WrappedText : public QWidget {
public:
    // With both wrap flags, lines break at spaces where they can and inside a word only when it is
    // wider than a line.
    static constexpr int kFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;

    WrappedText() {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void setText(const QString& text) {
        text_ = text;
        // updateGeometry() makes the layout ask heightForWidth() again for the new text.
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // An empty text takes no height; otherwise the height is that of the text laid out at the
        // given width with unlimited height.
        return text_.isEmpty() ? 0 : fontMetrics().boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), kFlags, text_).height();
    }
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), kFlags, text_);
    }

private:
    QString text_;
};

AniViewerWindow::AniViewerWindow(pix::AniViewer& model, const std::string& languageFile, QWidget* parent)
    : PointerTrialWindow(languageFile, parent), model_(model) {
    setObjectName("ViewAni");
    setWindowTitle("View Animated Cursor");
    setWindowFlag(Qt::Tool);
    setModal(true);
    setFixedSize(kWindowSize);
    // The window's background is painted with the palette's window colour.
    setStyleSheet("#ViewAni { background: palette(window); }");

    cmdOpen_ = new QPushButton("Open .ani file");
    cmdOpen_->setObjectName("cmdOpen");
    cmdOpen_->setDefault(true);
    cmdExit_ = new QPushButton("Exit");
    cmdExit_->setObjectName("cmdExit");
    // Exit never becomes the default when focused, so Enter stays with Open.
    cmdExit_->setAutoDefault(false);
    connect(cmdOpen_, &QPushButton::clicked, this, &AniViewerWindow::open);
    connect(cmdExit_, &QPushButton::clicked, this, &AniViewerWindow::reject);
    status_ = new WrappedText;
    status_->setObjectName("lblStatus");
    QFont font = status_->font();
    font.setPointSizeF(kStatusPointSize);
    status_->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->addWidget(cmdOpen_);
    layout->addWidget(cmdExit_);
    // The status line takes the room left under the two buttons.
    layout->addWidget(status_, 1);
    qApp->installEventFilter(this);
}

void AniViewerWindow::open() {
    model_.open();
    followModel();
}

void AniViewerWindow::tryFile(const std::string& path) {
    model_.tryFile(path);
    followModel();
}

QString AniViewerWindow::statusText() const { return status_->text(); }

void AniViewerWindow::followModel() {
    status_->setText(qString(model_.status()));
    // The tooltip carries the same text as the status line.
    status_->setToolTip(status_->text());
    // A long reason makes the window taller rather than lose its end.
    setFixedSize(kWindowSize.width(), std::max(kWindowSize.height(), layout()->totalHeightForWidth(kWindowSize.width())));
    followTrial();
}

void AniViewerWindow::applyTexts() {
    WindowTexts texts{"ViewAni", [this](const std::string& title) { setWindowTitle(qString(title)); }, {}};
    const auto plain = [](QPushButton* widget) {
        return [widget](const std::string& text) { widget->setText(qString(text)); };
    };
    texts.controls = {
        {"cmdOpen", -1, ControlKind::CommandButton, plain(cmdOpen_)},
        {"cmdExit", -1, ControlKind::CommandButton, plain(cmdExit_)},
    };
    applyWindowTexts(texts, languageFile_);
}

}  // namespace pix::ui
