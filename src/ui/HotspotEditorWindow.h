#pragma once
#include <QDialog>
#include <string>

#include "dialogs/HotspotEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pix::ui {

class HotspotPicture;
class HotspotTestArea;

// Form3, "Set Cursor Hotspots": the scratch icon magnified so that a click picks one
// pixel, X and Y read-outs, and a test area whose pointer is the cursor just written.
class HotspotEditorWindow : public QDialog {
    Q_OBJECT
public:
    // Screen pixels per image pixel in picIco.
    static constexpr int kMagnification = 8;

    HotspotEditorWindow(pix::HotspotEditor& model, const std::string& languageFile, QWidget* parent = nullptr);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void pointerOverImage(const QPoint& position);
    void imageClicked(const QPoint& position);
    void pointerAway();
    void showReadouts();
    void confirm();
    void applyTexts();

    pix::HotspotEditor& model_;
    std::string languageFile_;
    HotspotPicture* picture_;
    HotspotTestArea* testArea_;
    QLabel* lblX_;
    QLabel* lblY_;
    QLineEdit* txtX_;
    QLineEdit* txtY_;
    QLabel* label2_;
    QLabel* label3_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace pix::ui
