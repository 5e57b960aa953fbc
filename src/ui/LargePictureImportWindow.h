#pragma once
#include <QDialog>
#include <string>

#include "dialogs/LargePictureImport.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace pix::ui {

class ImportPicture;
class ImportPreview;

// The large-picture import: the picture at actual size in a scrolling view with the red
// selection rectangle, below it the Fill and Aspect Ratio previews and Import / Cancel.
class LargePictureImportWindow : public QDialog {
    Q_OBJECT
public:
    // Screen pixels per preview pixel.
    static constexpr int kPreviewMagnification = 2;

    LargePictureImportWindow(pix::LargePictureImport& model, const std::string& languageFile,
                             QWidget* parent = nullptr);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void regionChanged();
    void importClicked();
    void applyTexts();

    pix::LargePictureImport& model_;
    std::string languageFile_;
    QScrollArea* scroller_;
    ImportPicture* picture_;
    QGroupBox* frame_;
    QRadioButton* optFill_;
    QRadioButton* optRatio_;
    ImportPreview* picFill_;
    ImportPreview* picRatio_;
    QLabel* label1_;
    QLabel* label2_;
    QPushButton* import_;
    QPushButton* cancel_;
};

}  // namespace pix::ui
