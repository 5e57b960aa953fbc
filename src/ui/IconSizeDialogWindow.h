#pragma once
#include <QDialog>
#include <map>
#include <string>

#include "dialogs/IconSizeDialog.h"
#include "ports/ToolbarMovie.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pix::ui {

// frmSize, "Icon Size": the five square sizes and a custom width and height. The window is
// the dialog's face: OK and Cancel send the face's command strings, and the choice is read
// back through the variables "_root.iconSize", "_root.widthText" and "_root.hightText".
// It is hidden, not destroyed, between showings so it keeps the user's last choice.
class IconSizeDialogWindow : public QDialog, public ToolbarMovie {
    Q_OBJECT
public:
    IconSizeDialogWindow(pix::IconSizeDialog& model, QWidget* parent = nullptr);
    ~IconSizeDialogWindow() override;

    void setLanguageFile(const std::string& path) { languageFile_ = path; }

    void setVariable(const std::string& name, const std::string& value) override;
    std::string getVariable(const std::string& name) const override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // True when the dialog asked to be hidden.
    bool send(const char* command);
    void customChosen(bool custom);
    void applyTexts();

    pix::IconSizeDialog& model_;
    std::string languageFile_;
    std::map<std::string, std::string> variables_;
    QRadioButton* options_[6];
    QLabel* widthLabel_;
    QLabel* heightLabel_;
    QLineEdit* widthText_;
    QLineEdit* heightText_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace pix::ui
