#pragma once
#include <QDialog>
#include <string>

#include "dialogs/TextDialog.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace pix::ui {

// Form4, "Text Editing": one line of text in the chosen font and colour. The main window
// keeps one and hides it between uses; its texts come from the language file at every
// showing, so the text typed last time does not come back.
class TextDialogWindow : public QDialog {
    Q_OBJECT
public:
    TextDialogWindow(const std::string& languageFile, QWidget* parent = nullptr);

    // Shows the dialog modally over its parent for one press of the text tool.
    void run(pix::TextDialog& model);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void placeOverOwner();
    void chooseFont();
    void chooseColor();
    void showFontAndColor();
    void applyTexts();

    pix::TextDialog* model_ = nullptr;
    std::string languageFile_;
    QLineEdit* text1_;
    QPushButton* font_;
    QToolButton* color_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace pix::ui
