#include "ui/AniViewerWindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/WindowTexts.h"
#include "ui/AnimatedPointer.h"

namespace pix::ui {

namespace {
constexpr QSize kWindowSize{182, 137};
QString qString(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

AniViewerWindow::AniViewerWindow(pix::AniViewer& model, const std::string& languageFile, QWidget* parent)
    : QDialog(parent), model_(model), languageFile_(languageFile), pointer_(new AnimatedPointer(this)) {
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
    pointer_->follow(model_.trial());
}

void AniViewerWindow::endTrial() {
    model_.windowClicked();
    pointer_->follow(model_.trial());
}

void AniViewerWindow::mousePressEvent(QMouseEvent* event) {
    // While the trial holds the mouse every click lands here, even one on a button.
    endTrial();
    event->accept();
}

void AniViewerWindow::mouseMoveEvent(QMouseEvent* event) {
    pointer_->keepHold();
    QDialog::mouseMoveEvent(event);
}

bool AniViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    // A key during the trial only ends it, so the buttons cannot start another one.
    if (pointer_->playing() && event->type() == QEvent::KeyPress) {
        endTrial();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AniViewerWindow::showEvent(QShowEvent* event) {
    applyTexts();
    QDialog::showEvent(event);
}

void AniViewerWindow::hideEvent(QHideEvent* event) {
    endTrial();
    QDialog::hideEvent(event);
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
