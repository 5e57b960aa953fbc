#pragma once
#include <QPointer>
#include <QString>
#include <string>

#include "ports/Dialogs.h"

class QWidget;

namespace pix::ui {

class TextDialogWindow;

// Message boxes and the standard file and colour dialogs, modal over the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }
    // The language file the dialog windows take their texts from.
    void setLanguageFile(const std::string& path) { languageFile_ = path; }

    MessageAnswer message(const std::string& text, const std::string& title, MessageButtons buttons,
                          MessageIcon icon) override;
    std::optional<Color> chooseColor() override;
    std::optional<FileDialogResult> chooseFile(const FileDialogRequest& request) override;
    void showSaveDepthDialog(SaveDepthDialog& dialog) override;
    void showHotspotEditor(HotspotEditor& editor) override;
    void showTextDialog(TextDialog& dialog) override;

private:
    QWidget* parent_;
    std::string languageFile_;
    // Form4 is hidden, not destroyed, between uses; it goes with the main window.
    QPointer<TextDialogWindow> textWindow_;
};

// "Icons (*.ico;*.cur)|*.ico;*.cur|Images (*.bmp)|*.bmp" in Qt's form, one entry per filter.
QStringList qtNameFilters(const std::string& filter);

// The extension of a Qt name filter's first pattern: "ico" for "Icons (*.ico)".
QString defaultSuffixOf(const QString& nameFilter);

}  // namespace pix::ui
