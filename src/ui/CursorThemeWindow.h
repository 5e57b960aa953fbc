#pragma once
#include <QDialog>

#include "dialogs/CursorThemeMaker.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pix::ui {

// "Cursor Theme": the theme's name and folder, a row per pointer role with its file, and
// buttons to choose or clear the selected role's file and to make the theme.
class CursorThemeWindow : public QDialog {
    Q_OBJECT
public:
    explicit CursorThemeWindow(pix::CursorThemeMaker& model, QWidget* parent = nullptr);

private:
    int selectedRole() const;
    void refresh();

    pix::CursorThemeMaker& model_;
    QLineEdit* txtName_;
    QLineEdit* txtFolder_;
    QTableWidget* tblRoles_;
    QPushButton* cmdChoose_;
    QPushButton* cmdClear_;
    QPushButton* cmdMake_;
    QPushButton* cmdExit_;
};

}  // namespace pix::ui
