#pragma once
#include <optional>
#include <string>
#include <vector>

#include "dialogs/AniCreator.h"
#include "ui/PointerTrialWindow.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QTreeView;

namespace pix::ui {

class AniPreview;

// frmAni, "Create Animated Cursor": drive, folder and "*.cur" file lists, the frame list
// with its four buttons, the order (up, down, repeat) and the selected step's duration, a
// 36 x 36 preview, the interval, and "Create ANI && Test", which makes the new cursor the
// pointer until the next click.
class AniCreatorWindow : public PointerTrialWindow {
    Q_OBJECT
public:
    AniCreatorWindow(pix::AniCreator& model, const std::string& languageFile, QWidget* parent = nullptr);

    // The window opens: the model's load() and a fresh view of it.
    void prepare();
    // The names the file list shows, in its order.
    std::vector<std::string> listedFiles() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowClicked() override { model_.windowClicked(); }
    const PointerTrial& trial() const override { return model_.trial(); }
    void applyTexts() override;
    void buildLists();
    void buildLayout();
    void fillDrives();
    // Shows the model's drive and folder and brings the folder into view.
    void showFolder();
    void showFiles();
    std::optional<std::string> selectedFile() const;
    void create();
    void refresh();
    // The selected step's duration and how it is kept.
    void refreshSelection();

    pix::AniCreator& model_;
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
    QLabel* label3_;
    QLineEdit* txtDuration_;
    QLabel* lblTiming_;
    QPushButton* cmdAdd_;
    QPushButton* cmdAddAll_;
    QPushButton* cmdDelete_;
    QPushButton* cmdDeleteAll_;
    QPushButton* cmdUp_;
    QPushButton* cmdDown_;
    QPushButton* cmdRepeat_;
    QPushButton* cmdCreate_;
    QPushButton* cmdExit_;
    bool revealPending_ = false;
};

}  // namespace pix::ui
