/*
 * Shows message boxes, the colour dialog and the file dialog modally over parent_, translating
 * between the port's types and Qt's. File filters arrive as "description|patterns" pairs, which
 * qtNameFilters turns into Qt name filters; filter indices are 1-based on both sides.
 * TargetFileDialog lets the request's targetPath callback rename the chosen file before Qt's own
 * accept runs, so the overwrite question concerns the file that will really be written.
 */
#include "ui/QtDialogs.h"

#include <algorithm>

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "ui/IconSizeDialogWindow.h"

namespace pix::ui {

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {}

QtDialogs::~QtDialogs() = default;

MessageAnswer QtDialogs::message(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon) {
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::None: break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec returns the standard button pressed; any result other than Yes, No or Ok, including
    // Cancel or closing the box, becomes Cancel.
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Ok: return MessageAnswer::Ok;
    default: return MessageAnswer::Cancel;
    }
}

std::optional<Color> QtDialogs::chooseColor(std::optional<Color> start, bool withAlpha) {
    QColorDialog dialog(parent_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setOption(QColorDialog::ShowAlphaChannel, withAlpha);
    if (start) dialog.setCurrentColor(QColor(redOf(*start), greenOf(*start), blueOf(*start), alphaOf(*start)));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor c = dialog.selectedColor();
    // Without alpha the colour is rebuilt with rgb, so any alpha the dialog reports is dropped.
    return withAlpha ? rgba(c.red(), c.green(), c.blue(), c.alpha()) : rgb(c.red(), c.green(), c.blue());
}

// Parts are taken in pairs and a trailing unpaired part is ignored. For example, "Icons
// (*.ico;*.cur)|*.ico;*.cur|All (*.*)|*.*" becomes "Icons (*.ico *.cur)" and "All (*)".
QStringList qtNameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // Drops the description's own trailing "(...)" list so that the patterns are not shown
        // twice once they are appended.
        description.remove(QRegularExpression(R"(\s*\([^)]*\)\s*$)"));
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // "*.*" means every file, with or without an extension.
        patterns.replace(QRegularExpression(R"((^|\s)\*\.\*(?=\s|$))"), "\\1*");
        filters << description + " (" + patterns + ")";
    }
    return filters;
}

// Returns empty when the filter has no "*.ext" pattern, as in "All (*)", so no suffix is added.
QString defaultSuffixOf(const QString& nameFilter) {
    static const QRegularExpression firstPattern(R"(\*\.(\w+))");
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

namespace {

// Turns the chosen name into the file the command will write before the overwrite question,
// so that the question is asked about that file.
class TargetFileDialog : public QFileDialog {
public:
    TargetFileDialog(QWidget* parent, const QString& title, const FileDialogRequest& request, QStringList filters)
        : QFileDialog(parent, title), targetPath_(request.targetPath), filters_(std::move(filters)) {}

    // indexOf gives -1 for a filter not in the list, which makes this 0; otherwise it is the
    // 1-based position.
    int chosenFilterIndex() const { return static_cast<int>(filters_.indexOf(selectedNameFilter())) + 1; }

    // Only a single chosen name that is not a folder is passed to the callback; selectFile then
    // makes both the overwrite check and selectedFiles use the returned path.
    void accept() override {
        const QStringList files = selectedFiles();
        if (targetPath_ && files.size() == 1 && !QFileInfo(files.first()).isDir()) {
            const QString target =
                QString::fromStdString(targetPath_(files.first().toStdString(), chosenFilterIndex()));
            if (target != files.first()) selectFile(target);
        }
        QFileDialog::accept();
    }

private:
    // Takes the chosen path and 1-based filter index and returns the path to write; when empty,
    // accept leaves the choice unchanged.
    std::function<std::string(const std::string&, int)> targetPath_;
    QStringList filters_;
};

}  // namespace

std::optional<FileDialogResult> QtDialogs::chooseFile(const FileDialogRequest& request) {
    const QStringList filters = qtNameFilters(request.filter);
    TargetFileDialog dialog(parent_, QString::fromStdString(request.title), request, filters);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    // An index outside 1..filters.size() leaves Qt's default filter selected.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    // A name typed without an extension gets the chosen filter's before the overwrite check.
    if (request.save) {
        // The dialog is the connection's context, so the connection ends with it and the captured
        // reference never outlives it.
        const auto followFilter = [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(defaultSuffixOf(filter));
        };
        followFilter(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    }
    if (!request.initialFolder.empty()) dialog.setDirectory(QString::fromStdString(request.initialFolder));
    // Set after the filter-derived suffix, so a requested suffix wins until the user picks another
    // filter.
    if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogResult result;
    result.path = dialog.selectedFiles().first().toStdString();
    // Clamped so that a filter not found in the list is reported as the first.
    result.filterIndex = std::max(dialog.chosenFilterIndex(), 1);
    return result;
}

}  // namespace pix::ui
