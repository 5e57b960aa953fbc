/*
 * Builds the modal Icon Size window and serves as the face of an IconSizeDialog model. OK and
 * Cancel pass the face's command strings to the model's fsCommand together with the window itself.
 * The model then reads and writes the choice through getVariable and setVariable by name: three
 * names map onto the radio buttons and the width and height boxes, and every other name is kept in
 * a map. Each time the window is shown, the model first pushes the current size, and then the
 * captions are taken from the language file. Destroying the window tells the model.
 */
#include "ui/IconSizeDialogWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "settings/WindowTexts.h"
#include "ui/FileDialogStyle.h"

namespace pix::ui {

namespace {

// One radio button of the size group, a value paired with the caption it shows.
struct SizeOption {
    const char* value;  // what "_root.iconSize" reads while the option is chosen
    const char* caption;
};

// Index i is radio button i: it shows caption i, and while it is checked getVariable reports value
// i.
constexpr SizeOption kOptions[6] = {
    {"16", "16 x 16"}, {"24", "24 x 24"}, {"32", "32 x 32"}, {"48", "48 x 48"}, {"64", "64 x 64"},
    {kCustomSizeChoice, "Custom"},
};
// Position of the Custom entry in kOptions; only this button's toggling enables the width and
// height row.
constexpr int kCustomOption = 5;

}  // namespace

IconSizeDialogWindow::IconSizeDialogWindow(pix::IconSizeDialog& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setObjectName("frmSize");
    setWindowTitle("Icon Size");
    setModal(true);
    setStyleSheet(fileDialogStyleSheet());

    auto* sizes = new QGroupBox;
    auto* grid = new QGridLayout(sizes);
    // Options fill the grid column by column, three rows each: 16, 24 and 32 in column 0, then 48,
    // 64 and Custom in column 1. For example, option 4 (64 x 64) goes to row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        options_[i] = new QRadioButton(kOptions[i].caption);
        options_[i]->setObjectName(QString("optSize_%1").arg(i));
        grid->addWidget(options_[i], i % 3, i / 3);
    }

    widthLabel_ = new QLabel("Width");
    widthLabel_->setObjectName("lblWidth");
    heightLabel_ = new QLabel("Height");
    heightLabel_->setObjectName("lblHeight");
    widthText_ = new QLineEdit;
    widthText_->setObjectName("txtWidth");
    heightText_ = new QLineEdit;
    heightText_->setObjectName("txtHeight");
    // Both boxes get the same fixed width, so the custom row stays compact beside the labels.
    for (QLineEdit* box : {widthText_, heightText_}) box->setFixedWidth(56);
    widthLabel_->setBuddy(widthText_);
    heightLabel_->setBuddy(heightText_);
    auto* custom = new QHBoxLayout;
    custom->addSpacing(20);
    custom->addWidget(widthLabel_);
    custom->addWidget(widthText_);
    custom->addSpacing(12);
    custom->addWidget(heightLabel_);
    custom->addWidget(heightText_);
    custom->addStretch();
    // Row 3 sits below the three option rows and spans both columns.
    grid->addLayout(custom, 3, 0, 1, 2);
    // The initial call leaves the width and height row disabled until Custom is chosen. It comes
    // after all four widgets exist, because customChosen touches each of them.
    connect(options_[kCustomOption], &QRadioButton::toggled, this, &IconSizeDialogWindow::customChosen);
    customChosen(false);

    ok_ = new QPushButton("OK");
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel");
    cancel_->setObjectName("cmdCancel");
    // The dialog closes only when the model asks to be hidden after OK; otherwise it stays open
    // with the user's entries.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (send(kSizeOkCommand)) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &IconSizeDialogWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizes);
    layout->addLayout(buttons);
}

IconSizeDialogWindow::~IconSizeDialogWindow() { model_.windowDestroyed(); }

// A value that matches no option leaves the radio buttons as they are; unknown names are stored so
// getVariable can return them later.
void IconSizeDialogWindow::setVariable(const std::string& name, const std::string& value) {
    const QString text = QString::fromStdString(value);
    if (name == "_root.iconSize") {
        for (int i = 0; i < 6; ++i)
            if (value == kOptions[i].value) options_[i]->setChecked(true);
    } else if (name == "_root.widthText") {
        widthText_->setText(text);
    } else if (name == "_root.hightText") {
        heightText_->setText(text);
    } else {
        variables_[name] = value;
    }
}

// The radio value is empty while no option is checked. Width and height come back exactly as
// typed, unchecked. A name never set gives an empty string.
std::string IconSizeDialogWindow::getVariable(const std::string& name) const {
    if (name == "_root.iconSize") {
        for (int i = 0; i < 6; ++i)
            if (options_[i]->isChecked()) return kOptions[i].value;
        return {};
    }
    if (name == "_root.widthText") return widthText_->text().toStdString();
    if (name == "_root.hightText") return heightText_->text().toStdString();
    const auto found = variables_.find(name);
    return found == variables_.end() ? std::string() : found->second;
}

// The window passes itself so the model can read and set variables while it handles the command.
bool IconSizeDialogWindow::send(const char* command) {
    model_.fsCommand(command, *this);
    return model_.hideRequested();
}

// Cancel's result is ignored: the dialog closes whatever the model answers.
void IconSizeDialogWindow::reject() {
    // Esc and the close box are the dialog's Cancel.
    send(kSizeCancelCommand);
    QDialog::reject();
}

// Choosing Custom enables the four custom widgets and moves focus to the width box; leaving Custom
// disables them again.
void IconSizeDialogWindow::customChosen(bool custom) {
    for (QWidget* widget : std::initializer_list<QWidget*>{widthLabel_, heightLabel_, widthText_, heightText_})
        widget->setEnabled(custom);
    if (custom) widthText_->setFocus();
}

// The model fills in the current size before captions are applied and before the base class shows
// the window.
void IconSizeDialogWindow::showEvent(QShowEvent* event) {
    model_.showCurrentSize(*this);
    applyTexts();
    QDialog::showEvent(event);
}

// The six option buttons share the key "optSize" with indices 0 to 5, matching the constructor's
// object names. Single controls use index -1.
void IconSizeDialogWindow::applyTexts() {
    WindowTexts texts{"frmSize", [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); },
                      {}};
    const auto plain = [](auto* widget) {
        return [widget](const std::string& text) { widget->setText(QString::fromStdString(text)); };
    };
    for (int i = 0; i < 6; ++i) texts.controls.push_back({"optSize", i, ControlKind::OptionButton, plain(options_[i])});
    texts.controls.push_back({"lblWidth", -1, ControlKind::Label, plain(widthLabel_)});
    texts.controls.push_back({"lblHeight", -1, ControlKind::Label, plain(heightLabel_)});
    texts.controls.push_back({"cmdOK", -1, ControlKind::CommandButton, plain(ok_)});
    texts.controls.push_back({"cmdCancel", -1, ControlKind::CommandButton, plain(cancel_)});
    applyWindowTexts(texts, languageFile_);
}

}  // namespace pix::ui
