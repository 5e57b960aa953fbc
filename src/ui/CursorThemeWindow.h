#pragma once
#include <QDialog>

#include "dialogs/CursorThemeMaker.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pix::ui {

// "Cursor Theme": the theme's name, the theme it inherits and its folder, a row per pointer
// role (and per name added) with its file or link, and buttons to choose a file, link to
// another name or clear the selected row, add a name, and make the theme; the sheet of the
// made theme's pointers below.
class CursorThemeWindow : public QDialog {
    Q_OBJECT
public:
    explicit CursorThemeWindow(pix::CursorThemeMaker& model, QWidget* parent = nullptr);

private:
    int selectedRole() const;
    void refresh();
    void addRows();
    void linkSelected();
    void addName();
    void showPreview();

    pix::CursorThemeMaker& model_;
    QLineEdit* txtName_;
    QLineEdit* txtInherits_;
    QLineEdit* txtFolder_;
    QCheckBox* chkWindows_;
    QTableWidget* tblRoles_;
    QLabel* lblPreview_;
    QPushButton* cmdChoose_;
    QPushButton* cmdLink_;
    QPushButton* cmdClear_;
    QPushButton* cmdAddName_;
    QPushButton* cmdMake_;
    QPushButton* cmdExit_;
};

}  // namespace pix::ui
