#pragma once
#include <QDialog>
#include <string>

#include "dialogs/SaveDepthDialog.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pix::ui {

// Form2, "Save As": the colour depth of an icon. OK or Enter keeps the choice in the
// model; Cancel, Esc and closing the window cancel it.
class SaveDepthDialogWindow : public QDialog {
    Q_OBJECT
public:
    SaveDepthDialogWindow(pix::SaveDepthDialog& model, const std::string& languageFile, QWidget* parent = nullptr);

    // Shows the model's depth and runs modally.
    int exec() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    void applyTexts();

    pix::SaveDepthDialog& model_;
    std::string languageFile_;
    QGroupBox* frame_;
    QRadioButton* options_[5];
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace pix::ui
