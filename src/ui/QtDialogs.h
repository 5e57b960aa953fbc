#pragma once
#include <QPointer>
#include <QString>
#include <memory>
#include <string>

#include "ports/Dialogs.h"

class QWidget;

namespace pix::ui {

class TextDialogWindow;
class IconSizeDialogWindow;

// Message boxes and the standard file and colour dialogs, modal over the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr);
    ~QtDialogs() override;

    void setParent(QWidget* parent) { parent_ = parent; }
    // The language file the dialog windows take their texts from.
    void setLanguageFile(const std::string& path) { languageFile_ = path; }

    MessageAnswer message(const std::string& text, const std::string& title, MessageButtons buttons,
                          MessageIcon icon) override;
    std::optional<Color> chooseColor(std::optional<Color> start, bool withAlpha) override;
    std::optional<FileDialogResult> chooseFile(const FileDialogRequest& request) override;
    void showSaveDepthDialog(SaveDepthDialog& dialog) override;
    void showHotspotEditor(HotspotEditor& editor) override;
    void showTextDialog(TextDialog& dialog) override;
    void showLargePictureImport(LargePictureImport& import) override;
    void showIconSizeDialog(IconSizeDialog& dialog) override;
    void showIconSetExport(IconSetExport& dialog) override;
    std::optional<ImageFormat> chooseNewImage(const ImageFormat& start) override;
    std::optional<int> chooseImageDepth(int current) override;
    std::optional<int> chooseNominalSize(int current) override;
    std::optional<std::vector<int>> chooseDrawingSizes(const std::vector<int>& checked) override;

    // Destroys the dialog windows kept between showings, while the editor they report to lives.
    void destroyKeptWindows();

    // The size dialog's window once it has been shown, else null.
    IconSizeDialogWindow* iconSizeWindow() const { return sizeWindow_.get(); }

private:
    QWidget* parent_;
    std::string languageFile_;
    // Form4 is hidden, not destroyed, between uses; it goes with the main window.
    QPointer<TextDialogWindow> textWindow_;
    std::unique_ptr<IconSizeDialogWindow> sizeWindow_;
};

// "Icons (*.ico;*.cur)|*.ico;*.cur|Images (*.bmp)|*.bmp" in Qt's form, one entry per filter.
QStringList qtNameFilters(const std::string& filter);

// The extension of a Qt name filter's first pattern: "ico" for "Icons (*.ico)".
QString defaultSuffixOf(const QString& nameFilter);

}  // namespace pix::ui
