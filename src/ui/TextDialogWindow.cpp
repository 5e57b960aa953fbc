/*
 * Runs the modal text-entry tool window. run points the window at a TextDialog model for one use,
 * loads its texts, shows the model's font and colour in the line edit, centres it on the main
 * window and blocks in exec. The Font and Colour buttons change the model and redraw. OK hands the
 * typed text to the model, and Cancel or closing cancels. Every handler checks model_, which is
 * set only while run is in progress.
 */
#include "ui/TextDialogWindow.h"

#include <algorithm>

#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "settings/WindowTexts.h"
#include "ui/FileDialogStyle.h"

namespace pix::ui {

namespace {

QColor qColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

QFont qFont(const FontSpec& chosen) {
    QFont font(QString::fromStdString(chosen.family));
    // A size of zero or less keeps QFont's default size.
    if (chosen.pointSize > 0) font.setPointSizeF(chosen.pointSize);
    font.setBold(chosen.bold);
    font.setItalic(chosen.italic);
    font.setUnderline(chosen.underline);
    font.setStrikeOut(chosen.strikeout);
    return font;
}

FontSpec fontSpec(const QFont& font) {
    FontSpec chosen;
    chosen.family = font.family().toStdString();
    // pointSizeF is -1 for a font sized in pixels, and the spec's own default size is kept then.
    chosen.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : chosen.pointSize;
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeout = font.strikeOut();
    return chosen;
}

QIcon swatch(const QColor& color) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(20, 20, 20));
    painter.setBrush(color);
    // With a one-pixel pen, a 17 by 17 outline covers pixels 0 through 17, so it reaches the edges
    // of the 18 by 18 pixmap.
    painter.drawRect(0, 0, 17, 17);
    return QIcon(pixmap);
}

}  // namespace

// A tool window that shows only a title and a close button, with no minimise or maximise.
TextDialogWindow::TextDialogWindow(const std::string& languageFile, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      languageFile_(languageFile) {
    setObjectName("Form4");
    setWindowTitle("Text Editing");
    setModal(true);
    setStyleSheet(fileDialogStyleSheet());

    text1_ = new QLineEdit;
    text1_->setObjectName("Text1");
    text1_->setMinimumWidth(280);
    font_ = new QPushButton("Font...");
    font_->setObjectName("cmdFont");
    font_->setAutoDefault(false);
    color_ = new QToolButton;
    color_->setObjectName("cmdColor");
    color_->setText("Colour...");
    color_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    color_->setToolTip("Text colour");
    color_->setAccessibleName("Text colour");
    ok_ = new QPushButton("OK");
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel");
    cancel_->setObjectName("cmdCancel");
    cancel_->setAutoDefault(false);

    connect(font_, &QPushButton::clicked, this, &TextDialogWindow::chooseFont);
    connect(color_, &QToolButton::clicked, this, &TextDialogWindow::chooseColor);
    connect(ok_, &QPushButton::clicked, this, &TextDialogWindow::accept);
    connect(cancel_, &QPushButton::clicked, this, &TextDialogWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(font_);
    buttons->addWidget(color_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text1_);
    layout->addLayout(buttons);
    // SetFixedSize holds the window at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TextDialogWindow::run(pix::TextDialog& model) {
    model_ = &model;
    applyTexts();
    showFontAndColor();
    placeOverOwner();
    exec();
    // Cleared once exec returns, so a late Font or Colour handler does nothing.
    model_ = nullptr;
}

void TextDialogWindow::placeOverOwner() {
    // Kept between uses, the dialog would open where it was last time however the main
    // window moved since: it opens centred on the main window at every use, on its screen.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    // adjustSize comes first, so frameGeometry has the size the dialog will open at.
    adjustSize();
    QRect place(QPoint(), frameGeometry().size());
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        // Clamped to the screen's free area. With an area from x 0 to 1919 and a 400-wide dialog
        // centred at left 1700, the left edge becomes max(0, min(1700, 1520)) = 1520. An area
        // narrower than the dialog pins it to the area's left edge.
        place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
        place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    }
    move(place.topLeft());
}

void TextDialogWindow::showEvent(QShowEvent* event) {
    text1_->setFocus();
    QDialog::showEvent(event);
}

void TextDialogWindow::chooseFont() {
    if (!model_) return;
    bool chosen = false;
    // The chooser starts from the default QFont rather than the model's font, and it is Qt's own
    // dialog rather than the platform's.
    const QFont font = QFontDialog::getFont(&chosen, QFont(), this, QString(), QFontDialog::DontUseNativeDialog);
    // Cancelling the chooser leaves the model and the view as they were.
    if (!chosen) return;
    model_->fontChosen(fontSpec(font));
    showFontAndColor();
    text1_->setFocus();
}

void TextDialogWindow::chooseColor() {
    if (!model_) return;
    // The model picks the colour itself; the window only redraws the result.
    model_->chooseColor();
    showFontAndColor();
    text1_->setFocus();
}

void TextDialogWindow::showFontAndColor() {
    if (!model_) return;
    text1_->setFont(qFont(model_->font()));
    // The dialog's style sheet sets the text colour, so the chosen one goes through a sheet too.
    const QColor color = qColor(model_->color());
    text1_->setStyleSheet(QString("QLineEdit#Text1 { color: rgb(%1,%2,%3); background: rgb(236,238,242); }")
                              .arg(color.red()).arg(color.green()).arg(color.blue()));
    color_->setIcon(swatch(qColor(model_->color())));
}

void TextDialogWindow::accept() {
    // Without a model, the dialog only closes.
    if (model_) model_->ok(text1_->text().toStdString());
    QDialog::accept();
}

void TextDialogWindow::reject() {
    if (model_) model_->cancel();
    QDialog::reject();
}

void TextDialogWindow::applyTexts() {
    WindowTexts texts{"Form4", [this](const std::string& title) { setWindowTitle(QString::fromStdString(title)); }, {}};
    const auto plain = [](auto* widget) {
        return [widget](const std::string& text) { widget->setText(QString::fromStdString(text)); };
    };
    texts.controls = {
        {"Text1", -1, ControlKind::TextBox, plain(text1_)},
        {"cmdFont", -1, ControlKind::CommandButton, plain(font_)},
        {"cmdColor", -1, ControlKind::CommandButton, plain(color_)},
        {"cmdOK", -1, ControlKind::CommandButton, plain(ok_)},
        {"cmdCancel", -1, ControlKind::CommandButton, plain(cancel_)},
    };
    applyWindowTexts(texts, languageFile_);
}

}  // namespace pix::ui
