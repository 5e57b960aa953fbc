#include "ui/AniViewerWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/WindowTexts.h"

namespace pix::ui {

namespace {
constexpr QSize kWindowSize{182, 137};
QString qString(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

AniViewerWindow::AniViewerWindow(pix::AniViewer& model, const std::string& languageFile, QWidget* parent)
    : PointerTrialWindow(languageFile, parent), model_(model) {
    setObjectName("ViewAni");
    setWindowTitle("View Animated Cursor");
    setWindowFlag(Qt::Tool);
    setModal(true);
    setFixedSize(kWindowSize);
    setStyleSheet("#ViewAni { background: rgb(46,47,48); } QLabel { color: rgb(200,200,200); font-size: 8pt; }");

    cmdOpen_ = new QPushButton("Open .ani file");
    cmdOpen_->setObjectName("cmdOpen");
    cmdOpen_->setDefault(true);
    cmdExit_ = new QPushButton("Exit");
    cmdExit_->setObjectName("cmdExit");
    cmdExit_->setAutoDefault(false);
    connect(cmdOpen_, &QPushButton::clicked, this, &AniViewerWindow::open);
    connect(cmdExit_, &QPushButton::clicked, this, &AniViewerWindow::reject);
    status_ = new QLabel;
    status_->setObjectName("lblStatus");
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->addWidget(cmdOpen_);
    layout->addWidget(cmdExit_);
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

void AniViewerWindow::followModel() {
    status_->setText(qString(model_.status()));
    status_->setToolTip(status_->text());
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
