// The large-picture import, the icon size dialog and Export Icon Set.
#include <QInputDialog>

#include "ui/IconSetExportWindow.h"
#include "ui/IconSizeDialogWindow.h"
#include "ui/LargePictureImportWindow.h"
#include "ui/QtDialogs.h"
#include "ui/ImageFormatDialogs.h"

namespace pix::ui {

// Each of these windows is built on the stack for one showing and destroyed when exec returns.
void QtDialogs::showLargePictureImport(LargePictureImport& import) {
    LargePictureImportWindow window(import, languageFile_, parent_);
    window.exec();
}

void QtDialogs::showIconSizeDialog(IconSizeDialog& dialog) {
    // The window is built once, with the first call's dialog, and kept until destroyKeptWindows;
    // the language file is set again on every showing.
    if (!sizeWindow_) sizeWindow_ = std::make_unique<IconSizeDialogWindow>(dialog, parent_);
    sizeWindow_->setLanguageFile(languageFile_);
    sizeWindow_->exec();
}

void QtDialogs::showIconSetExport(IconSetExport& dialog) {
    IconSetExportWindow window(dialog, parent_);
    window.exec();
}

std::optional<ImageFormat> QtDialogs::chooseNewImage(const ImageFormat& start) { return askNewImage(parent_, start); }

std::optional<int> QtDialogs::chooseImageDepth(int current) { return askImageDepth(parent_, current); }

std::optional<int> QtDialogs::chooseNominalSize(int current) {
    bool chosen = false;
    // The value is limited to 1 through 256 in steps of 1; chosen stays false when the user
    // cancels.
    const int size = QInputDialog::getInt(parent_, QObject::tr("Nominal Size"),
                                          QObject::tr("The pointer size (XCURSOR_SIZE) this image answers in an X cursor:"),
                                          current, 1, 256, 1, &chosen);
    if (!chosen) return std::nullopt;
    return size;
}

std::optional<std::vector<int>> QtDialogs::chooseDrawingSizes(const std::vector<int>& checked) {
    return askDrawingSizes(parent_, checked);
}

// Destroys the kept size window; the next showIconSizeDialog builds a fresh one.
void QtDialogs::destroyKeptWindows() { sizeWindow_.reset(); }

}  // namespace pix::ui
