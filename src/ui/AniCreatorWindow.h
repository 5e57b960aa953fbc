#pragma once
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/AniCreator.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QTreeView;

namespace pix::ui {

class AnimatedPointer;
class AniPreview;

// frmAni, "Create Animated Cursor": drive, folder and "*.cur" file lists, the frame list
// with its four buttons, a 36 x 36 preview, the interval, and "Create ANI && Test", which
// makes the new cursor the pointer until the next click.
class AniCreatorWindow : public QDialog {
    Q_OBJECT
public:
    AniCreatorWindow(pix::AniCreator& model, const std::string& languageFile, QWidget* parent = nullptr);

    // The window opens: the model's load() and a fresh view of it.
    void prepare();
    AnimatedPointer& pointer() { return *pointer_; }
    // The names the file list shows, in its order.
    std::vector<std::string> listedFiles() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLists();
    void buildLayout();
    void fillDrives();
    void showFolder();
    std::optional<std::string> selectedFile() const;
    void endTrial();
    void create();
    void refresh();
    void applyTexts();

    pix::AniCreator& model_;
    std::string languageFile_;
    AnimatedPointer* pointer_;
    QFileSystemModel* folders_;
    QFileSystemModel* files_;
    QComboBox* drvDrive_;
    QTreeView* drDir_;
    QListView* fleFile_;
    QListWidget* lstFiles_;
    AniPreview* picPrev_;
    QLineEdit* txtInterval_;
    QLabel* label1_;
    QLabel* label2_;
    QPushButton* cmdAdd_;
    QPushButton* cmdAddAll_;
    QPushButton* cmdDelete_;
    QPushButton* cmdDeleteAll_;
    QPushButton* cmdCreate_;
    QPushButton* cmdExit_;
};

}  // namespace pix::ui
