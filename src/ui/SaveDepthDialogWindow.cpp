/*
 * Builds the modal colour-depth dialog from one table of options, shows the model's depth in the
 * radio buttons when it runs, and reports OK or cancel back to the model. Entries of kOptions pair
 * with options_ by index in the constructor, exec, confirm and applyTexts. Each entry's name is
 * both the widget's object name and its key in the language file, whose texts are applied at every
 * showing.
 */
#include "ui/SaveDepthDialogWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/WindowTexts.h"
#include "ui/FileDialogStyle.h"

namespace pix::ui {

namespace {

struct DepthOption {
    int depth;
    const char* name;
    const char* caption;
};

// Index i of this table pairs with options_[i], so the entry count must match that array's five
// slots.
constexpr DepthOption kOptions[] = {
    {1, "opt1Bit", "1 Bit - B/W"},
    {4, "opt4Bit", "4 Bit - 16 Colors"},
    {8, "opt8Bit", "8 Bit - 256 Colors"},
    {24, "opt24Bit", "24 Bit - True Color"},
    {32, "opt32Bit", "32 Bit - True Color with Alpha"},
};

QPushButton* makeButton(const char* name, const char* caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

}  // namespace

SaveDepthDialogWindow::SaveDepthDialogWindow(pix::SaveDepthDialog& model, const std::string& languageFile,
                                             QWidget* parent)
    : QDialog(parent), model_(model), languageFile_(languageFile) {
    setObjectName("Form2");
    setWindowTitle("Save As");
    setModal(true);
    setStyleSheet(fileDialogStyleSheet());

    frame_ = new QGroupBox("Saving Options");
    frame_->setObjectName("Frame1");
    auto* optionsLayout = new QVBoxLayout(frame_);
    for (std::size_t i = 0; i < std::size(kOptions); ++i) {
        options_[i] = new QRadioButton(kOptions[i].caption);
        options_[i]->setObjectName(kOptions[i].name);
        optionsLayout->addWidget(options_[i]);
    }

    ok_ = makeButton("cmdOK", "OK");
    cancel_ = makeButton("cmdCancel", "Cancel");
    ok_->setDefault(true);
    // OK is the default button, and Cancel never takes that role from it.
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &SaveDepthDialogWindow::confirm);
    connect(cancel_, &QPushButton::clicked, this, &SaveDepthDialogWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    layout->addLayout(buttons);
}

int SaveDepthDialogWindow::exec() {
    // When the model's depth matches no entry, every button is left unchecked.
    for (std::size_t i = 0; i < std::size(kOptions); ++i) options_[i]->setChecked(kOptions[i].depth == model_.depth());
    return QDialog::exec();
}

void SaveDepthDialogWindow::confirm() {
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        if (options_[i]->isChecked()) model_.select(kOptions[i].depth);
    model_.ok();
    accept();
}

void SaveDepthDialogWindow::keyPressEvent(QKeyEvent* event) {
    // Enter means OK whichever control has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning here keeps QDialog from also handling Enter through the default button.
        confirm();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SaveDepthDialogWindow::reject() {
    model_.cancel();
    QDialog::reject();
}

void SaveDepthDialogWindow::showEvent(QShowEvent* event) {
    // Texts are applied before the base showEvent, so the window appears in the language file's
    // wording every time it opens.
    applyTexts();
    QDialog::showEvent(event);
}

void SaveDepthDialogWindow::applyTexts() {
    WindowTexts texts{"Form2", [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); }, {}};
    // Makes, for any widget with setText, a closure that sets its text from a UTF-8 string.
    const auto setter = [](auto* widget) {
        return [widget](const std::string& text) { widget->setText(QString::fromStdString(text)); };
    };
    texts.controls.push_back({"Frame1", -1, ControlKind::Frame,
                              [this](const std::string& text) { frame_->setTitle(QString::fromStdString(text)); }});
    for (std::size_t i = 0; i < std::size(kOptions); ++i)
        texts.controls.push_back({kOptions[i].name, -1, ControlKind::OptionButton, setter(options_[i])});
    texts.controls.push_back({"cmdOK", -1, ControlKind::CommandButton, setter(ok_)});
    texts.controls.push_back({"cmdCancel", -1, ControlKind::CommandButton, setter(cancel_)});
    applyWindowTexts(texts, languageFile_);
}

}  // namespace pix::ui
